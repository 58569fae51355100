// Path objects: built from the path file, started in the background or waited for as mode
// 7, updated, stopped and finished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "SceneTestData.h"
#include "qmxgame/BaseGeometryObject.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

// A gull and its shadow fly for two seconds; the lantern swings without end; the boat
// rows for one second.
constexpr const char* kPathFile = R"(<?xml version="1.0" encoding="utf-8"?>
<Level>
  <Pathes>
    <GroupPath Name="flight" Duration="2.0">
      <Path Name="bird"><Key Time="0" X="-400" Y="0" Z="200"/><Key Time="2" X="400" Y="0" Z="200"/></Path>
      <Path Name="shadow"><Key Time="0" X="-400" Y="0" Z="-100"/><Key Time="2" X="400" Y="0" Z="-100"/></Path>
    </GroupPath>
    <GroupPath Name="swing" Duration="1.0" Infinity="1">
      <Path Name="lantern"><Key Time="0" X="-10" Y="0" Z="0"/><Key Time="1" X="10" Y="0" Z="0"/></Path>
    </GroupPath>
    <GroupPath Name="row" Duration="1.0">
      <Path Name="boat"><Key Time="0" X="0" Y="0" Z="0"/><Key Time="1" X="100" Y="0" Z="0"/></Path>
    </GroupPath>
    <GroupPath Name="flight" Duration="9.0">
      <Path Name="bird"><Key Time="0" X="0" Y="0" Z="0"/><Key Time="9" X="1" Y="0" Z="0"/></Path>
    </GroupPath>
  </Pathes>
  <PathObject Name="gull" PathGroup="flight">
    <bird Obj="S_gull" StartVisible="1" EndVisible="0"/>
    <shadow Obj="S_shadow"/>
    <shadow Obj="S_gull"/>
  </PathObject>
  <PathObject Name="gull" PathGroup="row">
    <boat Obj="S_boat"/>
  </PathObject>
  <PathObject Name="lamp" PathGroup="swing">
    <lantern Obj="S_lantern"/>
  </PathObject>
  <PathObject Name="boat" PathGroup="row">
    <boat Obj="S_boat"/>
  </PathObject>
  <PathObject Name="ghost" PathGroup="row">
    <boat Obj="S_nowhere"/>
    <boat Obj="S_empty"/>
    <boat/>
  </PathObject>
  <PathObject Name="lost" PathGroup="storm">
    <boat Obj="S_boat"/>
  </PathObject>
</Level>
)";

// Records with plain objects the paths can move, end actions recorded by name, and a
// small mode list that enters mode 7 when it becomes current, as the scene's queue does.
class CPathScene : public CBaseBack {
public:
    using CBaseBack::CBaseBack;
    // Adds a record at the end of the list and returns its index. Without an object it gives a
    // record that can be found by name but that a path cannot move, as "S_empty" needs.
    int Add(const std::wstring& name, bool withObject = true) {
        const int index = static_cast<int>(mRenderObjects.size());
        AddRecord(name, L"", index);
        if (withObject)
            mRenderObjects[index].Object = new qmxgame::CBaseGeometryObject(mGameCore);
        return index;
    }
    // The index is used unchecked, so the name must be one that was added. The result is null if
    // the record has no object or one of another class.
    qmxgame::CBaseGeometryObject* Geometry(const std::wstring& name) {
        return dynamic_cast<qmxgame::CBaseGeometryObject*>(
            mRenderObjects[FindObjectIndex(name)].Object);
    }
    int RunAction(const std::wstring& name, int, const SActionCommand*, int) override {
        actions.push_back(name);
        return 1;
    }
    // Enters mode 7 only if the list was empty before the push. A later 7 waits, and PopMode
    // enters it when it comes to the front.
    void PushMode(int mode, int param) override {
        mModes.push_back(mode);
        if (mModes.size() == 1 && mode == 7)
            EnterPathMode(param);
    }
    // The front is erased before the next mode is entered, because EnterPathMode may itself pop at
    // once when its path is already running; the list must be up to date by then. The call is
    // counted even if the list is empty.
    void PopMode(int param) override {
        ++pops;
        if (!mModes.empty())
            mModes.erase(mModes.begin());
        if (!mModes.empty() && mModes.front() == 7)
            EnterPathMode(param);
    }
    std::vector<std::wstring> actions;
    int pops = 0;
};

