/*
 * Runs the options window: volumes, display mode, full screen, wide and cursor settings. Show
 * copies the current settings into the controls, and Update applies volumes and the cursor at once
 * while display choices wait for Apply. Apply stores the settings and picks the next screen by
 * what has changed; Cancel and Credits put the saved volumes and cursor back. The script commands
 * are static functions that reach the window through the global OptionsMenu, so it must be set for
 * them to act.
 */
#include "Interface/OptionsMenu.h"

#include <cwchar>

#include "AppSetting.h"
#include "DisplayModes.h"
#include "Game.h"
#include "IniFile.h"
#include "Interface/BadWindowModeMenu.h"
#include "Interface/MenuWindowTools.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUICheckBox.h"
#include "qmxgame/GUISlider.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"

COptionsMenu* OptionsMenu = nullptr;

namespace {
constexpr int kGroupSound = 0;
constexpr int kGroupMusic = 1;
constexpr int kGroupAmbience = 2;
constexpr float kDisabledAlpha = 0.5f;

// A missing box reads as unchecked.
int Checked(const qmxgame::CGUICheckBox* box) {
    return box != nullptr ? box->GetCheck() : 0;
}
void SetChecked(qmxgame::CGUICheckBox* box, int check) {
    if (box != nullptr) {
        box->SetCheck(check);
    }
}
void EnableControl(qmxgame::CGUIBaseObject* control, int enable) {
    if (control != nullptr) {
        control->SetEnable(enable);
    }
}
}  // namespace

// Sounds and videos keep separate volumes, so both get the same value. Either system may be
// absent.
void SetGroupVolume(qmxgame::CGameCore* core, int group, float volume) {
    if (core == nullptr) {
        return;
    }
    if (qmxsound::CSoundSystem* sounds = core->GetSoundSystem()) {
        sounds->SetVolumeGroup(group, volume);
    }
    if (qmxvideo::CVideoPlayer* video = core->GetVideoPlayer()) {
        video->SetVolume(group, volume);
    }
}

// Writes the live volumes, not those saved in CurrentUser. Leave depends on the difference.
void WriteVolumes() {
    const CIniFile ini;
    ini.WriteFloat(L"Game", L"SoundVolume", SoundVolume);
    ini.WriteFloat(L"Game", L"MusikVolume", MusikVolume);
    ini.WriteFloat(L"Game", L"EffectVolume", EffectVolume);
}

COptionsMenu::COptionsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent)
    : CGUIForm(gameCore, parent), mFrame(*this, MenuFamily::OptionsFromMenu) {
    AddMenuCommand(gameCore, L"OptionsBCApply", &COptionsMenu::OnApply);
    AddMenuCommand(gameCore, L"OptionsBCCancel", &COptionsMenu::OnCancel);
    AddMenuCommand(gameCore, L"OptionsBCCredits", &COptionsMenu::OnCredits);
    AddMenuCommand(gameCore, L"OptionsBCLeft", &COptionsMenu::OnLeft);
    AddMenuCommand(gameCore, L"OptionsBCRight", &COptionsMenu::OnRight);
    AddMenuCommand(gameCore, L"OptionsCheckFullClickDisable", &COptionsMenu::OnFullDisabled);
}

COptionsMenu::~COptionsMenu() = default;

int COptionsMenu::LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                               int extra) {
    const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
    // A child that is missing or of another type leaves a null pointer, which is why the controls
    // are tested before use.
    mMusic = dynamic_cast<qmxgame::CGUISlider*>(GetChild(L"SlayderMusik"));
    mSound = dynamic_cast<qmxgame::CGUISlider*>(GetChild(L"SlayderSound"));
    mAmbience = dynamic_cast<qmxgame::CGUISlider*>(GetChild(L"SlayderSreda"));
    mModeName = GetChild(L"LSet");
    mLeft = GetChild(L"BLeft");
    mRight = GetChild(L"BRight");
    mFull = dynamic_cast<qmxgame::CGUICheckBox*>(GetChild(L"CheckFull"));
    mCursor = dynamic_cast<qmxgame::CGUICheckBox*>(GetChild(L"CheckCursor"));
    mWide = dynamic_cast<qmxgame::CGUICheckBox*>(GetChild(L"CheckWide"));
    // Rebuilt in the order of DisplayModes, so one mModeIndex serves both lists. Clearing first
    // keeps a second load from adding the names twice. A mode of 800 by 600 reads 800 X 600.
    DisplayModeNames.clear();
    for (const qmxcore::SDisplayModeI& mode : DisplayModes) {
        wchar_t name[32];
        std::swprintf(name, 32, L"%i X %i", mode.width, mode.height);
        DisplayModeNames.push_back(name);
    }
    mFrame.StartHidden();
    return result;
}

