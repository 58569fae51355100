// episode_cache_writer DATA_ROOT [EPISODE_XML...]
// Writes the cache of each episode beside its XML in DATA_ROOT/DataLoc/Episodes/: of the
// files named, or of every episode that DATA_ROOT/Data/Logic/logic.xml lists. The cache
// holds what the game would read from the XML, so a cache written here loads equal.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Logic/EpisodCacheWriter.h"
#include "qmxcore/WideText.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: episode_cache_writer DATA_ROOT [EPISODE_XML...]\n";
        return 2;
    }
    std::error_code error;
    std::filesystem::current_path(argv[1], error);
    if (error) {
        std::cerr << "cannot enter " << argv[1] << ": " << error.message() << "\n";
        return 2;
    }
    std::vector<std::wstring> names;
    for (int i = 2; i < argc; ++i)
        names.push_back(qmxcore::FromUtf8(argv[i]));
    if (names.empty() && !ListLogicEpisodes(L"Data\\Logic\\logic.xml", names)) {
        std::cerr << "cannot read Data/Logic/logic.xml\n";
        return 1;
    }
    int failed = 0;
    for (const std::wstring& name : names) {
        std::wstring written;
        std::wstring problem;
        if (WriteEpisodCache(name, written, problem)) {
            std::cout << "wrote " << qmxcore::ToUtf8(written) << "\n";
        } else {
            std::cerr << qmxcore::ToUtf8(name) << ": " << qmxcore::ToUtf8(problem) << "\n";
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
