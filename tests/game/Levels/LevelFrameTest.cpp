// One frame of a level: the order in which its parts, the game panel and the personage
// dialogs are updated and drawn; what the entry takes from the panel; the hint marker.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using action_test::CTestLevel;
using TNames = std::vector<std::wstring>;

// Stands in for a particle system: it draws and moves nothing, and only writes its tag and the
// step into the shared log.
class CFrameParticles : public qmxgame::CParticleSystem {
public:
    CFrameParticles(qmxgame::CGameCore* core, TNames& log, const wchar_t* name)
        : CParticleSystem(core), mLog(log), mTag(name) {}
    int Update(float, qmxgame::CMouseCursor*) override {
        mLog.push_back(mTag + L" Update");
        return 0;
    }
    int Render() override {
        mLog.push_back(mTag + L" Render");
        return 0;
    }

private:
    TNames& mLog;
    std::wstring mTag;
};

// The panel's part in the frame. Its overrides write into the same log as the level's steps, which
// is what makes the order between the two visible, and none of them calls the base class. The
// particle systems it hands out log there as well, under their own tags.
class CFramePanel : public CGamePanel {
public:
    CFramePanel(qmxgame::CGameCore* core, TNames& log)
        : CGamePanel(core, nullptr),
          mLog(log),
          overlay(core, log, L"overlay"),
          sparkles(core, log, L"sparkles"),
          dirka(core) {}
    int Update(float, qmxgame::CMouseCursor*) override { return Note(L"panel Update"); }
    int Render() override { return Note(L"panel Render"); }
    void RenderHintsAndItems() override { Note(L"panel RenderHintsAndItems"); }
    int RenderHintEffects(const qmxmath::Mat4&) override {
        Note(L"panel RenderHintEffects");
        // The answer steers the level: nonzero keeps the hint marker for another frame, zero ends
        // it.
        return flightGoesOn;
    }
    void SetCursorMode(int mode, qmxgame::CBaseGeometryObject*,
                       qmxgame::CBaseGeometryObject*) override {
        // Only the mode goes into the text, so the plain cursor reads "panel SetCursorMode 0"
        // whatever objects come with it.
        Note(L"panel SetCursorMode " + std::to_wstring(mode));
    }
    void RenderCursorItem() override { Note(L"panel RenderCursorItem"); }
    void Start() override { Note(L"panel Start"); }
    void StopHintEffects() override { Note(L"panel StopHintEffects"); }
    qmxgame::CParticleSystem* GetLevelParticles() override { return &overlay; }
    qmxgame::CParticleSystem* GetLevelSparkles() override { return &sparkles; }
    qmxgame::CStaticObject3D* GetDirka() override { return &dirka; }
    // Returns 0 so that the int overrides above can log and answer in a single statement.
    int Note(const std::wstring& call) {
        mLog.push_back(call);
        return 0;
    }

    // Refers to the fixture's list and does not copy it, so the log must outlive the panel.
    TNames& mLog;
    CFrameParticles overlay;
    CFrameParticles sparkles;
    qmxgame::CStaticObject3D dirka;
    // Zero by default, so a marker lasts for one drawn frame unless a test raises this.
    int flightGoesOn = 0;
};

// Covers the personage dialogs in the same way: each call is logged, answered with 0 and not
// passed on.
class CFrameDialogs : public qmxgame::CDialogManager {
public:
    CFrameDialogs(qmxgame::CGameCore* core, TNames& log) : CDialogManager(core), mLog(log) {}
    int Update(float, qmxgame::CMouseCursor*) override { return Note(L"dialogs Update"); }
    int Render() override { return Note(L"dialogs Render"); }
    int Stop(int) override { return Note(L"dialogs Stop"); }
    int Note(const std::wstring& call) {
        mLog.push_back(call);
        return 0;
    }
    TNames& mLog;
};

// Claims to be busy at all times, which lets a test reach the frame of a mini-game window without
// playing one.
class CBusyGame : public CBaseMiniGame {
public:
    using CBaseMiniGame::CBaseMiniGame;
    bool IsBusy() override { return true; }
};

