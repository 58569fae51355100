#pragma once
// The game controller: the numbered screens, what each one updates and draws, the change
// between them after a frame, start-up loading of the story and the interface, and the
// release of both at exit.
#include <memory>

enum EScreenState : int {
    kScreenMainMenu = 0,
    kScreenOptions = 2,
    kScreenCredits = 4,
    kScreenUserMenu = 5,
    kScreenUserName = 6,
    kScreenUserNameFirst = 7,
    kScreenGame = 8,
    kScreenQuit = 9,
    kScreenPause = 10,
    kScreenDisplayChanged = 11,
    kScreenInterfaceChanged = 12,
    kScreenUserDelete = 13,
    kScreenUserExist = 14,
    kScreenMainMenuAfterLoading = 16,
    kScreenPauseOpened = 20,
    kScreenChangeInterface = 21,
    kScreenChangeDisplay = 22,
    kScreenKeepSettings = 23,
    kScreenRestoreDisplay = 24,
    kScreenDisplayReverted = 25,
    kScreenUserNameMnogo = 28,
    // The name entry when no profile is left.
    kScreenUserNameNoProfile = 28,
    kScreenUserTooMany = 29,
    kScreenEndGame = 95,
    kScreenResumeGame = 96,
    kScreenAfterLoading = 99,
    kScreenLoading = 100,
    kScreenGameWithGuide = 102,
};

// The screen shown, and the screen asked for (applied between frames).
extern int ScreenState;
extern int RequestedState;
// The state a menu asks for once its closing animation ends (written only by the menus).
extern int PendingMenuState;
// Where the options, keep-settings and credits windows go back to: 0 main menu, 10 pause.
extern int ReturnState;
// Set while the exit menu is open: only it is updated and no state change is applied.
extern int ExitMenuShown;
// 0 none, 1 quit (window close), 2 open the exit menu.
extern int QuitRequest;
// The screen the exit menu was opened over.
extern int ExitMenuFromState;
// 0 until the sound system's first progress call of the run.
extern int SoundLoadCounter;
extern float SoundVolume;
extern float MusikVolume;
extern float EffectVolume;

class CSaveFailedNotice;

class CGame {
public:
    CGame();
    virtual ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    int Init();
    int Start();
    int LoadInterface();
    // false once the screen is 9 (quit): the main loop ends.
    bool Update(float dt);
    int Render();
    void ApplyState();
    // From the window's close message: true swallows the close (the game quits itself).
    bool RequestExit();
    void Pause();
    void UnPause();
    int ReInitInterface();
    int Release();

    int IsPaused() const { return paused; }
    // The notice of a failed save, once one was needed (tests).
    const CSaveFailedNotice* GetSaveFailedNotice() const { return saveNotice.get(); }
    // The frame time the last update was given, and how many updates ran.
    float GetLastUpdateDt() const { return lastDt; }
    int GetUpdateCount() const { return updates; }

private:
    int LoadSounds();
    int LoadParticles();
    int LoadStory();
    void SelectCurrentUser();
    // One screen's column of the state table.
    void UpdateScreen(float dt);
    void RenderScreen();
    void UpdateInGame(float dt);
    void UpdateBehindExitMenu(float dt);
    void LeaveScreen(int state);
    void EnterScreen(int from);
    void UpdateDeviceChange();
    void UpdateRevertDone();
    void FinishSpaceChange();
    void ApplyPlayerVideoMode();
    void StoreMachineSettingsInPlayer();
    void EnterGame();
    // A profile that could not be written is told once; a quit it was part of is called
    // off, so the player can make room and quit again.
    void TellFailedSave();

    std::unique_ptr<CSaveFailedNotice> saveNotice;
    bool saveFailureTold = false;
    int paused = 0;
    float lastDt = 0.0f;
    int updates = 0;
};

extern CGame* mGame;

// The sound system's progress callback while the sound descriptions load: 0 stops loading.
int SoundLoadCallback();
// Saves the game in progress and stores the current player in the list (a quit, or exit).
void SaveAndStoreCurrentUser();
