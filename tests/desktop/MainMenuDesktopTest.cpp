// The demo's main menu drawn by the OpenGL device into a real window on a driven clock: the
// start screen over everything, then, after a click and a skip by the player, the menu with its
// buttons; both read back from the frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include "Interface/ExitMenu.h"
#include "Interface/MainMenu.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/MouseCursor.h"

namespace {

using panel_desktop::Blue;
using panel_desktop::CDesktopScreen;
using panel_desktop::Green;
using panel_desktop::IsBackground;
using panel_desktop::Red;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kDt = 0.05f;

// A design point (1280 x 960, y down) as a pixel of the 1024 x 768 window around its middle.
int PixelX(int designX) {
    return designX - 128;
}
int PixelY(int designY) {
    return designY - 96;
}

class MainMenuDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
    void TearDown() override {
        MainMenu = nullptr;
        CurrentUser = SUserInfo();
    }
};

TEST_F(MainMenuDesktopTest, StartScreenThenTheMenuWithItsButtons) {
    CDesktopScreen screen(kWidth, kHeight);
    ASSERT_TRUE(screen.Open());
    qmxgame::CGameCore& core = screen.core;
    qmxcore::CWindowSystem& window = *core.GetWindowSystem();
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    ASSERT_GT(input.Init(&window), 0);
    ASSERT_TRUE(core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
    qmxgame::CMouseCursor cursor(&core);
    CurrentUser = SUserInfo();
    CurrentUser.Name = L"Mara";

    CMainMenu menu(&core, nullptr);
    MainMenu = &menu;
    ASSERT_GE(menu.Load(L"Data\\Interface\\MainMenu.xml", 11, 0), 0);
    menu.RefreshUserName();
    menu.ResetIntro();
    menu.UpdateIntro(0.0f, nullptr);

    auto step = [&] {
        desktoptest::Pump(window);
        input.Update();
        cursor.Update(kDt);
        menu.UpdateIntro(kDt, &cursor);
        menu.Update(kDt, &cursor);
    };
    auto sdlWindow = static_cast<qmxsdl::CSdlWindowSystem&>(window).GetWindowId();
    auto button = [&](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = sdlWindow;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = 20;
        event.button.y = 20;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        step();
    };
    for (int i = 0; i < 12; ++i)
        step();

    // The start screen covers the window; the buttons under it do not show.
    const qmxsdl::SFrameImage start = screen.Frame("main_menu_start", [&] { menu.Render(); });
    const uint32_t startPixel = start.At(PixelX(200), PixelY(480));
    EXPECT_FALSE(IsBackground(startPixel));
    EXPECT_LT(Red(startPixel), 60);
    EXPECT_LT(Blue(startPixel), 100);
    const uint32_t underStart = start.At(PixelX(520), PixelY(398));
    EXPECT_LT(Blue(underStart), 100) << "no button shows through the start screen";

    // A click starts the clip, a second one (the player has a name) skips it.
    button(SDL_MOUSEBUTTONDOWN);
    button(SDL_MOUSEBUTTONUP);
    ASSERT_EQ(menu.GetIntroPhase(), 2);
    for (int i = 0; i < 4; ++i)
        step();
    button(SDL_MOUSEBUTTONDOWN);
    button(SDL_MOUSEBUTTONUP);
    for (int i = 0; i < 40 && menu.GetMenuAlpha() < 1.0f; ++i)
        step();
    ASSERT_EQ(menu.GetMenuAlpha(), 1.0f);
    ASSERT_EQ(menu.GetIntroPhase(), 0);

    const qmxsdl::SFrameImage shown = screen.Frame("main_menu", [&] { menu.Render(); });
    // The play button's face (the demo's button blue), left of its label.
    const uint32_t play = shown.At(PixelX(520), PixelY(398));
    EXPECT_NEAR(Red(play), 70, 12);
    EXPECT_NEAR(Green(play), 90, 12);
    EXPECT_NEAR(Blue(play), 140, 12);
    // The back, beside the panel: the menu's dusk, no longer the start screen.
    EXPECT_NE(shown.At(PixelX(200), PixelY(480)), startPixel);
    EXPECT_FALSE(IsBackground(shown.At(PixelX(200), PixelY(480))));
    // Leaves drift over the back: the demo's leaves are the only orange of the menu.
    int leafPixels = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            const uint32_t c = shown.At(x, y);
            leafPixels += Red(c) > 150 && Green(c) > 90 && Green(c) < 180 && Blue(c) < 70 ? 1 : 0;
        }
    EXPECT_GT(leafPixels, 0);

    // The leaves pass behind the logo's box (design 440..840 x 102..222), never over its
    // letters: over a few seconds of drifting, none shows inside it.
    int leavesOverLogo = 0;
    for (int shot = 0; shot < 6; ++shot) {
        for (int i = 0; i < 10; ++i)
            step();
        const qmxsdl::SFrameImage later = screen.Frame("main_menu_logo", [&] { menu.Render(); });
        for (int y = PixelY(106); y < PixelY(218); ++y)
            for (int x = PixelX(444); x < PixelX(836); ++x) {
                const uint32_t c = later.At(x, y);
                leavesOverLogo +=
                    Red(c) > 150 && Green(c) > 90 && Green(c) < 180 && Blue(c) < 70 ? 1 : 0;
            }
    }
    EXPECT_EQ(leavesOverLogo, 0);

    // The quit's question over the menu darkens all of it, the drifting leaves included:
    // none shows in its own bright orange under the dimming.
    CExitMenu exit(&core, nullptr);
    ExitMenu = &exit;
    ASSERT_GE(exit.Load(L"Data\\Interface\\ExitMenu.xml", 9, 0), 0);
    menu.SetWindowsOver(nullptr, &exit);
    exit.Show();
    for (int i = 0; i < 60 && exit.GetFrame().IsAnimating(); ++i) {
        step();
        exit.UpdateAnimation(kDt);
    }
    ASSERT_FALSE(exit.GetFrame().IsAnimating());
    int brightLeaves = 0;
    for (int shot = 0; shot < 6; ++shot) {
        for (int i = 0; i < 10; ++i)
            step();
        const qmxsdl::SFrameImage dimmed = screen.Frame("main_menu_exit", [&] {
            menu.Render();
            exit.Render();
        });
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                const uint32_t c = dimmed.At(x, y);
                brightLeaves +=
                    Red(c) > 150 && Green(c) > 90 && Green(c) < 180 && Blue(c) < 70 ? 1 : 0;
            }
    }
    EXPECT_EQ(brightLeaves, 0) << "leaves drawn over the quit's dimming";
    menu.SetWindowsOver(nullptr, nullptr);
    ExitMenu = nullptr;
}

}  // namespace