class ScenePathsTest : public ::testing::Test {
protected:
    // The order matters: loading reads the file and looks up the records by name, so both must be
    // there first. "S_empty" is added without an object to make its entry unusable.
    void SetUp() override {
        data.WriteLevelFile("paths_path.xml", kPathFile);
        for (const wchar_t* name : {L"S_gull", L"S_shadow", L"S_lantern", L"S_boat"})
            scene.Add(name);
        scene.Add(L"S_empty", false);
        ASSERT_EQ(scene.LoadPathObjects(kPath), 1);
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            scene.UpdatePathObjects(dt);
    }
    const std::wstring kPath = L"Data\\Level\\paths_path.xml";
    // Declared before the scene, which is built with the address of its core and must be destroyed
    // before it.
    SceneTestData data;
    CPathScene scene{&data.core};
};

TEST_F(ScenePathsTest, FirstDefinitionsAndEntriesWinAndUnusablePathObjectsAreNotMade) {
    const std::vector<SPathObject>& paths = scene.GetPathObjects();
    // Six path objects are written and three are made. The second "gull" repeats a name, "lost"
    // names a group that does not exist, and "ghost" has no usable entry: one record is unknown,
    // one has no object and one entry names none.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0].Name, L"gull");
    EXPECT_EQ(paths[1].Name, L"lamp");
    EXPECT_EQ(paths[2].Name, L"boat");
    // The first "flight" lasts two seconds; "S_gull" follows "bird" only.
    EXPECT_EQ(paths[0].Group.GetDuration(), 2.0f);
    // Three entries are written. The last would move "S_gull" along "shadow" as well, but that
    // record already follows "bird", and one object cannot follow two paths.
    ASSERT_EQ(paths[0].Entries.size(), 2u);
    EXPECT_EQ(paths[0].Entries[0].Record, scene.FindObjectIndex(L"S_gull"));
    EXPECT_EQ(paths[0].Entries[0].StartVisible, 1);
    EXPECT_EQ(paths[0].Entries[0].EndVisible, 0);
    // The file gives no such attribute for this entry, and -1 keeps "not given" apart from an
    // explicit 0.
    EXPECT_EQ(paths[0].Entries[0].SaveEndPos, -1);
    EXPECT_EQ(paths[0].Entries[1].PathName, L"shadow");
    EXPECT_EQ(paths[0].Group.GetObjectCount(), 2);
    EXPECT_EQ(LogCount(L"LoadPathObjects: No find group path lost for pathobject storm"), 1);
}

TEST_F(ScenePathsTest, AfterUnLoadAndLoadTheFirstRecordsMoveTheNewObjects) {
    const int gull = scene.FindObjectIndex(L"S_gull");
    // Without the keep flag, unloading drops the record's object, so the path group must let go of
    // it as well; the zero count below shows that it did.
    scene.GetRenderObjects()[gull].KeepOnUnload = 0;
    ASSERT_EQ(scene.UnLoad(3), 1);
    EXPECT_EQ(scene.GetPathObjects()[0].Group.GetObjectCount(), 0);
    // The effect loader would make the record's object anew.
    scene.GetRenderObjects()[gull].Object = new qmxgame::CBaseGeometryObject(&data.core);
    // The second load does not append the three path objects again. It keeps them and binds their
    // entries to the objects that the records hold now.
    ASSERT_EQ(scene.LoadPathObjects(kPath), 1);
    ASSERT_EQ(scene.GetPathObjects().size(), 3u);
    EXPECT_EQ(scene.GetPathObjects()[0].Group.GetObjectCount(), 2);
    scene.StartPathObject(L"gull", L"", 0);
    Frames(1, 1.0f);
    // One of the two seconds has passed, so the gull is halfway between x = -400 and x = 400.
    EXPECT_NEAR(scene.Geometry(L"S_gull")->GetPosition3D().x, 0.0f, 1e-3f);
}

