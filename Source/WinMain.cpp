// The whole life of the process: folders, configuration, save folder and logs, the engine
// core, the application's start-up, the main loop and the release in its fixed order.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "AppGlobals.h"
#include "AppSetting.h"
#include "DisplayModes.h"
#include "EngineGlobals.h"
#include "FrameTimer.h"
#include "Game.h"
#include "GameApp.h"
#include "LoadProgress.h"
#include "LoadingStep.h"
#include "StaticObjects.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/Light.h"
#include "qmxgame/MouseCursor.h"

int StartingUp = 0;
int Quitting = 0;
CGameApp* GameApp = nullptr;

namespace {

// The log's source column: the file these lines are in.
constexpr const char* kWinMainSourceName = "Source/WinMain";
// The game's id, also the save folder's name when the configuration's is refused.
constexpr const wchar_t* kGameId = L"LanternWharf";

void CopyText(wchar_t* out, size_t size, const std::wstring& text) {
    const size_t count = std::min(text.size(), size - 1);
    text.copy(out, count);
    out[count] = 0;
}

void LogStartInfo(int line, const wchar_t* text) {
    qmxcore::InitError(L"%s", text);
    qmxcore::ErrorAddFileAndLine(kWinMainSourceName, line);
    qmxcore::AddDebugInfo();
}

void LogStartError(int line, const wchar_t* text) {
    qmxcore::InitError(L"%s", text);
    qmxcore::ErrorAddFileAndLine(kWinMainSourceName, line);
    qmxcore::AddDebugError();
}

// What a player sees of a start that failed, as Linux programs say it: one line on
// standard error beside the log's rows.
constexpr const char* kProgram = "lanternwharf";

std::string Native(const std::wstring& path) {
    return platform::ToNativePath(path);
}

std::string LogPath() {
    return Native(std::wstring(SaveFolder) + L"\\log.html");
}

// The errors logged since this start began, joined: the reason a start failed.
std::string StartErrors() {
    const std::vector<qmxcore::SLogEntry>& entries = qmxcore::CoreLog().Entries();
    size_t first = 0;
    for (size_t i = entries.size(); i-- > 0;) {
        if (entries[i].message == L"WinMain. Beg.") {
            first = i;
            break;
        }
    }
    std::wstring reason;
    for (size_t i = first; i < entries.size(); ++i) {
        if (entries[i].severity == qmxcore::ELogSeverity::Error) {
            reason += (reason.empty() ? L"" : L" / ") + entries[i].message;
        }
    }
    return reason.empty() ? std::string("no error was logged") : qmxcore::ToUtf8(reason);
}

void ReportFailedStart(bool logOpen) {
    std::fprintf(stderr, "%s: the game could not start: %s\n", kProgram, StartErrors().c_str());
    if (logOpen) {
        std::fprintf(stderr, "%s: the log is %s\n", kProgram, LogPath().c_str());
    }
}

// The trimmed name when it is one plain folder name or empty (the maker's folder itself);
// nothing when it is a path or holds control characters.
std::optional<std::wstring> PlainSaveDirName(const std::wstring& name) {
    const size_t first = name.find_first_not_of(L" \t");
    if (first == std::wstring::npos) {
        return std::wstring();
    }
    std::wstring trimmed = name.substr(first, name.find_last_not_of(L" \t") - first + 1);
    const bool plain = trimmed.find_first_of(L"/\\") == std::wstring::npos &&
                       trimmed.find(L"..") == std::wstring::npos && trimmed != L"." &&
                       std::none_of(trimmed.begin(), trimmed.end(),
                                    [](wchar_t c) { return c < 0x20 || c == 0x7F; });
    if (!plain) {
        return std::nullopt;
    }
    return trimmed;
}

}  // namespace

void ClearSettingsGlobals() {
    ClearDisplayGlobals();
    mGameCore = nullptr;
    ForgetCoreSystems();
    mLoadProgress = nullptr;
    mGameLight = nullptr;
    mMouseCursor = nullptr;
    mCamera = nullptr;
    mWideBack = nullptr;
    mPauseModel = nullptr;
}

bool FindStartDirectory(const std::wstring& executableFolder) {
    bool found = platform::FileExists(L"DataLoc\\config.xml");
    if (!found) {
        std::wstring folder =
            executableFolder.empty() ? platform::GetExecutableFolder() : executableFolder;
        if (!folder.empty() && folder.back() != L'/' && folder.back() != L'\\') {
            folder += L'/';
        }
        platform::SetCurrentFolder(folder);
        found = platform::FileExists(L"DataLoc\\config.xml");
    }
    CopyText(StartDirectory, kAppPathChars, platform::GetCurrentFolder());
    return found;
}

bool PrepareSaveFolder(bool* made) {
    // The configuration names one folder below "Kestro", nothing more: a path would take
    // every log, setting and profile wherever it points.
    const std::optional<std::wstring> plain = PlainSaveDirName(ConfigApp.GetSaveDir());
    const bool taken = plain.has_value();
    const std::wstring name = taken ? *plain : std::wstring(kGameId);
    std::wstring folder = platform::GetUserDataFolder() + L"\\Kestro";
    // An empty name keeps everything in the maker's folder itself.
    if (!name.empty()) {
        folder += L"\\" + name;
    }
    // The folder is this one or none: a folder above it belongs to other programs too, and
    // a file in the way or a name too long stays so. Its path is kept all the same, and
    // nothing can be written in a folder that is not there.
    const bool ready = folder.size() < kSaveFolderChars && platform::CreateFolders(folder);
    if (made) {
        *made = ready;
    }
    CopyText(SaveFolder, kSaveFolderChars, folder);
    return taken;
}

