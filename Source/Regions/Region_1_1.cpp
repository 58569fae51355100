#include "Regions/Region_1_1.h"

#include <array>

#include "Levels/TutorialHints.h"
#include "Player/SUserInfo.h"

namespace region_1_1 {

using tutorial_hints::EGate;

constexpr wchar_t kKey[] = L"B1KluchChemodana";

constexpr std::array<tutorial_hints::SHintPlace, 5> kPlaces{{
    {L"HintKlik", {-120.0f, 0.0f, 210.0f}, false, nullptr, 0, 0},
    {L"HintDnevnik", {-380.0f, 0.0f, -270.0f}, true, nullptr, 0, 8},
    {L"HintFind", {-120.0f, 0.0f, 210.0f}, false, nullptr, 0, 0},
    {L"HintKeyPanel", {}, false, kKey, 0, 8},
    {L"HintKeyPush", {-70.0f, 0.0f, -10.0f}, false, nullptr, 0, 8},
}};

constexpr std::array<tutorial_hints::SHintGate, 5> kGates{{
    {L"a_hint_Klik", L"HintKlik", EGate::Accepts, L"simple", L"mouse", L"B1Klatch", L"TM_B1Klatch",
     L"del_mouse_B1Klatch"},
    {L"a_hint_Dnevnik", L"HintDnevnik", EGate::RefusesAll, L"", L"", L"", L"", L"a_click_BDnevnik"},
    {L"a_hint_Find", L"HintFind", EGate::Accepts, L"simple", L"find", kKey, L"TF_B1KluchChemodana",
     L"del_find_B1KluchChemodana"},
    {L"a_hint_KeyPanel", L"HintKeyPanel", EGate::Open, L"", L"", L"", L"", L"a_hint_KeyPush"},
    {L"a_hint_KeyPush", L"HintKeyPush", EGate::Open, L"", L"", L"", L"", nullptr},
}};

}  // namespace region_1_1

CRegion_1_1::CRegion_1_1(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_1_1::~CRegion_1_1() {
    Release();
}

int CRegion_1_1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    // Closing, the close-up leaves no box up: the level offers every action to it first.
    if (name == L"close_region")
        CloseHintWindow();
    if (name == L"a_click_BDnevnik")
        tutorial_hints::Close(*this, L"HintDnevnik");
    if (name == L"a_hint_KeyPush" || name == L"close_region")
        mKeyLessonStands = false;
    if (name == L"a_hint_KeyPush")
        tutorial_hints::Close(*this, L"HintKeyPanel");
    const int answer = tutorial_hints::Gate(*this, region_1_1::kGates, name);
    // The box on the key in the strip may be closed by its OK before the key is taken: the
    // strip stays open over the key until it is.
    if (name == L"a_hint_KeyPanel" && GetHintName() == L"HintKeyPanel")
        mKeyLessonStands = true;
    return answer;
}

bool CRegion_1_1::HoldsStripOpen() const {
    // A player who turned the lessons off lets the strip go.
    return mKeyLessonStands && CurrentUser.CasualHints != 0;
}

int CRegion_1_1::ShowHint(const std::wstring& hintName) {
    return tutorial_hints::Place(*this, region_1_1::kPlaces, hintName);
}

void CRegion_1_1::OnItemUsed(const std::wstring& item) {
    if (item != region_1_1::kKey || GetHintName() != L"HintKeyPush" || GetHintWindow() == nullptr)
        return;
    tutorial_hints::Run(*this, L"a_clear_Key_from_cursor");
    tutorial_hints::Close(*this, L"HintKeyPush");
}
