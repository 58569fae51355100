#pragma once
// The wharf's net shed, for a chapter script that passes by: the shed clicked open as a
// close-up that grows out of it, the net lifted off its hook and faded, the oil can found, and
// the close-up gone once nothing is left in it.
#include <string>

#include "PlaceWalk.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"

namespace e2e {

class CWalkTheNetShed : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool closeUpGrew = false;  // the close-up seen between closed and full size
        bool netFading = false;    // the lifted net seen half faded
        bool shedDone = false;     // the net lifted, the oil can found
    };

    CWalkTheNetShed() : CPlaceWalk(kWharf, "the net shed") {
        Add(kWaitIdle, kWharf);
        CloseUp(L"T_net_shed");
        Add(kClickRegion, L"T_fishing_net", 20);
        Add(kClickRegion, L"T_oil_can", 90);
        Add(kWaitClosed, L"");
        Add(kCheckDone, L"");
    }

    SSeen seen;

private:
    inline static const std::wstring kWharf = L"Back_Wharf.xml";

    void CheckDone() override {
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        seen.shedDone = store.GetSimpleState(L"mouse", L"fishing_net") == 3 &&
                        store.GetSimpleState(L"find", L"oil_can") == 3;
    }
    void Watch() override {
        CBaseRegion* shed = OpenCloseUp();
        if (shed == nullptr)
            return;
        const float scale = shed->GetWindowScale();
        seen.closeUpGrew = seen.closeUpGrew || (scale > 0.1f && scale < 0.9f);
        const int net = shed->FindObjectIndex(L"S_fishing_net");
        if (net >= 0 && shed->GetRenderObjects()[net].Object != nullptr) {
            const float alpha = shed->GetRenderObjects()[net].Object->GetAlpha();
            seen.netFading = seen.netFading || (alpha > 0.1f && alpha < 0.9f);
        }
    }
};

}  // namespace e2e
