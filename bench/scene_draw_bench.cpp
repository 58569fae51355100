// A 500-sprite scene on the null device: building it (loading each object's model) and
// drawing one frame of it. Items are objects, so the rates read per object.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/null/NullRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

constexpr int kSprites = 500;
const wchar_t* const kNames[] = {L"Sprite_Red", L"Sprite_Green", L"Sprite_Blue"};

std::wstring ModelFile() {
    return qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) +
                             "/tests/fixtures/models/three_sprites.qmxm");
}

std::vector<std::unique_ptr<qmxgame::CStaticObject3D>> BuildScene(qmxgame::CGameCore& core,
                                                                  const std::wstring& file) {
    std::vector<std::unique_ptr<qmxgame::CStaticObject3D>> objects;
    objects.reserve(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        auto object = std::make_unique<qmxgame::CStaticObject3D>(&core);
        object->LoadModel(file.c_str(), kNames[i % 3], 8, 0);
        object->SetPosition3D({static_cast<float>(i % 25) * 50.0f - 600.0f,
                               static_cast<float>(i % 7),
                               static_cast<float>(i / 25) * 45.0f - 450.0f});
        objects.push_back(std::move(object));
    }
    return objects;
}

void BM_BuildScene(benchmark::State& state) {
    qmxgame::CGameCore core;
    const std::wstring file = ModelFile();
    BuildScene(core, file);  // the model file is parsed once and kept
    for (auto _ : state) {
        auto objects = BuildScene(core, file);
        benchmark::DoNotOptimize(objects.data());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BuildScene);

void BM_DrawFrame(benchmark::State& state) {
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    auto& device = *static_cast<qmxnull::CNullRenderDevice*>(render.GetDevice());
    render.Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
    auto objects = BuildScene(core, ModelFile());
    for (auto _ : state) {
        device.ClearDraws();
        render.Clear(0xFF000000);
        render.Begin();
        for (auto& object : objects) {
            object->Render();
        }
        render.End();
        benchmark::DoNotOptimize(device.GetDraws().data());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_DrawFrame);

}  // namespace
