// One frame of a swaying tree on the null device, gusts blowing: its springs integrated, its
// matrices chained and its branches drawn, for a tree of 50 branches beside one of 5. Heap
// allocations are counted through a replaced global operator new: a frame should make none.
#include <benchmark/benchmark.h>

#include <string>

#include "Objects/Derevo.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"
#include "support/CountedHeap.h"

namespace {

// A trunk with `boughs` boughs of `twigs` twigs each, on the fixture's branch meshes.
std::string TreeXml(int boughs, int twigs) {
    std::string xml = R"(<Properties KoefSopr="0.02"><Korni><Koren NameModel="Trunk" )"
                      R"(KoefUprugosti="0.6">)";
    for (int b = 0; b < boughs; ++b) {
        xml += R"(<Child NameModel="Branch_Near" KoefUprugosti="0.5">)";
        for (int t = 0; t < twigs; ++t)
            xml += R"(<Child NameModel="Branch_Tip" KoefUprugosti="0.4"/>)";
        xml += "</Child>";
    }
    xml += R"(</Koren></Korni><Veter MinDTime="0.5" MaxDTime="2" MinTimeSila="0.5" )"
           R"(MaxTimeSila="1.5" MinSila="0.5" MaxSila="2" ValueReverse="0.3"><Dir x="1"/>)"
           R"(</Veter></Properties>)";
    return xml;
}

void BM_TreeFrame(benchmark::State& state) {
    qmxgame::CGameCore core;
    qmxfile::CFileSystem& files = *core.GetFileSystem();
    files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
    files.InsertPath(L"tests\\fixtures\\models\\", 0, qmxfile::FILE_TYPE_MODEL);
    files.InsertPath(L"tests\\fixtures\\models\\", 0, qmxfile::FILE_TYPE_TEXTURE);
    core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
    const int boughs = static_cast<int>(state.range(0));
    const int twigs = static_cast<int>(state.range(1));
    const std::string xml = TreeXml(boughs, twigs);
    TiXmlDocument document;
    qmxxml::ParseDocument(document, xml.data(), xml.size(), L"bench");
    CDerevo tree(&core);
    tree.Load(document.RootElement(), L"sky_effects.qmxm", 0, 0);
    const size_t branches = static_cast<size_t>(1 + boughs * (1 + twigs));
    if (tree.GetDrawList().size() != branches) {
        state.SkipWithError("the fixture's branches did not load");
        return;
    }
    tree.PushBranch(L"Branch_Tip", qmxmath::Vec3{1.0f, 0.0f, 0.0f}, 1.0f, 1e9f);
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = benchheap::Allocations();
        tree.Update(0.016f);
        render.Begin();
        tree.Render();
        render.End();
        allocations += benchheap::Allocations() - before;
    }
    state.counters["branches"] = double(branches);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
// 1 + 7 x (1 + 6) = 50 branches; 1 + 2 x (1 + 1) = 5.
BENCHMARK(BM_TreeFrame)->Args({7, 6})->Args({2, 1});

}  // namespace
