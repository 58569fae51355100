// An episode whose files name the same include many times is read in work that grows with
// its distinct files, not with the number of ways to reach them. Reads are counted by the
// kernel (inotify open events), so the test sees every open whatever road the loader takes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EpisodFolder.h"
#include "Logic/EpisodCacheWriter.h"
#include "Logic/Logic.h"
#include "qmxcore/DebugLog.h"
#include "support/FileEventCounter.h"

namespace {

struct SEpisodFile {
    std::string name;
    std::vector<std::string> includes;
};

// Each file gets a back named after it, so what was read shows in the record too.
std::string EpisodXml(const SEpisodFile& file, bool main) {
    std::string xml = main ? "<E Name=\"bomb\">" : "<E>";
    for (const std::string& include : file.includes)
        xml += "<Level File=\"" + include + "\"/>";
    return xml + "<Back Name=\"" + file.name + "\"/></E>";
}

// A chain of `levels` + 1 files, each naming the next one `width` times.
std::vector<SEpisodFile> Chain(int levels, int width) {
    std::vector<SEpisodFile> files;
    for (int i = 0; i <= levels; ++i) {
        SEpisodFile file{"f" + std::to_string(i) + ".xml", {}};
        if (i < levels)
            file.includes.assign(static_cast<size_t>(width), "f" + std::to_string(i + 1) + ".xml");
        files.push_back(file);
    }
    return files;
}

struct SIncludeCase {
    const char* what;
    std::vector<SEpisodFile> files;  // the first is the main file
    int repeatsSkipped;
};

const SIncludeCase kIncludeCases[] = {
    // Read the old way this is 10^0 + ... + 10^6 reads, which never ends in practice.
    {"ten includes of the next file, six levels", Chain(6, 10), 6 * 9},
    {"a diamond: two files include a third",
     {{"main.xml", {"a.xml", "b.xml"}},
      {"a.xml", {"c.xml"}},
      {"b.xml", {"c.xml", "c.xml"}},
      {"c.xml", {"d.xml", "d.xml", "d.xml"}},
      {"d.xml", {}}},
     4},
    {"one file under several spellings",
     {{"main.xml", {"x.xml", "X.XML", "x.Xml"}}, {"x.xml", {"main.xml"}}},
     2},
};

const struct {
    const char* road;
    std::function<bool(const std::wstring&, SEpisodData&)> load;
} kRoads[] = {
    {"the game's loader",
     [](const std::wstring& file, SEpisodData& episod) {
         CLogic logic;
         return logic.LoadEpisodXml(file, &episod, true);
     }},
    {"the cache writer",
     [](const std::wstring& file, SEpisodData&) {
         std::vector<uint8_t> bytes;
         std::wstring problem;
         return BuildEpisodCache(file, bytes, problem);
     }},
};

TEST(EpisodIncludes, EachFileIsReadOncePerEpisode) {
    for (const auto& road : kRoads) {
        for (const SIncludeCase& c : kIncludeCases) {
            SCOPED_TRACE(std::string(road.road) + ": " + c.what);
            CEpisodFolder folder;
            for (size_t i = 0; i < c.files.size(); ++i)
                folder.Episode(c.files[i].name, EpisodXml(c.files[i], i == 0));
            qmxcore::CoreLog().ClearEntries();
            testing_support::CFileEventCounter counter(
                (folder.Root() / "DataLoc" / "Episodes").string(), IN_OPEN);
            ASSERT_TRUE(counter.Ready());

            SEpisodData episod;
            const std::wstring main(c.files[0].name.begin(), c.files[0].name.end());
            ASSERT_TRUE(road.load(main, episod));

            std::map<std::string, int> opens;
            ASSERT_TRUE(counter.Drain(opens)) << "reads past the kernel's queue";
            std::map<std::string, int> once;
            for (const SEpisodFile& file : c.files)
                once[file.name] = 1;
            EXPECT_EQ(opens, once);
            EXPECT_EQ(qmxcore::CoreLog().Count(L"which was already read; include skipped"),
                      c.repeatsSkipped);
            if (episod.Name == L"bomb") {
                EXPECT_EQ(episod.State.SadanieInfos.size(), c.files.size()) << "every file's back";
            }
        }
    }
}

}  // namespace
