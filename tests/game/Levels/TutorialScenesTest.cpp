// The six tutorial scene classes on the null engine with the demo's hint window, panel and
// difficulty window: which actions each box lets through while it is up, where each box
// points, the red box's first second, the item-use hooks and the difficulty window once after
// each entry into the landing. The scenes' own actions are recorded, not run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Interface/PanelTestWorld.h"
#include "Interface/HintMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/Level_1.h"
#include "Levels/Level_10_Hog.h"
#include "Levels/Level_2.h"
#include "Levels/Level_2_Hog.h"
#include "Regions/Region_1_1.h"
#include "Regions/Region_2_2.h"
#include "qmxcore/WideText.h"

namespace tutorial_scenes_test {

using TNames = std::vector<std::wstring>;

// Kept apart from the template so that RunsOf can reach the log of a scene through one type,
// whatever scene class lies under it.
struct SRunLog {
    TNames runs;
};

// A tutorial scene whose runs of actions are only recorded.
template <class TScene>
class CRecordingScene : public TScene, public SRunLog {
public:
    using TScene::TScene;
    // Release is called here, while the object is still a CRecordingScene, so a virtual RunAction
    // call made during it lands in the log. From a base destructor the same call would go to the
    // scene's own version.
    ~CRecordingScene() override { this->Release(); }
    // Keeps the name, drops the type, pattern and mask, and answers 1 without passing the call on.
    // What a scene asks for is thus visible, but none of the follow-up effects happen.
    int RunAction(const std::wstring& name, int /*type*/, const SActionCommand* /*pattern*/,
                  int /*mask*/) override {
        runs.push_back(name);
        return 1;
    }
};

enum EScene { kLanding, kLuggage, kOffice, kOfficeHog, kPlacing, kChart };

// The tables name a scene by enumerator, and this turns it into a fresh recording scene behind the
// common base. A new enumerator needs a case here, since a value without one gives a null pointer,
// which Scene would then dereference.
std::unique_ptr<CBaseBack> MakeScene(EScene scene, qmxgame::CGameCore* core) {
    switch (scene) {
        case kLanding:
            return std::make_unique<CRecordingScene<CLevel_1>>(core);
        case kLuggage:
            return std::make_unique<CRecordingScene<CRegion_1_1>>(core);
        case kOffice:
            return std::make_unique<CRecordingScene<CLevel_2>>(core);
        case kOfficeHog:
            return std::make_unique<CRecordingScene<CLevel_2_Hog>>(core);
        case kPlacing:
            return std::make_unique<CRecordingScene<CLevel_10_Hog>>(core);
        case kChart:
            return std::make_unique<CRecordingScene<CRegion_2_2>>(core);
    }
    return nullptr;
}

// A cast across from the scene base to the log base. It works for scenes built by MakeScene; for
// another CBaseBack the reference cast throws std::bad_cast.
TNames& RunsOf(CBaseBack& scene) {
    return dynamic_cast<SRunLog&>(scene).runs;
}

class TutorialScenes : public panel_test::PanelWorld {
protected:
    // Hints are switched on and the 2D size is 1280 by 960 unless a test changes them. The load is
    // checked with EXPECT because the ASSERT macros return from the function, which a constructor
    // does not allow.
    TutorialScenes() {
        EXPECT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
        GamePanel = &panel;
        CurrentUser.CasualHints = 1;
        engine.core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
    }
    // Both globals hold addresses of objects that do not outlive the test, so they are cleared
    // here, also when a failed ASSERT has cut the test short.
    ~TutorialScenes() override {
        GamePanel = nullptr;
        SelectDifficultyMenu = nullptr;
    }
    // Each call builds a new scene with its own modes and log, but the scenes share the fixture's
    // hint window, so what one scene queued there may still be present for the next.
    std::unique_ptr<CBaseBack> Scene(EScene kind) {
        std::unique_ptr<CBaseBack> scene = MakeScene(kind, &engine.core);
        scene->SetHintWindow(&hints);
        return scene;
    }
    // The empty string means that the scene is not in hint window mode, which lets the tables
    // compare one string instead of a flag and a name.
    static std::wstring Up(const CBaseBack& scene) {
        return scene.IsHintWindowMode() ? scene.GetHintName() : L"";
    }

