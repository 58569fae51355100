// Start-up: the player list, then behind the loading screen the sound and particle
// descriptions, the story, the interface and the episodes; last the current player.
#include <algorithm>

#include "AppGlobals.h"
#include "AppSetting.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameParts.h"
#include "IniFile.h"
#include "Interface/MainMenu.h"
#include "Levels/BaseBack.h"
#include "LoadProgress.h"
#include "LoadingStep.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "SaveFolderCleanup.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/MouseCursor.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"

namespace {

// Init builds the player list, and Start then runs the loading stages in order, so Init has to
// come first: the last stage picks the current player from that list. A stage returns 0 to stop
// start-up, and so does a LoadingStep between stages when the loading screen is closed. Failures
// are logged where they happen, and Start adds an entry naming the stage, unless the player closed
// the window. Results are left in globals such as Logic, UserList, CurrentUser and the volumes,
// which the main loop and the exit use.
constexpr const char* kGameStartSource = "Source/GameStart";

// Logs whether or not the loading was stopped; StageError is the one that stays silent after a
// close.
void StartError(int line, const wchar_t* text) {
    gameparts::LogError(kGameStartSource, line, text);
}

// A stage stopped by a close of the window during loading names no failure.
void StageError(int line, const wchar_t* text) {
    // With no loading screen there is nothing to close, so a failure is then always an error.
    if (!mLoadProgress || !mLoadProgress->IsAbort()) {
        StartError(line, text);
    }
}

void StartInfo(int line, const wchar_t* text) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kGameStartSource, line, L"%s", text);
}

}  // namespace

// Handed to the sound system's Load; a 0 passes on the request to stop.
int SoundLoadCallback() {
    // The sound system calls once before its first entry: that call is no step.
    if (SoundLoadCounter == 0) {
        // The counter leaves 0 here, and LoadSounds does not set it back between its two files, so
        // the free call is not granted again for the second.
        SoundLoadCounter = 1;
        return 1;
    }
    return LoadingStep() ? 1 : 0;
}

int CGame::Init() {
    CurrentUser.Name.clear();
    // Deleting a null pointer does nothing, so a first Init and a repeated one take the same path.
    delete UserList;
    UserList = new CUserList();
    // The folder has to be known before Reload, and leftover temporary files are removed before it
    // too, so they are gone when the list is loaded.
    UserList->SetSaveFolder(SaveFolder);
    RemoveStaleSaveTempFiles(SaveFolder, IniFileName);
    UserList->Reload();
    gameparts::SetCameraTransforms();
    if (mRenderSys) {
        mRenderSys->SetTransform(qmxcore::kTransformWorld, qmxmath::Mat4());
    }
    // The result is kept rather than returned at once, so the screen states are set even when the
    // player has asked to stop.
    const int go = LoadingStep();
    ScreenState = RequestedState = kScreenLoading;
    return go;
}

