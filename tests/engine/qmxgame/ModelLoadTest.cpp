/*
 * Checks how models, point lists and triangle meshes come out of fixture files, both through game
 * objects and through direct calls to the render system. A CGameCore brought up without a window
 * supplies the render system, and its null device records draws so a test can prove that nothing
 * was drawn. One model loaded by name keeps its vertices about its own centre and its place in the
 * object, while a whole file loaded at once has the places worked into the vertices. The later
 * tests cover failed loads, rectangles on the scene plane and who owns a loaded mesh.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/null/NullRenderDevice.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/PointObject3D.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using qmxmath::Vec3;

std::wstring Fixture(const char* name) {
    return qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/" + name);
}

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class ModelLoadTest : public ::testing::Test {
protected:
    // Declared first because the references below are initialised from it, in declaration order.
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    // The cast is unchecked, so it holds only while the core comes up with the null device already
    // in place.
    qmxnull::CNullRenderDevice& device =
        *static_cast<qmxnull::CNullRenderDevice*>(render.GetDevice());
    const std::wstring sprites = Fixture("three_sprites.qmxm");
    void SetUp() override { device.SetRecording(true); }
};

TEST_F(ModelLoadTest, NamedModelsAreFoundIgnoringCaseWithTheirStoredPlacement) {
    struct SCase {
        const wchar_t* asked;
        const wchar_t* stored;
        Vec3 position;  // centre of the design rectangle in scene space, depth as Y
        float halfX;
        float halfZ;
    };
    // Red's centre (-590, 455) with halves 50 and 25 reaches x -640 and z 480, the top-left corner
    // of a 1280 x 960 scene. Blue mirrors it: 590 + 50 = 640 and -455 - 25 = -480.
    const SCase cases[] = {
        {L"SPRITE_RED", L"Sprite_Red", {-590.0f, 5.0f, 455.0f}, 50.0f, 25.0f},
        {L"sprite_green", L"Sprite_Green", {0.0f, 10.0f, 0.0f}, 50.0f, 50.0f},
        {L"Sprite_Blue", L"Sprite_Blue", {590.0f, 15.0f, -455.0f}, 50.0f, 25.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.asked));
        qmxgame::CStaticObject3D object(&core);
        ASSERT_EQ(object.LoadModel(sprites.c_str(), c.asked, 8, 0), 1);
        // The object reports the spelling stored in the file, not the one asked for.
        EXPECT_EQ(object.GetNameModel(), c.stored);
        ExpectNear(object.GetPosition3D(), c.position);

        qmxmath::Mat4 transform;
        // The render system must give the same placement and box without any object. Here a result
        // below zero means failure, unlike LoadModel, where it is 0.
        ASSERT_GE(render.GetMatrixTransform(L"", transform, sprites.c_str(), c.asked), 0);
        ExpectNear(transform.GetTranslation(), c.position);
        qmxmath::AABBox3 box;
        ASSERT_GE(render.GetAABBox(L"", box, sprites.c_str(), c.asked), 0);
        // The box is in the model's own space, centred in X and Z and flat in Y; the depth of 5,
        // 10 or 15 lives in the transform alone.
        ExpectNear(box.min, {-c.halfX, 0.0f, -c.halfZ});
        ExpectNear(box.max, {c.halfX, 0.0f, c.halfZ});
        ExpectNear(object.GetMesh()->GetBox().max, box.max);
    }
    EXPECT_EQ(render.GetCountModel(sprites.c_str()), 4);
}

TEST_F(ModelLoadTest, MissingNameFailsWithZeroAndTheObjectDrawsAndPicksNothing) {
    qmxcore::CoreLog().ClearEntries();
    qmxgame::CStaticObject3D object(&core);
    EXPECT_EQ(object.LoadModel(sprites.c_str(), L"No_Such_Model", 8, 0), 0);
    EXPECT_FALSE(object.IsLoaded());
    // Cleared after the failed load, so a recorded draw could come only from the three render
    // calls below.
    device.ClearDraws();
    object.Render();
    object.RenderAsOverlay(1.0f);
    object.RenderShadow(1.0f, 1.0f, 0.5f);
    EXPECT_TRUE(device.GetDraws().empty());

    qmxgame::CTriangleObject3D mesh(&core);
    EXPECT_EQ(mesh.LoadModel(Fixture("click_overlap.qmxt").c_str(), L"T_None", 8, 0), 0);
    EXPECT_FALSE(mesh.PickOrthoPointY({0.0f, 0.0f, 0.0f}));

    qmxmath::Mat4 transform;
    EXPECT_LT(render.GetMatrixTransform(L"", transform, sprites.c_str(), L"No_Such_Model"), 0);
    // A missing file gives the same 0 as a missing name; only the log tells them apart. It was
    // cleared at the top, so the entry belongs to this test.
    EXPECT_EQ(object.LoadModel(Fixture("missing_file.qmxm").c_str(), L"Sprite_Red", 8, 0), 0);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"No model file"));
}

TEST_F(ModelLoadTest, WholeFileLoadsEveryModelInSceneSpace) {
    qmxgame::CStaticObject3D object(&core);
    // A null name asks for the whole file, which becomes one mesh with a submesh for each model.
    ASSERT_EQ(object.LoadModel(sprites.c_str(), nullptr, 0, 0), 1);
    qmxcore::CMesh* mesh = object.GetMesh();
    ASSERT_EQ(mesh->GetSubMeshCount(), 4);
    ExpectNear(object.GetPosition3D(), {});
    // With the object at the origin the depths show in the box instead: its top is 15, the height
    // of the blue sprite.
    ExpectNear(mesh->GetBox().min, {-640.0f, 0.0f, -480.0f});
    ExpectNear(mesh->GetBox().max, {640.0f, 15.0f, 480.0f});
    // Textures come from the model file's folder.
    ASSERT_NE(mesh->GetSubMesh(0)->GetTexture(0), nullptr);
    EXPECT_EQ(mesh->GetSubMesh(0)->GetTexture(0)->GetWidth(), 4);
    EXPECT_EQ(mesh->GetSubMesh(3)->GetTexture(0), nullptr);
    // Vertex colour carries the material's colour: half alpha on the blue sprite.
    EXPECT_EQ(mesh->GetSubMesh(2)->GetVertices()[0].diffuse >> 24, 0x80u);
}

TEST_F(ModelLoadTest, RectOnTheScreenPlaneFollowsScaleAndPlace) {
    qmxgame::CStaticObject3D object(&core);
    // Own space: the 100 x 50 sprite about its centre, the top at the larger Z.
    EXPECT_EQ(object.GetRect3D(0), qmxmath::Rect2());
    ASSERT_EQ(object.LoadModel(sprites.c_str(), L"Sprite_Red", 8, 0), 1);
    const qmxmath::Rect2 own = object.GetRect3D(0);
    EXPECT_FLOAT_EQ(own.x0, -50.0f);
    EXPECT_FLOAT_EQ(own.y0, 25.0f);
    EXPECT_FLOAT_EQ(own.x1, 50.0f);
    EXPECT_FLOAT_EQ(own.y1, -25.0f);
    // Placed: scaled about its centre and moved to where it is drawn.
    object.SetScaleX(0.5f);
    object.SetScaleZ(2.0f);
    object.SetPosition3D({100.0f, 0.0f, 200.0f});
    const qmxmath::Rect2 placed = object.GetRect3D(1);
    // Half the width is 50 * 0.5 = 25, so x runs 100 - 25 to 100 + 25. Half the height is 25 * 2 =
    // 50, so y runs from 200 + 50 at the top to 200 - 50.
    EXPECT_NEAR(placed.x0, 75.0f, 1e-3f);
    EXPECT_NEAR(placed.x1, 125.0f, 1e-3f);
    EXPECT_NEAR(placed.y0, 250.0f, 1e-3f);
    EXPECT_NEAR(placed.y1, 150.0f, 1e-3f);
    EXPECT_NEAR(placed.Height(), 100.0f, 1e-3f);
    // The own rectangle does not move with it.
    EXPECT_EQ(object.GetRect3D(0), own);
}

TEST_F(ModelLoadTest, PointFileGivesItsPointsInOrder) {
    qmxgame::CPointObject3D points(&core);
    ASSERT_EQ(points.LoadModel(Fixture("path.qmxp").c_str(), L"p_path", 9, 0), 1);
    ASSERT_EQ(points.GetCountPoint(), 4);
    const Vec3 expected[] = {{0, 0, 0}, {100, 0, 0}, {100, 7, 100}, {-640, 0, 480}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(points.GetPoint(i), expected[i]);
    }
    // An index one past the end gives a zero vector.
    ExpectNear(points.GetPoint(4), {});
    // A failed load also drops the points of the earlier one, so the object never keeps stale
    // data.
    EXPECT_EQ(points.LoadModel(Fixture("path.qmxp").c_str(), L"P_Missing", 9, 0), 0);
    EXPECT_EQ(points.GetCountPoint(), 0);
}

TEST_F(ModelLoadTest, MeshesAreCopiesAnObjectMayRewrite) {
    qmxcore::CMesh* first = nullptr;
    qmxcore::CMesh* second = nullptr;
    // The mesh comes back through the second argument and belongs to the caller, hence the deletes
    // at the end.
    ASSERT_GT(render.LoadMesh(sprites.c_str(), first, L"Sprite_Red", 3, 0), 0);
    ASSERT_GT(render.LoadMesh(sprites.c_str(), second, L"Sprite_Red", 3, 0), 0);
    first->GetSubMesh(0)->GetVertices()[0].x = 999.0f;
    first->SetAlphaAll(0.25f);
    EXPECT_NE(second->GetSubMesh(0)->GetVertices()[0].x, 999.0f);
    EXPECT_FLOAT_EQ(second->GetSubMesh(0)->GetAlpha(), 1.0f);
    // The texture is shared by name and freed with its last holder.
    EXPECT_EQ(first->GetSubMesh(0)->GetTexture(0), second->GetSubMesh(0)->GetTexture(0));
    // Counted while both meshes live: deleting the first must change nothing, deleting the second
    // must free exactly one texture.
    const int textures = render.GetTextureCount();
    delete first;
    EXPECT_EQ(render.GetTextureCount(), textures);
    delete second;
    EXPECT_EQ(render.GetTextureCount(), textures - 1);
}

}  // namespace
