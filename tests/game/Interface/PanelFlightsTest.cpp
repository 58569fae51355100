// The panel's timed effects: hint sparkles flying to their target and circling it, a hint
// on a panel item, the morph overlay, the collection window and the diary's glow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PanelTestWorld.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using panel_test::PanelWorld;
using qmxmath::Vec3;

// Steps the panel's timed effects by chosen amounts and compares positions, timers, sounds and
// draws with worked-out values. Motion moves the effects without a cursor, while the frames
// inherited from PanelWorld are used where the panel's slide matters too. Draws and sounds pile up
// until they are cleared, so a test clears them just before the step it asks about. Timers carry
// on from step to step, which makes the order of the steps part of each test. Flight distances
// leave out y, as the circling takes place in the x-z plane.
float DistanceXZ(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class PanelFlightsTest : public PanelWorld {
protected:
    // Each of the frames gets the full dt, so the time passed is dt times frames. The null cursor
    // means that no click can reach the panel.
    void Motion(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            panel.UpdateMotion(dt, nullptr);
        }
    }
    // Names in drawing order, gathered since the last ClearDraws.
    std::vector<std::wstring> Drawn() {
        std::vector<std::wstring> names;
        for (const auto& draw : engine.Device().GetDraws()) {
            names.push_back(draw.what);
        }
        return names;
    }
    // A draw from an earlier render counts as well unless the list was cleared first.
    bool WasDrawn(const wchar_t* name) {
        const auto names = Drawn();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(PanelFlightsTest, SparkleReachesTheTangentPointThenCirclesAtRadius75) {
    struct SCase {
        Vec3 start;
        Vec3 target;
    };
    const SCase cases[] = {
        {{438.0f, 0.0f, -354.0f}, {-200.0f, 5.0f, 100.0f}},
        {{438.0f, 0.0f, -354.0f}, {438.0f, 0.0f, 200.0f}},
        {{0.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 20.0f}},  // starts inside the circle
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.target.x);
        const Vec3& s = c.start;
        const Vec3& p = c.target;
        EXPECT_EQ(CGamePanel::HintFlightPosition(s, p, 0.0f), s);
        // The straight part ends where a line from the start touches the circle.
        const float d = DistanceXZ(s, p);
        // From outside, the path is one leg of a right triangle with the distance as hypotenuse
        // and the radius 75 as the other leg. The second case has d = 554, so the leg is
        // sqrt(306916 - 5625) = 548.9 units, or 0.61 s at 900 units a second. The third starts
        // 36.06 from the target and has only 38.94 units to go outwards, about 0.043 s.
        const float reach =
            d > 75.0f ? std::sqrt(d * d - 75.0f * 75.0f) / 900.0f : (75.0f - d) / 900.0f;
        const Vec3 t = CGamePanel::HintFlightPosition(s, p, reach);
        EXPECT_NEAR(DistanceXZ(t, p), 75.0f, 0.01f);
        EXPECT_NEAR(t.y, p.y, 1e-4f);
        if (d > 75.0f) {
            // A tangent: the line from the start meets the radius at a right angle.
            const float dot = (t.x - s.x) * (t.x - p.x) + (t.z - s.z) * (t.z - p.z);
            // Dividing by both lengths gives the cosine of the angle, so one tolerance suits short
            // and long flights alike.
            EXPECT_NEAR(dot / (DistanceXZ(t, s) * 75.0f), 0.0f, 1e-3f);
        }
        const Vec3 half = CGamePanel::HintFlightPosition(s, p, reach * 0.5f);
        EXPECT_NEAR(DistanceXZ(half, s), DistanceXZ(t, s) * 0.5f, 0.01f) << "a straight line";
        // Then round the target, 900 units of arc a second, carrying straight on.
        for (float q : {reach + 0.05f, reach + 0.3f, reach + 2.0f}) {
            // Two seconds are 1800 units of arc, nearly four turns of the 471-unit circle, and the
            // radius must not drift in that time.
            EXPECT_NEAR(DistanceXZ(CGamePanel::HintFlightPosition(s, p, q), p), 75.0f, 0.01f);
        }
        const Vec3 a = CGamePanel::HintFlightPosition(s, p, reach + 0.01f);
        const Vec3 b = CGamePanel::HintFlightPosition(s, p, reach + 0.02f);
        // A hundredth of a second is 9 units of arc. The chord measured here is shorter by only
        // about 0.005, well within the tolerance.
        EXPECT_NEAR(DistanceXZ(a, b), 9.0f, 0.05f);
        // From inside, the shortest way to the circle runs along the radius and meets it at a
        // right angle, so a smooth joint is expected only from outside.
        if (d > 75.0f) {
            const Vec3 before = CGamePanel::HintFlightPosition(s, p, reach - 0.01f);
            EXPECT_NEAR(DistanceXZ(before, a), 18.0f, 0.1f) << "no corner at the joint";
        }
    }
}

TEST_F(PanelFlightsTest, FlightsFlyTheirEffectsTheTrailBehindAndEndAfterThreeAndAHalfSeconds) {
    const Vec3 target{-200.0f, 0.0f, 100.0f};
    StopSounds();
    panel.ShowHintAt(target, nullptr, 0);
    EXPECT_TRUE(Playing(L"I_Poyavlenie_podskazki_1"));
    ASSERT_NE(panel.GetHintEffect(0), nullptr);
    EXPECT_EQ(panel.GetHintEffect(0)->GetPosition3D(), panel.GetHintStart());
    // Four steps of 0.25 s bring the flight to exactly 1 s.
    Motion(0.25f, 4);
    const Vec3 start = panel.GetHintStart();
    EXPECT_NEAR(DistanceXZ(panel.GetHintEffect(0)->GetPosition3D(),
                           CGamePanel::HintFlightPosition(start, target, 1.0f)),
                0.0f, 0.01f);
    // The trail runs 0.2618 s behind the head. At 900 units a second that is 235.6 units, half of
    // the circle's 471.2, so once both are circling they are on opposite sides of the target.
    EXPECT_NEAR(DistanceXZ(panel.GetHintEffect(1)->GetPosition3D(),
                           CGamePanel::HintFlightPosition(start, target, 1.0f - 0.2618f)),
                0.0f, 0.01f);
    // Ten more steps make exactly 3.5 s, since 0.25 adds up without rounding. The limit itself
    // still counts as active, and the next step ends the flight.
    Motion(0.25f, 10);
    EXPECT_EQ(panel.GetHintFlight(0).active, 1) << "3.5 s is still on";
    Motion(0.25f);
    EXPECT_EQ(panel.GetHintFlight(0).active, 0);
    EXPECT_FALSE(panel.GetHintEffect(0)->IsEmitting());
    EXPECT_EQ(panel.GetHintEffect(0)->GetParticleCount(), 0) << "gone at once";
}

TEST_F(PanelFlightsTest, SecondFlightWaitsWhileTheFirstIsYoung) {
    panel.ShowHintAt({-200.0f, 0.0f, 100.0f}, nullptr, 0);
    panel.ShowHintAt({200.0f, 0.0f, 100.0f}, nullptr, 1);
    // Times of the first and second flight after each step. The second is still held when the
    // first reaches exactly 0.5, and gets its whole step of 0.25 as soon as the first is past
    // that.
    const float expected[][2] = {{0.25f, 0.0f}, {0.5f, 0.0f}, {0.75f, 0.25f}, {1.0f, 0.5f}};
    for (const auto& times : expected) {
        Motion(0.25f);
        EXPECT_FLOAT_EQ(panel.GetHintFlight(0).time, times[0]);
        EXPECT_FLOAT_EQ(panel.GetHintFlight(1).time, times[1]);
    }
    // A flight number the panel does not have starts nothing.
    panel.ShowHintAt({0.0f, 0.0f, 0.0f}, nullptr, 2);
    EXPECT_FLOAT_EQ(panel.GetHintFlight(0).time, 1.0f);
}

TEST_F(PanelFlightsTest, TargetInsideThePanelBandIsRaisedAndTheObjectGlows) {
    qmxgame::CStaticObject3D object(&engine.core);
    ASSERT_EQ(object.LoadModel(L"Predmet_copper_coin.qmxm", nullptr, 8, 0), 1);
    struct SCase {
        float z;
        float highlightZ;
    };
    // At z -300 the target lies in the panel's band and is lifted to 320 below the panel's bottom
    // value; at -200 it is clear of the band and keeps its height. The flight and the highlight
    // must use the same height.
    for (const SCase& c : {SCase{-300.0f, panel.GetBottom() - 320.0f}, SCase{-200.0f, -200.0f}}) {
        SCOPED_TRACE(c.z);
        object.SetPosition3D({120.0f, 0.0f, c.z});
        panel.ShowHintAt({120.0f, 0.0f, c.z}, &object, 0);
        EXPECT_FLOAT_EQ(panel.GetHintHighlight().z, c.highlightZ);
        EXPECT_FLOAT_EQ(panel.GetHintFlight(0).target.z, c.highlightZ);
        // The highlight fades in over 0.7 s to 0.6 and is drawn there, then put back.
        Motion(0.35f);
        engine.Device().ClearDraws();
        EXPECT_EQ(panel.RenderHintEffects(qmxmath::Mat4::Identity()), 1);
        ASSERT_EQ(engine.Device().GetDraws().size(), 1u);
        // Half of the 0.7 s fade has passed, so the alpha is 0.6 * 0.35 / 0.7 = 0.3.
        EXPECT_NEAR(engine.Device().GetDraws()[0].alpha, 0.3f, 1e-4f);
        EXPECT_NEAR(engine.Device().GetDraws()[0].world.m[3][2], c.highlightZ, 1e-3f);
        // Drawing borrows the object's own position and alpha for the highlight, so both must be
        // back afterwards or the scene would show the object moved and faded.
        EXPECT_FLOAT_EQ(object.GetPosition3D().z, c.z);
        EXPECT_FLOAT_EQ(object.GetAlpha(), 1.0f);
        // Ends the flight, so that the next case starts with none and the check after the loop
        // finds nothing to draw.
        panel.Start();
    }
    EXPECT_EQ(panel.RenderHintEffects(qmxmath::Mat4::Identity()), 0) << "no flight after a start";
}

TEST_F(PanelFlightsTest, HintOnAnItemScrollsItIntoViewHoldsThePanelOpenAndClears) {
    StartWith(9);
    // Item 0 is scrolled out of view at this point, which gives the hint something to scroll back.
    ASSERT_EQ(panel.GetFirstVisible(), 2);
    StopSounds();
    panel.ShowHintOnItem(Item(0));
    EXPECT_TRUE(Playing(L"I_Poyavlenie_podskazki_1"));
    EXPECT_EQ(panel.GetFirstVisible(), 0) << "scrolled into view";
    EXPECT_TRUE(panel.IsHintActive());
    EXPECT_EQ(panel.GetHintFlight(0).active, 1);
    EXPECT_EQ(panel.GetHintFlight(0).target, panel.GetHintOnItemTarget());
    // The flight waits half a second while the strip scrolls; the panel stays open.
    PointAt({0.0f, 0.0f, 300.0f});
    // 24 frames of 0.02 s are 0.48 s, just short of the half-second wait. The two frames after the
    // checks bring it to 0.52 s and the flight sets off. The cursor is away from the panel all the
    // while, so only the hint keeps it open.
    for (int frame = 0; frame < 24; ++frame) {
        PanelFrame(0.02f);
    }
    EXPECT_FLOAT_EQ(panel.GetHintFlight(0).time, 0.0f);
    EXPECT_FLOAT_EQ(panel.GetSlidePosition(), panel.GetBottom()) << "held open";
    PanelFrame(0.02f);
    PanelFrame(0.02f);
    EXPECT_GT(panel.GetHintFlight(0).time, 0.0f);
    // It flies in panel space.
    panel.RenderHintEffects(qmxmath::Mat4::Translation(5.0f, 0.0f, 0.0f));
    // The matrix shifts by 5 in x. The flight's effect ignores the shift, while effect 2, which
    // belongs to the item hint, follows it.
    EXPECT_FLOAT_EQ(panel.GetHintEffect(0)->GetWorldMatrix3D().m[3][0], 0.0f);
    EXPECT_FLOAT_EQ(panel.GetHintEffect(2)->GetWorldMatrix3D().m[3][0], 5.0f);
    // With the 26 frames before, this makes 236 frames or 4.72 s, just past the 4.7 s at which the
    // hint clears.
    for (int frame = 0; frame < 210; ++frame) {
        PanelFrame(0.02f);
    }
    EXPECT_FALSE(panel.IsHintActive()) << "clear after 4.7 s";
    // An item on the cursor is not pointed at.
    panel.StopHintEffects();
    // Clears what the first half left behind, so the zeros below speak only of the hint on item 3.
    panel.Start();
    panel.SetCursorItem(Item(3), nullptr);
    panel.ShowHintOnItem(Item(3));
    EXPECT_FALSE(panel.IsHintActive());
    EXPECT_EQ(panel.GetHintFlight(0).active, 0);
}

TEST_F(PanelFlightsTest, StopHintEffectsKeepsFlightsButEndsTheItemHint) {
    StartWith(2);
    // This takes flight 1, because a hint on an item uses flight 0. Both can then run at once and
    // be told apart after the stop.
    panel.ShowHintAt({-200.0f, 0.0f, 100.0f}, nullptr, 1);
    panel.ShowHintOnItem(Item(1));
    // Some time has to pass first, or a zero item time below could simply be the value it started
    // with.
    Motion(0.6f);
    panel.StopHintEffects();
    EXPECT_FALSE(panel.IsHintActive());
    EXPECT_FLOAT_EQ(panel.GetHintOnItemTime(), 0.0f);
    EXPECT_EQ(panel.GetHintFlight(1).active, 1);
    EXPECT_FALSE(panel.GetHintEffect(2)->IsEmitting());
}

TEST_F(PanelFlightsTest, MorphOverlayTurnsFadesAndEndsAfterThreeSeconds) {
    qmxgame::CStaticObject3D object(&engine.core);
    ASSERT_EQ(object.LoadModel(L"Predmet_copper_coin.qmxm", nullptr, 8, 0), 1);
    // Nothing is drawn before a morph is started.
    EXPECT_FALSE(panel.RenderMorph());
    panel.StartMorph({10.0f, 0.0f, 20.0f}, &object);
    Motion(0.15f);
    engine.Device().ClearDraws();
    EXPECT_TRUE(panel.RenderMorph());
    const auto& draws = engine.Device().GetDraws();
    // Each overlay as a shadow and as an overlay, then the object.
    ASSERT_EQ(draws.size(), 5u);
    // Five draws are two overlays, each drawn twice, and the object last. The shadow comes before
    // its overlay, so index 1 is the first overlay proper and index 4 is the object.
    EXPECT_EQ(draws[0].what, L"A_morfEffectOverlay");
    EXPECT_NEAR(draws[1].alpha, 0.25f, 1e-4f) << "half of a = 0.5";
    EXPECT_NE(draws[4].what, L"A_morfEffectOverlay");
    // 0.15 + 2.9 = 3.05 s, just past the end at 3 s.
    Motion(2.9f);
    EXPECT_FALSE(panel.RenderMorph());
    EXPECT_EQ(panel.IsMorphActive(), 0);
}

TEST_F(PanelFlightsTest, CollectionWindowCountsSlidesSoundsAndClosesEarlyOnAClick) {
    panel.AddCollectible();
    EXPECT_EQ(panel.IsGhostWindowActive(), 1);
    EXPECT_FLOAT_EQ(panel.GetGhostTime(), 1.4f);
    EXPECT_EQ(CurrentUser.GhostCount, 1);
    EXPECT_EQ(panel.GetChild(L"LGhost")->GetText(), L"1/3");
    struct SStep {
        float dt;
        std::vector<const wchar_t*> sounds;
    };
    // The window's time starts at 1.4, so the steps reach 1.45, 1.55 and 2.55. Both opening sounds
    // belong to the step from 1.45 to 1.55 and must not be heard again in the next.
    const SStep steps[] = {
        {0.05f, {}},
        {0.1f, {L"I_Kolektciya_open", L"I_Tablichka"}},
        {1.0f, {}},
    };
    for (const SStep& step : steps) {
        // Without this, a sound still playing from the step before would be taken for a new one.
        StopSounds();
        Motion(step.dt);
        for (const wchar_t* sound : {L"I_Kolektciya_open", L"I_Tablichka", L"I_Kolektciya_close"}) {
            const bool expected = std::find(step.sounds.begin(), step.sounds.end(),
                                            std::wstring(sound)) != step.sounds.end();
            EXPECT_EQ(Playing(sound), expected) << qmxcore::ToUtf8(sound);
        }
    }
    // Another scroll while it shows only counts.
    panel.AddCollectible();
    // The time runs on from 2.55 and does not go back to 1.4, so a second find does not replay the
    // opening.
    EXPECT_NEAR(panel.GetGhostTime(), 2.55f, 1e-4f);
    EXPECT_EQ(panel.GetChild(L"LGhost")->GetText(), L"2/3");
    // Fully in: drawn in the middle.
    episod.mode = 1;
    engine.Device().ClearDraws();
    panel.RenderFlyingItems();
    EXPECT_TRUE(WasDrawn(L"ghost_window_back"));
    // A click on its close area sends it away early.
    qmxgame::CTriangleObject3D* close = panel.GetGhostCloseArea();
    ASSERT_NE(close, nullptr);
    PointAt(close->GetPosition3D());
    EXPECT_TRUE(panel.IsCursorOverPanel(&cursor, 0)) << "the close area counts as panel";
    input->PressButton(0);
    engine.core.GetInputSystem()->Update();
    // A step of zero length, so the jump to 5 can only come from the click and not from time
    // passing.
    panel.UpdateMotion(0.0f, &cursor);
    EXPECT_FLOAT_EQ(panel.GetGhostTime(), 5.0f);
    // The release goes through the input system as well, so the button is no longer held in the
    // steps that follow.
    input->ReleaseButton(0);
    engine.core.GetInputSystem()->Update();
    // Sent away from 5, it never passes 4.5: it slides out without the closing sound.
    StopSounds();
    Motion(0.3f);
    EXPECT_EQ(panel.IsGhostWindowActive(), 1);
    EXPECT_FALSE(Playing(L"I_Kolektciya_close"));
    // The first step reached 5.3 and this one reaches 5.6, past the end at 5.5, where the time is
    // set back to 0.
    Motion(0.3f);
    EXPECT_EQ(panel.IsGhostWindowActive(), 0);
    EXPECT_FLOAT_EQ(panel.GetGhostTime(), 0.0f);
}

TEST_F(PanelFlightsTest, CollectionWindowLeftAloneSoundsItsCloseAndStopsAfterFiveAndAHalf) {
    panel.AddCollectible();
    Motion(0.5f, 6);  // 4.4
    StopSounds();
    // The closing sound belongs to the step that passes 4.5, here from 4.4 to 4.6.
    Motion(0.2f);  // 4.6
    EXPECT_TRUE(Playing(L"I_Kolektciya_close"));
    EXPECT_FALSE(Playing(L"I_Kolektciya_open"));
    Motion(0.85f);  // 5.45
    EXPECT_EQ(panel.IsGhostWindowActive(), 1);
    Motion(0.1f);
    EXPECT_EQ(panel.IsGhostWindowActive(), 0);
    // The next scroll opens it afresh.
    panel.AddCollectible();
    // The time starts over, but the count goes on from 1 to 2.
    EXPECT_FLOAT_EQ(panel.GetGhostTime(), 1.4f);
    EXPECT_EQ(panel.GetChild(L"LGhost")->GetText(), L"2/3");
}

// The item pop-up and the collection window both take the screen's middle: whichever comes
// second waits for the first to go, in either order.
TEST_F(PanelFlightsTest, CollectionWindowWaitsWhileAnItemPopUpShows) {
    episod.mode = 1;
    Know(L"brass_key");
    // Clears the list before rendering, so the answer is about this moment only.
    auto windowDrawn = [&] {
        engine.Device().ClearDraws();
        panel.RenderFlyingItems();
        return WasDrawn(L"ghost_window_back");
    };
    // A frame of the scene's pop-up mode and of the panel.
    auto frame = [&] {
        engine.core.GetInputSystem()->Update();
        // The pop-up is updated before the panel's motion. A result of -2 means that it has
        // finished closing.
        const int result = panel.UpdatePredmetMenu(0.02f, &cursor);
        Motion(0.02f);
        return result;
    };
    // The player's click on the pop-up, then the frames until it has shrunk away.
    auto closePopUp = [&] {
        input->PressButton(0);
        frame();
        input->ReleaseButton(0);
        // The first pass handles the release and the later ones the shrinking. The limit of 100
        // frames keeps a pop-up that never closes from hanging the test.
        for (int frames = 0; frame() != -2 && frames < 100; ++frames) {
            EXPECT_FALSE(windowDrawn()) << "not while the pop-up shrinks";
        }
    };
    struct SCase {
        const char* what;
        float before;  // the window's time when the pop-up opens
    };
    // Added to the starting 1.4, these give a window at 1.4, not yet sliding in, and one at 2.6,
    // already in the middle.
    for (const SCase c : {SCase{"a scroll just taken", 0.0f}, SCase{"the window fully in", 1.2f}}) {
        SCOPED_TRACE(c.what);
        panel.AddCollectible();
        Motion(c.before);
        ASSERT_TRUE(panel.ShowPredmetMenu(L"brass_key"));
        StopSounds();
        // Had its time run on under the pop-up, the second window would reach 2.6 + 3 = 5.6 and be
        // over. That it is still active afterwards shows that it was held back.
        for (int n = 0; n < 150; ++n) {  // three seconds under the pop-up
            frame();
            ASSERT_FALSE(windowDrawn()) << "frame " << n;
        }
        EXPECT_FALSE(Playing(L"I_Kolektciya_open"));
        EXPECT_EQ(panel.IsGhostWindowActive(), 1);
        closePopUp();
        Motion(0.2f);
        // Heard in both cases, so even the window that was fully in before the pop-up slides in
        // again from the start.
        EXPECT_TRUE(Playing(L"I_Kolektciya_open")) << "it slides in once the pop-up is gone";
        Motion(0.5f);
        EXPECT_TRUE(windowDrawn());
        Motion(3.0f);
        Motion(0.5f);
        // Counted from 1.4, the steps of 0.2, 0.5, 3.0 and 0.5 s add up to 5.6, past the end at
        // 5.5. The next case therefore begins with no window.
        EXPECT_EQ(panel.IsGhostWindowActive(), 0);
    }
    // One already sliding out is gone when a pop-up opens.
    panel.AddCollectible();
    // 1.4 + 3.2 = 4.6 is past 4.5, so the window is on its way out. Such a window is dropped when
    // the pop-up opens, not held back to be shown again.
    Motion(3.2f);
    ASSERT_TRUE(panel.ShowPredmetMenu(L"brass_key"));
    frame();
    EXPECT_EQ(panel.IsGhostWindowActive(), 0);
    EXPECT_FALSE(windowDrawn());
}

TEST_F(PanelFlightsTest, DiaryGlowFadesSoundsItsCloseAndOpensTheButton) {
    episod.mode = 1;
    StopSounds();
    panel.OnDiaryUpdated(false);
    EXPECT_FALSE(Playing(L"I_Otkrytie_dnevnika"));
    EXPECT_FLOAT_EQ(panel.GetDiaryGlowTime(), 5.0f);
    struct SStep {
        float dt;
        float alpha;
        const wchar_t* frame;  // what the diary button draws
    };
    // The glow time counts down from 5. Its alpha is the smallest of 1, the time passed and the
    // time left: 0.1 at 4.9, 1 at 2.5 and 0.25 at 0.25. Animation pictures are numbered from 1, so
    // a computed 6 draws the one ending in 07.
    const SStep steps[] = {
        {0.1f, 0.1f, L"O_DnevnikAnim_07"},   // 4.9: trunc(33.99 * 2 * 0.1) = 6
        {0.4f, 0.5f, L"gp_diary_close"},     // 4.5: open
        {2.0f, 1.0f, L"gp_diary_close"},     // 2.5
        {1.75f, 0.75f, L"gp_diary_close"},   // 0.75
        {0.5f, 0.25f, L"O_DnevnikAnim_17"},  // 0.25: trunc(33.99 * 2 * 0.25) = 16
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.dt);
        StopSounds();
        // Kept because the closing sound depends on both ends of the step: it plays when the time
        // falls from 1 or more to below 1, here only in the step from 2.5 to 0.75.
        const float before = panel.GetDiaryGlowTime();
        Motion(step.dt);
        EXPECT_NEAR(panel.GetPanelEffect(0)->GetAlpha(), step.alpha, 1e-4f);
        EXPECT_EQ(Playing(L"I_Zakrytie_dnevnika"),
                  before >= 1.0f && panel.GetDiaryGlowTime() < 1.0f);
        engine.Device().ClearDraws();
        panel.Render();
        EXPECT_TRUE(WasDrawn(step.frame));
        EXPECT_TRUE(WasDrawn(L"B_dnevnikClose_sel"));
        EXPECT_FALSE(WasDrawn(L"gp_diary")) << "the plain button waits";
    }
    // The step is longer than the 0.25 s left, and the time stops at 0 instead of going negative.
    Motion(0.3f);
    EXPECT_FLOAT_EQ(panel.GetDiaryGlowTime(), 0.0f);
    engine.Device().ClearDraws();
    panel.Render();
    EXPECT_TRUE(WasDrawn(L"gp_diary"));
    EXPECT_FALSE(WasDrawn(L"B_dnevnikClose_sel"));
    // With the sound asked for.
    panel.OnDiaryUpdated(true);
    EXPECT_TRUE(Playing(L"I_Otkrytie_dnevnika"));
}

