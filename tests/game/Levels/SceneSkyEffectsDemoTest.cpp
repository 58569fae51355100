// The demo's models that effects move, sway and flash, as the game ships them: on Gull Isle the
// circling gulls, the gull on the rock with its clips, the wind-bent tree and the lightning; the
// warehouse's fan; the lamp room's sparks, dark until something starts them. Each scene loads
// its effects without a failure and each effect draws its models once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "DemoSceneOnSettings.h"
#include "Levels/BaseBack.h"
#include "Objects/Derevo.h"
#include "Objects/MolniiElektr.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
#include "SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/ModelAnimation3D.h"
#include "support/DemoGenerators.h"

namespace scene_sky_effects_demo_test {

using testing_support::SceneTestData;

// Runs the generator in its checking form; a result other than 0 fails the test, and the message
// names the script that has to be run again.
TEST(SceneSkyEffectsDemoData, GeneratedFilesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_sky_effects.py"), 0)
        << "run tools/demo/make_sky_effects.py";
}

class SceneSkyEffectsDemoTest : public ::testing::Test {
protected:
    // The render system must be initialised before its device can be asked for, and recording must
    // be on before anything is drawn, as DrawsOf reads the recorded draws.
    void SetUp() override {
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        // Stops here if the device is of another kind, because the next line and DrawsOf use the
        // pointer without a check.
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        ASSERT_GE(testing_support::LoadDemoRenderSettings(data), 0);
        // A fixed seed makes the random gaps, clips and gusts the same in every run, so the limits
        // in the tests below do not fail by chance.
        qmxcore::SeedRandom(11);
    }
    // The scene loaded and entered as the game does; nothing of its loading logged an error.
    void LoadScene(const wchar_t* file) {
        // Entries left from the set-up or from an earlier load would otherwise be blamed on this
        // scene.
        qmxcore::CoreLog().ClearEntries();
        ASSERT_EQ(scene.Init(std::wstring(L"Data\\Level\\") + file), 1);
        ASSERT_EQ(scene.Load(1), 1);
        // Puts the effects into their state on entry, which Load alone is not relied on for. The
        // lamp room test calls it again to stand for the next entry.
        scene.ResetObjects();
        // Whatever is logged above the Info level fails the test, and the message is printed so
        // that the cause can be read from the result.
        for (const qmxcore::SLogEntry& entry : qmxcore::CoreLog().Entries())
            EXPECT_EQ(entry.severity, qmxcore::ELogSeverity::Info)
                << qmxcore::ToUtf8(entry.message);
    }
    template <class T>
    T* Effect(const wchar_t* name) {
        // The result is null in two cases: the name is unknown, which also fails the check here,
        // or the object is of another class, which does not. Callers therefore have to assert the
        // pointer before using it.
        const int index = scene.FindObjectIndex(name);
        EXPECT_GE(index, 0) << qmxcore::ToUtf8(name);
        return index < 0 ? nullptr : dynamic_cast<T*>(scene.GetRenderObjects()[index].Object);
    }
    // How often each model is drawn in one frame of the scene.
    std::vector<int> DrawsOf(const std::vector<std::wstring>& models) {
        // The device keeps adding to its list, so it is cleared to count one frame. Both render
        // passes are run, and a model drawn in either of them is counted.
        device->ClearDraws();
        scene.RenderObjects(0);
        scene.RenderObjects(1);
        std::vector<int> counts;
        for (const std::wstring& model : models)
            counts.push_back(static_cast<int>(
                std::count_if(device->GetDraws().begin(), device->GetDraws().end(),
                              [&](const qmxnull::SDrawRecord& d) { return d.what == model; })));
        return counts;
    }
    // The form for one model: wraps the name in a list of one and returns its single count.
    int DrawsOf(const std::wstring& model) { return DrawsOf(std::vector{model}).front(); }

