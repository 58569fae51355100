// The display screens: a change of device or of the 2D space asked for by the options or a
// player's stored mode, its result read after the main loop applied it, and the revert.
#include "AppSetting.h"
#include "DisplayModes.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "GameParts.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"

namespace {

void StorePlayer() {
    if (UserList) {
        UserList->AddOrReplace(CurrentUser);
    }
}

}  // namespace

void CGame::FinishSpaceChange() {
    ReInitInterface();
    InitCamera();
    RequestedState = ReturnState;
    RenderParams = NewRenderParams;
    gameparts::TakeVideoModeFromRenderParams();
    StorePlayer();
    SetConfig();
}

void CGame::UpdateDeviceChange() {
    switch (DisplayChangeResult) {
        case 1:
            // The new mode failed: go back to the one in use, and wait for the revert here.
            NewRenderParams = RenderParams;
            DisplayChange = 3;
            break;
        case 2:
            FinishSpaceChange();
            break;
        default:
            ReInitInterface();
            OldRenderParams = RenderParams;
            RenderParams = NewRenderParams;
            InitCamera();
            RequestedState = kScreenKeepSettings;
            break;
    }
    DisplayChangeResult = 0;
}

void CGame::UpdateRevertDone() {
    if (DisplayChangeResult == 2) {
        ReInitInterface();
        InitCamera();
        RenderParams = NewRenderParams;
        gameparts::TakeVideoModeFromRenderParams();
        StorePlayer();
        RequestedState = ReturnState;
    } else {
        RequestedState = kScreenQuit;
    }
    DisplayChangeResult = 0;
}

// A player picked from the list brings the display mode stored in the profile.
void CGame::ApplyPlayerVideoMode() {
    const SUserInfo& player = CurrentUser;
    if ((player.FullScreen != 0) != (RenderParams.FullScreen != 0)) {
        NewRenderParams = RenderParams;
        NewRenderParams.FullScreen = player.FullScreen;
        NewRenderParams.Width = player.Width;
        NewRenderParams.Height = player.Height;
        ReturnState = kScreenMainMenu;
        RequestedState = kScreenChangeDisplay;
        return;
    }
    if (!player.FullScreen) {
        return;
    }
    if (player.Width != RenderParams.Width || player.Height != RenderParams.Height) {
        if (FindVideoModeIndex(player.Width, player.Height) >= 0) {
            NewRenderParams = RenderParams;
            NewRenderParams.FullScreen = player.FullScreen;
            NewRenderParams.Width = player.Width;
            NewRenderParams.Height = player.Height;
            NewRenderParams.Wide = player.Wide;
            ReturnState = kScreenMainMenu;
            RequestedState = kScreenChangeDisplay;
        } else {
            // A size this machine cannot show: the machine's mode stays and the record
            // says so.
            CurrentUser.FullScreen = RenderParams.FullScreen;
            CurrentUser.Width = RenderParams.Width;
            CurrentUser.Height = RenderParams.Height;
            CurrentUser.Wide = RenderParams.Wide;
            StorePlayer();
        }
        return;
    }
    if ((player.Wide != 0) != (RenderParams.Wide != 0)) {
        NewRenderParams = RenderParams;
        NewRenderParams.Wide = player.Wide;
        ReturnState = kScreenMainMenu;
        RequestedState = kScreenChangeInterface;
    }
}

// A new player starts with the mode and volumes the machine runs with.
void CGame::StoreMachineSettingsInPlayer() {
    gameparts::TakeVideoModeFromRenderParams();
    CurrentUser.SoundVolume = SoundVolume;
    CurrentUser.MusikVolume = MusikVolume;
    CurrentUser.EffectVolume = EffectVolume;
    StorePlayer();
    SetConfig();
}
