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

// The quay's lantern hangs on its post left of the chandler's door: the door, drawn over the
// quay, leaves it in sight.
TYPED_TEST(WaysOutDesktopTest, TheChandlersDoorLeavesTheQuayLanternInSight) {
    CBaseLevel wharf{&this->screen.core};
    CBaseEpisod episod;
    ASSERT_NO_FATAL_FAILURE(desktoptest::EnterFromTheWharf(wharf, L"Back_Wharf.xml", episod));
    ASSERT_NE(wharf.GetObject(L"S_chandlery_door_picture"), nullptr);
    for (const wchar_t* record : {L"S_chandlery_door_picture", L"S_chandlery_door"})
        wharf.SetObjVisible(record, 1, L"", 0);
    const qmxsdl::SFrameImage with =
        this->screen.Frame("wharf_chandlers_door", [&] { wharf.Render(); });
    for (const wchar_t* record : {L"S_chandlery_door_picture", L"S_chandlery_door"})
        wharf.SetObjVisible(record, 0, L"", 0);
    const qmxsdl::SFrameImage without =
        this->screen.Frame("wharf_without_chandlers_door", [&] { wharf.Render(); });
    // The lantern's lit glass: bright and warm.
    auto lit = [](uint32_t c) { return Red(c) > 200 && Green(c) > 150 && Blue(c) < 140; };
    int drawn = 0;
    int hidden = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (with.At(x, y) != without.At(x, y)) {
                ++drawn;
                hidden += lit(without.At(x, y)) ? 1 : 0;
            }
    ASSERT_GT(drawn, 5000) << "the door drawn";
    EXPECT_EQ(hidden, 0) << "the door over the lantern's glass";
    episod.Stop();
    Levels.clear();
}
