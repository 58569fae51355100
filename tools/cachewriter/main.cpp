// episode_cache_writer DATA_ROOT [EPISODE_XML...]
// Writes the cache of each episode beside its XML in DATA_ROOT/DataLoc/Episodes/: of the
// files named, or of every episode that DATA_ROOT/Data/Logic/logic.xml lists. The cache
// holds what the game would read from the XML, so a cache written here loads equal.
#include <iostream>
#include <string>
#include <vector>

#include "DataTool.h"
#include "Logic/EpisodCacheWriter.h"
#include "qmxcore/WideText.h"

int main(int argc, char** argv) {
    std::vector<std::wstring> names;
    if (!EnterDataRoot(argc, argv, "episode_cache_writer DATA_ROOT [EPISODE_XML...]", names))
        return 2;
    if (names.empty() && !ListLogicEpisodes(L"Data\\Logic\\logic.xml", names)) {
        std::cerr << "cannot read Data/Logic/logic.xml\n";
        return 1;
    }
    return WriteEach(names, WriteEpisodCache);
}
