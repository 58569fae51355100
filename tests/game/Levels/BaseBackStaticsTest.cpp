/*
 * Follows the models and click meshes of a scene from Load through saved states, resets, portal
 * setup and world matrices to Release. The record is the centre of it all: it names a model and a
 * mesh, holds pointers to both, and carries the flags that decide who owns the model and which
 * matrix it gets. The fixture stops after Init, so each test chooses when to load. Portal tests
 * also change the global Height2D and the model files in the test's data folder, and the last test
 * covers models taken from a form.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AppSetting.h"
#include "Levels/BaseBack.h"
#include "SceneTestData.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using qmxmath::Vec3;
using testing_support::LogCount;
using testing_support::SceneTestData;

// Compares by axis with a tolerance of 0.001, since positions pass through matrix and node
// arithmetic.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class BaseBackStaticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(back.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        // RestoreFromSaveInfo looks for the saved entry under this name.
        back.SetName(L"Back_Wharf.xml");
    }
    // Tries the model name first and falls back to the mesh name, so S_ and T_ names both work.
    // The reference points into the scene's list and ends with it when the scene is released.
    SRenderObject& Record(const wchar_t* name) {
        const int index = back.FindObjectIndex(name);
        return back.GetRenderObjects()[index >= 0 ? index : back.FindTriangleIndex(name)];
    }
    // Null before Load and for records whose object is of another class.
    qmxgame::CStaticObject3D* Model(const wchar_t* name) {
        return dynamic_cast<qmxgame::CStaticObject3D*>(Record(name).Object);
    }

    SceneTestData data;
    CBaseBack back{&data.core};
};

TEST_F(BaseBackStaticsTest, FirstLoadMakesStaticsAndMeshesOnceAndUnLoadKeepsThem) {
    ASSERT_EQ(back.Load(1), 1);
    // Remembers the addresses from the first Load; comparing addresses later is what shows that
    // the objects were kept and not made again.
    std::vector<std::pair<qmxgame::CBaseObject*, qmxgame::CTriangleObject3D*>> made;
    for (const SRenderObject& record : back.GetRenderObjects()) {
        SCOPED_TRACE(qmxcore::ToUtf8(record.NameModel + L"/" + record.TriangleModel));
        // A mesh exists exactly for the records that name one.
        EXPECT_EQ(record.TMesh != nullptr, !record.TriangleModel.empty());
        // Effect records (the effects file's) are made anew by every Load.
        if (record.KeepOnUnload == 0) {
            // Null stands for an object that is not compared later. The entry is still added so
            // that positions here match positions in the record list.
            made.emplace_back(nullptr, record.TMesh);
            continue;
        }
        EXPECT_EQ(record.Object != nullptr, !record.NameModel.empty());
        if (record.Object != nullptr) {
            EXPECT_EQ(record.Render2D, 1);
            EXPECT_EQ(dynamic_cast<qmxgame::CStaticObject3D*>(record.Object)->GetRender2D(), 1);
        }
        made.emplace_back(record.Object, record.TMesh);
    }
    // Covers both ways to a repeated Load: straight after the first one, and after an UnLoad.
    ASSERT_EQ(back.Load(1), 1);
    ASSERT_EQ(back.UnLoad(3), 1);
    ASSERT_EQ(back.Load(1), 1);
    for (size_t i = 0; i < made.size(); ++i) {
        if (made[i].first != nullptr) {
            EXPECT_EQ(back.GetRenderObjects()[i].Object, made[i].first) << i;
        }
        EXPECT_EQ(back.GetRenderObjects()[i].TMesh, made[i].second) << i;
    }
    EXPECT_EQ(LogCount(L"Invalid"), 0);
}

TEST_F(BaseBackStaticsTest, ModelMissingFromTheFileIsLoggedOnceAndKeepsItsClickMesh) {
    data.CopyFixture("model_missing_from_file.xml");
    CBaseBack scene(&data.core);
    ASSERT_EQ(scene.Init(L"Data\\Level\\model_missing_from_file.xml"), 1);
    // Loaded, unloaded and loaded again so that a message written on each Load would be counted
    // twice.
    ASSERT_EQ(scene.Load(1), 1);
    ASSERT_EQ(scene.UnLoad(3), 1);
    ASSERT_EQ(scene.Load(1), 1);
    EXPECT_EQ(LogCount(L"Invalid name model."), 1);
    const SRenderObject& gull = scene.GetRenderObjects()[0];
    EXPECT_EQ(gull.Object, nullptr);
    ASSERT_NE(gull.TMesh, nullptr);
    // The click mesh is usable without its model: a point at its own position hits it.
    EXPECT_TRUE(gull.TMesh->PickOrthoPointY(gull.TMesh->GetPosition3D()));
    // The missing model does not stop the records after it from getting theirs.
    EXPECT_NE(scene.GetRenderObjects()[1].Object, nullptr);
}

TEST_F(BaseBackStaticsTest, RestoreLaysTheSavedStatesOverTheRecords) {
    ASSERT_EQ(back.Load(1), 1);
    back.ResetObjects();
    SRenderObject& crate = Record(L"S_crate_2");
    SRenderObject& rope = Record(L"S_rope_1");
    SRenderObject& key = Record(L"S_brass_key");
    // Set away from 2, the value a saved top-render of 1 gives, so the test can see that a saved 0
    // changes nothing.
    key.RenderKind = 1;
    // Copies from before the restore, to tell which meshes were moved by it.
    const Vec3 ropeMeshBefore = rope.TMesh->GetPosition3D();
    const Vec3 crateMeshBefore = crate.TMesh->GetPosition3D();

    SBaseSaveInfo& saved = CurrentUser.FindOrCreateBack(L"Back_Wharf.xml").OwnInfo;
    saved.SetVisible(L"S_crate_2", nullptr, 0);
    saved.SetClickable(L"S_crate_2", nullptr, 0);
    saved.SetState(L"S_crate_2", nullptr, 3);
    saved.SetPosition(L"S_crate_2", nullptr, {1.0f, 2.0f, 3.0f});
    saved.SetUpdate(L"S_crate_2", nullptr, 0);
    saved.SetTopRender(L"S_crate_2", nullptr, 1);
    saved.SetRender2D(L"S_crate_2", nullptr, 0);
    saved.SetAlwaysPick(L"S_crate_2", nullptr, 1);
    // Found only through the click-mesh index: the position goes to the mesh as well.
    saved.SetPosition(L"T_rope_1", nullptr, {4.0f, 5.0f, 6.0f});
    // Zero top-render and always-pick leave the record as it was.
    saved.SetTopRender(L"S_brass_key", nullptr, 0);
    saved.SetAlwaysPick(L"S_brass_key", nullptr, 0);
    // No record has this name; the restore has to pass over it and still apply the others.
    saved.SetVisible(L"S_no_such_object", nullptr, 0);

    back.RestoreFromSaveInfo();
    EXPECT_EQ(crate.Visible, 0);
    EXPECT_EQ(crate.Clickable, 0);
    EXPECT_EQ(crate.State, 3);
    EXPECT_EQ(crate.Update, 0);
    // The saved 1 is not copied into the record but turns into RenderKind 2.
    EXPECT_EQ(crate.RenderKind, 2);
    EXPECT_EQ(crate.Render2D, 0);
    EXPECT_EQ(Model(L"S_crate_2")->GetRender2D(), 0);
    EXPECT_EQ(crate.AlwaysPick, 1);
    ExpectNear(Model(L"S_crate_2")->GetPosition3D(), {1.0f, 2.0f, 3.0f});
    // Found by its model name, the crate's saved position moves the model alone and the mesh stays
    // where it was.
    ExpectNear(crate.TMesh->GetPosition3D(), crateMeshBefore);

    ExpectNear(Model(L"S_rope_1")->GetPosition3D(), {4.0f, 5.0f, 6.0f});
    ExpectNear(rope.TMesh->GetPosition3D(), {4.0f, 5.0f, 6.0f});
    // Shows that the mesh was not at x 4 already, so the match above means it moved.
    EXPECT_NE(ropeMeshBefore.x, 4.0f);

    EXPECT_EQ(key.RenderKind, 1);
    EXPECT_EQ(key.AlwaysPick, 0);
    EXPECT_EQ(key.Visible, 1);
}

// Changes record flags, alpha, matrix and position, then expects one call to undo them all, with
// the default matrix back on the model.
TEST_F(BaseBackStaticsTest, ResetObjectsPutsEveryRecordBack) {
    ASSERT_EQ(back.Load(1), 1);
    SRenderObject& crate = Record(L"S_crate_2");
    crate.Visible = 0;
    crate.State = 3;
    crate.ZTest = 1;
    crate.AlwaysPick = 1;
    crate.Object->SetAlpha(0.25f);
    Model(L"S_crate_2")->SetWorldMatrix3D(qmxmath::Mat4::Translation(5.0f, 0.0f, 5.0f));
    Model(L"S_crate_2")->SetPosition3D({9.0f, 9.0f, 9.0f});
    back.ResetObjects();
    EXPECT_EQ(crate.Visible, 1);
    EXPECT_EQ(crate.Clickable, 1);
    EXPECT_EQ(crate.State, 0);
    EXPECT_EQ(crate.ZTest, 0);
    EXPECT_EQ(crate.AlwaysPick, 0);
    EXPECT_EQ(crate.Object->GetAlpha(), 1.0f);
    EXPECT_EQ(Model(L"S_crate_2")->GetWorldMatrix3D(), qmxmath::Mat4());
    EXPECT_NE(Model(L"S_crate_2")->GetPosition3D().x, 9.0f);
}

// The portal test quay: its slip lies low in the picture, under where the panel sits; its
// gate high.
void LoadQuay(SceneTestData& data, CBaseBack& quay) {
    // The level and its mesh file have to be in the data folder before Init and Load read them.
    data.CopyFixture("portal_quay.xml");
    std::filesystem::copy_file(
        std::filesystem::path(LW_FIXTURES_DIR) / "models/portal_quay.qmxt",
        std::filesystem::path(data.temp.Path()) / "Data/Models/portal_quay.qmxt");
    // ASSERT returns only from this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop their own test as well.
    ASSERT_EQ(quay.Init(L"Data\\Level\\portal_quay.xml"), 1);
    quay.SetName(L"portal_quay.xml");
    ASSERT_EQ(quay.Load(1), 1);
}

TEST_F(BaseBackStaticsTest, LowPortalMeshIsReplacedByTheStandardOne) {
    struct SCase {
        float height2D;
        float expectedZ;  // B_portal_T sits at z -214 in V_GP.QMXT
    };
    // The shift is half the height above 768, downwards: 960 gives (960 - 768) * -0.5 = -96, so
    // the mesh ends at -214 - 96 = -310. At 768 there is no shift.
    const SCase cases[] = {{768.0f, -214.0f}, {960.0f, -214.0f - 96.0f}};
    CBaseBack quay{&data.core};
    ASSERT_NO_FATAL_FAILURE(LoadQuay(data, quay));
    // The second round runs on a scene whose low portal was already replaced, so setting up again
    // must start from the art's own position and not add to the earlier shift.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.height2D);
        Height2D = c.height2D;
        EXPECT_EQ(quay.SetupPortals(), 0);
        EXPECT_FLOAT_EQ(quay.GetPortalShift(), (c.height2D - 768.0f) * -0.5f);
        // Fetched again in each round, because SetupPortals may put another mesh into the record.
        const qmxgame::CTriangleObject3D* low = quay.GetTMesh(L"TPO_slip");
        ASSERT_NE(low, nullptr);
        EXPECT_EQ(low->GetNameModel(), L"B_portal_T");
        // The first two axes do not depend on the height; the standard mesh is lifted to 1000 on
        // the second one.
        ExpectNear(low->GetPosition3D(), {0.0f, 1000.0f, c.expectedZ});
        // At or above -200 on the third axis a portal keeps its own mesh.
        const qmxgame::CTriangleObject3D* high = quay.GetTMesh(L"TPO_gate");
        ASSERT_NE(high, nullptr);
        EXPECT_EQ(high->GetNameModel(), L"TPO_gate");
        // Its node is the centre of the gate's bounds: design point (500, 200).
        ExpectNear(high->GetPosition3D(), {-140.0f, 5.0f, 280.0f});
    }
    // Height2D is global, so the usual height is put back for the tests that follow.
    Height2D = 768.0f;
}

// The swapped-in standard mesh is shifted and lifted wherever its own art puts it.
TEST_F(BaseBackStaticsTest, StandardPortalMeshIsPlacedWhereverItsArtLies) {
    CBaseBack quay{&data.core};
    ASSERT_NO_FATAL_FAILURE(LoadQuay(data, quay));
    std::string json = data.temp.Read("Data/Models/V_GP.qmxt");
    // The last mention of the name is taken as the mesh's node, and the first -214.0 after it as
    // its depth.
    const size_t node = json.rfind("\"B_portal_T\"");
    ASSERT_NE(node, std::string::npos);
    const size_t depth = json.find("-214.0", node);
    ASSERT_NE(depth, std::string::npos);
    // Raises the art to -150, above the -200 mark that decides whether a portal is replaced. The
    // mark is applied to the portal's own mesh, so the standard one still gets its shift: -150 -
    // 96 = -246.
    json.replace(depth, 6, "-150.0");
    data.temp.Write("Data/Models/V_GP.qmxt", json);
    Height2D = 960.0f;
    // Has to come after the file is rewritten, since this call reads the standard mesh from it.
    quay.SetupPortals();
    const qmxgame::CTriangleObject3D* low = quay.GetTMesh(L"TPO_slip");
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->GetNameModel(), L"B_portal_T");
    ExpectNear(low->GetPosition3D(), {0.0f, 1000.0f, -150.0f - 96.0f});
    EXPECT_TRUE(quay.HasStandardPortalMesh(quay.FindTriangleIndex(L"TPO_slip")));
    EXPECT_FALSE(quay.HasStandardPortalMesh(quay.FindTriangleIndex(L"TPO_gate")));
    Height2D = 768.0f;
}

TEST_F(BaseBackStaticsTest, FailedStandardPortalMeshLeavesThePortalWithoutOne) {
    CBaseBack quay{&data.core};
    ASSERT_NO_FATAL_FAILURE(LoadQuay(data, quay));
    // Removed after the quay has loaded, so only the fetching of the standard mesh in SetupPortals
    // fails.
    std::filesystem::remove(data.temp.Native("Data/Models/V_GP.qmxt"));
    quay.SetupPortals();
    // Reads the pointer from the record itself; GetTMesh also answers null for a name it does not
    // know.
    const auto mesh = [&](const wchar_t* name) {
        return quay.GetRenderObjects()[quay.FindTriangleIndex(name)].TMesh;
    };
    EXPECT_EQ(mesh(L"TPO_slip"), nullptr);
    // The high portal needs no standard mesh and keeps its own.
    EXPECT_NE(mesh(L"TPO_gate"), nullptr);
}

TEST_F(BaseBackStaticsTest, WorldMatrixReachesObjectsThatFollowTheView) {
    ASSERT_EQ(back.Load(1), 1);
    // The two flags act on different calls. UpdateWorldMatrices skips a record with FollowsView 0
    // but reaches a form-owned one; SetWorldMatrixAll does the reverse.
    Record(L"S_crate_1").FollowsView = 0;
    Record(L"S_crate_3").FormOwned = 1;
    const qmxmath::Mat4 zoom = qmxmath::Mat4::Scaling(2.0f, 2.0f, 2.0f);
    back.GetWorldMatrix() = zoom;
    back.UpdateWorldMatrices();
    EXPECT_EQ(Model(L"S_crate_2")->GetWorldMatrix3D(), zoom);
    EXPECT_EQ(Record(L"S_crate_2").TMesh->GetWorldMatrix3D(), zoom);
    // Still the default matrix, because this crate does not follow the view.
    EXPECT_EQ(Model(L"S_crate_1")->GetWorldMatrix3D(), qmxmath::Mat4());
    EXPECT_EQ(Model(L"S_crate_3")->GetWorldMatrix3D(), zoom);

    const qmxmath::Mat4 other = qmxmath::Mat4::Translation(1.0f, 0.0f, 1.0f);
    back.GetWorldMatrix() = other;
    back.SetWorldMatrixAll();
    EXPECT_EQ(Model(L"S_crate_1")->GetWorldMatrix3D(), other);
    EXPECT_EQ(Model(L"S_crate_3")->GetWorldMatrix3D(), zoom);  // the form's own
    // The scene made this model; hand it back so its release frees it.
    Record(L"S_crate_3").FormOwned = 0;
}

TEST_F(BaseBackStaticsTest, LookupsOfUnknownNamesLogAndAnswerNull) {
    ASSERT_EQ(back.Load(1), 1);
    EXPECT_NE(back.GetStaticObject(L"S_crate_1"), nullptr);
    EXPECT_EQ(back.GetStaticObject(L"S_nothing"), nullptr);
    // The message is matched in the scene's own Russian wording, so changing that text means
    // changing this check.
    EXPECT_EQ(LogCount(L"Модель S_nothing не является CStaticObject3D или не найдена."), 1);
    EXPECT_NE(back.GetTMesh(L"T_crate_2"), nullptr);
    EXPECT_EQ(back.GetTMesh(L"T_nothing"), nullptr);
    EXPECT_EQ(LogCount(L"Тешка T_nothing не найдена."), 1);
}

TEST_F(BaseBackStaticsTest, ReleaseLeavesFormObjectsToTheForm) {
    ASSERT_EQ(back.Load(1), 1);
    SRenderObject& crate = Record(L"S_crate_1");
    // Set before Release so that the scene leaves the model alone. The unique_ptr then stands in
    // for the form as owner; without the flag the model would be deleted twice.
    crate.FormOwned = 1;
    std::unique_ptr<qmxgame::CBaseObject> owned(crate.Object);
    back.Release();
    EXPECT_TRUE(back.GetRenderObjects().empty());
    EXPECT_TRUE(back.GetNameIndex().empty());
    EXPECT_EQ(back.GetSoundManager(), nullptr);
    // Goes through the test's own pointer, because Release has emptied the list that the crate
    // reference pointed into.
    EXPECT_EQ(owned->GetAlpha(), 1.0f);  // still alive: the form deletes it
}

}  // namespace

namespace {

TEST(BaseBackFormTest, FormPictureTakesTheRecordOfItsModel) {
    SceneTestData data;
    data.CopyFixture("form_scene.xml");
    data.CopyFixture("form_scene_form.xml");
    // Forms read their file from the current folder, as the game runs from its own.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(data.temp.Path());
    struct SRestore {
        std::filesystem::path path;
        // Puts the folder back on every way out, including an early return from an ASSERT. Being
        // declared after data, it runs before data is destroyed.
        ~SRestore() { std::filesystem::current_path(path); }
    } restore{previous};
    {
        // The inner block ends this scene, form included, before the plain one is made.
        CBaseBack scene(&data.core);
        ASSERT_EQ(scene.Init(L"Data\\Level\\form_scene.xml"), 1);
        ASSERT_EQ(scene.Load(1), 1);
        const qmxgame::CGUIBaseObject* crate = scene.GetForm()->GetChild(L"Crate");
        ASSERT_NE(crate, nullptr);
        const SRenderObject& bound = scene.GetRenderObjects()[1];
        // The record points at the form's own child rather than a model made by the scene, and the
        // flags below keep the scene from creating, deleting or moving it as its own.
        EXPECT_EQ(bound.Object, crate);
        EXPECT_EQ(bound.FormOwned, 1);
        EXPECT_EQ(bound.CreateStatic, 0);
        EXPECT_EQ(bound.FollowsView, 0);
        EXPECT_EQ(scene.GetRenderObjects()[0].FormOwned, 0);
        ASSERT_EQ(scene.UnLoad(3), 1);
        ASSERT_EQ(scene.Load(1), 1);
        EXPECT_EQ(scene.GetRenderObjects()[1].FormOwned, 1);
        // The child is asked for again after the reload, since the pointer from before UnLoad may
        // no longer be valid.
        EXPECT_EQ(scene.GetRenderObjects()[1].Object, scene.GetForm()->GetChild(L"Crate"));
    }
    CBaseBack plain(&data.core);
    ASSERT_EQ(plain.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    ASSERT_EQ(plain.Load(1), 1);
    // A level without form pictures still has a form object to ask, and it has no children.
    EXPECT_EQ(plain.GetForm()->GetChildCount(), 0u);
}

}  // namespace
