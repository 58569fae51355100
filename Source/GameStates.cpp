// The state table: what each screen updates and draws, and the actions of leaving and
// entering a screen when a requested change is applied between frames.
#include "AppSetting.h"
#include "DisplayModes.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameParts.h"
#include "Interface/BeyondMenu.h"
#include "Interface/CreditsMenu.h"
#include "Interface/DataWindow.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/GuideWnd.h"
#include "Interface/MainMenu.h"
#include "Interface/OptionsMenu.h"
#include "Interface/SaveOptionsMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Interface/UserDeleteMenu.h"
#include "Interface/UserExistMenu.h"
#include "Interface/UserMenu.h"
#include "Interface/UserNameMenu.h"
#include "Interface/UserNameMenuMnogo.h"
#include "LoadProgress.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/MouseCursor.h"
#include "qmxsound/SoundSystem.h"

namespace {

constexpr const char* kGameStatesSource = "Source/GameStates";

// A window of the state table that start-up may not have created (a failed load).
template <class TWindow>
void ShowIfCreated(TWindow* window) {
    // Start-up failures are met here by skipping the call, so EnterScreen can name its window
    // without a test of its own.
    if (window) {
        window->Show();
    }
}

// The main menu's animated background behind its other screens.
void UpdateBackground(float dt) {
    // The result of UpdateIntro is dropped here; kScreenMainMenuAfterLoading calls it directly
    // because it waits for that result.
    if (MainMenu) {
        MainMenu->UpdateIntro(dt, mMouseCursor);
    }
}

// Accepts null, so a state without a window, or one whose window was not created, passes through
// harmlessly.
void UpdateWindow(qmxgame::CGUIForm* window, float dt) {
    if (window) {
        window->Update(dt, mMouseCursor);
    }
}

void RenderWindow(qmxgame::CGUIForm* window) {
    if (window) {
        window->Render();
    }
}

// The main menu, with the window of the present screen (if any) over it.
void RenderMainMenu(const qmxgame::CGUIForm* over = nullptr) {
    // The menu is told what lies over it before it is drawn. The exit menu is handed over only
    // while ExitMenuShown is non-zero; otherwise the menu gets null for it.
    if (MainMenu) {
        MainMenu->SetWindowsOver(over, ExitMenuShown != 0 ? ExitMenu : nullptr);
    }
    RenderWindow(MainMenu);
}

// The options, credits and display screens lie over the game when opened from the pause
// menu, else over the main menu.
bool OverGame() {
    // Updating and drawing both ask this one question, so the backdrop that is advanced is also
    // the one that is drawn.
    return ReturnState == kScreenPause;
}

void UpdateBackgroundUnlessOverGame(float dt) {
    if (!OverGame()) {
        UpdateBackground(dt);
    }
}

// The window given as over matters to the main menu alone; when the game is the backdrop, it is
// not used.
void RenderUnderOptions(const qmxgame::CGUIForm* over) {
    if (OverGame()) {
        if (Logic) {
            Logic->Render();
        }
    } else {
        RenderMainMenu(over);
    }
}

// Differs from RenderWindow in testing visibility first, so a hidden window gets no Render call.
void RenderVisible(qmxgame::CGUIForm* window) {
    if (window && window->GetVisible()) {
        window->Render();
    }
}

// Leaving an extras replay puts the player who opened the extras back first.
void RestoreAfterReplay() {
    // A non-empty ReplayMiniGame marks a replay in progress. The main menu asks this on each of
    // its updates, so the usual case must return at once.
    if (CurrentUser.ReplayMiniGame.empty()) {
        return;
    }
    CurrentUser = CurrentUserBackup;
    // Cleared after the copy, because the backup brings its own ReplayMiniGame along. Were it left
    // filled, the next frame would restore the backup again and undo changes made to the player
    // since.
    CurrentUser.ReplayMiniGame.clear();
    if (ExtrasMenuExt) {
        ExtrasMenuExt->SetVisible(1);
    }
}

// Maps a player screen to its window. The three name-entry states share UserNameMenu, and a state
// outside the group gives null, which UpdateWindow and RenderWindow accept.
qmxgame::CGUIForm* NameMenuOf(int state) {
    switch (state) {
        case kScreenUserMenu:
            return UserMenu;
        case kScreenUserName:
        case kScreenUserNameFirst:
        case kScreenUserNameMnogo:
            return UserNameMenu;
        case kScreenUserDelete:
            return UserDeleteMenu;
        case kScreenUserExist:
            return UserExistMenu;
        case kScreenUserTooMany:
            return UserNameMenuMnogo;
        default:
            return nullptr;
    }
}

}  // namespace