    CHintMenu hints{&engine.core};
};

// ---- gating ---------------------------------------------------------------------------------

struct SStep {
    // One call of OnAction: answer 1 lets the action through and 0 holds it back. Type 0 is the
    // action itself and type 1 a query about it, which the hint button's box lets through while it
    // refuses the real click.
    const wchar_t* action;
    int answer;
    const wchar_t* up;  // the box up afterwards, "" for none
    int type = 0;
};

// The steps run in order on one scene, so each depends on the boxes left by those before it. The
// runs are the whole log after the last step, not those of one step.
struct SGateCase {
    const char* what;
    EScene scene;
    int hintsOn;
    std::vector<SStep> steps;
    TNames runs;
};

TEST_F(TutorialScenes, EachBoxLetsOnlyItsObjectThroughUntilItsClosingAction) {
    // An opening action is judged by the box it has just opened, so it often answers 0 although it
    // worked. In the gate's case a_hint_Door gives 0 with HintDoor up, the ferryman's click gives
    // 0, the gate's own click gives 1 and leaves the box, and del_mouse_B1Door gives 1 and takes
    // it down.
    const SGateCase cases[] = {
        {"hints off: nothing opens, everything is let through",
         kLanding,
         0,
         {{L"a_hint_Door", 1, L""},
          {L"mc_lupa_B1Man", 1, L""},
          {L"a_hint_Hint", 1, L""},
          {L"mc_anything", 1, L""},
          {L"del_mouse_B1Door", 1, L""}},
         {}},
        {"the ferryman's box",
         kLanding,
         1,
         {{L"a_hint_Man", 0, L"HintDialog_Tutorial"},
          {L"mc_mouse_B1Door", 0, L"HintDialog_Tutorial"},
          {L"mm_TL_B1Man", 1, L"HintDialog_Tutorial"},
          {L"del_lupa_B1Man", 1, L""},
          {L"mc_mouse_B1Door", 1, L""}},
         {}},
        {"the gate's box refuses the ferryman; the gate's deletion closes it",
         kLanding,
         1,
         {{L"a_hint_Door", 0, L"HintDoor"},
          {L"mc_lupa_B1Man", 0, L"HintDoor"},
          {L"mc_TL_B1Man", 0, L"HintDoor"},
          {L"mm_TM_B1Door", 1, L"HintDoor"},
          {L"mc_mouse_B1Door", 1, L"HintDoor"},
          {L"mc_anything", 1, L"HintDoor", 1},
          {L"del_mouse_B1Door", 1, L""}},
         {}},
        {"the luggage's box closes on the luggage's click",
         kLanding,
         1,
         {{L"a_hint_Region", 0, L"HintRegion"},
          {L"mc_portal_B1Gate", 0, L"HintRegion"},
          {L"mc_region_B1R1", 1, L""}},
         {}},
        {"the hint button's box refuses everything but a query; the button closes it",
         kLanding,
         1,
         {{L"a_hint_Hint", 0, L"HintHint"},
          {L"mc_mouse_B1Door", 0, L"HintHint"},
          {L"mc_mouse_B1Door", 1, L"HintHint", 1},
          {L"a_end_HintHint", 1, L""}},
         {L"a_done_HintHint"}},
        {"the latch's box",
         kLuggage,
         1,
         {{L"a_hint_Klik", 0, L"HintKlik"},
          {L"mc_find_B1KluchChemodana", 0, L"HintKlik"},
          {L"del_mouse_B1Klatch", 1, L""}},
         {}},
        {"the diary's box refuses everything until the diary button",
         kLuggage,
         1,
         {{L"a_hint_Dnevnik", 0, L"HintDnevnik"},
          {L"mc_find_B1KluchChemodana", 0, L"HintDnevnik"},
          {L"a_click_BDnevnik", 1, L""}},
         {}},
        {"the find's box",
         kLuggage,
         1,
         {{L"a_hint_Find", 0, L"HintFind"},
          {L"mc_mouse_B1Klatch", 0, L"HintFind"},
          {L"del_find_B1KluchChemodana", 1, L""}},
         {}},
        {"the key's boxes gate nothing; taking the key swaps them",
         kLuggage,
         1,
         {{L"a_hint_KeyPanel", 1, L"HintKeyPanel"},
          {L"mc_mouse_B1Klatch", 1, L"HintKeyPanel"},
          {L"a_hint_KeyPush", 1, L"HintKeyPush"},
          {L"mc_anything", 1, L"HintKeyPush"}},
         {}},
        {"the list's box waits for the card's third piece",
         kOfficeHog,
         1,
         {{L"a_HintHogSpisok", 0, L"HintHogSpisok"},
          {L"del_THK_PlastikCard_01", 0, L"HintHogSpisok"},
          {L"mc_hog_PlastikCard", 1, L"HintHogSpisok"},
          {L"del_THK_PlastikCard_03", 1, L""}},
         {}},
        {"the knife's box gives way to the box on where it goes, and back",
         kOfficeHog,
         1,
         {{L"a_HintNoj", 0, L"HintNoj"},
          {L"mc_TSP_H2Noj", 0, L"HintNoj"},
          {L"mc_sfind_H2Noj", 1, L"HintNoj"},
          {L"del_sfind_H2Noj", 1, L"HintNojPush"},
          {L"mc_sfind_H2Noj", 0, L"HintNojPush"},
          {L"a_rehint_panel_H2Noj", 0, L"HintNoj"},
          {L"del_sfind_H2Noj", 1, L"HintNojPush"},
          {L"del_spush_H2Noj", 1, L""},
          // Used, the knife's find goes too: no box comes back for it.
          {L"del_sfind_H2Noj", 1, L""}},
         {}},
        {"the red box refuses everything",
         kOfficeHog,
         1,
         {{L"a_HintRed", 0, L"HintRed"}, {L"mc_hog_PlastikCard", 0, L"HintRed"}},
         {}},
        {"the panel's box refuses only the close-up; taking the thing closes it, and the "
         "same action again opens the box on its place",
         kPlacing,
         1,
         {{L"a_HintPredmPanel", 1, L"HintPredmPanel"},
          {L"mc_region_H10R", 0, L"HintPredmPanel"},
          {L"mm_TR_H10R", 0, L"HintPredmPanel"},
          {L"mc_anything", 1, L"HintPredmPanel"},
          // The box up decides alone: its closing opens no later box in the same call.
          {L"a_on_cursor_H10Girka", 1, L""},
          // The opening answers to the box it has just opened.
          {L"a_on_cursor_H10Girka", 0, L"HintPredmPush"},
          {L"mc_region_H10R", 0, L"HintPredmPush"},
          {L"a_rehint_panel_H10Girka", 1, L"HintPredmPanel"},
          {L"a_on_cursor_H10Girka", 1, L""},
          {L"a_on_cursor_H10Girka", 0, L"HintPredmPush"},
          {L"mc_hpush_H10Girka", 1, L"HintPredmPush"},
          {L"del_hpush_H10Girka", 1, L""},
          {L"mc_region_H10R", 1, L""}},
         {}},
        {"the office's box closes on the way into its search",
         kOffice,
         1,
         {{L"a_hint_HogScene", 0, L"HintHogScene"},
          {L"mc_TH_B2", 1, L"HintHogScene"},
          {L"mc_portal_B2Wharf", 0, L"HintHogScene"},
          {L"mc_hog_B2", 1, L""}},
         {L"a_hint_HogScene_done"}},
        {"a close-up closing takes its box down",
         kLuggage,
         1,
         {{L"a_hint_Dnevnik", 0, L"HintDnevnik"},
          {L"close_region", 1, L""},
          {L"mc_portal_B1Gate", 1, L""}},
         {}},
        {"the map's box refuses everything until the map button",
         kChart,
         1,
         {{L"a_hint_Map", 0, L"HintMap"},
          {L"mc_anything", 0, L"HintMap"},
          {L"a_click_BMap", 1, L""}},
         {}},
        {"the chart closing takes its box down",
         kChart,
         1,
         {{L"a_hint_Map", 0, L"HintMap"}, {L"close_region", 1, L""}},
         {}},
    };
    for (const SGateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting is global and each case sets its own before its scene is made, so the
        // hints-off case does not leak into the next.
        CurrentUser.CasualHints = c.hintsOn;
        std::unique_ptr<CBaseBack> scene = Scene(c.scene);
        for (const SStep& step : c.steps) {
            SCOPED_TRACE(qmxcore::ToUtf8(step.action));
            EXPECT_EQ(scene->OnAction(step.action, step.type), step.answer);
            // Checked after each step and not just at the end, so a box that closes, swaps or
            // stays up wrongly is reported at the action that caused it.
            EXPECT_EQ(Up(*scene), step.up);
        }
        EXPECT_EQ(RunsOf(*scene), c.runs);
        if (c.hintsOn == 0) {
            // The hint window is shared by the cases, so an empty queue can be expected here
            // because the hints-off case stands first in the table, before another has queued a
            // box.
            EXPECT_TRUE(hints.GetQueue().empty());
        }
    }
}

TEST_F(TutorialScenes, ABoxQueuedBehindAnotherModeGatesNothingUntilItReachesTheFront) {
    std::unique_ptr<CBaseBack> landing = Scene(kLanding);
    landing->PushMode(8, 0);
    // With mode 8 in front the same action that answers 0 in the table answers 1: the box is
    // queued as mode 12 but does not yet judge its own opening.
    EXPECT_EQ(landing->OnAction(L"a_hint_Door", 0), 1);
    EXPECT_EQ(landing->GetModes(), (std::vector<int32_t>{8, 12}));
    EXPECT_EQ(landing->OnAction(L"mc_lupa_B1Man", 0), 1) << "behind another mode";
    landing->PopMode(0);
    EXPECT_EQ(landing->OnAction(L"mc_lupa_B1Man", 0), 0) << "at the front";

    // Closing pops the box; the mode queued behind it follows.
    landing->PushMode(8, 0);
    // The box is now in front with a new mode 8 behind it. Its closing action removes 12 and
    // leaves 8, and the hint name goes with the box.
    EXPECT_EQ(landing->OnAction(L"del_mouse_B1Door", 0), 1);
    EXPECT_EQ(landing->GetModes(), std::vector<int32_t>{8});
    EXPECT_TRUE(landing->GetHintName().empty());
}

TEST_F(TutorialScenes, TheHintButtonIsReadyAsSoonAsItsBoxOpens) {
    panel.Start();
    // Starts from an uncharged button, so the timer can reach the recharge time only through the
    // opening of the box, as no frame runs in between.
    CurrentUser.HintTimer = 0.0f;
    std::unique_ptr<CBaseBack> landing = Scene(kLanding);
    EXPECT_EQ(landing->OnAction(L"a_hint_Hint", 0), 0);
    EXPECT_GE(CurrentUser.HintTimer, panel.GetHintRecharge());
    // With a recharge time of 0 the check above would hold without the box doing its work.
    EXPECT_GT(panel.GetHintRecharge(), 0.0f);
}

// ---- the red box ----------------------------------------------------------------------------

TEST_F(TutorialScenes, TheRedBoxIgnoresClicksForASecondThenAPressClosesIt) {
    std::unique_ptr<CBaseBack> scene = Scene(kOfficeHog);
    auto& hog = dynamic_cast<CLevel_2_Hog&>(*scene);
    qmxcore::CInputSystem& keys = *engine.core.GetInputSystem();
    // The input is updated after the press so that the level sees it in this frame, and again
    // after the release so that the next call counts as a new press and not as a held button.
    const auto frame = [&](bool press) {
        if (press)
            input->PressButton(0);
        keys.Update();
        hog.UpdateLevel(0.25f, nullptr);
        if (press) {
            input->ReleaseButton(0);
            keys.Update();
        }
    };
    EXPECT_EQ(hog.OnAction(L"a_HintRed", 0), 0);
    // Four frames of 0.25 s bring the timer to exactly 1. Even the press in the fourth is ignored,
    // so a closing press has to come in a later frame than the one that fills the second.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        frame(true);
        EXPECT_EQ(Up(hog), L"HintRed");
    }
    EXPECT_FLOAT_EQ(hog.GetRedTimer(), 1.0f);
    EXPECT_TRUE(RunsOf(hog).empty());
    // The second is over, but time alone does not close the box.
    frame(false);
    EXPECT_EQ(Up(hog), L"HintRed") << "no press, no closing";
    frame(true);
    EXPECT_EQ(Up(hog), L"");
    EXPECT_EQ(RunsOf(hog), TNames{L"a_end_hint_red_hog2"});
    // A further press after the closing must not run the end action again, since the box is no
    // longer up.
    frame(true);
    EXPECT_EQ(RunsOf(hog), TNames{L"a_end_hint_red_hog2"}) << "once";