void COptionsMenu::ShowModeName() {
    if (mModeName != nullptr && mModeIndex >= 0 && mModeIndex < int(DisplayModeNames.size())) {
        mModeName->SetText(DisplayModeNames[size_t(mModeIndex)]);
    }
}

void COptionsMenu::PlayClick() {
    qmxgame::CGameCore* core = GetGameCore();
    if (core != nullptr && core->GetSoundSystem() != nullptr) {
        core->GetSoundSystem()->Play(L"I_Sound", 0.0f, 1);
    }
}

void COptionsMenu::Show(int fromGame) {
    // The family is chosen before the frame starts, because the first pose is already taken from
    // it.
    mFrame.SetFamily(fromGame != 0 ? MenuFamily::OptionsFromGame : MenuFamily::OptionsFromMenu);
    if (mMusic != nullptr) {
        mMusic->SetValue(MusikVolume);
    }
    if (mSound != nullptr) {
        mSound->SetValue(SoundVolume);
    }
    if (mAmbience != nullptr) {
        mAmbience->SetValue(EffectVolume);
    }
    mModeIndex = FindVideoModeIndex(CurrentUser.Width, CurrentUser.Height);
    // When the saved size is not among the modes, the desktop size replaces it in CurrentUser. If
    // that is not listed either, the first mode is selected.
    if (mModeIndex < 0) {
        CurrentUser.Width = DesktopMode.Width;
        CurrentUser.Height = DesktopMode.Height;
        mModeIndex = FindVideoModeIndex(CurrentUser.Width, CurrentUser.Height);
        if (mModeIndex < 0) {
            mModeIndex = 0;
        }
    }
    ShowModeName();
    SetChecked(mFull, RenderParams.FullScreen);
    SetChecked(mCursor, CurrentUser.SystemCursor);
    SetChecked(mWide, RenderParams.Wide);
    NewRenderParams = RenderParams;
    mFullScreen = RenderParams.FullScreen != 0 ? 1 : 0;
    // Kept so that Leave can undo the cursor choice, which Update applies at once.
    mSystemCursor = CurrentUser.SystemCursor;
    mWideFlag = RenderParams.Wide != 0 ? 1 : 0;
    EnableControl(mLeft, mFullScreen);
    EnableControl(mRight, mFullScreen);
    // Has the last word on which controls are enabled, so it runs after the mode index and both
    // flags are set.
    RefreshControls();
    mFrame.Show();
    if (fromGame == 0) {
        // Comes after the frame's Show, which has just set the starting position and would
        // otherwise replace this one. The next animation step puts the form back on its slide.
        SetPosition3D(qmxmath::Vec3{104.0f, 0.0f, -66.0f});
    }
}

// Brings the controls in line with mFullScreen, mWideFlag and mModeIndex. It has to run again
// whenever one of them changes in a way that affects the others.
void COptionsMenu::RefreshControls() {
    // Without a windowed size, full screen is the only choice, so the box is locked in the checked
    // state. mFullScreen is left alone.
    if (WindowedMode.Width == 0) {
        EnableControl(mFull, 0);
        SetChecked(mFull, 1);
    } else {
        EnableControl(mFull, 1);
        SetChecked(mFull, mFullScreen);
    }
    if (Checked(mFull) != 0) {
        EnableControl(mLeft, 1);
        EnableControl(mRight, 1);
        if (mModeName != nullptr) {
            mModeName->SetVisible(1);
        }
        // The space without the wide clamp: with the flag in use the box would otherwise
        // disable and clear itself, and the next Apply would drop the flag unasked.
        qmxcore::SDevInitParams params = RenderParams;
        params.FullScreen = 1;
        params.Wide = 0;
        // With no valid mode selected, the size in RenderParams is used for the test.
        if (mModeIndex >= 0 && mModeIndex < int(DisplayModes.size())) {
            params.Width = DisplayModes[size_t(mModeIndex)].width;
            params.Height = DisplayModes[size_t(mModeIndex)].height;
        }
        float width = 0.0f;
        float height = 0.0f;
        Calculate2DSize(width, height, params);
        // The wide choice is offered only when the 2D area exceeds the base size in at least one
        // direction.
        if (width > BaseWidth || height > BaseHeight) {
            EnableControl(mWide, 1);
            // The box is filled from mWideFlag, not from its own last state. Stepping through a
            // mode without the choice clears the box, but the flag survives and shows again at the
            // next mode that allows it.
            SetChecked(mWide, mWideFlag);
        } else {
            SetChecked(mWide, 0);
            EnableControl(mWide, 0);
        }
    } else {
        EnableControl(mLeft, 0);
        EnableControl(mRight, 0);
        if (mModeName != nullptr) {
            mModeName->SetVisible(0);
        }
        SetChecked(mWide, 0);
        EnableControl(mWide, 0);
    }
}