// Every step of the frame writes its name down; only UpdateLevel, ResetPanelCursor and
// RenderFader go on into the level's own work, which reaches the panel.
class CFrameLevel : public CTestLevel {
public:
    CFrameLevel(qmxgame::CGameCore* core, TNames& log) : CTestLevel(core), mLog(log) {}
    void ResetPanelCursor() override {
        // The name is written before the base class runs, so the panel call it causes, "panel
        // SetCursorMode 0", stands right behind it in the log.
        Note(L"ResetPanelCursor");
        CTestLevel::ResetPanelCursor();
    }
    void UpdateDelayedCommands(float) override { Note(L"UpdateDelayedCommands"); }
    void UpdateZoneSparkles(float) override { Note(L"UpdateZoneSparkles"); }
    void UpdateMouseHover(float, qmxgame::CMouseCursor*) override { Note(L"UpdateMouseHover"); }
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override {
        Note(L"UpdateLevel");
        // The base work has to run here, because it is what updates the panel's two particle
        // systems; without it "overlay Update" and "sparkles Update" would be missing from the
        // frame.
        CTestLevel::UpdateLevel(dt, cursor);
    }
    // The force flag becomes part of the entry, so the expected "UpdateZoom 0" also checks that an
    // ordinary frame does not force the zoom.
    void UpdateZoom(float, int force) override { Note(L"UpdateZoom " + std::to_wstring(force)); }
    void UpdateFadingObjects(float, float) override { Note(L"UpdateFadingObjects"); }
    void UpdateLevelExtra(float) override { Note(L"UpdateLevelExtra"); }
    void UpdatePendingActionsMode(float) override { Note(L"UpdatePendingActionsMode"); }
    void UpdatePathObjects(float) override { Note(L"UpdatePathObjects"); }
    void UpdateOverlayA(float) override { Note(L"UpdateOverlayA"); }
    void UpdateMiniGameMode(float, qmxgame::CMouseCursor*) override { Note(L"UpdateMiniGameMode"); }
    void UpdateOpenRegion(float, qmxgame::CMouseCursor*) override { Note(L"UpdateOpenRegion"); }
    void UpdateLupaMode(float) override { Note(L"UpdateLupaMode"); }
    void UpdateOverlayB(float) override { Note(L"UpdateOverlayB"); }
    void UpdateHighlights(float) override { Note(L"UpdateHighlights"); }
    void UpdateAmbientSoundGroups(float) override { Note(L"UpdateAmbientSoundGroups"); }
    void UpdateMusik(float) override { Note(L"UpdateMusik"); }
    void UpdateSounds() override { Note(L"UpdateSounds"); }
    void UpdateHintWindow(float, qmxgame::CMouseCursor*) override { Note(L"UpdateHintWindow"); }
    void UpdateItemMenuMode(float, qmxgame::CMouseCursor*) override { Note(L"UpdateItemMenuMode"); }

    // The objects are drawn in two passes, and the number keeps them apart: 0 for the first, 1 for
    // the pass above the panel.
    void RenderObjects(int topPass) override { Note(L"RenderObjects " + std::to_wstring(topPass)); }
    void ClearPortalEffectMarks() override { Note(L"ClearPortalEffectMarks"); }
    void RenderOverlayA() override { Note(L"RenderOverlayA"); }
    void RenderLupa() override { Note(L"RenderLupa"); }
    void RenderRegion() override { Note(L"RenderRegion"); }
    void RenderItemMenuMode() override { Note(L"RenderItemMenuMode"); }
    void RenderRegionTop() override { Note(L"RenderRegionTop"); }
    void RenderHintWindow() override { Note(L"RenderHintWindow"); }
    void RenderOverlayB() override { Note(L"RenderOverlayB"); }
    void RenderFader() override {
        Note(L"RenderFader");
        // The cursor's item is drawn from inside the base class, hence "panel RenderCursorItem"
        // directly after "RenderFader" in the expected lists.
        CTestLevel::RenderFader();
    }
    void RenderMiniGameMode() override { Note(L"RenderMiniGameMode"); }

    // Sets the marker directly, so a test needs no hint search to have one.
    void SetMarker(int on) { mHintMarker = on; }
    void SetMiniGame(CBaseMiniGame* game) { mMiniGame = game; }
    void Note(const std::wstring& call) { mLog.push_back(call); }
    TNames& mLog;
};

