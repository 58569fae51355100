// The keeper's cottage's scenes as the demo ships them, each read from Data into its class and
// driven headless with a driven clock and seeded random numbers: the key floating in the fire,
// the flame that follows the carried match, the window's fade, the storm's flashes and the
// headland's snow gusts. The story hides the records the classes draw themselves; the fixture
// does the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Levels/Level_35.h"
#include "Levels/Level_35_1.h"
#include "Levels/Level_37_Hog.h"
#include "Levels/Level_4_MG2.h"
#include "Levels/Level_6.h"
#include "Levels/SRenderObject.h"
#include "Objects/ROPlavaet.h"
#include "ParticleEngine/ParticleEffect.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "Regions/Region_15_4.h"
#include "SceneTestData.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxgame/VideoObject3D.h"

namespace cottage_scenes_test {

// A cottage scene whose runs of actions are recorded on their way to the real runner.
template <class TScene>
class CCottageScene : public TScene {
public:
    using TScene::TScene;
    // Release is called while this class is still whole, so actions run during it reach the
    // recording override. The this-> is needed because the base depends on the template parameter.
    ~CCottageScene() override { this->Release(); }
    // The name is recorded before the call is passed on, so when one action runs another, the
    // outer one stands first in runs. The real runner still does its work, and the scene changes
    // as in play.
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override {
        runs.push_back(name);
        return TScene::RunAction(name, type, pattern, mask);
    }
    int Runs(const std::wstring& name) const {
        int count = 0;
        for (const std::wstring& run : runs)
            count += run == name ? 1 : 0;
        return count;
    }
    std::vector<std::wstring> runs;
};

void ExpectAt(const qmxmath::Vec3& actual, const qmxmath::Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class CottageScenes : public ::testing::Test {
protected:
    CottageScenes() {
        // A fixed seed makes the random pauses, speeds and choices repeat from run to run on the
        // same library.
        std::srand(58);
        namespace fs = std::filesystem;
        // The particle files are copied into the temporary data directory and the emitters loaded
        // before a test makes its scene, as the scenes build their effects from them while
        // loading.
        fs::copy(fs::path(LW_SOURCE_DIR) / "Data/Particles",
                 fs::path(data.temp.Path()) / "Data/Particles", fs::copy_options::recursive);
        data.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml");
    }

    // Goes through an entry in its order: the file is read, the objects are loaded, a_back_start
    // sets the scene up, and then the records the story would hide are hidden. An ASSERT here
    // leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    template <class TScene>
    void Enter(TScene& scene, const std::wstring& file,
               std::initializer_list<const wchar_t*> hidden) {
        ASSERT_EQ(scene.Init(file), 1);
        ASSERT_EQ(scene.Load(1), 1);
        scene.OnAction(L"a_back_start", 0);
        for (const wchar_t* name : hidden)
            scene.SetObjectVisibleFlag(name, 0);
    }
    template <class TScene>
    SRenderObject& Record(TScene& scene, const wchar_t* name) {
        // The index is used unchecked, so the name has to be one of the scene's records.
        return scene.GetRenderObjects()[static_cast<size_t>(scene.FindObjectIndex(name))];
    }
    // Draw calls the scene makes for one entry of its draw list.
    template <class TScene>
    uint64_t DrawsOf(TScene& scene, const wchar_t* name) {
        // Draws the entry for real and takes the difference of the render system's running count.
        // The result therefore reflects the scene's present state, and 0 means that nothing was
        // drawn.
        const uint64_t before = Draws();
        scene.RenderObject(Record(scene, name));
        return Draws() - before;
    }
    uint64_t Draws() { return data.core.GetRenderSystem()->GetDrawCount(); }

    testing_support::SceneTestData data;
};

// ---- the cottage's fire -------------------------------------------------------------------

TEST_F(CottageScenes, TwoFoundKeysShowOnlyTheHigherAndItsFollowersBobWithIt) {
    // Both registers are set before the scene is entered, because the shown key is worked out on
    // entry.
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B11Klyuch2", 1);
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B11Klyuch4", 1);
    CCottageScene<CLevel_6> cottage(&data.core);
    ASSERT_NO_FATAL_FAILURE(
        Enter(cottage, L"Data\\Level\\Back_6.xml", {L"S_tenj", L"A_EffectKluch2"}));
    // Shown keys are numbered from 0 for B11Klyuch2, so 2 is B11Klyuch4. The start action has run
    // twice, once for each found key, though one key is shown.
    EXPECT_EQ(cottage.GetShownKey(), 2);
    EXPECT_EQ(cottage.Runs(L"B6_start_particle_effect_keys"), 2);
    EXPECT_EQ(Record(cottage, L"A_B6VideoFire").CustomRender, 1);

    auto* key = dynamic_cast<CROPlavaet*>(cottage.GetObject(L"F_B11Klyuch4"));
    ASSERT_NE(key, nullptr);
    qmxgame::CTriangleObject3D* mesh = cottage.GetTMesh(L"TF_B11Klyuch4");
    auto* sparkle =
        dynamic_cast<qmxgame::CBaseGeometryObject*>(cottage.GetObject(L"A_EffectKluch2"));
    qmxgame::CStaticObject3D* shadow = cottage.GetStaticObject(L"S_tenj");
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(sparkle, nullptr);
    ASSERT_NE(shadow, nullptr);
    // Where the key is seen: its resting position plus its current bobbing offset. The followers
    // are compared with this sum, not with the position alone.
    auto bobbed = [&] {
        const qmxmath::Vec3 o = key->GetOffset();
        const qmxmath::Vec3 p = key->GetPosition3D();
        return qmxmath::Vec3{o.x + p.x, o.y + p.y, o.z + p.z};
    };
    const qmxmath::Vec3 otherMesh = cottage.GetTMesh(L"TF_B11Klyuch2")->GetPosition3D();
    // The key bobs in the level's update; its followers are placed in the next one.
    for (int n = 0; n < 40; ++n)
        cottage.UpdateLevel(0.02f, nullptr);
    const qmxmath::Vec3 before = bobbed();
    // A step of zero time places the followers without bobbing the key any further, so they can be
    // compared with where it is now.
    cottage.UpdateLevel(0.0f, nullptr);
    ExpectAt(mesh->GetPosition3D(), bobbed(), "mesh");
    ExpectAt(sparkle->GetPosition3D(), bobbed(), "sparkle");
    ExpectAt(shadow->GetPosition3D(), bobbed(), "shadow");
    EXPECT_GT(std::abs(before.x) + std::abs(before.z), 0.0f) << "the key has bobbed off its place";
    // The other keys' meshes stay where they are.
    ExpectAt(cottage.GetTMesh(L"TF_B11Klyuch2")->GetPosition3D(), otherMesh, "key 2");

    // While the episode enters or leaves the level it runs only the scene update.
    key->Update(0.3f, nullptr);
    cottage.UpdateScene(0.0f, nullptr);
    ExpectAt(mesh->GetPosition3D(), bobbed(), "mesh after the scene update");
    ExpectAt(shadow->GetPosition3D(), bobbed(), "shadow after the scene update");

    // Sparkle and shadow are drawn at the fire, before it.
    const uint64_t fireAlone = [&] {
        const uint64_t start = Draws();
        // The qualified call goes past the scene's own RenderObject and counts what the fire's
        // video costs by itself; anything above that is the sparkle and the shadow.
        cottage.CBaseLevel::RenderObject(Record(cottage, L"A_B6VideoFire"));
        return Draws() - start;
    }();
    EXPECT_GT(DrawsOf(cottage, L"A_B6VideoFire"), fireAlone);

    cottage.OnAction(L"B6_hide_keys", 0);
    EXPECT_EQ(cottage.GetShownKey(), CLevel_6::kNoKey);
    EXPECT_EQ(cottage.Runs(L"B6_stop_particle_effect_keys"), 1);
    EXPECT_EQ(DrawsOf(cottage, L"A_B6VideoFire"), fireAlone) << "nothing extra without a key";
}

TEST_F(CottageScenes, TheStoryShowsAKeyByItsActionAndNoKeyWithoutARegister) {
    CCottageScene<CLevel_6> cottage(&data.core);
    ASSERT_NO_FATAL_FAILURE(
        Enter(cottage, L"Data\\Level\\Back_6.xml", {L"S_tenj", L"A_EffectKluch2"}));
    EXPECT_EQ(cottage.GetShownKey(), CLevel_6::kNoKey);
    EXPECT_EQ(cottage.Runs(L"B6_start_particle_effect_keys"), 0);
    // The number in the action is two more than the key's index: key_3 shows 1. The order is mixed
    // to show that a later action replaces the shown key even with a lower one.
    const struct {
        const wchar_t* action;
        uint8_t key;
    } shows[] = {{L"B6_show_key_3", 1}, {L"B6_show_key_2", 0}, {L"B6_show_key_4", 2}};
    for (const auto& show : shows) {
        cottage.OnAction(show.action, 0);
        EXPECT_EQ(cottage.GetShownKey(), show.key) << show.action;
    }
    EXPECT_EQ(cottage.Runs(L"B6_start_particle_effect_keys"), 3);
    // A query is answered and changes nothing.
    EXPECT_EQ(cottage.OnAction(L"B6_hide_keys", 1), 1);
    EXPECT_EQ(cottage.GetShownKey(), 2);
}

// The episode runs the scene update while it enters the level again, before "a_back_start":
// the objects of the last visit are gone by then.
TEST_F(CottageScenes, ScenesLeftAndLoadedAgainTouchNothingOfTheLastVisit) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B11Klyuch3", 1);
    CCottageScene<CLevel_6> cottage(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(cottage, L"Data\\Level\\Back_6.xml", {}));
    CCottageScene<CLevel_37_Hog> store(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(store, L"Data\\Level\\Back_37_Hog.xml", {}));
    // The store is left with its flame following and the storm with its bolts started, so that
    // each scene has something to forget when it is unloaded.
    store.OnAction(L"a_spisha_hog37", 0);
    CCottageScene<CLevel_4_MG2> storm(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(storm, L"Data\\Level\\Back_4_MG2.xml", {}));
    storm.OnAction(L"B4_MG2_start_molnii", 0);
    // After the reload no a_back_start is sent. Updating and drawing must then work without the
    // pointers and flags of the last visit; one kept across UnLoad would refer to a deleted
    // object.
    for (CBaseLevel* level : std::initializer_list<CBaseLevel*>{&cottage, &store, &storm}) {
        level->UnLoad(1);
        ASSERT_EQ(level->Load(1), 1);
        level->UpdateScene(0.02f, nullptr);
        level->UpdateLevel(0.02f, nullptr);
        level->Render();
    }
    EXPECT_EQ(cottage.GetShownKey(), CLevel_6::kNoKey);
    EXPECT_FALSE(store.IsFollowing());
    EXPECT_FALSE(storm.IsStarted());
}

// ---- the oil store's flame ----------------------------------------------------------------

TEST_F(CottageScenes, TheFlameFollowsTheCarriedMatchUntilItIsPutBack) {
    CCottageScene<CLevel_37_Hog> store(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(store, L"Data\\Level\\Back_37_Hog.xml",
                                  {L"O_OgonSvechi_01", L"O_OgonSvechi_02", L"O_OgonSvechi_03"}));
    qmxgame::CStaticObject3D* match = store.GetStaticObject(L"SF_H37Spichka");
    qmxgame::CBaseGeometryObject* flame = store.GetFlame();
    ASSERT_NE(match, nullptr);
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(Record(store, L"A_PuhLetaet_01").CustomRender, 1);
    // Counted before the match is taken, this is the cost of the mark without a flame, and the
    // later counts are measured against it.
    const uint64_t markAlone = DrawsOf(store, L"A_PuhLetaet_01");

    store.OnAction(L"a_spisha_hog37", 0);
    EXPECT_TRUE(store.IsFollowing());
    for (const qmxmath::Vec3& at :
         {qmxmath::Vec3{100.0f, 0.0f, -40.0f}, qmxmath::Vec3{-250.0f, 3.0f, 120.0f}}) {
        match->SetPosition3D(at);
        store.UpdateLevel(0.02f, nullptr);
        // The flame sits at a fixed offset of (5, 0, 13) from the match: for the second place,
        // (-250, 3, 120), that gives (-245, 3, 133).
        ExpectAt(flame->GetPosition3D(), {at.x + 5.0f, at.y, at.z + 13.0f}, "flame");
    }
    EXPECT_GT(DrawsOf(store, L"A_PuhLetaet_01"), markAlone) << "the flame drawn after the mark";

    // Put back in the panel: the flame stays where it was and is hidden.
    store.OnAction(L"a_spicha_viz_return_h37", 0);
    EXPECT_FALSE(store.IsFollowing());
    EXPECT_EQ(flame->GetVisible(), 0);
    // The match is moved away after the return; a flame that still followed would come to (5, 0,
    // 13) instead of staying.
    match->SetPosition3D({0.0f, 0.0f, 0.0f});
    store.UpdateLevel(0.02f, nullptr);
    ExpectAt(flame->GetPosition3D(), {-245.0f, 3.0f, 133.0f}, "flame left behind");
    EXPECT_EQ(DrawsOf(store, L"A_PuhLetaet_01"), markAlone);

    // Carried to the lamp: stopped, hidden, and the scene's own action runs.
    store.OnAction(L"a_spisha_hog37", 0);
    // Unlike the return to the panel, this end also runs the scene's own action, which is counted
    // below.
    store.OnAction(L"a_close_spicha_hog37", 0);
    EXPECT_FALSE(store.IsFollowing());
    EXPECT_EQ(flame->GetVisible(), 0);
    EXPECT_EQ(store.Runs(L"A_Hog37_spicka_na_meste"), 1);
}

TEST_F(CottageScenes, AMatchThatLitTheLampLeavesTheFlameAloneForTheVisit) {
    // Set before the entry: with this register the scene gives up its flame for the whole visit,
    // and GetFlame answers null even after the match is taken.
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"H37_Spicka_lampada", 1);
    CCottageScene<CLevel_37_Hog> store(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(store, L"Data\\Level\\Back_37_Hog.xml",
                                  {L"O_OgonSvechi_01", L"O_OgonSvechi_02", L"O_OgonSvechi_03"}));
    // Fetched by its name, since GetFlame has nothing to return in this visit.
    auto* flame = dynamic_cast<qmxgame::CBaseGeometryObject*>(store.GetObject(L"O_OgonSvechi_01"));
    ASSERT_NE(flame, nullptr);
    const qmxmath::Vec3 rest = flame->GetPosition3D();
    store.OnAction(L"a_spisha_hog37", 0);
    EXPECT_FALSE(store.IsFollowing());
    EXPECT_EQ(store.GetFlame(), nullptr);
    EXPECT_EQ(flame->GetVisible(), 0);
    // The match is moved far off and the level updated, so a flame that was still tied to it would
    // leave its resting place.
    store.GetStaticObject(L"SF_H37Spichka")->SetPosition3D({300.0f, 0.0f, 300.0f});
    store.UpdateLevel(0.02f, nullptr);
    ExpectAt(flame->GetPosition3D(), rest, "flame untouched");
    // Taken again in the same visit: still nothing.
    store.OnAction(L"a_spisha_hog37", 0);
    EXPECT_FALSE(store.IsFollowing());
    EXPECT_EQ(store.GetFlame(), nullptr);
}

