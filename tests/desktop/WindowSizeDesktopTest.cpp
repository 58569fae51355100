// The game's window under an X server without a window manager (plain Xvfb): nothing grants
// a full-screen request there, so the window keeps its size while SDL takes it for the
// desktop's. The game lays its picture out for the window it really has, maps the mouse over
// it, and after going back to a window lays it out for the mode again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "AppGlobals.h"
#include "AppSetting.h"
#include "DesktopTest.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "IniFile.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "backend/sdl_gl/X11WindowSize.h"
#include "e2e/PlayerScript.h"
#include "e2e/WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"

namespace {

constexpr int kAskedWidth = 1024;
constexpr int kAskedHeight = 768;

// What the game has made of its window at one moment.
struct SWindowLook {
    bool fullScreenAsked = false;
    int xWidth = 0;  // as the X server has it
    int xHeight = 0;
    float width2D = 0.0f;
    float height2D = 0.0f;
    int drawableWidth = 0;
    int drawableHeight = 0;
    int desktopWidth = 0;
    int desktopHeight = 0;
    int bufferWidth = 0;  // the size the window system asked for
    int bufferHeight = 0;
    int mouseX = -1;  // the back buffer's pixel under the window's centre
    int mouseY = -1;
};

qmxsdl::CSdlWindowSystem& SdlWindow() {
    return static_cast<qmxsdl::CSdlWindowSystem&>(*mWindowSys);
}

void PushAltEnter() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SdlWindow().GetWindowId();
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushMouseAtTheWindowsCentre(const SWindowLook& look) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SdlWindow().GetWindowId();
    event.motion.x = look.xWidth / 2;
    event.motion.y = look.xHeight / 2;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

SWindowLook Look() {
    SWindowLook look;
    look.fullScreenAsked = RenderParams.FullScreen != 0;
    qmxsdl::QueryX11WindowSize(SdlWindow().GetSdlWindow(), look.xWidth, look.xHeight);
    look.desktopWidth = mWindowSys->GetDesktopWidth();
    look.desktopHeight = mWindowSys->GetDesktopHeight();
    look.bufferWidth = mWindowSys->GetWidth();
    look.bufferHeight = mWindowSys->GetHeight();
    look.width2D = mRenderSys->Get2DWidth();
    look.height2D = mRenderSys->Get2DHeight();
    if (auto* gl = dynamic_cast<qmxsdl::CGlRenderDevice*>(mRenderSys->GetDevice())) {
        look.drawableWidth = gl->GetDrawableWidth();
        look.drawableHeight = gl->GetDrawableHeight();
    }
    return look;
}

TEST(WindowSizeDesktop, ARefusedFullScreenLaysThePictureOutForTheWindowItKept) {
    LW_REQUIRE_DISPLAY();
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    {
        e2e::CSaveFolder folder(home.SaveFolder());
        CIniFile ini;
        ini.WriteInt(L"Video", L"FullScreen", 0);
        ini.WriteInt(L"Video", L"Width", kAskedWidth);
        ini.WriteInt(L"Video", L"Height", kAskedHeight);
    }
    apptest::SDrivenEnvironment run(1.0 / 20.0);

    SWindowLook inWindow;
    SWindowLook fullScreen;
    SWindowLook backInWindow;
    // A few frames between the steps: the window system answers a request on its own time.
    run.environment.onTurn = [&](int turn) {
        switch (turn) {
            case 10:
                inWindow = Look();
                PushAltEnter();
                break;
            case 20:
                fullScreen = Look();
                PushMouseAtTheWindowsCentre(fullScreen);
                break;
            case 22:
                fullScreen.mouseX = mInputSys->GetMouseX();
                fullScreen.mouseY = mInputSys->GetMouseY();
                PushAltEnter();
                break;
            case 32:
                backInWindow = Look();
                mWindowSys->PostMessageWnd(qmxcore::kWmClose);
                break;
            case 400:
                ADD_FAILURE() << "the run did not end by itself";
                mWindowSys->PostMessageWnd(qmxcore::kWmClose);
                break;
            default:
                break;
        }
    };
    EXPECT_EQ(WinMain(run.environment), 0);

    ASSERT_FALSE(inWindow.fullScreenAsked);
    ASSERT_TRUE(fullScreen.fullScreenAsked) << "Alt+Enter asked for no full screen";
    if (fullScreen.xWidth == fullScreen.desktopWidth &&
        fullScreen.xHeight == fullScreen.desktopHeight) {
        GTEST_SKIP() << "a window manager granted the full screen";
    }
    // The game sizes its window for the desktop (1024 x 768 asked, larger on a large screen).
    const int width = inWindow.xWidth;
    const int height = inWindow.xHeight;
    ASSERT_EQ(fullScreen.xWidth, width) << "the window changed size";
    ASSERT_EQ(fullScreen.xHeight, height) << "the window changed size";
    // The full screen asks for the desktop's size. On a 4:3 desktop that has the window's
    // proportions, yet its 2D space is larger than the window's: what tells them apart is
    // the size.
    EXPECT_TRUE(fullScreen.bufferWidth != width || fullScreen.bufferHeight != height)
        << "the full screen asked for was the window's own size: nothing to see";
    const struct {
        const char* when;
        SWindowLook look;
    } kLooks[] = {{"refused full screen", fullScreen}, {"back in a window", backInWindow}};
    for (const auto& [when, look] : kLooks) {
        SCOPED_TRACE(when);
        // The picture covers the window it has, laid out as for that window.
        EXPECT_EQ(look.drawableWidth, width);
        EXPECT_EQ(look.drawableHeight, height);
        EXPECT_FLOAT_EQ(look.width2D, inWindow.width2D);
        EXPECT_FLOAT_EQ(look.height2D, inWindow.height2D);
    }
    EXPECT_NEAR(inWindow.width2D / inWindow.height2D, float(width) / float(height), 0.01f);
    // The window's centre is the back buffer's, whatever size the buffer was asked for.
    EXPECT_EQ(fullScreen.mouseX, fullScreen.bufferWidth / 2);
    EXPECT_EQ(fullScreen.mouseY, fullScreen.bufferHeight / 2);
}

}  // namespace