int CGame::Start() {
    if (mMouseCursor) {
        mMouseCursor->SetVisible(1);
    }
    {
        // A volume outside 0-1 (a hand-edited file) is taken as the nearest one it can be,
        // so it is neither played nor written back as it stands.
        CIniFile ini;
        // A missing key reads as 1.0, full volume. A stored 1.7 becomes 1.0 and a stored -0.2
        // becomes 0.0.
        SoundVolume = std::clamp(ini.ReadFloat(L"Game", L"SoundVolume", 1.0f), 0.0f, 1.0f);
        MusikVolume = std::clamp(ini.ReadFloat(L"Game", L"MusikVolume", 1.0f), 0.0f, 1.0f);
        EffectVolume = std::clamp(ini.ReadFloat(L"Game", L"EffectVolume", 1.0f), 0.0f, 1.0f);
    }
    // Both players use the same group numbers: 0 for sound, 1 for music, 2 for effects. Group 3
    // has no setting and stays at full volume.
    if (mSoundSys) {
        mSoundSys->SetVolumeGroup(0, SoundVolume);
        mSoundSys->SetVolumeGroup(2, EffectVolume);
        mSoundSys->SetVolumeGroup(1, MusikVolume);
        mSoundSys->SetVolumeGroup(3, 1.0f);
    }
    if (mVideoPlayer) {
        mVideoPlayer->SetVolume(0, SoundVolume);
        mVideoPlayer->SetVolume(2, EffectVolume);
        mVideoPlayer->SetVolume(1, MusikVolume);
    }
    // Made before the stages below, which call Logic without a null check.
    delete Logic;
    Logic = new CLogic();
    if (!LoadSounds()) {
        StageError(__LINE__, L"Load sound !!!");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    if (!LoadParticles()) {
        StageError(__LINE__, L"Load particles info");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    // LoadStory logs its own failures by list, so no stage error is added here.
    if (!LoadStory()) {
        return 0;
    }
    if (!LoadInterface()) {
        StageError(__LINE__, L"Load interface !!!");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    if (!Logic->LoadLogic(L"Data\\Logic\\logic.xml")) {
        StageError(__LINE__, L"load sadanies!!!");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    // Needs the list from Init, and the main menu from LoadInterface to show the name.
    SelectCurrentUser();
    ScreenState = RequestedState = kScreenLoading;
    // A close at the very last moment still counts: LoadingStep then returns 0 and the game loop
    // does not begin.
    if (mLoadProgress) {
        mLoadProgress->Finish();
        return LoadingStep();
    }
    return 1;
}

// The quest data through the logic, a loading step after each list.
int CGame::LoadStory() {
    if (!Logic->LoadSteps(L"Data\\Logic\\Steps.xml")) {
        StageError(__LINE__, L"load steps!!!");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    // The scene loaders clear the flag of the road not taken by every scene.
    AllLoadedFromDat = AllLoadedFromXml = 1;
    if (!Logic->LoadLevels()) {
        StageError(__LINE__, L"load levels !!!");
        return 0;
    }
    // With scenes from both sources each flag has been cleared, and neither line is logged. For
    // example, three levels from DAT and one from XML leave both at 0.
    if (AllLoadedFromDat) {
        StartInfo(__LINE__, L"All levels are loaded from DAT");
    }
    if (AllLoadedFromXml) {
        StartInfo(__LINE__, L"All levels are loaded from XML");
    }
    if (!LoadingStep()) {
        return 0;
    }
    // Raised again, or what the levels cleared would spoil the report on the regions.
    AllLoadedFromDat = AllLoadedFromXml = 1;
    if (!Logic->LoadRegions()) {
        StageError(__LINE__, L"load regions !!!");
        return 0;
    }
    if (AllLoadedFromDat) {
        StartInfo(__LINE__, L"All regions are loaded from DAT");
    }
    if (AllLoadedFromXml) {
        StartInfo(__LINE__, L"All regions are loaded from XML");
    }
    if (!LoadingStep()) {
        return 0;
    }
    if (!Logic->LoadMiniGames()) {
        StageError(__LINE__, L"load mini games !!!");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    if (!Logic->LoadRoliki()) {
        StageError(__LINE__, L"load roliki !!!");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    if (!Logic->LoadPredmets(L"Data\\Logic\\predmets.xml")) {
        StageError(__LINE__, L"load predmets !!!");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    if (!Logic->LoadHogPredmets(L"Data\\Logic\\hog_predmets.xml")) {
        StageError(__LINE__, L"load hog_predmets !!!");
        return 0;
    }
    if (!LoadingStep()) {
        return 0;
    }
    // No loading step follows this last list; the next one comes in LoadInterface, after the main
    // menu.
    if (!Logic->LoadGamePanelDialogs()) {
        StageError(__LINE__, L"load dialogs personag!!!");
        return 0;
    }
    return 1;
}

// Sounds are not required: without a sound system, or with a file that fails to load, it still
// returns 1 and start-up goes on.
int CGame::LoadSounds() {
    if (!mSoundSys) {
        return 1;
    }
    // A stop asked for through the loading screen ends the sound loading; start-up then
    // stops at the next step.
    for (const wchar_t* file : {L"DataLoc\\Sounds\\Sounds.xml", L"DataLoc\\SoundsCE\\Sounds.xml"}) {
        if (!mSoundSys->Load(file, [] { return SoundLoadCallback(); })) {
            StartError(__LINE__, L"Load games sound.");
        }
    }
    return 1;
}

// Stricter than the sounds: a file that fails stops start-up. Only a missing manager counts as
// success.
int CGame::LoadParticles() {
    if (!mParticleStateManager) {
        return 1;
    }
    if (!mParticleStateManager->Load(L"Data\\Particles\\Emiters.xml")) {
        StartError(__LINE__, L"Load particle emiter info from file");
        return 0;
    }
    return 1;
}

void CGame::SelectCurrentUser() {
    // Returning here for an empty list also makes index 0 below valid.
    if (!UserList || UserList->Count() == 0) {
        CurrentUser.Name.clear();
        return;
    }
    CIniFile ini;
    wchar_t name[CIniFile::kStringChars] = {};
    ini.ReadString(L"Game", L"PlayerName", name, L"");
    // A negative result means the stored name is not in the list. The first player is then taken
    // and written to game.ini at once, so the file and CurrentUser agree.
    if (UserList->FindByName(name, CurrentUser) < 0) {
        UserList->GetByIndex(0, CurrentUser);
        ini.WriteString(L"Game", L"PlayerName", CurrentUser.Name.c_str());
    }
    if (MainMenu) {
        MainMenu->RefreshUserName();
    }
}
