// The demo's main menu on screens of other shapes than its 4:3 picture, drawn by the OpenGL
// device and read back: the falling leaves and the rays stay on the picture, never in the bars
// around it; the buttons, which hang lower than the menu windows reach, give way to a window
// opened over them, and the logo above stays whole; and the start screen's and the menu's
// pictures carry on to the screen's edges.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "Interface/CreditsMenu.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/UserNameMenu.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/Random.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "support/PictureBox.h"

namespace main_menu_bars_test {

using panel_desktop::Blue;
using panel_desktop::CDesktopScreen;
using panel_desktop::Green;
using panel_desktop::Red;

constexpr float kDt = 0.05f;

// A window of w x h pixels over a 2D space of w2 x h2, as the game lays its space out.
struct SScreenShape {
    const char* name;
    int w, h, w2, h2;
};

// The face of the demo's menu buttons.
bool IsButtonBlue(uint32_t c) {
    return Blue(c) >= 110 && Blue(c) > Red(c) + 40 && Blue(c) > Green(c) + 25;
}

// The main menu loaded in a window and brought by the player's clicks past its intro.
class CMenuOnScreen {
public:
    explicit CMenuOnScreen(const SScreenShape& shape)
        : screen(shape.w, shape.h, shape.w2, shape.h2), menu(&screen.core, nullptr) {}
    ~CMenuOnScreen() {
        MainMenu = nullptr;
        PlayMenu = nullptr;
        CurrentUser = SUserInfo();
    }

