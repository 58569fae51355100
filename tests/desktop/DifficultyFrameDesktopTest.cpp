// The difficulty window drawn through the OpenGL device once it has opened, read back at
// 1280 x 800 and 1024 x 768: its title, its buttons' names and the lines under them keep clear
// of the window's gold frame and the shaded bevel inside it.
#include <gtest/gtest.h>

#include <string>

#include "BothScreens.h"
#include "Interface/SelectDifficulty.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"

namespace {

using namespace panel_desktop;

bool IsFrameGold(uint32_t c) {
    return Red(c) > 170 && Green(c) > 130 && Blue(c) < 130 && Red(c) > Blue(c) + 60;
}
// The texts' white and the title's pale gold; the frame's gold is darker.
bool IsTextInk(uint32_t c) {
    return Red(c) + Green(c) + Blue(c) > 520;
}

// Pixels the texts keep from the gold: the frame's shaded bevel inside it, about ten wide,
// and some of the window's blue.
constexpr int kClear = 14;

}  // namespace

TEST(DifficultyFrameDesktop, TheTextsKeepClearOfTheWindowsFrame) {
    LW_REQUIRE_DISPLAY();
    desktoptest::OnBothScreens([](CDesktopScreen& screen, int, int height) {
        CurrentUser = SUserInfo();
        CSelectDifficultyMenu window(&screen.core, nullptr);
        ASSERT_GE(window.Load(L"Data\\Interface\\SelectDifficultyMenu.xml", 9, 0), 0);
        window.Show();
        for (int i = 0; i < 200 && window.GetFrame().IsAnimating(); ++i)
            window.UpdateAnimation(0.02f);
        ASSERT_FALSE(window.GetFrame().IsAnimating());
        const qmxsdl::SFrameImage frame = screen.Frame(
            ("difficulty_" + std::to_string(height)).c_str(), [&] { window.Render(); });
        // The frame's outer and inner edges on the middle row and column.
        const int midX = frame.width / 2;
        const int midY = frame.height / 2;
        int left = 0;
        while (left < midX && !IsFrameGold(frame.At(left, midY)))
            ++left;
        int innerLeft = left;
        while (innerLeft < midX && IsFrameGold(frame.At(innerLeft, midY)))
            ++innerLeft;
        int right = frame.width - 1;
        while (right > midX && !IsFrameGold(frame.At(right, midY)))
            --right;
        int innerRight = right;
        while (innerRight > midX && IsFrameGold(frame.At(innerRight, midY)))
            --innerRight;
        int top = 0;
        while (top < midY && !IsFrameGold(frame.At(midX, top)))
            ++top;
        int innerTop = top;
        while (innerTop < midY && IsFrameGold(frame.At(midX, innerTop)))
            ++innerTop;
        int bottom = frame.height - 1;
        while (bottom > midY && !IsFrameGold(frame.At(midX, bottom)))
            --bottom;
        int innerBottom = bottom;
        while (innerBottom > midY && IsFrameGold(frame.At(midX, innerBottom)))
            --innerBottom;
        ASSERT_LT(left, innerLeft) << "no frame on the middle row";
        ASSERT_LT(top, innerTop) << "no frame down the middle column";
        int inside = 0;
        int nearSides = 0;
        int nearEnds = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (!IsTextInk(frame.At(x, y)))
                    continue;
                ++inside;
                if (x < innerLeft + kClear || x > innerRight - kClear)
                    ++nearSides;
                else if (y < innerTop + kClear || y > innerBottom - kClear)
                    ++nearEnds;
            }
        }
        EXPECT_GT(inside, 500) << "the window's texts are drawn";
        EXPECT_EQ(nearSides, 0) << "a text runs into the frame's side";
        EXPECT_EQ(nearEnds, 0) << "a text runs into the frame's top or bottom";
        CurrentUser = SUserInfo();
    });
}