// ---- the window's close-up ----------------------------------------------------------------

class CottageWindow : public CottageScenes {
protected:
    // The checks stand in SetUp and not in a constructor because a fatal ASSERT cannot be used
    // there.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Enter(window, L"Data\\Regions\\Back_15_reg_4.xml", {}));
        for (int n = 0; n < CRegion_15_4::kVideos; ++n)
            ASSERT_NE(window.GetVideo(n), nullptr) << n;
    }
    // Seconds of frames of 0.01 s until the action has run; -1 when it has not within limit.
    float SecondsUntil(const wchar_t* action, float limit) {
        for (int n = 1; n <= static_cast<int>(limit / 0.01f); ++n) {
            window.UpdateRegion(0.01f, nullptr);
            if (window.Runs(action) > 0)
                return static_cast<float>(n) * 0.01f;
        }
        return -1.0f;
    }

    CCottageScene<CRegion_15_4> window{&data.core};
};

TEST_F(CottageWindow, TheDarkFadesInOverTwoSecondsAndOutInHalfASecond) {
    window.UpdateRegion(1.0f, nullptr);
    EXPECT_EQ(window.GetFadeAlpha(), 0.0f) << "nothing before the story starts it";
    window.OnAction(L"B15_R4_start_dark_video", 0);
    // Two seconds of fade in steps of 0.01 s may end one frame late through rounding, hence 2.01
    // with a tolerance of about one frame. The half second below is checked in the same way.
    EXPECT_NEAR(SecondsUntil(L"B15_R4_show_static", 3.0f), 2.01f, 0.011f);
    EXPECT_EQ(window.GetFadeAlpha(), 1.0f);
    EXPECT_EQ(window.GetStep(), 1);
    EXPECT_NEAR(SecondsUntil(L"B15_R4_open_find", 1.0f), 0.51f, 0.011f);
    EXPECT_EQ(window.GetFadeAlpha(), 0.0f);
    EXPECT_EQ(window.GetStep(), 2);
    // Both ends have been passed: step 2 means the fade is over, and it has stopped by itself.
    EXPECT_FALSE(window.IsRunning());
    EXPECT_EQ(window.Runs(L"B15_R4_show_static"), 1);
    EXPECT_EQ(window.Runs(L"B15_R4_open_find"), 1);
}