TEST_F(ScenePathsTest, BackgroundPathsEndWithTheirSettingsAndActionsInListOrder) {
    const int gull = scene.FindObjectIndex(L"S_gull");
    // Hidden first, so that the 1 after the start can come only from the entry's StartVisible.
    scene.GetRenderObjects()[gull].Visible = 0;
    scene.StartPathObject(L"boat", L"a_boat", 0);
    scene.StartPathObject(L"gull", L"a_gull", 0);
    EXPECT_EQ(scene.GetRenderObjects()[gull].Visible, 1);
    // The boat's path lasts one second and the gull's two, so this frame ends the boat alone and
    // the next one ends the gull.
    Frames(1, 1.0f);
    EXPECT_EQ(scene.actions, std::vector<std::wstring>{L"a_boat"});
    Frames(1, 1.0f);
    EXPECT_EQ(scene.actions, (std::vector<std::wstring>{L"a_boat", L"a_gull"}));
    EXPECT_EQ(scene.GetRenderObjects()[gull].Visible, 0);
    EXPECT_TRUE(scene.GetRunningPaths().empty());

    // Both end in the same frame: the order of the running list.
    scene.actions.clear();
    scene.StartPathObject(L"gull", L"a_gull", 0);
    scene.StartPathObject(L"boat", L"a_boat", 0);
    // One frame of 2 s outlasts both paths. The boat would have been through after the first
    // second, yet the gull's action comes first because the gull was started first.
    Frames(1, 2.0f);
    EXPECT_EQ(scene.actions, (std::vector<std::wstring>{L"a_gull", L"a_boat"}));
}

TEST_F(ScenePathsTest, RestartingARunningPathRunsItsOldEndActionAtOnce) {
    scene.StartPathObject(L"boat", L"a_first", 0);
    Frames(1, 0.5f);
    // Starting a path that is under way first closes the old run with its end action, so a script
    // waiting for "a_first" is not left hanging. The path is in the running list once, not twice.
    scene.StartPathObject(L"boat", L"a_second", 0);
    EXPECT_EQ(scene.actions, std::vector<std::wstring>{L"a_first"});
    ASSERT_EQ(scene.GetRunningPaths().size(), 1u);
    // One second has passed since the first start but only half a second since the restart, so
    // "a_second" is not due yet.
    Frames(1, 0.5f);
    EXPECT_EQ(scene.actions.size(), 1u) << "restarted from its start";
    Frames(1, 0.5f);
    EXPECT_EQ(scene.actions, (std::vector<std::wstring>{L"a_first", L"a_second"}));
}

TEST_F(ScenePathsTest, WaitedPathsPlayInTurnEachEndingWithItsAction) {
    scene.StartPathObject(L"boat", L"a_boat", 1);
    scene.StartPathObject(L"gull", L"a_gull", 1);
    EXPECT_EQ(scene.GetModes(), (std::vector<int32_t>{7, 7}));
    // Both starts pushed a mode 7, but the gull's path is merely queued: it begins when its mode
    // becomes current.
    ASSERT_EQ(scene.GetRunningPaths().size(), 1u);
    EXPECT_EQ(scene.GetRunningPaths()[0].Waited, 1);
    // The boat's end runs its action and pops its mode, and the pop enters the second 7, which
    // starts the gull's path.
    Frames(1, 1.0f);
    EXPECT_EQ(scene.actions, std::vector<std::wstring>{L"a_boat"});
    EXPECT_EQ(scene.GetModes(), std::vector<int32_t>{7});
    Frames(1, 1.0f);
    // The gull needs two full seconds from its own turn. The second in which the boat was rowing
    // does not count for it.
    EXPECT_EQ(scene.actions.size(), 1u);
    Frames(1, 1.0f);
    EXPECT_EQ(scene.actions, (std::vector<std::wstring>{L"a_boat", L"a_gull"}));
    EXPECT_TRUE(scene.GetModes().empty());
    // One pop for each path that ended. A further one would take away a mode that belongs to
    // something else.
    EXPECT_EQ(scene.pops, 2);
}

TEST_F(ScenePathsTest, WaitingForAPathThatRunsInTheBackgroundPopsAtOnce) {
    scene.StartPathObject(L"boat", L"a_background", 0);
    // The boat is already moving in the background, so entering mode 7 finds nothing to start and
    // pops again. Otherwise the mode would wait for the end of a run that is not its own.
    scene.StartPathObject(L"boat", L"a_waited", 1);
    EXPECT_EQ(scene.pops, 1);
    EXPECT_TRUE(scene.GetModes().empty());
    EXPECT_TRUE(scene.GetQueuedPaths().empty());
    ASSERT_EQ(scene.GetRunningPaths().size(), 1u);
    // The background run goes on with its own end action; the waiting request has not replaced it.
    EXPECT_EQ(scene.GetRunningPaths()[0].EndAction, L"a_background");
}