    // Opened again, the second starts over.
    EXPECT_EQ(hog.OnAction(L"a_HintRed", 0), 0);
    // Opening sets the timer back from its old value to 0, so the press 0.25 s later is ignored
    // like the very first one.
    EXPECT_FLOAT_EQ(hog.GetRedTimer(), 0.0f);
    frame(true);
    EXPECT_EQ(Up(hog), L"HintRed");
}

// ---- item use -------------------------------------------------------------------------------

struct SItemCase {
    // The opening action puts a box up, then the item is used. The runs and the box afterwards
    // show whether the pair matched.
    const char* what;
    EScene scene;
    const wchar_t* opening;  // the action that opens the box first
    const wchar_t* item;
    TNames runs;
    const wchar_t* up;
};

TEST_F(TutorialScenes, AnItemDroppedUnderItsBoxRunsTheSceneAction) {
    // The key and the knife need both the right item and the right box: B1KluchChemodana under
    // HintKeyPush runs its clearing action and closes the box, while H2Noj under the same box, or
    // the key under HintFind, changes nothing. The weight differs in that its box stays up after
    // the action.
    const SItemCase cases[] = {
        {"the key under its box",
         kLuggage,
         L"a_hint_KeyPush",
         L"B1KluchChemodana",
         {L"a_clear_Key_from_cursor"},
         L""},
        {"another item under the key's box",
         kLuggage,
         L"a_hint_KeyPush",
         L"H2Noj",
         {},
         L"HintKeyPush"},
        {"the key under another box",
         kLuggage,
         L"a_hint_Find",
         L"B1KluchChemodana",
         {},
         L"HintFind"},
        {"the knife under its box",
         kOfficeHog,
         L"a_HintNoj",
         L"H2Noj",
         {L"a_clear_Noj_from_cursor"},
         L""},
        {"the knife under another box", kOfficeHog, L"a_HintRed", L"H2Noj", {}, L"HintRed"},
        {"the weight under the box on its place: the box stays",
         kPlacing,
         L"a_on_cursor_H10Girka",
         L"H10Girka",
         {L"a_return_hfind_H10Girka_testing2"},
         L"HintPredmPush"},
        {"the weight under the panel's box",
         kPlacing,
         L"a_HintPredmPanel",
         L"H10Girka",
         {},
         L"HintPredmPanel"},
    };
    for (const SItemCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CBaseBack> scene = Scene(c.scene);
        // The answer is not checked, as it differs between the boxes: a_hint_KeyPush gives 1 and
        // a_HintNoj gives 0. The case depends on the box alone.
        scene->OnAction(c.opening, 0);
        scene->OnItemUsed(c.item);
        EXPECT_EQ(RunsOf(*scene), c.runs);
        EXPECT_EQ(Up(*scene), c.up);
    }
    // Without a hint window the scene leaves the item alone.
    std::unique_ptr<CBaseBack> luggage = Scene(kLuggage);
    // The window is taken away before the box is opened. The scene can still queue a box without
    // it, but using the key then runs no action.
    luggage->SetHintWindow(nullptr);
    luggage->OnAction(L"a_hint_KeyPush", 0);
    luggage->OnItemUsed(L"B1KluchChemodana");
    EXPECT_TRUE(RunsOf(*luggage).empty());
}

