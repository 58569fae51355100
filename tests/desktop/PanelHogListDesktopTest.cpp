// The panel's hidden-object list drawn through the OpenGL device from the demo data and read
// back: with the strip open, each of the eight lines shows whole inside the window, on a row of
// its own in its column, at 1280 x 800 (the game's own space) and at 1280 x 960.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "Interface/GamePanel.h"
#include "PanelDesktopScreen.h"

namespace {

using panel_desktop::CDesktopScreen;
using panel_desktop::IsBackground;

// The rows of window pixels a drawing left off the background.
struct SInkRows {
    int top = -1;
    int bottom = -1;
};

SInkRows InkRows(const qmxsdl::SFrameImage& frame) {
    SInkRows rows;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (!IsBackground(frame.At(x, y))) {
                if (rows.top < 0)
                    rows.top = y;
                rows.bottom = y;
                break;
            }
        }
    }
    return rows;
}

}  // namespace

TEST(PanelHogListDesktop, EveryLineShowsWholeOnARowOfItsOwn) {
    LW_REQUIRE_DISPLAY();
    struct SCase {
        int width, height;
        const char* shot;
    };
    for (const SCase& c : {SCase{1280, 800, "hog_list_800"}, SCase{1280, 960, "hog_list_960"}}) {
        SCOPED_TRACE(c.shot);
        CDesktopScreen screen(c.width, c.height);
        ASSERT_TRUE(screen.Open());
        auto panel = std::make_unique<CGamePanel>(&screen.core, nullptr);
        ASSERT_EQ(panel->Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel->Start();
        // Open: the strip stands at the bottom edge, the lines ride on it.
        const float slide = panel->GetBottom();
        std::array<SInkRows, 8> rows{};
        std::array<float, 8> columns{};
        for (int i = 0; i < 8; ++i) {
            const std::wstring name = L"L_Hog_L" + std::to_wstring(i + 1);
            qmxgame::CGUIBaseObject* label = panel->GetChild(name);
            ASSERT_NE(label, nullptr);
            columns[i] = label->GetPosition3D().x;
            label->SetText(L"Bundle of nets (2)");
            const std::string shot = std::string(c.shot) + "_L" + std::to_string(i + 1);
            const qmxsdl::SFrameImage frame = screen.Frame(shot.c_str(), [&] {
                label->AddPositionZ3D(slide);
                label->Render();
                label->AddPositionZ3D(-slide);
            });
            rows[i] = InkRows(frame);
            SCOPED_TRACE(shot);
            ASSERT_GE(rows[i].top, 0) << "the line drawn";
            EXPECT_GE(rows[i].top, c.height - 90) << "on the strip";
            EXPECT_LT(rows[i].bottom, c.height - 2) << "whole, above the window's bottom edge";
        }
        // Lines of one column: each line's text clears the one above it.
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                if (i != j && columns[i] == columns[j] && rows[j].top > rows[i].top) {
                    EXPECT_GT(rows[j].top, rows[i].bottom) << "rows " << i + 1 << ", " << j + 1;
                }
            }
        }
    }
}
