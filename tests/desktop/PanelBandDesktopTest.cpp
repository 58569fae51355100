// The closed panel opens where a player looks for it: the pointer, moved by SDL motion
// events in the window's pixels, comes down from the scene to the bottom rows and the strip
// slides up under it, as it does on the side pieces of the frame; over the scene it stays
// closed. Read back at screen heights of 800, 960 and 1200 (that one a full screen over the
// game's 1280 x 800 space).
#include <gtest/gtest.h>

#include <SDL.h>

#include "Interface/GamePanel.h"
#include "PanelDesktopScreen.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/MouseCursor.h"

namespace {

using panel_desktop::CDesktopScreen;
using panel_desktop::IsBackground;

struct SScreenCase {
    int width, height, width2D, height2D;
    const char* shot;
};

class CPanelBandScreen {
public:
    explicit CPanelBandScreen(const SScreenCase& c)
        : screen(c.width, c.height, c.width2D, c.height2D), mCase(c) {}
    ~CPanelBandScreen() { screen.core.SetCamera(nullptr); }

    bool Open() {
        if (!screen.Open()) {
            return false;
        }
        screen.core.SetCamera(&screen.camera);
        if (screen.core.GetInputSystem()->Init(screen.core.GetWindowSystem()) <= 0) {
            return false;
        }
        panel = std::make_unique<CGamePanel>(&screen.core, nullptr);
        if (panel->Load(L"Data\\Interface\\GamePanel.xml", 9, 0) != 0) {
            return false;
        }
        panel->Start();
        return true;
    }
    // The pointer moved to a window pixel as the desktop sends it, then a frame of the panel.
    void PointAt(int x, int y) {
        auto& window = static_cast<qmxsdl::CSdlWindowSystem&>(*screen.core.GetWindowSystem());
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window.GetWindowId();
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
        desktoptest::Pump(window);
        screen.core.GetInputSystem()->Update();
        cursor.Update(0.0f);
        panel->UpdateMotion(0.02f, &cursor);
    }
    bool IsClosed() const { return panel->GetSlidePosition() <= panel->GetBottom() - 89.0f; }
    bool IsOpen() const { return panel->GetSlidePosition() >= panel->GetBottom() - 0.5f; }
    // Window pixels per unit of the 2D space, down the screen.
    float Scale() const { return float(mCase.height) / float(mCase.height2D); }

    CDesktopScreen screen;
    qmxgame::CMouseCursor cursor{&screen.core};
    std::unique_ptr<CGamePanel> panel;

private:
    SScreenCase mCase;
};

}  // namespace

TEST(PanelBandDesktop, PointerComingDownToTheBottomRowsOpensTheStrip) {
    LW_REQUIRE_DISPLAY();
    for (const SScreenCase& c : {SScreenCase{1280, 800, 1280, 800, "panel_band_800"},
                                 SScreenCase{1280, 960, 1280, 960, "panel_band_960"},
                                 SScreenCase{1920, 1200, 1280, 800, "panel_band_1200"}}) {
        SCOPED_TRACE(c.shot);
        CPanelBandScreen s(c);
        ASSERT_TRUE(s.Open());
        const int x = c.width / 2;
        const int bottomRow = c.height - 1;
        // Over the scene, down to 100 units above the bottom edge: the panel stays closed.
        for (int y = c.height / 2; y <= bottomRow - int(100.0f * s.Scale()); y += 4) {
            s.PointAt(x, y);
            ASSERT_TRUE(s.IsClosed()) << "opened with the pointer over the scene at row " << y;
        }
        const qmxsdl::SFrameImage closed = s.screen.Frame(c.shot, [&s] { s.panel->Render(); });
        // On down to the bottom rows, where the bar comes up: it opens, and stays open there.
        for (int y = bottomRow - int(100.0f * s.Scale()); y <= bottomRow - 2; y += 4) {
            s.PointAt(x, y);
        }
        for (int frame = 0; frame < 40; ++frame) {
            s.PointAt(x, bottomRow - 2);
        }
        EXPECT_TRUE(s.IsOpen()) << "slide " << s.panel->GetSlidePosition() << ", bottom "
                                << s.panel->GetBottom();
        const qmxsdl::SFrameImage open =
            s.screen.Frame((std::string(c.shot) + "_open").c_str(), [&s] { s.panel->Render(); });
        // The bar now covers the rows under the pointer, which showed the scene before.
        EXPECT_TRUE(IsBackground(closed.At(x, bottomRow - 2)));
        EXPECT_FALSE(IsBackground(open.At(x, bottomRow - 2)));
        // Back up over the scene, it closes again.
        for (int y = bottomRow - 2; y >= c.height / 2; y -= 4) {
            s.PointAt(x, y);
        }
        for (int frame = 0; frame < 40; ++frame) {
            s.PointAt(x, c.height / 2);
        }
        EXPECT_TRUE(s.IsClosed());
        // On the frame that stays in sight, a side piece 85 units above the bottom edge, above
        // the bottom rows: it opens there too.
        const int sideX = int(c.width / 2.0f - 427.0f * s.Scale());
        for (int frame = 0; frame < 40; ++frame) {
            s.PointAt(sideX, bottomRow - int(85.0f * s.Scale()));
        }
        EXPECT_TRUE(s.IsOpen()) << "not opened by the side piece";
    }
}