void CreateGameCore(const qmxcore::IClock* clock) {
    mGameCore = new qmxgame::CGameCore();
    mGameCore->SetClock(clock);
    mWindowSys = mGameCore->GetWindowSystem();
    mInputSys = mGameCore->GetInputSystem();
    mRenderSys = mGameCore->GetRenderSystem();
    mSoundSys = mGameCore->GetSoundSystem();
    mTextManager = mGameCore->GetTextManager();
    mVideoPlayer = mGameCore->GetVideoPlayer();
    mParticleStateManager = mGameCore->GetParticleStateManager();
    mFileSystem = mGameCore->GetFileSystem();
    mLoadProgress = new CLoadProgress(mGameCore);
    mGameLight = new qmxgame::CLight(mGameCore);
    mMouseCursor = new qmxgame::CMouseCursor(mGameCore);
    mCamera = new qmxgame::CCamera(mGameCore);
}

int WinMain(const SAppEnvironment& environment) {
    // The main thread is pinned once the window and the renderer exist (CGameApp::Init).
    CopyText(GameId, kAppPathChars, kGameId);
    StartingUp = 1;
    Quitting = 0;
    ClearSettingsGlobals();
    const std::string startedIn = Native(platform::GetCurrentFolder());
    if (!FindStartDirectory(environment.executableFolder)) {
        // Without its data the game could only flash a window and leave.
        std::fprintf(stderr,
                     "%s: no game data: \"DataLoc/config.xml\" is neither in %s nor beside the "
                     "program in %s\n",
                     kProgram, startedIn.c_str(),
                     Native(environment.executableFolder.empty() ? platform::GetExecutableFolder()
                                                                 : environment.executableFolder)
                         .c_str());
        return 1;
    }
    // Without its configuration the game would not find its players or its data.
    if (!ConfigApp.Load(L"DataLoc\\config.xml")) {
        std::fprintf(stderr,
                     "%s: the game could not start: \"DataLoc/config.xml\" in %s cannot be "
                     "read\n",
                     kProgram, Native(StartDirectory).c_str());
        return 1;
    }
    bool saveFolderMade = false;
    const bool saveDirTaken = PrepareSaveFolder(&saveFolderMade);
    if (!saveFolderMade) {
        // The game still runs; the player hears once that nothing of it will be kept.
        std::fprintf(stderr,
                     "%s: the save folder %s cannot be made: no log, settings or progress "
                     "are kept this time\n",
                     kProgram, Native(SaveFolder).c_str());
    } else if (!platform::CanWriteIn(SaveFolder)) {
        // Asked by writing: a full disk lets every file be opened and takes no byte.
        // The game still runs; the player hears once that nothing of it will be kept.
        std::fprintf(stderr,
                     "%s: the save folder %s cannot be written: no log, settings or progress "
                     "are kept this time\n",
                     kProgram, Native(SaveFolder).c_str());
    }

    // A second start opens the logs before it knows it is second: while another copy
    // holds them, add to them instead of wiping them.
    platform::CFileLock logGuard;
    const bool append = !logGuard.TryLock(std::wstring(SaveFolder) + L"\\log.html");
    const bool logOpen = qmxcore::InitDebugSystem(SaveFolder, L"log.html", append) >= 0;
    qmxsound::InitDebugSystemSound(SaveFolder, L"soundlog.html", append);
    qmxvideo::InitDebugSystemVideo(SaveFolder, L"videolog.html", append);
    LogStartInfo(__LINE__, L"WinMain. Beg.");
    // A log of that name that is no plain file (a FIFO) is not opened, so the start never
    // waits on it; the game goes on without those rows.
    for (const wchar_t* name : {L"log.html", L"soundlog.html", L"videolog.html"}) {
        const std::wstring path = std::wstring(SaveFolder) + L"\\" + name;
        if (!saveFolderMade ||
            platform::LookAtFile(path, SIZE_MAX) != platform::EFileRead::NotRegular) {
            continue;
        }
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kWinMainSourceName, __LINE__,
                            L"The log %s is not a plain file; it is left as it is and this run "
                            L"keeps no rows in it",
                            path.c_str());
        if (!logOpen) {
            std::fprintf(stderr, "%s: the log %s is not a plain file: this run keeps no log\n",
                         kProgram, Native(path).c_str());
        }
    }
    if (!saveDirTaken) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kWinMainSourceName, __LINE__,
                            L"SaveDir \"%s\" of the configuration is not one folder name; "
                            L"\"%s\" is used",
                            ConfigApp.GetSaveDir().c_str(), kGameId);
    }

    CreateGameCore(environment.clock);
    if (environment.onCoreCreated) {
        environment.onCoreCreated();
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Long loaders take their steps on the loading screen.
    SetLoadingStepHandler([] { return mLoadProgress ? mLoadProgress->Update(0) : 1; });

    GameApp = new CGameApp(environment);
    LogStartInfo(__LINE__, L"New App. OK.");
    bool failed = false;
    if (GameApp->Init(L"game.ini")) {
        if (GameApp->InitGame()) {
            failed = !GameApp->Run();
        } else {
            LogStartError(__LINE__, L"Init game!!!");
            failed = true;
        }
        GameApp->ReleaseGame();
    } else {
        LogStartError(__LINE__, L"Init game app!!!");
        // A second copy showed the first one and leaves quietly, as asked.
        failed = !GameApp->IsSecondCopy();
    }
    if (failed) {
        ReportFailedStart(logOpen);
    }
    delete GameApp;
    GameApp = nullptr;
    LogStartInfo(__LINE__, L"WinApp. OK.");
    RestoreDesktopMode();

    SetLoadingStepHandler(nullptr);
    qmxvideo::ReleaseDebugSystemVideo();
    qmxsound::ReleaseDebugSystemSound();
    qmxcore::ReleaseDebugSystem();
    return failed ? 1 : 0;
}
