/*
 * Drives the mouse cursor with scripted input against a windowed core and checks position, image
 * choice, drawing and tooltips. A mouse move reaches the cursor in two steps, first the input
 * system's Update and then the cursor's own, and setting the cursor's position sends the move back
 * to the scripted mouse. Image requests last until Render, whereas a tooltip runs out on a later
 * Update. A last test runs without window or root folder to see a failed load.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/null/NullRenderDevice.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"

namespace {

using qmxmath::Vec2;
using qmxmath::Vec3;

// The demo's cursors in a window twice as wide as the 2D space is (a 2560 x 960 window over
// a 1280 x 960 space: window pixels halve horizontally).
class MouseCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before LoadCursors, whose path is relative to this root. Likewise the window comes
        // up before the input system, which is initialised from it.
        core.GetFileSystem()->SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
        int fullScreen = 0;
        ASSERT_GT(core.GetWindowSystem()->Init(L"Test", L"QMX Class name", 104, 2560, 960,
                                               &fullScreen, nullptr, nullptr),
                  0);
        render.Set2DSizeInfo(1280.0f, 960.0f);
        render.Set2DOrthoInfo(1280.0f, 960.0f);
        ASSERT_GT(input.Init(core.GetWindowSystem()), 0);
        ASSERT_TRUE(cursor.LoadCursors(L"Data\\Cursors\\Cursors.xml"));
    }

    // The core comes before the references and objects built from it, so it is also destroyed
    // after them.
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&core};
    qmxgame::CMouseCursor cursor{&core};
};

TEST_F(MouseCursorTest, FollowsTheMouseIn2DAndSceneSpace) {
    // Window pixel 1280 of 2560 is half way across, so x is 1280 * 1280 / 2560 = 640 in 2D space;
    // y keeps its 480 because both heights are 960.
    script.MoveMouse(1280, 480);
    input.Update();
    cursor.Update(0.016f);
    Vec2 p;
    cursor.GetPosition2D(p, 1);
    EXPECT_FLOAT_EQ(p.x, 640.0f);
    EXPECT_FLOAT_EQ(p.y, 480.0f);
    // With 0 the position stays in window pixels; with 1 it is in 2D space.
    cursor.GetPosition2D(p, 0);
    EXPECT_FLOAT_EQ(p.x, 1280.0f);
    Vec3 scene;
    cursor.GetPosition3D(scene, 1);
    // The middle of the 2D space, (640, 480), is the origin of the scene.
    EXPECT_NEAR(scene.x, 0.0f, 1e-3f);
    EXPECT_NEAR(scene.z, 0.0f, 1e-3f);

    // The game drags the pointer along: the platform's mouse moves with it.
    cursor.SetPosition3D({-640.0f, 0.0f, 480.0f}, 1);
    // Scene (-640, 480) is the top-left corner, which is pixel (0, 0) of the window.
    EXPECT_EQ(script.GetMouseX(), 0);
    EXPECT_EQ(script.GetMouseY(), 0);
    input.Update();
    cursor.Update(0.016f);
    cursor.GetPosition2D(p, 1);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST_F(MouseCursorTest, AnImageAndItsHidingLastTheFrameTheyWereAskedFor) {
    ASSERT_TRUE(cursor.SetCursor(L"cur_click", 0));
    cursor.SetVisibleImage(0);
    cursor.Update(0.016f);
    // Update must not reset the request, because it runs before the Render that is to show the
    // image.
    EXPECT_EQ(cursor.GetCursorName(), L"cur_click") << "kept until the frame is drawn";
    EXPECT_EQ(cursor.GetVisibleImage(), 0);
    // Render puts back the default image and its visibility, even though the image was hidden for
    // this frame.
    cursor.Render();
    EXPECT_EQ(cursor.GetCursorName(), L"cur_def");
    EXPECT_EQ(cursor.GetVisibleImage(), 1);
}

TEST_F(MouseCursorTest, ImagesByNameOrIndexAndTheSystemStandIn) {
    EXPECT_EQ(cursor.GetCursorName(), L"cur_def");
    EXPECT_TRUE(cursor.SetCursor(L"CUR_CLICK", 0));
    EXPECT_EQ(cursor.GetCursorIndex(), 1);
    EXPECT_TRUE(cursor.SetCursor(2, 0));
    EXPECT_EQ(cursor.GetCursorName(), L"cur_vzat");
    // A refused name or index returns false and leaves the current image as it was.
    EXPECT_FALSE(cursor.SetCursor(L"cur_unknown", 0));
    EXPECT_FALSE(cursor.SetCursor(99, 0));
    EXPECT_EQ(cursor.GetCursorName(), L"cur_vzat");
    EXPECT_FALSE(cursor.IsTempSystemCursor());
    // This name is accepted like an image name but switches to the system cursor for the time
    // being.
    EXPECT_TRUE(cursor.SetCursor(L"cur_system", 0));
    EXPECT_TRUE(cursor.IsTempSystemCursor());
    ASSERT_NE(cursor.FindImage(L"cur_click"), nullptr);
    EXPECT_FLOAT_EQ(cursor.FindImage(L"cur_click")->hotX, 16.0f);
    EXPECT_FLOAT_EQ(cursor.FindImage(L"cur_click")->width, 32.0f);
    ASSERT_NE(cursor.FindTooltipStyle(L"HINT_DEF"), nullptr);
    EXPECT_EQ(cursor.FindTooltipStyle(L"hint_def")->color, 0xFFFFF0C0u);
}

TEST_F(MouseCursorTest, DrawsItsImageUnlessHiddenOrTheSystemCursorIsUsed) {
    auto& device = *static_cast<qmxnull::CNullRenderDevice*>(render.GetDevice());
    device.SetRecording(true);
    cursor.SetCursor(L"cur_click", 0);
    // The only draw expected in this test. Each later Render is suppressed by a different switch,
    // and the one before is undone first, so every switch is tested by itself.
    cursor.Render();
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_NE(device.GetDraws()[0].texture.find(L"cur_click.png"), std::wstring::npos);
    cursor.SetVisibleImage(0);
    cursor.Render();
    cursor.SetVisibleImage(1);
    cursor.SetUseSystemCursor(1);
    cursor.Render();
    cursor.SetUseSystemCursor(0);
    cursor.SetVisible(0);
    cursor.Render();
    EXPECT_EQ(device.GetDraws().size(), 1u);
}

TEST_F(MouseCursorTest, TooltipLastsTheFrameItWasAskedFor) {
    cursor.SetHint(L"Lantern", L"hint_def", {10.0f, 0.0f, 20.0f}, 1, 8);
    // The first Update after SetHint keeps the text; the second, with no new request, clears it. A
    // caller must therefore ask again each frame.
    cursor.Update(0.016f);
    EXPECT_EQ(cursor.GetHintText(), L"Lantern");
    cursor.Update(0.016f);
    EXPECT_TRUE(cursor.GetHintText().empty());
}

TEST(MouseCursorFileTest, BrokenFilesAreRefusedWithALog) {
    qmxgame::CGameCore core;
    qmxgame::CMouseCursor cursor(&core);
    qmxcore::CoreLog().ClearEntries();
    EXPECT_FALSE(cursor.LoadCursors(L"no\\such\\Cursors.xml"));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"No cursor file"));
    EXPECT_EQ(cursor.GetCursorCount(), 0);
    EXPECT_TRUE(cursor.GetCursorName().empty());
    // With no images loaded even the default name is refused.
    EXPECT_FALSE(cursor.SetCursor(L"cur_def", 0));
}

}  // namespace
