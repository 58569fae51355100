/*
 * Guides the player through using one item with two tutorial boxes, one tied to the item and one
 * at the spot where it goes. The action name that ends the first gate row is the one that starts
 * the second, which links the two steps. A separate action steps back from the second box to the
 * first.
 */
#include "Levels/Level_10_Hog.h"

#include <array>

#include "Levels/PuzzleCommon.h"
#include "Levels/TutorialHints.h"

namespace level_10_hog {

using tutorial_hints::EGate;

constexpr wchar_t kItem[] = L"H10Girka";

// The first box has no position of its own and names the item instead; the second has fixed
// coordinates.
constexpr std::array<tutorial_hints::SHintPlace, 2> kPlaces{{
    {L"HintPredmPanel", {}, false, kItem, 0, 8},
    {L"HintPredmPush", {-330.0f, 0.0f, 80.0f}, false, nullptr, 0, 8},
}};

constexpr std::array<tutorial_hints::SHintGate, 2> kGates{{
    {L"a_HintPredmPanel", L"HintPredmPanel", EGate::RefusesObject, L"simple", L"region", L"H10R",
     L"TR_H10R", L"a_on_cursor_H10Girka"},
    {L"a_on_cursor_H10Girka", L"HintPredmPush", EGate::Accepts, L"simple", L"hpush", kItem,
     L"THP_H10Girka", L"del_hpush_H10Girka"},
}};

}  // namespace level_10_hog

CLevel_10_Hog::CLevel_10_Hog(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_10_Hog::~CLevel_10_Hog() {
    Release();
}

int CLevel_10_Hog::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (name == L"a_rehint_panel_H10Girka") {
        tutorial_hints::Close(*this, L"HintPredmPush");
        ShowHint(L"HintPredmPanel");
        // Returns before Gate, so this name is handled here alone.
        return 1;
    }
    return tutorial_hints::Gate(*this, level_10_hog::kGates, name);
}

int CLevel_10_Hog::ShowHint(const std::wstring& hintName) {
    return tutorial_hints::Place(*this, level_10_hog::kPlaces, hintName);
}

void CLevel_10_Hog::OnItemUsed(const std::wstring& item) {
    // The thing dropped back: the box on its place stays up.
    if (item == level_10_hog::kItem && GetHintName() == L"HintPredmPush" &&
        GetHintWindow() != nullptr)
        tutorial_hints::Run(*this, L"a_return_hfind_H10Girka_testing2");
    // The base class gets the item in every case, also after the return action has run.
    CBaseLevel::OnItemUsed(item);
}

void CLevel_10_Hog::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
