// The level's side of a close-up region: Run Region opens it over the dimmed level, and
// the level closes it as the region asks: animated (1), at once (2) or as done (3), when
// the opener object is retired; saving with a region open closes it first.
#include "RegionSceneTest.h"
#include "qmxcore/InputSystem.h"

namespace {

using region_test::kShed;
using region_test::kWharf;
using region_test::RegionSceneTest;
using TModes = std::vector<int32_t>;

// Commands go in through the wharf to open and through the shed to close, then frames are run and
// the wharf's mode list is read. Mode 4 is the open region, 5 the animated close and 11 the close
// as done; an empty list means the level is back. The shed, panel and episode record the calls
// they get, and the tests count those.
class LevelRegionModes : public RegionSceneTest {
protected:
    void SetUp() override {
        EnterWharf();
        cursor.SetPosition2D({640.0f, 480.0f});
    }
    // The region to open and the object it grows from are passed separately; here both default to
    // the shed's file name.
    void RunRegion(const std::wstring& name, const std::wstring& opener = kShed) {
        SActionCommand open;
        open.verb = AV_Run;
        open.type = AT_Region;
        open.par1 = name;
        open.par2 = opener;
        wharf.ExecuteCommand(open, RUN_NORMAL, 1);
    }
    // The shed opened at its opener and grown to full size.
    void OpenShed() {
        RunRegion(kShed);
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in a test may start here.
        ASSERT_EQ(wharf.GetModes(), TModes{4});
        Frames(12);
        ASSERT_EQ(shed.GetAnimationState(), 0);
    }
    // The request is given to the shed, and the wharf acts on it in a following frame. Callers
    // therefore run at least one frame before they look at the modes.
    void CloseRegion(int code) {
        SActionCommand close;
        close.verb = AV_Close;
        close.type = AT_Region;
        close.par_i1 = code;
        shed.ExecuteCommand(close, RUN_NORMAL, 1);
    }
    // Judged by the recorded unloads, so after a single unload this stays false for the rest of
    // the test.
    bool ShedLoaded() const { return shed.unloads.empty(); }
    // Counts the exact recorded call, region file included. The count adds up over a test unless
    // episod.calls is cleared.
    int Retired() const {
        return static_cast<int>(std::count(episod.calls.begin(), episod.calls.end(),
                                           L"DeleteSimpleObject(region, Region_NetShed.xml)"));
    }
};

TEST_F(LevelRegionModes, ARegionObjectOpensShownAndSparklesWhileItsRegionHasWork) {
    const int index = wharf.FindTriangleIndex(L"T_net_shed");
    const SRenderObject& record = wharf.GetRenderObjects()[index];
    EXPECT_EQ(record.Visible, 1);
    EXPECT_EQ(record.Clickable, 1);
    EXPECT_EQ(record.State, 1);
    int saved = 0;
    // The opener has a click mesh but no object of its own, so its saved record is looked up under
    // an empty object name.
    ASSERT_TRUE(CurrentUser.GetBackVisible(kWharf, L"", L"T_net_shed", saved));
    EXPECT_EQ(saved, 1);
    // Counts the sparkles that belong to the shed's record, so a doubled sparkle would show as 2
    // and not pass for 1.
    const auto sparkles = [&] {
        int count = 0;
        for (const SZoneSparkle& sparkle : wharf.GetZoneSparkles())
            count += sparkle.Record == index ? 1 : 0;
        return count;
    };
    EXPECT_EQ(wharf.asked, std::vector<std::wstring>{kShed}) << "asked as the wharf is entered";
    EXPECT_EQ(sparkles(), 1);
    // Its region's answer decides; a region with a tip keeps its sparkle unasked.
    wharf.asked.clear();
    wharf.UpdateRegionSparkles();
    EXPECT_EQ(wharf.asked, std::vector<std::wstring>{kShed});
    EXPECT_EQ(sparkles(), 1);
    wharf.hasWork = false;
    // With hasWork false an asked region would lose its sparkle. The tip keeps it, and the size of
    // asked staying at 1 shows that no new question was put.
    Store().SetSimpleTips(L"region", kShed, L"tip_net_shed");
    wharf.UpdateRegionSparkles();
    EXPECT_EQ(wharf.asked.size(), 1u);
    EXPECT_EQ(sparkles(), 1);
    // With the tip emptied the region is asked again, and its answer of no work now removes the
    // sparkle.
    Store().SetSimpleTips(L"region", kShed, L"");
    wharf.UpdateRegionSparkles();
    EXPECT_EQ(sparkles(), 0);

    // The shed's own answer: its sparkle stays while the net or the oil can is left, and
    // goes once both are done.
    wharf.hasWork = true;
    // Opening the task brings back the sparkle that the step above removed, so the checks below
    // start from 1.
    OpenTask(wharf, L"region", kShed);
    ASSERT_EQ(sparkles(), 1);
    // State 3 marks an item as done. One of the two is not enough to end the shed's work.
    Store().SetSimpleState(L"mouse", L"fishing_net", 3);
    wharf.UpdateRegionSparkles();
    EXPECT_EQ(sparkles(), 1) << "the oil can is left";
    Store().SetSimpleState(L"find", L"oil_can", 3);
    wharf.UpdateRegionSparkles();
    EXPECT_EQ(sparkles(), 0);
}

TEST_F(LevelRegionModes, RunRegionOpensOnlyAListedRegionAndOnlyOne) {
    RunRegion(L"Region_Attic.xml");
    EXPECT_TRUE(wharf.GetModes().empty());
    // The direct call reports the refusal as 0, while the command above just leaves the modes
    // empty.
    EXPECT_EQ(wharf.OpenRegion(L"Region_Attic.xml", 1, 1, 0, 0), 0);
    EXPECT_EQ(wharf.GetOpenRegion(), nullptr);

    RunRegion(kShed);
    EXPECT_EQ(wharf.GetModes(), TModes{4});
    EXPECT_EQ(wharf.GetOpenRegion(), &shed);
    EXPECT_EQ(shed.GetOpenerName(), kShed);
    RunRegion(kShed);
    EXPECT_EQ(wharf.GetModes(), TModes{4}) << "a second one does nothing";
    // Even a listed region is refused while one is open, so callers must not take 0 to mean that
    // the name is unknown.
    EXPECT_EQ(wharf.OpenRegion(kShed, 1, 1, 0, 0), 0);
}

TEST_F(LevelRegionModes, EnteringTheRegionModeSwallowsTheClickAndDimsTheLevel) {
    script.PressButton(0);
    input.Update();
    // Makes sure the press is really seen first; otherwise the checks after the opening would pass
    // with nothing swallowed.
    ASSERT_TRUE(input.IsButton(0, qmxcore::kInputDown));
    RunRegion(kShed);
    EXPECT_FALSE(input.IsButton(0, qmxcore::kInputDown));
    EXPECT_FALSE(input.IsButton(0, qmxcore::kInputReleased));
    EXPECT_EQ(wharf.GetInputBlockCount(), 1);
    // The overlay's state is 1 while it darkens towards its maximum of 0.7, 2 once it is there, -1
    // while it clears and 0 when it is off.
    EXPECT_EQ(wharf.GetOverlayAState(), 1);
    EXPECT_FLOAT_EQ(wharf.GetOverlayAMax(), 0.7f);
    // At its opener: the centre of the shed's outline on the wharf, design point (230, 425).
    EXPECT_EQ(shed.GetAnimationState(), 1);
    EXPECT_NEAR(shed.GetOpenPoint().x, -402.0f, 1e-3f);
    EXPECT_NEAR(shed.GetOpenPoint().z, 55.0f, 1e-3f);
    script.ReleaseButton(0);
    Frames(12);
    EXPECT_EQ(wharf.GetOverlayAState(), 2);
    EXPECT_EQ(shed.GetAnimationState(), 0);
}

TEST_F(LevelRegionModes, AnAnimatedCloseRunsTheCloseActionAndUnloadsTheRegion) {
    OpenShed();
    CloseRegion(1);
    Frames(1);
    EXPECT_EQ(wharf.GetModes(), TModes{5});
    // Going from mode 4 to 5 replaces the mode rather than leaving and entering, so the input
    // block is neither released nor taken twice.
    EXPECT_EQ(wharf.GetInputBlockCount(), 1) << "changed in place";
    EXPECT_EQ(wharf.GetOverlayAState(), -1);
    EXPECT_EQ(shed.GetAnimationState(), -1);
    // Six frames in, the window is still shrinking; the close action and the unload have to wait
    // for its end.
    Frames(5);
    EXPECT_EQ(wharf.Ran(L"close_region_Region_NetShed.xml"), 0) << "not before it shrank";
    EXPECT_TRUE(ShedLoaded());
    Frames(8);
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.Ran(L"close_region_Region_NetShed.xml"), 1);
    EXPECT_EQ(shed.unloads, std::vector<int>{3});
    EXPECT_EQ(wharf.GetOpenRegion(), nullptr);
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);
    EXPECT_EQ(panel.Count(L"ClearMovingTexts"), 1);
    // A plain close must not retire the opener, or the player could not go back to unfinished
    // work.
    EXPECT_EQ(Retired(), 0);
}

