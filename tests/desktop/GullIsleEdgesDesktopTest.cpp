// Gull Isle entered as the bonus chapter enters it and drawn through the OpenGL device at the
// laptop's 1280 x 800 and at a 4:3 screen's 1024 x 768, where the view shows less of the
// design's width: the three feathers to find, the gull that squawks at each find and the
// wind-bent tree above the first feather are each drawn alone and read back, and must lie
// whole on the screen, clear of its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "ChapterPlaceDesktop.h"

namespace {

using namespace panel_desktop;

// Where a drawing's pixels lie: the box around every pixel that is not the background.
struct SExtent {
    int count = 0;
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

SExtent ExtentOf(const qmxsdl::SFrameImage& frame, int width, int height) {
    SExtent out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (IsBackground(frame.At(x, y)))
                continue;
            ++out.count;
            out.left = std::min(out.left, x);
            out.right = std::max(out.right, x);
            out.top = std::min(out.top, y);
            out.bottom = std::max(out.bottom, y);
        }
    return out;
}

struct SScreen {
    int width, height;
};

class GullIsleEdgesDesktopTest
    : public desktoptest::CChapterPlaceDesktop<::testing::TestWithParam<SScreen>> {
protected:
    GullIsleEdgesDesktopTest() : CChapterPlaceDesktop(GetParam().width, GetParam().height) {}
};

TEST_P(GullIsleEdgesDesktopTest, FeathersTheRockGullAndTheTreeLieWholeOnTheScreen) {
    const SScreen size = GetParam();
    CBaseLevel level{&screen.core};
    CBaseEpisod episod;
    ASSERT_NO_FATAL_FAILURE(desktoptest::EnterFromTheWharf(level, L"Back_GullIsle.xml", episod));

    // A few pixels of room at each edge, so nothing the player looks for touches it.
    constexpr int kMargin = 4;
    for (const wchar_t* object :
         {L"S_feather_1", L"S_feather_2", L"S_feather_3", L"A_rock_gull", L"A_gull_tree"}) {
        const std::string what(object, object + std::wcslen(object));
        SCOPED_TRACE(what);
        const int index = level.FindObjectIndex(object);
        ASSERT_GE(index, 0);
        qmxgame::CBaseObject* drawn = level.GetRenderObjects()[size_t(index)].Object;
        ASSERT_NE(drawn, nullptr);
        const std::string shot = "gull_isle_" + what + "_" + std::to_string(size.width);
        const SExtent seen =
            ExtentOf(screen.Frame(shot.c_str(), [&] { drawn->Render(); }), size.width, size.height);
        EXPECT_GT(seen.count, 200) << "drawn";
        EXPECT_GE(seen.left, kMargin);
        EXPECT_GE(seen.top, kMargin);
        EXPECT_LT(seen.right, size.width - kMargin);
        EXPECT_LT(seen.bottom, size.height - kMargin);
    }
    episod.Stop();
    Levels.clear();
}

INSTANTIATE_TEST_SUITE_P(Screens, GullIsleEdgesDesktopTest,
                         ::testing::Values(SScreen{1280, 800}, SScreen{1024, 768}),
                         [](const ::testing::TestParamInfo<SScreen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