    // Must stay ahead of the scene, which is built with the address of its core.
    SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
    CBaseBack scene{&data.core};
};

TEST_F(SceneSkyEffectsDemoTest, GullIslesGullsCircleRoundTheirPathBeatingTheirWings) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(L"Back_GullIsle.xml"));
    auto* first = Effect<CROMoveSpline>(L"A_gull_1");
    auto* second = Effect<CROMoveSpline>(L"A_gull_2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both gulls share the path file and are checked alike. The frames must all be loaded, because
    // a missing one would make a gull vanish for part of its wing beat.
    for (CROMoveSpline* gull : {first, second}) {
        EXPECT_EQ(gull->GetPathFile(), L"Back_GullIsle.qmxp");
        ASSERT_TRUE(gull->HasPath());
        EXPECT_EQ(gull->GetPointCount(), 12);
        EXPECT_EQ(gull->GetFrameCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(gull->GetFrame(i), nullptr) << i;
        EXPECT_EQ(gull->GetRunState(), CROMoveSpline::kRunFree) << "the entry's Stop (0) kept it";
    }
    // Position and frame are taken before the update, so that 0.3 s can be shown to change both:
    // the gull moves along and beats its wings.
    const qmxmath::Vec3 before = first->GetPosition();
    const int frame = first->GetFrameIndex();
    scene.UpdateObjects(0.3f);
    EXPECT_GT(qmxmath::Length(first->GetPosition() - before), 10.0f);
    EXPECT_NE(first->GetFrameIndex(), frame);
    EXPECT_FALSE(first->IsPausing()) << "a closed round never pauses";
    // Along the round the depth varies, and the gull's size with it.
    float smallest = 10.0f;
    float largest = 0.0f;
    // Forty steps of 0.5 s make 20 s of flight, long enough for the gull to pass through near and
    // far parts of its round. The smallest and largest scale are collected on the way and must lie
    // clearly apart.
    for (int step = 0; step < 40; ++step) {
        scene.UpdateObjects(0.5f);
        smallest = std::min(smallest, first->GetCurrentScale().x);
        largest = std::max(largest, first->GetCurrentScale().x);
    }
    EXPECT_LT(smallest, 0.8f);
    EXPECT_GT(largest, 1.1f);
    // One frame of each gull drawn, by its effect.
    const std::vector<int> draws = DrawsOf({L"S_Gull01", L"S_Gull02", L"S_Gull03", L"S_Gull04"});
    int drawn = 0;
    for (const int count : draws)
        drawn += count;
    // Two gulls with one frame each make 2. A higher sum would mean that a frame is also drawn by
    // its own record, beside the effect.
    EXPECT_EQ(drawn, 2);
}

TEST_F(SceneSkyEffectsDemoTest, GullIslesRockGullPreensAtRandomAndSquawksWhenAsked) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(L"Back_GullIsle.xml"));
    auto* gull = Effect<CROModelAnimatoinList>(L"A_rock_gull");
    ASSERT_NE(gull, nullptr);
    ASSERT_EQ(gull->GetClipCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(gull->GetClip(i), nullptr) << i;
    EXPECT_EQ(gull->GetClickClip(), 1);
    EXPECT_EQ(gull->GetClickMode(), 2);
    ASSERT_NE(gull->GetRestingModel(), nullptr);
    EXPECT_EQ(DrawsOf(L"S_rock_gull"), 1) << "at rest";
    // At random only the preening and the look round: a minute of frames.
    std::vector<int> played;
    // 3600 frames of 1/60 s are one minute. A clip index below zero means that no clip is playing,
    // and a clip seen in successive frames is noted once, so the list holds the changes of clip
    // and not the frames.
    for (int frame = 0; frame < 3600; ++frame) {
        scene.UpdateObjects(1.0f / 60.0f);
        if (gull->GetCurrentClip() >= 0 &&
            (played.empty() || played.back() != gull->GetCurrentClip()))
            played.push_back(gull->GetCurrentClip());
    }
    EXPECT_GE(played.size(), 4u);
    // Clip 1 is the squawk, the one set for being asked, so it must not turn up among the random
    // ones.
    EXPECT_EQ(std::count(played.begin(), played.end(), 1), 0);
    // The episode's row when a feather is found: the squawk, its open beak drawn.
    TActionMap actions = action_test::ParseActions(
        R"(<Action Name="a"><Run Type="AnimationList" par1="A_rock_gull"/></Action>)");
    // Asserted first, because at() below throws if the action was not parsed.
    ASSERT_EQ(actions.count(L"a"), 1u);
    // Goes through the scene's command, as an action of the episode would, and not through the
    // effect directly. The check after it shows that the clip starts at once, without waiting for
    // an update.
    scene.ExecuteCommand(actions.at(L"a").Commands.front(), RUN_NORMAL, 1);
    EXPECT_EQ(gull->GetCurrentClip(), 1);
    scene.UpdateObjects(0.2f);
    // The clip's model takes the place of the resting one. If both were drawn, the gull would show
    // an open and a closed beak together.
    EXPECT_EQ(DrawsOf(L"S_rock_gull_squawk"), 1);
    EXPECT_EQ(DrawsOf(L"S_rock_gull"), 0);
    // Its end brings the resting model back.
    scene.UpdateObjects(1.0f);
    // 1.2 s of the squawk have passed by now. This update adds no time and just gives the effect
    // another pass.
    scene.UpdateObjects(0.0f);
    // Compared with 1 and not with "no clip", because a random clip may already have begun.
    EXPECT_NE(gull->GetCurrentClip(), 1);
    EXPECT_EQ(DrawsOf(L"S_rock_gull_squawk"), 0);
}