TEST_F(CottageWindow, LightClipsShowOnlyBeforeTheFadeTurnsAndDarkOnesOnlyWhileItRuns) {
    // Videos 2 and 3 are the dark clips, whose alpha follows the fade.
    qmxgame::CVideoObject3D* dark = window.GetVideo(2);
    EXPECT_GT(DrawsOf(window, L"A_VideoLigth"), 0u);
    EXPECT_EQ(DrawsOf(window, L"A_VideoDark"), 0u) << "dark clips wait for the fade";

    window.OnAction(L"B15_R4_start_dark_video", 0);
    window.UpdateRegion(1.0f, nullptr);
    EXPECT_GT(DrawsOf(window, L"A_VideoDark"), 0u);
    // One second of the two-second fade gives an alpha of 0.5.
    EXPECT_NEAR(dark->GetAlpha(), 0.5f, 1e-5f) << "drawn with the fade's alpha";
    EXPECT_GT(DrawsOf(window, L"A_VideoVentilatorLight"), 0u) << "still step 0";

    // This makes 2.2 s in all. The step changes once in this update, and the 0.2 s beyond full are
    // not carried over into the way out.
    window.UpdateRegion(1.2f, nullptr);  // past full: step 1
    window.UpdateRegion(0.1f, nullptr);
    EXPECT_EQ(DrawsOf(window, L"A_VideoLigth"), 0u);
    EXPECT_EQ(DrawsOf(window, L"A_VideoVentilatorLight"), 0u);
    EXPECT_GT(DrawsOf(window, L"A_VideoVentilatorDark"), 0u);
    // 0.1 s of the half second is a fifth, so the alpha is 1 - 0.2 = 0.8. Had the 0.2 s left over
    // counted too, it would be 0.4.
    EXPECT_NEAR(window.GetVideo(3)->GetAlpha(), 0.8f, 1e-5f);

    window.UpdateRegion(1.0f, nullptr);  // the fade's end
    for (const wchar_t* video : CRegion_15_4::kVideoNames)
        EXPECT_EQ(DrawsOf(window, video), 0u) << qmxcore::ToUtf8(video);
}

