// Puzzle scenes drawn by the OpenGL device under the panel open in the mini-game's mode, read
// back on screens of two shapes: a 4:3 screen shows the design's middle columns and rows with
// the panel's task line and strip over its bottom rows, a 16:10 one all columns and fewer
// rows. Every piece of the puzzle shows whole on the screen and nothing of the panel lies
// over any of it: the skull ring's lowest place, the mirror grotto's low row, the charts' and
// the compass rose's rims and the chapel window's buttons stood under the task line on a 4:3
// screen, the tile floor's board ran off its top and the column hall's palm off its side. The
// balance's counter and the magnet board's floor show no dark line just above the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DemoSceneEntry.h"
#include "DesktopTest.h"
#include "Interface/GamePanel.h"
#include "Levels/Level_10_MG.h"
#include "Levels/Level_14_MG.h"
#include "Levels/Level_24_MG15.h"
#include "Levels/Level_25.h"
#include "Levels/Level_26_MG2.h"
#include "Levels/Level_32_MG2.h"
#include "Levels/Level_33_MG2.h"
#include "Levels/Level_36_MG.h"
#include "Levels/Level_41_MG25.h"
#include "Levels/Level_55_MG7.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "support/PictureBox.h"

namespace pieces_above_panel_desktop_test {

using namespace panel_desktop;

template <int W, int H>
struct SScreenShape {
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
};

// A picture's rectangle in window pixels: the 2D space is the window's, one design unit a
// pixel, centred on the design.
struct SPixelBox {
    int left, top, right, bottom;  // right and bottom past the last pixel
};

template <class Screen>
class PiecesAbovePanelDesktopTest : public ::testing::Test {
protected:
    void TearDown() override {
        panel.reset();
        Logic = nullptr;
        CurrentUser = SUserInfo();
        screen.core.SetCamera(nullptr);
    }

    // The scene entered as the chapter enters it, under the panel held open in the mini-game's
    // mode with its task; every visible record named with one of the prefixes must show whole
    // and uncovered.
    template <class TScene>
    void ExpectPiecesClear(const std::wstring& file, const wchar_t* task,
                           std::initializer_list<const wchar_t*> prefixes, bool plainEdge = false) {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        screen.core.SetCamera(&screen.camera);
        TScene scene{&screen.core};
        ASSERT_NO_FATAL_FAILURE(
            desktoptest::EnterDemoScene(scene, episod, logic, L"Data\\Level\\", file));
        panel = std::make_unique<CGamePanel>(&screen.core, nullptr);
        ASSERT_EQ(panel->Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel->SetEpisode(&episod);
        panel->SetMode(L"minigame", task);
        // A second's frames: the inventory's label gives way to the task's text.
        qmxgame::CMouseCursor cursor{&screen.core};
        for (int frame = 0; frame < 60; ++frame)
            panel->Update(0.02f, &cursor);
        ASSERT_EQ(panel->GetInventoryBlend(), 0.0f);
        panel->SetSlidePosition(panel->GetBottom());

        const std::string stem = qmxcore::ToUtf8(file.substr(0, file.find(L'.')));
        const qmxsdl::SFrameImage alone =
            screen.Frame((stem + "_alone").c_str(), [&] { scene.Render(); });
        const qmxsdl::SFrameImage underPanel = screen.Frame((stem + "_under_panel").c_str(), [&] {
            scene.Render();
            panel->Render();
        });
        ASSERT_GT(
            Changed(alone, underPanel, {0, Screen::kHeight - 40, Screen::kWidth, Screen::kHeight}),
            1000)
            << "no panel drawn";
        int pieces = 0;
        for (const SRenderObject& record : scene.GetRenderObjects()) {
            if (record.Visible == 0 || !Named(record.NameModel.str(), prefixes))
                continue;
            SPixelBox box{};
            if (!BoxOf(record.Object, box))
                continue;
            ++pieces;
            SCOPED_TRACE(qmxcore::ToUtf8(record.NameModel.str()));
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= Screen::kWidth &&
                        box.bottom <= Screen::kHeight)
                << "off the screen: " << box.left << ".." << box.right << ", " << box.top << ".."
                << box.bottom;
            EXPECT_EQ(Changed(alone, underPanel, box), 0)
                << "the panel over rows " << box.top << ".." << box.bottom;
        }
        EXPECT_GT(pieces, 0) << "no piece looked at";
        if (plainEdge)
            ExpectNoStreakOverThePanelsEdge(alone);
    }

