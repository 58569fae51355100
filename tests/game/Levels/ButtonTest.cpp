// Scene-model buttons on the null engine: scripted mouse, a real click mesh moved under or
// away from the cursor.
#include "Levels/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// Steps buttons through scripted frames and checks when they report hover, press and click, and
// how their glow moves. Place puts the click mesh under the cursor or far off, while the cursor
// itself stays at the centre of the 2D area. Mouse then feeds one input step, and Update lets the
// button combine the two. ResetHover opens each round of updates, because the hover claim is
// shared by all buttons and the first one over its mesh takes it. The static core pointer is set
// for each test and cleared at its end.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
        input.Init(core.GetWindowSystem());
        cursor.SetPosition2D({640.0f, 480.0f});
        CButton::SetGameCore(&core);
    }
    ~ButtonTest() override { CButton::SetGameCore(nullptr); }

    std::unique_ptr<qmxgame::CTriangleObject3D> Mesh() {
        auto mesh = std::make_unique<qmxgame::CTriangleObject3D>(&core);
        const std::wstring file =
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/pointer_scene.qmxt");
        EXPECT_EQ(mesh->LoadModel(file.c_str(), L"T_low", 8, 0), 1);
        return mesh;
    }
    // Puts the mesh under the cursor or far from it.
    void Place(qmxgame::CTriangleObject3D& mesh, bool under) {
        // The mesh is placed from the cursor's own 3D point, flattened to y = 0, so the test does
        // not depend on the camera's numbers.
        qmxmath::Vec3 point;
        cursor.GetPosition3D(point, 1);
        point.y = 0.0f;
        mesh.SetPosition3D(under ? point : point + qmxmath::Vec3{5000.0f, 0.0f, 5000.0f});
        // Confirms with the real pick that the mesh is where the case wants it, so a wrong fixture
        // fails here and not as a puzzling button state.
        ASSERT_EQ(mesh.PickOrthoPointY(point), under);
    }
    void Mouse(char step) {
        if (step == 'd')
            script.PressButton(0);
        if (step == 'u')
            script.ReleaseButton(0);
        // Runs for '-' too: a button pressed earlier stays held, but the step no longer counts as
        // a new press.
        input.Update();
    }

    qmxgame::CGameCore core;
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&core};
    qmxgame::CMouseCursor cursor{&core};
};

// Steps: 'd' press, 'u' release, '-' nothing, each with the cursor on ('+') or off ('o')
// the mesh.
struct ClickCase {
    const char* name;
    const char* mouse;
    // Needs at least as many characters as mouse, since the loop stops only at the end of mouse.
    const char* over;
    int clicks;
    int presses;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheMesh) {
    // In "d-u" with "+o+" the press lands in frame 1, leaving in frame 2 drops it, and the release
    // back on the mesh gives no click. With "o++" the button is already held when it meets the
    // mesh in frame 2; that counts as the press, so the release in frame 3 clicks.
    const ClickCase cases[] = {
        {"press and release on the mesh", "d-u", "+++", 1, 1},
        {"press, leave, release", "d-u", "+o+", 0, 1},
        {"held button slid onto the mesh presses it", "d-u", "o++", 1, 1},
        {"hover only", "---", "+++", 0, 0},
        {"release off the mesh", "d-u", "++o", 0, 1},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = Mesh();
        CButton button;
        button.SetHitMesh(mesh.get());
        int clicks = 0;
        int presses = 0;
        for (size_t n = 0; c.mouse[n] != '\0'; ++n) {
            Place(*mesh, c.over[n] == '+');
            Mouse(c.mouse[n]);
            CButton::ResetHover();
            button.Update(0.01f, &cursor);
            // Adding up over all frames also catches a press or click reported in more than one
            // frame.
            clicks += button.IsClicked() ? 1 : 0;
            presses += button.IsPressed() ? 1 : 0;
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(presses, c.presses);
    }
}

TEST_F(ButtonTest, OnlyTheFirstOverlappingButtonTakesTheHoverButAPressPressesBoth) {
    auto mesh = Mesh();
    Place(*mesh, true);
    CButton first;
    CButton second;
    first.SetHitMesh(mesh.get());
    second.SetHitMesh(mesh.get());
    Mouse('-');
    CButton::ResetHover();
    first.Update(0.01f, &cursor);
    second.Update(0.01f, &cursor);
    EXPECT_EQ(first.GetState(), 1);
    // Both buttons share one mesh, so only the order of the updates decides who gets the hover.
    EXPECT_EQ(second.GetState(), 0);
    EXPECT_GT(first.GetGlow(), 0.0f);
    EXPECT_EQ(second.GetGlow(), 0.0f);

    Mouse('d');
    CButton::ResetHover();
    first.Update(0.01f, &cursor);
    second.Update(0.01f, &cursor);
    EXPECT_TRUE(first.IsPressed());
    // The hover claim does not hold back a press: the second button was idle and still goes down.
    EXPECT_TRUE(second.IsPressed());
}

TEST_F(ButtonTest, GlowRisesInATwelfthAndFallsInAnEighthOfASecond) {
    auto mesh = Mesh();
    CButton button;
    button.SetHitMesh(mesh.get());
    Place(*mesh, true);
    Mouse('-');
    CButton::ResetHover();
    // Rising at 12 per second, 1/24 s gives 0.5 and a second such step gives 1.
    button.Update(1.0f / 24.0f, &cursor);
    EXPECT_NEAR(button.GetGlow(), 0.5f, 1e-5f);
    // Without this the button's own claim from the last update would still stand and it would not
    // count as hovered.
    CButton::ResetHover();
    button.Update(1.0f / 24.0f, &cursor);
    EXPECT_FLOAT_EQ(button.GetGlow(), 1.0f);

    Place(*mesh, false);
    // Falling at 8 per second, 1/16 s takes off 0.5. No reset is needed here, as the mesh is out
    // of reach.
    button.Update(1.0f / 16.0f, &cursor);
    EXPECT_NEAR(button.GetGlow(), 0.5f, 1e-5f);
    button.Update(1.0f / 16.0f, &cursor);
    EXPECT_FLOAT_EQ(button.GetGlow(), 0.0f);
}

TEST_F(ButtonTest, WithoutAHitMeshTheStateStaysIdle) {
    // No mesh is set, so press, hold and release must all pass without a state change or a click.
    CButton button;
    for (char step : std::string("d-u")) {
        Mouse(step);
        CButton::ResetHover();
        button.Update(0.01f, &cursor);
        EXPECT_EQ(button.GetState(), 0);
        EXPECT_FALSE(button.IsClicked());
    }
}

}  // namespace