// Works on ScreenState, the screen now in force. A wish to change goes into RequestedState and
// takes effect when ApplyState next runs, so the screen does not change in the middle of an
// update.
void CGame::UpdateScreen(float dt) {
    switch (ScreenState) {
        case kScreenMainMenu:
            // Comes before the menu's update, so the menu already works with the restored player
            // in this frame.
            RestoreAfterReplay();
            UpdateBackground(dt);
            UpdateWindow(MainMenu, dt);
            break;
        case kScreenOptions:
            UpdateBackgroundUnlessOverGame(dt);
            UpdateWindow(OptionsMenu, dt);
            break;
        case kScreenCredits:
            UpdateBackgroundUnlessOverGame(dt);
            UpdateWindow(CreditsMenu, dt);
            break;
        case kScreenUserMenu:
        case kScreenUserName:
        case kScreenUserNameFirst:
        case kScreenUserNameMnogo:
        case kScreenUserDelete:
        case kScreenUserExist:
        case kScreenUserTooMany:
            UpdateBackground(dt);
            UpdateWindow(NameMenuOf(ScreenState), dt);
            break;
        case kScreenGame:
            UpdateInGame(dt);
            break;
        case kScreenPause:
            // The pause menu is updated before the game logic, which still gets its ordinary
            // Update here; UpdateBehindExitMenu calls UpdatePaused for this state instead.
            UpdateWindow(EscMenu, dt);
            if (Logic) {
                Logic->Update(dt, mMouseCursor);
            }
            break;
        case kScreenDisplayChanged:
            UpdateDeviceChange();
            break;
        case kScreenInterfaceChanged:
            FinishSpaceChange();
            break;
        case kScreenMainMenuAfterLoading:
            // Runs on each frame of this state: deleting null does nothing, and clearing the
            // pointer keeps the second pass from freeing the object twice.
            delete mLoadProgress;
            mLoadProgress = nullptr;
            // Stays here while UpdateIntro returns non-zero. Without a main menu there is no intro
            // to wait for, so the next state is requested at once.
            if (!MainMenu || MainMenu->UpdateIntro(dt, mMouseCursor) == 0) {
                RequestedState = kScreenAfterLoading;
            }
            break;
        case kScreenKeepSettings:
            UpdateBackgroundUnlessOverGame(dt);
            UpdateWindow(SaveOptionsMenu, dt);
            break;
        case kScreenDisplayReverted:
            UpdateRevertDone();
            break;
        case kScreenLoading:
            // Just the logo moves here; the loading itself is driven from RenderScreen.
            if (mLoadProgress) {
                mLoadProgress->UpdateLogo();
            }
            break;
        default:
            break;
    }
}

// Holds the game still while one of its windows is open, and lets it run again once they are
// closed.
void CGame::UpdateInGame(float dt) {
    bool modal = false;
    for (qmxgame::CGUIForm* window : {static_cast<qmxgame::CGUIForm*>(SelectDifficultyMenu),
                                      static_cast<qmxgame::CGUIForm*>(BeyondMenu),
                                      static_cast<qmxgame::CGUIForm*>(DataWindow)}) {
        if (window && window->GetVisible()) {
            window->Update(dt, mMouseCursor);
            // Set even if the window hid itself during its Update, so the game logic resumes in
            // the following frame and not in the one that handled the closing click.
            modal = true;
        }
    }
    if (GuideWnd && GuideWnd->GetVisible()) {
        GuideWnd->Update(dt, mMouseCursor);
        // The guide was visible before its Update and is not after it, so it closed in this very
        // frame. That makes UnPause run once per closing, and the logic's own Update follows in
        // the next frame.
        if (!GuideWnd->GetVisible() && Logic) {
            Logic->UnPause();
        }
    } else if (!modal && Logic) {
        Logic->Update(dt, mMouseCursor);
    }
}

// Keeps the backdrop moving while the exit menu has the input: the screen's own window is not
// updated, and the game gets UpdatePaused in place of Update.
void CGame::UpdateBehindExitMenu(float dt) {
    switch (ScreenState) {
        case kScreenMainMenu:
        case kScreenUserMenu:
        case kScreenUserName:
        case kScreenUserNameFirst:
        case kScreenUserDelete:
        case kScreenUserExist:
        case kScreenUserNameMnogo:
            UpdateBackground(dt);
            break;
        case kScreenOptions:
        case kScreenCredits:
            if (OverGame()) {
                if (Logic) {
                    Logic->UpdatePaused(dt);
                }
            } else {
                UpdateBackground(dt);
            }
            break;
        case kScreenGame:
        case kScreenPause:
            if (Logic) {
                Logic->UpdatePaused(dt);
            }
            break;
        default:
            break;
    }
}

