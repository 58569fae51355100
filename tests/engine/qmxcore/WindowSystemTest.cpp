/*
 * Takes the game core's window through opening, closing and resizing. A posted message waits until
 * the pump hands it to the window procedure, which records it and passes it on to default
 * handling; for a close that destroys the window, and the pump then reports quit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qmxcore/WindowSystem.h"
#include "qmxgame/GameCore.h"

namespace {

using qmxcore::CWindowSystem;

// State shared with the procedure below, a plain function that cannot capture a test's locals; a
// test resets it before opening the window.
std::vector<unsigned> gSeen;
bool gSwallowClose = false;

intptr_t RecordingProc(CWindowSystem* window, unsigned message, uintptr_t wParam, intptr_t lParam) {
    gSeen.push_back(message);
    if (message == qmxcore::kWmClose && gSwallowClose) {
        return 0;
    }
    // Destroying the window while its destroy message is being handled must not send a second one:
    // the expected list in the close test ends with a single kWmDestroy.
    if (message == qmxcore::kWmDestroy) {
        // The game releases everything here, the window included.
        window->DestroyWnd();
    }
    return window->DefWindowProc(message, wParam, lParam);
}

TEST(WindowSystemTest, CloseDestroysOnceAndEndsTheMessageLoop) {
    qmxgame::CGameCore core;
    CWindowSystem& window = *core.GetWindowSystem();
    gSeen.clear();
    gSwallowClose = false;
    int fullScreen = 0;
    ASSERT_GT(window.Init(L"Lantern Wharf", L"QMX Class name", 104, 1024, 768, &fullScreen,
                          RecordingProc, nullptr),
              0);
    EXPECT_EQ(window.GetClassTitle(), L"QMX Class name");
    window.PostMessageWnd(qmxcore::kWmActivateApp, 1);
    EXPECT_EQ(window.PeekMessageWindow(), 0);

    // A procedure that answers the close with 0 itself skips default handling, so the window
    // survives and the pump returns 0 instead of kPeekQuit.
    gSwallowClose = true;
    window.PostMessageWnd(qmxcore::kWmClose);
    EXPECT_EQ(window.PeekMessageWindow(), 0);
    EXPECT_FALSE(window.IsDelete());

    gSwallowClose = false;
    window.PostMessageWnd(qmxcore::kWmClose);
    EXPECT_EQ(window.PeekMessageWindow(), qmxcore::kPeekQuit);
    EXPECT_TRUE(window.IsDelete());
    const std::vector<unsigned> expected = {qmxcore::kWmActivateApp, qmxcore::kWmClose,
                                            qmxcore::kWmClose, qmxcore::kWmDestroy};
    EXPECT_EQ(gSeen, expected);
}

TEST(WindowSystemTest, SizesAndFullScreenFlagFollowReInit) {
    qmxgame::CGameCore core;
    CWindowSystem& window = *core.GetWindowSystem();
    int fullScreen = 0;
    // A width of 0 is refused, and the same window object can still be initialised afterwards.
    EXPECT_LT(window.Init(L"T", L"C", 104, 0, 768, &fullScreen, nullptr, nullptr), 0);
    ASSERT_GT(window.Init(L"T", L"C", 104, 1024, 768, &fullScreen, nullptr, nullptr), 0);
    fullScreen = 1;
    ASSERT_GT(window.ReInit(1280, 960, &fullScreen, 1, nullptr), 0);
    EXPECT_EQ(window.GetWidth(), 1280);
    EXPECT_TRUE(window.IsFullScreen());
    window.CorrectSizeWindow(800, 600, 0);
    EXPECT_EQ(window.GetHeight(), 600);
    EXPECT_FALSE(window.IsFullScreen());
}

}  // namespace