// Every look fades the same way, whatever the pig's state; closing stops the fade where it
// is, and with the pig taken runs both of the fade's ends at once, however far it got.
TEST_F(CottageWindow, ClosingStopsTheFadeAndWithThePigTakenRunsBothEnds) {
    struct SCase {
        const char* name;
        // A fade of 1 s stops halfway in, at step 0; 2.2 s in one update passes the full dark,
        // which runs B15_R4_show_static and sets step 1.
        float fadeFor;            // seconds of the fade before the close
        const wchar_t* pigState;  // "mouse" B15R4Pig or "find" B15_R4_take_pig, if any
        // The actions expected in order, those of the fade and those of the close together. In the
        // last case B15_R4_show_static stands twice: once from the fade reaching the dark and once
        // from the close, which runs both ends whatever has run before.
        std::vector<std::wstring> runs;
        // Closing leaves the step where the fade had brought it, even when it runs both ends.
        uint8_t stepAfter;
    };
    const std::vector<SCase> cases = {
        {"before the dark", 1.0f, nullptr, {}, 0},
        {"while the dark fades out", 2.2f, nullptr, {L"B15_R4_show_static"}, 1},
        {"the pig open to a click", 1.0f, L"mouse", {}, 0},
        {"the pig taken, before the dark",
         1.0f,
         L"find",
         {L"B15_R4_show_static", L"B15_R4_open_find"},
         0},
        {"the pig taken, while the dark fades out",
         2.2f,
         L"find",
         {L"B15_R4_show_static", L"B15_R4_show_static", L"B15_R4_open_find"},
         1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves the whole table, so the registers and the recorded runs are cleared
        // for each case; the step left at 1 by a case before is reset by a_back_start itself.
        CurrentUser.LogicSaveInfo = SLogicSaveInfo();
        if (c.pigState != nullptr && std::wstring(c.pigState) == L"mouse")
            CurrentUser.LogicSaveInfo.SetSimpleState(L"mouse", L"B15R4Pig", 1);
        if (c.pigState != nullptr && std::wstring(c.pigState) == L"find")
            CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B15_R4_take_pig", 1);
        window.runs.clear();
        window.OnAction(L"a_back_start", 0);
        EXPECT_EQ(window.GetStep(), 0) << "each look starts from the light";
        window.OnAction(L"B15_R4_start_dark_video", 0);
        EXPECT_TRUE(window.IsRunning());
        window.UpdateRegion(c.fadeFor, nullptr);
        // Taken before the close, to be compared after five more seconds, which is longer than
        // both halves of the fade together.
        const float alpha = window.GetFadeAlpha();
        window.OnAction(L"close_region", 0);
        EXPECT_FALSE(window.IsRunning());
        EXPECT_EQ(window.runs, c.runs);
        EXPECT_EQ(window.GetStep(), c.stepAfter);
        for (const wchar_t* video : CRegion_15_4::kVideoNames)
            EXPECT_EQ(Record(window, video).CustomRender, 0) << "the base draws them again";
        window.UpdateRegion(5.0f, nullptr);
        EXPECT_EQ(window.GetFadeAlpha(), alpha) << "the fade stays stopped";
        EXPECT_EQ(window.runs, c.runs);
    }
}

// ---- the storm over the bay ---------------------------------------------------------------

class CottageStorm : public CottageScenes {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Enter(storm, L"Data\\Level\\Back_4_MG2.xml",
                                      {L"A_Fon", L"A_Molniya_01", L"A_Molniya_02", L"A_Molniya_03",
                                       L"A_effectOskolki1", L"A_effectOskolki2"}));
        // The mark drawn through the base class, without the flashes and shards the storm adds to
        // it. The lambda is called on the spot, after the other records have been hidden.
        markAlone = [&] {
            const uint64_t start = Draws();
            storm.CBaseLevel::RenderObject(Record(storm, L"A_PuhLetaet_03"));
            return Draws() - start;
        }();
    }

    CCottageScene<CLevel_4_MG2> storm{&data.core};
    uint64_t markAlone = 0;
};