TEST_F(LevelRegionModes, ACloseAtOnceKeepsTheRegionLoaded) {
    OpenShed();
    CloseRegion(2);
    Frames(1);
    // One frame is enough: there is no mode 5 in between, and the overlay goes straight to 0
    // instead of fading through -1.
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.Ran(L"close_region_Region_NetShed.xml"), 1);
    EXPECT_EQ(wharf.GetOverlayAState(), 0);
    EXPECT_TRUE(ShedLoaded());
    EXPECT_EQ(wharf.GetOpenRegion(), nullptr);
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);
    EXPECT_EQ(Retired(), 0);
}

TEST_F(LevelRegionModes, ADoneRegionStaysStillASecondThenClosesAndRetiresItsOpener) {
    OpenShed();
    CloseRegion(3);
    Frames(1);
    EXPECT_EQ(wharf.GetModes(), TModes{11});
    // A second of stillness at full size.
    Frames(19);
    // With the frame above, 20 frames have passed. The window has not begun to shrink, though the
    // overlay is already clearing.
    EXPECT_FLOAT_EQ(shed.GetWindowScale(), 1.0f);
    EXPECT_FLOAT_EQ(shed.GetWindowAlpha(), 1.0f);
    EXPECT_EQ(wharf.GetOverlayAState(), -1);
    EXPECT_EQ(Retired(), 0);
    // These frames cover the shrinking. Only when mode 11 is left is the opener retired and the
    // region unloaded.
    Frames(12);
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.Ran(L"close_region_Region_NetShed.xml"), 1);
    EXPECT_EQ(Retired(), 1);
    EXPECT_FALSE(ShedLoaded());
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);
}

