// SDL's video subsystem for the whole process. The desktop and mode queries made before the
// window exists used to start and stop it each time (about 0.1 s apiece under Xvfb); now the
// first one starts it and it stays up until the window system goes.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "SdlWindowSystem.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace qmxsdl {

namespace {

const char* const kSdlVideoStartSource = "engine/SdlVideoStart";

// A loaded machine can refuse the X connection for a moment; these waits (seconds in all)
// ride that out before the start is called failed.
constexpr int kRetryWaitsMs[] = {100, 300, 600, 1000};

bool gProcessHold = false;
// A process whose start failed fails its later queries at once instead of waiting again.
bool gProcessStartFailed = false;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] != 0;
}

// Drivers that open nothing a player can see. SDL falls back to them when no display
// answers; the game then "runs" with no window at all.
bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::wstring DisplayName() {
    const char* display = std::getenv("DISPLAY");
    return display && display[0] ? qmxcore::FromUtf8(display) : std::wstring(L"(not set)");
}

void LogFailure(int line, const std::wstring& text) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kSdlVideoStartSource, line, L"%s",
                        text.c_str());
}

// One attempt. kInvisible: SDL started, but only on a driver that shows nothing.
enum EAttempt { kStarted, kFailed, kInvisible };

EAttempt TryStart(std::wstring& failure) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = L"SDL video: " + qmxcore::FromUtf8(SDL_GetError());
        return kFailed;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Asked for by name (tests, a headless run on purpose): whatever it is, it is wanted.
    if (IsSet("SDL_VIDEODRIVER") || !IsInvisibleDriver(driver)) {
        return kStarted;
    }
    failure = L"SDL video: no display could be opened (DISPLAY=" + DisplayName() +
              L"); SDL fell back to its invisible \"" + qmxcore::FromUtf8(driver) +
              L"\" driver. Set SDL_VIDEODRIVER to run without a display on purpose.";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return kInvisible;
}

}  // namespace

bool StartSdlVideo() {
    // Already up (held or counted by someone else): only count this user.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    std::wstring failure;
    EAttempt result = TryStart(failure);
    // Without any display named there is nothing to wait for.
    const bool worthWaiting = IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
    for (int waitMs : kRetryWaitsMs) {
        if (result == kStarted || !worthWaiting) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        result = TryStart(failure);
    }
    if (result != kStarted) {
        LogFailure(__LINE__, failure);
        return false;
    }
    return true;
}

void StopSdlVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HoldSdlVideo() {
    if (gProcessHold) {
        return true;
    }
    if (gProcessStartFailed) {
        return false;
    }
    gProcessHold = StartSdlVideo();
    gProcessStartFailed = !gProcessHold;
    return gProcessHold;
}

void ReleaseSdlVideoHold() {
    if (gProcessHold) {
        gProcessHold = false;
        StopSdlVideo();
    }
}

}  // namespace qmxsdl