    // Loaded and brought past its intro; or left on its start screen.
    void Open(bool pastIntro = true) {
        ASSERT_TRUE(screen.Open());
        qmxgame::CGameCore& core = screen.core;
        ASSERT_GT(core.GetInputSystem()->Init(core.GetWindowSystem()), 0);
        ASSERT_TRUE(core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        qmxcore::SeedRandom(7);
        CurrentUser = SUserInfo();
        CurrentUser.Name = L"Mara";
        MainMenu = &menu;
        ASSERT_GE(menu.Load(L"Data\\Interface\\MainMenu.xml", 11, 0), 0);
        menu.RefreshUserName();
        menu.ResetIntro();
        menu.UpdateIntro(0.0f, nullptr);
        for (int i = 0; i < 12; ++i)
            Step();
        if (!pastIntro)
            return;
        // A click starts the clip, a second one (the player has a name) skips it.
        for (int i = 0; i < 2; ++i) {
            for (char mouse : {'d', 'u'}) {
                desktoptest::PushPointer(Sdl(), 2, 2, mouse);
                Step();
            }
            for (int k = 0; k < 4; ++k)
                Step();
        }
        for (int i = 0; i < 60 && menu.GetMenuAlpha() < 1.0f; ++i)
            Step();
        ASSERT_EQ(menu.GetMenuAlpha(), 1.0f);
    }

    // The falling leaves and the light rays shown at the given strength (0: hidden).
    void ShowEffects(float alpha) {
        for (CROListopad* leaves : menu.GetAnim().Listopad)
            if (leaves != nullptr)
                leaves->SetAlpha(alpha);
        for (CROLuchi* rays : menu.GetAnim().Luchi)
            if (rays != nullptr)
                rays->SetAlpha(alpha);
    }

    void Step(float dt = kDt) {
        desktoptest::Pump(*screen.core.GetWindowSystem());
        screen.core.GetInputSystem()->Update();
        cursor.Update(dt);
        menu.UpdateIntro(dt, &cursor);
        menu.Update(dt, &cursor);
    }

    qmxsdl::CSdlWindowSystem& Sdl() {
        return static_cast<qmxsdl::CSdlWindowSystem&>(*screen.core.GetWindowSystem());
    }

    // The window pixel of a point of the 2D space (x right, z up, the middle at 0).
    int PixelX(float x) const {
        return int(std::floor((x / screen.mWidth2D + 0.5f) * screen.mWidth));
    }
    int PixelY(float z) const {
        return int(std::floor((0.5f - z / screen.mHeight2D) * screen.mHeight));
    }
    // A point of a control: fx of its width from the left, fz of its height from the bottom.
    uint32_t AtControl(const qmxsdl::SFrameImage& frame, const wchar_t* name, float fx,
                       float fz) const {
        const qmxgame::CGUIBaseObject* control = menu.GetChild(name);
        if (control == nullptr)
            return 0;
        const qmxmath::Rect2 r = control->GetRectRender2D(1, 1);
        const float bottom = std::min(r.y0, r.y1);
        const float top = std::max(r.y0, r.y1);
        return frame.At(PixelX(r.x0 + (r.x1 - r.x0) * fx), PixelY(bottom + (top - bottom) * fz));
    }

    CDesktopScreen screen;
    CMainMenu menu;
    qmxgame::CMouseCursor cursor{&screen.core};
};

class MainMenuBarsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

// The 16:10 window, a 16:9 full screen (wider than the wings' own picture), the 4:3 window of a
// large desktop (bars above and below as well), and a 16:9 full screen with the wide setting.
const SScreenShape kShapes[] = {{"1280x800", 1280, 800, 1280, 800},
                                {"1365x768", 1280, 720, 1365, 768},
                                {"1280x960", 1024, 768, 1280, 960},
                                {"1280x768_wide", 1280, 720, 1280, 768}};

TEST_F(MainMenuBarsDesktopTest, LeavesAndRaysStayOnThePictureAtEveryScreenShape) {
    for (const SScreenShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        CMenuOnScreen on(shape);
        on.Open();
        if (HasFatalFailure())
            return;
        // The 1024 x 768 picture in the middle, a pixel in from each side for the rasteriser.
        const int left = on.PixelX(-512.0f) - 1;
        const int right = on.PixelX(512.0f);
        const int top = on.PixelY(384.0f) - 1;
        const int bottom = on.PixelY(-384.0f);
        // Each frame is drawn again without the leaves and rays: what they change must lie
        // on the picture.
        const auto showEffects = [&](float alpha) { on.ShowEffects(alpha); };
        int onPicture = 0;
        int inBars = 0;
        std::string firstStray;
        for (int shot = 0; shot < 8; ++shot) {
            for (int i = 0; i < 14; ++i)
                on.Step();
            const qmxsdl::SFrameImage with = on.screen.Frame(
                (std::string("main_menu_bars_") + shape.name).c_str(), [&] { on.menu.Render(); });
            showEffects(0.0f);
            const qmxsdl::SFrameImage without =
                on.screen.Frame("main_menu_bars_bare", [&] { on.menu.Render(); });
            showEffects(1.0f);
            for (int y = 0; y < with.height; ++y) {
                for (int x = 0; x < with.width; ++x) {
                    if (with.At(x, y) == without.At(x, y))
                        continue;
                    if (x >= left && x <= right && y >= top && y <= bottom) {
                        ++onPicture;
                    } else if (inBars++ == 0) {
                        firstStray = std::to_string(x) + "," + std::to_string(y);
                    }
                }
            }
        }
        EXPECT_EQ(inBars, 0) << "first at " << firstStray;
        EXPECT_GT(onPicture, 0) << "the leaves fall on the picture";
    }
}

TEST_F(MainMenuBarsDesktopTest, ButtonsGiveWayToTheWindowsOpenedOverThem) {
    const SScreenShape shapes[] = {kShapes[0], kShapes[2]};
    for (const SScreenShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        CMenuOnScreen on(shape);
        on.Open();
        if (HasFatalFailure())
            return;
        CPlayMenu play(&on.screen.core, nullptr);
        ASSERT_GE(play.Load(L"Data\\Interface\\PlayMenu.xml", 9, 0), 0);
        PlayMenu = &play;
        CCreditsMenu credits(&on.screen.core, nullptr);
        ASSERT_GE(credits.Load(L"Data\\Interface\\CreditsMenu.xml", 9, 0), 0);
        const auto extras = [&](const char* name, auto draw) {
            const qmxsdl::SFrameImage frame = on.screen.Frame(name, draw);
            // Low in the hanging button, below where the windows reach.
            return on.AtControl(frame, L"B_extras", 0.1f, 0.2f);
        };
        const std::string size = shape.name;
        const uint32_t alone = extras(("menu_alone_" + size).c_str(), [&] { on.menu.Render(); });
        ASSERT_TRUE(IsButtonBlue(alone)) << std::hex << alone;

        // The play menu, the menu's own pop-up: the button fades as the window opens.
        on.menu.OnPlay();
        ASSERT_NE(play.GetVisible(), 0);
        on.Step(0.3f);
        const uint32_t opening =
            extras(("menu_play_opening_" + size).c_str(), [&] { on.menu.Render(); });
        for (int i = 0; i < 20; ++i)
            on.Step();
        const uint32_t open = extras(("menu_play_" + size).c_str(), [&] { on.menu.Render(); });
        EXPECT_LT(Blue(open) + 30, Blue(opening)) << std::hex << open << " " << opening;
        EXPECT_LT(Blue(opening) + 30, Blue(alone)) << std::hex << opening << " " << alone;
        EXPECT_FALSE(IsButtonBlue(open)) << std::hex << open;
        play.Hide();
        for (int i = 0; i < 20; ++i)
            on.Step();
        EXPECT_TRUE(
            IsButtonBlue(extras(("menu_play_closed_" + size).c_str(), [&] { on.menu.Render(); })));

        // A window of another screen, which the game controller names to the menu.
        credits.Show();
        for (int i = 0; i < 20; ++i)
            credits.Update(kDt, &on.cursor);
        on.menu.SetWindowsOver(&credits, nullptr);
        const uint32_t covered = extras(("menu_credits_" + size).c_str(), [&] {
            on.menu.Render();
            credits.Render();
        });
        EXPECT_FALSE(IsButtonBlue(covered)) << std::hex << covered;
        on.menu.SetWindowsOver(nullptr, nullptr);
        PlayMenu = nullptr;
    }
}

// The name entry and the play window, open over the menu at 1280 x 800 and 1024 x 768, leave
// every pixel of the logo's picture as the menu alone draws it: the windows stop below it.
TEST_F(MainMenuBarsDesktopTest, TheNameAndPlayWindowsLeaveTheLogoWhole) {
    const SScreenShape shapes[] = {kShapes[0], {"1024x768", 1024, 768, 1024, 768}};
    for (const SScreenShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        CMenuOnScreen on(shape);
        on.Open();
        if (HasFatalFailure())
            return;
        // Still leaves and rays: the frames compared differ by the window alone.
        on.ShowEffects(0.0f);
        testing_support::SScreenBox logo{};
        ASSERT_TRUE(testing_support::PictureBoxOf(on.menu.GetMenuModel(kMmLogo), float(shape.w2),
                                                  float(shape.h2), 0.0f, logo));
        const auto changedOnLogo = [&](const qmxsdl::SFrameImage& a, const qmxsdl::SFrameImage& b) {
            int changed = 0;
            for (int y = std::max(0, int(logo.top)); y < std::min(a.height, int(logo.bottom)); ++y)
                for (int x = std::max(0, int(logo.left)); x < std::min(a.width, int(logo.right));
                     ++x)
                    changed += a.At(x, y) != b.At(x, y) ? 1 : 0;
            return changed;
        };
        const std::string size = shape.name;
        // Each window drawn over the menu beside the menu alone at the same moment (the logo's
        // glint moves from frame to frame).
        CPlayMenu play(&on.screen.core, nullptr);
        ASSERT_GE(play.Load(L"Data\\Interface\\PlayMenu.xml", 9, 0), 0);
        PlayMenu = &play;
        on.menu.OnPlay();
        for (int i = 0; i < 20; ++i)
            on.Step();
        ASSERT_NE(play.GetVisible(), 0);
        const qmxsdl::SFrameImage withPlay =
            on.screen.Frame(("logo_play_" + size).c_str(), [&] { on.menu.Render(); });
        play.SetVisible(0);
        const qmxsdl::SFrameImage alone =
            on.screen.Frame(("logo_alone_" + size).c_str(), [&] { on.menu.Render(); });
        EXPECT_EQ(changedOnLogo(alone, withPlay), 0) << "the play window over the logo";
        PlayMenu = nullptr;

        CUserNameMenu names(&on.screen.core, nullptr);
        ASSERT_GE(names.Load(L"Data\\Interface\\UserNameMenu.xml", 9, 0), 0);
        names.Show();
        for (int i = 0; i < 200 && names.GetFrame().IsAnimating(); ++i)
            names.UpdateAnimation(0.02f);
        on.menu.SetWindowsOver(&names, nullptr);
        const qmxsdl::SFrameImage withNames = on.screen.Frame(("logo_name_" + size).c_str(), [&] {
            on.menu.Render();
            names.Render();
        });
        const qmxsdl::SFrameImage menuOnly =
            on.screen.Frame("logo_menu_only", [&] { on.menu.Render(); });
        EXPECT_EQ(changedOnLogo(menuOnly, withNames), 0) << "the name entry over the logo";
        on.menu.SetWindowsOver(nullptr, nullptr);
    }
}

// The pictures carry on to the screen's edges: on a 4:3 window taller than the design and on
// a 16:10 one, each row beside or above and below the 1024 x 768 middle takes the colour of the
// picture's edge next to it, for the start screen and for the menu behind its buttons.
TEST_F(MainMenuBarsDesktopTest, PicturesFillTheScreenToItsEdges) {
    const SScreenShape shapes[] = {{"1280x960_window", 1280, 960, 1280, 960}, kShapes[0]};
    const auto near = [](uint32_t a, uint32_t b) {
        return std::abs(Red(a) - Red(b)) <= 10 && std::abs(Green(a) - Green(b)) <= 10 &&
               std::abs(Blue(a) - Blue(b)) <= 10;
    };
    for (const SScreenShape& shape : shapes) {
        for (const bool menu : {false, true}) {
            const std::string name = std::string(menu ? "menu_fill_" : "start_fill_") + shape.name;
            SCOPED_TRACE(name);
            CMenuOnScreen on(shape);
            on.Open(menu);
            if (HasFatalFailure())
                return;
            on.ShowEffects(0.0f);
            const qmxsdl::SFrameImage frame =
                on.screen.Frame(name.c_str(), [&] { on.menu.Render(); });
            const int left = on.PixelX(-512.0f);
            const int right = on.PixelX(512.0f) - 1;
            const int top = on.PixelY(384.0f);
            const int bottom = on.PixelY(-384.0f) - 1;
            int checked = 0;
            int wrong = 0;
            std::string first;
            const auto compare = [&](int x, int y, int px, int py) {
                ++checked;
                if (!near(frame.At(x, y), frame.At(px, py)) && wrong++ == 0) {
                    std::ostringstream out;
                    out << std::hex << frame.At(x, y) << " at " << std::dec << x << "," << y
                        << " beside " << std::hex << frame.At(px, py);
                    first = out.str();
                }
            };
            // Beside the middle: the screen's own edges against the picture's, row by row
            // (the picture's corners kept out: its edges stop there).
            for (int y = std::max(top, 0) + 4; y <= std::min(bottom, frame.height - 1) - 4;
                 y += 8) {
                if (left > 0)
                    compare(0, y, left + 2, y);
                if (right < frame.width - 1)
                    compare(frame.width - 1, y, right - 2, y);
            }
            // Above and below it, on a screen taller than the middle.
            for (int x = left + 4; x <= right - 4; x += 16) {
                if (top > 0)
                    compare(x, 0, x, top + 2);
                if (bottom < frame.height - 1)
                    compare(x, frame.height - 1, x, bottom - 2);
            }
            ASSERT_GT(checked, 0);
            // The candles' and glints' sparks cross a few rows of the picture's edge.
            EXPECT_LE(wrong * 20, checked) << wrong << " of " << checked << ", first " << first;
        }
    }
}

}  // namespace main_menu_bars_test
