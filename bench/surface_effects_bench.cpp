// One frame of the surface effects on the null device: a reflection rippled on a grid of
// 16 x 32 cells (every update rewrites its mesh) beside a scrolled texture, updated and drawn.
// Heap allocations are counted through a replaced global operator new: a frame should make
// none.
#include <benchmark/benchmark.h>

#include <string>

#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"
#include "support/CountedHeap.h"

namespace {

// The effect loaded from `<Properties attributes/>` on the fixture model.
template <class T>
bool LoadSurfaceEffect(T& effect, const std::string& attributes) {
    const std::string xml = "<Properties " + attributes + "/>";
    TiXmlDocument document;
    qmxxml::ParseDocument(document, xml.data(), xml.size(), L"bench");
    return effect.Load(document.RootElement(), L"surface_effects.qmxm", 0, 0) >= 0 &&
           effect.GetHeldModel().Get() != nullptr;
}

void BM_RippleAndScrollFrame(benchmark::State& state) {
    qmxgame::CGameCore core;
    qmxfile::CFileSystem& files = *core.GetFileSystem();
    files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
    files.InsertPath(L"tests\\fixtures\\models\\", 0, qmxfile::FILE_TYPE_MODEL);
    files.InsertPath(L"tests\\fixtures\\models\\", 0, qmxfile::FILE_TYPE_TEXTURE);
    core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
    CROOtragenie ripple(&core);
    CROMoveTexture sea(&core);
    if (!LoadSurfaceEffect(ripple, R"(NameModel="Ripple_16x32" StopProcent="150")") ||
        !LoadSurfaceEffect(sea, R"(NameModel="Quad" Vu="0.3" Vv="0.1" AsOverlay="2")")) {
        state.SkipWithError("the fixture's grid or quad did not load");
        return;
    }
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = benchheap::Allocations();
        // Past the ripple's step, so every frame rewrites its 561 vertices.
        ripple.Update(0.034f);
        sea.Update(0.034f);
        render.Begin();
        ripple.Render();
        sea.Render();
        render.End();
        allocations += benchheap::Allocations() - before;
    }
    state.counters["vertices"] = double(ripple.GetRestX().size());
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_RippleAndScrollFrame);

}  // namespace