// ---- placement ------------------------------------------------------------------------------

struct SPlaceCase {
    // One box at one 2D height. With a null panelItem the target is the fixed point given here;
    // otherwise it is asked of the panel and the empty target in the row is not used.
    EScene scene;
    const wchar_t* opening;
    const wchar_t* hint;
    float height2D;
    qmxmath::Vec3 target;  // ignored for the panel's items
    int horizontal;
    int vertical;
    const wchar_t* panelItem;
};

TEST_F(TutorialScenes, EachBoxPointsAtItsTargetWithItsArrow) {
    Know(L"B1KluchChemodana");
    Know(L"H10Girka");
    for (int i = 0; i < 9; ++i)
        Know(Item(i));
    panel.Start();
    // The key far down the strip, scrolled into view to be pointed at.
    for (int i = 0; i < 9; ++i)
        panel.AddItem(Item(i), std::wstring(L"start"));
    panel.AddItem(L"B1KluchChemodana", std::wstring(L"start"));
    panel.AddHogPushItem(L"H10Girka");
    // The rows with several heights show how targets near the lower edge follow it. HintHint has z
    // -307 at 768 and -403 at 960, in both cases 77 above minus half the height, but at 1200 it
    // stays at -403 instead of going to -523. HintDnevnik keeps 114 in the same way: -270 at 768
    // and -366 at 960.
    const SPlaceCase cases[] = {
        {kLanding, L"a_hint_Hint", L"HintHint", 768.0f, {390, 0, -307}, 2, 8, nullptr},
        {kLanding, L"a_hint_Hint", L"HintHint", 960.0f, {390, 0, -403}, 2, 8, nullptr},
        {kLanding, L"a_hint_Hint", L"HintHint", 1200.0f, {390, 0, -403}, 2, 8, nullptr},
        {kLanding, L"a_hint_Man", L"HintDialog_Tutorial", 960.0f, {-190, 0, -25}, 0, 8, nullptr},
        {kLanding, L"a_hint_Door", L"HintDoor", 960.0f, {80, 0, -100}, 2, 8, nullptr},
        {kLanding, L"a_hint_Region", L"HintRegion", 960.0f, {90, 0, -80}, 2, 8, nullptr},
        {kLuggage, L"a_hint_Klik", L"HintKlik", 960.0f, {-120, 0, 210}, 0, 0, nullptr},
        {kLuggage, L"a_hint_Dnevnik", L"HintDnevnik", 768.0f, {-380, 0, -270}, 0, 8, nullptr},
        {kLuggage, L"a_hint_Dnevnik", L"HintDnevnik", 960.0f, {-380, 0, -366}, 0, 8, nullptr},
        {kLuggage, L"a_hint_Find", L"HintFind", 960.0f, {-120, 0, 210}, 0, 0, nullptr},
        {kLuggage, L"a_hint_KeyPanel", L"HintKeyPanel", 960.0f, {}, 0, 8, L"B1KluchChemodana"},
        {kLuggage, L"a_hint_KeyPush", L"HintKeyPush", 960.0f, {-70, 0, -10}, 0, 8, nullptr},
        {kOfficeHog, L"a_HintHogSpisok", L"HintHogSpisok", 960.0f, {-270, 0, 270}, 0, 0, nullptr},
        {kOfficeHog, L"a_HintRed", L"HintRed", 960.0f, {-215, 0, -426}, 0, 8, nullptr},
        {kOfficeHog, L"a_HintNoj", L"HintNoj", 960.0f, {-260, 0, 90}, 0, 0, nullptr},
        {kPlacing, L"a_HintPredmPanel", L"HintPredmPanel", 960.0f, {}, 0, 8, L"H10Girka"},
        {kPlacing, L"a_on_cursor_H10Girka", L"HintPredmPush", 960.0f, {-330, 0, 80}, 0, 8, nullptr},
        {kOffice, L"a_hint_HogScene", L"HintHogScene", 960.0f, {-90, 0, 10}, 0, 8, nullptr},
        {kChart, L"a_hint_Map", L"HintMap", 960.0f, {472, 0, -342}, 2, 8, nullptr},
    };
    for (const SPlaceCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.hint) + " " + std::to_string(c.height2D));
        // Set before the scene is made and the box opened, because the target depends on the
        // height.
        engine.core.GetRenderSystem()->Set2DSizeInfo(1280.0f, c.height2D);
        std::unique_ptr<CBaseBack> scene = Scene(c.scene);
        scene->OnAction(c.opening, 0);
        ASSERT_EQ(Up(*scene), c.hint);
        // The window still serves the earlier rows' scenes too, so a size of 1 means that the
        // opening removed their box. It must also hold before front() is read below.
        ASSERT_EQ(hints.GetQueue().size(), 1u) << "the queue cleared for it";
        const SHintQueueEntry& box = hints.GetQueue().front();
        // The panel is asked after the opening action, since opening the box may scroll the strip
        // and so move the item. A position read before it could be out of date.
        const qmxmath::Vec3 target =
            c.panelItem != nullptr ? panel.GetItemPosition(c.panelItem, false) : c.target;
        EXPECT_FLOAT_EQ(box.Target.x, target.x);
        EXPECT_FLOAT_EQ(box.Target.y, target.y);
        EXPECT_FLOAT_EQ(box.Target.z, target.z);
        // These four settings are the same for all the boxes in the table; the target and the two
        // alignments are what varies.
        EXPECT_EQ(box.UseArrow, 1);
        EXPECT_EQ(box.AutoPlace, 0);
        EXPECT_FLOAT_EQ(box.Distance, 0.0f);
        EXPECT_FLOAT_EQ(box.FadeSpeed, 2.0f);
        EXPECT_EQ(box.Horizontal, c.horizontal);
        EXPECT_EQ(box.Vertical, c.vertical);
        EXPECT_EQ(hints.GetCurrentHintName(), c.hint);
    }
    // The panel's items are pointed at where they show, not at the origin.
    EXPECT_NE(panel.GetItemPosition(L"B1KluchChemodana", false).x, 0.0f);
    EXPECT_NE(panel.GetItemPosition(L"H10Girka", false).x, 0.0f);
}

