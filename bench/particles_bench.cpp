// Particle effects on the null device: a full 200-particle pool's frame (update, vertex fill,
// one draw), the demo's rain at its steady state, and one fire step at 64 x 64 beside
// 256 x 256. Heap allocations are counted through a replaced global operator new: a frame
// should make none.
#include <benchmark/benchmark.h>

#include <string>

#include "Objects/Fire.h"
#include "Objects/Points.h"
#include "Objects/RORain.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"
#include "support/CountedHeap.h"

namespace {

// A game core reading the demo's data from the source tree, with its render settings.
struct SDemoCore {
    SDemoCore() {
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        qmxcore::CRenderSystem& render = *core.GetRenderSystem();
        render.Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
        render.LoadSetingsFromXml(L"Data\\BaseSetings.xml", 1);
        qmxcore::SeedRandom(5);
    }
    qmxgame::CGameCore core;
};

// Frames timed and their allocations counted per frame.
template <typename Frame>
void RunFrames(benchmark::State& state, qmxgame::CGameCore& core, Frame frame) {
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = benchheap::Allocations();
        frame();
        core.GetRenderSystem()->Begin();
        core.GetRenderSystem()->End();
        allocations += benchheap::Allocations() - before;
    }
    state.counters["allocs/frame"] =
        state.iterations() > 0 ? double(allocations) / double(state.iterations()) : 0.0;
}

float PoolSize(float x) {
    return 20.0f + 10.0f * x;
}

void BM_FullPoolFrame(benchmark::State& state) {
    SDemoCore demo;
    PointsSystem pool(&demo.core);
    SPointsSystemParams params;
    params.Texture = L"FX_part_fire_x32_2.tga";
    params.Size = 200;
    params.Life = -2.0f;  // they never die: the pool stays full
    params.Gravity = {0.0f, 0.0f, 20.0f};
    params.Drag = 0.01f;
    params.SizeCurve = PoolSize;
    if (pool.Init(params) == 0) {
        state.SkipWithError("the pool did not initialise");
        return;
    }
    for (int i = 0; i < 200; ++i)
        pool.Emit(float(i), 0.0f, 0.0f, 1.0f, 0.0f, 5.0f, 0.0f, 0.5f);
    RunFrames(state, demo.core, [&pool] {
        pool.UpdateParticles(0.016f);
        pool.Render();
    });
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FullPoolFrame);

void BM_RainSteadyState(benchmark::State& state) {
    SDemoCore demo;
    const std::string xml =
        R"(<Properties Texture="rain_streak.png" T="1.1" dt="0.01" VzMin="-1300" VzMax="-950"/>)";
    TiXmlDocument document;
    qmxxml::ParseDocument(document, xml.data(), xml.size(), L"bench");
    CRORain rain(&demo.core);
    rain.Load(document.RootElement(), L"", 2, 0);
    if (rain.GetPool() == nullptr) {
        state.SkipWithError("the rain has no pool");
        return;
    }
    for (int i = 0; i < 200; ++i)
        rain.Update(0.016f);
    RunFrames(state, demo.core, [&rain] {
        rain.Update(0.016f);
        rain.Render();
    });
    state.counters["drops"] = rain.GetPool()->GetCount();
}
BENCHMARK(BM_RainSteadyState);

void BM_FireStep(benchmark::State& state) {
    SDemoCore demo;
    const int side = static_cast<int>(state.range(0));
    const std::string xml = R"(<Properties NameModel="S_crate_1" DeltaTime="0.05" TSizeX=")" +
                            std::to_string(side) + R"(" TSizeY=")" + std::to_string(side) +
                            R"(" KoefRand="0.5"/>)";
    TiXmlDocument document;
    qmxxml::ParseDocument(document, xml.data(), xml.size(), L"bench");
    CFire fire(&demo.core);
    if (fire.Load(document.RootElement(), L"Back_Wharf.qmxm", 0, 0) < 0) {
        state.SkipWithError("the fire did not load");
        return;
    }
    RunFrames(state, demo.core, [&fire] {
        fire.Update(0.05f);  // one step and the texture's upload
        fire.Render();
    });
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_FireStep)->Arg(64)->Arg(256);

}  // namespace
