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
#include "PlaceWalk.h"
#include "PlayerScript.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/Format.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

class CWalkTheHouse : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool closeUpGrew = false;  // a close-up seen between closed and full size
        bool ropeMidway = false;   // a rope seen on its way down
        int notesRead = 0;
        bool houseDone = false;
    };

    CWalkTheHouse() : CPlaceWalk(kHouse, "the customs house") {
        Level(L"TPO_customs_house", kHouse);
        for (const wchar_t* note :
             {L"strongbox", L"harmonium", L"safe", L"stones", L"vine", L"ropes"})
            Add(kClickLevel, std::wstring(L"T_note_") + note, 40);
        Add(kWaitIdle, kHouse);
        Add(kHearWords, kHouse);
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
        BackIn(kHouse);
        Level(L"TPO_customs_vine", L"Back_42MG1.xml");
        for (int k : {1, 4, 5, 8, 10})
            Add(kClickLevel, qmxcore::FormatWide(L"TM_B42Kn_%.2d", k), 12);
        BackIn(kHouse);
        Level(L"TPO_customs_bells", L"Back_5.xml");
        for (int k : {3, 5, 1, 4, 2})
            Add(kClickLevel, qmxcore::FormatWide(L"TM_Verevka_%.2d", k), 30);
        BackIn(kHouse);
        Add(kCheckDone, L"");
        Level(L"TPO_customs_exit", L"Back_Warehouse.xml");
    }

    SSeen seen;

private:
    inline static const std::wstring kHouse = L"Back_CustomsHouse.xml";

    void CheckDone() override { seen.houseDone = CurrentUser.LogicSaveInfo.IsEndDone(kHouse); }
    void Watch() override {
        if (CBaseRegion* region = OpenCloseUp()) {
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

    float mRopeTop[5] = {-1e9f, -1e9f, -1e9f, -1e9f, -1e9f};
};

}  // namespace e2e