TEST_F(PanelFlightsTest, ScrollButtonOpensWithTheCollectionWindow) {
    episod.mode = 1;
    engine.Device().ClearDraws();
    panel.Render();
    EXPECT_FALSE(WasDrawn(L"gp_scroll")) << "no scroll found yet";
    // A single scroll in the profile is enough for the button to be drawn.
    CurrentUser.Scrolls = {1};
    struct SCase {
        float time;
        const wchar_t* frame;
        bool open;
    };
    // Pictures are numbered from 1 and the fraction is dropped, so 4.4 draws 05 and 2.2 draws 03.
    // At 3.0 the sum (3.0 - 1.4) * 22 = 35.2 is beyond the last picture, so the button stays at
    // 11. Towards 5.5 the numbers run backwards and the button shuts.
    const SCase cases[] = {
        {0.0f, L"O_svitok_01", false},
        {1.6f, L"O_svitok_05", true},  // (1.6 - 1.4) * 22 = 4.4
        {3.0f, L"O_svitok_11", true},
        {5.4f, L"O_svitok_03", true},  // (5.5 - 5.4) * 22 = 2.2
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.time);
        // Sets the time directly, so each picture is checked without running the window up to that
        // moment.
        panel.SetGhostTime(c.time);
        engine.Device().ClearDraws();
        panel.Render();
        EXPECT_TRUE(WasDrawn(c.frame));
        EXPECT_TRUE(WasDrawn(L"gp_scroll"));
        EXPECT_EQ(WasDrawn(L"gp_scroll_close"), c.open);
    }
}

}  // namespace
