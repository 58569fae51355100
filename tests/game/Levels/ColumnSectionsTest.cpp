// The rotating column sections driven headless: section (column c, section s) has its click
// mesh at the scene point (100 c, -60 s); frames of 0.02 s make a tick every fifth frame.
#include <gtest/gtest.h>

#include <vector>

#include "Levels/Level_25.h"
#include "PuzzleSceneTest.h"

namespace column_sections_test {

using puzzle_scene::SAt;

// Columns and sections count from 1, so section 2 of column 1 is clicked at (100, -120).
SAt At(int column, int section) {
    return {100.0f * static_cast<float>(column), -60.0f * static_cast<float>(section)};
}

class ColumnSectionsTest : public puzzle_scene::PuzzleSceneTest<CLevel_25> {
protected:
    ColumnSectionsTest() {
        // Sixteen sections, each with one click mesh and sixteen models, one for each frame of the
        // turn. The model names count from 01, while the section's current frame runs from 0 to
        // 15.
        for (int c = 1; c <= 4; ++c)
            for (int s = 1; s <= 4; ++s) {
                scene.AddMesh(qmxcore::FormatWide(L"TM_ST%d_Sec_%d", c, s), At(c, s).x, At(c, s).z);
                for (int f = 1; f <= 16; ++f)
                    scene.AddModel(qmxcore::FormatWide(L"S_ST%d_Sec_%d_%.2d", c, s, f));
            }
    }
    // With the register set the columns begin in the turned start layout, without it at home,
    // where each frame is 0. It is registered before a_back_start, which reads it.
    void Start(bool notComplete = true) {
        if (notComplete)
            Register(L"B25_MG_not_complite", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    // Sections are stored column after column: column 2, section 1 is index 4 * 1 + 0 = 4. The
    // name hides the base fixture's Frame, which is why frames are driven through the qualified
    // name elsewhere in this class and its tests.
    int Frame(int column, int section) {
        return scene.Section(4 * (column - 1) + (section - 1)).current;
    }
    std::vector<int> Frames() {
        std::vector<int> frames;
        for (int index = 0; index < 16; ++index)
            frames.push_back(scene.Section(index).current);
        return frames;
    }
    // A press on the section.
    void Press(int column, int section) {
        puzzle_scene::PuzzleSceneTest<CLevel_25>::Frame(At(column, section), 'd');
        puzzle_scene::PuzzleSceneTest<CLevel_25>::Frame(At(column, section), 'u');
    }
    int Wins(int column) { return scene.Runs(qmxcore::FormatWide(L"B25_win_column_%d", column)); }
};

TEST_F(ColumnSectionsTest, StartLayoutOrHomeByTheRegister) {
    Start();
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_MebelPalm2 1"});
    // A quarter turn is 4 of the 16 frames, so each start value is a multiple of 4; 0 is home.
    EXPECT_EQ(Frames(), (std::vector<int>{0, 4, 8, 12, 12, 0, 4, 8, 8, 12, 0, 4, 4, 8, 12, 0}));
    Press(1, 2);
    Wait(0.5f);
    EXPECT_EQ(Frame(1, 2), 4) << "nothing turns before the game starts";
    // Clears the register left by the first start, so that the second one builds the home layout.
    CurrentUser = SUserInfo();
    Start(false);
    EXPECT_EQ(Frames(), std::vector<int>(16, 0));
    // The columns already stand at home, so the first update after the start reports each of the
    // four as won.
    scene.OnAction(L"B25_MG_start_game", 0);
    Wait(0.02f);
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(Wins(column), 1);
    EXPECT_EQ(scene.Runs(L"a_Back_25_complete"), 0) << "the class completes nothing itself";
}

TEST_F(ColumnSectionsTest, ASectionTurnsAQuarterOneFrameATickOnlyWhenIdle) {
    Start();
    scene.OnAction(L"B25_MG_start_game", 0);
    Press(1, 4);
    EXPECT_EQ(scene.Section(3).target, 0) << "12 + 4 wraps to 0";
    EXPECT_EQ(scene.Sounds(L"25_Povorachivaem_L1"), 1);
    std::vector<int> seen;
    // Twenty-five frames are about five ticks, enough for the four steps from 12 round to 0. The
    // press at frame 6 falls in the middle of the turn. Only changes are kept in seen.
    for (int frame = 0; frame < 25; ++frame) {
        if (frame == 6)
            Press(1, 4);
        else
            puzzle_scene::PuzzleSceneTest<CLevel_25>::Frame(puzzle_scene::kAway);
        if (seen.empty() || seen.back() != Frame(1, 4))
            seen.push_back(Frame(1, 4));
    }
    EXPECT_EQ(seen, (std::vector<int>{12, 13, 14, 15, 0}));
    EXPECT_EQ(scene.Sounds(L"25_Povorachivaem_L1"), 1) << "a press mid-turn does nothing";
    for (int n = 0; n < 4; ++n) {
        Press(2, 1);
        // 0.4 s is four ticks, just the four frames of one quarter turn, so the next press finds
        // the section idle.
        Wait(0.4f);
    }
    EXPECT_EQ(Frame(2, 1), 12) << "four presses come back round";
    EXPECT_EQ(scene.Sounds(L"25_Povorachivaem_L2"), 4);
}

TEST_F(ColumnSectionsTest, AColumnAtHomeRunsItsActionOnceAndIsDisabled) {
    Start();
    scene.OnAction(L"B25_MG_start_game", 0);
    // Column 1: 0, 4, 8, 12 need 0, 3, 2, 1 quarter turns.
    const int turns[4] = {0, 3, 2, 1};
    for (int section = 1; section <= 4; ++section)
        for (int n = 0; n < turns[section - 1]; ++n) {
            Press(1, section);
            Wait(0.4f);
        }
    EXPECT_EQ(Wins(1), 1);
    // IsEnabled counts columns from 0, so this is column 1.
    EXPECT_EQ(scene.IsEnabled(0), 0);
    Press(1, 1);
    Wait(0.4f);
    EXPECT_EQ(Frame(1, 1), 0) << "a set column no longer turns";
    EXPECT_EQ(Wins(1), 1);
    scene.OnAction(L"B25_MG_start_game", 0);
    Wait(0.02f);
    EXPECT_EQ(Wins(1), 2) << "enabled again, a set column is set again";
}

TEST_F(ColumnSectionsTest, SkipTurnsEveryTenTicksAndOnlyEnabledSectionsMove) {
    Start();
    scene.OnAction(L"a_skip", 0);
    Wait(0.1f);
    // Skip gives the section its next quarter, 4 + 4 = 8, on the first tick, but the frame stays
    // at 4 because sections move only once the game has started.
    EXPECT_EQ(scene.Section(1).target, 8) << "a target without the game started";
    EXPECT_EQ(Frame(1, 2), 4);
    // Three sounds for four sections: the first one of column 1 is already at home and is not
    // turned.
    EXPECT_EQ(scene.Sounds(L"25_Povorachivaem_L1"), 3) << "one sound per turned section";
    Wait(0.5f);
    EXPECT_EQ(Frame(1, 2), 4);
    scene.OnAction(L"B25_MG_start_game", 0);
    std::vector<int> seen;
    // The limit of 400 frames, 8 s, keeps a skip that never finishes from hanging the test.
    // Meanwhile section 2 of column 1 is pressed every other frame; a press that counted would
    // make seen run on past 0.
    for (int frame = 0; frame < 400 && Wins(4) == 0; ++frame) {
        puzzle_scene::PuzzleSceneTest<CLevel_25>::Frame(At(1, 2), frame % 2 == 0 ? 'd' : 'u');
        if (seen.empty() || seen.back() != Frame(1, 2))
            seen.push_back(Frame(1, 2));
    }
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(Wins(column), 1);
    EXPECT_EQ(Frames(), std::vector<int>(16, 0));
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}))
        << "the presses do nothing in skip mode";
}

}  // namespace column_sections_test
