/*
 * Checks picking against triangle meshes by a vertical line through a point, so only the point's X
 * and Z count. Three click meshes are loaded from one file, and a helper picks among them by
 * greatest height. The other tests move a mesh and check that picking follows at once, while its
 * region stays as it was until CreateRegion is called again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using qmxmath::Vec3;

// The click areas of click_overlap.qmxt: T_Low covers design x 0..200, T_High x 100..300
// (both y 0..100, heights 10 and 20); T_Slope a right triangle rising to height 50.
class TriangleObject3DTest : public ::testing::Test {
protected:
    // Table points are in scene space, design x less 640 and 480 less design y. T_Low's x 0..200
    // and y 0..100 thus lie at x -640..-440 and z 380..480.
    void SetUp() override {
        const std::wstring file =
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/click_overlap.qmxt");
        for (const wchar_t* name : {L"T_Low", L"T_High", L"T_Slope"}) {
            meshes.push_back(std::make_unique<qmxgame::CTriangleObject3D>(&core));
            ASSERT_EQ(meshes.back()->LoadModel(file.c_str(), name, 8, 0), 1);
        }
    }

    // As the scene picks: the highest hit wins; "" when nothing is hit.
    std::wstring Pick(const Vec3& point, float& height) const {
        // The empty test lets the first hit win whatever the caller left in height. On equal
        // heights the earlier mesh stays, and on a miss height is not written.
        std::wstring best;
        for (const auto& mesh : meshes) {
            float h = 0.0f;
            if (mesh->PickOrthoPointY(point, h) && (best.empty() || h > height)) {
                best = mesh->GetNameModel();
                height = h;
            }
        }
        return best;
    }

    // Must precede the meshes, which hold its address and are destroyed before it.
    qmxgame::CGameCore core;
    std::vector<std::unique_ptr<qmxgame::CTriangleObject3D>> meshes;
};

TEST_F(TriangleObject3DTest, PointsAgainstOverlappingClickMeshes) {
    struct SCase {
        const char* what;
        Vec3 point;  // scene space; the height of the point itself does not matter
        const wchar_t* hit;
        float height;
    };
    // For example, (-500, 430) is design (140, 50), inside both areas, so 20 beats 10. Edges count
    // as hits: z 380 is design y 100 and hits, 379 is 101 and misses. The slope rises 0.25 per
    // unit of x from -240, giving 25 at -140 and 0.25 at -239.
    const SCase cases[] = {
        {"inside the low one only", {-600, 0, 430}, L"T_Low", 10},
        {"inside both: the higher wins", {-500, 500, 430}, L"T_High", 20},
        {"on the low one's outer corner", {-640, 0, 480}, L"T_Low", 10},
        {"on the low one's right edge, inside the high one", {-440, 0, 430}, L"T_High", 20},
        {"on the high one's bottom edge", {-345, 0, 380}, L"T_High", 20},
        {"left of everything", {-641, 0, 430}, L"", 0},
        {"below both", {-500, 0, 379}, L"", 0},
        {"slope: middle of its top edge", {-140, 0, 80}, L"T_Slope", 25},
        {"slope: near its low corner", {-239, 0, -119}, L"T_Slope", 0.25f},
        {"slope: beyond its long edge", {-100, 0, -100}, L"", 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        float height = -1.0f;
        EXPECT_EQ(Pick(c.point, height), c.hit);
        if (*c.hit) {
            EXPECT_NEAR(height, c.height, 0.01f);
        }
    }
}

// The region is made on request and kept; a move asks for it afresh.
TEST_F(TriangleObject3DTest, GeometryRegionIsTheBoxOfTheTrianglesWhereTheyLie) {
    qmxgame::CTriangleObject3D& low = *meshes[0];
    EXPECT_TRUE(low.NeedsRegion());
    EXPECT_TRUE(low.GetRegion().IsEmpty());
    low.CreateRegion();
    EXPECT_FALSE(low.NeedsRegion());
    // A copy, so it can be compared with the region after the move.
    const qmxmath::AABBox3 made = low.GetRegion();
    EXPECT_NEAR(made.min.x, -640.0f, 0.01f);
    EXPECT_NEAR(made.max.x, -440.0f, 0.01f);
    EXPECT_NEAR(made.min.z, 380.0f, 0.01f);
    EXPECT_NEAR(made.max.z, 480.0f, 0.01f);

    low.SetPosition3D(low.GetPosition3D() + Vec3{1000, 0, 0});
    EXPECT_TRUE(low.NeedsRegion());
    EXPECT_EQ(low.GetRegion(), made) << "kept until made again";
    low.CreateRegion();
    EXPECT_FALSE(low.NeedsRegion());
    // The old edges -640 and -440, each moved by 1000.
    EXPECT_NEAR(low.GetRegion().min.x, 360.0f, 0.01f);
    EXPECT_NEAR(low.GetRegion().max.x, 560.0f, 0.01f);
}

TEST_F(TriangleObject3DTest, MovingTheMeshMovesWhereItPicks) {
    qmxgame::CTriangleObject3D& low = *meshes[0];
    EXPECT_TRUE(low.PickOrthoPointY({-600, 0, 430}));
    low.SetPosition3D(low.GetPosition3D() + Vec3{1000, 0, 0});
    EXPECT_FALSE(low.PickOrthoPointY({-600, 0, 430}));
    EXPECT_TRUE(low.PickOrthoPointY({400, 0, 430}));
    // Puts the mesh back at the placement stored in its file, undoing the move.
    low.LoadTransformForMesh();
    EXPECT_TRUE(low.PickOrthoPointY({-600, 0, 430}));
    // The matrix acts on top of the placement: the point that hit at z 430 now hits at 330, with x
    // still -600.
    low.SetWorldMatrix3D(qmxmath::Mat4::Translation(0, 0, -100));
    EXPECT_TRUE(low.PickOrthoPointY({-600, 0, 330}));
    EXPECT_NEAR(low.GetAreaXZ(), 200.0f * 100.0f, 0.5f);
    // Two triangles make the 200 x 100 rectangle, with three corners each.
    EXPECT_EQ(low.GetWorldTriangles().size(), 6u);
}

}  // namespace