TEST_F(ScenePathsTest, FinishingAndStoppingSpareEndlessPaths) {
    scene.StartPathObject(L"lamp", L"a_lamp", 0);
    scene.StartPathObject(L"boat", L"a_boat", 0);
    // Finishing ends the boat's run early and still runs its action. The lamp's group is marked
    // endless and has no end to be brought to, so it is passed over.
    scene.FinishPathGroups(1);
    EXPECT_EQ(scene.actions, std::vector<std::wstring>{L"a_boat"});
    scene.FinishPathGroups(1);
    ASSERT_EQ(scene.GetRunningPaths().size(), 1u) << "the endless lamp swings on";
    EXPECT_EQ(scene.GetRunningPaths()[0].EndAction, L"a_lamp");
    // Ten seconds are ten times the length of the swing, and the run is still in the list.
    Frames(10, 1.0f);
    EXPECT_EQ(scene.GetRunningPaths().size(), 1u);

    // Without "all" only a waited path of a current mode 7 ends.
    scene.FinishPathGroups(0);
    EXPECT_EQ(scene.GetRunningPaths().size(), 1u);

    EXPECT_EQ(scene.actions.size(), 1u);
    // The second argument decides about the end action: with 0 the run is dropped silently, with
    // 1, as further down, "a_lamp" is run. Stopping by name also ends an endless path, which
    // finishing does not.
    scene.StopPathGroups(L"lamp", 0);
    EXPECT_TRUE(scene.GetRunningPaths().empty());
    EXPECT_EQ(scene.actions.size(), 1u);
    scene.StartPathObject(L"lamp", L"a_lamp", 0);
    scene.StopPathGroups(L"lamp", 1);
    EXPECT_EQ(scene.actions.back(), L"a_lamp");
}

TEST_F(ScenePathsTest, LeavingModeSevenFinishesItsPath) {
    scene.StartPathObject(L"gull", L"a_gull", 1);
    // With 0 the path keeps running after its mode is left; with 1, as below, it is finished at
    // once.
    scene.LeavePathMode(0);
    EXPECT_EQ(scene.GetRunningPaths().size(), 1u);
    scene.LeavePathMode(1);
    EXPECT_TRUE(scene.GetRunningPaths().empty());
    EXPECT_EQ(scene.actions, std::vector<std::wstring>{L"a_gull"});
    // Finishing puts the object at the last key of its path, x = 400, although no frame has been
    // played. Whatever relies on the end position finds it there.
    EXPECT_NEAR(scene.Geometry(L"S_gull")->GetPosition3D().x, 400.0f, 1e-3f);
}

TEST_F(ScenePathsTest, EnteringTheSceneDropsRunsWithoutTheirEndSettings) {
    const int gull = scene.FindObjectIndex(L"S_gull");
    scene.StartPathObject(L"gull", L"a_gull", 0);
    scene.StartPathObject(L"boat", L"a_boat", 1);
    // The boat's mode 7 is current, so this one waits. Together with the gull in the background,
    // both the running and the queued list now hold something to drop.
    scene.StartPathObject(L"lamp", L"a_lamp", 1);
    scene.ResetPaths();
    EXPECT_TRUE(scene.GetRunningPaths().empty());
    EXPECT_TRUE(scene.GetQueuedPaths().empty());
    EXPECT_EQ(scene.GetRenderObjects()[gull].Visible, 1) << "EndVisible 0 not applied";
    EXPECT_TRUE(scene.actions.empty());
}

// The name is looked up before anything is queued. A mode 7 pushed for an unknown path object
// would stand in the list with no path to end it.
TEST_F(ScenePathsTest, AnUnknownPathObjectIsLoggedAndPushesNoMode) {
    scene.StartPathObject(L"kite", L"a_kite", 1);
    EXPECT_EQ(LogCount(L"StartPathObject: No find path object kite"), 1);
    EXPECT_TRUE(scene.GetModes().empty());
    EXPECT_TRUE(scene.GetQueuedPaths().empty());
}

}  // namespace