TEST_F(SceneSkyEffectsDemoTest, GullIslesTreeSwaysInGustsAndItsLightningFlashes) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(L"Back_GullIsle.xml"));
    auto* tree = Effect<CDerevo>(L"A_gull_tree");
    auto* sky = Effect<CROMolnia>(L"A_gull_lightning");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(sky, nullptr);
    const std::vector<std::wstring> branches = {L"S_tree_trunk", L"S_tree_branch_left",
                                                L"S_tree_branch_right", L"S_tree_twig",
                                                L"S_tree_crown"};
    ASSERT_EQ(tree->GetDrawList().size(), branches.size());
    // Each part is drawn exactly once: by the tree and not a second time by a record of its own.
    EXPECT_EQ(DrawsOf(branches), std::vector<int>(branches.size(), 1));
    // Gusts come within their gap of five seconds and bend the crown.
    const qmxmath::Mat4 rest = tree->GetBranchMatrix(L"S_tree_crown");
    float furthest = 0.0f;
    bool gust = false;
    // 600 frames of 1/60 s are ten seconds, twice the longest gap between gusts, so at least one
    // has to come.
    for (int frame = 0; frame < 600; ++frame) {
        scene.UpdateObjects(1.0f / 60.0f);
        // Remembers a gust once seen, since it may be over again by the last frame.
        gust = gust || tree->GetGustStrength() != 0.0f;
        const qmxmath::Mat4 now = tree->GetBranchMatrix(L"S_tree_crown");
        // Follows one element of the crown's matrix and keeps its largest distance from rest, in
        // either direction. The two limits after the loop tell a visible lean from a tree that
        // bends too far.
        furthest = std::max(furthest, std::abs(now(0, 2) - rest(0, 2)));
    }
    EXPECT_TRUE(gust);
    EXPECT_GT(furthest, 0.02f) << "the crown leans with the wind";
    EXPECT_LT(furthest, 0.5f) << "and springs back, not over";

    EXPECT_EQ(sky->GetModelCount(), 3);
    EXPECT_EQ(sky->GetSoundCount(), 2);
    EXPECT_EQ(sky->GetSound(0), L"thunder_1");
    EXPECT_EQ(sky->GetSound(1), L"thunder_2");
    const std::vector<std::wstring> flash = {L"S_gull_sky", L"S_bolt_1", L"S_bolt_2"};
    // Sets the clock 0.01 s before the flash that is due. The update of 0.02 s passes that moment,
    // and the timer starts again near zero, which is how the test sees the flash without waiting
    // for it.
    sky->SetTimer(sky->GetNextFlash() - 0.01f);
    scene.UpdateObjects(0.02f);
    EXPECT_LT(sky->GetTimer(), 0.1f) << "a flash began";
    // From here on the timer is set by hand and no update runs in between, so what is drawn
    // depends on the timer alone: sky and bolts at 0.3, the bolts at 0.7, nothing at 0.9.
    sky->SetTimer(0.3f);
    EXPECT_EQ(DrawsOf(flash), std::vector<int>({1, 1, 1}));
    sky->SetTimer(0.7f);
    EXPECT_EQ(DrawsOf(flash), std::vector<int>({0, 1, 1})) << "only the bolts linger";
    sky->SetTimer(0.9f);
    EXPECT_EQ(DrawsOf(flash), std::vector<int>({0, 0, 0}));
}

