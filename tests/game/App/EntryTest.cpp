// The entry's folders: where the installation is found and where the save folder goes.
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "AppHarness.h"
#include "Game.h"
#include "StaticObjects.h"
#include "platform/Folders.h"
#include "qmxcore/WindowSystem.h"

namespace {

// The test moves to a folder without DataLoc/config.xml, so the search has to fall back on the
// executable's folder passed as the argument. Success shows in three places: the return value, the
// StartDirectory global and the process's working directory, which FindStartDirectory changes too.
TEST(Entry, ExecutableFolderBecomesStartDirectoryWhenTheCurrentOneHasNoConfig) {
    apptest::CScratchHome home;
    const auto elsewhere = home.root / "elsewhere";
    const auto installed = home.root / "installed";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(installed / "DataLoc");
    std::ofstream(installed / "DataLoc" / "config.xml") << "<Config/>";
    std::filesystem::current_path(elsewhere);

    EXPECT_TRUE(FindStartDirectory(installed.wstring()));
    EXPECT_EQ(std::filesystem::path(StartDirectory), installed);
    EXPECT_EQ(std::filesystem::current_path(), installed);
}

TEST(Entry, StartWithoutDataAnywhereFailsBeforeTouchingTheSaveFolder) {
    apptest::CScratchHome home;
    const auto empty = home.root / "empty";
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    // The search is tried alone first and then through WinMain, which turns the same failure into
    // exit code 1.
    EXPECT_FALSE(FindStartDirectory((home.root / "no-install").wstring()));

    SAppEnvironment environment;
    environment.executableFolder = (home.root / "no-install").wstring();
    // ADD_FAILURE records a failure without ending the test, so the exit code and the save folder
    // are still checked if the hook runs.
    environment.onCoreCreated = [] { ADD_FAILURE() << "the engine started without data"; };
    EXPECT_EQ(WinMain(environment), 1);
    EXPECT_FALSE(std::filesystem::exists(home.SaveFolder()));
}

TEST(Entry, CurrentFolderStaysWhenItHoldsTheConfig) {
    apptest::CScratchHome home;
    // The folder passed in does not exist, so a right StartDirectory can only come from the
    // current folder. The test relies on starting with LW_SOURCE_DIR as the working directory.
    FindStartDirectory((home.root / "not-used").wstring());
    EXPECT_EQ(std::filesystem::path(StartDirectory), std::filesystem::path(LW_SOURCE_DIR));
}

// Everything the scratch home holds, as paths relative to it.
std::set<std::string> HomeEntries(const apptest::CScratchHome& home) {
    // Folders are listed as well as files, so even an empty folder made in the wrong place shows
    // up in a comparison.
    std::set<std::string> entries;
    for (const auto& e : std::filesystem::recursive_directory_iterator(home.root))
        entries.insert(e.path().lexically_relative(home.root).string());
    return entries;
}

// A SaveDir that is not one plain folder name would take every log, setting and profile
// wherever it points: it is refused for the game's own name, and nothing is made outside.
TEST(Entry, ASaveDirThatIsNoPlainFolderNameIsRefusedForTheDefault) {
    // The names cover both kinds of slash, the dot folders, a double dot inside a name, control
    // characters and an absolute path. The two with &# are XML character references: they are
    // plain text here and become a tab and a DEL character only when the configuration is parsed.
    const std::string refused[] = {
        "..\\..\\..\\..\\outside",
        "../../outside",
        "sub/folder",
        "sub\\folder",
        "..",
        ".",
        "a..b",
        "net&#9;shed",
        "net&#127;shed",
        "@ABS@/abs",
    };
    // Taken by value because the placeholder row is rewritten below while the table is const.
    for (std::string name : refused) {
        apptest::CScratchHome home;
        // The scratch folder differs from pass to pass, so an absolute path cannot stand in the
        // table. The whole entry is replaced, not just the marker.
        if (name.starts_with("@ABS@"))
            name = (home.root / "abs").string();
        const auto config = home.root / "config.xml";
        // The stream is a temporary that closes at the end of the statement, so Load finds the
        // complete file.
        std::ofstream(config) << "<Config><SaveDir Value=\"" << name << "\"/></Config>";
        ConfigApp.Clear();
        ConfigApp.Load(config.wstring());
        // PrepareSaveFolder is called here without FindStartDirectory, so the test fills the
        // global itself. The limit leaves the last element of the buffer untouched for the
        // terminator.
        std::wcsncpy(StartDirectory, std::filesystem::current_path().wstring().c_str(),
                     kAppPathChars - 1);

        // False reports the refused name, not a missing folder: the default save folder is still
        // chosen and made, as the next two checks show.
        EXPECT_FALSE(PrepareSaveFolder()) << name;
        EXPECT_EQ(std::wstring(SaveFolder),
                  platform::GetUserDataFolder() + L"\\Kestro\\LanternWharf")
            << name;
        // The whole content is compared, so a stray folder fails the test wherever it lies in the
        // home. For example, ../../outside taken from data/Kestro would appear as "outside" at the
        // top.
        EXPECT_EQ(HomeEntries(home), (std::set<std::string>{"config.xml", "data", "data/Kestro",
                                                            "data/Kestro/LanternWharf", "run"}))
            << name;
    }
    // ConfigApp is global and would carry the last row's SaveDir into later tests.
    ConfigApp.Clear();
}

// The whole start with such a configuration: the refusal is in the log of the default
// save folder, and nothing was written outside it.
TEST(Entry, ARefusedSaveDirIsLoggedAndTheGameKeepsToTheDefaultFolder) {
    apptest::CScratchHome home;
    // The real configuration is used with only its SaveDir changed, because this test runs the
    // whole game and needs the other settings.
    std::string config =
        apptest::ReadFile(std::filesystem::path(LW_SOURCE_DIR) / "DataLoc" / "config.xml");
    const std::string ours = "<SaveDir Value=\"LanternWharf\"/>";
    // This must be an ASSERT: with npos as the position, the replace below would throw instead of
    // reporting that the configuration's text has changed.
    ASSERT_NE(config.find(ours), std::string::npos);
    config.replace(config.find(ours), ours.size(), "<SaveDir Value=\"..\\..\\..\\..\\outside\"/>");
    apptest::MakeInstall(home.root / "install", "DataLoc/config.xml", config);
    std::filesystem::current_path(home.root / "install");

    apptest::SDrivenRun run;
    // The hook holds run by reference, so run has to live until WinMain returns.
    run.environment.onTurn = [&](int turn) {
        run.ClickThroughStartScreen(turn);
        if (ScreenState == kScreenMainMenu)
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        run.Guard(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_EQ(testing_support::CountContaining(lines, "is not one folder name"), 1);
    for (const auto& e : std::filesystem::recursive_directory_iterator(home.root)) {
        const std::string path = e.path().lexically_relative(home.root).string();
        EXPECT_TRUE(path.starts_with("install") || path.starts_with("data") ||
                    path.starts_with("run"))
            << path;
        // The prefix check alone would accept a folder named "outside" inside one of the three
        // permitted ones.
        EXPECT_EQ(path.find("outside"), std::string::npos) << path;
    }
}

// A configuration that cannot be read stops the start before the save folder is made: its
// players would not be found in another one.
TEST(Entry, AnUnreadableConfigurationStopsTheStartWithItsReason) {
    apptest::CScratchHome home;
    // The text breaks off inside the SaveDir tag, so it is not well-formed XML. The file exists,
    // which separates this case from a start without data.
    apptest::MakeInstall(home.root / "install", "DataLoc/config.xml", "<Config><SaveDir Va");
    std::filesystem::current_path(home.root / "install");
    SAppEnvironment environment;
    environment.onCoreCreated = [] { ADD_FAILURE() << "the engine started without a config"; };
    // Every capture must be ended by GetCapturedStderr before another begins, since googletest
    // allows one at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinMain(environment), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the game could not start"), std::string::npos) << said;
    EXPECT_NE(said.find("config.xml"), std::string::npos) << said;
    // The parent of the save folder is checked, so not even the first step of making it may have
    // happened.
    EXPECT_FALSE(std::filesystem::exists(home.root / "data" / "Kestro"));
}

TEST(Entry, SaveFolderIsKestroPlusTheConfiguredName) {
    struct SCase {
        const char* config;
        const wchar_t* suffix;
    };
    // Blanks around a name are trimmed: " Harbour " gives Harbour, and three spaces give the same
    // result as an empty or absent SaveDir.
    const SCase cases[] = {
        {"<Config><SaveDir Value=\"LanternWharf\"/></Config>", L"\\Kestro\\LanternWharf"},
        {"<Config><SaveDir Value=\" Harbour \"/></Config>", L"\\Kestro\\Harbour"},
        // No name: the maker's folder itself.
        {"<Config><SaveDir Value=\"\"/></Config>", L"\\Kestro"},
        {"<Config><SaveDir Value=\"   \"/></Config>", L"\\Kestro"},
        {"<Config/>", L"\\Kestro"},
    };
    for (const SCase& c : cases) {
        apptest::CScratchHome home;
        const auto config = home.root / "config.xml";
        std::ofstream(config) << c.config;
        ConfigApp.Clear();
        ConfigApp.Load(config.wstring());
        std::wcsncpy(StartDirectory, std::filesystem::current_path().wstring().c_str(),
                     kAppPathChars - 1);

        // A missing name counts as success, unlike a refused one, which returns false and gets the
        // default name.
        EXPECT_TRUE(PrepareSaveFolder()) << c.config;
        const std::wstring data = platform::GetUserDataFolder();
        EXPECT_EQ(std::wstring(SaveFolder), data + c.suffix) << c.config;
        EXPECT_TRUE(std::filesystem::is_directory(home.root / "data" / "Kestro"));
        // Making the save folder must leave the working directory alone.
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(LW_SOURCE_DIR));
    }
    ConfigApp.Clear();
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Every file below the folder with its bytes, and every folder, by path relative to it.
std::map<std::string, std::string> FilesBelow(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string path = e.path().lexically_relative(root).string();
        // The marker gives folders a value too, so comparing two maps finds added, removed and
        // changed entries alike.
        files[path] = e.is_regular_file() ? apptest::ReadFile(e.path()) : "(folder)";
    }
    return files;
}

struct SUnmadeSaveFolder {
    const char* what;
    std::vector<std::string> filesInTheWay;  // below the data folder: made as regular files
    std::string saveDir;                     // empty: the demo's own
};

// A save folder the game cannot make: it runs, says so once on standard error, and keeps
// nothing; the folders above it, with other programs' logs and settings, stay as they were.
TEST(Entry, ASaveFolderThatCannotBeMadeKeepsNothingAndTouchesNothingAbove) {
    // The first two rows block a different level of the path each. The third needs no obstacle, as
    // common file systems limit a name to 255 characters or bytes.
    const SUnmadeSaveFolder cases[] = {
        {"a file named Kestro", {"Kestro"}, ""},
        {"a file named LanternWharf in Kestro", {"Kestro/LanternWharf"}, ""},
        {"a name of 300 characters", {}, std::string(300, 'n')},
    };
    for (const SUnmadeSaveFolder& c : cases) {
        apptest::CScratchHome home;
        const fs::path data = home.root / "data";
        fs::create_directories(data / "Kestro");
        // These are names the game uses for its own log and settings. If it fell back on a parent
        // folder, it would change these files and the final comparison would show it.
        for (const fs::path& folder : {data, data / "Kestro"}) {
            std::ofstream(folder / "log.html") << "another program's log";
            std::ofstream(folder / "game.ini") << "[Other]\nKey=1\n";
        }
        for (const std::string& file : c.filesInTheWay) {
            // In the first row Kestro is already a folder with two files and must go before a file
            // can take its name. Where nothing exists yet, remove_all does nothing.
            fs::remove_all(data / file);
            std::ofstream(data / file) << "another program's file";
        }
        std::string config = apptest::ReadFile(fs::path(LW_SOURCE_DIR) / "DataLoc" / "config.xml");
        if (!c.saveDir.empty()) {
            const std::string ours = "<SaveDir Value=\"LanternWharf\"/>";
            ASSERT_NE(config.find(ours), std::string::npos);
            config.replace(config.find(ours), ours.size(),
                           "<SaveDir Value=\"" + c.saveDir + "\"/>");
        }
        apptest::MakeInstall(home.root / "install", "DataLoc/config.xml", config);
        fs::current_path(home.root / "install");
        // Taken after the obstacles are in place and before the game runs, so any difference comes
        // from the game.
        const auto before = FilesBelow(data);

        apptest::SDrivenRun run;
        // An exit code of 0 alone would not show that the game got as far as its menu.
        bool reachedMenu = false;
        run.environment.onTurn = [&](int turn) {
            run.ClickThroughStartScreen(turn);
            if (ScreenState == kScreenMainMenu) {
                reachedMenu = true;
                mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            }
            run.Guard(turn);
        };
        testing::internal::CaptureStderr();
        const int result = WinMain(run.environment);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0) << c.what;
        EXPECT_TRUE(reachedMenu) << c.what;
        // Counts every occurrence by searching on from one character past the last match; a single
        // find could not tell one message from several.
        size_t told = 0;
        for (size_t at = said.find("cannot be made"); at != std::string::npos;
             at = said.find("cannot be made", at + 1))
            ++told;
        EXPECT_EQ(told, 1u) << c.what << said;
        // The one message about the folder has to suffice: no complaints about single files may
        // follow it.
        EXPECT_EQ(said.find("cannot be written"), std::string::npos) << c.what << said;
        EXPECT_EQ(FilesBelow(data), before) << c.what;
    }
}

}  // namespace