TEST_F(CottageStorm, NothingFlashesBeforeTheStoryStartsTheStorm) {
    // Two seconds of frames, longer than any pause between flashes, and still no timer has moved
    // from 0.
    for (int n = 0; n < 100; ++n)
        storm.UpdateLevel(0.02f, nullptr);
    for (int bolt = 0; bolt < CLevel_4_MG2::kBolts; ++bolt)
        EXPECT_EQ(storm.GetTimer(bolt), 0.0f);
    EXPECT_EQ(DrawsOf(storm, L"A_PuhLetaet_03"), markAlone);
}

// A bolt's timer is above 0 during a flash and below 0 during a pause, and it runs towards 0 from
// either side.
TEST_F(CottageStorm, FlashesAndPausesDrawTheirLengthsFromTheirRanges) {
    storm.OnAction(L"B4_MG2_start_molnii", 0);
    int flashes = 0;
    int pauses = 0;
    int framesWithFlash = 0;
    // A new length can be read only in the frame where the timer leaves 0: later the time gone by
    // is already taken off. That is why the last value of each bolt is kept and the ranges are
    // checked only when it was 0.
    float previous[CLevel_4_MG2::kBolts] = {};
    // 3000 frames of 1/60 s are 50 s. A flash and a pause last at most about 0.7 s together, so a
    // bolt goes round some 70 times or more; the limits of 100 below are for the bolts taken
    // together.
    for (int n = 0; n < 3000; ++n) {
        storm.UpdateLevel(1.0f / 60.0f, nullptr);
        bool anyOn = false;
        for (int bolt = 0; bolt < CLevel_4_MG2::kBolts; ++bolt) {
            const float t = storm.GetTimer(bolt);
            if (previous[bolt] == 0.0f && t > 0.0f) {
                ++flashes;
                EXPECT_GE(t, 0.1f);
                EXPECT_LE(t, 1.0f / 6.0f + 1e-6f);
            } else if (previous[bolt] == 0.0f && t < 0.0f) {
                // Pauses are kept as negative lengths, so 0.3 to 0.5 s appears as -0.5 to -0.3.
                ++pauses;
                EXPECT_GE(t, -0.5f - 1e-6f);
                EXPECT_LE(t, -0.3f);
            }
            anyOn = anyOn || t > 0.0f;
            previous[bolt] = t;
        }
        EXPECT_EQ(storm.IsAnyFlashOn(), anyOn);
        const uint64_t drawn = DrawsOf(storm, L"A_PuhLetaet_03");
        if (anyOn) {
            ++framesWithFlash;
            EXPECT_GT(drawn, markAlone);
        }
    }
    EXPECT_GT(flashes, 100);
    EXPECT_GT(pauses, 100);
    EXPECT_GT(framesWithFlash, 100);
}

