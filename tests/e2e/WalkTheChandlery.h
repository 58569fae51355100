#pragma once
// The ship chandler's shop played the player's way, for a chapter script that passes by: from
// the wharf through its door, the snake box and the whale's spine solved in their close-ups,
// the strip lock and the signal box behind their doors, and back out to the wharf; the snake
// box watched standing open in the shop once solved. Every click
// goes to the middle of its click mesh wherever the scene shows it (a snake figure's mesh
// travels with it, a close-up's meshes move with its window).
#include <algorithm>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Levels/Level_35_MG1.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlaceWalk.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "Regions/BaseRegion.h"
#include "Regions/Region_35_1.h"
#include "qmxcore/Format.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

class CWalkTheChandlery : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool figureMidway = false;  // a snake figure seen on its track
        bool stripSliding = false;  // a pattern strip seen sliding
        // The shop's snake box once solved: whether it stood open in the shop each frame it
        // was shown, and that it was shown.
        bool snakeBoxSeenSolved = false;
        bool snakeBoxOpen = true;
        bool shopDone = false;
    };

    CWalkTheChandlery() : CPlaceWalk(kShop, "the chandler's shop") {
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
        BackIn(kShop);
        Level(L"TPO_chandlery_signal", L"Back_47_MG_2.xml");
        for (int n = 1; n <= 10; ++n)
            for (int end : {1, 2})
                Add(kClickLevel, qmxcore::FormatWide(L"T_Provod%d-%d", n, end), 8);
        BackIn(kShop);
        Add(kCheckDone, L"");
        Level(L"TPO_chandlery_exit", L"Back_Wharf.xml");
    }

    SSeen seen;

private:
    inline static const std::wstring kShop = L"Back_Chandlery.xml";

    // Once the snake box is solved, the shop shows it open where it stood.
    void WatchTheSnakeBox() {
        const CBaseBack* back = Logic->Episod->GetCurrentBack();
        if (back == nullptr || back->GetName() != kShop || OpenCloseUp() != nullptr ||
            CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B35R1CompleteMG") != 1)
            return;
        const int open = back->FindObjectIndex(L"S_chandlery_snakebox_open");
        seen.snakeBoxSeenSolved = true;
        seen.snakeBoxOpen = seen.snakeBoxOpen && open >= 0 &&
                            back->GetRenderObjects()[static_cast<size_t>(open)].Visible != 0;
    }
    void CheckDone() override { seen.shopDone = CurrentUser.LogicSaveInfo.IsEndDone(kShop); }
    void Watch() override {
        if (const auto* snakes = dynamic_cast<const CRegion_35_1*>(OpenCloseUp()))
            seen.figureMidway = seen.figureMidway || snakes->Moving() == 1;
        WatchTheSnakeBox();
        if (const auto* strips =
                dynamic_cast<const CLevel_35_MG1*>(Logic->Episod->GetCurrentBack()))
            for (int k = 1; k <= CLevel_35_MG1::kStrips; ++k)
                seen.stripSliding = seen.stripSliding || strips->Strip(k).Sliding();
    }
};

}  // namespace e2e
