// The scene's drawing on the null device: the two passes, the per-scene drawing hook,
// selection models with their highlight, fades, zone sparkles and highlights over time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using testing_support::SceneTestData;

// Records whose per-scene drawing is asked for.
class CDrawingScene : public CBaseBack {
public:
    using CBaseBack::CBaseBack;
    // Notes the name before passing the record on, so it is kept whether or not the base version
    // draws anything.
    void RenderObject(SRenderObject& record) override {
        hooked.push_back(record.NameModel.str());
        CBaseBack::RenderObject(record);
    }
    // Grows over every pass drawn and is not emptied by Drawn(), which clears only the device's
    // records. A test that compares the whole list must therefore draw once, or clear it first.
    std::vector<std::wstring> hooked;
};

class SceneDrawingTest : public ::testing::Test {
protected:
    // The order matters: the device exists only after the render system's Init, and the scene's
    // Init must come before its Load. A failed ASSERT leaves SetUp at once, and the test body is
    // then not run.
    void SetUp() override {
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        // The cast gives null if the render system made some other kind of device, and the check
        // after it stops the test before the pointer is used.
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        ASSERT_EQ(scene.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        ASSERT_EQ(scene.Load(1), 1);
        // Only the three crates are drawn unless a test shows more.
        for (SRenderObject& record : scene.GetRenderObjects())
            record.Visible = record.NameModel.view().starts_with(L"S_crate_") ? 1 : 0;
        device->ClearDraws();
    }
    // Returns a reference into the scene's own list, so a change made through it holds for the
    // next draw. The index is not checked: pass only names that the loaded scene has.
    SRenderObject& Record(const wchar_t* name) {
        return scene.GetRenderObjects()[scene.FindObjectIndex(name)];
    }
    int Index(const wchar_t* name) { return scene.FindObjectIndex(name); }
    // Mesh names drawn, in order, with their depth-test state.
    std::vector<std::wstring> Drawn(int topPass) {
        // Starting from an empty list makes the result cover this one pass alone, so a test can
        // call this repeatedly and compare counts directly.
        device->ClearDraws();
        scene.RenderObjects(topPass);
        std::vector<std::wstring> names;
        for (const qmxnull::SDrawRecord& draw : device->GetDraws())
            names.push_back(draw.what + (draw.zTest ? L"+z" : L""));
        return names;
    }

    // Declared before the scene, which takes the address of its core. Members are destroyed in
    // reverse order, so the scene goes first while the core is still there.
    SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
    CDrawingScene scene{&data.core};
};

// Crate 1 keeps its loaded kind and is the only one in the normal pass, while kinds 2 and 3 appear
// in the top pass. Only crate 3 asks for the depth test, so of the two top draws just the second
// carries "+z".
TEST_F(SceneDrawingTest, PassesTakeTheirRenderKindsAndZTestWrapsTheDraw) {
    Record(L"S_crate_2").RenderKind = 2;
    Record(L"S_crate_3").RenderKind = 3;
    Record(L"S_crate_3").ZTest = 1;
    const std::vector<std::wstring> normal = Drawn(0);
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_NE(normal[0].find(L"S_crate_1"), std::wstring::npos);
    const std::vector<std::wstring> top = Drawn(1);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].find(L"+z"), std::wstring::npos);
    EXPECT_NE(top[1].find(L"S_crate_3+z"), std::wstring::npos);
    // The depth test is off again after the record.
    Record(L"S_crate_3").ZTest = 0;
    EXPECT_EQ(Drawn(1)[1].find(L"+z"), std::wstring::npos);
}

