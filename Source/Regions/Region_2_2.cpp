/*
 * Connects a single map hint to the shared tutorial_hints code. ShowHint places the box from
 * kPlaces, while OnAction first closes a box that has to go and then lets Gate answer for the
 * action from kGates.
 */
#include "Regions/Region_2_2.h"

#include <array>

#include "Levels/TutorialHints.h"

namespace region_2_2 {

using tutorial_hints::EGate;

constexpr std::array<tutorial_hints::SHintPlace, 1> kPlaces{{
    {L"HintMap", {472.0f, 0.0f, -246.0f}, true, nullptr, 2, 8},
}};

constexpr std::array<tutorial_hints::SHintGate, 1> kGates{{
    {L"a_hint_Map", L"HintMap", EGate::RefusesAll, L"", L"", L"", L"", L"a_click_BMap"},
}};

}  // namespace region_2_2

CRegion_2_2::CRegion_2_2(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_2_2::~CRegion_2_2() {
    Release();
}

int CRegion_2_2::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    // Closing, the close-up leaves no box up: the level offers every action to it first.
    if (name == L"close_region")
        CloseHintWindow();
    // The box is closed before Gate is asked, because this same action is named in the gate's row.
    if (name == L"a_click_BMap")
        tutorial_hints::Close(*this, L"HintMap");
    return tutorial_hints::Gate(*this, region_2_2::kGates, name);
}

int CRegion_2_2::ShowHint(const std::wstring& hintName) {
    return tutorial_hints::Place(*this, region_2_2::kPlaces, hintName);
}
