// The net loft's four puzzles drawn through the OpenGL device and read back, each scene loaded
// from the demo's data and driven by SDL's own mouse events on the driven clock: the tile
// floor mid-chain with its way arrows, the magnet with the nail on it, a stop flashing when a
// plane runs into it, the rails' marks where the planes belong, and the memory table with a
// pair turned.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>

#include "Levels/Button.h"
#include "Levels/Level_10_MG.h"
#include "Levels/Level_14_MG.h"
#include "Levels/Level_24_MG11.h"
#include "Levels/Level_26_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "PuzzleSceneDesktop.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"

namespace net_loft_puzzles_desktop_test {

using namespace panel_desktop;

int LoftBrightness(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}
// The brightest pixel of a square round (x, y).
uint32_t BrightestNear(const qmxsdl::SFrameImage& frame, int x, int y, int half) {
    uint32_t best = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
            if (LoftBrightness(frame.At(x + dx, y + dy)) > LoftBrightness(best))
                best = frame.At(x + dx, y + dy);
    return best;
}

template <class TScene>
using LoftPuzzleDesktop = desktoptest::CPuzzleSceneDesktop<TScene>;

using TileFloorDesktop = LoftPuzzleDesktop<CLevel_10_MG>;
using MagnetBoardDesktop = LoftPuzzleDesktop<CLevel_14_MG>;
using MarkerRailsDesktop = LoftPuzzleDesktop<CLevel_26_MG>;
using MemoryTableDesktop = LoftPuzzleDesktop<CLevel_24_MG11>;

TEST_F(TileFloorDesktop, MidChainTheLitTilesGlowAndTheArrowsPointOn) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_10_MG.xml"));
    for (int n = 1; n <= CLevel_10_MG::kTiles; ++n)
        Hide(qmxcore::FormatWide(L"A_Paz_%.2d", n));
    for (const wchar_t* arrow :
         {L"S_StrelkaUp", L"S_StrelkaRight", L"S_StrelkaDown", L"S_StrelkaLeft",
          L"S_StrelkaProgres_01", L"S_StrelkaProgres_02", L"S_StrelkaProgres_03"})
        Hide(arrow);
    scene.OnAction(L"Level_10_MG_Start", 0);
    const qmxsdl::SFrameImage before = Shot("net_loft_floor_dark");
    // Tile 1 (kind 0, a blue disc, at 529, 285), then tile 2 below it (kind 1, at 529, 395).
    Click(529, 285);
    Rest(20);
    Click(529, 395);
    ASSERT_EQ(scene.Board().chain.size(), 2u);
    Rest(25);
    const qmxsdl::SFrameImage frame = Shot("net_loft_floor_mid_chain");
    // Tile 1's glow: its rim turns blue where the plain floor was.
    const uint32_t rimBefore = before.At(529 - 52, 285);
    const uint32_t rim = frame.At(529 - 52, 285);
    EXPECT_GT(Blue(rim), Blue(rimBefore) + 40) << std::hex << rim << " " << rimBefore;
    EXPECT_GT(Blue(rim), Red(rim)) << std::hex << rim;
    // Tile 2's glow is red.
    const uint32_t rim2 = frame.At(529 - 52, 395);
    EXPECT_GT(Red(rim2), Blue(rim2) + 40) << std::hex << rim2;
    // From tile 2 the arrows point down to tile 3 and left to tile 13 (pale arrow heads at the
    // cell's edges); none points back up to tile 1.
    EXPECT_GT(LoftBrightness(BrightestNear(frame, 529, 395 + 44, 8)), 620);
    EXPECT_GT(LoftBrightness(BrightestNear(frame, 529 - 44, 395, 8)), 620);
    EXPECT_LT(LoftBrightness(BrightestNear(before, 529, 395 + 44, 8)), 620);
    EXPECT_LT(LoftBrightness(BrightestNear(frame, 529, 395 - 44, 6)), 620);
    // The legend's arrow for the kind due (2) shows; kind 1's does not.
    EXPECT_GT(LoftBrightness(BrightestNear(frame, 976, 400, 8)), 620);
    EXPECT_LT(LoftBrightness(BrightestNear(frame, 976, 336, 8)), 620);
}

