/*
 * Checks where a scene's saved values go and how they come back, for a level and for a region that
 * has the level as its parent. Both write to the global CurrentUser: the level into OwnInfo of its
 * entry, the region into RegionInfos of that same entry under its own name. The tests save by list
 * index or by name, read back by another route, and then look at the raw entry. Most need only
 * Init, because records have names before any model is loaded.
 */
#include <gtest/gtest.h>

#include "Levels/BaseBack.h"
#include "SceneTestData.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using qmxmath::Vec3;
using testing_support::SceneTestData;

// A level and one of its close-up regions, both reading the demo level's logic file.
class BaseBackSaveTest : public ::testing::Test {
protected:
    // Names and parent have to be set before anything is saved, since they decide the entry and
    // the map key. Both scenes read the same level file, so an index means the same record in
    // each.
    void SetUp() override {
        ASSERT_EQ(level.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        level.SetName(L"Back_Wharf.xml");
        ASSERT_EQ(region.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        region.SetName(L"Region_NetShed.xml");
        region.SetParent(&level);
    }
    // Uses at(), which throws when the entry is missing, so reading through this helper cannot
    // create the entry whose existence is being tested.
    SBackSaveInfo& Entry() { return CurrentUser.BackSaveInfos.at(L"Back_Wharf.xml"); }

    // A position in the level file's record list, valid for both scenes; it has to change if
    // records are inserted before the door.
    static constexpr int kDoor = 3;  // S_lamp_room_door / T_lamp_room_door

    // Comes first because both scenes hold a pointer to its core; the level comes before the
    // region that points to it as parent.
    SceneTestData data;
    CBaseBack level{&data.core};
    CBaseBack region{&data.core};
};

TEST_F(BaseBackSaveTest, LevelSavesUnderItsOwnNameAndAnswersUnderEitherName) {
    EXPECT_TRUE(level.SaveVisible(kDoor, 0));
    ASSERT_EQ(Entry().OwnInfo.Records.size(), 1u);
    // Saved by index, the record is stored under its model name. Asking by the mesh name below
    // still finds it.
    EXPECT_EQ(Entry().OwnInfo.Records[0].Name, L"S_lamp_room_door");
    int visible = -1;
    EXPECT_TRUE(level.GetSavedVisibleByName(L"T_lamp_room_door", visible));
    EXPECT_EQ(visible, 0);
}

TEST_F(BaseBackSaveTest, RegionSavesIntoItsParentsRegionMap) {
    EXPECT_TRUE(region.SaveVisible(kDoor, 0));
    // The region's value lives inside the parent's entry but apart from the parent's own records,
    // so the level does not see it, as the last check shows.
    EXPECT_TRUE(Entry().OwnInfo.Records.empty());
    ASSERT_EQ(Entry().RegionInfos.count(L"Region_NetShed.xml"), 1u);
    EXPECT_EQ(Entry().RegionInfos.at(L"Region_NetShed.xml").Records.size(), 1u);
    int visible = -1;
    EXPECT_TRUE(region.GetSavedVisibleByName(L"S_lamp_room_door", visible));
    EXPECT_EQ(visible, 0);
    EXPECT_FALSE(level.GetSavedVisibleByName(L"S_lamp_room_door", visible));
}

// Runs the same round trips on both scenes, mixing index, model name and mesh name between saving
// and reading so that all three have to lead to the same record.
TEST_F(BaseBackSaveTest, EveryValueKindRoundTripsOnBothForms) {
    for (CBaseBack* scene : {&level, &region}) {
        SCOPED_TRACE(qmxcore::ToUtf8(scene->GetName()));
        int out = -1;
        // The outputs start at values no check expects, so a getter has to write them to pass.
        float f = -1.0f;
        Vec3 p;
        EXPECT_TRUE(scene->SaveStateByName(L"T_lamp_room_door", 3));
        EXPECT_TRUE(scene->GetSavedState(kDoor, out) && out == 3);
        EXPECT_TRUE(scene->SaveClickable(kDoor, 0));
        EXPECT_TRUE(scene->GetSavedClickableByName(L"S_lamp_room_door", out) && out == 0);
        EXPECT_TRUE(scene->SaveUpdate(kDoor, 0));
        EXPECT_TRUE(scene->GetSavedUpdate(kDoor, out) && out == 0);
        EXPECT_TRUE(scene->SaveRender2D(kDoor, 0));
        EXPECT_TRUE(scene->GetSavedRender2D(kDoor, out) && out == 0);
        EXPECT_TRUE(scene->SaveTopRender(kDoor, 1));
        EXPECT_TRUE(scene->GetSavedTopRender(kDoor, out) && out == 1);
        EXPECT_TRUE(scene->SaveAlwaysPick(kDoor, 1));
        EXPECT_TRUE(scene->GetSavedAlwaysPick(kDoor, out) && out == 1);
        EXPECT_TRUE(scene->SaveIntByName(L"S_lamp_room_door", 42));
        EXPECT_TRUE(scene->GetSavedInt(kDoor, out) && out == 42);
        EXPECT_TRUE(scene->SaveFloat(kDoor, 0.5f));
        EXPECT_TRUE(scene->GetSavedFloatByName(L"T_lamp_room_door", f) && f == 0.5f);
        EXPECT_TRUE(scene->SavePositionValueByName(L"S_lamp_room_door", {1.0f, 2.0f, 3.0f}));
        EXPECT_TRUE(scene->GetSavedPosition(kDoor, p) && p == Vec3(1.0f, 2.0f, 3.0f));
        EXPECT_TRUE(scene->HasSavedObject(kDoor));

        // Only the name is filled in; the call finds the record by it and copies the saved values
        // into this one.
        SObjectSaveInfo record;
        record.Name = L"S_lamp_room_door";
        EXPECT_TRUE(scene->GetSavedObject(record));
        EXPECT_EQ(record.IntValue, 42);

        // The methods share one signature, so a list of member pointers can run them all. It has
        // to cover every kind saved above, or the record would survive the check below. No visible
        // value was saved here, so clearing an unset value is covered too.
        for (auto clear : {&CBaseBack::ClearSavedVisible, &CBaseBack::ClearSavedState,
                           &CBaseBack::ClearSavedPosition, &CBaseBack::ClearSavedClickable,
                           &CBaseBack::ClearSavedUpdate, &CBaseBack::ClearSavedRender2D,
                           &CBaseBack::ClearSavedTopRender, &CBaseBack::ClearSavedAlwaysPick,
                           &CBaseBack::ClearSavedInt, &CBaseBack::ClearSavedFloat})
            (scene->*clear)(kDoor);
        // A record whose last value is cleared is gone.
        EXPECT_FALSE(scene->HasSavedObjectByName(L"T_lamp_room_door"));
    }
}

// An unknown name makes saving, reading and removing answer false, leaves the output at 7, and
// does not even create an empty entry for the level.
TEST_F(BaseBackSaveTest, UnknownNamesChangeNothing) {
    int out = 7;
    EXPECT_FALSE(level.SaveVisibleByName(L"S_nothing", 0));
    EXPECT_FALSE(level.GetSavedStateByName(L"S_nothing", out));
    EXPECT_FALSE(level.RemoveSavedObjectByName(L"S_nothing"));
    level.ClearSavedVisibleByName(L"S_nothing");
    EXPECT_EQ(out, 7);
    EXPECT_TRUE(CurrentUser.BackSaveInfos.empty());
}

TEST_F(BaseBackSaveTest, SavedPositionComesFromTheObjectOrItsMeshOrIsZero) {
    // Before the first Load no record has an object or a mesh.
    EXPECT_TRUE(level.SavePosition(kDoor));
    // The nines show that the zeros below were really read back and not left over.
    Vec3 p(9.0f, 9.0f, 9.0f);
    EXPECT_TRUE(level.GetSavedPosition(kDoor, p));
    EXPECT_EQ(p, Vec3());

    // From here the door has a model, and the position saved is the model's current one, not the
    // one from the level file.
    ASSERT_EQ(level.Load(1), 1);
    auto* door = dynamic_cast<qmxgame::CStaticObject3D*>(level.GetRenderObjects()[kDoor].Object);
    door->SetPosition3D({4.0f, 5.0f, 6.0f});
    EXPECT_TRUE(level.SavePositionByName(L"S_lamp_room_door"));
    EXPECT_TRUE(level.GetSavedPosition(kDoor, p));
    EXPECT_EQ(p, Vec3(4.0f, 5.0f, 6.0f));

    const int path = level.FindTriangleIndex(L"TPOC_lighthouse_path");  // a mesh only
    // This record has a click mesh but no model, so the position is taken from the mesh.
    EXPECT_TRUE(level.SavePosition(path));
    EXPECT_TRUE(level.GetSavedPosition(path, p));
    EXPECT_EQ(p, level.GetRenderObjects()[path].TMesh->GetPosition3D());
}

// Asking whether save data exists must not create it, while GetSaveInfo creates an empty entry on
// demand.
TEST_F(BaseBackSaveTest, SaveInfoIsCreatedOnlyWhenAsked) {
    EXPECT_FALSE(level.HasSaveInfo());
    EXPECT_FALSE(region.HasSaveInfo());
    EXPECT_TRUE(CurrentUser.BackSaveInfos.empty());
    ASSERT_NE(level.GetSaveInfo(), nullptr);
    EXPECT_TRUE(level.HasSaveInfo());
    EXPECT_TRUE(level.GetSaveInfo()->Records.empty());

    // Starts again with a user who has no entries, so what appears next comes from the calls
    // below.
    CurrentUser = SUserInfo();
    // Answers false because there was no record to remove, yet looking for it has created the
    // level's entry.
    EXPECT_FALSE(level.RemoveSavedObject(kDoor));
    EXPECT_TRUE(level.HasSaveInfo());  // the empty entry stays

    SObjectSaveInfo record;
    record.Name = L"S_crate_1";
    record.SetVisible(0);
    // Answers false for a record that was not there before, although it is stored, as the count
    // shows.
    EXPECT_FALSE(region.PutSavedObject(record));
    EXPECT_EQ(Entry().RegionInfos.at(L"Region_NetShed.xml").Records.size(), 1u);
}

// Three rounds of saving and deleting show how far each call reaches. The values are saved again
// between rounds because the round before has removed them.
TEST_F(BaseBackSaveTest, RemovingAndClearingSaveInfo) {
    level.SaveVisible(kDoor, 0);
    region.SaveVisible(kDoor, 0);
    // Takes the region out of the parent's map and leaves the level's own record in place.
    region.RemoveSaveInfo();
    EXPECT_EQ(Entry().RegionInfos.count(L"Region_NetShed.xml"), 0u);
    EXPECT_EQ(Entry().OwnInfo.Records.size(), 1u);

    region.SaveVisible(kDoor, 0);
    // Regions are stored inside the level's entry, so removing that entry takes their records with
    // it.
    level.RemoveSaveInfo();
    EXPECT_FALSE(level.HasSaveInfo());
    EXPECT_FALSE(region.HasSaveInfo());

    level.SaveVisible(kDoor, 0);
    region.SaveVisible(kDoor, 0);
    // On a level the clearing form likewise drops the whole entry, regions included.
    level.ClearSaveInfo(0);
    EXPECT_FALSE(level.HasSaveInfo());
    EXPECT_FALSE(region.HasSaveInfo());
    EXPECT_TRUE(CurrentUser.BackSaveInfos.empty());

    // A region forgets only its own records inside its level's entry.
    level.SaveVisible(kDoor, 0);
    region.SaveVisible(kDoor, 0);
    region.ClearSaveInfo(0);
    EXPECT_FALSE(region.HasSaveInfo());
    EXPECT_TRUE(level.HasSaveInfo());
    EXPECT_EQ(Entry().OwnInfo.Records.size(), 1u);
}

// The region is loaded by itself, without its parent ever being loaded; the parent is needed only
// for its name, which leads to the saved entry.
TEST_F(BaseBackSaveTest, ApplySavedStatesRestoresARegionFromItsParentsEntry) {
    ASSERT_EQ(region.Load(1), 1);
    region.ResetObjects();
    region.SaveVisibleByName(L"S_crate_2", 0);
    // Index 9 is S_crate_2 in this level file. It is set visible by hand so that the 0 below can
    // come only from the saved state.
    region.GetRenderObjects()[9].Visible = 1;
    EXPECT_EQ(region.ApplySavedStates(), 1);
    EXPECT_EQ(region.GetRenderObjects()[9].Visible, 0);
}

}  // namespace
