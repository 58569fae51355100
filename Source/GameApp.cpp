/*
 * Brings the game up step by step and sets its frame pacing. Init reads the settings, settles the
 * display mode and then runs the text, window, render, input, sound and video steps in that order,
 * because later steps use what earlier ones left: the title text, then the window, then the
 * device. A step returns 1 to go on or 0 to end the start; sound and video return 1 whatever
 * happens. The steps share the global systems and RenderParams, and InitCamera runs again whenever
 * the display changes.
 */
#include "GameApp.h"

#include <chrono>
#include <cwchar>
#include <thread>

#include "AppGlobals.h"
#include "AppSetting.h"
#include "DisplayModes.h"
#include "EngineGlobals.h"
#include "FrameTimer.h"
#include "Game.h"
#include "LoadProgress.h"
#include "StaticObjects.h"
#include "platform/Paths.h"
#include "platform/ThreadPriority.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/Light.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TextManager.h"
#include "qmxmath/Vec3.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"

namespace {

// The window class the single-instance rule matches with the title.
constexpr const wchar_t* kWindowClass = L"QMX Class name";
constexpr int kWindowStyle = 104;

// The text goes through "%s" as an argument, so a percent sign in it is printed and not read as a
// format.
void Log(qmxcore::ELogSeverity severity, int line, const wchar_t* text) {
    qmxcore::LogMessage(severity, kGameAppSource, line, L"%s", text);
}
void AppInfo(int line, const wchar_t* text) {
    Log(qmxcore::ELogSeverity::Info, line, text);
}
void AppError(int line, const wchar_t* text) {
    Log(qmxcore::ELogSeverity::Error, line, text);
}

// Reserved up front so the first scenes do not grow them: vertex format and bytes.
struct SBufferReserve {
    uint32_t fvf;
    uint32_t bytes;
};
constexpr SBufferReserve kBuffers[] = {{322, 1048576}, {258, 262160}, {18, 1048576}, {256, 640000}};

// The caller owns the returned model. A model that fails to load is deleted here and null comes
// back, which Render in the game takes as nothing to draw.
qmxgame::CStaticObject3D* LoadStaticModel(const wchar_t* file, const wchar_t* name, uint32_t flags,
                                          int extra) {
    auto* model = new qmxgame::CStaticObject3D(mGameCore);
    if (!model->LoadModel(file, name, flags, extra)) {
        delete model;
        return nullptr;
    }
    model->SetPosition3D(qmxmath::Vec3(0.0f, 0.0f, 0.0f));
    return model;
}

}  // namespace

// Both the claim on the single instance and the request to show the running copy use this folder,
// so they have to build it the same way.
std::wstring InstanceFolder() {
    return platform::GetRuntimeFolder(std::wstring(SaveFolder) + L"\\Run");
}

// A title of "Demo" gives "QMX Class name|Demo". Copies with different titles get different keys
// and do not shut each other out.
std::wstring InstanceKey(const std::wstring& title) {
    return std::wstring(kWindowClass) + L"|" + title;
}

CGameApp::CGameApp(const SAppEnvironment& environment)
    : timer(environment.clock ? *environment.clock : qmxcore::SteadyClock()),
      environment(environment) {
    AppInfo(__LINE__, L"GameApp Constructor");
    mGame = new CGame();
    AppInfo(__LINE__, L"New Game Ok.");
    waitForTick = 1;
    active = 1;
    minimized = 0;
    lastActive = 1;
    closeAccepted = 0;
    // With a tick supplied by the environment the timer thread is not started here, and the
    // environment paces the frames. Otherwise 60 fps means a sleep of 16 ms per tick.
    if (!environment.tick) {
        FrameTimer.SetFps(60);
    }
    UpdateDesktopMetrics(0);
    RememberDesktopSize();
}

CGameApp::~CGameApp() {
    Release();
    FrameTimer.Stop();
}

const qmxcore::IClock& CGameApp::GetClock() const {
    return environment.clock ? *environment.clock : qmxcore::SteadyClock();
}