class LevelFrameTest : public ::testing::Test {
protected:
    LevelFrameTest() {
        CurrentUser = SUserInfo();
        GamePanel = &panel;
        GamePanelDialogs = &dialogs;
        // The entry hands the level the panel's particle systems.
        EXPECT_EQ(level.EnterBack(0), 1);
        // Entering writes its own lines, among them "dialogs Stop" and "panel Start". They are
        // dropped so that each test starts with an empty log.
        log.clear();
    }
    ~LevelFrameTest() override {
        GamePanel = nullptr;
        GamePanelDialogs = nullptr;
        // Set by the entry test only, to a menu local to that test and already gone when this
        // runs.
        HintMenu = nullptr;
        CurrentUser = SUserInfo();
    }

    // Declared first because the panel, the dialogs and the level all keep a reference to it: it
    // is built before them and destroyed after them.
    TNames log;
    qmxgame::CGameCore core;
    CFramePanel panel{&core, log};
    CFrameDialogs dialogs{&core, log};
    CFrameLevel level{&core, log};
};

TEST_F(LevelFrameTest, UpdateRunsEveryPartInItsPlace) {
    const TNames frame = {
        L"ResetPanelCursor",    L"panel SetCursorMode 0",    L"UpdateDelayedCommands",
        L"UpdateZoneSparkles",  L"UpdateMouseHover",         L"UpdateLevel",
        L"overlay Update",      L"sparkles Update",          L"UpdateZoom 0",
        L"UpdateFadingObjects", L"UpdateLevelExtra",         L"UpdatePendingActionsMode",
        L"UpdatePathObjects",   L"UpdateOverlayA",           L"UpdateMiniGameMode",
        L"UpdateOpenRegion",    L"UpdateLupaMode",           L"UpdateOverlayB",
        L"UpdateHighlights",    L"UpdateAmbientSoundGroups", L"UpdateMusik",
        L"UpdateSounds",        L"UpdateHintWindow",         L"UpdateItemMenuMode",
        L"panel Update",        L"dialogs Update",
    };
    struct SCase {
        const char* what;
        int difficulty;
    };
    // An expert's panel particles are still updated (they are only not drawn).
    for (const SCase& c : {SCase{"casual", 0}, SCase{"expert", 2}}) {
        SCOPED_TRACE(c.what);
        CurrentUser.Difficulty = c.difficulty;
        // The log is compared as a whole, so the entries of the case before must not remain.
        log.clear();
        EXPECT_EQ(level.Update(0.02f, nullptr), 0);
        EXPECT_EQ(log, frame);
    }
}

