// What scenes, the game panel and the step engine ask of the chapter's screen: a cut-scene,
// a mini-game window, the Esc menu or the guide, and the panel's questions to the level.
#include "Levels/ActionRunType.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Roliki/BaseRolik.h"
#include "qmxcore/WideText.h"

void CBaseEpisod::StartRolik(const std::wstring& name, int fadeFirst, int keepMusic) {
    const auto found = Roliki.find(name);
    if (found == Roliki.end() || found->second == nullptr)
        return;
    Rolik = found->second;
    Rolik->KeepMusic = keepMusic;
    // The fade that runs now, if any, ends first; RolikFade starts none of its own.
    RequestedMode = fadeFirst != 0 ? EM_RolikFade : EM_Rolik;
    ApplyMode();
}

bool CBaseEpisod::StartMiniGame(const std::wstring& name) {
    MiniGame = nullptr;
    for (CBaseMiniGame* window : MiniGames) {
        if (window != nullptr && qmxcore::EqualNoCase(window->GetName(), name)) {
            MiniGame = window;
            break;
        }
    }
    if (MiniGame == nullptr)
        return false;
    // The level fades out first; the window comes after it.
    RequestedMode = EM_LevelOut;
    SavedMode = EM_MiniGame;
    return true;
}

bool CBaseEpisod::OpenEscMenu() {
    SavedMode = Mode;
    RequestedMode = EM_EscMenu;
    return true;
}

bool CBaseEpisod::OpenGuide() {
    SavedMode = Mode;
    RequestedMode = EM_Guide;
    return true;
}

bool CBaseEpisod::RestoreSavedMode() {
    RequestedMode = SavedMode;
    return true;
}

bool CBaseEpisod::CanOpenMenu() {
    return Mode == EM_Level && CurrentBack != nullptr && CurrentBack->CanOpenMenu();
}

bool CBaseEpisod::RunHintClickAction() {
    if (Mode != EM_Level || CurrentBack == nullptr || !CurrentBack->IsIdle())
        return false;
    return RunAction(L"a_gp_click_hint", RUN_NORMAL, nullptr, -1) != 0;
}

int CBaseEpisod::OnHintButton() {
    if (Mode != EM_Level)
        return 0;
    auto* level = dynamic_cast<CBaseLevel*>(CurrentBack);
    return level != nullptr ? level->OnHintButton(0) : 0;
}

bool CBaseEpisod::OnPanelObject(const std::wstring& item, const qmxmath::Vec3& point) {
    if (Mode != EM_Level && Mode != EM_LevelIn && Mode != EM_LevelOut)
        return false;
    return CurrentBack != nullptr && CurrentBack->OnPanelObject(item, point);
}
