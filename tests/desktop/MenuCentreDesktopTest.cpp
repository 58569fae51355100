// The windows that slide in and stop (the name entry, the options) stand centred on a
// 1280 x 800 and a 1024 x 768 screen: drawn through the OpenGL device once their opening
// has ended, their gold frame is read back as far from the left edge as from the right, and
// from the top as from the bottom.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AppSetting.h"
#include "BothScreens.h"
#include "DisplayModes.h"
#include "Interface/OptionsMenu.h"
#include "Interface/UserNameMenu.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"

namespace {

using namespace panel_desktop;

// The window's gold frame.
bool IsGold(uint32_t c) {
    return Red(c) > 170 && Green(c) > 130 && Blue(c) < 130 && Red(c) > Blue(c) + 60;
}

// The frame's outer edges on the row and the column through the screen's centre.
struct SEdges {
    int left = -1, right = -1, top = -1, bottom = -1;
};
SEdges GoldEdges(const qmxsdl::SFrameImage& frame) {
    SEdges e;
    const int midY = frame.height / 2;
    const int midX = frame.width / 2;
    for (int x = 0; x < frame.width; ++x) {
        if (IsGold(frame.At(x, midY))) {
            e.left = e.left < 0 ? x : e.left;
            e.right = x;
        }
    }
    for (int y = 0; y < frame.height; ++y) {
        if (IsGold(frame.At(midX, y))) {
            e.top = e.top < 0 ? y : e.top;
            e.bottom = y;
        }
    }
    return e;
}

template <class Window, class Show>
void ExpectCentred(Window& window, CDesktopScreen& screen, const std::string& shot, Show show) {
    show();
    for (int i = 0; i < 200 && window.GetFrame().IsAnimating(); ++i) {
        window.UpdateAnimation(0.02f);
    }
    ASSERT_FALSE(window.GetFrame().IsAnimating());
    const qmxsdl::SFrameImage frame = screen.Frame(shot.c_str(), [&] { window.Render(); });
    const SEdges e = GoldEdges(frame);
    ASSERT_GE(e.left, 0) << "no frame across the screen's middle row";
    ASSERT_GE(e.top, 0) << "no frame down the screen's middle column";
    const int leftGap = e.left;
    const int rightGap = frame.width - 1 - e.right;
    const int topGap = e.top;
    const int bottomGap = frame.height - 1 - e.bottom;
    EXPECT_LE(std::abs(leftGap - rightGap), 1) << "left " << leftGap << ", right " << rightGap;
    EXPECT_LE(std::abs(topGap - bottomGap), 1) << "top " << topGap << ", bottom " << bottomGap;
}

}  // namespace

TEST(MenuCentreDesktop, TheNameEntryAndTheOptionsStandCentred) {
    LW_REQUIRE_DISPLAY();
    desktoptest::OnBothScreens([](CDesktopScreen& screen, int width, int height) {
        const std::string tag = std::to_string(height);
        CurrentUser = SUserInfo();
        CurrentUser.Width = width;
        CurrentUser.Height = height;
        DisplayModes = {{width, height, {60}}};
        {
            CUserNameMenu names(&screen.core, nullptr);
            ASSERT_GE(names.Load(L"Data\\Interface\\UserNameMenu.xml", 9, 0), 0);
            ExpectCentred(names, screen, "name_entry_" + tag, [&] { names.Show(); });
        }
        {
            COptionsMenu options(&screen.core, nullptr);
            ASSERT_GE(options.Load(L"Data\\Interface\\OptionsMenu.xml", 9, 0), 0);
            for (const int fromGame : {0, 1}) {
                SCOPED_TRACE(fromGame);
                ExpectCentred(options, screen, "options_" + tag + "_" + std::to_string(fromGame),
                              [&] { options.Show(fromGame); });
            }
        }
        DisplayModes.clear();
        CurrentUser = SUserInfo();
    });
}