// Draws from back to front: the main menu or the game first, then the windows over it.
void CGame::RenderScreen() {
    switch (ScreenState) {
        case kScreenMainMenu:
        case kScreenMainMenuAfterLoading:
            RenderMainMenu();
            break;
        case kScreenOptions:
        // The display-change states have no window of their own, so the options stay on view until
        // the change is done.
        case kScreenDisplayChanged:
        case kScreenInterfaceChanged:
        case kScreenDisplayReverted:
            RenderUnderOptions(OptionsMenu);
            RenderWindow(OptionsMenu);
            break;
        case kScreenCredits:
            RenderUnderOptions(CreditsMenu);
            RenderWindow(CreditsMenu);
            break;
        // The options window stays drawn between the backdrop and the question about keeping the
        // settings, which comes last to lie on top.
        case kScreenKeepSettings:
            RenderUnderOptions(OptionsMenu);
            RenderWindow(OptionsMenu);
            RenderWindow(SaveOptionsMenu);
            break;
        case kScreenUserMenu:
        case kScreenUserName:
        case kScreenUserNameFirst:
        case kScreenUserNameMnogo:
        case kScreenUserDelete:
        case kScreenUserExist:
        case kScreenUserTooMany:
            RenderMainMenu(NameMenuOf(ScreenState));
            RenderWindow(NameMenuOf(ScreenState));
            break;
        case kScreenGame:
            if (Logic) {
                Logic->Render();
            }
            // The guide is drawn last and so covers the other game windows. The two calls to
            // RenderVisible skip hidden windows here; the other two leave that to the window's
            // Render.
            RenderWindow(SelectDifficultyMenu);
            RenderVisible(BeyondMenu);
            RenderVisible(DataWindow);
            RenderWindow(GuideWnd);
            break;
        case kScreenPause:
            if (Logic) {
                Logic->Render();
            }
            RenderWindow(EscMenu);
            break;
        case kScreenLoading:
            if (mLoadProgress) {
                // Loading advances as part of drawing. When GetState turns non-zero the next state
                // is requested, and mLoadProgress is freed on that state's first update, not here
                // while it is still in use.
                mLoadProgress->Update(1);
                if (mLoadProgress->GetState() != 0) {
                    RequestedState = kScreenMainMenuAfterLoading;
                }
            }
            break;
        default:
            break;
    }
}

// Leaves the old screen, enters the new one and then records it. ScreenState still holds the old
// value during both steps.
void CGame::ApplyState() {
    if (RequestedState == ScreenState) {
        return;
    }
    const int from = ScreenState;
    LeaveScreen(from);
    EnterScreen(from);
    // Read again after EnterScreen, which may have replaced the request: asking for
    // kScreenPauseOpened, for example, ends with kScreenPause in both variables.
    ScreenState = RequestedState;
}

void CGame::LeaveScreen(int state) {
    switch (state) {
        case kScreenUserMenu:
            // The player may have been switched in this menu, so the chosen player's volumes are
            // copied to the globals and then to sound groups 0, 1 and 2, in that order, before the
            // next screen is entered.
            SoundVolume = CurrentUser.SoundVolume;
            MusikVolume = CurrentUser.MusikVolume;
            EffectVolume = CurrentUser.EffectVolume;
            if (mSoundSys) {
                mSoundSys->SetVolumeGroup(0, SoundVolume);
                mSoundSys->SetVolumeGroup(1, MusikVolume);
                mSoundSys->SetVolumeGroup(2, EffectVolume);
            }
            ApplyPlayerVideoMode();
            break;
        case kScreenUserName:
        case kScreenUserNameFirst:
        case kScreenUserNameMnogo:
            StoreMachineSettingsInPlayer();
            break;
        default:
            break;
    }
}