    // The scene alone, on the rows just above the panel's task line and between its side
    // pieces: no row is a dark line across them, most of its pixels markedly darker than the
    // pixels eight rows above and below (a joint there reads as a streak on the panel's edge;
    // the pieces' own shadows lie under a few columns only).
    static void ExpectNoStreakOverThePanelsEdge(const qmxsdl::SFrameImage& alone) {
        // The task line's top 116 rows above the screen's foot, as on the 768 rows of the base;
        // the side pieces 170 wide, from the design's columns 128 and 1152.
        const int edge = Screen::kHeight - 116;
        const int left = (Screen::kWidth - 684) / 2;
        const int right = (Screen::kWidth + 684) / 2;
        const auto light = [&](int x, int y) {
            const uint32_t c = alone.At(x, y);
            return Red(c) + Green(c) + Blue(c);
        };
        std::string streaks;
        for (int y = edge - 24; y < edge; ++y) {
            int darker = 0;
            for (int x = left; x < right; ++x)
                darker += light(x, y) + 36 < std::min(light(x, y - 8), light(x, y + 8)) ? 1 : 0;
            if (darker * 5 > (right - left) * 3)
                streaks += " " + std::to_string(y);
        }
        EXPECT_TRUE(streaks.empty())
            << "dark lines on the rows" << streaks << ", above row " << edge;
    }

private:
    static bool Named(const std::wstring& name, std::initializer_list<const wchar_t*> prefixes) {
        for (const wchar_t* prefix : prefixes)
            if (name.starts_with(prefix))
                return true;
        return false;
    }
    static bool BoxOf(const qmxgame::CBaseObject* object, SPixelBox& box) {
        testing_support::SScreenBox at;
        if (!testing_support::PictureBoxOf(object, Screen::kWidth, Screen::kHeight, 0.0f, at))
            return false;
        box = {static_cast<int>(at.left), static_cast<int>(at.top), static_cast<int>(at.right),
               static_cast<int>(at.bottom)};
        return true;
    }
    // Pixels of the box whose colour differs clearly between two frames.
    static int Changed(const qmxsdl::SFrameImage& a, const qmxsdl::SFrameImage& b,
                       const SPixelBox& box) {
        int changed = 0;
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, Screen::kHeight); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, Screen::kWidth); ++x) {
                const uint32_t ca = a.At(x, y);
                const uint32_t cb = b.At(x, y);
                if (std::abs(Red(ca) - Red(cb)) + std::abs(Green(ca) - Green(cb)) +
                        std::abs(Blue(ca) - Blue(cb)) >
                    60)
                    ++changed;
            }
        return changed;
    }

    CDesktopScreen screen{Screen::kWidth, Screen::kHeight};
    CLogic logic;
    CBaseEpisod episod;
    std::unique_ptr<CGamePanel> panel;
};

using Screens = ::testing::Types<SScreenShape<1280, 800>, SScreenShape<1024, 768>>;
struct SScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};
TYPED_TEST_SUITE(PiecesAbovePanelDesktopTest, Screens, SScreenNames);

TYPED_TEST(PiecesAbovePanelDesktopTest, TheSkullRingsPlacesAndSkulls) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B24MG15IsActiveNow", 1);
    this->template ExpectPiecesClear<CLevel_24_MG15>(L"Back_24_MG15.xml", L"mg_skull_ring",
                                                     {L"S_cherepMesto_", L"S_cherepKamenniy_"});
}

TYPED_TEST(PiecesAbovePanelDesktopTest, TheMirrorGrottosMountMirrorsAndCrystal) {
    this->template ExpectPiecesClear<CLevel_26_MG2>(
        L"Back_26_MG2.xml", L"mg_mirror_grotto",
        {L"S_B26Mount", L"S_B26Mirror", L"S_B26Crystal", L"S_Zerkalo"});
}

TYPED_TEST(PiecesAbovePanelDesktopTest, TheWestChartsSectorsAndFrame) {
    this->template ExpectPiecesClear<CLevel_32_MG2>(L"Back_32_MG2.xml", L"mg_hm_chart_west",
                                                    {L"S_MG2Back32", L"S_Pazl_"});
}

TYPED_TEST(PiecesAbovePanelDesktopTest, TheEastChartsSectorsAndFrame) {
    this->template ExpectPiecesClear<CLevel_33_MG2>(L"Back_33_MG2.xml", L"mg_hm_chart_east",
                                                    {L"S_MG2Back33", L"S_Pazl_"});
}

TYPED_TEST(PiecesAbovePanelDesktopTest, TheCompassRosesBaseAndPieces) {
    this->template ExpectPiecesClear<CLevel_36_MG>(L"Back_36_MG.xml", L"mg_hm_compass",
                                                   {L"S_Podlojka", L"S_Pazl_"});
}

TYPED_TEST(PiecesAbovePanelDesktopTest, TheChapelWindowsButtons) {
    this->template ExpectPiecesClear<CLevel_55_MG7>(L"Back_55_MG7.xml", L"mg_chapel_window",
                                                    {L"S_Knopka_"});
}

TYPED_TEST(PiecesAbovePanelDesktopTest, TheTileFloorsBoard) {
    this->template ExpectPiecesClear<CLevel_10_MG>(L"Back_10_MG.xml", L"mg_tile_floor",
                                                   {L"S_Shablon"});
}

TYPED_TEST(PiecesAbovePanelDesktopTest, TheColumnHallsPalm) {
    this->template ExpectPiecesClear<CLevel_25>(L"Back_25.xml", L"mg_column_hall",
                                                {L"S_MebelPalm2"});
}

TYPED_TEST(PiecesAbovePanelDesktopTest, TheBalancesWeightsAndStones) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B41MGActiveNow", 1);
    this->template ExpectPiecesClear<CLevel_41_MG25>(L"Back_41_MG25.xml", L"mg_balance_scale",
                                                     {L"S_Girya_", L"S_Kamen_"}, true);
}

TYPED_TEST(PiecesAbovePanelDesktopTest, TheMagnetBoardsMagnetAndNail) {
    this->template ExpectPiecesClear<CLevel_14_MG>(L"Back_14_MG.xml", L"mg_magnet_board",
                                                   {L"A_Mognit", L"S_Gvozd_"}, true);
}

}  // namespace pieces_above_panel_desktop_test
