#pragma once
// A test's body run on the laptop's 1280 x 800 window and on a 4:3 screen's 1024 x 768, each
// window opened over a 2D space of its own size.
#include <gtest/gtest.h>

#include <utility>

#include "PanelDesktopScreen.h"

namespace desktoptest {

// `body(screen, width, height)` once on each window; a fatal failure ends the run as it ends
// the test.
template <class TBody>
void OnBothScreens(TBody body) {
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{1024, 768}}) {
        SCOPED_TRACE(height);
        panel_desktop::CDesktopScreen screen(width, height);
        ASSERT_TRUE(screen.Open());
        body(screen, width, height);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

}  // namespace desktoptest
