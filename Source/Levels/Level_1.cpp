/*
 * Drives the first scene's tutorial boxes and opens the difficulty menu shortly after entry.
 * Action names go through kGates and hint names through kPlaces, both handled by the shared
 * tutorial code. A timer restarted by the start action decides when the menu may open.
 */
#include "Levels/Level_1.h"

#include <array>

#include "Interface/GamePanel.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/TutorialHints.h"
#include "Player/SUserInfo.h"

namespace level_1 {

using tutorial_hints::EGate;

constexpr std::array<tutorial_hints::SHintPlace, 4> kPlaces{{
    {L"HintDialog_Tutorial", {-190.0f, 0.0f, -25.0f}, false, nullptr, 0, 8},
    {L"HintDoor", {80.0f, 0.0f, -100.0f}, false, nullptr, 2, 8},
    {L"HintRegion", {90.0f, 0.0f, -80.0f}, false, nullptr, 2, 8},
    {L"HintHint", {390.0f, 0.0f, -307.0f}, true, nullptr, 2, 8},
}};

// The second field of each row is a hint name that must also stand in kPlaces, so a rename has to
// touch both tables.
constexpr std::array<tutorial_hints::SHintGate, 4> kGates{{
    {L"a_hint_Man", L"HintDialog_Tutorial", EGate::Accepts, L"simple", L"lupa", L"B1Man",
     L"TL_B1Man", L"del_lupa_B1Man"},
    {L"a_hint_Door", L"HintDoor", EGate::Accepts, L"simple", L"mouse", L"B1Door", L"TM_B1Door",
     L"del_mouse_B1Door"},
    {L"a_hint_Region", L"HintRegion", EGate::Accepts, L"simple", L"region", L"B1R1", L"TR_B1R1",
     L"mc_region_B1R1"},
    {L"a_hint_Hint", L"HintHint", EGate::RefusesAll, L"", L"", L"", L"", L"a_end_HintHint"},
}};

// The difficulty window opens this long after entry.
constexpr float kDifficultyDelay = 0.1f;
constexpr float kDifficultyLatest = 5.0f;
// Must stay above kDifficultyLatest: parking the timer here puts it outside the opening window.
constexpr float kTimerCap = 10.0f;

}  // namespace level_1

CLevel_1::CLevel_1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_1::~CLevel_1() {
    Release();
}

int CLevel_1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (name == L"a_back_start")
        mTimer = 0.0f;
    if (name == L"a_hint_Hint" && GamePanel != nullptr)
        GamePanel->SetHintReady();
    // None of these branches returns, so the same name still reaches Gate below.
    if (name == L"a_end_HintHint") {
        tutorial_hints::Run(*this, L"a_done_HintHint");
        tutorial_hints::Close(*this, L"HintHint");
    }
    return tutorial_hints::Gate(*this, level_1::kGates, name);
}

int CLevel_1::ShowHint(const std::wstring& hintName) {
    return tutorial_hints::Place(*this, level_1::kPlaces, hintName);
}

void CLevel_1::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    mTimer += dt;
    if (mTimer > level_1::kDifficultyDelay && mTimer < level_1::kDifficultyLatest) {
        // Closes the window at once, so the check runs one time per entry. With dt = 0.03 the
        // timer passes 0.1 at 0.12 and jumps to 10.
        mTimer = level_1::kTimerCap;
        if (CurrentUser.Difficulty == 0 && SelectDifficultyMenu != nullptr)
            SelectDifficultyMenu->Show();
    }
    if (mTimer > level_1::kTimerCap)
        mTimer = level_1::kTimerCap;
    CBaseLevel::UpdateLevel(dt, cursor);
}
