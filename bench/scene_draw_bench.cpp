// A 500-sprite scene: building it (loading each object's model) and drawing one frame of
// it, on the null device and on the OpenGL device. The draws report the heap allocations
// each one makes (a replaced global operator new counts them); a frame in steady state
// should make none. The OpenGL runs need a display (`xvfb-run -a`); without one they are
// reported as skipped. Items are objects, so the rates read per object.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/null/NullRenderDevice.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "support/CountedHeap.h"

namespace {

constexpr int kSprites = 500;
const wchar_t* const kNames[] = {L"Sprite_Opaque", L"Sprite_Half", L"Sprite_Edge", L"Sprite_Glow"};

std::wstring ModelFile() {
    return qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) +
                             "/tests/fixtures/models/desktop_scene.qmxm");
}

std::vector<std::unique_ptr<qmxgame::CStaticObject3D>> BuildScene(qmxgame::CGameCore& core,
                                                                  const std::wstring& file) {
    std::vector<std::unique_ptr<qmxgame::CStaticObject3D>> objects;
    objects.reserve(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        auto object = std::make_unique<qmxgame::CStaticObject3D>(&core);
        if (object->LoadModel(file.c_str(), kNames[i % 4], 8, 0) != 1) {
            return {};
        }
        // 60 x 60 sprites spread over the screen, overlapping by a third.
        object->SetScale({0.2f, 1.0f, 0.2f});
        object->SetPosition3D(
            {float(i % 25) * 40.0f - 500.0f, float(i) * 0.1f, float(i / 25) * 40.0f - 380.0f});
        object->SetAlpha(0.5f + 0.5f * float(i % 2));
        objects.push_back(std::move(object));
    }
    return objects;
}

void BM_BuildScene(benchmark::State& state) {
    qmxgame::CGameCore core(std::make_unique<qmxnull::CNullRenderDevice>());
    const std::wstring file = ModelFile();
    BuildScene(core, file);  // the model file is parsed once and kept
    for (auto _ : state) {
        auto objects = BuildScene(core, file);
        benchmark::DoNotOptimize(objects.data());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BuildScene);

// Frames of the whole scene; `window` opens a real window first (the OpenGL device).
void DrawFrames(benchmark::State& state, std::unique_ptr<qmxcore::CRenderDevice> device,
                bool window) {
    qmxgame::CGameCore core(std::move(device));
    qmxcore::CWindowSystem& windows = *core.GetWindowSystem();
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxcore::SDeviceParams params;
    int fullScreen = 0;
    if (window && windows.Init(L"Draw bench", L"QMX Class name", 104, params.width, params.height,
                               &fullScreen, nullptr, nullptr) < 0) {
        state.SkipWithError("skipped: no display for the OpenGL device (run under xvfb-run)");
        return;
    }
    if (render.Init(&windows, params) < 0) {
        state.SkipWithError("skipped: the device did not start");
        return;
    }
    if (auto* null = dynamic_cast<qmxnull::CNullRenderDevice*>(render.GetDevice())) {
        null->SetRecording(false);  // what the game runs with
    }
    auto objects = BuildScene(core, ModelFile());
    if (objects.empty()) {
        state.SkipWithError("fixture model missing");
        return;
    }
    qmxgame::CCamera camera(&core);
    camera.Update();
    render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
    render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
    auto frame = [&] {
        if (window) {
            windows.PeekMessageWindow();
        }
        render.Clear(0xFF000000);
        render.Begin();
        for (auto& object : objects) {
            object->Render();
        }
        render.End();
    };
    // Warm up: first frames grow buffers and pay for the driver's shader compiles.
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    const uint64_t drawsBefore = render.GetDrawCount();
    auto* gl = dynamic_cast<qmxsdl::CGlRenderDevice*>(render.GetDevice());
    const uint64_t stateCallsBefore = gl ? gl->GetStateCallsSent() : 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = benchheap::Allocations();
        frame();
        allocations += benchheap::Allocations() - before;
    }
    const double draws = double(render.GetDrawCount() - drawsBefore);
    state.counters["draws/frame"] = draws / double(state.iterations());
    state.counters["allocs/draw"] = draws > 0 ? double(allocations) / draws : 0.0;
    if (gl && draws > 0) {
        // State and uniform calls that reached GL; the rest matched what it already had.
        state.counters["gl state calls/draw"] =
            double(gl->GetStateCallsSent() - stateCallsBefore) / draws;
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_DrawFrameNull(benchmark::State& state) {
    DrawFrames(state, std::make_unique<qmxnull::CNullRenderDevice>(), false);
}
BENCHMARK(BM_DrawFrameNull)->Unit(benchmark::kMicrosecond);

void BM_DrawFrameOpenGL(benchmark::State& state) {
    DrawFrames(state, std::make_unique<qmxsdl::CGlRenderDevice>(), true);
}
BENCHMARK(BM_DrawFrameOpenGL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
