#pragma once
// The sea cave played the player's way, for a chapter script that passes by: down the wharf's
// steps, the skulls swapped home, the column sections turned home and the mirrors turned until
// the ray reaches the crystal, each behind its way out of the cave, and back up to the wharf.
// Every click goes to the middle of its click mesh wherever the scene shows it (a skull's mesh
// rises and sinks with it); what to click is read off the scene as the player reads it.
#include <algorithm>
#include <array>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Levels/Level_24_MG15.h"
#include "Levels/Level_25.h"
#include "Levels/Level_26_MG2.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerScript.h"
#include "qmxcore/Format.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

class CWalkTheSeaCave {
public:
    // What moved on the way.
    struct SSeen {
        bool skullLifted = false;     // a skull seen rising or hovering
        bool sectionTurning = false;  // a column section seen mid-turn
        bool rayGrowing = false;      // the lamp's ray seen growing
        bool crystalLit = false;
        bool caveDone = false;
    };

    CWalkTheSeaCave() {
        Level(L"TPO_sea_steps", kCave);
        Level(L"TPO_seacave_skulls", L"Back_24_MG15.xml");
        Add(kPlanSkulls, L"");
        Add(kWaitIdle, kCave);
        Level(L"TPO_seacave_columns", L"Back_25.xml");
        Add(kPause, L"", 30);
        Add(kPlanColumns, L"");
        Add(kWaitIdle, kCave);
        Level(L"TPO_seacave_mirrors", L"Back_26_MG2.xml");
        Add(kPlanMirrors, L"");
        Add(kWaitIdle, kCave);
        Add(kCheckDone, L"");
        Level(L"TPO_seacave_exit", L"Back_Wharf.xml");
    }

    // One turn; true once the player is back on the wharf with the cave's work done.
    bool Turn(CClicker& clicker, const char*& failure) {
        Watch();
        if (mStep >= mSteps.size())
            return true;
        const SStep step = mSteps[mStep];
        ++mTurn;
        switch (step.kind) {
            case kClickLevel:
                if (mTurn == 1 && !ClickMesh(clicker, step.name))
                    failure = "a click mesh of the sea cave was not on screen";
                if (mTurn >= step.turns)
                    Next();
                break;
            case kWaitIdle:
                if (IdleIn(step.name) && mTurn > 10)
                    Next();
                else if (mTurn == 1500)
                    failure = "a walk in the sea cave never arrived";
                break;
            case kPause:
                if (mTurn >= step.turns)
                    Next();
                break;
            case kPlanSkulls:
                PlanSkulls();
                break;
            case kPlanColumns:
                PlanColumns();
                break;
            case kPlanMirrors:
                PlanMirrors();
                break;
            case kCheckDone:
                seen.caveDone = CurrentUser.LogicSaveInfo.IsEndDone(kCave);
                Next();
                break;
        }
        return false;
    }

    SSeen seen;

private:
    enum EKind {
        kClickLevel,
        kWaitIdle,
        kPause,
        kPlanSkulls,
        kPlanColumns,
        kPlanMirrors,
        kCheckDone
    };
    struct SStep {
        EKind kind;
        std::wstring name;
        int turns;
    };
    using TSlots = std::array<int, CLevel_24_MG15::kSkulls>;
    inline static const std::wstring kCave = L"Back_SeaCave.xml";

    void Add(EKind kind, const std::wstring& name, int turns = 0) {
        mSteps.push_back({kind, name, turns});
    }
    void Level(const std::wstring& door, const std::wstring& to) {
        Add(kClickLevel, door, 3);
        Add(kWaitIdle, to);
    }
    // The planned clicks take the plan's place.
    void Replace(const std::vector<SStep>& clicks) {
        mSteps.erase(mSteps.begin() + static_cast<std::ptrdiff_t>(mStep));
        mSteps.insert(mSteps.begin() + static_cast<std::ptrdiff_t>(mStep), clicks.begin(),
                      clicks.end());
        mTurn = 0;
    }
    void Next() {
        ++mStep;
        mTurn = 0;
    }
    template <class TLevel>
    static TLevel* Current() {
        return dynamic_cast<TLevel*>(Logic->Episod->GetCurrentBack());
    }

    // The swaps a player works out from where the skulls stand: the shortest run to home.
    void PlanSkulls() {
        const CLevel_24_MG15* ring = Current<CLevel_24_MG15>();
        if (ring == nullptr)
            return;
        TSlots start;
        for (int s = 0; s < CLevel_24_MG15::kSkulls; ++s)
            start[s] = ring->Slot(s);
        TSlots goal;
        for (int s = 0; s < CLevel_24_MG15::kSkulls; ++s)
            goal[s] = (s + 4) % 10;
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
        // The lifted skull, then its partner four places on; each rise and swap waited out.
        std::vector<SStep> clicks;
        TSlots table = start;
        for (int e : lifted) {
            const int c = (e + 4) % 10;
            clicks.push_back({kClickLevel, SkullMesh(table[e]), 15});
            clicks.push_back({kClickLevel, SkullMesh(table[c]), 75});
            std::swap(table[e], table[c]);
        }
        Replace(clicks);
    }
    static std::wstring SkullMesh(int record) {
        return qmxcore::FormatWide(L"TM_MG15cherep%d", record + 1);
    }
    // Each section clicked until it faces home, a quarter turn at a time.
    void PlanColumns() {
        const CLevel_25* hall = Current<CLevel_25>();
        if (hall == nullptr)
            return;
        std::vector<SStep> clicks;
        for (int index = 0; index < CLevel_25::kSections; ++index) {
            const int current = hall->Section(index).current;
            const std::wstring mesh =
                qmxcore::FormatWide(L"TM_ST%d_Sec_%d", index / 4 + 1, index % 4 + 1);
            for (int n = 0; current != 0 && n < (CLevel_25::kFrames - current) / 4; ++n)
                clicks.push_back({kClickLevel, mesh, 30});
        }
        Replace(clicks);
    }
    // Each mirror clicked back (a click turns it one orientation back) into its win state.
    void PlanMirrors() {
        const CLevel_26_MG2* grotto = Current<CLevel_26_MG2>();
        if (grotto == nullptr)
            return;
        std::vector<SStep> clicks;
        int number = 0;
        for (const CLevel_26_MG2::CMirror* mirror : grotto->Mirrors()) {
            ++number;
            const int back = (mirror->State() - mirror->WinState() + 4) % 4;
            for (int n = 0; n < back; ++n)
                clicks.push_back({kClickLevel, qmxcore::FormatWide(L"TM_B26Mirror%d", number), 10});
        }
        Replace(clicks);
    }

    // The middle of the mesh's bounds in scene units, clicked.
    static bool ClickMesh(CClicker& clicker, const std::wstring& name) {
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        const qmxgame::CTriangleObject3D* mesh = back != nullptr ? back->GetTMesh(name) : nullptr;
        if (mesh == nullptr || mesh->GetWorldTriangles().empty())
            return false;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const qmxmath::Vec3& v : mesh->GetWorldTriangles()) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            bottom = std::min(bottom, v.z);
            top = std::max(top, v.z);
        }
        CScript::MoveToCentred((left + right) * 0.5f, (bottom + top) * 0.5f);
        clicker.ClickHere();
        return true;
    }
    void Watch() {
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

    std::vector<SStep> mSteps;
    size_t mStep = 0;
    int mTurn = 0;
    float mRayLength = 0.0f;
};

}  // namespace e2e
