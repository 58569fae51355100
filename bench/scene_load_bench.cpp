// A 500-object scene's logic file read by the XML road and from its binary twin, side by
// side, and beside them a plain read and copy of the twin's bytes: the floor the twin road
// is measured against. The twin exists because it is faster; the ratios say by how much.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Paths.h"

#include "Levels/BackTwin.h"
#include "Levels/BaseBack.h"
#include "qmxcore/WideText.h"

namespace {

// Writes one generated scene into a temporary folder under two names, puts a binary .dat beside
// the second, and times loading both .xml paths through the same function. The first call to
// Scene() builds the folder before that benchmark's timed loop starts, so the cost is not
// measured, and the folder is removed at normal program exit. The benchmarks share this fixture
// and only read it.
constexpr int kObjects = 500;

struct SBenchScene {
    std::filesystem::path folder;
    std::wstring xmlOnly;
    std::wstring withTwin;
    std::wstring twin;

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
        // Pairs each even index with the next one: i = 0 gives ind 0 and ind_sel 1, and the last,
        // i = 248, gives 248 and 249. That makes 125 entries over the first half of the objects.
        for (int i = 0; i < kObjects / 2; i += 2)
            xml += "      <Object Name=\"find_" + std::to_string(i) + "\" ind=\"" +
                   std::to_string(i) + "\" ind_sel=\"" + std::to_string(i + 1) + "\"/>\n";
        xml += "    </find>\n    <sfind>\n";
        // Groups of five take the second half: i = 250 covers 250 to 254 and i = 495 covers 495 to
        // 499. The test on i + 4 keeps a group from naming an object past the end.
        for (int i = kObjects / 2; i + 4 < kObjects; i += 5) {
            xml += "      <Object Name=\"pieces_" + std::to_string(i) + "\">\n";
            for (int p = 0; p < 5; ++p)
                xml += "        <Kusok num=\"" + std::to_string(p + 1) + "\" ind=\"" +
                       std::to_string(i + p) + "\"/>\n";
            xml += "      </Object>\n";
        }
        xml += "    </sfind>\n  </Info>\n</Level>\n";
        // Each stream is a temporary, closed at the end of its statement, so the file is complete
        // before BuildBackTwin gets its path.
        for (const char* name : {"Back_Xml.xml", "Back_Twin.xml"})
            std::ofstream(folder / name, std::ios::binary) << xml;
        xmlOnly = qmxcore::FromUtf8((folder / "Back_Xml.xml").string());
        withTwin = qmxcore::FromUtf8((folder / "Back_Twin.xml").string());
        twin = qmxcore::FromUtf8((folder / "Back_Twin.dat").string());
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
        // A new object per iteration; its construction and destruction are part of the measured
        // time.
        CBaseBack back(nullptr);
        const int loaded = back.LoadLogic(path);
        // A failed or short load could pass for a fast one, so it ends the run with an error.
        // SkipWithError does not leave the loop by itself, hence the break.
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

// The same bytes read as the twin road reads them, and copied once into memory of their own.
void BM_TwinBytesReadAndCopied(benchmark::State& state) {
    const std::wstring& path = Scene().twin;
    for (auto _ : state) {
        std::vector<unsigned char> bytes;
        if (!platform::ReadWholeFile(path, bytes) || bytes.empty()) {
            state.SkipWithError("the twin was not written");
            break;
        }
        std::vector<unsigned char> copy(bytes.begin(), bytes.end());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwinBytesReadAndCopied)->Unit(benchmark::kMicrosecond);

}  // namespace
