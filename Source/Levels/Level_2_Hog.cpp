#include "Levels/Level_2_Hog.h"

#include <array>

#include "Levels/PuzzleCommon.h"
#include "Levels/TutorialHints.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"

namespace level_2_hog {

using tutorial_hints::EGate;

constexpr std::array<tutorial_hints::SHintPlace, 4> kPlaces{{
    {L"HintHogSpisok", {-270.0f, 0.0f, 270.0f}, false, nullptr, 0, 0},
    {L"HintRed", {-215.0f, 0.0f, -330.0f}, true, nullptr, 0, 8},
    {L"HintNoj", {-260.0f, 0.0f, 90.0f}, false, nullptr, 0, 0},
    {L"HintNojPush", {340.0f, 0.0f, -140.0f}, false, nullptr, 2, 8},
}};

constexpr std::array<tutorial_hints::SHintGate, 4> kGates{{
    {L"a_HintHogSpisok", L"HintHogSpisok", EGate::Accepts, L"complex", L"hog", L"PlastikCard",
     L"THK_PlastikCard_03", L"del_THK_PlastikCard_03"},
    {L"a_HintRed", L"HintRed", EGate::RefusesAll, L"", L"", L"", L"", nullptr},
    {L"a_HintNoj", L"HintNoj", EGate::Accepts, L"simple", L"sfind", L"H2Noj", L"TSF_H2Noj",
     L"del_sfind_H2Noj"},
    {nullptr, L"HintNojPush", EGate::Accepts, L"simple", L"spush", L"H2Noj", L"TSP_H2Noj",
     L"del_spush_H2Noj"},
}};

// The red box lets no click close it before this.
constexpr float kRedHold = 1.0f;

}  // namespace level_2_hog

CLevel_2_Hog::CLevel_2_Hog(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_2_Hog::~CLevel_2_Hog() {
    Release();
}

int CLevel_2_Hog::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (name == L"a_back_start") {
        mRedTimer = 0.0f;
        mRedShown = false;
        SetCustomRender(L"Model_Name", 1);
    }
    if (name == L"a_HintRed")
        mRedTimer = 0.0f;
    if (name == L"a_rehint_panel_H2Noj") {
        tutorial_hints::Close(*this, L"HintNojPush");
        ShowHint(L"HintNoj");
    }
    // The knife taken: the box on it gives way to the one on where it goes. Only from that
    // box: the same action also comes once the knife has been used.
    const bool knifeBox = tutorial_hints::IsUp(*this, L"HintNoj");
    const int answer = tutorial_hints::Gate(*this, level_2_hog::kGates, name);
    if (name == L"del_sfind_H2Noj" && knifeBox) {
        tutorial_hints::Close(*this, L"HintNoj");
        ShowHint(L"HintNojPush");
    }
    return answer;
}

int CLevel_2_Hog::ShowHint(const std::wstring& hintName) {
    return tutorial_hints::Place(*this, level_2_hog::kPlaces, hintName);
}

void CLevel_2_Hog::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    const bool red = tutorial_hints::IsUp(*this, L"HintRed");
    // The box's own button closed it since the last frame, in its first second, before a
    // click could: the knife's lesson still follows, or it would never be told.
    if (mRedShown && !red)
        tutorial_hints::Run(*this, L"a_end_hint_red_hog2");
    mRedShown = red;
    if (red) {
        mRedTimer += dt;
        const qmxcore::CInputSystem* input =
            mGameCore != nullptr ? mGameCore->GetInputSystem() : nullptr;
        if (mRedTimer > level_2_hog::kRedHold && input != nullptr &&
            input->IsButton(0, qmxcore::kInputDown)) {
            HideHint(L"HintRed");
            tutorial_hints::Run(*this, L"a_end_hint_red_hog2");
            mRedShown = false;
        }
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_2_Hog::OnItemUsed(const std::wstring& item) {
    if (item == L"H2Noj" && GetHintName() == L"HintNoj" && GetHintWindow() != nullptr) {
        tutorial_hints::Run(*this, L"a_clear_Noj_from_cursor");
        tutorial_hints::Close(*this, L"HintNoj");
    }
    CBaseLevel::OnItemUsed(item);
}

void CLevel_2_Hog::RenderObject(SRenderObject& record) {
    RenderSkippingModelName(*this, record);
}
