#pragma once
// The cabinet beside the warehouse's crates, for a chapter script that passes by: its close-up
// opened from the warehouse, its two buttons pressed in the order that sets each chip on the
// place marked for its kind (1, 2, 1, 2, 1), each turn of chips watched moving, then the doors
// and chips seen fading and the close-up closing by itself once the puzzle is done, the
// cabinet then standing open in the warehouse.
#include <string>

#include "Interface/GamePanel.h"
#include "PlaceWalk.h"
#include "Player/SUserInfo.h"
#include "Regions/Region_35_2.h"
#include "qmxcore/Format.h"

namespace e2e {

class CWalkTheCabinet : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        int panelMode = -1;           // the panel's mode over the cabinet
        int chipsSeenMoving = 0;      // turns of the chips seen midway, one a press
        bool doorsFading = false;     // the doors seen part faded once solved
        bool solvedByClicks = false;  // the register set with the close-up still open
        bool cabinetDone = false;     // the close-up's work counted, its puzzle done
        bool openBeforeDone = false;  // the warehouse showed the open cabinet too early
        bool openSeenAfter = false;   // back in the warehouse, the cabinet stood open there
    };

    CWalkTheCabinet() : CPlaceWalk(kWarehouse, "the warehouse's cabinet") {
        Add(kWaitIdle, kWarehouse);
        CloseUp(L"T_cabinet");
        for (int button : {1, 2, 1, 2, 1})
            Add(kClickRegion, qmxcore::FormatWide(L"T_Knopka_%.2d", button), 40);
        Add(kWaitClosed, L"");
        Add(kCheckDone, L"");
    }

    SSeen seen;

private:
    inline static const std::wstring kWarehouse = L"Back_Warehouse.xml";
    inline static const std::wstring kCabinet = L"Back_35_reg_2.xml";

    void CheckDone() override {
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        seen.cabinetDone = store.GetSimpleState(L"find", L"B35R2ActiveMG") == 3 &&
                           store.GetSimpleState(L"region", kCabinet) == 3;
    }
    // In the warehouse, the cabinet stands open once its puzzle is done, and only then: its
    // close-up's record is gone and the wall's crates behind must not show in its place.
    void WatchTheWarehouse() {
        const CBaseBack* back = Logic->Episod->GetCurrentBack();
        if (back == nullptr || back->GetName() != kWarehouse || OpenCloseUp() != nullptr)
            return;
        const int open = back->FindObjectIndex(L"S_cabinet_open");
        const bool shown =
            open >= 0 && back->GetRenderObjects()[static_cast<size_t>(open)].Visible != 0;
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B35R2ActiveMG") == 3)
            seen.openSeenAfter = seen.openSeenAfter || shown;
        else
            seen.openBeforeDone = seen.openBeforeDone || shown;
    }
    void Watch() override {
        WatchTheWarehouse();
        const auto* cabinet = dynamic_cast<const CRegion_35_2*>(OpenCloseUp());
        if (cabinet == nullptr)
            return;
        if (seen.panelMode < 0)
            seen.panelMode = GamePanel->GetMode();
        bool moving = false;
        for (int n = 0; n < CRegion_35_2::kChips; ++n)
            moving =
                moving || (cabinet->Chip(n).progress > 0.0f && cabinet->Chip(n).progress < 1.0f);
        if (moving && !mMoving)
            ++seen.chipsSeenMoving;
        mMoving = moving;
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B35R2ActiveMG") == 3) {
            seen.solvedByClicks = true;
            if (const qmxgame::CBaseObject* doors = cabinet->GetObject(L"S_MebelStvorki")) {
                const float alpha = doors->GetAlpha();
                seen.doorsFading = seen.doorsFading || (alpha > 0.0f && alpha < 1.0f);
            }
        }
    }

    bool mMoving = false;
};

}  // namespace e2e
