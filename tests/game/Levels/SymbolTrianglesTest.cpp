// The six symbols turned by four buttons driven headless: the symbols stand on the places
// Q1..Q6 the class holds; button k's click mesh lies at (-500 + 200 k, -400).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Levels/Level_55_MG7.h"
#include "PuzzleSceneTest.h"

namespace symbol_triangles_test {

using puzzle_scene::SAt;
// Per symbol ("S_Oblako" .. "S_Chayka") the place 1..6 it stands on.
using TPlaces = std::array<int, 6>;

// Symbol n of the scene is entry n - 1 here and in the place lists.
const wchar_t* const kSymbolNames[6] = {L"S_Oblako", L"S_Ship",  L"S_Delfin",
                                        L"S_Lodka",  L"S_Palma", L"S_Chayka"};
// Symbol 1 stands on Q6 in both lists, so it is the one symbol already on its goal at the start.
// Symbol 2 begins on Q4 and has to reach Q1.
const TPlaces kStart{6, 4, 3, 5, 1, 2};
const TPlaces kGoals{6, 1, 4, 3, 2, 5};

// Buttons count from 1, so they lie at x = -300, -100, 100 and 300.
SAt ButtonAt(int k) {
    return {-500.0f + 200.0f * static_cast<float>(k), -400.0f};
}

class SymbolTrianglesTest : public puzzle_scene::PuzzleSceneTest<CLevel_55_MG7> {
protected:
    SymbolTrianglesTest() {
        for (const wchar_t* name : kSymbolNames)
            scene.AddModel(name);
        for (int k = 1; k <= 4; ++k) {
            // Every button has a plain, a glowing and a pressed model, so the draw counts can show
            // which of its looks is in use.
            for (const wchar_t* format :
                 {L"S_Knopka_%.2d", L"S_KnopkaSel_%.2d", L"S_KnopkaDown_%.2d"})
                scene.AddModel(qmxcore::FormatWide(format, k));
            scene.AddMesh(qmxcore::FormatWide(L"TM_B55Knopka%d", k), ButtonAt(k).x, ButtonAt(k).z,
                          30.0f);
        }
    }
    // The saved state has to be written before the entry action. With `started` false the symbols
    // are still laid out, but presses are ignored and button 3 is not drawn.
    void Start(bool started = true) {
        if (started)
            CurrentUser.LogicSaveInfo.SetSimpleState(L"push", L"B55Knopka", 3);
        scene.OnAction(L"a_back_start", 0);
    }
    // Turns the scene's numbering from 1 into an array from 0, so a whole layout can be compared
    // at once with `kStart` or `kGoals`.
    TPlaces Places() {
        TPlaces places{};
        for (int n = 1; n <= 6; ++n)
            places[n - 1] = scene.PlaceOf(n);
        return places;
    }
    // A press of button k, then the turn waited out.
    void Press(int k) {
        Click(ButtonAt(k));
        // Longer than a turn. A following press that came while symbols were still moving would
        // not be taken.
        Wait(0.6f);
    }
};

TEST_F(SymbolTrianglesTest, StartsInItsLayoutAndTakesPressesOnlyOnceStarted) {
    Start(false);
    EXPECT_EQ(Places(), kStart);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"WS_MG7Back55 1"});
    // The ship is symbol 2 and starts on Q4, so its model must have been moved there by the entry
    // itself.
    const qmxmath::Vec3 ship = scene.Model(L"S_Ship").GetPosition3D();
    EXPECT_EQ(ship.x, CLevel_55_MG7::Place(4).x);
    EXPECT_EQ(ship.z, CLevel_55_MG7::Place(4).z);
    scene.DrawEntry(L"WS_MG7Back55");
    EXPECT_EQ(scene.Draws(L"S_Knopka_03"), 0) << "button 3 shows once started";
    EXPECT_EQ(scene.Draws(L"S_Knopka_04"), 1);
    Press(1);
    EXPECT_EQ(Places(), kStart);
    EXPECT_TRUE(scene.sounds.empty());
    // Starts play without a new entry, so the layout is kept and the press that was ignored above
    // now counts.
    scene.OnAction(L"a_b55_mg7_start_mg", 0);
    Press(1);
    // Button 1 turns triangle 2: the symbol on Q4 goes to Q5, the one on Q3 to Q4 and the one on
    // Q5 to Q3. Button and triangle numbers do not always agree.
    EXPECT_EQ(Places(), (TPlaces{6, 5, 4, 3, 1, 2}));
    EXPECT_EQ(scene.sounds,
              (puzzle_scene::TNames{L"55_Nazhimaem_na_knopku", L"55_Otpuskaem_nazhatuyu_knopku"}));
    scene.ClearDraws();
    scene.DrawEntry(L"WS_MG7Back55");
    EXPECT_EQ(scene.Draws(L"S_Knopka_03"), 1);
}

