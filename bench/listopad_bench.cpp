// One frame of falling leaves on the null device: every leaf updated, then every leaf drawn.
// 100 leaves beside 1000, sharing at most ten models; items are leaves, so the rates read per
// leaf and should stay flat as the count grows.
#include <benchmark/benchmark.h>

#include <string>

#include "Objects/ROListopad.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace {

void BM_ListopadFrame(benchmark::State& state) {
    const int leaves = static_cast<int>(state.range(0));
    qmxgame::CGameCore core;
    qmxfile::CFileSystem& files = *core.GetFileSystem();
    files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
    files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
    files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
    core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
    qmxcore::SeedRandom(3);
    std::string xml = "<Properties Num=\"" + std::to_string(leaves) + "\"";
    for (int n = 1; n <= CROListopad::kMaxModels; ++n)
        xml += " M" + std::to_string(n) + "=\"MM_leaf" + std::to_string(1 + n % 2) + "\"";
    xml += "/>";
    TiXmlDocument document;
    qmxxml::ParseDocument(document, xml.data(), xml.size(), L"bench");
    CROListopad effect(&core);
    if (effect.Load(document.RootElement(), L"V_MM.qmxm", 0, 0) < 0) {
        state.SkipWithError("the demo's leaf models did not load");
        return;
    }
    for (auto _ : state) {
        effect.Update(0.016f);
        effect.Render();
        core.GetRenderSystem()->Begin();
        core.GetRenderSystem()->End();
    }
    state.SetItemsProcessed(state.iterations() * leaves);
}
BENCHMARK(BM_ListopadFrame)->Arg(100)->Arg(1000);

}  // namespace
