#pragma once
// The application: start-up stages, the main loop with its frame pacing, activation and
// pause, display changes between frames, and the three release paths at exit.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/SingleInstance.h"
#include "qmxcore/Timer.h"

namespace qmxcore {
class CWindowSystem;
}

class IFrameTick;

// What the program (or a test driving it) hands the application. Everything may stay
// empty: then the steady clock, the frame timer, real sleeps and the program's folder.
struct SAppEnvironment {
    const qmxcore::IClock* clock = nullptr;
    IFrameTick* tick = nullptr;
    std::function<void(int milliseconds)> sleep;
    // Called at the start of every turn of the main loop with the turn's number.
    std::function<void(int turn)> onTurn;
    // Called once the engine core exists (tests pick what the null devices do).
    std::function<void()> onCoreCreated;
    std::wstring executableFolder;
};

// 1 from the start of the entry until the main loop begins.
extern int StartingUp;
// Set once when the main loop ends.
extern int Quitting;
// A wallpaper put off while in full screen; set when the game leaves full screen.
extern std::wstring PendingWallpaper;

constexpr const char* kGameAppSource = "Source/GameApp";

class CGameApp {
public:
    explicit CGameApp(const SAppEnvironment& environment = SAppEnvironment());
    ~CGameApp();
    CGameApp(const CGameApp&) = delete;
    CGameApp& operator=(const CGameApp&) = delete;

    int Init(const wchar_t* iniFileName);
    int InitTextManager();
    int InitWindow();
    int InitRender();
    int InitInput();
    int InitSound();
    int InitVideo();
    int InitGame();

    // The main loop, also in pieces so a test can step it: BeginRun starts the game,
    // RunTurn runs one turn (kTurnGoOn, kTurnQuit once the window is gone, kTurnEnded
    // when a frame ended the loop), EndRun closes after a frame ended it.
    enum ETurn { kTurnEnded = -1, kTurnQuit = 0, kTurnGoOn = 1 };
    // false when the game could not start (not when the player closed the loading screen).
    bool Run();
    int BeginRun();
    int RunTurn();
    void EndRun();

    int UpdateGame(float dt);
    int RenderFrame(float dt);
    bool IsActive() const { return active && !minimized; }
    void Activate();
    void Pause();
    void UnPause();

    int CorrectDisplaySetings();
    void ChangeScreenModeForAltEnter();
    // The pending display change after a frame; false when the loop must end.
    bool ApplyDisplayChange();
    // Lays the picture out again when the window's real size is not the one its mode
    // asked for (a refused or late full screen), and back when it becomes so.
    void FollowWindowSize();

    void ReleaseGame();
    void ReleaseNoWindow();
    void Release();

    // Show requests of a second start, then the window's messages; kPeekQuit once the
    // window is gone.
    int PumpMessages();
    void Sleep(int milliseconds);
    intptr_t WindowProc(qmxcore::CWindowSystem* window, unsigned message, uintptr_t wParam,
                        intptr_t lParam);

    const qmxcore::IClock& GetClock() const;
    int IsCloseAccepted() const { return closeAccepted; }
    // Init stopped because another copy runs (it was asked to show itself).
    bool IsSecondCopy() const { return secondCopy; }

private:
    int HandleLostDevice(int deviceResult);
    // Sets the wallpaper the extras put off while in full screen, when there is one.
    void ApplyPendingWallpaper();
    // A mode was just set: the next frame looks at the window's size afresh.
    void ForgetWindowSize();
    void ShowSystemCursor();
    void StoreVideoModeOfPlayer();

    qmxcore::CTimer timer;
    unsigned char waitForTick = 1;
    int active = 1;
    int minimized = 0;
    int lastActive = 1;
    int closeAccepted = 0;

    SAppEnvironment environment;
    platform::CSingleInstance instance;
    int turn = 0;
    bool secondCopy = false;
    // The display mode was found: until then RenderParams is a guess that must not be
    // written into game.ini as the player's mode.
    bool modeFound = false;
    // The window's real size at the last look, and whether the picture is laid out for it
    // instead of for the mode.
    int seenWindowWidth = 0;
    int seenWindowHeight = 0;
    bool laidOutForWindow = false;
};

extern CGameApp* GameApp;

// The entry: the whole life of the process. 0 after a run or a second start that showed the
// first copy; 1 when the game could not start (the reason on standard error and in the log).
int WinMain(const SAppEnvironment& environment);
// Pieces of the entry, in the order it runs them.
void ClearSettingsGlobals();
// The current folder, or the program's folder when "DataLoc\config.xml" is not found
// from the current one, becomes StartDirectory. false when neither holds the data.
bool FindStartDirectory(const std::wstring& executableFolder);
// The per-user data folder + "\Kestro" + "\" + the configuration's SaveDir, created; an
// empty SaveDir is the "\Kestro" folder itself. A SaveDir that is not one plain folder name
// (trimmed) is refused for GameId: false then. `made` tells whether the folder is there;
// when it cannot be made, SaveFolder names it still and the game keeps nothing.
bool PrepareSaveFolder(bool* made = nullptr);
void CreateGameCore(const qmxcore::IClock* clock);

bool InitLight();
bool InitMouseCursor();
void InitCamera();
bool BringWindowToFront(qmxcore::CWindowSystem* window, int restore);
intptr_t WndProc(qmxcore::CWindowSystem* window, unsigned message, uintptr_t wParam,
                 intptr_t lParam);

// Where the single-instance lock lives, and its key for a window title.
std::wstring InstanceFolder();
std::wstring InstanceKey(const std::wstring& title);