// Returns 1 when the loading screen is ready and 0 otherwise. A second copy of the game also ends
// in 0, but with secondCopy set, so the caller can tell that quiet exit from a failure.
int CGameApp::Init(const wchar_t* iniFileName) {
    AppInfo(__LINE__, L"Init. Beg");
    if (!ConfigApp.InitFileSystem(mFileSystem, nullptr)) {
        AppError(__LINE__, L"Init FileSystem from ConfigApp.");
        return 0;
    }
    std::wcsncpy(IniFileName, iniFileName, kAppPathChars - 1);
    AppInfo(__LINE__, L"Read info for ini. Beg");
    GetConfig();
    AppInfo(__LINE__, L"Read info for ini. OK.");
    if (!FindGlobalMode()) {
        AppError(__LINE__, L"Find global mode.");
        return 0;
    }
    CalculateWindowSize();
    FindDesktopMode();
    // The mode has to be settled before the window and device steps, since both are created from
    // the size and full-screen flag in RenderParams.
    if (!InitRenderParams(RenderParams)) {
        AppError(__LINE__, L"No init render params.");
        return 0;
    }
    modeFound = true;
    AppInfo(__LINE__, L"FindMode. OK.");
    SetConfig();
    // The chain stops at the first step that returns 0. Text comes first because the window title
    // is read from it, and the window comes before render and input because both are handed
    // mWindowSys.
    if (!InitTextManager() || !InitWindow() || !InitRender() || !InitInput() || !InitSound() ||
        !InitVideo()) {
        return 0;
    }
    // The main thread's pin: a no-op on Linux, where the clock is monotonic on every core
    // and a pin would only make every copy of the game share one core.
    platform::PinCurrentThreadToFirstProcessor();
    AppInfo(__LINE__, L"Init. OK.");
    // The loading screen draws, so it is set up last, after the device. Unlike the text manager, a
    // missing one counts as a failed start.
    if (mLoadProgress && mLoadProgress->Init()) {
        AppInfo(__LINE__, L"Init Load Progress. OK.");
        return 1;
    }
    AppError(__LINE__, L"Init load progress");
    return 0;
}

int CGameApp::InitTextManager() {
    if (!mTextManager) {
        return 1;
    }
    mTextManager->Release();
    if (!ConfigApp.InitTextManager(mTextManager, nullptr)) {
        AppError(__LINE__, L"Init TextManager from ConfigApp");
        return 0;
    }
    return 1;
}

int CGameApp::InitWindow() {
    std::wstring title;
    if (mTextManager) {
        title = mTextManager->GetText(L"window_app_name_CE");
    }
    // The fallback must come before the instance check, because the title is part of the key there
    // as well as the caption.
    if (title.empty()) {
        title = GameId;
    }
    // One copy per title: a second start shows the first one's window and leaves quietly.
    const std::wstring folder = InstanceFolder();
    // The claim is made before the window is created, so a second copy never shows a window of its
    // own.
    if (instance.Acquire(folder, InstanceKey(title)) ==
        platform::CSingleInstance::kAlreadyRunning) {
        platform::CSingleInstance::AskRunningToShow(folder, InstanceKey(title));
        secondCopy = true;
        return 0;
    }
    if (!mWindowSys) {
        AppError(__LINE__, L"Init window.");
        return 0;
    }
    mWindowSys->UpdateSizeDesktop(0);
    if (mWindowSys->Init(title.c_str(), title.c_str(), kWindowStyle, RenderParams.Width,
                         RenderParams.Height, &RenderParams.FullScreen, WndProc, nullptr) < 0) {
        AppError(__LINE__, L"Init window.");
        return 0;
    }
    if (mInputSys) {
        mInputSys->SetVisibleSystemCursor(false);
    }
    AppInfo(__LINE__, L"Init window [OK].");
    return 1;
}

