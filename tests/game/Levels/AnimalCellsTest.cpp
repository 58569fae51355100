// The animal figures on linked cells driven headless: figure k's home (cell k) is the scene
// point (150 k, 0); cell 9 lies at (-92, -67). Click meshes move with their figures.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <queue>
#include <vector>

#include "Levels/Level_50_MG1.h"
#include "PuzzleSceneTest.h"

namespace animal_cells_test {

using puzzle_scene::SAt;
// Per cell 1..9 the figure (1..8) it holds, 0 free.
using TCells = std::array<int, 9>;

// Row c - 1 lists the cells linked to cell c. Each link stands in both rows, as 1-8 does in rows 1
// and 8, because the search looks from a figure's cell towards the free one.
const std::vector<int> kLinks[9] = {
    {2, 8}, {1, 3, 7}, {2, 4}, {3, 5}, {4, 6, 7}, {5, 9}, {2, 5, 9}, {1, 9}, {6, 7, 8},
};
// Index n - 1 serves figure n in this table, the two below and kDoors, so a change of order must
// touch all four.
const wchar_t* const kModels[8] = {L"S_Orel", L"S_Medved",  L"S_Slon",     L"S_Kenguru",
                                   L"S_Kit",  L"S_Pingvin", L"S_Verblyud", L"S_Krokodil"};
const wchar_t* const kHovers[8] = {L"S_SelOrel",     L"S_SelMedved",  L"S_SelSlon",
                                   L"S_SleKenguru",  L"S_SelKit",     L"S_SelPingvin",
                                   L"S_SelVerblyud", L"S_SelKrokodil"};
const wchar_t* const kMeshes[8] = {L"T_Orel", L"T_Medved",  L"T_Slon",     L"T_Kenguru",
                                   L"T_Kit",  L"T_Pingvin", L"T_Verblyud", L"T_Krokodil"};
// The door numbers figures 1..8 report.
constexpr int kDoors[8] = {1, 2, 3, 4, 5, 6, 8, 7};

SAt CellAt(int c) {
    return c == 9 ? SAt{-92.0f, -67.0f} : SAt{150.0f * static_cast<float>(c), 0.0f};
}

// The shortest run of slides (cells whose figure slides into the free cell) to all home.
std::vector<int> SearchSlides(const TCells& start) {
    const TCells goal{1, 2, 3, 4, 5, 6, 7, 8, 0};
    // Maps each layout reached to the layout before it and the 1-based cell whose figure slid. The
    // start is entered as its own predecessor, so it counts as seen.
    std::map<TCells, std::pair<TCells, int>> from;
    std::queue<TCells> open;
    from[start] = {start, 0};
    open.push(start);
    // Breadth-first, so the first time the goal is entered is by a shortest run. The start must be
    // a layout from which home can be reached, since the walk back below needs the goal in the
    // map.
    while (!open.empty() && from.count(goal) == 0) {
        const TCells cells = open.front();
        open.pop();
        for (int c = 0; c < 9; ++c) {
            if (cells[c] == 0)
                continue;
            for (const int link : kLinks[c]) {
                if (cells[link - 1] != 0)
                    continue;
                TCells next = cells;
                std::swap(next[c], next[link - 1]);
                // emplace refuses a layout already seen, which keeps its earlier and shorter way
                // in and stops the search from going round in circles.
                if (from.emplace(next, std::make_pair(cells, c + 1)).second)
                    open.push(next);
            }
        }
    }
    std::vector<int> slides;
    // Walks from the goal back to the start, putting each slide in front. With only figure 8 out
    // of place, in cell 9, the result is {9}; from the goal itself it is empty.
    for (TCells at = goal; at != start; at = from[at].first)
        slides.insert(slides.begin(), from[at].second);
    return slides;
}

class AnimalCellsTest : public puzzle_scene::PuzzleSceneTest<CLevel_50_MG1> {
protected:
    // Everything is added at its home cell. The starting layout is the scene's own work on
    // a_back_start, which is why the tests call Start before they read the cells.
    AnimalCellsTest() {
        for (int k = 0; k < 8; ++k) {
            const SAt at = CellAt(k + 1);
            scene.AddModel(kModels[k], {at.x, 0.0f, at.z});
            scene.AddModel(kHovers[k], {at.x, 0.0f, at.z});
            scene.AddMesh(kMeshes[k], at.x, at.z);
        }
    }
    void Start(bool active = true) {
        // Without this register the game stays still after a_back_start until a_start_b50mg
        // arrives.
        if (active)
            Register(L"B50MGActiveNow", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    TCells Cells() {
        // A free cell matches no figure and keeps its 0.
        TCells cells{};
        for (int c = 1; c <= 9; ++c)
            for (int n = 1; n <= 8; ++n)
                if (scene.Cell(c).figure == &scene.Figure(n))
                    cells[c - 1] = n;
        return cells;
    }
    // Clicks the figure in cell c and waits out its slide.
    void Slide(int c) {
        Click(CellAt(c));
        // Longer than the third of a second a slide takes, so the next click meets a figure at
        // rest.
        Wait(0.4f);
    }
};

TEST_F(AnimalCellsTest, StartsInItsLayoutAndStaysStillUntilStarted) {
    Start(false);
    // Figure 7 is in cell 1, figure 3 in cell 2 and so on, with cell 9 free. No figure is at home,
    // hence the zero from Placed below.
    EXPECT_EQ(Cells(), (TCells{7, 3, 5, 2, 1, 4, 8, 6, 0}));
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_Orel 1"});
    EXPECT_EQ(scene.Placed(), 0);
    EXPECT_FLOAT_EQ(scene.Cell(9).position.x, -92.0f);
    EXPECT_FLOAT_EQ(scene.Cell(9).position.z, -67.0f);
    EXPECT_EQ(scene.Figure(7).model->GetPosition3D().x, CellAt(1).x);
    // Cell 6 is linked to the free cell 9, so only the game not being started can hold its figure
    // back. The same click works after a_start_b50mg.
    Slide(6);
    EXPECT_EQ(Cells()[8], 0);
    scene.OnAction(L"a_start_b50mg", 0);
    Slide(6);
    EXPECT_EQ(Cells(), (TCells{7, 3, 5, 2, 1, 0, 8, 6, 4}));
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"50_Peremeschaetsya_figurka"});
}

TEST_F(AnimalCellsTest, OnlyFiguresNextToTheFreeCellReact) {
    Start();
    // Cell 9 is free: cells 6, 7, 8 are next to it, cells 1..5 are not.
    for (int c = 1; c <= 8; ++c) {
        SCOPED_TRACE(c);
        const int n = Cells()[c - 1];
        Frame(CellAt(c));
        EXPECT_EQ(scene.Figure(n).hovered, c >= 6 ? 1 : 0);
        scene.ClearDraws();
        // The hover models are drawn from the one custom entry S_Orel, whichever figure is
        // hovered. Clearing first leaves only this cell's draws to count.
        scene.DrawEntry(L"S_Orel");
        EXPECT_EQ(scene.Draws(kHovers[n - 1]), c >= 6 ? 1 : 0);
    }
    Slide(1);
    Slide(5);
    EXPECT_EQ(Cells(), (TCells{7, 3, 5, 2, 1, 4, 8, 6, 0}));
    EXPECT_TRUE(scene.sounds.empty());
}

TEST_F(AnimalCellsTest, ASlideTakesAThirdOfASecond) {
    Start();
    Click(CellAt(7));
    // The starting layout has figure 8 in cell 7. Its way to cell 9 runs from x = 1050 down to x =
    // -92.
    const int n = 8;
    EXPECT_EQ(scene.Figure(n).hovered, 0);
    Wait(0.2f);
    const float x = scene.Figure(n).model->GetPosition3D().x;
    EXPECT_LT(x, CellAt(7).x);
    EXPECT_GT(x, CellAt(9).x);
    EXPECT_EQ(scene.Figure(n).hovered, 0) << "a moving figure is not hovered";
    Wait(0.1f);
    EXPECT_GT(scene.Figure(n).progress, 0.0f);
    // The waits add up to 0.34 s, just past a third of a second; at 0.3 s the slide was still
    // under way. Progress returns to 0 on arrival.
    Wait(0.04f);
    EXPECT_EQ(scene.Figure(n).progress, 0.0f);
    EXPECT_EQ(scene.Figure(n).model->GetPosition3D(), scene.Cell(9).position);
    EXPECT_EQ(scene.Figure(n).mesh->GetPosition3D(), scene.Cell(9).position);
}

TEST_F(AnimalCellsTest, NoSecondFigureIsSentIntoACellBeingEntered) {
    Start();
    Click(CellAt(6));
    // Cell 7's figure is next to cell 9 too, which figure 4 is sliding into.
    Click(CellAt(7));
    Click(CellAt(8));
    Wait(0.4f);
    EXPECT_EQ(Cells(), (TCells{7, 3, 5, 2, 1, 0, 8, 6, 4}));
    // One sound for three clicks: the clicks on cells 7 and 8 started nothing.
    EXPECT_EQ(scene.sounds.size(), 1u);
    // Cell 6 was freed by the first slide and is linked to cell 5, so figure 1 can move into it.
    Slide(5);
    EXPECT_EQ(Cells(), (TCells{7, 3, 5, 2, 0, 1, 8, 6, 4}));
}

TEST_F(AnimalCellsTest, TheSearchedSlidesOpenAndCloseTheDoorsAndWinOnce) {
    Start();
    const std::vector<int> slides = SearchSlides(Cells());
    EXPECT_EQ(slides.size(), 29u);
    int opened = 0;
    int closed = 0;
    for (const int c : slides) {
        const int n = Cells()[c - 1];
        // Taken before the slide, as is the run count below, which then indexes the first run this
        // slide starts.
        const bool wasHome = c == n;
        const size_t runs = scene.runs.size();
        Slide(c);
        const bool isHome = Cells()[n - 1] == n;
        // Two digits, and the door number is not always the figure's: figure 7 gives "08" and
        // figure 8 gives "07".
        const std::wstring door = qmxcore::FormatWide(L"%.2d", kDoors[n - 1]);
        if (isHome) {
            ++opened;
            ASSERT_GT(scene.runs.size(), runs);
            EXPECT_EQ(scene.runs[runs], L"a_open_door_b50mg_" + door);
            EXPECT_EQ(scene.sounds.back(), L"50_Figurka_podsvetilas");
        } else if (wasHome) {
            ++closed;
            ASSERT_GT(scene.runs.size(), runs);
            EXPECT_EQ(scene.runs[runs], L"a_close_door_b50mg_" + door);
        } else {
            EXPECT_EQ(scene.runs.size(), runs) << "no door for figure " << n;
        }
    }
    // All eight figures start away from home and end there, so each one opens its door once more
    // than it closes it.
    EXPECT_EQ(opened - closed, 8);
    EXPECT_GT(closed, 0) << "the search takes figures out of their homes";
    EXPECT_EQ(scene.Placed(), 8);
    EXPECT_EQ(scene.Runs(L"a_Back_50_MG1_complete"), 1);
    EXPECT_EQ(scene.Active(), 0);
    // More frames after the win must not run the completion again.
    Wait(1.0f);
    EXPECT_EQ(scene.Runs(L"a_Back_50_MG1_complete"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(AnimalCellsTest, AFigureArrivingHomePulsesForHalfASecond) {
    Start();
    // The search's slides until the first figure lands home.
    for (const int c : SearchSlides(Cells())) {
        // Read before the click, while the figure is still in cell c.
        const int n = Cells()[c - 1];
        Click(CellAt(c));
        // Just past the end of the slide, so a pulse begun on arrival has hardly started: above 0
        // but well under 0.2. A further 0.5 s takes it past its end.
        Wait(0.34f);
        if (Cells()[n - 1] != n)
            continue;
        const float pulse = scene.Figure(n).pulse;
        EXPECT_GT(pulse, 0.0f);
        EXPECT_LT(pulse, 0.2f);
        Wait(0.5f);
        EXPECT_EQ(scene.Figure(n).pulse, 0.0f);
        return;
    }
    FAIL() << "no figure came home";
}

TEST_F(AnimalCellsTest, TheSkipStopsTheGameForTheVisit) {
    Start();
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(scene.Active(), 2);
    // This click would move figure 4 in a running game; in state 2 it leaves the layout as it was.
    Slide(6);
    EXPECT_EQ(Cells(), (TCells{7, 3, 5, 2, 1, 4, 8, 6, 0}));
    EXPECT_EQ(scene.Runs(L"a_Back_50_MG1_complete"), 0) << "the scene's data completes it";
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(scene.Active(), 1);
}

}  // namespace animal_cells_test