// Runs nine names through two passes and three difficulties, 54 cases in all. Difficulty 2 must
// give no draw, and 0 and 1 must give exactly one.
TEST_F(SceneDrawingTest, ExpertNeverSeesTheHiddenObjectHelpers) {
    const std::vector<std::wstring> helpers = {
        L"hog_effect",        L"hog_effect2",       L"S_ForHog",
        L"S_Zasvet",          L"S_ZasvetHog",       L"A_zasvetHog",
        L"S_ForRazgrebalka1", L"S_ForRazgrebalka2", L"razgrebalka_effect"};
    // One crate is renamed again and again, so its mesh stays the same and only the name can
    // change the outcome. The reference is taken before the first renaming, so later steps need
    // not look the record up by its old name.
    SRenderObject& crate = Record(L"S_crate_1");
    Record(L"S_crate_2").Visible = 0;
    Record(L"S_crate_3").Visible = 0;
    for (const std::wstring& name : helpers) {
        crate.NameModel = name;
        for (const int pass : {0, 1}) {
            // Kind 0 belongs to pass 0 and kind 2 to pass 1. The record is thus due in the pass
            // being tested, and a missing draw can only come from the name and the difficulty.
            crate.RenderKind = pass == 0 ? 0 : 2;
            for (const int difficulty : {0, 1, 2}) {
                SCOPED_TRACE(qmxcore::ToUtf8(name) + " pass " + std::to_string(pass) +
                             " difficulty " + std::to_string(difficulty));
                CurrentUser.Difficulty = difficulty;
                EXPECT_EQ(Drawn(pass).size(), difficulty == 2 ? 0u : 1u);
            }
        }
    }
    // A name merely like a helper's is drawn.
    crate.NameModel = L"s_forhog";
    // The loops end with kind 2 and difficulty 2. The kind has to go back to 0 for the normal
    // pass, while the difficulty stays at 2 on purpose for this check: the lower-case name must be
    // drawn even there.
    crate.RenderKind = 0;
    EXPECT_EQ(Drawn(0).size(), 1u);
    // CurrentUser is shared by the whole program and not rebuilt with the fixture, so a leftover 2
    // would reach the tests that follow.
    CurrentUser.Difficulty = 0;
}

TEST_F(SceneDrawingTest, CustomRecordsGoOnlyThroughTheHookAndSelectionsNeedAHighlight) {
    Record(L"S_crate_1").CustomRender = 1;
    Record(L"S_crate_2").CustomRender = 1;
    // Kind 1 makes the record a selection. The hook is still called for it, but with no highlight
    // set up the base version has nothing to draw.
    Record(L"S_crate_2").RenderKind = 1;
    const std::vector<std::wstring> drawn = Drawn(0);
    EXPECT_EQ(scene.hooked, (std::vector<std::wstring>{L"S_crate_1", L"S_crate_2"}));
    // crate 1 by the base hook, crate 2 not at all (no highlight), crate 3 plainly.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NE(drawn[0].find(L"S_crate_1"), std::wstring::npos);
    EXPECT_NE(drawn[1].find(L"S_crate_3"), std::wstring::npos);
}

TEST_F(SceneDrawingTest, AFlashTintsTheSelectionRedBeforeItsGlow) {
    const int key = Index(L"S_brass_key");
    const int selection = Index(L"S_brass_key_sel");
    scene.SetSparkleKey(key, selection);
    // Flashing is repeated on each frame below and also keeps the highlight lit, so no
    // KeepHighlight call is needed there. Thirty frames of 1/60 s make 0.5 s, past the fade-in of
    // about 0.33 s, so the state has reached 2.
    scene.FlashHighlight(key);
    // Fade in (a third of a second), then into the pulse.
    for (int i = 0; i < 30; ++i) {
        scene.FlashHighlight(key);
        scene.UpdateHighlights(1.0f / 60.0f);
    }
    const SHighlight& lit = scene.GetHighlights().at(0);
    ASSERT_EQ(lit.State, 2);
    ASSERT_GT(lit.FlashCount, 0);
    // This product is the strength expected of the second draw, and the tint before it gets a
    // fifth of it: a glow of 0.5 would give a tint alpha of 0.1.
    const float glow = lit.Alpha * lit.Intensity * lit.Pulse;
    ASSERT_GT(glow, 0.0f);
    // With the crates hidden, the selection is all that is left, so both draws counted below
    // belong to it.
    Record(L"S_crate_1").Visible = 0;
    Record(L"S_crate_2").Visible = 0;
    Record(L"S_crate_3").Visible = 0;
    const std::vector<std::wstring> drawn = Drawn(0);
    ASSERT_EQ(drawn.size(), 2u) << "tinted, then the glow";
    const qmxcore::SMaterial& material = device->GetDraws()[0].material;
    EXPECT_EQ(material.diffuse.r, 1.0f);
    EXPECT_EQ(material.diffuse.g, 0.0f);
    EXPECT_NEAR(material.diffuse.a, 0.2f * glow, 1e-5f);
    EXPECT_NEAR(material.ambient.a, 0.2f * glow, 1e-5f);
    EXPECT_NEAR(device->GetDraws()[1].alpha, glow, 1e-4f);
    // The red stays the tint's: the draws after it meet the material they had before.
    const qmxcore::SMaterial& after = data.core.GetRenderSystem()->GetMaterial();
    EXPECT_EQ(after.diffuse.g, 1.0f);
    EXPECT_EQ(after.diffuse.a, 1.0f);

    // Without the flash only the glow is drawn.
    scene.SetHighlightAlpha(0.5f);
    // 400 frames of 1/60 s are about 6.7 s, enough for the flash count to run down to 0.
    // KeepHighlight holds the highlight lit meanwhile without renewing the flash.
    for (int i = 0; i < 400; ++i) {
        scene.KeepHighlight(key);
        scene.UpdateHighlights(1.0f / 60.0f);
    }
    ASSERT_EQ(scene.GetHighlights().at(0).FlashCount, 0);
    EXPECT_EQ(Drawn(0).size(), 1u);
}

