// The close-up region on its own: attached to its level with the shared frame, growing out
// of the click or its opener, shrinking back when closed, its close requests, its done
// report, its close cross and its two drawing passes.
#include <cmath>
#include <filesystem>

#include "RegionSceneTest.h"
#include "qmxsound/SoundSystem.h"

namespace {

using region_test::CTestRegion;
using region_test::kShed;
using region_test::kWharf;
using region_test::RegionSceneTest;
using region_test::TNames;

// About 0.524 seconds. At the usual 0.05 per frame, ten frames reach 0.5 and the eleventh ends the
// opening, so the tests' Updates(12) leaves the window fully open.
constexpr float kOpeningSeconds = 3.14159265f / 6.0f;

class BaseRegionTest : public RegionSceneTest {
protected:
    // Attached to the wharf, loaded, with its net and oil can open.
    void AttachShed() {
        ASSERT_EQ(shed.AttachEpisode(&episod, &wharf), 1);
        ASSERT_EQ(shed.Load(1), 1);
        OpenShedTasks(shed);
    }
    // Entered as the wharf's region mode enters it.
    void EnterShed() {
        // Attaches on the first call only, so a loop can enter the same shed again and again.
        if (shed.GetParent() == nullptr)
            AttachShed();
        ASSERT_EQ(shed.EnterBack(1), 1);
    }
    // Region frames at the cursor's place; the last answer is kept.
    int Updates(int count, float dt = 0.05f) {
        // Input is polled before each region frame, so a scripted button press reaches the region
        // in the frame that follows it. Answers before the last are dropped; a test that cares
        // about one particular frame asks for a single update.
        int answer = 0;
        for (int i = 0; i < count; ++i) {
            input.Update();
            answer = shed.Update(dt, &cursor);
        }
        return answer;
    }
    void ExpectWindow(float x, float z, float scale, float alpha) {
        EXPECT_NEAR(shed.GetPositionX(), x, 1e-3f);
        EXPECT_NEAR(shed.GetPositionZ(), z, 1e-3f);
        EXPECT_NEAR(shed.GetWindowScale(), scale, 1e-4f);
        EXPECT_NEAR(shed.GetWindowAlpha(), alpha, 1e-4f);
    }
    // Whole and still: the store says nothing is left to do in the shed.
    void FinishShedWork() {
        // The store and the live scene are both brought up to date: state 3 for each task, and its
        // object taken out of the region.
        const std::pair<const wchar_t*, const wchar_t*> tasks[] = {{L"mouse", L"fishing_net"},
                                                                   {L"find", L"oil_can"}};
        for (const auto& [prefix, name] : tasks) {
            Store().SetSimpleState(prefix, name, 3);
            shed.DeleteSimpleObject(prefix, name);
        }
    }
};

// Runs each case through AttachEpisode and through SetEpisode, which differ in whether they need
// the shared frame.
TEST_F(BaseRegionTest, AttachingNeedsTheParentAndTheSharedFrame) {
    const struct {
        const char* what;
        bool parent;
        bool frame;
        int answer;
        bool parentError;
    } cases[] = {
        {"both", true, true, 1, false},
        {"no parent", false, true, 0, true},
        // Only attaching needs the frame.
        {"no frame", true, false, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool attach : {true, false}) {
            qmxcore::CoreLog().ClearEntries();
            // RegionForm is a global pointer, so each round sets it anew and doesn't depend on the
            // round before.
            RegionForm = c.frame ? &form : nullptr;
            CTestRegion region(&data.core);
            CBaseBack* parent = c.parent ? &wharf : nullptr;
            const int answer =
                attach ? region.AttachEpisode(&episod, parent) : region.SetEpisode(&episod, parent);
            // An answer of -1 in the table means the two calls disagree: without a frame
            // AttachEpisode gives 0 and SetEpisode gives 1.
            EXPECT_EQ(answer, c.answer >= 0 ? c.answer : (attach ? 0 : 1));
            EXPECT_EQ(qmxcore::CoreLog().Contains(L"Null parent back for region"), c.parentError);
            if (attach && c.answer == 1) {
                ASSERT_NE(region.GetCloseCross(), nullptr);
                EXPECT_EQ(region.GetCloseCross(), form.GetChild(L"B_Close"));
                EXPECT_EQ(region.GetFormActive(), 1);
                EXPECT_EQ(region.GetDrawOnTop(), 0);
            }
        }
    }
}

TEST_F(BaseRegionTest, OpensFromTheCursorOrTheOpenerAndEndsAtTheCentre) {
    const struct {
        const char* what;
        bool atOpener;
        float x, z;  // where the window starts
    } cases[] = {
        // The cursor at design point (300, 600) is world (-340, -120).
        {"by a click", false, -340.0f, -120.0f},
        // The opener's click mesh: the shed's outline on the wharf, centred at (230, 425).
        {"at its opener", true, -402.0f, 55.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cursor.SetPosition2D({300.0f, 600.0f});
        AttachShed();
        if (c.atOpener) {
            const SRenderObject& opener =
                wharf.GetRenderObjects()[wharf.FindTriangleIndex(L"T_net_shed")];
            ASSERT_EQ(wharf.Load(1), 1);
            const qmxmath::Vec3 point = opener.TMesh->GetPosition3D();
            // The point has to be set before the region is entered, since the next opening uses it
            // up.
            shed.SetOpenPoint(point.x, point.y, point.z);
        }
        EnterShed();
        // State 1 means the window is already growing from a known point. State 2 means it still
        // waits for its first update to take the cursor's place, which is why a click-opened
        // window stands at the centre (0, 50) until then.
        EXPECT_EQ(shed.GetAnimationState(), c.atOpener ? 1 : 2);
        ExpectWindow(c.atOpener ? c.x : 0.0f, c.atOpener ? c.z : 50.0f, 0.5f, 0.0f);
        // A frame without time: the window sits at its start, small and clear.
        EXPECT_EQ(Updates(1, 0.0f), 0);
        ExpectWindow(c.x, c.z, 0.5f, 0.0f);
        EXPECT_EQ(shed.GetAnimationState(), 1);
        // Half way in time it is part grown and part opaque.
        Updates(1, kOpeningSeconds / 2.0f);
        EXPECT_GT(shed.GetWindowScale(), 0.5f);
        EXPECT_LT(shed.GetWindowScale(), 1.0f);
        EXPECT_GT(shed.GetWindowAlpha(), 0.0f);
        EXPECT_LT(shed.GetWindowAlpha(), 1.0f);
        // Together with the half before it, this stops 0.001 seconds short of the full time, so
        // the state is still 1. The next 0.002 cross the end.
        Updates(1, kOpeningSeconds / 2.0f - 0.001f);
        EXPECT_EQ(shed.GetAnimationState(), 1);
        Updates(1, 0.002f);
        EXPECT_EQ(shed.GetAnimationState(), 0);
        ExpectWindow(0.0f, 50.0f, 1.0f, 1.0f);
        // The shared frame must move with the window; row 3 of its world matrix holds the
        // translation, and index 2 is z.
        EXPECT_NEAR(form.GetWorldMatrix3D().m[3][2], 50.0f, 1e-3f);
        // The point holds for one opening only.
        EnterShed();
        EXPECT_EQ(shed.GetAnimationState(), 2);
    }
}

TEST_F(BaseRegionTest, ClosingHoldsForItsDelayThenShrinksTowardsTheOpenPoint) {
    cursor.SetPosition2D({300.0f, 600.0f});
    EnterShed();
    // One frame is enough to fix the open point at the cursor, the place the window later shrinks
    // back to.
    Updates(1);
    // Refused while it opens.
    EXPECT_EQ(shed.BeginClose(1.0f), 0);
    EXPECT_EQ(shed.GetAnimationState(), 1);
    // Twelve frames in all, 0.6 seconds, are past the opening time.
    Updates(11);
    ASSERT_EQ(shed.GetAnimationState(), 0);

    EXPECT_EQ(shed.BeginClose(1.0f), 1);
    EXPECT_EQ(shed.BeginClose(1.0f), 0) << "already closing";
    EXPECT_EQ(shed.GetAnimationState(), -1);
    // A second of stillness at full size.
    for (int i = 0; i < 19; ++i)
        EXPECT_NE(shed.UpdateClose(0.05f, &cursor), 0);
    // Nineteen frames make 0.95 seconds, still inside the one-second delay, so nothing has moved.
    ExpectWindow(0.0f, 50.0f, 1.0f, 1.0f);
    // The first 0.05 uses up the delay and the rest is half the shrinking time: time left over
    // from the delay carries into the movement. A nonzero answer means the closing goes on.
    EXPECT_NE(shed.UpdateClose(0.05f + kOpeningSeconds / 2.0f, &cursor), 0);
    EXPECT_LT(shed.GetWindowScale(), 1.0f);
    EXPECT_GT(shed.GetWindowScale(), 0.3f);
    EXPECT_GT(shed.GetWindowAlpha(), 0.0f);
    EXPECT_LT(shed.GetWindowAlpha(), 1.0f);
    EXPECT_EQ(shed.UpdateClose(kOpeningSeconds / 2.0f + 0.001f, &cursor), 0);
    // Closing ends at scale 0.3, smaller than the 0.5 at which opening starts.
    ExpectWindow(-340.0f, -120.0f, 0.3f, 0.0f);
    EXPECT_EQ(shed.UpdateClose(0.05f, &cursor), 0) << "shrunk stays shrunk";
}

// The first command settles the code and a second one is accepted but changes nothing. Codes 0 and
// 1 both come out as 1, while 2 and 3 keep their value: 0 followed by 2 still answers 1.
TEST_F(BaseRegionTest, CloseRegionCommandsAskOnceWithTheirCode) {
    const struct {
        int first, second;
        int answer;
    } cases[] = {{0, 2, 1}, {1, 0, 1}, {2, 1, 2}, {3, 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Entering again has to clear the code of the round before, or the next case would keep
        // the old answer.
        EnterShed();
        Updates(12);
        for (int code : {c.first, c.second}) {
            SActionCommand close;
            close.verb = AV_Close;
            close.type = AT_Region;
            close.par_i1 = code;
            EXPECT_EQ(shed.ExecuteCommand(close, RUN_NORMAL, 1), 1);
        }
        EXPECT_EQ(shed.GetCloseCode(), c.answer);
        EXPECT_EQ(Updates(1), c.answer);
        EXPECT_EQ(Updates(1), c.answer) << "until the level reacts";
    }
}

TEST_F(BaseRegionTest, ReportsDoneInItsFirstIdleFrameOnly) {
    const struct {
        // The idle case runs first, so nothing that a later case leaves pending can hold back its
        // report.
        const char* what;
        void (*pending)(CTestRegion&);
    } cases[] = {
        {"idle", [](CTestRegion&) {}},
        {"a delayed command",
         [](CTestRegion& region) {
             SActionCommand later;
             later.verb = AV_Visible;
             later.type = AT_Obj;
             later.par1 = L"S_oil_can";
             later.time = 5.0f;
             region.ExecuteCommand(later, RUN_NORMAL, 1);
         }},
        {"a fade",
         [](CTestRegion& region) { region.SetObjVisible(L"Region_NetShed", 0, L"alpha-_5.0", 0); }},
        {"a mode", [](CTestRegion& region) { region.QueueModeForTest(12); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round finished and removed both tasks, so they are opened again to give
        // this round work to finish.
        OpenShedTasks(shed);
        EnterShed();
        Updates(12);
        EXPECT_EQ(Updates(1), 0) << "work left";
        FinishShedWork();
        c.pending(shed);
        // The expectation hangs on the label's text, so renaming the idle case changes what the
        // test demands.
        const bool idle = std::string(c.what) == "idle";
        // 3 is the done report. A waiting command, a running fade or an open mode each hold it
        // back, although no task is left.
        EXPECT_EQ(Updates(1), idle ? 3 : 0);
        shed.ClearModesForTest();
    }
}

TEST_F(BaseRegionTest, OpeningAndClosingSoundsPlayOnlyWhenTheLevelOpensAndClosesIt) {
    qmxsound::CSoundSystem* sounds = data.core.GetSoundSystem();
    ASSERT_EQ(sounds->Init(), 0);
    // The sound list is loaded by a relative path, so the project's sound files are copied into
    // the test's own data folder first.
    const std::filesystem::path target = std::filesystem::path(data.temp.Path()) / "DataLoc";
    std::filesystem::create_directories(target);
    std::filesystem::copy(std::filesystem::path(LW_SOURCE_DIR) / "DataLoc/Sounds",
                          target / "Sounds", std::filesystem::copy_options::recursive);
    ASSERT_TRUE(sounds->Load(L"DataLoc\\Sounds\\Sounds.xml"));
    AttachShed();
    // Of these flags just 1 plays the opening sound. It comes last, so the shed is left opened
    // that way for the closing part below.
    for (int flags : {0, 3, 1}) {
        SCOPED_TRACE(flags);
        sounds->StopAll();
        ASSERT_EQ(shed.EnterBack(flags), 1);
        EXPECT_EQ(sounds->IsPlaying(L"I_Otkrytie_okna"), flags == 1);
    }
    // BeginClose is refused while the window grows, so the opening has to finish first.
    Updates(12);
    EXPECT_FALSE(sounds->IsPlaying(L"I_Zakrytie_okna"));
    ASSERT_EQ(shed.BeginClose(0.0f), 1);
    EXPECT_TRUE(sounds->IsPlaying(L"I_Zakrytie_okna"));
}

TEST_F(BaseRegionTest, EnteredDoneWithWorkLeftCountsItAgain) {
    // The store starts out calling the region done although two tasks are open, and entering with
    // flag 1 must correct that count.
    EXPECT_TRUE(Store().IsRegionEndDone(kWharf, kShed));
    EnterShed();
    // The net and the oil can.
    EXPECT_EQ(Store().SadanieInfos[kWharf].RegionEnd[kShed], 2);
    EXPECT_FALSE(Store().IsRegionEndDone(kWharf, kShed));
    // Entered with its level, nothing is counted.
    Store().SadanieInfos[kWharf].RegionEnd[kShed] = 0;
    ASSERT_EQ(shed.EnterBack(0), 1);
    EXPECT_EQ(Store().SadanieInfos[kWharf].RegionEnd[kShed], 0);
}

TEST_F(BaseRegionTest, TheCrossClosesOnlyWithoutAModeOrThroughItsHint) {
    // The cross at the frame's top right corner: design (1024, 204), 50 higher when open.
    const float x = 1024.0f;
    // The open window rests at height 50 and screen y runs downwards, so 204 - 50 = 154.
    const float y = 154.0f;
    // Mode 12 blocks the cross unless its hint is the cross's own; mode 6 blocks it outright.
    const struct {
        const char* what;
        int mode;
        const wchar_t* hint;
        int answer;
    } cases[] = {
        {"no mode", 0, L"", 1},
        {"an item pop-up", 6, L"", 0},
        {"another hint", 12, L"HintLupa", 0},
        {"the cross's hint", 12, L"HintKrestik", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cursor.SetPosition2D({x, y});
        EnterShed();
        Updates(12);
        ASSERT_EQ(Updates(1), 0);
        // The mode is set again for each frame: a hint window without its window ends.
        const auto setMode = [&] {
            shed.ClearModesForTest();
            if (c.mode != 0)
                shed.QueueModeForTest(c.mode);
            shed.SetHintNameForTest(c.hint);
        };
        setMode();
        // A click takes two frames: the press alone answers 0, and the release over the cross asks
        // to close.
        script.PressButton(0);
        EXPECT_EQ(Updates(1), 0) << "pressed";
        setMode();
        script.ReleaseButton(0);
        EXPECT_EQ(Updates(1), c.answer);
        shed.ClearModesForTest();
    }
    // Over the panel the cross is not asked.
    panel.overPanel = true;
    EnterShed();
    Updates(12);
    script.PressButton(0);
    Updates(1);
    script.ReleaseButton(0);
    EXPECT_EQ(Updates(1), 0);
}

TEST_F(BaseRegionTest, DrawnOnTopItIsDrawnInTheTopPassOnly) {
    EnterShed();
    Updates(12);
    for (int onTop : {0, 1}) {
        SCOPED_TRACE(onTop);
        shed.SetDrawOnTop(onTop);
        // The test region records what it draws, so the record is emptied before each pass to keep
        // the two apart.
        shed.drawn.clear();
        shed.Render();
        const TNames normal = shed.drawn;
        shed.drawn.clear();
        shed.RenderTop();
        const TNames top = shed.drawn;
        const TNames whole = {L"objects 0", L"overlayA"};
        // Without the flag the work is split: the first objects and the overlay go in the normal
        // pass, the second objects in the top pass. With it the normal pass draws nothing and the
        // top pass draws all three in the same order.
        EXPECT_EQ(normal, onTop != 0 ? TNames{} : whole);
        EXPECT_EQ(top, onTop != 0 ? (TNames{L"objects 0", L"overlayA", L"objects 1"})
                                  : TNames{L"objects 1"});
    }
}

}  // namespace
