// The wharf's keyframe animations on the null device: the crane hook read from its ".anim"
// cache beside the same hook read from the XML (baking its parent's rope scroll), and one frame
// of the pennant (an update that rewrites its vertices, then its draws), whose heap
// allocations are counted through a replaced global operator new: a frame should make none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Objects/MaxAnim.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"
#include "support/CountedHeap.h"

namespace {

// A game core reading the demo's data from the source tree, or from a copy of the animation
// folder without its caches.
struct SWharfCore {
    explicit SWharfCore(const std::wstring& root) {
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(root);
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
    }
    qmxgame::CGameCore core;
};

bool LoadCrane(CMaxAnim& animation, const char* node) {
    const std::string xml =
        std::string(R"(<Properties NameModel=")") + node +
        R"(" FileModel="Back_Wharf.qmxm"><Anim FileAnim="Data\Animation\wharf.xml" NameAnim=")" +
        node + R"("/></Properties>)";
    TiXmlDocument document;
    qmxxml::ParseDocument(document, xml.data(), xml.size(), L"bench");
    return animation.Load(document.RootElement(), L"", 0, 0) >= 0 &&
           !animation.GetSamples().empty();
}

void BM_HookLoad(benchmark::State& state) {
    const bool fromCache = state.range(0) != 0;
    std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
    std::filesystem::path scratch;
    if (!fromCache) {
        // The XML without its cache, and the model, in a folder of their own.
        namespace fs = std::filesystem;
        scratch = fs::temp_directory_path() / "lw_max_anim_bench";
        const fs::path source(LW_SOURCE_DIR);
        for (const char* file : {"Data/Animation/wharf.xml", "Data/Models/Back_Wharf.qmxm"}) {
            fs::create_directories((scratch / file).parent_path());
            fs::copy_file(source / file, scratch / file, fs::copy_options::overwrite_existing);
        }
        root = qmxcore::FromUtf8(scratch.string());
    }
    SWharfCore wharf(root);
    for (auto _ : state) {
        CMaxAnim hook(&wharf.core);
        if (!LoadCrane(hook, "S_crane_hook")) {
            state.SkipWithError("the hook's animation did not load");
            break;
        }
        benchmark::DoNotOptimize(hook.GetSamples().data());
    }
    if (!scratch.empty())
        std::filesystem::remove_all(scratch);
    state.SetLabel(fromCache ? "from its cache" : "from the XML");
}
BENCHMARK(BM_HookLoad)->Arg(1)->Arg(0);

void BM_PennantFrame(benchmark::State& state) {
    SWharfCore wharf(qmxcore::FromUtf8(LW_SOURCE_DIR));
    CMaxAnim pennant(&wharf.core);
    if (!LoadCrane(pennant, "S_crane_pennant") || pennant.HasVertices() == 0) {
        state.SkipWithError("the pennant's animation did not load with its vertices");
        return;
    }
    pennant.PlayLoop();
    qmxcore::CRenderSystem& render = *wharf.core.GetRenderSystem();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = benchheap::Allocations();
        pennant.Update(0.016f);
        render.Begin();
        pennant.Render();
        render.End();
        allocations += benchheap::Allocations() - before;
    }
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_PennantFrame);

}  // namespace