TEST_F(MagnetBoardDesktop, TheNailHangsOnTheMagnet) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_14_MG.xml"));
    scene.OnAction(L"Level_14_MG_Start", 0);
    const qmxsdl::SFrameImage before = Shot("net_loft_magnet_apart");
    // The magnet (centre 340, 448) taken and carried until its centre touches the nail's top.
    Click(340, 448);
    ASSERT_EQ(scene.Magnet().isCarried, 1);
    for (int n = 1; n <= 10; ++n)
        Step(340 + (900 - 340) * n / 10, 448 + (530 - 448) * n / 10);
    ASSERT_EQ(scene.Magnet().nail.stuck, 1);
    // Held there while the nail leaps: the magnet follows the pointer until the game is won.
    for (int n = 0; n < 20; ++n)
        Step(900, 530);
    ASSERT_EQ(scene.Magnet().state, CLevel_14_MG::kDone);
    const qmxsdl::SFrameImage frame = Shot("net_loft_magnet_with_nail");
    // The magnet's red bar over the nail, the nail's grey shaft between its arms, and where
    // the nail stood at first (its tip at 900, 590) bare wood now.
    EXPECT_GT(Red(frame.At(900, 494)), Green(frame.At(900, 494)) + 60)
        << std::hex << frame.At(900, 494);
    const uint32_t shaft = frame.At(900, 540);
    EXPECT_GT(LoftBrightness(shaft), 380) << std::hex << shaft;
    EXPECT_LT(std::abs(Red(shaft) - Blue(shaft)), 30) << std::hex << shaft;
    EXPECT_GT(LoftBrightness(before.At(900, 590)), 380) << std::hex << before.At(900, 590);
    EXPECT_LT(LoftBrightness(frame.At(900, 590)), 300) << std::hex << frame.At(900, 590);
}

TEST_F(MarkerRailsDesktop, APlaneRunIntoItsStopFlashesTheStop) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_26_MG.xml"));
    for (int n = 1; n <= 5; ++n) {
        Hide(qmxcore::FormatWide(L"S_PodsvetkaRubin_%.2d", n));
        Hide(qmxcore::FormatWide(L"S_PodsvetkaBybenhikV_%.2d", n));
        Hide(qmxcore::FormatWide(L"S_PodsvetkaBybenhikNiz_%.2d", n));
    }
    scene.OnAction(L"a_b26_start_mg", 0);
    // The last plane (number 3, on the right-hand rail at 940, 280 from its start height of
    // 200) drawn 20 up, past its limit of 210.
    Step(940, 280);
    Step(940, 280, 'd');
    ASSERT_EQ(scene.Dragged(), 4);
    Step(940, 260);
    ASSERT_GT(scene.Slider(4).upper->t, 0.0f);
    EXPECT_EQ(scene.Slider(4).Height(), 200.0f) << "refused";
    for (int n = 0; n < 23; ++n)
        Step(940, 280);
    const qmxsdl::SFrameImage frame = Shot("net_loft_stop_flashing");
    // Plane 3's upper stop (940, 192) glows orange at its peak; plane 4's (340, 192) does not.
    const uint32_t flashing = BrightestNear(frame, 940, 192, 4);
    const uint32_t quiet = BrightestNear(frame, 340, 192, 4);
    EXPECT_GT(Red(flashing), 200) << std::hex << flashing;
    EXPECT_GT(Red(flashing), Blue(flashing) + 80) << std::hex << flashing;
    EXPECT_LT(Red(quiet), 160) << std::hex << quiet;
}

TEST_F(MarkerRailsDesktop, EachRailMarksTheHeightItsPlaneBelongsAt) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_26_MG.xml"));
    for (int n = 1; n <= 5; ++n) {
        Hide(qmxcore::FormatWide(L"S_Samolet_%.2d", n));
        Hide(qmxcore::FormatWide(L"S_PodsvetkaRubin_%.2d", n));
    }
    const qmxsdl::SFrameImage frame = Shot("net_loft_rail_marks");
    for (int i = 0; i < CLevel_26_MG::kSliders; ++i) {
        const CLevel_26_MG::SSlider& slider = scene.Slider(i);
        ASSERT_NE(slider.model, nullptr);
        const int x = 640 + static_cast<int>(slider.model->GetPosition3D().x);
        const int y = 480 - static_cast<int>(slider.target);
        // A ruby notch across the rail at the plane's height; a plane's length above it, bare
        // rail.
        const uint32_t notch = BrightestNear(frame, x, y, 2);
        EXPECT_GT(Red(notch), Green(notch) + 80) << i << ": " << std::hex << notch;
        const uint32_t above = frame.At(x + 12, y - 40);
        EXPECT_LT(Red(above), Green(above) + 40) << i << ": " << std::hex << above;
    }
}

