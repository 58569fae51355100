// The seamen's chapel's three puzzle scenes as the demo ships them: each read from Data into
// its class, entered, every part the class binds found, and played to its end by clicks on
// the scene points of its click meshes (a cursor without a camera: the scene point (x, z) is
// the 2D point (x, -z)).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "DemoSceneFixture.h"
#include "Levels/Level_39_MG.h"
#include "Levels/Level_50_MG1.h"
#include "Levels/Level_55_MG7.h"
#include "Objects/SimpleFrameAnim.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxcore/WideText.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace demo_chapel_puzzles_test {

// Per cell 1..9 the animal (1..8) in it, 0 free.
using TChapelCells = std::array<int, 9>;

// Entry i lists the cells joined to cell i + 1, numbered from 1, so an index into the table needs
// link - 1. Every link is listed from both ends: cell 2 names 7 and cell 7 names 2.
const std::vector<int> kChapelLinks[9] = {
    {2, 8}, {1, 3, 7}, {2, 4}, {3, 5}, {4, 6, 7}, {5, 9}, {2, 5, 9}, {1, 9}, {6, 7, 8},
};

// The shortest run of slides (the cells whose animal slides to the free cell) to all home.
std::vector<int> SearchChapelSlides(const TChapelCells& start) {
    const TChapelCells goal{1, 2, 3, 4, 5, 6, 7, 8, 0};
    // Maps each table reached to the table before it and the cell that slid. Its keys also serve
    // as the set of tables already seen.
    std::map<TChapelCells, std::pair<TChapelCells, int>> from;
    std::queue<TChapelCells> open;
    // The start is its own predecessor, and its cell 0 is never read because the walk back stops
    // there.
    from[start] = {start, 0};
    open.push(start);
    while (!open.empty() && from.count(goal) == 0) {
        const TChapelCells cells = open.front();
        open.pop();
        for (int c = 0; c < 9; ++c)
            for (const int link : kChapelLinks[c]) {
                // A slide needs an animal in c and the free cell at the other end of the link, so
                // the swap below moves the 0 to c.
                if (cells[c] == 0 || cells[link - 1] != 0)
                    continue;
                TChapelCells next = cells;
                std::swap(next[c], next[link - 1]);
                // Breadth-first order reaches a table first by the fewest slides. emplace refuses
                // a table already seen, which keeps that shortest way and queues each table once.
                if (from.emplace(next, std::make_pair(cells, c + 1)).second)
                    open.push(next);
            }
    }
    std::vector<int> slides;
    // Walks back from the goal, putting each slide in front so the list reads in playing order. It
    // ends only at start, so the goal must have been reached; a start already solved gives an
    // empty list.
    for (TChapelCells at = goal; at != start; at = from[at].first)
        slides.insert(slides.begin(), from[at].second);
    return slides;
}

class DemoChapelPuzzles : public demo_scene::DemoSceneTest {};