TEST_F(SceneSkyEffectsDemoTest, TheWarehousesFanTurnsInFitsHighOnTheWall) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(L"Back_Warehouse.xml"));
    auto* fan = Effect<CROAnimModelLoop>(L"A_warehouse_fan");
    ASSERT_NE(fan, nullptr);
    // Asserted, because the loops below ask for eight frames by index. Their models are named from
    // 1, so frame 0 is "S_Fan01".
    ASSERT_EQ(fan->GetFrameCount(), 8);
    std::vector<std::wstring> frames;
    for (int i = 0; i < 8; ++i) {
        EXPECT_NE(fan->GetFrame(i), nullptr) << i;
        frames.push_back(L"S_Fan0" + std::to_wstring(i + 1));
    }
    std::vector<int> seen(8, 0);
    // 120 steps of 0.05 s are six seconds, enough for the fan to turn and to pause. The draws are
    // summed for each frame model to show later that none is left out.
    for (int step = 0; step < 120; ++step) {
        scene.UpdateObjects(0.05f);
        const std::vector<int> draws = DrawsOf(frames);
        int drawn = 0;
        for (int i = 0; i < 8; ++i) {
            drawn += draws[static_cast<size_t>(i)];
            seen[static_cast<size_t>(i)] += draws[static_cast<size_t>(i)];
        }
        // The count must be 1 in each step: 0 would make the fan blink out during a pause, and 2
        // would show two positions of the blades at once.
        ASSERT_EQ(drawn, 1) << "one frame, pauses included";
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_GT(seen[static_cast<size_t>(i)], 0) << i;
}

TEST_F(SceneSkyEffectsDemoTest, TheLampRoomsSparksAreDarkUntilStarted) {
    ASSERT_NO_FATAL_FAILURE(LoadScene(L"Back_LampRoom.xml"));
    auto* sparks = Effect<CMolniiElektr>(L"A_lamp_sparks");
    ASSERT_NE(sparks, nullptr);
    // Asserted before the first element is read. That one only marks where the glow goes, which
    // leaves two elements for the bolts.
    ASSERT_EQ(sparks->GetElements().size(), 3u) << "the glow's place, then two bolts";
    EXPECT_EQ(sparks->GetElements()[0].glowMarker, 1);
    ASSERT_NE(sparks->GetGlow(), nullptr);
    EXPECT_EQ(sparks->GetNameSound(), L"spark_zap");
    EXPECT_EQ(sparks->GetState(), 0);
    const std::vector<std::wstring> models = {L"S_spark_1", L"S_spark_2", L"S_spark_glow",
                                              L"S_lamp_generator"};
    for (int frame = 0; frame < 60; ++frame)
        scene.UpdateObjects(1.0f / 60.0f);
    // After one second without a start, the sparks and the glow are still not drawn. The
    // generator's 1 proves that the scene itself was rendered, so the zeros are not those of an
    // empty frame.
    EXPECT_EQ(DrawsOf(models), std::vector<int>({0, 0, 0, 1}));
    sparks->Start(true);
    bool glowed = false;
    std::vector<int> bolts(2, 0);
    // Two seconds of frames. The bolts are not expected in each single frame, so their draws are
    // added up, and it is enough that each was seen at some time.
    for (int frame = 0; frame < 120; ++frame) {
        scene.UpdateObjects(1.0f / 60.0f);
        const std::vector<int> draws = DrawsOf(models);
        bolts[0] += draws[0];
        bolts[1] += draws[1];
        // The two draws must fall into the same frame, so the count is compared with 2 here and
        // not added up as for the bolts.
        glowed = glowed || draws[2] == 2;
    }
    EXPECT_GT(bolts[0], 0);
    EXPECT_GT(bolts[1], 0);
    EXPECT_TRUE(glowed) << "the glow drawn twice";
    // The next entry darkens them again.
    scene.ResetObjects();
    // The same pointer is read again: the entry resets the effect in place and does not make a new
    // one.
    EXPECT_EQ(sparks->GetState(), 0);
    EXPECT_EQ(DrawsOf(models), std::vector<int>({0, 0, 0, 1}));
}

}  // namespace scene_sky_effects_demo_test
