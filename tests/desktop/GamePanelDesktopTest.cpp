// The game panel and the cut-scene overlay from the demo data, drawn through the OpenGL
// device over a plain background and read back: the panel hugs the bottom edge of a
// 768- and a 960-unit-high screen, and the overlay's letterbox bars keep their 56 units.
#include <gtest/gtest.h>

#include "Interface/GamePanel.h"
#include "Interface/RolikInterfaceMenu.h"
#include "PanelDesktopScreen.h"

namespace {

using namespace panel_desktop;

class GamePanelDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

}  // namespace

TEST_F(GamePanelDesktopTest, PanelSitsOnTheBottomEdge) {
    struct SCase {
        int width, height;
        const char* shot;
    };
    for (const SCase& c :
         {SCase{1024, 768, "game_panel_768"}, SCase{1280, 960, "game_panel_960"}}) {
        SCOPED_TRACE(c.shot);
        CDesktopScreen screen(c.width, c.height);
        ASSERT_TRUE(screen.Open());
        CGamePanel panel(&screen.core, nullptr);
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        // The frame of the panel: its pieces and buttons as the layout placed them.
        const qmxsdl::SFrameImage frame =
            screen.Frame(c.shot, [&panel] { panel.qmxgame::CGUIForm::Render(); });
        ASSERT_EQ(frame.width, c.width);
        ASSERT_EQ(frame.height, c.height);
        // The layout's parts, placed from the screen's edges: the side pieces stand on the
        // bottom edge (120 units high), the dialog's skip button hangs from the top edge.
        // The bar between the side pieces follows the slide, which is drawn elsewhere.
        const int centre = c.width / 2;
        struct SPoint {
            const char* what;
            int x, y;
            bool panel;
        };
        const SPoint points[] = {
            {"left piece, bottom row", centre - 440, c.height - 2, true},
            {"left piece, top", centre - 440, c.height - 110, true},
            {"above the left piece", centre - 440, c.height - 200, false},
            {"right piece, bottom row", centre + 400, c.height - 2, true},
            {"right piece, top", centre + 400, c.height - 110, true},
            {"above the right piece", centre + 400, c.height - 200, false},
            {"dialog skip", centre + 468, 40, true},
            {"below the dialog skip", centre + 468, 100, false},
            {"the scene", centre, c.height / 3, false},
        };
        for (const SPoint& p : points) {
            SCOPED_TRACE(p.what);
            EXPECT_EQ(IsBackground(frame.At(p.x, p.y)), !p.panel);
        }
    }
}

TEST_F(GamePanelDesktopTest, OverlayBarsFrameTheClip) {
    CDesktopScreen screen(1024, 768);
    ASSERT_TRUE(screen.Open());
    CRolikInterfaceMenu overlay(&screen.core, nullptr);
    ASSERT_GE(overlay.Load(L"Data\\Interface\\RolikInterfaceMenu.xml", 1, 0), 0);
    overlay.Reset();
    overlay.SetBarsHeight(100.0f);  // kept at 72: the bars stay 56 units high
    const qmxsdl::SFrameImage frame =
        screen.Frame("rolik_overlay_768", [&overlay] { overlay.Render(); });
    struct SPoint {
        const char* what;
        int x, y;
        bool black;
    };
    const SPoint points[] = {
        {"upper bar", 100, 20, true},        {"upper bar's edge", 100, 52, true},
        {"picture top", 100, 60, false},     {"picture", 512, 384, false},
        {"picture bottom", 100, 708, false}, {"lower bar's edge", 100, 716, true},
        {"lower bar", 100, 750, true},
    };
    for (const SPoint& p : points) {
        SCOPED_TRACE(p.what);
        const uint32_t colour = frame.At(p.x, p.y);
        EXPECT_EQ(IsBlack(colour), p.black);
        if (!p.black) {
            EXPECT_TRUE(IsBackground(colour));
        }
    }
}
