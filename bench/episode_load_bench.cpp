// Episode loading from XML and from its cache, side by side: the demo episode and a
// generated one of 2,000 actions. Each case is a game folder in a temporary directory,
// with or without the cache; the benchmark reads its logic.xml as the game does.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Logic/EpisodCache.h"
#include "Logic/EpisodCacheWriter.h"
#include "Logic/Logic.h"
#include "qmxcore/DebugLog.h"

namespace fs = std::filesystem;

namespace {

// The parent folders are made first because an ofstream does not create them. The stream is a
// temporary that closes at the end of its statement, so the text is in the file on return and can
// be read back at once.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// 200 episode actions, then 12 backs of 140 actions and two regions of 10 each: 2,120.
std::string GeneratedEpisode() {
    std::string xml = "<Episod Name=\"big\"><End Value=\"3\"/><Actions>";
    // The number i varies the shape: Ref cycles through 1 to 3, the sound through 0 to 16, and
    // each fourth action carries an if block. For i = 4 that gives Ref 2, sound 4 and the block;
    // for i = 17, Ref 3, sound 0 and no block.
    auto action = [](const std::string& name, int i) {
        std::string a = "<Action Name=\"" + name + "\" Ref=\"" + std::to_string(1 + i % 3) + "\">";
        if (i % 4 == 0)
            a += "<if Ret=\"0\"><Exist Type=\"Predmet\" par1=\"item_" + std::to_string(i) +
                 "\"/><Actions><Visible Type=\"TopText\" par1=\"tip_" + std::to_string(i) +
                 "\"/></Actions></if>";
        a += "<Visible Type=\"Obj\" par1=\"S_obj_" + std::to_string(i) +
             "\" par_i1=\"1\" par2=\"alpha+_0.5\"/>"
             "<Run Type=\"Sound\" par1=\"1_sound_" +
             std::to_string(i % 17) +
             "\" time=\"0.5\" time2=\"1.5\"/>"
             "<Open Type=\"Sadanie_simple\" par1=\"find\" par2=\"obj_" +
             std::to_string(i) + "\" key_tips=\"tip_obj_" + std::to_string(i) + "\"/></Action>";
        return a;
    };
    // Counts through the whole episode while the names restart in each back and region. The first
    // back's del_find_obj_0 therefore gets n = 200: Ref 3, sound 13 and an if block.
    int n = 0;
    for (int i = 0; i < 200; ++i)
        xml += action("e_action_" + std::to_string(i), n++);
    xml += "</Actions>";
    // A back uses up 160 numbers, so back b starts at 200 + 160 * b and the last action of all
    // gets 2119.
    for (int b = 0; b < 12; ++b) {
        xml += "<Back Name=\"Back_" + std::to_string(b) +
               ".xml\"><End Value=\"2\"/><Beg Value=\"1\"/><Actions>";
        for (int i = 0; i < 140; ++i)
            xml += action("del_find_obj_" + std::to_string(i), n++);
        xml += "</Actions>";
        for (int r = 0; r < 2; ++r) {
            xml += "<Region Name=\"Region_" + std::to_string(b) + "_" + std::to_string(r) +
                   ".xml\"><End Value=\"1\"/><Actions>";
            for (int i = 0; i < 10; ++i)
                xml += action("mc_part_" + std::to_string(i), n++);
            xml += "</Actions></Region>";
        }
        xml += "</Back>";
    }
    return xml + "</Episod>";
}

fs::path BenchRoot() {
    // The process id keeps two benchmark runs at the same time out of each other's folders. The
    // path is worked out anew on each call, so the clean-up needs no stored state.
    return fs::temp_directory_path() / ("lw_episode_bench_" + std::to_string(getpid()));
}

// The scratch folders go when the program ends.
struct SCleanup {
    ~SCleanup() {
        // With the error code remove_all reports a failure there instead of throwing out of a
        // destructor.
        std::error_code ignored;
        fs::remove_all(BenchRoot(), ignored);
    }
} gCleanup;

struct SCase {
    fs::path withCache;
    fs::path xmlOnly;
};

// Builds the game folder twice: the XML alone, and the XML with the cache beside it.
SCase MakeCase(const std::string& name,
               const std::vector<std::pair<std::string, std::string>>& files,
               const std::string& mainFile) {
    const fs::path root = BenchRoot() / name;
    SCase c{root / "dat", root / "xml"};
    // Both folders get the same files, so the cache written below is the only difference between
    // the two timings.
    for (const fs::path& dir : {c.withCache, c.xmlOnly}) {
        WriteText(dir / "Data/Logic/logic.xml",
                  "<Logic><Episodes><Episode XML=\"" + mainFile + "\"/></Episodes></Logic>");
        for (const auto& [file, text] : files)
            WriteText(dir / "DataLoc/Episodes" / file, text);
    }
    // The cache writer is given only a file name and no root, so the current folder decides which
    // copy it works on. That folder belongs to the whole process and is put back afterwards.
    const fs::path previous = fs::current_path();
    fs::current_path(c.withCache);
    std::wstring cachePath;
    std::wstring problem;
    // Widens the name character by character, which holds for plain ASCII names. mainFile must
    // also be one of the names in files.
    if (!WriteEpisodCache(std::wstring(mainFile.begin(), mainFile.end()), cachePath, problem))
        std::abort();
    fs::current_path(previous);
    return c;
}

std::string ReadSource(const std::string& path) {
    std::ifstream in(fs::path(LW_SOURCE_DIR) / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const SCase& DemoCase() {
    // Built once, on the first call. The benchmarks call this while preparing LoadFrom's argument,
    // so the building stays out of the timed loop, and the XML and cache runs share one case.
    static const SCase c =
        MakeCase("demo",
                 {{"ep1_wharf.xml", ReadSource("DataLoc/Episodes/ep1_wharf.xml")},
                  {"wharf_common.xml", ReadSource("DataLoc/Episodes/wharf_common.xml")}},
                 "ep1_wharf.xml");
    return c;
}

const SCase& LargeCase() {
    static const SCase c = MakeCase("large", {{"big.xml", GeneratedEpisode()}}, "big.xml");
    return c;
}

void LoadFrom(benchmark::State& state, const fs::path& root) {
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    for (auto _ : state) {
        // A new object each turn makes every load start from nothing; its construction and
        // destruction are part of the measured time.
        CLogic logic;
        // logic.xml lists exactly one episode, so any other count means the load failed, and its
        // time must not pass for a result.
        if (!logic.LoadLogic(L"Data\\Logic\\logic.xml") || logic.EpisodData.size() != 1)
            state.SkipWithError("episode did not load");
        // Keeps log entries from piling up over the iterations.
        qmxcore::CoreLog().ClearEntries();
        benchmark::DoNotOptimize(logic.EpisodData);
    }
    fs::current_path(previous);
}

void BM_DemoEpisodeFromXml(benchmark::State& state) {
    LoadFrom(state, DemoCase().xmlOnly);
}
void BM_DemoEpisodeFromCache(benchmark::State& state) {
    LoadFrom(state, DemoCase().withCache);
}
void BM_LargeEpisodeFromXml(benchmark::State& state) {
    LoadFrom(state, LargeCase().xmlOnly);
}
void BM_LargeEpisodeFromCache(benchmark::State& state) {
    LoadFrom(state, LargeCase().withCache);
}

// The unit changes only how times are printed: the demo shows microseconds and the large episode
// milliseconds, so convert before comparing them.
BENCHMARK(BM_DemoEpisodeFromXml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoEpisodeFromCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeEpisodeFromXml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeEpisodeFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