TEST_F(SceneDrawingTest, FadesReachTheirEndAndHandTheAlphaBack) {
    const int one = Index(L"S_crate_1");
    const int two = Index(L"S_crate_2");
    // The sign gives the direction and the number the length in seconds. After 0.25 s of 0.5 s
    // both crates are half way, at alpha 0.5, one rising and one falling.
    scene.ApplyAlphaKeyword(one, L"alpha+_0.5");
    scene.ApplyAlphaKeyword(two, L"alpha-_0.5");
    scene.UpdateFadingObjects(0.25f, 1.0f);
    EXPECT_NEAR(Record(L"S_crate_1").Object->GetAlpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(Record(L"S_crate_2").Object->GetAlpha(), 0.5f, 1e-5f);
    // The second quarter second ends both fades. Crate 1 is at 1.0 times the factor 0.5, hence 0.5
    // again. Crate 2 has reached zero, so it is hidden and its alpha put back to 1, ready to be
    // shown solid later.
    scene.UpdateFadingObjects(0.25f, 0.5f);
    EXPECT_TRUE(scene.GetFadingObjects().empty());
    EXPECT_NEAR(Record(L"S_crate_1").Object->GetAlpha(), 0.5f, 1e-5f) << "times the factor";
    EXPECT_EQ(Record(L"S_crate_2").Visible, 0);
    EXPECT_EQ(Record(L"S_crate_2").Object->GetAlpha(), 1.0f);

    // Only 0.5 s of this 2 s fade has run, so the reset meets it half done: it must drop the fade
    // and bring the alpha back to 1 rather than leave it part way.
    scene.ApplyAlphaKeyword(one, L"alpha-_2");
    scene.UpdateFadingObjects(0.5f, 1.0f);
    scene.ResetFadedAlpha();
    EXPECT_TRUE(scene.GetFadingObjects().empty());
    EXPECT_EQ(Record(L"S_crate_1").Object->GetAlpha(), 1.0f);
}

class SceneSparklesTest : public SceneDrawingTest {
protected:
    void SetUp() override {
        // The base setup must run first, because the steps below use its core and change the
        // records of the loaded scene.
        SceneDrawingTest::SetUp();
        ASSERT_TRUE(data.core.GetParticleStateManager()->Load(qmxcore::FromUtf8(LW_SOURCE_DIR) +
                                                              L"/Data/Particles/Emiters.xml"));
        sparkles.Init(1000);
        scene.SetSparkleSystem(&sparkles);
        // Makes every record that has a click mesh clickable, so a test can pick its zones freely
        // and switch off the ones it wants refused.
        for (SRenderObject& record : scene.GetRenderObjects())
            record.Clickable = record.TMesh != nullptr ? 1 : 0;
        // The waits and burst lengths are random. A fixed seed gives each run the same values, so
        // the range checks do not pass one time and fail another.
        qmxcore::SeedRandom(7);
    }
    // The sparkle system is a member of this derived fixture and is destroyed before the scene in
    // the base fixture. Detaching it here keeps the scene from holding a pointer to a dead object.
    void TearDown() override { scene.SetSparkleSystem(nullptr); }
    // Seconds until the sparkle's burst starts.
    static float WaitOf(const SZoneSparkle& sparkle) { return sparkle.Timer; }

    qmxgame::CParticleSystem sparkles{&data.core};
};

TEST_F(SceneSparklesTest, OnlyClickableZonesWithAMeshSparkleAndOnlyOnce) {
    scene.AddZoneSparkle(Index(L"S_brass_key"), 1);
    scene.AddZoneSparkle(Index(L"S_brass_key"), 1);
    scene.AddZoneSparkle(Index(L"S_brass_key_sel"), 1);  // no click mesh
    Record(L"S_crate_2").Clickable = 0;
    scene.AddZoneSparkle(Index(L"S_crate_2"), 0);
    ASSERT_EQ(scene.GetZoneSparkles().size(), 1u);
    const SZoneSparkle& sparkle = scene.GetZoneSparkles()[0];
    ASSERT_GE(sparkle.Emiter, 0);
    EXPECT_FALSE(sparkles.IsEmiterOn(sparkle.Emiter));
    scene.RemoveZoneSparkle(Index(L"S_brass_key"), 1);
    EXPECT_TRUE(scene.GetZoneSparkles().empty());
    EXPECT_FALSE(sparkles.HasEmiter(sparkle.Emiter));
}

// One zone waits 2 to 5 s, while eight zones may wait up to 16 s, so that more zones do not mean a
// busier scene.
TEST_F(SceneSparklesTest, WaitsGrowWithTheNumberOfZonesAndBurstsLastByKind) {
    struct SCase {
        std::vector<const wchar_t*> zones;
        float lowest, highest;
    };
    const std::vector<SCase> cases = {
        {{L"S_brass_key"}, 2.0f, 5.0f},
        {{L"S_brass_key", L"S_lamp_room_door", L"S_net_shed", L"S_lighthouse_path",
          L"S_harbour_gate", L"S_crate_2", L"S_rope_1", L"S_rope_2"},
         2.0f,
         16.0f},
    };
    for (const SCase& c : cases) {
        float lowest = 100.0f, highest = 0.0f;
        // Sixty rounds give 60 waits for the single zone and 480 for the eight, enough to fill
        // most of each range.
        for (int round = 0; round < 60; ++round) {
            for (const wchar_t* zone : c.zones)
                scene.AddZoneSparkle(Index(zone), 0);
            // A step of no length lets the waits be read before any of their time has run off.
            scene.UpdateZoneSparkles(0.0f);
            for (const SZoneSparkle& sparkle : scene.GetZoneSparkles()) {
                lowest = std::min(lowest, WaitOf(sparkle));
                highest = std::max(highest, WaitOf(sparkle));
            }
            for (const wchar_t* zone : c.zones)
                scene.RemoveZoneSparkle(Index(zone), 1);
        }
        EXPECT_GE(lowest, c.lowest);
        EXPECT_LE(highest, c.highest);
        // The values must cover more than half of the range, 1.5 s in the first case and 7 s in
        // the second, so a constant wait inside the limits would still fail.
        EXPECT_GT(highest - lowest, (c.highest - c.lowest) * 0.5f) << "spread over the range";
    }

    // Bursts: flag 1 for 3.0 s, flag 0 for 3 to 6 s.
    scene.AddZoneSparkle(Index(L"S_brass_key"), 1);
    scene.AddZoneSparkle(Index(L"S_crate_2"), 0);
    scene.UpdateZoneSparkles(0.0f);
    // 16 s is the longest wait allowed even for eight zones, so both bursts have begun. The first
    // timer is then exactly 3.0, which shows that the rest of the long step is not taken from the
    // burst.
    scene.UpdateZoneSparkles(16.0f);
    const std::vector<SZoneSparkle>& bursting = scene.GetZoneSparkles();
    ASSERT_EQ(bursting.size(), 2u);
    EXPECT_EQ(bursting[0].Stage, 2);
    EXPECT_TRUE(sparkles.IsEmiterOn(bursting[0].Emiter));
    EXPECT_EQ(bursting[0].Timer, 3.0f);
    EXPECT_GE(bursting[1].Timer, 3.0f);
    EXPECT_LE(bursting[1].Timer, 6.0f);
    // The longest burst is 6 s, so this step ends either kind. The list is held by reference, so
    // the checks below see the new state.
    scene.UpdateZoneSparkles(6.0f);
    EXPECT_EQ(bursting[0].Stage, 0);
    EXPECT_FALSE(sparkles.IsEmiterOn(bursting[0].Emiter));
}

TEST_F(SceneSparklesTest, AKeptHighlightFadesInPulsesAndFadesOut) {
    const int key = Index(L"S_brass_key");
    const int selection = Index(L"S_brass_key_sel");
    scene.SetSparkleKey(key, -1);
    EXPECT_TRUE(scene.GetHighlights().empty());
    scene.SetSparkleKey(key, selection);
    ASSERT_EQ(scene.GetHighlights().size(), 1u);
    EXPECT_EQ(Record(L"S_brass_key_sel").RenderKind, 1);
    EXPECT_EQ(Record(L"S_brass_key_sel").CustomRender, 1);
    const float dt = 1.0f / 60.0f;
    // Runs one frame and returns a copy of the highlight, which later frames do not change.
    // Keeping has to be asked for on every frame: the first one without it starts the fade-out.
    const auto frame = [&](bool keep) {
        if (keep)
            scene.KeepHighlight(key);
        scene.UpdateHighlights(dt);
        return scene.GetHighlights().at(0);
    };
    EXPECT_EQ(frame(false).State, 0);
    EXPECT_EQ(Record(L"S_brass_key_sel").Visible, 0);
    int fadeIn = 0;
    // The limit of 100 frames ends the loop if the state never comes. About 20 frames are
    // expected, since 20/60 s is a third of a second, with two frames of tolerance.
    while (frame(true).State != 2 && fadeIn < 100)
        ++fadeIn;
    EXPECT_NEAR(fadeIn * dt, 1.0f / 3.0f, 2.0f * dt);
    EXPECT_EQ(Record(L"S_brass_key_sel").Visible, 1);
    float low = 1.0f, high = 0.0f;
    // 120 frames are 2 s, long enough for the pulse to pass both below 0.1 and above 0.9 while the
    // state stays at 2.
    for (int i = 0; i < 120; ++i) {
        const SHighlight h = frame(true);
        EXPECT_EQ(h.State, 2);
        low = std::min(low, h.Pulse);
        high = std::max(high, h.Pulse);
    }
    EXPECT_LT(low, 0.1f);
    EXPECT_GT(high, 0.9f);
    EXPECT_EQ(frame(false).State, -1);
    // Starts at 1 because the frame checked just above was already the first of the fade-out.
    int fadeOut = 1;
    while (frame(false).State != 0 && fadeOut < 100)
        ++fadeOut;
    EXPECT_NEAR(fadeOut * dt, 1.0f / 3.0f, 2.0f * dt);
}

TEST_F(SceneSparklesTest, ALitHighlightRemovedFadesBeforeItsSelectionHides) {
    const int key = Index(L"S_brass_key");
    const int selection = Index(L"S_brass_key_sel");
    scene.SetSparkleKey(key, selection);
    for (int i = 0; i < 30; ++i) {
        scene.KeepHighlight(key);
        scene.UpdateHighlights(1.0f / 60.0f);
    }
    ASSERT_EQ(scene.GetHighlights().at(0).State, 2);
    scene.RemoveHighlight(key);
    EXPECT_EQ(scene.GetHighlights().at(0).State, -2);
    scene.KeepHighlight(key);  // too late: it is on its way out
    // The two steps, 0.1 and 0.3 s, add up to 0.4 s and straddle the fade of a third of a second:
    // the selection is still shown after the first and gone after the second.
    scene.UpdateHighlights(0.1f);
    EXPECT_EQ(Record(L"S_brass_key_sel").Visible, 1);
    EXPECT_EQ(scene.GetHighlights().size(), 1u);
    scene.UpdateHighlights(0.3f);
    EXPECT_TRUE(scene.GetHighlights().empty());
    EXPECT_EQ(Record(L"S_brass_key_sel").Visible, 0);
    EXPECT_EQ(Record(L"S_brass_key_sel").RenderKind, 0);
    EXPECT_EQ(Record(L"S_brass_key_sel").CustomRender, 0);

    // An idle one goes at once.
    scene.SetSparkleKey(key, selection);
    // This highlight was never kept, so it has no light to fade and can be dropped without an
    // update.
    scene.RemoveHighlight(key);
    EXPECT_TRUE(scene.GetHighlights().empty());
}

}  // namespace
