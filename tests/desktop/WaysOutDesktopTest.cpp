// A way out of a scene drawn by the OpenGL device and read back on screens of two shapes: on
// 4:3 the picture's sides fall outside the window, and a door drawn there is cut off. The
// office's street door, the only way on to the wharf, shows whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ChapterPlaceDesktop.h"

namespace {

using namespace panel_desktop;

template <int W, int H>
struct SWaysOutScreen {
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
};

template <class Screen>
class WaysOutDesktopTest : public desktoptest::CChapterPlaceDesktop<> {
protected:
    WaysOutDesktopTest() : desktoptest::CChapterPlaceDesktop<>(Screen::kWidth, Screen::kHeight) {}
};

using WaysOutScreens = ::testing::Types<SWaysOutScreen<1280, 800>, SWaysOutScreen<1024, 768>>;
struct SWaysOutScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};
TYPED_TEST_SUITE(WaysOutDesktopTest, WaysOutScreens, SWaysOutScreenNames);

}  // namespace

// What the door adds to the office's picture lies inside the window, clear of its edges.
TYPED_TEST(WaysOutDesktopTest, TheOfficesStreetDoorShowsWhole) {
    CBaseLevel office{&this->screen.core};
    CBaseEpisod episod;
    ASSERT_NO_FATAL_FAILURE(desktoptest::EnterFromTheWharf(office, L"Back_2.xml", episod));
    ASSERT_NE(office.GetObject(L"S_B2Wharf_picture"), nullptr);

    // The door's picture against the wall without it.
    office.SetObjVisible(L"S_B2Wharf_picture", 1, L"", 0);
    const qmxsdl::SFrameImage with =
        this->screen.Frame("office_street_door", [&] { office.Render(); });
    office.SetObjVisible(L"S_B2Wharf_picture", 0, L"", 0);
    const qmxsdl::SFrameImage without =
        this->screen.Frame("office_without_door", [&] { office.Render(); });
    int left = with.width, right = -1, top = with.height, bottom = -1, drawn = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            if (with.At(x, y) == without.At(x, y))
                continue;
            ++drawn;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GT(drawn, 5000) << "the door drawn";
    EXPECT_GT(left, 0);
    EXPECT_LT(right, with.width - 1);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, with.height - 1);
    episod.Stop();
    Levels.clear();
}