TEST_F(MemoryTableDesktop, APairTurnedShowsItsFaces) {
    LW_REQUIRE_DISPLAY();
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B24MG11ActiveNow", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_24_MG11.xml"));
    for (int k = 0; k < CLevel_24_MG11::kTiles; ++k)
        Hide(CLevel_24_MG11::GlowName(k));
    ASSERT_EQ(scene.IsActive(), 1);
    const qmxsdl::SFrameImage before = Shot("net_loft_memory_backs");
    // A1 lies in the first slot (315, 205), B1 in the fourteenth (445, 465).
    Click(315, 205);
    Rest(20);
    Click(445, 465);
    Rest(20);
    ASSERT_EQ(scene.Second(), 12);
    const qmxsdl::SFrameImage frame = Shot("net_loft_memory_pair_turned");
    // Both faces are pale with face 1's blue disc; the tile between them still shows its back.
    for (const auto& [x, y] : {std::pair{315, 205}, {445, 465}}) {
        EXPECT_LT(LoftBrightness(before.At(x + 40, y - 40)), 500) << x << " back";
        EXPECT_GT(LoftBrightness(frame.At(x + 40, y - 40)), 600)
            << x << " face " << std::hex << frame.At(x + 40, y - 40);
        EXPECT_GT(Blue(frame.At(x, y)), Red(frame.At(x, y)) + 60)
            << x << " disc " << std::hex << frame.At(x, y);
    }
    EXPECT_LT(LoftBrightness(frame.At(445 + 40, 335 - 40)), 500) << "a back between";
}

// The magnet board on a laptop's 1280 x 800 and a 4:3 screen's 1024 x 768, which show the
// design's middle.
template <int W, int H>
class CMagnetWallDesktop : public desktoptest::CPuzzleSceneDesktop<CLevel_14_MG> {
public:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;

protected:
    CMagnetWallDesktop() : desktoptest::CPuzzleSceneDesktop<CLevel_14_MG>(W, H) {}
};

struct SMagnetScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};

template <class T>
class MagnetWallDesktop : public T {};
using MagnetScreens =
    ::testing::Types<CMagnetWallDesktop<1280, 800>, CMagnetWallDesktop<1024, 768>>;
TYPED_TEST_SUITE(MagnetWallDesktop, MagnetScreens, SMagnetScreenNames);

// The nets hung on the magnet board's wall (design columns 40 + 240k .. 200 + 240k, rows 160
// .. 320) show whole on each screen: the crack the nail came out of splits the bare wall
// between two of them, and no dark streak runs across a net.
TYPED_TEST(MagnetWallDesktop, NoDarkStreakCrossesTheWallsNets) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(this->Open(L"Back_14_MG.xml"));
    this->scene.OnAction(L"Level_14_MG_Start", 0);
    const qmxsdl::SFrameImage frame =
        this->Shot(("net_loft_magnet_wall_" + std::to_string(TypeParam::kHeight)).c_str());
    const int dx = (1280 - TypeParam::kWidth) / 2;
    const int dy = (960 - TypeParam::kHeight) / 2;
    // The wall behind the nets is a dull slate, the nets' cords pale: only the crack's ink, or
    // a shadow, is this dark.
    const auto dark = [](uint32_t c) { return LoftBrightness(c) < 110; };
    int netsSeen = 0;
    for (int left = 40; left < 1280; left += 240) {
        SCOPED_TRACE(left);
        int darkPixels = 0;
        int cords = 0;
        for (int y = 160; y < 320; ++y)
            for (int x = left; x < left + 160; ++x) {
                if (x - dx < 0 || x - dx >= TypeParam::kWidth)
                    continue;
                const uint32_t c = frame.At(x - dx, y - dy);
                darkPixels += dark(c) ? 1 : 0;
                cords += LoftBrightness(c) > 330 ? 1 : 0;
            }
        netsSeen += cords > 500 ? 1 : 0;
        EXPECT_LT(darkPixels, 20) << "a dark streak over the net";
    }
    EXPECT_GE(netsSeen, 4) << "the nets are drawn";
}

}  // namespace net_loft_puzzles_desktop_test
