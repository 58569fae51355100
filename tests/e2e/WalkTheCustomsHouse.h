#pragma once
// The customs house played the player's way, for a chapter script that passes by: from the
// warehouse through its side door, the six notes read, the strongbox (after one wrong press),
// the harmonium and the safe opened in their close-ups, the signal stones, the carved vine
// and the bell ropes solved behind their doors, and back out to the warehouse. Every click
// goes to the middle of its click mesh wherever the scene shows it (a close-up's meshes move
// with its window).
#include <algorithm>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerScript.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/Format.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

class CWalkTheHouse {
public:
    // What moved on the way.
    struct SSeen {
        bool closeUpGrew = false;  // a close-up seen between closed and full size
        bool ropeMidway = false;   // a rope seen on its way down
        int notesRead = 0;
        bool houseDone = false;
    };

    CWalkTheHouse() {
        Level(L"TPO_customs_house", kHouse);
        for (const wchar_t* note :
             {L"strongbox", L"harmonium", L"safe", L"stones", L"vine", L"ropes"})
            Add(kClickLevel, std::wstring(L"T_note_") + note, 40);
        Add(kWaitIdle, kHouse);
        // The strongbox: a wrong first press, frozen half a second, then the order.
        CloseUp(L"T_customs_strongbox");
        Add(kClickRegion, L"T_Knopka1", 50);
        for (int k : {3, 1, 4, 2})
            Add(kClickRegion, L"T_Knopka" + std::to_wstring(k), 12);
        Add(kWaitClosed, L"");
        CloseUp(L"T_customs_harmonium");
        for (int k : {2, 5, 1, 7, 4, 6, 3})
            Add(kClickRegion, qmxcore::FormatWide(L"T_Klavisha_%.2d", k), 25);
        Add(kWaitClosed, L"");
        CloseUp(L"T_customs_safe");
        for (int key : {4, 11, 7, 1, 9, 3, 12})
            Add(kClickRegion, qmxcore::FormatWide(L"TM_B55Kn_%.2d", key), 12);
        Add(kWaitClosed, L"");
        Level(L"TPO_customs_stones", L"Back_08_MG.xml");
        for (int k : {2, 3, 5, 8, 10, 11})
            Add(kClickLevel, qmxcore::FormatWide(L"T_Kamen_%.2d", k), 12);
        Add(kWaitIdle, kHouse);
        Level(L"TPO_customs_vine", L"Back_42MG1.xml");
        for (int k : {1, 4, 5, 8, 10})
            Add(kClickLevel, qmxcore::FormatWide(L"TM_B42Kn_%.2d", k), 12);
        Add(kWaitIdle, kHouse);
        Level(L"TPO_customs_bells", L"Back_5.xml");
        for (int k : {3, 5, 1, 4, 2})
            Add(kClickLevel, qmxcore::FormatWide(L"TM_Verevka_%.2d", k), 30);
        Add(kWaitIdle, kHouse);
        Add(kCheckDone, L"");
        Level(L"TPO_customs_exit", L"Back_Warehouse.xml");
    }

    // One turn; true once the player is back in the warehouse with the house's work done.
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
                    failure = "a click mesh of the customs house was not on screen";
                if (mTurn >= step.turns)
                    Next();
                break;
            case kWaitIdle:
                if (IdleIn(step.name) && OpenRegion() == nullptr && mTurn > 10)
                    Next();
                else if (mTurn == 1200)
                    failure = "a walk in the customs house never arrived";
                break;
            case kWaitOpen:
                if (OpenRegion() != nullptr && OpenRegion()->GetWindowScale() >= 1.0f && mTurn > 40)
                    Next();
                else if (mTurn == 600)
                    failure = "a close-up of the customs house never opened";
                break;
            case kWaitClosed:
                if (OpenRegion() == nullptr && IdleIn(kHouse))
                    Next();
                else if (mTurn == 1200)
                    failure = "a close-up of the customs house never closed, its puzzle undone";
                break;
            case kCheckDone:
                seen.houseDone = CurrentUser.LogicSaveInfo.IsEndDone(kHouse);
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
    inline static const std::wstring kHouse = L"Back_CustomsHouse.xml";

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
        if (CBaseRegion* region = OpenRegion()) {
            const float scale = region->GetWindowScale();
            seen.closeUpGrew = seen.closeUpGrew || (scale > 0.05f && scale < 0.95f);
        }
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        if (back != nullptr && back->GetName() == L"Back_5.xml") {
            for (int k = 1; k <= 5; ++k) {
                const qmxgame::CStaticObject3D* rope =
                    back->GetStaticObject(qmxcore::FormatWide(L"O_Verevka1_%.2d", k));
                if (rope == nullptr)
                    continue;
                const float z = rope->GetPosition3D().z;
                seen.ropeMidway =
                    seen.ropeMidway || (z < mRopeTop[k - 1] - 5.0f && z > mRopeTop[k - 1] - 44.0f);
                if (mRopeTop[k - 1] < -1e8f)
                    mRopeTop[k - 1] = z;
            }
        }
        int read = 0;
        for (const wchar_t* note :
             {L"strongbox", L"harmonium", L"safe", L"stones", L"vine", L"ropes"})
            read += CurrentUser.LogicSaveInfo.GetSimpleState(L"find",
                                                             std::wstring(L"note_") + note) == 3
                        ? 1
                        : 0;
        seen.notesRead = read;
    }

    std::vector<SStep> mSteps;
    size_t mStep = 0;
    int mTurn = 0;
    float mRopeTop[5] = {-1e9f, -1e9f, -1e9f, -1e9f, -1e9f};
};

}  // namespace e2e
