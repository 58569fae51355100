// Items of the episode: given to the player, kept in the profile, used from the panel,
// and the panel's item combinations.
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"
#include "qmxgame/BaseGeometryObject.h"

namespace {

// The action names of the panel's item combinations start with this.
constexpr const wchar_t* kPanelActions = L"gpanel_mc";

}  // namespace

void CBaseEpisod::AddPredmet(const std::wstring& item, const std::wstring& target) {
    SavePredmet(item);
    if (qmxcore::EqualNoCase(target, L"predmet_menu")) {
        if (HasActiveBack() && CurrentBack != nullptr)
            CurrentBack->QueueItemMenu(item);
        return;
    }
    // The target names where the item comes from: "p_menu" flies it in from the pop-up.
    if (GamePanel != nullptr)
        GamePanel->AddItem(item, target, 0, 0);
}

void CBaseEpisod::SavePredmet(const std::wstring& item) {
    if (Logic == nullptr)
        return;
    const auto entry = Logic->PushPredmets.find(item);
    if (entry != Logic->PushPredmets.end())
        CurrentUser.SetInventoryItem(item, entry->second.Count);
}

int CBaseEpisod::OnItemUsed(const std::wstring& item) {
    if (!HasActiveBack())
        return 0;
    ++WorkChanges;
    if (CurrentBack != nullptr)
        CurrentBack->OnItemUsed(item);
    return RunAction(L"gpanel_clear_p_" + item, 0, nullptr, -1);
}

bool CBaseEpisod::HasPanelActionFor(const std::wstring& item, std::wstring& partner) {
    return CurrentUser.LogicSaveInfo.ActionStore.FindPartnerPart(kPanelActions, item, partner);
}

bool CBaseEpisod::HasPanelAction(const std::wstring& item) {
    if (item.empty())
        return false;
    return CurrentUser.LogicSaveInfo.ActionStore.HasActionForPart(kPanelActions, item.c_str());
}

bool CBaseEpisod::IsReplacePredmet(const std::wstring& item) {
    if (Logic == nullptr)
        return false;
    for (const auto& entry : Logic->ReplacePredmets)
        for (const std::wstring& candidate : entry.second)
            if (candidate == item)
                return true;
    return false;
}
