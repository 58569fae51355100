// Frames of drifting clouds and sea sparkles on the null device: 10 clouds of 20 particles
// moved by their matrices alone, the same with one spinning particle a cloud (its vertices
// rewritten), and the update in which a cloud leaves and every later cloud is written again;
// 1,000 sparkle points at a fifth of them lit. Heap allocations are counted: a frame should make
// none.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Objects/Oblaka.h"
#include "Objects/ROBliki.h"
#include "qmxcore/MeshPoint.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"
#include "support/CountedHeap.h"

namespace {

enum ECloudFrame { kPlain = 0, kSpinning = 1, kLeaving = 2 };

void OpenFixtures(qmxgame::CGameCore& core) {
    qmxfile::CFileSystem& files = *core.GetFileSystem();
    files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
    files.InsertPath(L"tests\\fixtures\\models\\", 0, qmxfile::FILE_TYPE_MODEL);
    files.InsertPath(L"tests\\fixtures\\models\\", 0, qmxfile::FILE_TYPE_TEXTURE);
    core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
}

template <class T>
bool LoadSkyEffect(T& effect, const std::string& xml) {
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, xml.data(), xml.size(), L"bench"))
        return false;
    return effect.Load(document.RootElement(), L"light_effects.qmxm", 0, 0) >= 0;
}

void BM_CloudsFrame(benchmark::State& state) {
    qmxgame::CGameCore core;
    OpenFixtures(core);
    const auto kind = static_cast<ECloudFrame>(state.range(0));
    // The buffer holds 10 x 20 particles; the clouds are filled to 20 below.
    const std::string spin = kind == kSpinning ? R"( MinSpeedAngle="0.3")" : "";
    const std::string xml =
        R"(<Properties NameModel="CloudArea" Texture="red.png" CountCadr="4" )"
        R"(MaxCountOblaka="10" BeginCountOblaka="10"><Veter MinSila="0.001" MaxSila="0.001">)"
        R"(<Dir x="1"/></Veter><Oblako H="40" W="100" MaxCountPart="20"/>)"
        R"(<Particle H="20" W="30" MinAlpha="0.5" MaxAlpha="1")" +
        spin + "/></Properties>";
    COblaka clouds(&core);
    if (!LoadSkyEffect(clouds, xml) || clouds.GetClouds().size() != 10) {
        state.SkipWithError("the fixture's cloud area did not load");
        return;
    }
    // Every cloud at 20 particles (and in the spinning case, its first particle spinning).
    std::vector<SCloud>& sky = clouds.GetClouds();
    for (SCloud& cloud : sky) {
        cloud.Particles.resize(20, cloud.Particles.front());
        for (SCloudParticle& particle : cloud.Particles)
            particle.Spin = 0.0f;
        cloud.Spinning = kind == kSpinning ? 1 : 0;
        if (kind == kSpinning)
            cloud.Particles.front().Spin = 0.3f;
    }
    const SCloud spare = sky.back();
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    uint64_t allocations = 0;
    for (auto _ : state) {
        if (kind == kLeaving) {
            state.PauseTiming();
            if (sky.size() < 10)
                sky.push_back(spare);
            sky.front().Position.x = 1e6f;
            state.ResumeTiming();
        }
        const uint64_t before = benchheap::Allocations();
        clouds.Update(0.016f);
        render.Begin();
        clouds.Render();
        render.End();
        allocations += benchheap::Allocations() - before;
    }
    state.counters["particles"] = 200.0;
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_CloudsFrame)->Arg(kPlain)->Arg(kSpinning)->Arg(kLeaving);

void BM_SparklesFrame(benchmark::State& state) {
    qmxgame::CGameCore core;
    OpenFixtures(core);
    CROBliki sparkles(&core);
    const std::string xml = R"(<Properties NameModel="S_Spark" NameSpline="P_Sea" T="0.8" )"
                            R"(ProcentVisible="20" Alpha="0.6" MinScale="0.5" MaxScale="1.5"/>)";
    if (!LoadSkyEffect(sparkles, xml) || sparkles.GetPointModel() == nullptr ||
        sparkles.GetPointModel()->GetCountPoint() != 1000) {
        state.SkipWithError("the fixture's sea points did not load");
        return;
    }
    for (int i = 0; i < 120; ++i)
        sparkles.Update(0.016f);
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = benchheap::Allocations();
        sparkles.Update(0.016f);
        render.Begin();
        sparkles.Render();
        render.End();
        allocations += benchheap::Allocations() - before;
    }
    state.counters["lit"] = double(sparkles.GetCount());
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_SparklesFrame);

}  // namespace
