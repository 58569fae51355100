#pragma once
// The seamen's chapel played the player's way, for a chapter script that passes by: in from
// the wharf's far quay, the fifteen differences found in the paintings, the carved animals
// slid home and the window's symbols turned by buttons 1, 4 and 3, each behind its way out of
// the nave, and back out to the wharf. Every click goes to the middle of its click mesh
// wherever the scene shows it (an animal's mesh slides with it); what to click in each puzzle
// is read off the scene as the player reads it.
#include <array>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "Levels/Level_39_MG.h"
#include "Levels/Level_50_MG1.h"
#include "Levels/Level_55_MG7.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlaceWalk.h"
#include "PlayerScript.h"
#include "qmxcore/Format.h"

namespace e2e {

class CWalkTheChapel : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool cursorMirrored = false;  // the cursor ring seen in the other painting
        bool markFlying = false;      // a hit mark seen on its way to a counter
        bool animalSliding = false;   // an animal seen between two cells
        bool symbolTurning = false;   // a symbol seen between two places
        bool chapelDone = false;
    };

    CWalkTheChapel() : CPlaceWalk(kChapel, "the seamen's chapel") {
        Level(L"TPO_seamens_chapel", kChapel);
        Level(L"TPO_chapel_paintings", L"Back_39_MG.xml");
        Add(kSolvePaintings, L"");
        BackIn(kChapel);
        Level(L"TPO_chapel_panel", L"Back_50_MG1.xml");
        Add(kSolvePanel, L"");
        BackIn(kChapel);
        Level(L"TPO_chapel_window", L"Back_55_MG7.xml");
        Add(kSolveWindow, L"");
        BackIn(kChapel);
        Add(kCheckDone, L"");
        Level(L"TPO_chapel_exit", L"Back_Wharf.xml");
    }

    SSeen seen;

private:
    enum EPuzzle : int { kSolvePaintings = kPlaceSteps, kSolvePanel, kSolveWindow };
    // A planned click: the mesh, and the turns to wait after it.
    using SClick = CPlannedClicks::SClick;
    using TCells = std::array<int, CLevel_50_MG1::kCells>;
    inline static const std::wstring kChapel = L"Back_SeamensChapel.xml";
    inline static const wchar_t* const kAnimalMeshes[CLevel_50_MG1::kFigures] = {
        L"T_Orel", L"T_Medved",  L"T_Slon",     L"T_Kenguru",
        L"T_Kit",  L"T_Pingvin", L"T_Verblyud", L"T_Krokodil"};

    template <class TLevel>
    static TLevel* Current() {
        return dynamic_cast<TLevel*>(Logic->Episod->GetCurrentBack());
    }

    void CheckDone() override { seen.chapelDone = CurrentUser.LogicSaveInfo.IsEndDone(kChapel); }

    // A puzzle's clicks, planned in its first turn from what the scene shows, then made one
    // after another, each waited out.
    void PlaceStep(const SStep& step, CClicker& clicker, const char*& failure) override {
        if (StepTurn() == 1) {
            // The paintings and the window start a moment after the entry.
            mPlan.Start(step.kind == kSolvePaintings ? PlanPaintings()
                        : step.kind == kSolvePanel   ? PlanPanel()
                                                     : PlanWindow(),
                        step.kind == kSolvePanel ? 0 : 30);
        }
        if (mPlan.Turn(clicker, failure, "a click mesh of the seamen's chapel was not on screen"))
            Next();
    }

    // The fifteen differences, in turn in the left and the right painting; the first mark is
    // watched all the way to its counter.
    static std::vector<SClick> PlanPaintings() {
        std::vector<SClick> clicks;
        for (int i = 1; i <= CLevel_39_MG::kPairs; ++i)
            clicks.push_back(
                {qmxcore::FormatWide(i % 2 != 0 ? L"T_PredmL%.2d" : L"T_PredR_%.2d", i),
                 i == 1 || i == CLevel_39_MG::kPairs ? 90 : 20});
        return clicks;
    }
    // The slides a player works out from where the animals stand: the shortest run home, each
    // slide a click on the animal in the cell next to the free one.
    static std::vector<SClick> PlanPanel() {
        const CLevel_50_MG1* panel = Current<CLevel_50_MG1>();
        if (panel == nullptr)
            return {};
        static const std::vector<int> links[CLevel_50_MG1::kCells] = {
            {2, 8}, {1, 3, 7}, {2, 4}, {3, 5}, {4, 6, 7}, {5, 9}, {2, 5, 9}, {1, 9}, {6, 7, 8},
        };
        TCells start{};
        for (int c = 1; c <= CLevel_50_MG1::kCells; ++c)
            for (int n = 1; n <= CLevel_50_MG1::kFigures; ++n)
                if (panel->Cell(c).figure == &panel->Figure(n))
                    start[c - 1] = n;
        const TCells goal{1, 2, 3, 4, 5, 6, 7, 8, 0};
        std::map<TCells, std::pair<TCells, int>> from{{start, {start, 0}}};
        std::queue<TCells> open;
        open.push(start);
        while (!open.empty() && from.count(goal) == 0) {
            const TCells cells = open.front();
            open.pop();
            for (int c = 0; c < CLevel_50_MG1::kCells; ++c)
                for (const int link : links[c]) {
                    if (cells[c] == 0 || cells[link - 1] != 0)
                        continue;
                    TCells next = cells;
                    std::swap(next[c], next[link - 1]);
                    if (from.emplace(next, std::make_pair(cells, c + 1)).second)
                        open.push(next);
                }
        }
        std::vector<int> slides;
        for (TCells at = goal; at != start && from.count(at) != 0; at = from[at].first)
            slides.insert(slides.begin(), from[at].second);
        std::vector<SClick> clicks;
        TCells cells = start;
        for (const int c : slides) {
            clicks.push_back({kAnimalMeshes[cells[c - 1] - 1], 30});
            for (const int link : links[c - 1])
                if (cells[link - 1] == 0) {
                    std::swap(cells[c - 1], cells[link - 1]);
                    break;
                }
        }
        return clicks;
    }
    // Buttons 1, 4 and 3, each turn waited out.
    static std::vector<SClick> PlanWindow() {
        return {{L"TM_B55Knopka1", 50}, {L"TM_B55Knopka4", 50}, {L"TM_B55Knopka3", 50}};
    }

    void Watch() override {
        if (const auto* paintings = Current<CLevel_39_MG>()) {
            const CLevel_39_MG::SDiffGame& game = paintings->Game();
            seen.cursorMirrored = seen.cursorMirrored || game.cursor.hovering != 0;
            seen.markFlying = seen.markFlying || (game.hit.flying != 0 && game.hit.progress > 0.0f);
        }
        if (const auto* panel = Current<CLevel_50_MG1>())
            for (int n = 1; n <= CLevel_50_MG1::kFigures; ++n)
                seen.animalSliding = seen.animalSliding || panel->Figure(n).Moving();
        if (const auto* window = Current<CLevel_55_MG7>())
            for (int n = 1; n <= CLevel_55_MG7::kSymbols; ++n)
                seen.symbolTurning = seen.symbolTurning || window->Symbol(n).Moving();
    }

    CPlannedClicks mPlan;
};

}  // namespace e2e