TEST_F(SymbolTrianglesTest, TriangleThreeFirstCollectsTheSymbolsOnItsPlaces) {
    Start();
    Press(3);
    // Lodka (Q5), Delfin (Q3) and Palma (Q1) move on: Q5 to Q1, Q3 to Q5, Q1 to Q3.
    EXPECT_EQ(Places(), (TPlaces{6, 4, 5, 1, 3, 2}));
    // Triangles share places. A symbol taken by triangle 3 must leave the slots of its neighbours,
    // or two triangles would hold the same symbol and later turns would go wrong.
    EXPECT_EQ(scene.Triangle(2).slots[0], nullptr);
    EXPECT_EQ(scene.Triangle(2).slots[2], nullptr);
    EXPECT_EQ(scene.Triangle(4).slots[0], nullptr);
    // Slot order of triangle 3 is Q5, Q3, Q1. The symbols have already moved on one slot each.
    EXPECT_EQ(scene.Triangle(3).slots[0], &scene.Symbol(3)) << "Delfin now on Q5";
    EXPECT_EQ(scene.Triangle(3).slots[1], &scene.Symbol(5)) << "Palma now on Q3";
    EXPECT_EQ(scene.Triangle(3).slots[2], &scene.Symbol(4)) << "Lodka now on Q1";
    // Every slot lists the other triangles' slots on its place.
    EXPECT_EQ(scene.Triangle(3).shared[0].size(), 2u);
    EXPECT_EQ(scene.Triangle(2).shared[1].size(), 0u) << "Q4 is triangle 2's alone";
}

TEST_F(SymbolTrianglesTest, APressWhileASymbolMovesIsNotTaken) {
    Start();
    Click(ButtonAt(1));
    // The turn is still under way at this point. The layout checked after the next wait shows
    // button 1's turn alone, so the press of button 4 was dropped and not kept for later.
    Wait(0.2f);
    Click(ButtonAt(4));
    Wait(0.6f);
    EXPECT_EQ(Places(), (TPlaces{6, 5, 4, 3, 1, 2}));
    Press(4);
    // Once idle, the same button works: Q3 goes to Q1, Q1 to Q2 and Q2 to Q3.
    EXPECT_EQ(Places(), (TPlaces{6, 5, 4, 1, 2, 3}));
}

TEST_F(SymbolTrianglesTest, AHeldButtonStaysPressedAndTurnsOnce) {
    Start();
    Frame(ButtonAt(2), 'd');
    // Holding for many frames gives the scene time to finish the turn and start another, which it
    // must not do until a new press.
    for (int frame = 0; frame < 75; ++frame)
        Frame(ButtonAt(2));
    EXPECT_EQ(scene.Button(2).up, 0);
    scene.ClearDraws();
    scene.DrawEntry(L"WS_MG7Back55");
    EXPECT_EQ(scene.Draws(L"S_KnopkaDown_02"), 1);
    EXPECT_EQ(scene.Draws(L"S_Knopka_02"), 0);
    // Triangle 1 (Q6, Q5, Q1) turned once: Oblako to Q1, Lodka to Q6, Palma to Q5.
    EXPECT_EQ(Places(), (TPlaces{1, 4, 3, 6, 5, 2}));
    Frame(ButtonAt(2), 'u');
    EXPECT_EQ(scene.sounds.back(), L"55_Otpuskaem_nazhatuyu_knopku");
    // One press sound for the whole hold confirms that the button was taken once.
    EXPECT_EQ(scene.Sounds(L"55_Nazhimaem_na_knopku"), 1);
    scene.ClearDraws();
    scene.DrawEntry(L"WS_MG7Back55");
    EXPECT_EQ(scene.Draws(L"S_Knopka_02"), 1);
    EXPECT_EQ(scene.Draws(L"S_KnopkaSel_02"), 1) << "still hovered: the glow shows";
}

