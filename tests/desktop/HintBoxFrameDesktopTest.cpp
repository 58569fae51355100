// The demo's hint box drawn through the OpenGL device and read back on the small screens: its
// back stretches with the box, and so does the gold frame, so the texts and the button must
// keep clear of the frame however wide the box grows for a long hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Interface/HintMenu.h"
#include "PanelDesktopScreen.h"

namespace {

using panel_desktop::CDesktopScreen;

// The texts' white and the title's pale gold; the frame's own gold is darker.
bool IsLightInk(uint32_t c) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r + g + b > 520;
}

}  // namespace

TEST(HintBoxFrameDesktop, TextsKeepClearOfTheFrame) {
    LW_REQUIRE_DISPLAY();
    struct SCase {
        int width, height;
        const char* shot;
    };
    for (const SCase& c : {SCase{1024, 768, "hint_box_768"}, SCase{1280, 800, "hint_box_800"}}) {
        SCOPED_TRACE(c.shot);
        CDesktopScreen screen(c.width, c.height);
        ASSERT_TRUE(screen.Open());
        CHintMenu hints(&screen.core);
        ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
        // The luggage's lesson: three lines, as wide as a hint gets.
        ASSERT_EQ(hints.SetCurrentHint(L"HintRegion"), 1);
        ASSERT_EQ(hints.Show(qmxmath::Vec3{-300.0f, 0.0f, 200.0f}, 1, 0, 1, 0.0f, 0.0f, 1, 4), 1);
        const qmxsdl::SFrameImage frame = screen.Frame(c.shot, [&hints] { hints.Render(); });

        qmxmath::Rect2 box;
        hints.GetRect(box, 1);
        const int left = int(std::lround(std::min(box.x0, box.x1) + c.width * 0.5f));
        const int right = int(std::lround(std::max(box.x0, box.x1) + c.width * 0.5f));
        const int top = int(std::lround(c.height * 0.5f - std::max(box.y0, box.y1)));
        const int bottom = int(std::lround(c.height * 0.5f - std::min(box.y0, box.y1)));
        ASSERT_GT(right - left, 200);
        ASSERT_GT(bottom - top, 100);
        // The frame is two texels of the back's 64 x 48; six pixels clear inside it.
        const int sideBand = int(std::ceil((right - left) * 2.0f / 64.0f)) + 6;
        const int endBand = int(std::ceil((bottom - top) * 2.0f / 48.0f)) + 6;
        int inkInside = 0;
        int inkAtSides = 0;
        int inkAtEnds = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (!IsLightInk(frame.At(x, y)))
                    continue;
                ++inkInside;
                if (x < left + sideBand || x >= right - sideBand)
                    ++inkAtSides;
                else if (y < top + endBand || y >= bottom - endBand)
                    ++inkAtEnds;
            }
        }
        EXPECT_GT(inkInside, 500) << "the hint's texts are drawn";
        EXPECT_EQ(inkAtSides, 0) << "a line of the hint runs into the frame's side";
        EXPECT_EQ(inkAtEnds, 0) << "the title or the button runs into the frame's top or bottom";
    }
}