// Also saves the live volumes, so a caller that restores older ones must write them again
// afterwards.
void COptionsMenu::Hide(int fromGame) {
    mFrame.SetFamily(fromGame != 0 ? MenuFamily::OptionsFromGame : MenuFamily::OptionsFromMenu);
    mFrame.Hide();
    WriteVolumes();
}

int COptionsMenu::UnPause() {
    RefreshControls();
    return 0;
}

void COptionsMenu::ReLoadTexts() {
    CGUIForm::ReLoadTexts();
    // Follows the base class so that the label ends up with the mode name, which comes from
    // DisplayModeNames.
    ShowModeName();
}

void COptionsMenu::UpdateAnimation(float dt) {
    mFrame.UpdateAnimation(dt);
}

int COptionsMenu::Update(float dt, qmxgame::CMouseCursor* cursor) {
    // Disabled display controls are drawn half transparent, within the window's own fade.
    const float alpha = GetAlpha();
    // Done before BeginUpdate so that the controls fade with the window during the animation too.
    // At a window alpha of 0.8 a disabled control gets 0.4.
    for (qmxgame::CGUIBaseObject* control :
         {static_cast<qmxgame::CGUIBaseObject*>(mFull), mModeName, mLeft, mRight,
          static_cast<qmxgame::CGUIBaseObject*>(mWide)}) {
        if (control != nullptr) {
            control->SetAlpha(control->GetEnable() != 0 ? alpha : alpha * kDisabledAlpha);
        }
    }
    if (!mFrame.BeginUpdate(dt, cursor)) {
        return 0;
    }
    // The states are taken before the controls update, as the only way to see below that a box was
    // switched in this update.
    const int full = Checked(mFull);
    const int wide = Checked(mWide);
    CGUIForm::Update(dt, cursor);
    const bool fullChanged = mFull != nullptr && mFull->GetEnable() != 0 && Checked(mFull) != full;
    if (fullChanged) {
        mFullScreen = Checked(mFull);
    }
    // A disabled box is ignored, so a box cleared by RefreshControls does not change the
    // remembered choice.
    if (mWide != nullptr && mWide->GetEnable() != 0 && Checked(mWide) != wide) {
        mWideFlag = Checked(mWide);
    }
    // Runs after mWideFlag is stored, because the refresh fills the wide box from that flag.
    if (fullChanged) {
        RefreshControls();
    }
    // Going on would copy the slider and cursor values over those Leave has just restored.
    if (mFrame.IsAnimating()) {
        return 0;  // a command closed the window
    }
    CurrentUser.SystemCursor = Checked(mCursor);
    qmxgame::CGameCore* core = GetGameCore();
    const struct {
        qmxgame::CGUISlider* slider;
        float* volume;
        int group;
    } sliders[] = {
        {mSound, &SoundVolume, kGroupSound},
        {mAmbience, &EffectVolume, kGroupAmbience},
        {mMusic, &MusikVolume, kGroupMusic},
    };
    for (const auto& s : sliders) {
        // Only a moved slider is passed on, so the change is heard at once without setting every
        // volume in each update. Nothing reaches CurrentUser until Apply.
        if (s.slider != nullptr && s.slider->GetValue() != *s.volume) {
            *s.volume = s.slider->GetValue();
            SetGroupVolume(core, s.group, *s.volume);
        }
    }
    if (mMusic != nullptr && (mMusic->GetEvent() & qmxgame::GUI_EVENT_CLICK) != 0) {
        PlayClick();
    }
    if (mFrame.IsKeyPressed(qmxcore::kVkEscape)) {
        OnCancel();
    }
    return 0;
}

