// Frames per second of a 500-sprite scene, drawn on the OpenGL device (Mesa llvmpipe
// under Xvfb in CI machines) and on the null device, in one run. It opens a real window:
// run it under a display, e.g. `xvfb-run -a build/release/bench/render_bench`.
// The "cpus" counter is how many processors the drawing thread may use: the game pins no
// thread, so it is every one the process has.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/null/NullRenderDevice.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "platform/ThreadPriority.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

constexpr int kSprites = 500;

void DrawFrames(benchmark::State& state, std::unique_ptr<qmxcore::CRenderDevice> device) {
    qmxgame::CGameCore core(std::move(device));
    qmxcore::CWindowSystem& window = *core.GetWindowSystem();
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    int fullScreen = 0;
    qmxcore::SDeviceParams params;
    if (window.Init(L"Render bench", L"QMX Class name", 104, params.width, params.height,
                    &fullScreen, nullptr, nullptr) < 0 ||
        render.Init(&window, params) < 0) {
        state.SkipWithError("no window or device (run under a display)");
        return;
    }
    if (auto* null = dynamic_cast<qmxnull::CNullRenderDevice*>(render.GetDevice())) {
        null->SetRecording(false);
    }
    state.counters["cpus"] = platform::CountCurrentThreadProcessors();
    const std::wstring file =
        qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/desktop_scene.qmxm");
    const wchar_t* const names[] = {L"Sprite_Opaque", L"Sprite_Half", L"Sprite_Edge",
                                    L"Sprite_Glow"};
    std::vector<std::unique_ptr<qmxgame::CStaticObject3D>> sprites;
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = std::make_unique<qmxgame::CStaticObject3D>(&core);
        if (sprite->LoadModel(file.c_str(), names[i % 4], 8, 0) != 1) {
            state.SkipWithError("fixture model missing");
            return;
        }
        // 60 x 60 sprites spread over the screen, overlapping by a third.
        sprite->SetScale({0.2f, 1.0f, 0.2f});
        sprite->SetPosition3D(
            {float(i % 25) * 40.0f - 500.0f, float(i) * 0.1f, float(i / 25) * 40.0f - 380.0f});
        sprite->SetAlpha(0.5f + 0.5f * float(i % 2));
        sprites.push_back(std::move(sprite));
    }
    qmxgame::CCamera camera(&core);
    camera.Update();
    render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
    render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
    auto frame = [&] {
        window.PeekMessageWindow();
        render.Clear(0xFF000000);
        render.Begin();
        for (const auto& sprite : sprites) {
            sprite->Render();
        }
        render.End();
    };
    // The first frames pay for the driver's shader compiles (one per state combination).
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    const uint64_t drawsBefore = render.GetDrawCount();
    for (auto _ : state) {
        frame();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] =
        double(render.GetDrawCount() - drawsBefore) / double(state.iterations());
}

void BM_Frame500SpritesOpenGL(benchmark::State& state) {
    DrawFrames(state, std::make_unique<qmxsdl::CGlRenderDevice>());
}
BENCHMARK(BM_Frame500SpritesOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_Frame500SpritesNull(benchmark::State& state) {
    DrawFrames(state, std::make_unique<qmxnull::CNullRenderDevice>());
}
BENCHMARK(BM_Frame500SpritesNull)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
