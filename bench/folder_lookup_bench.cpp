// A file that is not there, looked for in folders of 10 to 10,000 files: the cost of every
// search path tried, of the twin probe of a scene without a twin, of a texture first looked
// for beside its model. After the first miss the time should not grow with the folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/Paths.h"
#include "qmxcore/WideText.h"

namespace {

struct SFolders {
    std::map<int, std::string> byCount;

    ~SFolders() {
        for (const auto& [count, folder] : byCount) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }

    const std::string& Get(int count) {
        auto found = byCount.find(count);
        if (found != byCount.end())
            return found->second;
        char pattern[] = "/tmp/lw_folder_bench_XXXXXX";
        const std::string folder = ::mkdtemp(pattern) ? pattern : "/tmp";
        for (int i = 0; i < count; ++i)
            std::ofstream(folder + "/Texture_" + std::to_string(i) + ".png") << "x";
        // A folder left alone for a while, as the game's data folders are.
        const time_t moment = ::time(nullptr) - 60;
        const timespec times[2] = {{moment, 0}, {moment, 0}};
        ::utimensat(AT_FDCWD, folder.c_str(), times, 0);
        return byCount.emplace(count, folder).first->second;
    }
};

SFolders& Folders() {
    static SFolders folders;
    return folders;
}

void BM_MissInFolder(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::wstring missing = qmxcore::FromUtf8(Folders().Get(count)) + L"/NoSuch.png";
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::FileExists(missing));
    state.SetComplexityN(count);
}
BENCHMARK(BM_MissInFolder)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// A file there, asked for in another case than it is stored in.
void BM_OtherCaseInFolder(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::wstring name = qmxcore::FromUtf8(Folders().Get(count)) + L"/TEXTURE_5.PNG";
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::FileExists(name));
    state.SetComplexityN(count);
}
BENCHMARK(BM_OtherCaseInFolder)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
