/*
 * Drives a scene's object commands on the demo wharf and checks what they leave in three places:
 * the record list, the live model or mesh, and the player's save data in the global CurrentUser. A
 * record can be addressed by its NameModel (S_ names) or its TriangleModel (T_ names), and much of
 * the checking is about which of the two a method accepts. The fixture loads and resets the scene
 * first, so tests start from known flags and can tell a setter that saves from one that does not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Levels/BaseBack.h"
#include "SceneTestData.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

// Gives the tests a loaded wharf scene with lookups that fetch records and saved values afresh at
// the point of checking.
class BaseBackObjectsTest : public ::testing::Test {
protected:
    // The order matters: Init has to fill the record list before Load can make models and meshes
    // for it, and ResetObjects then puts the flags at their starting values. The name set here is
    // the key under which Saved() and HasBack look for the scene's entry. A failed ASSERT in SetUp
    // keeps the test body from running.
    void SetUp() override {
        ASSERT_EQ(back.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        back.SetName(L"Back_Wharf.xml");
        ASSERT_EQ(back.Load(1), 1);
        back.ResetObjects();
    }
    // Records by name: the scene's list grows as the wharf does.
    int Index(const wchar_t* name) { return back.FindObjectIndex(name); }
    // Returns a reference into the scene's own list, so tests can also write flags through it. The
    // lookup goes by model name, which is why results of T_ commands are read back under the S_
    // name.
    SRenderObject& At(const wchar_t* name) { return back.GetRenderObjects()[Index(name)]; }
    // Creates the entry when there is none, so a test that expects no saving has to ask HasBack
    // and leave this alone.
    const SBaseSaveInfo& Saved() { return CurrentUser.FindOrCreateBack(L"Back_Wharf.xml").OwnInfo; }

    // Declared before the scene because the scene takes a pointer to its core; members are
    // destroyed in reverse order, so the core outlives the scene.
    SceneTestData data;
    CBaseBack back{&data.core};
};

TEST_F(BaseBackObjectsTest, CollectObjectsByMaskScansItsRange) {
    struct SCase {
        const wchar_t* mask;
        int first;
        int last;
        std::vector<int> expected;
    };
    // Expected results are list positions, looked up by name so that new records in the level file
    // do not break the table.
    const int crate1 = Index(L"S_crate_1");
    const int crate2 = Index(L"S_crate_2");
    const int crate3 = Index(L"S_crate_3");
    const int rope2 = Index(L"S_rope_2");
    const SCase cases[] = {
        {L"S_crate_", 3, 3, {crate3}},                  // first >= last: 3 to 1000
        {L"S_crate_", 0, 5, {crate1, crate2, crate3}},  // first 0 reads as 1
        {L"S_crate_", -4, 2, {crate1, crate2}},         // negative first too
        {L"T_crate_", 1, 5, {crate2}},  // by TriangleModel when no NameModel matches
        {L"S_rope_", 2, 1, {rope2}},    // up to 1000
        {L"s_crate_", 1, 5, {}},        // names compare exactly
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.mask) + " " + std::to_string(c.first) + " " +
                     std::to_string(c.last));
        // The stale 99 is in no expected list, so a call that appended to the vector without
        // emptying it would fail, even in the row that matches nothing.
        std::vector<int> found = {99};
        back.CollectObjectsByMask(c.mask, c.first, c.last, found);
        EXPECT_EQ(found, c.expected);
    }
}

// With a "..._0" record the two readings of a first number 0 differ: it reads as 1.
TEST_F(BaseBackObjectsTest, MaskRangeFromZeroSkipsTheZerothRecord) {
    // The records have model names only, and their list positions 0, 1 and 2 equal the numbers in
    // their names, so the expected result can be written as plain positions.
    data.WriteLevelFile("Back_Piles.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="Back_Wharf.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject>
    <Object NameModel="S_pile_0"/>
    <Object NameModel="S_pile_1"/>
    <Object NameModel="S_pile_2"/>
  </RenderObject>
  <Info>
  </Info>
</Level>
)");
    CBaseBack piles{&data.core};
    ASSERT_EQ(piles.Init(L"Data\\Level\\Back_Piles.xml"), 1);
    // Shows that the zeroth record exists, so its absence from the results below comes from the
    // range and not from a missing object.
    ASSERT_EQ(piles.FindObjectIndex(L"S_pile_0"), 0);
    // All three starts scan 1 to 5. Numbers 3, 4 and 5 have no record and are passed over, which
    // leaves {1, 2}.
    for (int first : {0, -2, 1}) {
        SCOPED_TRACE(first);
        std::vector<int> found;
        piles.CollectObjectsByMask(L"S_pile_", first, 5, found);
        EXPECT_EQ(found, (std::vector<int>{1, 2}));
    }
}

TEST_F(BaseBackObjectsTest, TypedLookupOfTheWrongClassLogsAndAnswersNull) {
    EXPECT_NE(back.GetPointObject<qmxgame::CStaticObject3D>(L"S_crate_1"), nullptr);
    EXPECT_EQ(back.GetPointObject<qmxgame::CStaticObject3D>(L"S_nothing"), nullptr);
    // Has to be checked before the next lookup: an unknown name also answers null but leaves no
    // cast message, so the log tells the two cases apart.
    EXPECT_EQ(LogCount(L"Invalid dynamic cast"), 0);
    EXPECT_EQ(back.GetPointObject<qmxgame::CTriangleObject3D>(L"S_crate_1"), nullptr);
    EXPECT_EQ(
        LogCount(L"Invalid dynamic cast.!!! BackName = Back_Wharf.xml ObjectName = S_crate_1"), 1);
    const auto& entries = qmxcore::CoreLog().Entries();
    // back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().source, "Include/Levels/BaseBack");
}

// These setters change the running scene without touching the save data. They differ in which name
// they accept, so some calls use the name that has to be ignored.
TEST_F(BaseBackObjectsTest, FlagSettersWithoutSavingResolveTheirOwnIndex) {
    back.SetObjectVisibleFlag(L"S_crate_2", 0);
    back.SetObjectUpdateFlag(L"S_crate_2", 0);
    back.SetObjectClickableFlag(L"S_crate_2", 0);  // TriangleModel only: no change
    back.SetObjectClickableFlag(L"T_crate_2", 2);
    back.SetCustomRender(L"S_crate_2", 1);
    back.SetObjectZEnable(L"T_crate_2", 1);  // NameModel only: no change
    back.SetObjectRender2D(L"S_crate_2", 0);
    const SRenderObject& crate = At(L"S_crate_2");
    EXPECT_EQ(crate.Visible, 0);
    EXPECT_EQ(crate.Update, 0);
    EXPECT_EQ(crate.Clickable, 2);
    EXPECT_EQ(crate.CustomRender, 1);
    EXPECT_EQ(crate.ZTest, 0);
    // SetObjectRender2D reaches the model and leaves the record's own Render2D at 1; the next
    // check sees the 0 on the model.
    EXPECT_EQ(crate.Render2D, 1);
    EXPECT_EQ(dynamic_cast<qmxgame::CStaticObject3D*>(crate.Object)->GetRender2D(), 0);
    // A single save by any of the setters would have created this entry.
    EXPECT_FALSE(CurrentUser.HasBack(L"Back_Wharf.xml"));
}

// The Obj commands both change the record and store the value, so the same calls are checked in
// the list, in the save data and through the Is queries.
TEST_F(BaseBackObjectsTest, CommandSettersChangeTheRecordAndSave) {
    back.SetObjVisible(L"S_crate_2", 0, L"", 0);
    back.SetObjVisible(L"T_rope_1", 0, L"", 1);  // found by its click mesh
    back.SetObjTriVisible(L"T_crate_2", 0);
    back.SetObjTriVisible(L"S_crate_1", 0);  // by TriangleModel only: nothing
    back.SetObjTopRender(L"S_crate_3", 0);
    back.SetObjUpdate(L"S_rope_2", 0);
    back.SetObjRender2D(L"S_brass_key", 0);
    back.SetObjVisible(L"S_nothing", 0, L"", 0);

    EXPECT_EQ(At(L"S_crate_2").Visible, 0);
    EXPECT_EQ(At(L"S_rope_1").Visible, 0);
    EXPECT_EQ(At(L"S_crate_2").Clickable, 0);
    EXPECT_EQ(At(L"S_crate_1").Clickable, 1);
    // The record ends at RenderKind 2 while the save data keeps the 0 that was passed, as the
    // GetTopRender check shows.
    EXPECT_EQ(At(L"S_crate_3").RenderKind, 2);
    EXPECT_EQ(At(L"S_rope_2").Update, 0);
    EXPECT_EQ(At(L"S_brass_key").Render2D, 0);

    // Starts at -1 so that a getter that returned true without writing a value could not pass for
    // a saved 0.
    int value = -1;
    const SBaseSaveInfo& saved = Saved();
    // Five records for six effective calls: the visible and clickable values of S_crate_2 share
    // one. The clickable call by model name and the call for S_nothing add none.
    EXPECT_EQ(saved.Records.size(), 5u);
    EXPECT_TRUE(saved.GetVisible(L"S_crate_2", nullptr, value) && value == 0);
    // The command named the mesh T_rope_1, but the value is found under the record's model name.
    EXPECT_TRUE(saved.GetVisible(L"S_rope_1", nullptr, value) && value == 0);
    EXPECT_TRUE(saved.GetClickable(L"S_crate_2", nullptr, value) && value == 0);
    EXPECT_TRUE(saved.GetTopRender(L"S_crate_3", nullptr, value) && value == 0);
    EXPECT_TRUE(saved.GetUpdate(L"S_rope_2", nullptr, value) && value == 0);
    EXPECT_TRUE(saved.GetRender2D(L"S_brass_key", nullptr, value) && value == 0);

    // The queries accept either name, and an unknown name answers false.
    EXPECT_FALSE(back.IsObjVisible(L"S_crate_2"));
    EXPECT_TRUE(back.IsObjVisible(L"T_brass_key"));
    EXPECT_FALSE(back.IsObjUpdate(L"T_rope_2"));
    EXPECT_FALSE(back.IsObjVisible(L"S_nothing"));
}

// The value 2 separates the two rules: by mesh name it counts as clickable because it is above 0,
// by model name it does not because it is not exactly 1.
TEST_F(BaseBackObjectsTest, ClickableTestCountsAnyPositiveByMeshButOnlyOneByName) {
    At(L"S_crate_2").Clickable = 2;
    EXPECT_TRUE(back.IsObjTriVisible(L"T_crate_2"));
    EXPECT_FALSE(back.IsObjTriVisible(L"S_crate_2"));
    At(L"S_crate_2").Clickable = 1;
    EXPECT_TRUE(back.IsObjTriVisible(L"S_crate_2"));
    EXPECT_FALSE(back.IsObjTriVisible(L"T_nothing"));
}

TEST_F(BaseBackObjectsTest, MasksReachEveryMemberOfTheFamily) {
    // The last two numbers are the range, so the mask stands for S_crate_1 to S_crate_3, and each
    // crate gets its own saved record.
    back.SetObjVisibleMask(L"S_crate_", 0, L"", 0, 1, 3);
    EXPECT_EQ(At(L"S_crate_1").Visible, 0);
    EXPECT_EQ(At(L"S_crate_2").Visible, 0);
    EXPECT_EQ(At(L"S_crate_3").Visible, 0);
    EXPECT_EQ(Saved().Records.size(), 3u);
    back.SetObjTriVisibleMask(L"T_rope_", 0, 1, 2);
    EXPECT_EQ(At(L"S_rope_1").Clickable, 0);
    EXPECT_EQ(At(L"S_rope_2").Clickable, 0);
}

TEST_F(BaseBackObjectsTest, CameraKeywordHidesTheObjectUntilTheZoomOut) {
    // With the CAMERA keyword the object is queued as a camera object and made fully transparent,
    // although the command asks for it to be visible.
    back.SetObjVisible(L"S_crate_1", 1, L"CAMERA", 0);
    ASSERT_EQ(back.GetCameraObjects().size(), 1u);
    EXPECT_EQ(back.GetCameraObjects()[0].Kind, L"object");
    EXPECT_EQ(back.GetCameraObjects()[0].Name, L"S_crate_1");
    EXPECT_EQ(At(L"S_crate_1").Object->GetAlpha(), 0.0f);
    // A name already queued is refused with 0 and not queued twice. The two ropes then bring the
    // list from 1 to 3; an accepted duplicate would have made it 4.
    EXPECT_EQ(back.AddCameraObject(L"object", L"", L"S_crate_1"), 0);
    back.AddCameraObjectsByMask(L"S_rope_", 1, 2);
    EXPECT_EQ(back.GetCameraObjects().size(), 3u);
}

// The InRegion forms need a parent scene, and this fixture sets none. Setters then leave this
// scene's own records and the save data alone, and queries answer false even for an object that is
// visible here.
TEST_F(BaseBackObjectsTest, RegionFormsWithoutAParentDoNothing) {
    back.SetObjVisibleInRegion(L"Region_NetShed.xml", L"S_crate_1", 0, L"", 0);
    back.SetObjTriVisibleInRegion(L"Region_NetShed.xml", L"T_crate_2", 0);
    back.SetObjUpdateInRegion(L"Region_NetShed.xml", L"S_crate_1", 0);
    back.SetObjVisibleMaskInRegion(L"Region_NetShed.xml", L"S_crate_", 0, L"", 0, 1, 3);
    EXPECT_FALSE(back.IsObjVisibleInRegion(L"Region_NetShed.xml", L"S_crate_1"));
    EXPECT_FALSE(back.IsObjUpdateInRegion(L"Region_NetShed.xml", L"S_crate_1"));
    EXPECT_FALSE(back.IsObjTriVisibleInRegion(L"Region_NetShed.xml", L"T_crate_2"));
    EXPECT_EQ(At(L"S_crate_1").Visible, 1);
    EXPECT_EQ(At(L"S_crate_2").Clickable, 1);
    EXPECT_FALSE(CurrentUser.HasBack(L"Back_Wharf.xml"));
}

TEST_F(BaseBackObjectsTest, ResetObjectTransformPutsTheModelBackOnItsMesh) {
    auto* crate = dynamic_cast<qmxgame::CStaticObject3D*>(At(L"S_crate_2").Object);
    // A copy taken before the move, so it still holds the loaded position when the reset is
    // checked.
    const qmxmath::Vec3 rest = crate->GetPosition3D();
    crate->SetPosition3D({1.0f, 1.0f, 1.0f});
    // The accessor returns a reference, so this replaces the scene's matrix. The reset has to hand
    // the new matrix to both the model and its click mesh, besides restoring the position.
    back.GetWorldMatrix() = qmxmath::Mat4::Translation(3.0f, 0.0f, 0.0f);
    back.ResetObjectTransform(L"T_crate_2");
    EXPECT_EQ(crate->GetPosition3D().x, rest.x);
    EXPECT_EQ(crate->GetWorldMatrix3D(), back.GetWorldMatrix());
    EXPECT_EQ(At(L"S_crate_2").TMesh->GetWorldMatrix3D(), back.GetWorldMatrix());
}

}  // namespace
