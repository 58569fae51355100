// The board room's chips on tracks drawn through the OpenGL device and read back: the level
// draws every chip at its first chip's entry over the board picture, and the chip under the
// pointer wears its glow while the others do not.
#include <gtest/gtest.h>

#include "Interface/GamePanel.h"
#include "Levels/Level_9_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"

namespace {

using namespace panel_desktop;

const std::wstring kBoard = L"Back_9_MG.xml";

class ChipBoardDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        CurrentUser = SUserInfo();
        CurrentUser.LogicSaveInfo.SadanieInfos[kBoard].End = 0;
        Logic = &logic;
        ASSERT_EQ(board.Init(L"Data\\Level\\" + kBoard), 1);
        board.SetName(kBoard);
        ASSERT_EQ(board.AttachEpisode(&episod, nullptr), 1);
        ASSERT_EQ(board.Load(1), 1);
        ASSERT_EQ(board.EnterBack(1), 1);
        // What the chapter's entry action does: the level draws the chips and glows itself.
        for (int k = 1; k <= 7; ++k) {
            if (k > 1)
                board.SetObjectVisibleFlag(qmxcore::FormatWide(L"S_Fishka_%.2d", k), 0);
            board.SetObjectVisibleFlag(qmxcore::FormatWide(L"A_Podsvetka_%.2d", k), 0);
        }
        board.OnAction(L"Level_9_MG_Start", 0);
        ASSERT_EQ(board.Board().state, 1);
    }
    void TearDown() override {
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    qmxsdl::SFrameImage PointerAt(const char* name, float x, float y) {
        cursor.SetPosition2D({x, y});
        board.UpdateLevel(0.02f, &cursor);
        return screen.Frame(name, [&] { board.Render(); });
    }

    CDesktopScreen screen{1280, 960};
    qmxgame::CMouseCursor cursor{&screen.core};
    CLogic logic;
    CBaseEpisod episod;
    CLevel_9_MG board{&screen.core};
};

// The chips' brass, the glow's pale yellow and the board's wood, by their channels.
bool IsChip(uint32_t c) {
    return Red(c) > 170 && Green(c) > 130 && Green(c) < 190 && Blue(c) < 100;
}
bool IsGlow(uint32_t c) {
    return Red(c) > 230 && Green(c) > 215 && Blue(c) > 90 && Blue(c) < 150;
}

}  // namespace

TEST_F(ChipBoardDesktopTest, ChipsDrawnAtTheirMarkerAndTheOneUnderThePointerGlows) {
    // Chip 1 stands at board (5, 260), design (645, 220); chip 2 at (183, 151), design
    // (823, 329). The glow is a ring 21 to 27 units round a chip's centre.
    const qmxsdl::SFrameImage away = PointerAt("chip_board_away", 100.0f, 100.0f);
    EXPECT_TRUE(IsChip(away.At(645, 220)));
    EXPECT_TRUE(IsChip(away.At(823, 329))) << "a chip whose own entry is hidden";
    EXPECT_FALSE(IsGlow(away.At(669, 220)));
    EXPECT_FALSE(IsBackground(away.At(669, 220))) << "the board picture under the chips";

    const qmxsdl::SFrameImage over = PointerAt("chip_board_glow", 645.0f, 220.0f);
    EXPECT_EQ(board.Board().chips[0].highlighted, 1);
    EXPECT_TRUE(IsChip(over.At(645, 220)));
    EXPECT_TRUE(IsGlow(over.At(669, 220)));
    EXPECT_TRUE(IsGlow(over.At(645, 196)));
    EXPECT_FALSE(IsGlow(over.At(847, 329))) << "only the chip under the pointer";
}
