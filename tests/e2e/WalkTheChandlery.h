#pragma once
// The ship chandler's shop played the player's way, for a chapter script that passes by: from
// the wharf through its door, the snake box and the whale's spine solved in their close-ups,
// the strip lock and the signal box behind their doors, and back out to the wharf. Every click
// goes to the middle of its click mesh wherever the scene shows it (a snake figure's mesh
// travels with it, a close-up's meshes move with its window).
#include <algorithm>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Levels/Level_35_MG1.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerScript.h"
#include "Regions/BaseRegion.h"
#include "Regions/Region_35_1.h"
#include "qmxcore/Format.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

class CWalkTheChandlery {
public:
    // What moved on the way.
    struct SSeen {
        bool figureMidway = false;  // a snake figure seen on its track
        bool stripSliding = false;  // a pattern strip seen sliding
        bool shopDone = false;
    };

    CWalkTheChandlery() {
        Level(L"TPO_chandlery", kShop);
        CloseUp(L"T_chandlery_snakebox");
        for (int k : {2, 1, 3, 2, 1})
            Add(kClickRegion, qmxcore::FormatWide(L"T_Zmey_%.2d", k), 40);
        Add(kWaitClosed, L"");
        CloseUp(L"T_chandlery_spine");
        for (int n : {3, 2, 1})
            Add(kClickRegion, qmxcore::FormatWide(L"TM_B37R1Pozvonok%d", n), 90);
        Add(kWaitClosed, L"");
        Level(L"TPO_chandlery_strips", L"Back_35_MG1.xml");
        static constexpr const wchar_t* kButtons[] = {
            L"T_KnopkaS_01", L"T_KnopkaB_01", L"T_KnopkaB_03", L"T_KnopkaS_03",
            L"T_KnopkaB_02", L"T_KnopkaS_02", L"T_KnopkaS_04", L"T_KnopkaB_04"};
        for (int n : {1, 2, 2, 2, 3, 3, 3, 4, 6, 6, 8, 8})
            Add(kClickLevel, kButtons[n - 1], 60);
        Add(kWaitIdle, kShop);
        Level(L"TPO_chandlery_signal", L"Back_47_MG_2.xml");
        for (int n = 1; n <= 10; ++n)
            for (int end : {1, 2})
                Add(kClickLevel, qmxcore::FormatWide(L"T_Provod%d-%d", n, end), 8);
        Add(kWaitIdle, kShop);
        Add(kCheckDone, L"");
        Level(L"TPO_chandlery_exit", L"Back_Wharf.xml");
    }

    // One turn; true once the player is back on the wharf with the shop's work done.
    bool Turn(CClicker& clicker, const char*& failure) {
        Watch();
        if (mStep >= mSteps.size())
            return true;
        const SStep& step = mSteps[mStep];
        ++mTurn;
        switch (step.kind) {
            case kClickLevel:
            case kClickRegion:
                if (mTurn == 1 && !ClickMesh(clicker, step.kind == kClickRegion, step.name))
                    failure = "a click mesh of the chandler's shop was not on screen";
                if (mTurn >= step.turns)
                    Next();
                break;
            case kWaitIdle:
                if (IdleIn(step.name) && OpenRegion() == nullptr && mTurn > 10)
                    Next();
                else if (mTurn == 1200)
                    failure = "a walk in the chandler's shop never arrived";
                break;
            case kWaitOpen:
                if (OpenRegion() != nullptr && OpenRegion()->GetWindowScale() >= 1.0f && mTurn > 40)
                    Next();
                else if (mTurn == 600)
                    failure = "a close-up of the chandler's shop never opened";
                break;
            case kWaitClosed:
                if (OpenRegion() == nullptr && IdleIn(kShop))
                    Next();
                else if (mTurn == 1200)
                    failure = "a close-up of the chandler's shop never closed, its puzzle undone";
                break;
            case kCheckDone:
                seen.shopDone = CurrentUser.LogicSaveInfo.IsEndDone(kShop);
                Next();
                break;
        }
        return false;
    }

    SSeen seen;

private:
    enum EKind { kClickLevel, kClickRegion, kWaitIdle, kWaitOpen, kWaitClosed, kCheckDone };
    struct SStep {
        EKind kind;
        std::wstring name;
        int turns;
    };
    inline static const std::wstring kShop = L"Back_Chandlery.xml";

    void Add(EKind kind, const std::wstring& name, int turns = 0) {
        mSteps.push_back({kind, name, turns});
    }
    void Level(const std::wstring& door, const std::wstring& to) {
        Add(kClickLevel, door, 3);
        Add(kWaitIdle, to);
    }
    void CloseUp(const std::wstring& opener) {
        Add(kClickLevel, opener, 3);
        Add(kWaitOpen, L"");
    }
    void Next() {
        ++mStep;
        mTurn = 0;
    }
    static CBaseRegion* OpenRegion() {
        auto* level = dynamic_cast<CBaseLevel*>(Logic->Episod->GetCurrentBack());
        return level != nullptr ? level->GetOpenRegion() : nullptr;
    }
    // The middle of the mesh's bounds in scene units, clicked.
    static bool ClickMesh(CClicker& clicker, bool inRegion, const std::wstring& name) {
        CBaseBack* back =
            inRegion ? static_cast<CBaseBack*>(OpenRegion()) : Logic->Episod->GetCurrentBack();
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
        if (const auto* snakes = dynamic_cast<const CRegion_35_1*>(OpenRegion()))
            seen.figureMidway = seen.figureMidway || snakes->Moving() == 1;
        if (const auto* strips =
                dynamic_cast<const CLevel_35_MG1*>(Logic->Episod->GetCurrentBack()))
            for (int k = 1; k <= CLevel_35_MG1::kStrips; ++k)
                seen.stripSliding = seen.stripSliding || strips->Strip(k).Sliding();
    }

    std::vector<SStep> mSteps;
    size_t mStep = 0;
    int mTurn = 0;
};

}  // namespace e2e