TEST_F(TutorialScenes, AnUnknownHintOrNoWindowStillQueuesTheBoxButHintsOffQueueNothing) {
    std::unique_ptr<CBaseBack> landing = Scene(kLanding);
    // The scene and the window keep separate queues. A name the scene has no placing for still
    // becomes its front box, but nothing reaches the window, whose queue stays empty.
    EXPECT_EQ(landing->ShowHint(L"HintNotOfThisScene"), 1);
    EXPECT_EQ(Up(*landing), L"HintNotOfThisScene");
    EXPECT_TRUE(hints.GetQueue().empty());

    std::unique_ptr<CBaseBack> bare = Scene(kChart);
    bare->SetHintWindow(nullptr);
    EXPECT_EQ(bare->ShowHint(L"HintMap"), 1);
    EXPECT_EQ(Up(*bare), L"HintMap");

    CurrentUser.CasualHints = 0;
    std::unique_ptr<CBaseBack> off = Scene(kChart);
    // With hints off the answer is 0 and neither queue is touched, unlike the two calls above,
    // which answer 1 and put a box up in the scene.
    EXPECT_EQ(off->ShowHint(L"HintMap"), 0);
    EXPECT_TRUE(off->GetModes().empty());
    EXPECT_TRUE(hints.GetQueue().empty());
}

