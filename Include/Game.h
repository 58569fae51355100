#pragma once
// The game controller as far as the application needs it: the screen numbers, the
// loading screen at start-up, quitting through screen 9, pause and resume. The menus and
// the story join it later; until then the main menu screen is an empty frame.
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
extern float SoundVolume;
extern float MusikVolume;
extern float EffectVolume;

class CGame {
public:
    CGame();
    virtual ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    int Init();
    int Start();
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
    // The frame time the last update was given, and how many updates ran.
    float GetLastUpdateDt() const { return lastDt; }
    int GetUpdateCount() const { return updates; }

private:
    int LoadSounds();
    int LoadParticles();
    void SelectCurrentUser();

    int paused = 0;
    float lastDt = 0.0f;
    int updates = 0;
};

extern CGame* mGame;