TEST_F(LevelRegionModes, SavingWithTheRegionOpenClosesItFirst) {
    // Each row puts the region in one of the modes a save can meet. What decides the retiring is
    // whether the work is finished, so an open region with its work done is retired though no
    // close was asked for.
    const struct {
        const char* what;
        int code;  // the close request that leads to the mode, 0 for mode 4
        int mode;
        bool finished;
        int retired;
    } cases[] = {
        {"open", 0, 4, false, 0},
        {"open and finished", 0, 4, true, 1},
        {"closing", 1, 5, false, 0},
        // Retired while saving and again as the mode is left.
        {"closing as done", 3, 11, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one episode and one wharf, so the records are emptied for the counts
        // below to belong to one case.
        episod.calls.clear();
        wharf.ran.clear();
        // A finished case leaves the net and the oil can at state 3, so the tasks are opened again
        // before the next one.
        OpenShedTasks(wharf);
        OpenShed();
        if (c.code != 0) {
            CloseRegion(c.code);
            Frames(1);
        }
        ASSERT_EQ(wharf.GetModes(), TModes{c.mode});
        if (c.finished) {
            for (const auto& [prefix, name] :
                 {std::pair{L"mouse", L"fishing_net"}, std::pair{L"find", L"oil_can"}}) {
                Store().SetSimpleState(prefix, name, 3);
                shed.DeleteSimpleObject(prefix, name);
            }
        }
        wharf.PrepareSave(L"ep1_wharf");
        // No frame runs after PrepareSave, so the close must be complete by the time that call
        // returns.
        EXPECT_TRUE(wharf.GetModes().empty());
        EXPECT_EQ(wharf.GetOpenRegion(), nullptr);
        EXPECT_EQ(wharf.GetInputBlockCount(), 0);
        EXPECT_EQ(wharf.Ran(L"close_region_Region_NetShed.xml"), 1);
        EXPECT_EQ(Retired(), c.retired);
        EXPECT_TRUE(ShedLoaded()) << "saving leaves it loaded";
    }
}

TEST_F(LevelRegionModes, SoundsAmbienceAndThePopUpReachTheOpenRegionInItsModes) {
    using TCall = void (*)(CBaseLevel&);
    // The name is both the trace label and the exact text the shed is expected to record. The
    // lambdas capture nothing, which lets them convert to the plain function pointer.
    const struct {
        const wchar_t* name;
        TCall call;
        bool modes5And11;  // handed on while the region closes too
    } cases[] = {
        {L"PauseScene", [](CBaseLevel& l) { l.PauseScene(); }, true},
        {L"ResumeScene", [](CBaseLevel& l) { l.ResumeScene(); }, true},
        {L"StopScene", [](CBaseLevel& l) { l.StopScene(); }, true},
        {L"PauseAmbientSounds", [](CBaseLevel& l) { l.PauseAmbientSounds(); }, true},
        {L"ResumeAmbientSounds", [](CBaseLevel& l) { l.ResumeAmbientSounds(); }, true},
        {L"StopAmbientSounds", [](CBaseLevel& l) { l.StopAmbientSounds(); }, true},
        {L"StopAllMusik", [](CBaseLevel& l) { l.StopAllMusik(); }, true},
        {L"FadeOutAmbientSounds", [](CBaseLevel& l) { l.FadeOutAmbientSounds(); }, true},
        {L"FadeOutMusik", [](CBaseLevel& l) { l.FadeOutMusik(); }, true},
        {L"PauseVideoObjects", [](CBaseLevel& l) { l.PauseVideoObjects(); }, true},
        {L"ResumeVideoObjects", [](CBaseLevel& l) { l.ResumeVideoObjects(); }, true},
        {L"UpdateAmbient", [](CBaseLevel& l) { l.UpdateAmbient(0.05f); }, true},
        {L"QueueItemMenu lamp_oil", [](CBaseLevel& l) { l.QueueItemMenu(L"lamp_oil"); }, false},
    };
    const auto heard = [&](const TCall call) {
        // Cleared before each call, so the result holds what this one call passed on and nothing
        // from earlier rows.
        shed.heard.clear();
        call(wharf);
        return shed.heard;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // (without a region the pop-up is the level's own and would hold it)
        if (c.modes5And11) {
            EXPECT_TRUE(heard(c.call).empty()) << "no region open";
        }
    }
    OpenShed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the whole list also catches a call handed on twice.
        EXPECT_EQ(heard(c.call), std::vector<std::wstring>{c.name});
    }
    EXPECT_TRUE(wharf.IsItemMenuMode() == shed.IsItemMenuMode());
    CloseRegion(1);
    Frames(1);
    ASSERT_EQ(wharf.GetModes(), TModes{5});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // While the region closes, the item pop-up is the one call that is no longer handed on.
        EXPECT_EQ(heard(c.call).size(), c.modes5And11 ? 1u : 0u);
    }
    EXPECT_FALSE(wharf.CanOpenMenu()) << "the region is still shrinking";
}

TEST_F(LevelRegionModes, TheRegionsUnloadWithTheLevel) {
    // The shed was never opened here: the level unloads its listed regions itself and hands them
    // its own argument, 3.
    wharf.UnLoad(3);
    EXPECT_EQ(shed.unloads, std::vector<int>{3});
}

}  // namespace
