/*
 * Steps group paths in tenths of a second and checks where the attached objects stand on the way,
 * at the end, after a stop and past a wrap. The fixture finds two path elements in a level file
 * and owns the objects to be moved; a test loads its own CGroupPathObject from one element,
 * attaches objects by path name and calls Start before it steps. The GroupPathData tests do
 * without the player and give literal XML to ReadGroupPath, to see what is refused and how keys
 * are sorted and sampled.
 */
#include "qmxgame/GroupPathObject.h"

#include <gtest/gtest.h>
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace {

using qmxgame::CBaseGeometryObject;
using qmxgame::CGroupPathObject;
using qmxmath::Vec3;

// bird and lantern point into document, which must live as long as they are used. The core is
// declared before the two objects that take its address.
class GroupPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            qmxxml::LoadDocument(document, LW_FIXTURES_DIR L"/path_file_two_group_paths.xml"));
        const TiXmlElement* pathes = qmxxml::FirstChildElementUpper(
            qmxxml::FirstChildElementUpper(&document, "Level"), "Pathes");
        // A null previous element starts the search and passing bird continues it, so the order in
        // the file decides which path is which.
        bird = qmxxml::IterateChildrenElementUpper(pathes, "GroupPath", nullptr);
        lantern = qmxxml::IterateChildrenElementUpper(pathes, "GroupPath", bird);
        ASSERT_NE(lantern, nullptr);
    }

    void Run(CGroupPathObject& path, float seconds) {
        // Adding 0.5 rounds to the nearest step count; without it a quotient just under a whole
        // number would lose a step. For 0.3 seconds this gives 3 steps.
        for (int i = static_cast<int>(seconds / 0.1f + 0.5f); i > 0; --i) {
            path.Update(0.1f);
        }
    }

    TiXmlDocument document;
    const TiXmlElement* bird = nullptr;
    const TiXmlElement* lantern = nullptr;
    qmxgame::CGameCore core;
    CBaseGeometryObject birdObject{&core};
    CBaseGeometryObject shadowObject{&core};
};

// The tolerance leaves room for the rounding error that builds up over many steps of 0.1f.
void ExpectAt(const CBaseGeometryObject& object, Vec3 expected) {
    const Vec3 at = object.GetPosition3D();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
}

TEST_F(GroupPathTest, MovesAttachedObjectsThroughTheKeysOnTime) {
    CGroupPathObject path;
    ASSERT_TRUE(path.Load(bird));
    EXPECT_EQ(path.GetName(), L"bird_flight");
    EXPECT_FLOAT_EQ(path.GetDuration(), 2.0f);
    ASSERT_TRUE(path.AddObject(L"BIRD", &birdObject));  // path names ignore case
    ASSERT_TRUE(path.AddObject(L"shadow", &shadowObject));
    path.Start();
    // Start itself puts the object at the beginning of the path, before any Update.
    ExpectAt(birdObject, {-400.0f, 0.0f, 200.0f});
    Run(path, 0.5f);
    // Halfway in time between (-400, 200) and the (0, 300) reached at one second, the bird is
    // halfway in space too, at (-200, 250).
    ExpectAt(birdObject, {-200.0f, 0.0f, 250.0f});
    Run(path, 0.5f);
    ExpectAt(birdObject, {0.0f, 0.0f, 300.0f});
    ExpectAt(shadowObject, {0.0f, 0.0f, -80.0f});  // a smooth path passes through its keys
    EXPECT_TRUE(path.IsPlaying());
    // This brings the total to 2.0 seconds, the path's duration, so it stops playing and leaves
    // the bird at the end position.
    Run(path, 1.0f);
    EXPECT_FALSE(path.IsPlaying());
    ExpectAt(birdObject, {400.0f, 0.0f, 200.0f});
}

TEST_F(GroupPathTest, GoToEndPlacesAtTheEnd) {
    CGroupPathObject path;
    ASSERT_TRUE(path.Load(bird));
    path.AddObject(L"bird", &birdObject);
    path.Start();
    Run(path, 0.3f);
    // Called 0.3 seconds into the flight, it must give the same place as a full run and end the
    // playing.
    path.GoToEnd();
    EXPECT_FALSE(path.IsPlaying());
    ExpectAt(birdObject, {400.0f, 0.0f, 200.0f});
}

TEST_F(GroupPathTest, StopLeavesObjectsWhereTheyAre) {
    CGroupPathObject path;
    ASSERT_TRUE(path.Load(bird));
    path.AddObject(L"bird", &birdObject);
    path.Start();
    Run(path, 1.0f);
    path.Stop();
    // The path is updated for another second after Stop; had it still been running, the bird would
    // have gone on to (400, 200).
    Run(path, 1.0f);
    ExpectAt(birdObject, {0.0f, 0.0f, 300.0f});
}

