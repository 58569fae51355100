#include <gtest/gtest.h>

#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"

namespace {

using qmxmath::Vec2;
using qmxmath::Vec3;
using qmxmath::Vec4;

// The camera as the game sets it up (orthographic, at (0, 1010, 0) looking down -Y, +Z up)
// for a 2D space of width x height.
void SetUpGameCamera(qmxgame::CCamera& camera, float width, float height) {
    camera.SetProjectionType(0);
    camera.SetFov(width, height);
    camera.SetWideKoef(1.0f, 1.0f);
    camera.SetFar(1110.0f);
    camera.SetNear(0.1f);
    camera.SetPosition3D({0.0f, 1010.0f, 0.0f});
    camera.SetDirection3D({0.0f, -1.0f, 0.0f});
    camera.SetUp3D({0.0f, 0.0f, 1.0f});
    camera.Update();
}

TEST(CameraTest, OrthoScreenToWorldMapsCornersAndCentreOfThe2DSpace) {
    qmxgame::CGameCore core;
    qmxgame::CCamera camera(&core);
    EXPECT_EQ(core.GetCamera(), &camera);
    for (const Vec2 size : {Vec2{1280.0f, 960.0f}, Vec2{1365.0f, 768.0f}}) {
        SCOPED_TRACE(size.x);
        SetUpGameCamera(camera, size.x, size.y);
        const float hw = size.x / 2;
        const float hh = size.y / 2;
        struct SCase {
            Vec2 screen;
            Vec3 scene;
        };
        const SCase cases[] = {
            {{0, 0}, {-hw, 0, hh}},
            {{size.x, 0}, {hw, 0, hh}},
            {{0, size.y}, {-hw, 0, -hh}},
            {{size.x, size.y}, {hw, 0, -hh}},
            {{hw, hh}, {0, 0, 0}},
            {{hw + 10, hh + 20}, {10, 0, -20}},  // one scene unit per 2D unit
        };
        for (const SCase& c : cases) {
            Vec3 out;
            camera.OrthoScreenToWorld(out, size.x, size.y, c.screen, 1);
            EXPECT_NEAR(out.x, c.scene.x, 1e-3f);
            EXPECT_NEAR(out.z, c.scene.z, 1e-3f);
            Vec2 back;
            camera.OrthoWorldToScreen(back, size.x, size.y, out);
            EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
            EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        }
        // The portal shift: what sits at the top of a 768-high layout moves by
        // (height - 768) * -0.5 when the 2D space is taller.
        Vec3 top;
        camera.OrthoScreenToWorld(top, size.x, size.y, {hw, (size.y - 768) / 2}, 1);
        EXPECT_NEAR(top.z, 384.0f, 1e-3f);
    }
}

TEST(CameraTest, ViewAndProjectionPutSceneXRightAndZUp) {
    qmxgame::CGameCore core;
    qmxgame::CCamera camera(&core);
    SetUpGameCamera(camera, 1280.0f, 960.0f);
    const qmxmath::Mat4 viewProjection = camera.GetViewMatrix() * camera.GetProjectionMatrix(1);
    const Vec4 right = Vec4{640.0f, 0.0f, 0.0f, 1.0f} * viewProjection;
    const Vec4 up = Vec4{0.0f, 500.0f, 480.0f, 1.0f} * viewProjection;
    EXPECT_NEAR(right.x / right.w, 1.0f, 1e-4f);
    EXPECT_NEAR(up.y / up.w, 1.0f, 1e-4f);
    // Higher objects are nearer the camera.
    const Vec4 low = Vec4{0.0f, 0.0f, 0.0f, 1.0f} * viewProjection;
    const Vec4 high = Vec4{0.0f, 100.0f, 0.0f, 1.0f} * viewProjection;
    EXPECT_LT(high.z / high.w, low.z / low.w);
}

}  // namespace
