// The real game started over save folders that a killed save, a player or a modder could
// leave, and quit by closing its window: the stale temporary files are gone, every other
// file keeps its bytes, and the current player's file holds its own record (at most the
// video mode of this run changed).
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "AppDesktopTest.h"

namespace appdesktop {

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

// The profile's layout up to the video mode: version, the player's name (520 bytes of
// UTF-16LE), step and episode names (100 each), hints, cursor, three volumes; then
// width, height, wide and full screen, which a start takes from the display.
constexpr size_t kNameAt = 4;
constexpr size_t kNameBytes = 520;
constexpr size_t kVideoModeAt = 4 + 520 + 100 + 100 + 4 + 4 + 3 * 4;
constexpr size_t kVideoModeBytes = 4 * 4;

// A golden profile with another player's name (ASCII) in its name field.
std::string Profile(const char* golden, const std::string& player) {
    std::string bytes =
        ReadFile(fs::path(LW_SOURCE_DIR) / "tests" / "fixtures" / "profiles" / golden);
    std::string field(kNameBytes, '\0');
    for (size_t i = 0; i < player.size(); ++i)
        field[2 * i] = player[i];
    if (bytes.size() > kNameAt + kNameBytes)
        bytes.replace(kNameAt, kNameBytes, field);
    return bytes;
}

std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).string()] = ReadFile(e.path());
    }
    return files;
}

// True when `after` is `before` with at most the video mode changed.
bool SameRecordSaved(const std::string& before, const std::string& after) {
    if (before.size() != after.size())
        return false;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i] && (i < kVideoModeAt || i >= kVideoModeAt + kVideoModeBytes))
            return false;
    }
    return true;
}

struct SProfileFile {
    const char* path;  // below the save folder
    const char* golden;
    const char* player;
};

struct SHostileFolder {
    const char* what;
    std::vector<SProfileFile> profiles;
    const char* current;  // the first player in folder order: its file is saved at quit
};

void PrintTo(const SHostileFolder& folder, std::ostream* out) {
    *out << folder.what;
}

const SHostileFolder kFolders[] = {
    {"three players",
     {{"Users/Anna.dat", "populated_anna.dat", "Anna"},
      {"Users/Bob.dat", "new_anna.dat", "Bob"},
      {"Users/Carl.dat", "populated_anna.dat", "Carl"}},
     "Users/Anna.dat"},
    {"a renamed copy that sorts first",
     {{"Users/Anna-copy.dat", "new_anna.dat", "Anna"},
      {"Users/Anna.dat", "populated_anna.dat", "Anna"}},
     "Users/Anna.dat"},
    {"a renamed copy that sorts after",
     {{"Users/Anna.dat", "populated_anna.dat", "Anna"},
      {"Users/Anna_old.dat", "new_anna.dat", "Anna"}},
     "Users/Anna.dat"},
    {"twins that differ in case",
     {{"Users/Anna.dat", "populated_anna.dat", "Anna"}, {"Users/anna.dat", "new_anna.dat", "anna"}},
     "Users/Anna.dat"},
    {"a renamed file", {{"Users/renamed.dat", "populated_anna.dat", "Anna"}}, "Users/renamed.dat"},
    {"a name that climbs out of the folder",
     {{"Users/evil.dat", "populated_anna.dat", "../evil"}},
     "Users/evil.dat"},
};

// Left by saves killed mid-write: removed at start-up.
const char* kStaleTempFiles[] = {"Users/.Anna.dat.tmpAb3xYz", ".game.ini.tmpQ1w2E3"};
// Alike, but not the safe writer's: kept.
const char* kForeignFiles[] = {"Users/notes.txt", "Users/Anna.dat.tmpAb3xYz",
                               ".mods.cfg.tmpAb3xYz"};

class HostileSaveFolder : public AppDesktop,
                          public ::testing::WithParamInterface<SHostileFolder> {};