int CGameApp::InitRender() {
    if (!mRenderSys) {
        AppError(__LINE__, L"Init render.");
        return 0;
    }
    // The base size and the 2D space are given to the render system before its Init, and the
    // interface factors are calculated only after the device and its settings are in place.
    mRenderSys->SetSizeGraphicsInfo(BaseWidth, BaseHeight);
    Apply2DSpace(RenderParams);
    if (mRenderSys->Init(mWindowSys, RenderParams) < 0) {
        AppError(__LINE__, L"Init render.");
        return 0;
    }
    SetConfig();
    mRenderSys->SetSaveDirectory(SaveFolder);
    mRenderSys->SetZEnable(0);
    // A missing or broken settings file is logged; the built-in settings stand, so a bad
    // file costs looks, not the start.
    if (mRenderSys->LoadSetingsFromXml(L"BaseSetings.xml", 1) < 0) {
        AppError(__LINE__, L"Init render setings.");
    }
    CalculateInterfaceKoef();
    if (!ConfigApp.InitRenderSystem(mRenderSys, nullptr)) {
        AppError(__LINE__, L"Init RenderSystem from ConfigApp");
        return 0;
    }
    for (const SBufferReserve& buffer : kBuffers) {
        mRenderSys->AddInfoBuffer(0, buffer.fvf, 1, buffer.bytes);
    }
    // Both are optional: a game without them draws no bars and no pause picture.
    mWideBack = LoadStaticModel(L"obrezka_screen.qmxm", nullptr, 15, 0);
    mPauseModel = LoadStaticModel(L"V_Pause.qmxm", L"V_Pause", 8, 0);
    // Light, cursor and camera come after the device: the light sets a render state, and the
    // camera reads its field of view and wide factors from the render system.
    if (!InitLight()) {
        AppError(__LINE__, L"Init light.");
        return 0;
    }
    if (!InitMouseCursor()) {
        AppError(__LINE__, L"init mouse cursor.");
        return 0;
    }
    InitCamera();
    AppInfo(__LINE__, L"Init render [OK].");
    return 1;
}

int CGameApp::InitInput() {
    // Input is required, unlike sound: without it the start ends here.
    if (!mInputSys || mInputSys->Init(mWindowSys) < 0) {
        AppError(__LINE__, L"Init input.");
        return 0;
    }
    mInputSys->Update();
    ShowSystemCursor();
    AppInfo(__LINE__, L"Init input [OK].");
    return 1;
}

int CGameApp::InitSound() {
    if (!mSoundSys || mSoundSys->Init(4) < 0) {
        // The game plays on silently.
        AppError(__LINE__, L"Init sound.");
    }
    if (mSoundSys) {
        for (int group = 0; group < 4; ++group) {
            mSoundSys->SetVolumeGroup(group, 1.0f);
        }
    }
    AppInfo(__LINE__, L"Init sound [OK].");
    return 1;
}

// Video is optional. A missing player is skipped and the result of its Init is not looked at, so
// this step cannot stop the start.
int CGameApp::InitVideo() {
    if (mVideoPlayer) {
        mVideoPlayer->Init();
        mVideoPlayer->SetDefaultVolumeIndex(0);
        for (int group = 0; group < 4; ++group) {
            mVideoPlayer->SetVolume(group, 1.0f);
        }
    }
    AppInfo(__LINE__, L"Init video [OK].");
    return 1;
}

int CGameApp::InitGame() {
    if (mInputSys) {
        mInputSys->Update();
        mInputSys->SetVisibleSystemCursor(false);
        mInputSys->UpdateVisibleSysCursor(0);
    }
    // The constructor has already made a game; this makes another only if that one is gone.
    if (!mGame) {
        mGame = new CGame();
    }
    if (!mGame->Init()) {
        AppError(__LINE__, L"Init game.");
        return 0;
    }
    AppInfo(__LINE__, L"Game init [OK].");
    // Zeroed after the game's Init, so the time spent there is not counted into the first frame's
    // step.
    timer.ZeroTimer();
    return 1;
}

void CGameApp::ShowSystemCursor() {
    if (mInputSys) {
        mInputSys->SetVisibleSystemCursor(true);
        mInputSys->UpdateVisibleSysCursor(0);
    }
}

