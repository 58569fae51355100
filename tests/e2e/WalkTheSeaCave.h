#pragma once
// The sea cave played the player's way, for a chapter script that passes by: down the wharf's
// steps, the skulls swapped home, the column sections turned home and the mirrors turned until
// the ray reaches the crystal, each behind its way out of the cave, and back up to the wharf.
// Every click goes to the middle of its click mesh wherever the scene shows it (a skull's mesh
// rises and sinks with it); what to click in each puzzle is read off the scene as the player
// reads it.
#include <array>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "Levels/Level_24_MG15.h"
#include "Levels/Level_25.h"
#include "Levels/Level_26_MG2.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlaceWalk.h"
#include "PlayerScript.h"
#include "qmxcore/Format.h"

namespace e2e {

class CWalkTheSeaCave : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool skullLifted = false;     // a skull seen rising or hovering
        bool sectionTurning = false;  // a column section seen mid-turn
        bool rayGrowing = false;      // the lamp's ray seen growing
        bool crystalLit = false;
        bool caveDone = false;
        std::vector<std::wstring> tips;  // the tips read on the way, in order
    };

    CWalkTheSeaCave() : CPlaceWalk(kCave, "the sea cave") {
        Level(L"TPO_sea_cave", kCave);
        Level(L"TPO_seacave_skulls", L"Back_24_MG15.xml");
        Add(kSolveSkulls, L"");
        BackIn(kCave);
        Level(L"TPO_seacave_columns", L"Back_25.xml");
        Add(kSolveColumns, L"");
        BackIn(kCave);
        Level(L"TPO_seacave_mirrors", L"Back_26_MG2.xml");
        Add(kSolveMirrors, L"");
        BackIn(kCave);
        Add(kCheckDone, L"");
        Level(L"TPO_seacave_exit", L"Back_Wharf.xml");
    }

    SSeen seen;

private:
    enum EPuzzle : int { kSolveSkulls = kPlaceSteps, kSolveColumns, kSolveMirrors };
    // A planned click: the mesh, and the turns to wait after it.
    using SClick = CPlannedClicks::SClick;
    using TSlots = std::array<int, CLevel_24_MG15::kSkulls>;
    inline static const std::wstring kCave = L"Back_SeaCave.xml";

    template <class TLevel>
    static TLevel* Current() {
        return dynamic_cast<TLevel*>(Logic->Episod->GetCurrentBack());
    }

    void CheckDone() override {
        seen.caveDone = CurrentUser.LogicSaveInfo.IsEndDone(kCave);
        seen.tips = TipsRead();
    }

    // A puzzle's clicks, planned in its first turn from what the scene shows, then made one
    // after another, each waited out.
    void PlaceStep(const SStep& step, CClicker& clicker, const char*& failure) override {
        if (StepTurn() == 1) {
            // The column hall's story starts its game a moment after the entry.
            mPlan.Start(step.kind == kSolveSkulls    ? PlanSkulls()
                        : step.kind == kSolveColumns ? PlanColumns()
                                                     : PlanMirrors(),
                        step.kind == kSolveColumns ? 30 : 0);
        }
        if (mPlan.Turn(clicker, failure, "a click mesh of the sea cave was not on screen"))
            Next();
    }

    // The swaps a player works out from where the skulls stand: the shortest run to home.
    static std::vector<SClick> PlanSkulls() {
        const CLevel_24_MG15* ring = Current<CLevel_24_MG15>();
        if (ring == nullptr)
            return {};
        TSlots start;
        TSlots goal;
        for (int s = 0; s < CLevel_24_MG15::kSkulls; ++s) {
            start[s] = ring->Slot(s);
            goal[s] = (s + 4) % 10;
        }
        std::map<TSlots, std::pair<TSlots, int>> from{{start, {start, -1}}};
        std::queue<TSlots> open;
        open.push(start);
        while (!open.empty() && from.count(goal) == 0) {
            const TSlots table = open.front();
            open.pop();
            for (int e = 0; e < CLevel_24_MG15::kSkulls; ++e) {
                TSlots next = table;
                std::swap(next[e], next[(e + 4) % 10]);
                if (from.emplace(next, std::make_pair(table, e)).second)
                    open.push(next);
            }
        }
        std::vector<int> lifted;
        for (TSlots at = goal; at != start && from.count(at) != 0; at = from[at].first)
            lifted.insert(lifted.begin(), from[at].second);
        // The lifted skull, then its partner four places on while it still rises; the swap and
        // the board's rest waited out.
        std::vector<SClick> clicks;
        TSlots table = start;
        for (int e : lifted) {
            const int c = (e + 4) % 10;
            clicks.push_back({SkullMesh(table[e]), 15});
            clicks.push_back({SkullMesh(table[c]), 75});
            std::swap(table[e], table[c]);
        }
        return clicks;
    }
    static std::wstring SkullMesh(int record) {
        return qmxcore::FormatWide(L"TM_MG15cherep%d", record + 1);
    }
    // Each section clicked until it faces home, a quarter turn at a time.
    static std::vector<SClick> PlanColumns() {
        const CLevel_25* hall = Current<CLevel_25>();
        if (hall == nullptr)
            return {};
        std::vector<SClick> clicks;
        for (int index = 0; index < CLevel_25::kSections; ++index) {
            const int current = hall->Section(index).current;
            const std::wstring mesh =
                qmxcore::FormatWide(L"TM_ST%d_Sec_%d", index / 4 + 1, index % 4 + 1);
            for (int n = 0; current != 0 && n < (CLevel_25::kFrames - current) / 4; ++n)
                clicks.push_back({mesh, 30});
        }
        return clicks;
    }
    // Each mirror clicked back (a click turns it one orientation back) into its win state.
    static std::vector<SClick> PlanMirrors() {
        const CLevel_26_MG2* grotto = Current<CLevel_26_MG2>();
        if (grotto == nullptr)
            return {};
        std::vector<SClick> clicks;
        int number = 0;
        for (const CLevel_26_MG2::CMirror* mirror : grotto->Mirrors()) {
            ++number;
            const int back = (mirror->State() - mirror->WinState() + 4) % 4;
            for (int n = 0; n < back; ++n)
                clicks.push_back({qmxcore::FormatWide(L"TM_B26Mirror%d", number), 10});
        }
        return clicks;
    }

    void Watch() override {
        if (const auto* ring = Current<CLevel_24_MG15>())
            for (int n = 1; n <= CLevel_24_MG15::kSkulls; ++n)
                seen.skullLifted =
                    seen.skullLifted || ring->Skull(n).state == 1 || ring->Skull(n).state == 3;
        if (const auto* hall = Current<CLevel_25>())
            for (int index = 0; index < CLevel_25::kSections; ++index)
                seen.sectionTurning = seen.sectionTurning ||
                                      (hall->IsEnabled(index) != 0 && !hall->Section(index).Idle());
        if (auto* grotto = Current<CLevel_26_MG2>()) {
            const float length = grotto->MainRay().Length();
            seen.rayGrowing = seen.rayGrowing || (length > mRayLength && mRayLength > 0.0f);
            mRayLength = length;
            seen.crystalLit = seen.crystalLit || grotto->Crystal().IsLit() != 0;
        }
    }

    CPlannedClicks mPlan;
    float mRayLength = 0.0f;
};

}  // namespace e2e