TEST_P(HostileSaveFolder, StartAndCloseKeepEveryFileButTheCurrentPlayersSave) {
    const SHostileFolder& c = GetParam();
    const fs::path save = home.SaveFolder();
    fs::create_directories(save / "Users");
    for (const SProfileFile& f : c.profiles)
        std::ofstream(save / f.path, std::ios::binary) << Profile(f.golden, f.player);
    for (const char* name : kStaleTempFiles)
        std::ofstream(save / name, std::ios::binary) << "half a save";
    for (const char* name : kForeignFiles)
        std::ofstream(save / name, std::ios::binary) << "someone else's";
    const auto before = Snapshot(save);

    ASSERT_TRUE(StartGame(game));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    ASSERT_TRUE(WaitForLogLine("Start game [OK]."));
    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game)) << "the game did not end";
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;

    auto after = Snapshot(save);
    for (const char* name : kStaleTempFiles)
        EXPECT_EQ(after.count(name), 0u) << name << " left behind";
    for (const auto& [path, bytes] : before) {
        if (std::find(std::begin(kStaleTempFiles), std::end(kStaleTempFiles), path) !=
            std::end(kStaleTempFiles))
            continue;
        ASSERT_EQ(after.count(path), 1u) << path << " lost";
        if (path == c.current) {
            EXPECT_TRUE(SameRecordSaved(bytes, after[path]))
                << path << " holds another record than its own";
        } else {
            EXPECT_TRUE(bytes == after[path]) << path << " changed";
        }
    }
    for (const auto& [path, bytes] : after) {
        if (path.starts_with("Users/")) {
            EXPECT_EQ(before.count(path), 1u) << path << " added";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, HostileSaveFolder, ::testing::ValuesIn(kFolders),
                         [](const ::testing::TestParamInfo<SHostileFolder>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Files of the save folder no reader may wait on: each a FIFO. The game starts as over a
// folder without them, logs each refusal, and leaves the FIFO where it was. Were a reader to
// wait, the start would never come and the wait's limit would end the test.
struct SFifoInTheFolder {
    const char* path;    // below the save folder
    const char* logged;  // the row that says why; empty when the log itself is the FIFO
};

const SFifoInTheFolder kFifos[] = {
    {"Users/Anna.dat", "Profile file Anna.dat is not a plain file"},
    {"game.ini", "is not a plain file; the game runs on its default settings"},
    {"progressInfo", "is not a plain file; the installed ones are used"},
    {"soundlog.html", "soundlog.html is not a plain file"},
    {"log.html", ""},
};

void PrintTo(const SFifoInTheFolder& fifo, std::ostream* out) {
    *out << fifo.path;
}

class FifoInTheSaveFolder : public AppDesktop,
                            public ::testing::WithParamInterface<SFifoInTheFolder> {};

TEST_P(FifoInTheSaveFolder, IsRefusedAndTheGameStartsAndQuits) {
    const SFifoInTheFolder& c = GetParam();
    const fs::path save = home.SaveFolder();
    fs::create_directories(save / "Users");
    std::ofstream(save / "Users" / "Bob.dat", std::ios::binary)
        << Profile("populated_anna.dat", "Bob");
    ASSERT_EQ(::mkfifo((save / c.path).c_str(), 0644), 0);

    ASSERT_TRUE(StartGame(game));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    if (*c.logged) {
        ASSERT_TRUE(WaitForLogLine("Start game [OK].")) << game.Describe();
        EXPECT_EQ(testing_support::CountContaining(LogLines(), c.logged), 1);
    }
    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game)) << "the game did not end";
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;
    if (!*c.logged) {
        EXPECT_NE(Output().find("is not a plain file: this run keeps no log"), std::string::npos)
            << Output();
    }
    EXPECT_TRUE(fs::is_fifo(save / c.path)) << c.path << " was replaced";
}

INSTANTIATE_TEST_SUITE_P(Files, FifoInTheSaveFolder, ::testing::ValuesIn(kFifos),
                         [](const ::testing::TestParamInfo<SFifoInTheFolder>& info) {
                             std::string name;
                             for (const char* p = info.param.path; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A game.ini of a gigabyte (sparse) is not read at every key nor written back: the game
// starts on its defaults at once, says why, and the file keeps its size and first line.
TEST_F(AppDesktop, AnOversizedSettingsFileIsLeftAsItIsAndTheGameRunsOnDefaults) {
    const fs::path ini = home.SaveFolder() / "game.ini";
    fs::create_directories(ini.parent_path());
    std::ofstream(ini) << "[Video]\nFullScreen=0\n";
    const uintmax_t huge = uintmax_t{1} << 30;
    fs::resize_file(ini, huge);

    ASSERT_TRUE(StartGame(game));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    ASSERT_TRUE(WaitForLogLine("Start game [OK].")) << game.Describe();
    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game)) << "the game did not end";
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;
    EXPECT_EQ(testing_support::CountContaining(LogLines(), "game.ini is larger than"), 1);
    EXPECT_EQ(fs::file_size(ini), huge);
    const std::string kept = "[Video]\nFullScreen=0\n";
    std::string head(kept.size(), '\0');
    std::ifstream(ini, std::ios::binary).read(head.data(), static_cast<long>(head.size()));
    EXPECT_EQ(head, kept);
}

// A file named Kestro where the maker's folder goes: the game has no save folder, says so
// once, and writes nothing in the data folder above, where another program keeps its own
// log.html and game.ini.
TEST_F(AppDesktop, ASaveFolderThatCannotBeMadeKeepsNothingAndTouchesNothingAbove) {
    const fs::path data = home.SaveFolder().parent_path().parent_path();
    std::ofstream(data / "Kestro") << "another program's file";
    std::ofstream(data / "log.html") << "another program's log";
    std::ofstream(data / "game.ini") << "[Other]\nKey=1\n";
    const auto before = Snapshot(data);

    ASSERT_TRUE(StartGame(game));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game)) << "the game did not end";
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;
    const std::string said = Output();
    EXPECT_EQ(said.find("cannot be made"), said.rfind("cannot be made")) << said;
    EXPECT_NE(said.find("the save folder " + home.SaveFolder().string() + " cannot be made"),
              std::string::npos)
        << said;
    EXPECT_EQ(Snapshot(data), before);
    std::set<std::string> entries;
    for (const auto& e : fs::directory_iterator(data))
        entries.insert(e.path().filename().string());
    EXPECT_EQ(entries, (std::set<std::string>{"Kestro", "game.ini", "log.html"}));
}

}  // namespace

}  // namespace appdesktop
