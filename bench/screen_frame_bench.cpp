// A frame of the start screen, of the main menu and of the demo's first scene (the wharf
// under the game panel) on the OpenGL device at 1280 x 800, each twice side by side: with
// every draw sent to the device through the one general program (road:0, the old road) and
// as the game draws now (road:1), leaving out what cannot show and drawing each draw with a
// program made for its settings. Real time and the whole process's CPU time (the software
// rasteriser draws on threads of its own); counters: the draws the device got per frame, the
// draws left out as invisible and the draws made with a program of their own. Needs a display
// (`xvfb-run -a -s "-screen 0 1280x800x24"`); without one the runs are reported as skipped.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "AppConfig.h"
#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr float kStep = 0.05f;

// The game's window, device, camera and data, with the main menu and the wharf loaded.
class CScreenWorld {
public:
    bool Open() {
        const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
        if (!config.Load(root + L"/DataLoc\\config.xml"))
            return Fail("the configuration did not load");
        core.GetFileSystem()->SetRootFolder(root);
        config.InitFileSystem(core.GetFileSystem(), L"en");
        int fullScreen = 0;
        qmxcore::CWindowSystem& window = *core.GetWindowSystem();
        if (window.Init(L"Frame bench", L"QMX Class name", 104, kWidth, kHeight, &fullScreen,
                        nullptr, nullptr) < 0)
            return Fail("skipped: no display for the OpenGL device (run under xvfb-run)");
        qmxcore::CRenderSystem& render = *core.GetRenderSystem();
        render.SetSizeGraphicsInfo(1280.0f, 960.0f);
        render.Set2DSizeInfo(float(kWidth), float(kHeight));
        render.Set2DOrthoInfo(float(kWidth), float(kHeight));
        qmxcore::SDeviceParams params;
        params.width = kWidth;
        params.height = kHeight;
        if (render.Init(&window, params) < 0)
            return Fail("skipped: the OpenGL device did not start");
        render.UpdateWideKoef();
        camera.SetProjectionType(0);
        camera.SetFov(render.GetFovX(), render.GetFovY());
        camera.SetWideKoef(render.GetWideKoefX(), render.GetWideKoefY());
        camera.SetFar(1110.0f);
        camera.SetNear(0.1f);
        camera.SetPosition3D(qmxmath::Vec3(0.0f, 1010.0f, 0.0f));
        camera.SetDirection3D(qmxmath::Vec3(0.0f, -1.0f, 0.0f));
        camera.SetUp3D(qmxmath::Vec3(0.0f, 0.0f, 1.0f));
        config.InitRenderSystem(&render, L"en");
        config.InitTextManager(core.GetTextManager(), L"en");
        if (input.Init(&window) <= 0 ||
            !core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"))
            return Fail("the input or the particles did not start");
        CurrentUser = SUserInfo();
        CurrentUser.Name = L"Mara";
        return OpenMenu() && OpenWharf();
    }

    // One frame as the game's loop draws it, shown.
    void Frame(const std::function<void()>& draw) {
        qmxcore::CRenderSystem& render = *core.GetRenderSystem();
        core.GetWindowSystem()->PeekMessageWindow();
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(0xFF000000);
        render.Begin();
        draw();
        render.SetZEnable(0);
        render.End();
    }

    // The start screen after a few frames; the menu after the click, the skip and its fade.
    void ToStartScreen() {
        menu.ResetIntro();
        menu.UpdateIntro(0.0f, nullptr);
        for (int i = 0; i < 12; ++i)
            MenuStep();
    }
    void ToMenu() {
        ToStartScreen();
        Click();
        for (int i = 0; i < 4; ++i)
            MenuStep();
        Click();
        for (int i = 0; i < 60 && menu.GetMenuAlpha() < 1.0f; ++i)
            MenuStep();
    }
    bool MenuShown() const { return menu.GetIntroPhase() == 0 && menu.GetMenuAlpha() >= 1.0f; }

    std::string problem;
    CConfigApp config;
    qmxgame::CGameCore core{std::make_unique<qmxsdl::CGlRenderDevice>()};
    qmxgame::CCamera camera{&core};
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    qmxgame::CMouseCursor cursor{&core};
    CMainMenu menu{&core, nullptr};
    CGamePanel panel{&core, nullptr};
    CLogic logic;
    CBaseEpisod episod;
    qmxgame::CGUIForm form{&core, nullptr};
    CBaseRegion shed{&core};
    CBaseLevel wharf{&core};

private:
    bool Fail(const char* why) {
        problem = why;
        return false;
    }
    bool OpenMenu() {
        MainMenu = &menu;
        if (menu.Load(L"Data\\Interface\\MainMenu.xml", 11, 0) < 0)
            return Fail("the main menu did not load");
        menu.RefreshUserName();
        return true;
    }
    bool OpenWharf() {
        const std::wstring name = L"Back_Wharf.xml";
        if (panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0) != 0)
            return Fail("the game panel did not load");
        GamePanel = &panel;
        Logic = &logic;
        if (form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0) < 0 ||
            shed.Init(L"Data\\Regions\\Region_NetShed.xml") != 1)
            return Fail("the net shed did not load");
        RegionForm = &form;
        shed.SetName(L"Region_NetShed.xml");
        Regions = {&shed};
        CurrentUser.LogicSaveInfo.SadanieInfos[name].RegionEnd[L"Region_NetShed.xml"] = 0;
        if (wharf.Init(L"Data\\Level\\" + name) != 1)
            return Fail("the wharf did not load");
        wharf.SetName(name);
        if (wharf.AttachEpisode(&episod, nullptr) != 1 || wharf.Load(1) != 1 ||
            wharf.EnterBack(1) != 1)
            return Fail("the wharf was not entered");
        for (int i = 0; i < 20; ++i)
            wharf.Update(kStep, &cursor);
        return true;
    }
    void MenuStep() {
        core.GetWindowSystem()->PeekMessageWindow();
        input.Update();
        cursor.Update(kStep);
        menu.UpdateIntro(kStep, &cursor);
        menu.Update(kStep, &cursor);
    }
    void Click() {
        auto& window = static_cast<qmxsdl::CSdlWindowSystem&>(*core.GetWindowSystem());
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = window.GetWindowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = 20;
            event.button.y = 20;
            SDL_PushEvent(&event);
            SDL_PumpEvents();
            MenuStep();
        }
    }
};

