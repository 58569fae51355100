// The whole game started over save folders a crash, a player or a modder could leave, and
// quit from the main menu: stale temporary files go, nothing else is touched but the
// current player's own file, and each profile is written at most once, only when changed.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AppHarness.h"
#include "AppSetting.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "Player/UserList.h"
#include "game/Player/SampleProfiles.h"
#include "qmxcore/WindowSystem.h"
#include "support/FileEventCounter.h"

namespace {

namespace fs = std::filesystem;

std::string ProfileBytes(const std::wstring& player, int ghosts) {
    SUserInfo u = MakePopulatedProfile();
    u.Name = player;
    u.GhostCount = ghosts;
    qmxcore::CBinaryWriter out;
    CUserList::WriteUser(u, out);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

SUserInfo ReadProfile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    SUserInfo u;
    qmxcore::CBinaryReader reader(bytes);
    EXPECT_TRUE(CUserList::ReadUser(u, reader)) << path;
    return u;
}

// Every file below the folder with its bytes, by path relative to it.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file())
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::set<std::string> ProfilePaths(const std::map<std::string, std::string>& files) {
    std::set<std::string> paths;
    for (const auto& [path, bytes] : files) {
        if (path.starts_with("Users/"))
            paths.insert(path);
    }
    return paths;
}

// Starts the game, waits for the main menu and closes the window. The profile files
// renamed into place (one per safe write) are counted on the way.
std::map<std::string, int> StartAndQuit(const fs::path& users) {
    apptest::SDrivenEnvironment run;
    testing_support::CFileEventCounter writes(users.string(), IN_MOVED_TO);
    EXPECT_TRUE(writes.Ready());
    int menuTurns = 0;
    apptest::CStartScreenClicker clicker;
    run.environment.onTurn = [&](int turn) {
        clicker.Turn(turn);
        if ((ScreenState == kScreenMainMenu && ++menuTurns == 3) || turn == 5000) {
            EXPECT_LT(turn, 5000) << "the menu never came";
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    std::map<std::string, int> counts;
    EXPECT_TRUE(writes.Drain(counts));
    return counts;
}

struct SFile {
    std::string path;  // below the save folder
    std::wstring player;
    int ghosts;
};

const struct SHostileFolder {
    const char* what;
    std::vector<SFile> profiles;
    std::string current;  // the file the current player's progress goes to
} kFolders[] = {
    {"three players",
     {{"Users/Anna.dat", L"Anna", 1}, {"Users/Bob.dat", L"Bob", 2}, {"Users/Carl.dat", L"Carl", 3}},
     "Users/Anna.dat"},
    {"a renamed copy that sorts first",
     {{"Users/Anna-copy.dat", L"Anna", 2}, {"Users/Anna.dat", L"Anna", 1}},
     "Users/Anna.dat"},
    {"a renamed copy that sorts after",
     {{"Users/Anna.dat", L"Anna", 1}, {"Users/Anna_old.dat", L"Anna", 2}},
     "Users/Anna.dat"},
    {"twins that differ in case",
     {{"Users/Anna.dat", L"Anna", 1}, {"Users/anna.dat", L"anna", 2}},
     "Users/Anna.dat"},
    {"a renamed file", {{"Users/renamed.dat", L"Anna", 1}}, "Users/renamed.dat"},
    {"a name that climbs out of the folder", {{"Users/evil.dat", L"../evil", 1}}, "Users/evil.dat"},
};

// Left by a save killed mid-write: removed at start-up.
const char* kStaleTempFiles[] = {"Users/.Anna.dat.tmpAb3xYz", "Users/.Zed.dat.tmp000000",
                                 ".game.ini.tmpQ1w2E3", ".progressInfo.tmpzzzzzz"};
// Look alike, but are not the writer's: kept byte for byte.
const char* kForeignFiles[] = {"Users/notes.txt",         "Users/.Anna.dat.tmpAb3",
                               "Users/.hidden.tmpAb3xYz", "Users/Anna.dat.tmpAb3xYz",
                               ".game.ini.bak",           ".mods.cfg.tmpAb3xYz"};

TEST(HostileSaveFolder, StartAndQuitKeepEveryFileButTheCurrentPlayersSave) {
    for (const SHostileFolder& c : kFolders) {
        SCOPED_TRACE(c.what);
        apptest::CScratchHome home;
        const fs::path save = home.SaveFolder();
        fs::create_directories(save / "Users");
        for (const SFile& f : c.profiles)
            std::ofstream(save / f.path, std::ios::binary) << ProfileBytes(f.player, f.ghosts);
        for (const char* name : kStaleTempFiles)
            std::ofstream(save / name, std::ios::binary) << "half a save";
        for (const char* name : kForeignFiles)
            std::ofstream(save / name, std::ios::binary) << "someone else's";
        auto before = Snapshot(save);
        const int currentGhosts = ReadProfile(save / c.current).GhostCount;

        const std::map<std::string, int> written = StartAndQuit(save / "Users");

        auto after = Snapshot(save);
        for (const char* name : kStaleTempFiles) {
            EXPECT_EQ(after.count(name), 0u) << name;
            before.erase(name);
        }
        for (const char* name : kForeignFiles)
            EXPECT_EQ(after[name], "someone else's") << name;
        // The current player's file: its own record saved, not another file's.
        EXPECT_EQ(ReadProfile(save / c.current).GhostCount, currentGhosts);
        for (const auto& [path, bytes] : before) {
            if (path.starts_with("Users/") && path != c.current) {
                EXPECT_TRUE(after[path] == bytes) << path << " changed";
            }
        }
        EXPECT_EQ(ProfilePaths(after), ProfilePaths(before)) << "no profile file added or lost";

        const std::string currentName = fs::path(c.current).filename().string();
        for (const auto& [name, times] : written) {
            EXPECT_EQ(name, currentName) << "only the current player's file is written";
            EXPECT_LE(times, 1) << name << " written more than once";
        }

        // Nothing changed since the last quit: the next start and quit write no profile.
        const auto unchanged = Snapshot(save / "Users");
        EXPECT_TRUE(StartAndQuit(save / "Users").empty()) << "a profile written unchanged";
        EXPECT_TRUE(Snapshot(save / "Users") == unchanged);
    }
}

}  // namespace
