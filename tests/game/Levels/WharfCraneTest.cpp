// The wharf's keyframe animations as the demo ships them: the generated files up to date, the
// hook's cache what the tool writes from the XML, and on a visit played by clicks the crane's
// hook swinging, its pennant fluttering and the clicked seagull flying off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Logic/DemoChapterHarness.h"
#include "Objects/MaxAnim.h"
#include "SceneTestData.h"
#include "qmxcore/Mesh.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"
#include "support/DemoGenerators.h"
#include "support/StartOnWharf.h"

namespace wharf_crane_test {

using demo_chapter::ByClicksTest;
using demo_chapter::CountKeyOnce;
using demo_chapter::InitBacks;
using demo_chapter::kNowhere;
using demo_chapter::kWharf;
using demo_chapter::StartChapter;

// Zero from the check counts as up to date. After a change to the generator script its outputs
// have to be written again, or this test fails with the command to run.
TEST(WharfCraneData, GeneratedFilesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_wharf_crane.py"), 0)
        << "run tools/demo/make_wharf_crane.py";
}

// Builds the hook from an inline Properties element instead of the level file, so the cache test
// needs no scene around it. Load reports success as 0. The checks here are EXPECTs, so a failed
// load is reported but the object is still returned to the caller.
std::unique_ptr<CMaxAnim> LoadHook(qmxgame::CGameCore& core) {
    const std::string xml =
        R"(<Properties NameModel="S_crane_hook" FileModel="Back_Wharf.qmxm"><Anim FileAnim="Data\Animation\wharf.xml" NameAnim="S_crane_hook"/></Properties>)";
    TiXmlDocument document;
    EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
    auto hook = std::make_unique<CMaxAnim>(&core);
    EXPECT_EQ(hook->Load(document.RootElement(), L"", 0, 0), 0);
    return hook;
}

// Loads the same hook twice, once with the cache file present and once after deleting it, and
// holds both results to the shipped bytes. Equal bytes on both routes mean that reading the cache
// loses nothing and that the XML still bakes to what is shipped.
TEST(WharfCraneData, TheShippedCacheIsTheToolsOutputOfTheXml) {
    testing_support::SceneTestData data;
    std::ifstream in(std::string(LW_SOURCE_DIR) + "/Data/Animation/wharf.S_crane_hook.anim",
                     std::ios::binary);
    const std::vector<uint8_t> shipped((std::istreambuf_iterator<char>(in)), {});
    // Without this stop, a missing file would give an empty vector, and an empty CacheBytes would
    // then compare equal to it.
    ASSERT_FALSE(shipped.empty());

    auto cached = LoadHook(data.core);
    EXPECT_EQ(cached->CacheBytes(), shipped) << "read from the cache as it was written";
    // The order matters: the first load needs this file, the second must not find it. The copy
    // removed lies under data.temp, while the shipped bytes were read from the source tree.
    std::filesystem::remove(data.temp.Native("Data/Animation/wharf.S_crane_hook.anim"));
    auto baked = LoadHook(data.core);
    EXPECT_EQ(baked->CacheBytes(), shipped) << "the XML baked: what the tool writes";
    ASSERT_EQ(baked->GetSamples().size(), 61u);
    EXPECT_EQ(baked->HasUV(), 1) << "the jib's rope scroll, read as the hook's parent's";
    EXPECT_FLOAT_EQ(baked->GetSamples()[15].u, 0.25f);
    // The scroll repeats once its keys run out: sample 45 has to carry the value of sample 14, 31
    // samples earlier. The comparison is exact, so even a small drift between cycles fails.
    EXPECT_EQ(baked->GetSamples()[45].u, baked->GetSamples()[14].u) << "cycled after the keys";
}

class WharfCraneByClicks : public ByClicksTest<> {
protected:
    // Brings the wharf to the state a player meets: chapter loaded, scene entered and the entering
    // frames run until the episode is in EM_Level. The helpers are wrapped because a fatal failure
    // inside one returns only from that helper; the wrapper stops SetUp as well, and the test body
    // is then skipped.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadChapter());
        CountKeyOnce(logic);
        ASSERT_NO_FATAL_FAILURE(StartChapter(logic));
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Level\\", {{&wharf, kWharf}}));
        Levels = {&wharf};
        UsePointer();
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        ASSERT_EQ(wharf.Load(1), 1);
        wharf.RunAction(L"a_back_beg", RUN_NORMAL, nullptr, -1);
        Frames({640.0f, 480.0f}, false, 12);
        ASSERT_EQ(episod.Mode, EM_Level);
    }
    // The found index is used unchecked, so the name must be one the wharf has. The reference
    // leads to the live record, so each call sees the current state.
    SRenderObject& Record(const wchar_t* name) {
        return wharf.GetRenderObjects()[wharf.FindObjectIndex(name)];
    }
    // Gives null both for a record without an object and for one of another type, which is why the
    // tests check the result before using it.
    CMaxAnim* Animation(const wchar_t* name) {
        return dynamic_cast<CMaxAnim*>(Record(name).Object);
    }
};