TEST_F(SymbolTrianglesTest, ButtonsOneFourThreeSolveItOnceAndSymbolsGlowOnTheirGoals) {
    Start();
    Wait(0.3f);
    EXPECT_EQ(scene.Symbol(1).glow, 1.0f) << "the cloud starts on its goal";
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(scene.Symbol(n).glow, 0.0f) << n;
    // This press brings symbol 4 to Q3 and symbol 3 to Q4, both of them goals, so glowing follows
    // the places during play and not just at the end.
    Press(1);
    EXPECT_GT(scene.Symbol(4).glow, 0.0f) << "the boat reached its goal";
    Press(4);
    EXPECT_EQ(scene.Runs(L"a_Back_55_MG7_complete"), 0);
    // After buttons 1 and 4 the layout is 6, 5, 4, 1, 2, 3. Button 3 then sends Q5 to Q1, Q1 to Q3
    // and Q3 to Q5, which is `kGoals`.
    Press(3);
    EXPECT_EQ(Places(), kGoals);
    EXPECT_EQ(CLevel_55_MG7::Done(), 1);
    EXPECT_EQ(scene.Runs(L"a_Back_55_MG7_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B55_MG7"});
    Press(1);
    EXPECT_EQ(Places(), kGoals) << "done ends all input";
    EXPECT_EQ(scene.Symbol(1).glow, 0.0f) << "done: the glows fade";
    // A skip after the win must not complete the puzzle or record it a second time.
    scene.OnAction(L"a_skip", 0);
    Wait(0.1f);
    EXPECT_EQ(scene.Runs(L"a_Back_55_MG7_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TEST_F(SymbolTrianglesTest, TheSkipCompletesInTheNextFrameOnce) {
    Start();
    Click(ButtonAt(1));
    // Skips straight after a press, so the symbols have to reach their goals even though a turn
    // has just begun.
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(scene.Runs(L"a_Back_55_MG7_complete"), 0);
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(Places(), kGoals);
    EXPECT_EQ(scene.Runs(L"a_Back_55_MG7_complete"), 1);
    // Symbol 2 belongs on Q1; the model itself must be there, not just the stored place.
    EXPECT_EQ(scene.Model(L"S_Ship").GetPosition3D().z, CLevel_55_MG7::Place(1).z);
    scene.OnAction(L"a_skip", 0);
    Wait(0.2f);
    EXPECT_EQ(scene.Runs(L"a_Back_55_MG7_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B55_MG7"});
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(Places(), kStart) << "a new entry restores the start";
    // `Done` is read from the class and not from the scene object, so the entry has to clear it
    // for a new game.
    EXPECT_EQ(CLevel_55_MG7::Done(), 0);
}

TEST_F(SymbolTrianglesTest, HiddenSymbolsAreNotDrawn) {
    Start();
    scene.DrawEntry(L"WS_MG7Back55");
    EXPECT_EQ(scene.Draws(L"S_Palma"), 1);
    scene.OnAction(L"a_b55_mg7_stop_render_symbols", 0);
    scene.ClearDraws();
    scene.DrawEntry(L"WS_MG7Back55");
    EXPECT_EQ(scene.Draws(L"S_Palma"), 0);
    // Hiding the symbols leaves the buttons in the same drawing.
    EXPECT_EQ(scene.Draws(L"S_Knopka_01"), 1);
}

}  // namespace symbol_triangles_test
