#pragma once
// The board room off the warehouse, for a chapter script the hint has led through its door: the
// chips on tracks left alone until the panel's skip button has recharged, the skip, and back in
// the warehouse once the board has walked the player out. The skip's fill is watched shrinking
// as it recharges.
#include <string>

#include "Interface/GamePanel.h"
#include "Levels/Level_9_MG.h"
#include "PlaceWalk.h"
#include "Player/SUserInfo.h"
#include "qmxgame/StaticObject3D.h"

namespace e2e {

class CWalkTheBoardRoom : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        int panelMode = -1;          // the panel's mode on the board
        bool fillShrinking = false;  // the skip's fill seen shrinking while it recharged
        bool skipped = false;        // the board seen solved after the skip
        bool boardDone = false;      // the board's register set, the mini-game finished
    };

    CWalkTheBoardRoom() : CPlaceWalk(kWarehouse, "the board room") {
        Add(kWaitIdle, kBoard);
        Add(kSkipMiniGame, kBoard);
        BackIn(kWarehouse);
        Add(kCheckDone, L"");
    }

    SSeen seen;

private:
    inline static const std::wstring kWarehouse = L"Back_Warehouse.xml";
    inline static const std::wstring kBoard = L"Back_9_MG.xml";

    void CheckDone() override {
        seen.boardDone =
            CurrentUser.HasMiniGame(L"B9_MG") &&
            CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"Level_9_MG_Complete") != 0;
    }
    void Watch() override {
        const auto* board = dynamic_cast<const CLevel_9_MG*>(Logic->Episod->GetCurrentBack());
        if (board == nullptr)
            return;
        if (seen.panelMode < 0)
            seen.panelMode = GamePanel->GetMode();
        seen.skipped = seen.skipped || board->Board().state == 4;
        if (const qmxgame::CStaticObject3D* fill = GamePanel->GetSkipFill()) {
            const float scale = fill->GetScale().x;
            seen.fillShrinking = seen.fillShrinking || (mFill > 0.0f && scale < mFill);
            mFill = scale;
        }
    }

    float mFill = -1.0f;
};

}  // namespace e2e
