// The main menu's intro (start screen, clip, fade to the menu) and its update, which the pop-ups
// over it take first.
#include "Game.h"
#include "Interface/BonusDisableMenu.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/MainMenu.h"
#include "Interface/NoSoundMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/UserDestroyMenu.h"
#include "Interface/WinMenu.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/Random.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace {

bool IsIntroShown(const qmxgame::CGUIForm* window) {
    return window != nullptr && window->GetVisible() != 0;
}

bool LeftButtonDown(qmxgame::CGameCore* core) {
    const qmxcore::CInputSystem* input = core != nullptr ? core->GetInputSystem() : nullptr;
    return input != nullptr && input->IsButton(0, 1);
}

// The click that starts or skips the intro is spent: the buttons, updated after the intro in the
// same frame, must not take it as a press of the one under the cursor.
void SpendClick(qmxgame::CGameCore* core) {
    if (qmxcore::CInputSystem* input = core != nullptr ? core->GetInputSystem() : nullptr)
        input->ClearButtonState(0, 1);
}

qmxsound::CSoundSystem* Sound(qmxgame::CGameCore* core) {
    return core != nullptr ? core->GetSoundSystem() : nullptr;
}

}  // namespace

void CMainMenu::ResetIntro() {
    if (qmxgame::CGUIBaseObject* moreGames = GetChild(L"B_moregames")) {
        moreGames->SetVisible(0);
        moreGames->SetEnable(0);
    }
    mIntroClock = 0.0f;
    mFadeClock = 0.0f;
    mStartClock = 0.0f;
    if (mVideo != nullptr)
        mVideo->SetAlpha(1.0f);
    mPhase = 1;
    mSkipNextStep = 0;
    mGlintTimer = 1.5f;
}

void CMainMenu::Enter() {
    ClearState();
    RefreshUserName();
    if (IsIntroShown(PlayMenu))
        PlayMenu->Hide();
    // A finished story part, not yet announced (the bonus chapter's by its flag, its count of
    // completions being past 1): the win window over the play menu.
    if (CurrentUser.Completions == 1 || CurrentUser.WinShown == 1) {
        if (WinMenu != nullptr)
            WinMenu->Show();
        if (PlayMenu != nullptr)
            PlayMenu->Show();
    }
    mAmbienceStage = 0;
    if (mNoSoundCheck != 0) {
        mNoSoundCheck = 0;
        qmxsound::CSoundSystem* sound = Sound(GetGameCore());
        if (sound != nullptr && !sound->HasOutput() && NoSoundMenu != nullptr)
            NoSoundMenu->Show();
    }
}

void CMainMenu::SkipIntro() {
    mVideoStopped = 0;
    mIntroClock = kIntroLength + 1.0f;
    if (qmxsound::CSoundSystem* sound = Sound(GetGameCore()))
        sound->Stop(L"V_MM", 1.0f);
    // One more second of fading passes at once.
    for (int i = 0; i < 10; ++i)
        UpdateIntro(0.1f, nullptr);
}

void CMainMenu::StartAmbience() {
    if (RequestedState == kScreenGame)
        return;
    qmxsound::CSoundSystem* sound = Sound(GetGameCore());
    if (mIntroClock > kIntroLength - 0.5f && mAmbienceStage == 0) {
        mAmbienceStage = 1;
        if (sound != nullptr) {
            sound->Play(L"AS_Wind_in_MM", 1.0f, 0);
            sound->Play(L"AS_Noise_MM", 1.0f, 0);
            sound->Play(L"AS_Tcepi_MM", 1.0f, 0);
        }
    }
    if (mIntroClock > kIntroLength - 0.5f && mAmbienceStage == 1) {
        mAmbienceStage = 2;
        if (sound != nullptr)
            sound->Play(L"MainMenu", 0.0f, 0);
    }
}