TEST_F(CottageStorm, TheFlashIsDrawnOnlyWhileABoltIsOn) {
    storm.OnAction(L"B4_MG2_start_molnii", 0);
    // A frame with one bolt on and one with none: the flash's draws are the difference.
    uint64_t withFlash = 0;
    uint64_t without = 0;
    // Waits for the two kinds of frame in whichever order they come and stops when both are found.
    // Frames with more than one bolt on are passed over, because their count would include several
    // bolts.
    for (int n = 0; n < 600 && (withFlash == 0 || without == 0); ++n) {
        storm.UpdateLevel(1.0f / 60.0f, nullptr);
        int on = 0;
        for (int bolt = 0; bolt < CLevel_4_MG2::kBolts; ++bolt)
            on += storm.GetTimer(bolt) > 0.0f ? 1 : 0;
        if (on == 1 && withFlash == 0)
            withFlash = DrawsOf(storm, L"A_PuhLetaet_03");
        if (on == 0 && without == 0)
            without = DrawsOf(storm, L"A_PuhLetaet_03");
    }
    // If the 600 frames brought no such frame the count is still 0, and the sums below would mean
    // nothing.
    ASSERT_GT(withFlash, 0u);
    ASSERT_GT(without, 0u);
    // Without a bolt: the shards and the mark; with one: the sky's flash and that bolt more.
    auto drawsOfModel = [&](const wchar_t* name) {
        const uint64_t start = Draws();
        storm.GetStaticObject(name)->Render();
        return Draws() - start;
    };
    const uint64_t flash = drawsOfModel(L"A_Fon");
    ASSERT_GT(flash, 0u);
    // Which bolt was on is not remembered, so the first one's model is counted for it. The sum
    // holds as long as the bolts' models take equal numbers of draw calls.
    EXPECT_EQ(withFlash, without + flash + drawsOfModel(L"A_Molniya_01"));
    EXPECT_GT(without, markAlone) << "the shards";
}

