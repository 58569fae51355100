// A 500-object scene's logic file read by the XML road and from its binary twin, side by
// side. The twin exists because it is faster; the ratio of the two times says by how much.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Levels/BackTwin.h"
#include "Levels/BaseBack.h"
#include "qmxcore/WideText.h"

namespace {

constexpr int kObjects = 500;

struct SBenchScene {
    std::filesystem::path folder;
    std::wstring xmlOnly;
    std::wstring withTwin;

    SBenchScene() {
        folder = std::filesystem::temp_directory_path() / "lw_scene_load_bench";
        std::filesystem::create_directories(folder);
        std::string xml =
            "<Level FileRender=\"Back_Bench.qmxm\" FileTriangle=\"Back_Bench.qmxt\">\n"
            "  <RenderObject>\n";
        for (int i = 0; i < kObjects; ++i)
            xml += "    <Object NameModel=\"S_object_" + std::to_string(i) +
                   "\" TriangleModel=\"T_object_" + std::to_string(i) + "\"/>\n";
        xml += "  </RenderObject>\n  <Info>\n    <find>\n";
        for (int i = 0; i < kObjects / 2; i += 2)
            xml += "      <Object Name=\"find_" + std::to_string(i) + "\" ind=\"" +
                   std::to_string(i) + "\" ind_sel=\"" + std::to_string(i + 1) + "\"/>\n";
        xml += "    </find>\n    <sfind>\n";
        for (int i = kObjects / 2; i + 4 < kObjects; i += 5) {
            xml += "      <Object Name=\"pieces_" + std::to_string(i) + "\">\n";
            for (int p = 0; p < 5; ++p)
                xml += "        <Kusok num=\"" + std::to_string(p + 1) + "\" ind=\"" +
                       std::to_string(i + p) + "\"/>\n";
            xml += "      </Object>\n";
        }
        xml += "    </sfind>\n  </Info>\n</Level>\n";
        for (const char* name : {"Back_Xml.xml", "Back_Twin.xml"})
            std::ofstream(folder / name, std::ios::binary) << xml;
        xmlOnly = qmxcore::FromUtf8((folder / "Back_Xml.xml").string());
        withTwin = qmxcore::FromUtf8((folder / "Back_Twin.xml").string());
        std::vector<uint8_t> bytes;
        std::wstring problem;
        if (BuildBackTwin(nullptr, withTwin, bytes, problem))
            std::ofstream(folder / "Back_Twin.dat", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
    }
    ~SBenchScene() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

const SBenchScene& Scene() {
    static SBenchScene scene;
    return scene;
}

void LoadScene(benchmark::State& state, const std::wstring& path) {
    for (auto _ : state) {
        CBaseBack back(nullptr);
        const int loaded = back.LoadLogic(path);
        if (loaded == 0 || back.GetRenderObjects().size() != kObjects) {
            state.SkipWithError("the scene did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
}

void BM_SceneFromXml(benchmark::State& state) {
    LoadScene(state, Scene().xmlOnly);
}
BENCHMARK(BM_SceneFromXml)->Unit(benchmark::kMicrosecond);

void BM_SceneFromTwin(benchmark::State& state) {
    LoadScene(state, Scene().withTwin);
}
BENCHMARK(BM_SceneFromTwin)->Unit(benchmark::kMicrosecond);

}  // namespace