// Hides the window first and then chooses the next screen, which the frame requests when the
// closing ends.
void COptionsMenu::OnApply() {
    COptionsMenu* menu = OptionsMenu;
    if (menu == nullptr) {
        return;
    }
    menu->Hide(ReturnState == kScreenPause ? 1 : 0);
    // Starts from the parameters in use, so whatever this window does not offer keeps its value.
    NewRenderParams = RenderParams;
    NewRenderParams.FullScreen = Checked(menu->mFull);
    if (menu->mModeIndex >= 0 && menu->mModeIndex < int(DisplayModes.size())) {
        const qmxcore::SDisplayModeI& mode = DisplayModes[size_t(menu->mModeIndex)];
        NewRenderParams.Width = mode.width;
        NewRenderParams.Height = mode.height;
        if (!mode.refreshRates.empty()) {
            // Takes the last rate listed for the mode. With an empty list the present rate stays.
            NewRenderParams.RefreshRate = mode.refreshRates.back();
        }
    }
    NewRenderParams.Wide = Checked(menu->mWide);
    const bool fullChanged = (NewRenderParams.FullScreen != 0) != (RenderParams.FullScreen != 0);
    // In windowed mode the selected size is of no account, so a different mode alone does not
    // cause a display change.
    const bool sizeChanged =
        NewRenderParams.FullScreen != 0 && (NewRenderParams.Width != RenderParams.Width ||
                                            NewRenderParams.Height != RenderParams.Height);
    // A display change goes before an interface change. Going from windowed to full screen with
    // wide switched as well requests kScreenChangeDisplay; switching wide alone requests
    // kScreenChangeInterface; with neither, the window returns to ReturnState.
    if (fullChanged || sizeChanged) {
        PendingMenuState = kScreenChangeDisplay;
    } else if ((NewRenderParams.Wide != 0) != (RenderParams.Wide != 0)) {
        PendingMenuState = kScreenChangeInterface;
    } else {
        PendingMenuState = ReturnState;
    }
    CurrentUser.SystemCursor = Checked(menu->mCursor);
    // From here on these are the volumes that a later Cancel goes back to.
    CurrentUser.SoundVolume = SoundVolume;
    CurrentUser.EffectVolume = EffectVolume;
    CurrentUser.MusikVolume = MusikVolume;
    if (UserList != nullptr) {
        UserList->AddOrReplace(CurrentUser);
    }
}

// Closes without applying: the saved volumes and cursor come back, and display choices are dropped
// because they were only held in this window.
void COptionsMenu::Leave(int next) {
    Hide(ReturnState == kScreenPause ? 1 : 0);
    SoundVolume = CurrentUser.SoundVolume;
    EffectVolume = CurrentUser.EffectVolume;
    MusikVolume = CurrentUser.MusikVolume;
    CurrentUser.SystemCursor = mSystemCursor;
    qmxgame::CGameCore* core = GetGameCore();
    // The sliders had already changed the playing volumes, so the restored values must be sent to
    // the sound and video systems too.
    SetGroupVolume(core, kGroupSound, SoundVolume);
    SetGroupVolume(core, kGroupMusic, MusikVolume);
    SetGroupVolume(core, kGroupAmbience, EffectVolume);
    // The closing wrote the slider volumes; game.ini keeps the restored ones.
    WriteVolumes();
    PendingMenuState = next;
}

void COptionsMenu::OnCancel() {
    if (OptionsMenu != nullptr) {
        OptionsMenu->Leave(ReturnState);
    }
}

void COptionsMenu::OnCredits() {
    if (OptionsMenu != nullptr) {
        OptionsMenu->Leave(kScreenCredits);
    }
}

// Stops at the first mode without wrapping round; the click is heard even then.
void COptionsMenu::OnLeft() {
    COptionsMenu* menu = OptionsMenu;
    if (menu == nullptr) {
        return;
    }
    if (menu->mModeIndex > 0) {
        --menu->mModeIndex;
        // The new size may allow or rule out the wide choice, so the controls are checked again.
        menu->RefreshControls();
    } else {
        menu->mModeIndex = 0;
    }
    menu->ShowModeName();
    menu->PlayClick();
}

void COptionsMenu::OnRight() {
    COptionsMenu* menu = OptionsMenu;
    if (menu == nullptr) {
        return;
    }
    // Stops at the last mode. With an empty list the index does not move.
    if (menu->mModeIndex + 1 < int(DisplayModes.size())) {
        ++menu->mModeIndex;
        menu->RefreshControls();
    }
    menu->ShowModeName();
    menu->PlayClick();
}

// Tells the player through a popup of its own, if there is one; no setting changes here.
void COptionsMenu::OnFullDisabled() {
    if (BadWindowModeMenu != nullptr) {
        BadWindowModeMenu->Show();
    }
}