TEST_F(WharfCraneByClicks, TheHookSwingsAndThePennantFluttersOnEveryVisit) {
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load object MaxAnim"));
    CMaxAnim* hook = Animation(L"S_crane_hook");
    CMaxAnim* pennant = Animation(L"S_crane_pennant");
    ASSERT_NE(hook, nullptr);
    ASSERT_NE(pennant, nullptr);
    ASSERT_NE(Animation(L"S_gull_takeoff"), nullptr);
    EXPECT_NE(Record(L"S_crane_jib").Object, nullptr) << "the jib is a scene model";
    EXPECT_EQ(hook->GetState(), CMaxAnim::kStateLoop) << "started by a_back_start";
    EXPECT_EQ(pennant->GetState(), CMaxAnim::kStateLoop);
    EXPECT_EQ(pennant->HasVertices(), 1);

    // Over a second the hook turns both ways and its rope runs; the pennant's loose corner
    // beats and its width breathes.
    float leftmost = 0.0f;
    // Both extremes start at zero, so a hook that turns to one side only leaves the other at 0 and
    // fails its 0.05 limit.
    float rightmost = 0.0f;
    std::vector<float> rope;
    std::vector<float> corner;
    std::vector<float> width;
    // The submesh is fetched once and its vertices are read anew each frame, so the flutter has to
    // show in the pennant's own mesh.
    const qmxcore::CSubMesh* flag = pennant->GetOwnModel()->GetMesh()->GetSubMesh(0);
    for (int frame = 0; frame < 40; ++frame) {
        Frames(kNowhere, false);
        const float turn = hook->GetOwnModel()->GetDirection3D().x;
        leftmost = std::min(leftmost, turn);
        rightmost = std::max(rightmost, turn);
        rope.push_back(hook->GetCurrentU());
        corner.push_back(flag->GetVertices()[2].z);
        width.push_back(pennant->GetOwnModel()->GetScale().x);
    }
    EXPECT_LT(leftmost, -0.05f);
    EXPECT_GT(rightmost, 0.05f);
    EXPECT_GT(*std::max_element(rope.begin(), rope.end()), 0.2f);
    // The spread is measured rather than a height, so the corner's resting place does not matter.
    EXPECT_GT(*std::max_element(corner.begin(), corner.end()) -
                  *std::min_element(corner.begin(), corner.end()),
              5.0f);
    EXPECT_LT(*std::min_element(width.begin(), width.end()), 0.9f);
}

TEST_F(WharfCraneByClicks, AClickedSeagullFliesOffFadingAndStaysGone) {
    CMaxAnim* takeoff = Animation(L"S_gull_takeoff");
    ASSERT_NE(takeoff, nullptr);
    auto* gull = dynamic_cast<qmxgame::CStaticObject3D*>(Record(L"S_seagull").Object);
    ASSERT_NE(gull, nullptr);
    // Copied before the click, because the take-off moves this same gull and its position is the
    // flight's later yardstick.
    const qmxmath::Vec3 perch = gull->GetPosition3D();
    EXPECT_EQ(takeoff->GetTarget(), nullptr) << "no model of its own";

    // The flight starts where the picture seats the gull: no jump on its first frame.
    ASSERT_FALSE(takeoff->GetSamples().empty());
    const qmxmath::Vec3 start = takeoff->GetSamples().front().position;
    EXPECT_NEAR(start.x, perch.x, 0.5f);
    EXPECT_NEAR(start.z, perch.z, 0.5f);

    Frames({1021.0f, 634.0f}, true, 2);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"seagull"), 3);
    // The target was null until now: the click is what ties the animation to the scene's gull, so
    // the model is borrowed, not loaded a second time.
    EXPECT_EQ(takeoff->GetTarget(), gull);
    EXPECT_EQ(takeoff->GetState(), CMaxAnim::kStatePlayAndHold);
    EXPECT_EQ(Record(L"S_seagull").Visible, 0) << "drawn by the take-off from now on";

    // Up and to the right, fading over the last half second, then held unseen.
    std::vector<qmxmath::Vec3> path;
    std::vector<float> alpha;
    // Ends at the hold state; the cap of 40 frames turns a flight that never ends into a failed
    // check below instead of a hang. The frame that reaches the hold is still recorded, so the
    // last entries are the final pose.
    for (int frame = 0; frame < 40 && takeoff->GetState() != CMaxAnim::kStateHold; ++frame) {
        Frames(kNowhere, false);
        path.push_back(gull->GetPosition3D());
        alpha.push_back(gull->GetAlpha());
    }
    // Also guards the fixed index 5 used below.
    ASSERT_GT(path.size(), 20u);
    EXPECT_EQ(takeoff->GetState(), CMaxAnim::kStateHold);
    EXPECT_GT(path[5].x, perch.x);
    EXPECT_GT(path[5].z, perch.z);
    // Equal neighbours are allowed, so a frame without movement passes but a step back to the left
    // does not.
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_GE(path[i].x, path[i - 1].x) << i;
    EXPECT_EQ(alpha.front(), 1.0f);
    // Still above 0.9 halfway through the recorded frames, so the fade has to belong to the later
    // part of the flight.
    EXPECT_GT(alpha[alpha.size() / 2], 0.9f);
    EXPECT_EQ(gull->GetAlpha(), 0.0f);
    EXPECT_LT(gull->GetScale().x, 0.6f);

    // Held: it neither moves nor shows again.
    const qmxmath::Vec3 end = gull->GetPosition3D();
    Frames(kNowhere, false, 10);
    EXPECT_EQ(gull->GetPosition3D(), end);
    EXPECT_EQ(gull->GetAlpha(), 0.0f);
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load object MaxAnim"));
}

}  // namespace wharf_crane_test
