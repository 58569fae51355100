/*
 * Ties one tutorial hint to the level through two constant tables, one for where the hint is
 * placed and one for the action that gates it. OnAction closes the hint when mc_hog_B2 arrives,
 * then lets Gate decide the return value; ShowHint leaves the placing to Place.
 */
#include "Levels/Level_2.h"

#include <array>

#include "Levels/TutorialHints.h"

namespace level_2 {

using tutorial_hints::EGate;

constexpr std::array<tutorial_hints::SHintPlace, 1> kPlaces{{
    {L"HintHogScene", {-90.0f, 0.0f, 10.0f}, false, nullptr, 0, 8},
}};

constexpr std::array<tutorial_hints::SHintGate, 1> kGates{{
    {L"a_hint_HogScene", L"HintHogScene", EGate::Accepts, L"simple", L"hog", L"B2", L"TH_B2",
     L"mc_hog_B2"},
}};

}  // namespace level_2

CLevel_2::CLevel_2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_2::~CLevel_2() {
    Release();
}

int CLevel_2::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    // There is no early return here: the gate table names this action too, so Gate still has to
    // receive it after the hint is closed.
    if (name == L"mc_hog_B2") {
        tutorial_hints::Close(*this, L"HintHogScene");
        tutorial_hints::Run(*this, L"a_hint_HogScene_done");
    }
    return tutorial_hints::Gate(*this, level_2::kGates, name);
}

int CLevel_2::ShowHint(const std::wstring& hintName) {
    return tutorial_hints::Place(*this, level_2::kPlaces, hintName);
}