TEST_F(GroupPathTest, EndlessPathReportsItAndWraps) {
    CGroupPathObject path;
    ASSERT_TRUE(path.Load(lantern));
    EXPECT_TRUE(path.IsInfinity());
    // The name picks the track and the object can be anything, so the bird's object follows the
    // lantern's path here.
    path.AddObject(L"lantern", &birdObject);
    path.Start();
    Run(path, 10.5f);
    EXPECT_TRUE(path.IsPlaying());
    ExpectAt(birdObject, {10.0f, 0.0f, 0.0f});

    // The counterpart: a path that ends must not report itself as endless.
    CGroupPathObject once;
    ASSERT_TRUE(once.Load(bird));
    EXPECT_FALSE(once.IsInfinity());
}

TEST_F(GroupPathTest, CopiesKeepTheDataAndTheirOwnObjects) {
    CGroupPathObject loaded;
    ASSERT_TRUE(loaded.Load(bird));
    loaded.AddObject(L"bird", &birdObject);
    CGroupPathObject copy;
    copy = loaded;
    // The assignment brings the path data over, and emptying the copy's object list must leave the
    // one object attached to the original.
    copy.ClearObjects();
    EXPECT_EQ(copy.GetObjectCount(), 0);
    EXPECT_EQ(loaded.GetObjectCount(), 1);
    ASSERT_TRUE(copy.AddObject(L"shadow", &shadowObject));
    // A name that is not among the loaded paths is refused, and the object is not attached.
    EXPECT_FALSE(copy.AddObject(L"no_such_path", &shadowObject));
    copy.Start();
    ExpectAt(shadowObject, {-400.0f, 0.0f, -100.0f});
    // Release both drops the attached objects and ends the playing started above.
    copy.Release();
    EXPECT_EQ(copy.GetObjectCount(), 0);
    EXPECT_FALSE(copy.IsPlaying());
}

// One row per broken definition: whether it still loads, and how many paths it keeps.
TEST(GroupPathData, BadDefinitions) {
    struct SCase {
        const char* xml;
        bool loads;
        size_t tracks;
    };
    // In order: no path, a path without keys, a path without a name, a time that is not a number,
    // a negative time, a missing Z, a coordinate out of range, and two paths whose names differ
    // just in case. The last one loads but keeps a single track, as names are compared without
    // case.
    const SCase cases[] = {
        {"<GroupPath Name='g'/>", false, 0},
        {"<GroupPath Name='g'><Path Name='a'/></GroupPath>", false, 0},
        {"<GroupPath Name='g'><Path><Key Time='0' X='0' Y='0' Z='0'/></Path></GroupPath>", false,
         0},
        {"<GroupPath Name='g'><Path Name='a'><Key Time='x' X='0' Y='0' Z='0'/></Path></GroupPath>",
         false, 0},
        {"<GroupPath Name='g'><Path Name='a'><Key Time='-1' X='0' Y='0' Z='0'/></Path>"
         "</GroupPath>",
         false, 0},
        {"<GroupPath Name='g'><Path Name='a'><Key Time='0' X='0' Y='0'/></Path></GroupPath>", false,
         0},
        {"<GroupPath Name='g'><Path Name='a'><Key Time='0' X='1e30' Y='0' Z='0'/></Path>"
         "</GroupPath>",
         false, 0},
        {"<GroupPath Name='g'><Path Name='a'><Key Time='0' X='0' Y='0' Z='0'/></Path>"
         "<Path Name='A'><Key Time='0' X='0' Y='0' Z='0'/></Path></GroupPath>",
         true, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.xml);
        TiXmlDocument document;
        // The rows are well-formed XML, so a refusal comes from ReadGroupPath and not from the
        // parser.
        document.Parse(c.xml);
        qmxgame::SGroupPathData data;
        EXPECT_EQ(qmxgame::ReadGroupPath(document.RootElement(), data), c.loads);
        // Checked for refused rows as well: a failed read must leave no tracks behind.
        EXPECT_EQ(data.tracks.size(), c.tracks);
    }
}

TEST(GroupPathData, KeysAreSortedAndDurationDefaultsToTheLastKey) {
    TiXmlDocument document;
    document.Parse(
        "<GroupPath Name='g'><Path Name='a'><Key Time='3' X='30' Y='0' Z='0'/>"
        "<Key Time='1' X='10' Y='0' Z='0'/></Path></GroupPath>");
    qmxgame::SGroupPathData data;
    ASSERT_TRUE(qmxgame::ReadGroupPath(document.RootElement(), data));
    // The definition gives no duration, and the key at 3 is written first, so this is the latest
    // time and not the last key in the file.
    EXPECT_FLOAT_EQ(data.duration, 3.0f);
    // Time 2 is halfway between the keys at 1 and 3, so x is 10 + 0.5 * 20 = 20.
    EXPECT_FLOAT_EQ(data.Sample(0, 2.0f).x, 20.0f);
    EXPECT_FLOAT_EQ(data.Sample(0, 0.0f).x, 10.0f);  // held before the first key
}

}  // namespace