// ---- the difficulty window ------------------------------------------------------------------

TEST_F(TutorialScenes, TheDifficultyWindowOpensOnceJustAfterEachEntryUntilChosen) {
    CSelectDifficultyMenu difficulty(&engine.core, nullptr);
    ASSERT_GE(difficulty.Load(L"Data\\Interface\\SelectDifficultyMenu.xml", 9, 0), 0);
    // The landing reaches the window through this global, so it has to be set before the frames
    // run.
    SelectDifficultyMenu = &difficulty;
    std::unique_ptr<CBaseBack> scene = Scene(kLanding);
    auto& landing = dynamic_cast<CLevel_1&>(*scene);
    const auto frames = [&](int count, float dt) {
        for (int i = 0; i < count; ++i)
            landing.UpdateLevel(dt, nullptr);
    };
    // A difficulty of 0 means not chosen yet. It comes twice in a row to show that the window
    // opens once per entry and not once per scene; with 1 or 2 it stays closed.
    struct SVisit {
        int difficulty;
        bool opens;
    } const visits[] = {{0, true}, {0, true}, {1, false}, {2, false}};
    for (const SVisit& visit : visits) {
        SCOPED_TRACE(visit.difficulty);
        CurrentUser.Difficulty = visit.difficulty;
        // Hides what the last visit may have left open, so visibility after the frames comes from
        // this entry.
        difficulty.SetVisible(0);
        landing.OnAction(L"a_back_start", 0);
        EXPECT_FLOAT_EQ(landing.GetTimer(), 0.0f);
        // Two frames of 0.05 s reach 0.1 s, which is not enough; the third goes past it and opens
        // the window. In that frame the timer jumps to 10, also on visits where a difficulty is
        // set and nothing opens.
        frames(2, 0.05f);
        EXPECT_EQ(difficulty.GetVisible(), 0) << "not before 0.1 s";
        frames(1, 0.05f);
        EXPECT_EQ(difficulty.GetVisible() != 0, visit.opens);
        EXPECT_FLOAT_EQ(landing.GetTimer(), 10.0f);
        // Closed again: not for the rest of the visit.
        difficulty.SetVisible(0);
        // Three hundred frames make 15 s, longer than the 10 the timer stands at, so a timer that
        // ran on or started over would show.
        frames(300, 0.05f);
        EXPECT_EQ(difficulty.GetVisible(), 0);
        EXPECT_FLOAT_EQ(landing.GetTimer(), 10.0f) << "capped";
    }
}

}  // namespace tutorial_scenes_test