TEST_F(CottageStorm, TheSkipEndsTheSceneThroughItsFinalAction) {
    storm.OnAction(L"a_skip", 0);
    EXPECT_EQ(storm.Runs(L"a_final_L4MG2"), 1);
    // The same action as a query is answered with 1 but must not run the final action again.
    EXPECT_EQ(storm.OnAction(L"a_skip", 1), 1);
    EXPECT_EQ(storm.Runs(L"a_final_L4MG2"), 1) << "a query runs nothing";
}

// ---- the headland's gusts -----------------------------------------------------------------

template <class TLevel>
class CottageGusts : public CottageScenes {};

using GustLevels = ::testing::Types<CLevel_35, CLevel_35_1>;
// Each test of this suite runs once for each of the two headland levels, which share the gusts'
// behaviour.
TYPED_TEST_SUITE(CottageGusts, GustLevels);

TYPED_TEST(CottageGusts, OneGustAtATimeAtRandomPausesAndSpeeds) {
    const bool first = std::is_same_v<TypeParam, CLevel_35>;
    CCottageScene<TypeParam> headland(&this->data.core);
    ASSERT_NO_FATAL_FAILURE(this->Enter(
        headland, first ? L"Data\\Level\\Back_35.xml" : L"Data\\Level\\Back_35_1.xml", {}));
    for (int k = 0; k < CBlizzardLevel::kGusts; ++k) {
        ASSERT_NE(headland.GetGust(k).Effect, nullptr) << k;
        EXPECT_EQ(headland.GetGust(k).Path.GetPoints().size(), 5u) << k;
        EXPECT_FALSE(headland.GetGust(k).Effect->IsEmitting()) << "stopped at the entry";
    }
    // The first wait is at most half a second; the later ones are drawn from 0.5 to 2.5 s, as
    // checked when a gust starts.
    EXPECT_LE(headland.GetIdleLimit(), 0.5f);
    EXPECT_EQ(headland.GetCurrentGust(), -1);

    const float dt = 0.01f;
    float now = 0.0f;
    float idleSince = 0.0f;
    float firstGust = -1.0f;
    int started = 0;
    int previous = -1;
    int chosen[CBlizzardLevel::kGusts] = {};
    for (int n = 0; n < 6000; ++n) {
        // Read before the update, because choosing a gust also draws the next limit; read
        // afterwards it would be the wrong wait to compare with.
        const float limit = headland.GetIdleLimit();
        headland.UpdateLevel(dt, nullptr);
        now += dt;
        const int current = headland.GetCurrentGust();
        // The current gust is -1 between gusts, so this change from below 0 marks the frame of a
        // choice, and the opposite change further down marks the beginning of the next wait.
        if (previous < 0 && current >= 0) {
            ++started;
            ++chosen[current];
            if (firstGust < 0.0f)
                firstGust = now;
            else
                EXPECT_NEAR(now - idleSince, limit, 2 * dt);
            EXPECT_GE(headland.GetIdleLimit(), 0.5f);
            EXPECT_LE(headland.GetIdleLimit(), 2.5f);
        }
        if (previous >= 0 && current < 0)
            idleSince = now;
        // A chosen gust sets off in the frame after its choice.
        const bool flying = current >= 0 && current == previous;
        if (flying) {
            const MultiPointsInterpolator& path = headland.GetGust(current).Path;
            EXPECT_GE(path.GetSpeed(), 5.0f);
            EXPECT_LE(path.GetSpeed(), 15.0f);
        }
        // Checked in each frame: an effect emits just when its gust is the current one and was so
        // in the frame before, which also rules out two gusts at once.
        for (int k = 0; k < CBlizzardLevel::kGusts; ++k)
            EXPECT_EQ(headland.GetGust(k).Effect->IsEmitting(), k == current && flying)
                << "one gust at a time";
        previous = current;
    }
    EXPECT_GT(firstGust, 0.0f);
    // One frame is added to the limit because the choice can be seen only at the end of a frame.
    EXPECT_LE(firstGust, 0.5f + dt);
    EXPECT_GT(started, 10);
    // In the minute driven here each gust must have come up at least once, so none is left out of
    // the choice.
    for (int count : chosen)
        EXPECT_GT(count, 0);
}

