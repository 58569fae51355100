#include "Interface/ExtrasMenuExt.h"

#include "Interface/MenuWindowTools.h"
#include "Player/SUserInfo.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

CExtrasMenuExt* ExtrasMenuExt = nullptr;

namespace {
void ExtrMExtCloseWindow() {
    if (ExtrasMenuExt != nullptr) {
        ExtrasMenuExt->CloseWindow();
    }
}
}  // namespace

CExtrasMenuExt::CExtrasMenuExt(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent) {
    AddMenuCommand(gameCore, L"ExtrMExt_CloseWindow", ExtrMExtCloseWindow);
    // Closed until opened: the main menu gives its input to it while it shows.
    SetVisible(0);
}

CExtrasMenuExt::~CExtrasMenuExt() = default;

void CExtrasMenuExt::Show(int /*unused*/) {
    CurrentUser.ExtrasOpen = true;
    SetVisible(1);
}

void CExtrasMenuExt::Hide() {
    ClearState();
    qmxgame::CGameCore* core = GetGameCore();
    if (core != nullptr && core->GetSoundSystem() != nullptr) {
        core->GetSoundSystem()->Play(L"I_Zakrytie_okna", 0.0f, 1);
    }
    CurrentUser.ExtrasOpen = false;
    SetVisible(0);
}

void CExtrasMenuExt::CloseWindow() {
    // Nothing of the main menu's sound is silenced while no page plays music.
    CurrentUser.ExtrasOpen = false;
    SetVisible(0);
}