TEST_F(DemoChapelPuzzles, TheFifteenDifferencesAreFoundInBothPaintings) {
    CLevel_39_MG paintings(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(paintings, L"Data\\Level\\Back_39_MG.xml"));
    const CLevel_39_MG::SDiffGame& game = paintings.Game();
    ASSERT_EQ(game.pairs.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        const CLevel_39_MG::SDiffPair& pair = game.pairs[i];
        EXPECT_TRUE(pair.left && pair.right && pair.meshLeft && pair.meshRight) << "pair " << i;
        EXPECT_TRUE(game.counters[i].left && game.counters[i].right) << "counter " << i;
    }
    EXPECT_NE(game.cursor.model, nullptr);
    EXPECT_FLOAT_EQ(game.cursor.distance, 525.0f);
    // The cast gives null for an object of another class, and the assertion then ends the test
    // before the names are read.
    for (const CLevel_39_MG::SDiffMark* mark : {&game.hit, &game.miss}) {
        auto* frames = dynamic_cast<CSimpleFrameAnim*>(mark->object);
        ASSERT_NE(frames, nullptr) << "the marks are frame animations";
        std::vector<std::wstring> names;
        frames->GetModelNames(names);
        EXPECT_EQ(names.size(), 4u);
    }
    for (int i = 0; i < 15; ++i) {
        const CLevel_39_MG::SDiffPair& pair = game.pairs[i];
        // Even pairs are clicked in the left painting and odd ones in the right, so one click on
        // either side must be enough to find a pair.
        Click(paintings, (i % 2 == 0 ? pair.meshLeft : pair.meshRight)->GetPosition3D());
        EXPECT_EQ(pair.found, 1) << "pair " << i;
        Wait(paintings, 0.2f);
    }
    EXPECT_EQ(paintings.Finished(), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B39_MG"});
}

TEST_F(DemoChapelPuzzles, TheAnimalsSlideHomeInTwentyNineSlides) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B50MGActiveNow", 1);
    CLevel_50_MG1 panel(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(panel, L"Data\\Level\\Back_50_MG1.xml"));
    for (int n = 1; n <= 8; ++n) {
        const CLevel_50_MG1::SFigure& figure = panel.Figure(n);
        EXPECT_TRUE(figure.model && figure.hover && figure.mesh) << "animal " << n;
    }
    EXPECT_EQ(panel.Active(), 1);
    // Reads the panel afresh on each call, matching figures by address; a cell holding none of the
    // eight stays 0.
    auto cells = [&] {
        TChapelCells at{};
        for (int c = 1; c <= 9; ++c)
            for (int n = 1; n <= 8; ++n)
                if (panel.Cell(c).figure == &panel.Figure(n))
                    at[c - 1] = n;
        return at;
    };
    const std::vector<int> slides = SearchChapelSlides(cells());
    // The search gives a shortest run, so this count pins the starting layout together with the
    // links above.
    EXPECT_EQ(slides.size(), 29u);
    for (const int c : slides) {
        // The click goes to the cell the animal leaves. The wait lets the slide pass before the
        // next click, which relies on the cell just freed.
        Click(panel, panel.Cell(c).position);
        Wait(panel, 0.4f);
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(cells(), (TChapelCells{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_EQ(panel.Placed(), 8);
    EXPECT_EQ(panel.Active(), 0);
}

// A door opens for the animal of its number: it stands at that animal's home cell, nearer to
// it than to any other home, so an animal at home shows its own door open.
TEST_F(DemoChapelPuzzles, EachAnimalsDoorStandsAtItsHomeCell) {
    CLevel_50_MG1 panel(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(panel, L"Data\\Level\\Back_50_MG1.xml"));
    for (int k = 1; k <= 8; ++k) {
        const CLevel_50_MG1::SFigure& figure = panel.Figure(k);
        // The number is padded to two digits: 3 gives S_b50Door_03.
        const std::wstring name = qmxcore::FormatWide(L"S_b50Door_%.2d", figure.number);
        const qmxgame::CStaticObject3D* door = panel.GetStaticObject(name);
        ASSERT_NE(door, nullptr) << qmxcore::ToUtf8(name);
        int nearest = 0;
        float best = 1e9f;
        for (int other = 1; other <= 8; ++other) {
            const qmxmath::Vec3 d = door->GetPosition3D() - panel.Figure(other).home;
            // Squared distance on the ground plane is enough, since only the order matters; height
            // y is left out.
            const float distance = d.x * d.x + d.z * d.z;
            if (distance < best) {
                best = distance;
                nearest = other;
            }
        }
        EXPECT_EQ(nearest, k) << qmxcore::ToUtf8(name) << " stands by another animal's home";
    }
}

TEST_F(DemoChapelPuzzles, ButtonsOneFourThreeSetTheWindowsSymbols) {
    CLevel_55_MG7 window(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(window, L"Data\\Level\\Back_55_MG7.xml"));
    for (int k = 1; k <= 4; ++k) {
        const CLevel_55_MG7::SSymbolButton& button = window.Button(k);
        EXPECT_TRUE(button.normal && button.hover && button.pressed && button.mesh) << k;
    }
    for (int n = 1; n <= 6; ++n) {
        ASSERT_NE(window.Symbol(n).model, nullptr) << n;
        const qmxmath::Vec3 at = window.Symbol(n).model->GetPosition3D();
        // The place is looked up from the symbol's current place number, then compared with the
        // model's own position to within one unit on x and z.
        const CLevel_55_MG7::SPlace place = CLevel_55_MG7::Place(window.PlaceOf(n));
        EXPECT_NEAR(at.x, place.x, 1.0f) << "the art stands where the class starts it: " << n;
        EXPECT_NEAR(at.z, place.z, 1.0f) << n;
    }
    // The game is started by its action before any button is clicked.
    window.OnAction(L"a_b55_mg7_start_mg", 0);
    // The buttons are pressed in this order, with 0.6 seconds of frames after each before the next
    // click or the final check.
    for (const int k : {1, 4, 3}) {
        Click(window, window.Button(k).mesh->GetPosition3D());
        Wait(window, 0.6f);
    }
    EXPECT_EQ(CLevel_55_MG7::Done(), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B55_MG7"});
}

}  // namespace demo_chapel_puzzles_test