TYPED_TEST(CottageGusts, TheMarkIsNeverDrawnOnlyTheGusts) {
    CCottageScene<TypeParam> headland(&this->data.core);
    ASSERT_NO_FATAL_FAILURE(this->Enter(headland,
                                        std::is_same_v<TypeParam, CLevel_35>
                                            ? L"Data\\Level\\Back_35.xml"
                                            : L"Data\\Level\\Back_35_1.xml",
                                        {}));
    EXPECT_EQ(this->Record(headland, L"A_metel_effect").CustomRender, 1);
    const uint64_t markAlone = [&] {
        const uint64_t start = this->Draws();
        headland.CBaseLevel::RenderObject(this->Record(headland, L"A_metel_effect"));
        return this->Draws() - start;
    }();
    // Shows that the mark does draw something through the base class; without this the 0 on the
    // next line could come from an empty record.
    ASSERT_GT(markAlone, 0u);
    EXPECT_EQ(this->DrawsOf(headland, L"A_metel_effect"), 0u) << "no gust yet, nothing drawn";
    // This ends soon, since the first wait is no longer than half a second.
    while (headland.GetCurrentGust() < 0)
        headland.UpdateLevel(0.01f, nullptr);
    // The gust sets off in the frame after its choice, so one more update is needed before it has
    // particles; its longer step gives it time to emit some.
    headland.UpdateLevel(0.05f, nullptr);
    const ParticleEngine::CParticleEffect* gust =
        headland.GetGust(headland.GetCurrentGust()).Effect;
    EXPECT_GT(gust->GetParticleCount(), 0);
    EXPECT_GT(this->DrawsOf(headland, L"A_metel_effect"), 0u) << "the flying gust";
}

// A headland whose gust file is missing: a gust once chosen never flies nor ends.
class CSilentHeadland : public CBlizzardLevel {
public:
    explicit CSilentHeadland(qmxgame::CGameCore* core)
        : CBlizzardLevel(core, L"Data\\Particles\\VH_B35_no_such_file",
                         L"Data\\Models\\Level\\Back_35.QMXP") {}
    // Released here for the same reason as in the recording scenes: the object is still a whole
    // CSilentHeadland.
    ~CSilentHeadland() override { Release(); }
};

TEST_F(CottageScenes, AMissingGustFileLeavesTheChosenGustSilentUntilTheNextEntry) {
    CSilentHeadland headland(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(headland, L"Data\\Level\\Back_35.xml", {}));
    for (int k = 0; k < CBlizzardLevel::kGusts; ++k)
        EXPECT_EQ(headland.GetGust(k).Effect, nullptr);
    // 0.6 s is more than the first wait of at most 0.5 s, so a gust has been chosen by now.
    for (int n = 0; n < 60; ++n)
        headland.UpdateLevel(0.01f, nullptr);
    const int chosen = headland.GetCurrentGust();
    ASSERT_GE(chosen, 0);
    // Ten more seconds pass, longer than any wait, and the choice has not changed: with no effect
    // the path stays in its start state and never comes to the end that would free the next
    // choice.
    for (int n = 0; n < 1000; ++n)
        headland.UpdateLevel(0.01f, nullptr);
    EXPECT_EQ(headland.GetCurrentGust(), chosen);
    EXPECT_EQ(headland.GetGust(chosen).Path.GetState(), MultiPointsInterpolator::kStateStart);
    // The next entry starts the choice over.
    headland.OnAction(L"a_back_start", 0);
    EXPECT_EQ(headland.GetCurrentGust(), -1);
}

TEST_F(CottageScenes, UnloadingDeletesTheGustsAndLoadingMakesThemAgain) {
    CCottageScene<CLevel_35> headland(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(headland, L"Data\\Level\\Back_35.xml", {}));
    headland.UnLoad(1);
    for (int k = 0; k < CBlizzardLevel::kGusts; ++k)
        EXPECT_EQ(headland.GetGust(k).Effect, nullptr);
    // Loading by itself makes the effects again; no a_back_start is sent here.
    ASSERT_EQ(headland.Load(1), 1);
    for (int k = 0; k < CBlizzardLevel::kGusts; ++k)
        EXPECT_NE(headland.GetGust(k).Effect, nullptr);
}

}  // namespace cottage_scenes_test