TEST_F(LevelFrameTest, RenderDrawsEveryPartInItsPlace) {
    // The panel's hint effects come straight after the lower objects and are there only because
    // each case sets the marker.
    const TNames head = {L"RenderObjects 0", L"panel RenderHintEffects"};
    // Drawn in the reverse of the update order: sparkles first, so the overlay lies above them.
    const TNames systems = {L"sparkles Render", L"overlay Render"};
    const TNames middle = {L"ClearPortalEffectMarks", L"RenderOverlayA", L"RenderLupa",
                           L"RenderRegion"};
    const TNames top = {L"RenderObjects 1", L"RenderItemMenuMode", L"RenderRegionTop"};
    const TNames windows = {L"dialogs Render", L"RenderHintWindow", L"RenderOverlayB"};
    const TNames fader = {L"RenderFader", L"panel RenderCursorItem"};
    // Puts the parts together in the given order, so the three expected frames share their pieces
    // and differ only where a piece is left out.
    const auto join = [](std::initializer_list<TNames> parts) {
        TNames all;
        for (const TNames& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const TNames casual = join({head,
                                systems,
                                middle,
                                {L"panel Render"},
                                top,
                                {L"panel RenderHintsAndItems"},
                                windows,
                                fader,
                                {L"RenderMiniGameMode"}});
    // The same frame as the casual one without the two particle systems.
    const TNames expert = join({head,
                                middle,
                                {L"panel Render"},
                                top,
                                {L"panel RenderHintsAndItems"},
                                windows,
                                fader,
                                {L"RenderMiniGameMode"}});
    // Under the episode's windows: no panel, none of its hints and items, no fader.
    const TNames locked = join({head, systems, middle, top, windows, {L"RenderMiniGameMode"}});
    struct SCase {
        const char* what;
        int difficulty;
        bool withoutPanel;
        // A reference to one of the lists above, which live until the end of the test.
        const TNames& calls;
    };
    const SCase cases[] = {
        {"casual", 0, false, casual},
        {"expert", 2, false, expert},
        {"without the panel", 0, true, locked},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentUser.Difficulty = c.difficulty;
        // Has to be set again for each case: flightGoesOn is 0, so the render of one case clears
        // the marker and the next would lack "panel RenderHintEffects".
        level.SetMarker(1);
        log.clear();
        EXPECT_EQ(c.withoutPanel ? level.RenderWithoutPanel() : level.Render(), 0);
        EXPECT_EQ(log, c.calls);
    }
}

TEST_F(LevelFrameTest, TheMarkerLastsAsLongAsThePanelsFlight) {
    level.SetMarker(1);
    // While the panel reports a flight, drawing a frame leaves the marker at 1. The first frame
    // that reports 0 clears it, within that same render.
    panel.flightGoesOn = 1;
    level.Render();
    EXPECT_EQ(level.GetHintMarker(), 1);
    panel.flightGoesOn = 0;
    level.Render();
    EXPECT_EQ(level.GetHintMarker(), 0);
    // Without a marker the panel's hint effects are not drawn at all.
    log.clear();
    level.Render();
    EXPECT_EQ(std::count(log.begin(), log.end(), L"panel RenderHintEffects"), 0);
}

TEST_F(LevelFrameTest, ABusyMiniGameWindowHoldsTheFrameAlone) {
    CBusyGame game(&core);
    level.SetMiniGame(&game);
    // The mini-game needs both its object and its mode. With a busy game the frame shrinks to one
    // entry, without even the cursor reset that otherwise comes first.
    level.PushModeForTest(1);
    level.Update(0.02f, nullptr);
    EXPECT_EQ(log, TNames{L"UpdateMiniGameMode"});
    // Drawing is checked by itself, so the entry of the update is dropped first.
    log.clear();
    level.Render();
    EXPECT_EQ(log, TNames{L"RenderMiniGameMode"});
}

TEST_F(LevelFrameTest, EntryTakesThePanelsPartsAndStopsTheDialogs) {
    CHintMenu hints(&core);
    HintMenu = &hints;
    // This is the second entry, as the fixture has already entered the level once, without a hint
    // menu. It must pick up the menu that has been set since.
    EXPECT_EQ(level.EnterBack(1), 1);
    // The dialogs have to stop before the entry makes any other logged call.
    EXPECT_EQ(log[0], L"dialogs Stop");
    // Counted and not tied to a place: the entry may make other calls around it, but must start
    // the panel exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), L"panel Start"), 1);
    EXPECT_EQ(level.GetHintWindow(), &hints);
    // The zoom frame is the panel's, placed above the picture.
    EXPECT_EQ(level.GetLupaObject(), &panel.dirka);
    EXPECT_EQ(panel.dirka.GetPosition3D().y, 250.0f);
    EXPECT_EQ(level.GetRolikFade(), 1.0f);
}

TEST_F(LevelFrameTest, RunHintStopsThePanelsHintFirstInANormalRunOnly) {
    // Gives the hint command a record to point at.
    level.AddObject(L"lantern", L"T_lantern");
    // The same command is run both ways. A probe only asks whether the command could run, so the
    // panel's running hint must survive it: 0 stops for the probe, 1 for the normal run.
    for (const int type : {RUN_PROBE, RUN_NORMAL}) {
        SCOPED_TRACE(type);
        log.clear();
        SActionCommand command;
        command.verb = AV_Run;
        command.type = AT_Hint;
        command.par1 = L"lantern";
        level.ExecuteCommand(command, type, 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), L"panel StopHintEffects"),
                  type == RUN_NORMAL ? 1 : 0);
    }
}

}  // namespace