// The environment's own sleep takes the place of the real one, so a host with its own clock can
// run without real waiting.
void CGameApp::Sleep(int milliseconds) {
    if (environment.sleep) {
        environment.sleep(milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

// Sets a white light shining straight down, the way InitCamera looks. The light's own ambient part
// is black; the ambient level comes from the render state below.
bool InitLight() {
    if (!mGameLight) {
        return false;
    }
    mGameLight->SetName(L"Light");
    mGameLight->SetType(3);
    mGameLight->SetDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
    mGameLight->SetAmbient({0.0f, 0.0f, 0.0f, 1.0f});
    mGameLight->SetSpecular({1.0f, 1.0f, 1.0f, 1.0f});
    mGameLight->SetDirection(qmxmath::Vec3(0.0f, -1.0f, 0.0f));
    mGameLight->SetRange(1000.0f);
    // With a constant factor of 1 and the other two at 0, the attenuation is 1 / (1 + 0 + 0) = 1,
    // so brightness does not fade with distance inside the range.
    mGameLight->SetAttenuation(1.0f, 0.0f, 0.0f);
    mGameLight->SetEnable(1);
    if (mRenderSys) {
        mRenderSys->SetRenderState(qmxcore::kRsAmbient, 0xFEFEFEFE);
    }
    return true;
}

// Returns false only when there is no cursor object; a failed cursor file still returns true.
bool InitMouseCursor() {
    if (!mMouseCursor) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/AppSetting", __LINE__,
                            L"Load info for mouse cursor.");
        return false;
    }
    // A missing or broken cursor file is logged; the system cursor stands in.
    if (!mMouseCursor->LoadCursors(L"Data\\Cursors\\Cursors.xml")) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/AppSetting", __LINE__,
                            L"Load info for mouse cursor.");
    }
    if (mInputSys) {
        // Puts the pointer in the middle of the client area: 1024 x 768 gives 512, 384.
        mInputSys->SetMousePosition(RenderParams.Width / 2, RenderParams.Height / 2);
    }
    mMouseCursor->SetVisible(1);
    // Holds until the first CGame::Update, which applies the player's own cursor setting each
    // frame.
    mMouseCursor->SetUseSystemCursor(1);
    if (mInputSys) {
        mInputSys->Update();
        mInputSys->SetVisibleSystemCursor(true);
        mInputSys->UpdateVisibleSysCursor(0);
    }
    return true;
}

// Builds the fixed view from above. It reads the factors of the render system, so after a size
// change it must follow CalculateInterfaceKoef, or the picture keeps the old proportions.
void InitCamera() {
    if (!mCamera || !mRenderSys) {
        return;
    }
    mCamera->SetProjectionType(0);
    mCamera->SetFov(mRenderSys->GetFovX(), mRenderSys->GetFovY());
    mCamera->SetWideKoef(mRenderSys->GetWideKoefX(), mRenderSys->GetWideKoefY());
    // From a height of 1010 the plane y = 0 lies 1010 away, and the far plane at 1110 reaches down
    // to y = -100. Geometry below that is cut off.
    mCamera->SetFar(1110.0f);
    mCamera->SetNear(0.1f);
    mCamera->SetPosition3D(qmxmath::Vec3(0.0f, 1010.0f, 0.0f));
    mCamera->SetDirection3D(qmxmath::Vec3(0.0f, -1.0f, 0.0f));
    // The view runs along the Y axis, so up must be another axis; with Y as up the view matrix
    // would have no defined turn.
    mCamera->SetUp3D(qmxmath::Vec3(0.0f, 0.0f, 1.0f));
    mCamera->Update();
    mRenderSys->SetTransform(qmxcore::kTransformView, mCamera->GetViewMatrix());
    mRenderSys->SetTransform(qmxcore::kTransformProjection, mCamera->GetProjectionMatrix());
}

// Returns true when the window is in front, or when it is minimized and restore is 0, in which
// case it is left alone. A null window gives false.
bool BringWindowToFront(qmxcore::CWindowSystem* window, int restore) {
    if (!window) {
        return false;
    }
    if (window->IsIconic() && window->IsVisible()) {
        if (!restore) {
            return true;
        }
        window->Restore();
    }
    if (window->IsForeground()) {
        return true;
    }
    window->BringToFront();
    // Asked again because Windows may refuse to hand the foreground to a program.
    return window->IsForeground();
}
