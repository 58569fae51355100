#pragma once
// The demo's seamen's chapel played by the player's clicks through the episode: its scenes
// (the chapel, the paintings, the carved panel and the window, all levels), loaded beside the
// chapter's, and the player's way through them: in from the wharf's far quay, each puzzle
// solved by clicks where the scene shows its parts, and the way back out.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "DemoChapterHarness.h"
#include "Levels/Level_39_MG.h"
#include "Levels/Level_50_MG1.h"
#include "Levels/Level_55_MG7.h"
#include "qmxcore/WideText.h"
#include "qmxgame/TriangleObject3D.h"

namespace chapel {

using demo_chapter::SPoint;

const std::wstring kChapel = L"Back_SeamensChapel.xml";
const std::wstring kPaintings = L"Back_39_MG.xml";
const std::wstring kPanel = L"Back_50_MG1.xml";
const std::wstring kWindow = L"Back_55_MG7.xml";

// The chapel up the wharf's far shore; in the chapel its door out and the ways to its puzzles.
constexpr SPoint kChapelDoor{182.0f, 280.0f};
constexpr SPoint kChapelExit{166.0f, 620.0f};
constexpr SPoint kPaintingsWay{260.0f, 380.0f};
constexpr SPoint kPanelWay{980.0f, 480.0f};
constexpr SPoint kWindowWay{640.0f, 250.0f};
// The puzzles' ways back to the chapel.
constexpr SPoint kPuzzleExit{154.0f, 440.0f};

// A level's scene point where the player sees it.
inline SPoint OnScreen(const qmxmath::Vec3& at) {
    return {at.x + 640.0f, 480.0f - at.z};
}

// Per cell 1..9 the animal (1..8) in it, 0 free.
using TAnimalCells = std::array<int, CLevel_50_MG1::kCells>;

// The shortest run of slides (the cells whose animal slides into the free cell) to all home.
inline std::vector<int> AnimalSlides(const TAnimalCells& start) {
    static const std::vector<int> links[CLevel_50_MG1::kCells] = {
        {2, 8}, {1, 3, 7}, {2, 4}, {3, 5}, {4, 6, 7}, {5, 9}, {2, 5, 9}, {1, 9}, {6, 7, 8},
    };
    const TAnimalCells goal{1, 2, 3, 4, 5, 6, 7, 8, 0};
    std::map<TAnimalCells, std::pair<TAnimalCells, int>> from;
    std::queue<TAnimalCells> open;
    from[start] = {start, 0};
    open.push(start);
    while (!open.empty() && from.count(goal) == 0) {
        const TAnimalCells cells = open.front();
        open.pop();
        for (int c = 0; c < CLevel_50_MG1::kCells; ++c)
            for (const int link : links[c]) {
                if (cells[c] == 0 || cells[link - 1] != 0)
                    continue;
                TAnimalCells next = cells;
                std::swap(next[c], next[link - 1]);
                if (from.emplace(next, std::make_pair(cells, c + 1)).second)
                    open.push(next);
            }
    }
    std::vector<int> slides;
    for (TAnimalCells at = goal; at != start; at = from[at].first)
        slides.insert(slides.begin(), from[at].second);
    return slides;
}

struct SChapelScenes {
    explicit SChapelScenes(qmxgame::CGameCore* core)
        : chapel(core), paintings(core), panel50(core), symbolWindow(core) {}
    CBaseLevel chapel;
    CLevel_39_MG paintings;
    CLevel_50_MG1 panel50;
    CLevel_55_MG7 symbolWindow;
};

// TBase may be another walk of the chapter's, whose scenes TScenes holds too.
template <class TScenes, class TBase = demo_chapter::ByClicksTest<TScenes>>
class ChapelWalkTest : public TBase {
protected:
    // The chapel's scenes loaded after the chapter's levels, which are listed first.
    void AddChapel() {
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&this->chapel, kChapel},
                                                       {&this->paintings, kPaintings},
                                                       {&this->panel50, kPanel},
                                                       {&this->symbolWindow, kWindow}}));
        for (CBaseLevel* level : {&this->chapel, static_cast<CBaseLevel*>(&this->paintings),
                                  static_cast<CBaseLevel*>(&this->panel50),
                                  static_cast<CBaseLevel*>(&this->symbolWindow)})
            Levels.push_back(level);
    }

    void IntoThePaintings() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kPaintingsWay, this->paintings));
        for (int frame = 0; frame < 20 && this->paintings.Game().state != CLevel_39_MG::kPlaying;
             ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->paintings.Game().state, CLevel_39_MG::kPlaying);
    }
    void IntoThePanel() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kPanelWay, this->panel50));
        EXPECT_EQ(this->panel50.Active(), 1);
    }
    void IntoTheWindow() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kWindowWay, this->symbolWindow));
        // The story starts the buttons a moment after the window is set up.
        for (int frame = 0; frame < 20 && CLevel_55_MG7::Started() == 0; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(CLevel_55_MG7::Started(), 1);
    }

    // The fifteen differences, half in each painting, each mark left to fly.
    void FindTheDifferences() {
        const auto& pairs = this->paintings.Game().pairs;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const qmxgame::CTriangleObject3D* mesh =
                i % 2 == 0 ? pairs[i].meshLeft : pairs[i].meshRight;
            ASSERT_NE(mesh, nullptr);
            this->HoverClick(OnScreen(mesh->GetPosition3D()));
            EXPECT_EQ(pairs[i].found, 1) << i;
            this->WaitFrames(4);
        }
        EXPECT_EQ(this->paintings.Finished(), 1);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->chapel));
    }

    TAnimalCells AnimalCells() {
        TAnimalCells cells{};
        for (int c = 1; c <= CLevel_50_MG1::kCells; ++c)
            for (int n = 1; n <= CLevel_50_MG1::kFigures; ++n)
                if (this->panel50.Cell(c).figure == &this->panel50.Figure(n))
                    cells[c - 1] = n;
        return cells;
    }
    // Each slide a search finds, each waited out; returns how many there were.
    size_t SlideTheAnimalsHome() {
        const std::vector<int> slides = AnimalSlides(AnimalCells());
        for (const int c : slides) {
            this->HoverClick(OnScreen(this->panel50.Cell(c).position));
            this->WaitFrames(8);
        }
        EXPECT_EQ(AnimalCells(), (TAnimalCells{1, 2, 3, 4, 5, 6, 7, 8, 0}));
        return slides.size();
    }

    // Buttons 1, 4 and 3, each turn waited out.
    void PressOneFourThree() {
        for (const int k : {1, 4, 3}) {
            ASSERT_NE(this->symbolWindow.Button(k).mesh, nullptr);
            this->HoverClick(OnScreen(this->symbolWindow.Button(k).mesh->GetPosition3D()));
            this->WaitFrames(12);
        }
        EXPECT_EQ(CLevel_55_MG7::Done(), 1);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->chapel));
    }
};

}  // namespace chapel