// Opened once for the program: every run reuses the window and the loaded data.
CScreenWorld* World() {
    static CScreenWorld* world = [] {
        auto* opened = new CScreenWorld();
        opened->Open();
        return opened;
    }();
    return world;
}

void FrameRuns(benchmark::State& state, const std::function<bool(CScreenWorld&)>& prepare,
               const std::function<void(CScreenWorld&)>& draw) {
    CScreenWorld& world = *World();
    if (!world.problem.empty()) {
        state.SkipWithError(world.problem.c_str());
        return;
    }
    if (!prepare(world)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    qmxcore::CRenderSystem& render = *world.core.GetRenderSystem();
    auto& device = static_cast<qmxsdl::CGlRenderDevice&>(*render.GetDevice());
    render.SetSkipInvisibleDraws(state.range(0) != 0);
    device.SetSpecialisedPrograms(state.range(0) != 0);
    // Warm up: buffers grow and the driver compiles its shaders in the first frames.
    for (int i = 0; i < 5; ++i)
        world.Frame([&] { draw(world); });
    const uint64_t sent = render.GetDrawCount();
    const uint64_t skipped = render.GetSkippedDraws();
    const uint64_t specialised = device.GetSpecialisedDraws();
    for (auto _ : state)
        world.Frame([&] { draw(world); });
    const double frames = double(state.iterations());
    state.counters["draws sent/frame"] = double(render.GetDrawCount() - sent) / frames;
    state.counters["invisible skipped/frame"] = double(render.GetSkippedDraws() - skipped) / frames;
    state.counters["own program/frame"] =
        double(device.GetSpecialisedDraws() - specialised) / frames;
    render.SetSkipInvisibleDraws(true);
    device.SetSpecialisedPrograms(true);
}

// Each screen's frame on the old road (0) and the new (1), side by side, in CPU per frame.
void OnBothRoads(benchmark::internal::Benchmark* bench) {
    bench->ArgName("road")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->MinTime(2.0);
}

void BM_StartScreenFrame(benchmark::State& state) {
    FrameRuns(
        state,
        [](CScreenWorld& world) {
            world.ToStartScreen();
            return world.menu.GetIntroPhase() == 1;
        },
        [](CScreenWorld& world) { world.menu.Render(); });
}
BENCHMARK(BM_StartScreenFrame)->Apply(OnBothRoads);

void BM_MainMenuFrame(benchmark::State& state) {
    FrameRuns(
        state,
        [](CScreenWorld& world) {
            world.ToMenu();
            return world.MenuShown();
        },
        [](CScreenWorld& world) { world.menu.Render(); });
}
BENCHMARK(BM_MainMenuFrame)->Apply(OnBothRoads);

void BM_FirstSceneFrame(benchmark::State& state) {
    FrameRuns(
        state, [](CScreenWorld&) { return true; },
        [](CScreenWorld& world) {
            world.wharf.Render();
            world.panel.Render();
        });
}
BENCHMARK(BM_FirstSceneFrame)->Apply(OnBothRoads);

}  // namespace