int CMainMenu::UpdateIntro(float dt, qmxgame::CMouseCursor* cursor) {
    if (IsIntroShown(NoSoundMenu)) {
        NoSoundMenu->Update(dt, cursor);
        return 1;
    }
    if (mSkipNextStep != 0) {
        mSkipNextStep = 0;
        dt = 0.0f;
    }
    qmxgame::CGameCore* core = GetGameCore();
    if (mPhase == 1) {
        mStartClock += dt;
        if (LeftButtonDown(core) && mStartClock > 0.5f) {
            mPhase = 2;
            if (mVideo != nullptr)
                mVideo->Play(0.0f);
            if (qmxsound::CSoundSystem* sound = Sound(core))
                sound->Play(L"V_MM", 0.0f, 1);
            mSkipNextStep = 1;
            SpendClick(core);
        }
        return 1;
    }
    if (mIntroClock < kIntroLength) {
        if (mVideo != nullptr)
            mVideo->Update(dt);
        if (!CurrentUser.Name.empty() && LeftButtonDown(core) && mSkipNextStep == 0) {
            SpendClick(core);
            SkipIntro();
            return 0;
        }
    }
    if (mPhase == 2) {
        mFadeClock += dt;
        if (mFadeClock <= 1.0f)
            return 1;
        mPhase = 0;
        for (EMainMenuModel model : {kMmStartScreen, kMmStartScreenWide, kMmStartLogo,
                                     kMmLoaderFrame, kMmLoaderMask, kMmLoaderFill})
            if (mModels[model] != nullptr)
                mModels[model]->UnLoad(2);
    }
    mIntroClock += dt;
    StartAmbience();
    if (mVideoStopped == 0 && mIntroClock > kIntroLength) {
        mVideoStopped = 1;
        if (mVideo != nullptr)
            mVideo->Stop(0);
    }
    if (mIntroClock <= kIntroLength - 3.0f)
        return 1;
    UpdateLoopPart(dt);
    return 0;
}

void CMainMenu::UpdateLoopPart(float dt) {
    mGlintTimer -= 0.2f * dt;
    if (mGlintTimer < 0.0f)
        mGlintTimer = 1.0f + 1.2f * static_cast<float>(qmxcore::Rand()) / qmxcore::kRandMax;
    for (ParticleEngine::CParticleEffect* effect : mButtonEffects)
        if (effect != nullptr)
            effect->Update(dt);
    for (CROListopad* leaves : mAnim.Listopad)
        if (leaves != nullptr)
            leaves->Update(dt);
    for (CROLuchi* rays : mAnim.Luchi)
        if (rays != nullptr)
            rays->Update(dt);
    for (ParticleEngine::CParticleEffect* effect : mAmbient)
        if (effect != nullptr)
            effect->Update(dt);
}

bool CMainMenu::UpdatePopups(float dt, qmxgame::CMouseCursor* cursor) {
    qmxgame::CGUIForm* const modal[] = {ExtrasMenuExt, WinMenu, PlayMenu, BonusDisableMenu};
    for (qmxgame::CGUIForm* window : modal)
        if (IsIntroShown(window)) {
            window->Update(dt, cursor);
            return true;
        }
    return false;
}

// The notice names one damaged profile file; closing it deletes that file, and the next one (if
// any) is named in the next frame.
void CMainMenu::UpdateDamagedProfiles(float dt, qmxgame::CMouseCursor* cursor) {
    UserDestroyMenu->Update(dt, cursor);
    if (!IsIntroShown(UserDestroyMenu) && UserList != nullptr && UserList->HasBadFiles())
        UserList->DeleteFirstBadFile();
}

int CMainMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (UpdatePopups(dt, cursor))
        return 0;
    if (IsIntroShown(UserDestroyMenu)) {
        UpdateDamagedProfiles(dt, cursor);
        return 0;
    }
    // The buttons stay out of reach until they fade in: a click on the start screen or the clip
    // must not press a button that is not shown yet. The damaged-profile notice waits as well:
    // opened over the clip, it took the clicks meant for the clip, and its file went unread.
    if (GetMenuAlpha() <= 0.0f) {
        ClearState();
        return 0;
    }
    if (UserList != nullptr && UserList->HasBadFiles() && UserDestroyMenu != nullptr)
        UserDestroyMenu->Show(UserList->GetFirstBadFile());
    return CGUIForm::Update(dt, cursor);
}
