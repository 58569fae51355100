// The panel's frame: the slide out of the way and back, the window buttons and what they
// ask of the episode, and the drawing order of each mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Interface/HintMenu.h"
#include "PanelTestWorld.h"
#include "StaticObjects.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using panel_test::PanelWorld;
using panel_test::TCalls;
using qmxmath::Vec3;

// Fixture for the panel's frame. The tests put the panel in a mode, the scripted episode in one of
// its numbered modes and the cursor at a point, then run a frame, click a control or render. What
// comes of it is read back from the panel's slide position and velocity, the calls recorded in
// episod.calls and the draws recorded by the engine's device. Both records pile up until they are
// emptied, so a test clears them just before the step it measures.
class PanelFrameTest : public PanelWorld {
protected:
    // The two globals may point at menus owned by this fixture. They are cleared here because the
    // destructor's body runs before the members and the base class are destroyed, so nothing torn
    // down later sees a dangling menu.
    ~PanelFrameTest() override {
        HintMenu = nullptr;
        HintMenuRegion = nullptr;
    }
    // Swapping hands over the recorded calls and leaves the episode's list empty, so the next
    // click is compared on its own.
    TCalls TakeCalls() {
        TCalls taken;
        taken.swap(episod.calls);
        return taken;
    }
    // The slide's acceleration in a frame from the middle of its way.
    float Acceleration(qmxgame::CMouseCursor* at) {
        // The slide travels 90 units, from bottom - 90 when closed to bottom when open. At 45
        // neither end is near enough to stop it within the one short frame.
        panel.SetSlidePosition(panel.GetBottom() - 45.0f);
        const float before = panel.GetSlideVelocity();
        panel.UpdateMotion(0.001f, at);
        // Dividing the change of velocity by the frame's time gives the acceleration, so speed
        // left over from an earlier case cancels out. A change of 2.5 in 0.001 s reads as 2500.
        return (panel.GetSlideVelocity() - before) / 0.001f;
    }
    // The pointer is taken by reference so that one helper can set either HintMenu or
    // HintMenuRegion. A failed ASSERT returns from this helper only, not from the test, and leaves
    // the global as it was, because the global is set last.
    void ShowTutorial(CHintMenu*& global, const wchar_t* name) {
        // Held by unique_ptr so that a menu keeps its address when the vector grows, as a global
        // may still point at it.
        menus.push_back(std::make_unique<CHintMenu>(&engine.core));
        CHintMenu& menu = *menus.back();
        ASSERT_EQ(menu.Load(L"Data\\Interface\\HintMenu.xml"), 1);
        ASSERT_EQ(menu.SetCurrentHint(name), 1);
        ASSERT_EQ(menu.Show({0.0f, 0.0f, 0.0f}, 1, 0, 0, 0.0f, 0.0f, 1, 4), 1);
        global = &menu;
    }
    // One name for each draw, in drawing order and with repeats kept, so an index here matches the
    // same index in GetDraws().
    std::vector<std::wstring> Draws() {
        std::vector<std::wstring> names;
        for (const auto& draw : engine.Device().GetDraws()) {
            names.push_back(draw.what);
        }
        return names;
    }
    std::vector<std::unique_ptr<CHintMenu>> menus;
};