// Some requests are resting screens and others are one-time actions that replace RequestedState
// with the screen to rest on. The log line comes before the switch and therefore shows the action
// asked for, not the screen it ends on.
void CGame::EnterScreen(int from) {
    // Which screen the game is on, for whoever reads the log: the art alone does not say.
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameStatesSource, __LINE__,
                        L"Screen %i entered from %i", RequestedState, from);
    switch (RequestedState) {
        case kScreenMainMenu:
            // Saved only on the way out of a game; coming from the options or player screens there
            // is nothing new to save.
            if ((from == kScreenGame || from == kScreenPause) && Logic) {
                Logic->SaveGame(0);
            }
            if (MainMenu) {
                MainMenu->Enter();
            }
            if (mSoundSys) {
                // EnterGame stops this sound by the same name, so the two names must stay equal.
                mSoundSys->Play(L"MainMenu", 0.0f, 0);
            }
            break;
        case kScreenOptions:
            if (OptionsMenu) {
                // Tells the window whether it was opened from the pause menu, judged by the screen
                // just left and not by ReturnState.
                OptionsMenu->Show(from == kScreenPause ? 1 : 0);
            }
            break;
        case kScreenCredits:
            ShowIfCreated(CreditsMenu);
            break;
        case kScreenUserMenu:
            ShowIfCreated(UserMenu);
            break;
        case kScreenUserName:
        case kScreenUserNameFirst:
        case kScreenUserNameMnogo:
            ShowIfCreated(UserNameMenu);
            break;
        case kScreenPause:
            ShowIfCreated(EscMenu);
            break;
        case kScreenUserDelete:
            ShowIfCreated(UserDeleteMenu);
            break;
        case kScreenUserExist:
            ShowIfCreated(UserExistMenu);
            break;
        case kScreenKeepSettings:
            ShowIfCreated(SaveOptionsMenu);
            break;
        case kScreenUserTooMany:
            ShowIfCreated(UserNameMenuMnogo);
            break;
        case kScreenGame:
            EnterGame();
            break;
        case kScreenMainMenuAfterLoading:
            if (MainMenu) {
                MainMenu->Enter();
                MainMenu->ResetIntro();
                // A step of zero time with no cursor puts the intro in its starting state before
                // this screen is first drawn.
                MainMenu->UpdateIntro(0.0f, nullptr);
            }
            break;
        // Like kScreenPause but through ShowOpened; the request is then replaced so that the game
        // rests on the ordinary pause screen.
        case kScreenPauseOpened:
            if (EscMenu) {
                EscMenu->ShowOpened();
            }
            RequestedState = kScreenPause;
            break;
        // DisplayChange tells the kinds of change apart: 2 for the interface, 1 for the display
        // and 3 for going back to the old display. The replaced request names the state that waits
        // for the change to finish.
        case kScreenChangeInterface:
            RequestedState = kScreenInterfaceChanged;
            DisplayChange = 2;
            break;
        case kScreenChangeDisplay:
            RequestedState = kScreenDisplayChanged;
            DisplayChange = 1;
            break;
        case kScreenRestoreDisplay:
            // Going back is carried out as another change, with the old parameters as the new
            // ones, so the refused ones are overwritten here.
            NewRenderParams = OldRenderParams;
            DisplayChange = 3;
            RequestedState = kScreenDisplayReverted;
            break;
        // Rests on the game screen, not the main menu: the logic is told to exit and is still
        // updated and drawn afterwards.
        case kScreenEndGame:
            RequestedState = kScreenGame;
            if (Logic) {
                Logic->ExitToMainMenu();
            }
            break;
        // Returns to the game without EnterGame, so Begin is not called again on a game already
        // under way.
        case kScreenResumeGame:
            RequestedState = kScreenGame;
            if (Logic) {
                Logic->UnPause();
            }
            break;
        case kScreenGameWithGuide:
            RequestedState = kScreenGame;
            if (GuideWnd) {
                // While the guide is visible UpdateInGame does not update the logic, and it calls
                // UnPause when the guide closes.
                GuideWnd->Show(1);
            }
            break;
        case kScreenAfterLoading:
            // The main menu is entered from the screen before, as if asked for directly.
            RequestedState = kScreenMainMenu;
            gameparts::TakeVideoModeFromRenderParams();
            // The nested call does the whole change to the main menu, with the old screen still in
            // ScreenState. The outer ApplyState then stores the same value once more, which
            // changes nothing.
            ApplyState();
            break;
        default:
            break;
    }
}

// Without Logic the screen is still entered, but there is nothing to begin.
void CGame::EnterGame() {
    if (!Logic) {
        return;
    }
    if (mSoundSys) {
        for (const wchar_t* sound :
             {L"AS_Wind_in_MM", L"AS_Noise_MM", L"AS_Tcepi_MM", L"MainMenu"}) {
            mSoundSys->Stop(sound, 2.0f);
        }
    }
    // Begin may itself have asked to quit, and that request must not be overwritten. Any other
    // failure falls back to the main menu.
    if (!Logic->Begin() && RequestedState != kScreenQuit) {
        RequestedState = kScreenMainMenu;
        if (MainMenu) {
            // Called directly because EnterScreen is already running for the game state and is not
            // run again for the replaced request.
            MainMenu->Enter();
        }
    }
}