// `want` appears in `all` in this order (other draws may come between).
::testing::AssertionResult InOrder(const std::vector<std::wstring>& all,
                                   const std::vector<std::wstring>& want) {
    auto at = all.begin();
    for (const std::wstring& name : want) {
        // The search goes on from just after the last match. A name drawn only before that point
        // therefore fails like a missing one, and a name wanted twice needs two separate draws.
        at = std::find(at, all.end(), name);
        if (at == all.end()) {
            return ::testing::AssertionFailure() << qmxcore::ToUtf8(name) << " missing or early";
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(PanelFrameTest, SlideAccelerationByCursorModeAndEpisode) {
    const Vec3 overBar = panel.GetHitArea(1)->GetPosition3D();
    const Vec3 farAbove{0.0f, 0.0f, 200.0f};
    struct SCase {
        const char* what;
        const Vec3* at;  // null: no cursor
        const wchar_t* mode;
        int episodMode;
        float acceleration;
    };
    // In push mode with the episode in mode 1 the cursor alone decides. The list, mini-game and
    // item row modes hold the panel open with the cursor far away. An open diary or map wins over
    // both: it closes the panel with the cursor on the bar, and also in hog mode, which would
    // otherwise hold it open. Without a cursor there is no push either way.
    const SCase cases[] = {
        {"over the bar", &overBar, L"push", 1, 2500.0f},
        {"away", &farAbove, L"push", 1, -2500.0f},
        {"hidden-object list", &farAbove, L"hog", 1, 2500.0f},
        {"mini-game", &farAbove, L"minigame", 1, 2500.0f},
        {"item row", &farAbove, L"hpush", 1, 2500.0f},
        {"second list", &farAbove, L"hog2", 1, 2500.0f},
        {"entering the level", &overBar, L"push", 2, 2500.0f},
        {"leaving the level", &overBar, L"push", 3, 2500.0f},
        {"diary open", &overBar, L"push", 8, -2500.0f},
        {"map over a list", &farAbove, L"hog", 13, -2500.0f},
        {"no cursor", nullptr, L"push", 1, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        panel.SetMode(c.mode, L"");
        episod.mode = c.episodMode;
        if (c.at != nullptr) {
            PointAt(*c.at);
        }
        EXPECT_FLOAT_EQ(Acceleration(c.at != nullptr ? &cursor : nullptr), c.acceleration);
    }
    // A region's tutorial about the panel keeps it open.
    panel.SetMode(L"push", L"");
    episod.mode = 1;
    PointAt(farAbove);
    // The cursor is at the same far point that gave -2500 in the "away" case, so the changed sign
    // can only come from the tutorial.
    ShowTutorial(HintMenuRegion, L"HintKeyPanel");
    EXPECT_FLOAT_EQ(Acceleration(&cursor), 2500.0f);
}

// The closed strip slides up with the pointer anywhere on the frame that stays in sight, the
// side pieces from their tops down, and on the strip's label on the bottom rows, on either
// screen shape; over the scene between the side pieces, or above the frame, it stays down.
TEST_F(PanelFrameTest, TheFrameAndItsLabelOpenTheStripOnEveryScreen) {
    struct SScreen {
        float width, height;
    };
    for (const SScreen& screen : {SScreen{1024.0f, 768.0f}, SScreen{1280.0f, 800.0f}}) {
        SCOPED_TRACE(screen.height);
        // The screen is changed before ReInit, and the bottom is read after both, so the points
        // below are laid out for the new screen shape.
        engine.SetScreen(screen.width, screen.height);
        panel.ReInit();
        panel.SetMode(L"push", L"");
        episod.mode = 1;
        // The panel's bottom edge: 384 below the centre on the 768-high base, moved with
        // the screen's bottom.
        const float bottom = panel.GetBottom() - 384.0f;
        struct SPoint {
            const char* what;
            float x, above;
            float acceleration;
        };
        // Heights are counted up from the panel's bottom edge. They bracket the frame: on the left
        // piece 115 still opens the strip and 130 does not, while in the middle the label answers
        // at 14 but the scene at 60 does not.
        const SPoint points[] = {
            {"left piece", -427.0f, 60.0f, 2500.0f},
            {"left piece's top", -427.0f, 115.0f, 2500.0f},
            {"right piece", 427.0f, 90.0f, 2500.0f},
            {"the closed strip's label", 0.0f, 14.0f, 2500.0f},
            {"the scene between the pieces", 0.0f, 60.0f, -2500.0f},
            {"the scene by the left piece", -250.0f, 100.0f, -2500.0f},
            {"above the frame", 0.0f, 130.0f, -2500.0f},
            {"above the left piece", -427.0f, 130.0f, -2500.0f},
        };
        for (const SPoint& p : points) {
            SCOPED_TRACE(p.what);
            PointAt({p.x, 0.0f, bottom + p.above});
            // From the closed strip: only the frame that stays in sight can open it.
            panel.SetSlidePosition(panel.GetBottom() - 90.0f);
            // Acceleration() can't be used here, as it starts from the middle of the way. The
            // velocity is read afresh for each point because the frame of the point before may
            // have left some.
            const float before = panel.GetSlideVelocity();
            panel.UpdateMotion(0.001f, &cursor);
            EXPECT_FLOAT_EQ((panel.GetSlideVelocity() - before) / 0.001f, p.acceleration);
        }
    }
}

// Plays one cursor path in steps, each going on from where the last one left the slide, so the
// order of the table matters.
TEST_F(PanelFrameTest, SlideStopsExactlyAtItsEndsAndSoundsOnlyWhenItTurns) {
    const float bottom = panel.GetBottom();
    ASSERT_FLOAT_EQ(panel.GetSlidePosition(), bottom - 90.0f);
    const Vec3 overBar = panel.GetHitArea(1)->GetPosition3D();
    const Vec3 away{0.0f, 0.0f, 200.0f};
    struct SStep {
        const Vec3* at;
        int frames;
        const wchar_t* sound;
        float position;  // after the frames, or `between` the ends
    };
    // A marker for "somewhere on the way", not a real position; it is only compared with itself.
    const float between = -1000.0f;
    // At 2500 the 90 units take about 0.27 s, so 30 frames of 0.02 s reach the end with time to
    // spare, while a single frame covers about one unit at most. The last step starts from a
    // standstill like the first, yet it must sound, because the slide went the other way before
    // it.
    const SStep steps[] = {
        {&overBar, 1, nullptr, between},  // from rest: no sound
        {&overBar, 30, nullptr, bottom},      {&away, 1, L"I_Panel_close", between},
        {&away, 30, nullptr, bottom - 90.0f}, {&overBar, 1, L"I_Panel_open", between},
    };
    for (const SStep& step : steps) {
        PointAt(*step.at);
        // Silences what the previous step started, so that a sound playing after the frames
        // belongs to this step.
        StopSounds();
        for (int frame = 0; frame < step.frames; ++frame) {
            panel.UpdateMotion(0.02f, &cursor);
        }
        // Both sounds are checked in every step, so a step with no sound demands that neither
        // plays, and a turn must not start the wrong one.
        EXPECT_EQ(Playing(L"I_Panel_open"),
                  step.sound != nullptr && std::wstring(step.sound) == L"I_Panel_open");
        EXPECT_EQ(Playing(L"I_Panel_close"),
                  step.sound != nullptr && std::wstring(step.sound) == L"I_Panel_close");
        if (step.position != between) {
            // Plain equality is meant: the slide has to be set onto its end and its velocity to
            // zero, not merely come close.
            EXPECT_EQ(panel.GetSlidePosition(), step.position) << "exactly";
            EXPECT_EQ(panel.GetSlideVelocity(), 0.0f);
        } else {
            EXPECT_GT(panel.GetSlidePosition(), bottom - 90.0f);
            EXPECT_LT(panel.GetSlidePosition(), bottom);
        }
    }
    // The bar's lower area follows the slide from its place on the base layout.
    EXPECT_FLOAT_EQ(panel.GetHitArea(0)->GetPosition3D().z - panel.GetSlidePosition(), -319.0f);
}

TEST_F(PanelFrameTest, WindowButtonsAskTheEpisodeByItsMode) {
    // The map and library buttons need an opened map and at least one scroll; the end of this test
    // takes both away again.
    CurrentUser.MapOpened = 1;
    CurrentUser.Scrolls = {3};
    // Whether the guide button does anything depends on the configuration, so the expected calls
    // are built from the same setting.
    const bool guide = ConfigApp.IsGuideOn() != 0;
    struct SCase {
        const wchar_t* button;
        int mode;
        TCalls calls;
        int followUp;
    };
    // A button whose window can't open over another one closes that one first and leaves the mode
    // to go to in FollowUpMode. BMap in mode 8, for instance, runs its click action, closes the
    // diary and leaves 12; the library would get 15 and the diary 7. With nothing in the way the
    // window opens or closes at once and FollowUpMode stays 0. BDnevnikClose in mode 1 opens the
    // diary, so the episode's mode counts and not the button's name.
    const std::vector<SCase> cases = {
        {L"BDnevnik", 1, {L"RunAction a_click_BDnevnik", L"OpenDiary"}, 0},
        {L"BDnevnik", 13, {L"RunAction a_click_BDnevnik", L"CloseMap"}, 7},
        {L"BDnevnik", 16, {L"RunAction a_click_BDnevnik", L"CloseLibrary"}, 7},
        {L"BDnevnikClose", 8, {L"CloseDiary"}, 0},
        {L"BDnevnikClose", 1, {L"RunAction a_click_BDnevnik", L"OpenDiary"}, 0},
        {L"BMap", 1, {L"RunAction a_click_BMap", L"OpenMap"}, 0},
        {L"BMap", 8, {L"RunAction a_click_BMap", L"CloseDiary"}, 12},
        {L"BMap", 13, {L"RunAction a_click_BMap", L"CloseMap"}, 0},
        {L"BMap", 16, {L"RunAction a_click_BMap", L"CloseLibrary"}, 12},
        {L"B_svitok", 1, {L"RunAction a_click_BLibrary", L"OpenLibrary"}, 0},
        {L"B_svitok", 8, {L"RunAction a_click_BLibrary", L"CloseDiary"}, 15},
        {L"B_svitok", 13, {L"RunAction a_click_BLibrary", L"CloseMap"}, 15},
        {L"B_svitokClose", 16, {L"RunAction a_click_BLibraryClose", L"CloseLibrary"}, 0},
        {L"BMenu", 1, {L"OpenEscMenu"}, 0},
        {L"BMenu", 16, {L"OpenEscMenu"}, 0},
        {L"BStrategy", 1, guide ? TCalls{L"OpenGuide"} : TCalls{}, 0},
        {L"BStrategy", 13, guide ? TCalls{L"OpenGuide"} : TCalls{}, 0},
        {L"BStrategy", 16, {}, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.button) + " in " + std::to_string(c.mode));
        episod.mode = c.mode;
        episod.FollowUpMode = 0;
        // The panel gets a frame in the new mode before the click. Any calls that frame makes are
        // thrown away, leaving only those of the click.
        PanelFrame();
        TakeCalls();
        ClickControl(c.button);
        EXPECT_EQ(TakeCalls(), c.calls);
        EXPECT_EQ(episod.FollowUpMode, c.followUp);
    }
    // A paused scene lets no window button act; the menu still opens.
    episod.mode = 1;
    // The map is still open and the scroll still there, so the silence of the three buttons comes
    // from the pause alone.
    episod.backType = 3;
    for (const wchar_t* button : {L"BDnevnik", L"BMap", L"B_svitok"}) {
        ClickControl(button);
        EXPECT_TRUE(TakeCalls().empty()) << qmxcore::ToUtf8(button);
    }
    ClickControl(L"BMenu");
    EXPECT_EQ(TakeCalls(), TCalls{L"OpenEscMenu"});
    // A locked map and no scrolls: their buttons do nothing.
    episod.backType = 0;
    // The pause is lifted first, so what stops the buttons now is only the missing map and
    // scrolls.
    CurrentUser.MapOpened = 0;
    CurrentUser.Scrolls.clear();
    for (const wchar_t* button : {L"BMap", L"B_svitok"}) {
        ClickControl(button);
        EXPECT_TRUE(TakeCalls().empty()) << qmxcore::ToUtf8(button);
    }
}

TEST_F(PanelFrameTest, TutorialHintsLetOnlyTheirOwnButtonAct) {
    // Map and scrolls are provided so that BMap and B_svitok would act without a hint; otherwise
    // their refusals would prove nothing.
    CurrentUser.MapOpened = 1;
    CurrentUser.Scrolls = {3};
    struct SCase {
        const wchar_t* hint;
        const wchar_t* button;
        bool acts;
    };
    // The hint on show also blocks the menu button, which even a paused scene leaves working.
    const SCase cases[] = {
        {L"HintDnevnik", L"BDnevnik", true},  {L"HintDnevnik", L"BMap", false},
        {L"HintDnevnik", L"B_svitok", false}, {L"HintDnevnik", L"BMenu", false},
        {L"HintMap", L"BMap", true},          {L"HintMap", L"BDnevnik", false},
        {L"HintMap", L"BMenu", false},        {L"HintMap", L"BStrategy", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.hint) + " " + qmxcore::ToUtf8(c.button));
        ShowTutorial(HintMenu, c.hint);
        episod.mode = 1;
        PanelFrame();
        TakeCalls();
        ClickControl(c.button);
        EXPECT_EQ(!TakeCalls().empty(), c.acts);
        // Takes the hint away before the next case. The menu object itself lives on in the fixture
        // until the test ends.
        HintMenu = nullptr;
    }
}

TEST_F(PanelFrameTest, WithoutAnEpisodeNothingActs) {
    CurrentUser.MapOpened = 1;
    CurrentUser.Scrolls = {3};
    CurrentUser.HintTimer = 100.0f;
    panel.SetEpisode(nullptr);
    for (const wchar_t* button :
         {L"BDnevnik", L"BMap", L"B_svitok", L"BMenu", L"BStrategy", L"BHint"}) {
        ClickControl(button);
    }
    // The scripted episode still exists and would record a call; the panel has just lost its
    // pointer to it.
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(panel.GetButtonsEnabled(), 0);
    engine.Device().ClearDraws();
    EXPECT_EQ(panel.Render(), 0);
}

// Renders each mode once and checks the names that must come in order and those that must not come
// at all. Draws that are in neither list are allowed, except in the dialog mode at the end, where
// the whole output is pinned down.
TEST_F(PanelFrameTest, DrawingOrderPerMode) {
    episod.mode = 1;
    CurrentUser.MapOpened = 1;
    CurrentUser.Scrolls = {3};
    // With both timers running the hint button is expected in two parts, B_hint_dis early and
    // B_hint_def later with other pieces between them.
    CurrentUser.HintTimer = CurrentUser.HogHintTimer = 5.0f;  // recharging
    struct SCase {
        const wchar_t* mode;
        std::vector<std::wstring> order;
        std::vector<std::wstring> absent;
    };
    // Each mode's absent names set it apart from its neighbours: hog must not draw gp_podlojka2,
    // which hog2 adds, and minigame draws the skip button in place of the hint button. In dialog2
    // each Rolik_interface piece is listed twice and so has to be drawn twice.
    const std::vector<SCase> cases = {
        {L"push",
         {L"gp_podlojka_niz", L"gp_left_side", L"gp_right_side", L"B_hint_dis", L"gp_verh",
          L"gp_diary", L"gp_map", L"Alpha_hint", L"B_hint_def", L"gp_right", L"gp_left",
          L"O_svitok_01", L"gp_scroll"},
         {L"gp_podlojka", L"B_skip_dis", L"Rolik_interface_01"}},
        {L"hog",
         {L"gp_podlojka_niz", L"B_hint_dis", L"gp_verh", L"gp_podlojka", L"gp_diary", L"B_hint_def",
          L"gp_menu"},
         {L"gp_podlojka2", L"B_skip_dis"}},
        {L"hog2",
         {L"gp_podlojka_niz", L"gp_verh", L"gp_podlojka", L"gp_podlojka2", L"gp_diary"},
         {}},
        {L"minigame",
         {L"gp_podlojka_niz", L"gp_left_side", L"gp_verh", L"gp_podlojka", L"gp_diary",
          L"B_skip_dis", L"Alpha_skip", L"B_skip_def", L"gp_menu"},
         {L"B_hint_dis", L"B_hint_def"}},
        {L"dialog2",
         {L"gp_podlojka_niz", L"gp_verh", L"gp_menu", L"Rolik_interface_01", L"Rolik_interface_01",
          L"Rolik_interface_02", L"Rolik_interface_02"},
         {L"B_hint_dis", L"B_skip_dis"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.mode));
        // Start comes before SetMode so that a case does not build on the mode of the one before.
        panel.Start();
        panel.SetMode(c.mode, L"mg_lamps");
        engine.Device().ClearDraws();
        panel.Render();
        const auto draws = Draws();
        EXPECT_TRUE(InOrder(draws, c.order));
        for (const std::wstring& name : c.absent) {
            EXPECT_EQ(std::count(draws.begin(), draws.end(), name), 0) << qmxcore::ToUtf8(name);
        }
    }
    // The dialog mode draws its bars, its skip button and its subtitle, nothing else.
    panel.Start();
    panel.SetMode(L"dialog", L"");
    panel.GetChild(L"LTextDialog")->SetText(L"Dark again.");
    engine.Device().ClearDraws();
    panel.Render();
    const auto draws = Draws();
    // Three pieces and at least one draw for the subtitle. It has to be an ASSERT, because begin()
    // + 3 below would run past the end of a shorter list.
    ASSERT_GE(draws.size(), 4u);
    EXPECT_EQ(std::vector<std::wstring>(draws.begin(), draws.begin() + 3),
              (std::vector<std::wstring>{L"Rolik_interface_01", L"Rolik_interface_02",
                                         L"gp_skip_dialog"}));
    // How many draws the subtitle takes is left open; they just must not be meshes, which would
    // mean another picture of the panel had slipped in.
    for (size_t i = 3; i < draws.size(); ++i) {
        EXPECT_NE(engine.Device().GetDraws()[i].kind, qmxcore::EDrawKind::Mesh) << "text " << i;
    }
}

}  // namespace
