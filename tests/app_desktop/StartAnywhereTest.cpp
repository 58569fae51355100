// Starts as a new user meets them: from a folder that is not the game's, without the data,
// with a save folder that cannot be written, and a clean start and quit of the demo.
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "AppDesktopTest.h"

namespace appdesktop {

namespace {

namespace fs = std::filesystem;

// The rows of an HTML log whose severity column is `severity`, as "source: message".
std::vector<std::string> RowsOf(const std::string& html, const std::string& severity) {
    std::vector<std::string> rows;
    const std::string mark = "</td><td>" + severity + "</td><td>";
    size_t at = 0;
    while ((at = html.find(mark, at)) != std::string::npos) {
        const size_t start = at + mark.size();
        const size_t end = html.find("</td></tr>", start);
        std::string row = html.substr(start, end - start);
        const size_t cell = row.find("</td><td>");
        if (cell != std::string::npos) {
            row.replace(cell, 9, ": ");
        }
        rows.push_back(row);
        at = end;
    }
    return rows;
}

// The private environment with `name` set to `value` (or removed when empty).
std::vector<std::string> WithVariable(std::vector<std::string> environment, const std::string& name,
                                      const std::string& value) {
    std::erase_if(environment,
                  [&](const std::string& entry) { return entry.rfind(name + "=", 0) == 0; });
    if (!value.empty()) {
        environment.push_back(name + "=" + value);
    }
    return environment;
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(AppDesktop, StartsFromAForeignFolderThroughTheDataBesideTheProgram) {
    // The private home holds no data: the program's own folder must provide it.
    ASSERT_TRUE(game.Start(LW_GAME_EXECUTABLE, home.Root(), home.Environment(),
                           home.Root() / "output.txt"));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    ASSERT_TRUE(WaitForLogLine("Start game [OK]."));
    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game));
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;
}

TEST_F(AppDesktop, StartWithoutDataSaysSoAndFails) {
    // A copy of the program with no data beside it, started where there is none either.
    const fs::path lonely = home.Root() / "bin" / "lanternwharf";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(LW_GAME_EXECUTABLE, lonely);
    ASSERT_TRUE(
        game.Start(lonely.string(), home.Root(), home.Environment(), home.Root() / "output.txt"));
    ASSERT_TRUE(WaitForExit(game));
    ASSERT_TRUE(game.ExitCode().has_value()) << game.Describe();
    EXPECT_NE(*game.ExitCode(), 0);
    EXPECT_NE(Output().find("no game data"), std::string::npos) << Output();
    EXPECT_FALSE(fs::exists(home.SaveFolder()));
}

TEST_F(AppDesktop, UnwritableSaveFolderIsToldOnceAndStillKeepsTheSecondCopyOut) {
    // A data folder that is a file: nothing can be made or written below it, whoever runs
    // the test (permissions mean nothing to root). No runtime folder either: the guard of
    // a single copy must not need the save folder.
    const fs::path blocked = home.Root() / "blocked";
    std::ofstream(blocked) << "not a folder";
    const auto environment = WithVariable(
        WithVariable(home.Environment(), "XDG_DATA_HOME", blocked.string()), "XDG_RUNTIME_DIR", "");

    ASSERT_TRUE(
        game.Start(LW_GAME_EXECUTABLE, LW_SOURCE_DIR, environment, home.Root() / "output.txt"));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();

    CGameProcess second;
    ASSERT_TRUE(
        second.Start(LW_GAME_EXECUTABLE, LW_SOURCE_DIR, environment, home.Root() / "second.txt"));
    ASSERT_TRUE(WaitForExit(second)) << "the second copy kept running";
    EXPECT_EQ(second.ExitCode(), 0) << second.Describe();
    EXPECT_TRUE(game.IsRunning()) << "the first copy ended";
    // Nothing can be made below a file: the first copy says so once, the second not at all.
    EXPECT_EQ(Occurrences(Output(), "cannot be made"), 1u) << Output();

    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game));
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    // The file that stood in the way is as it was.
    EXPECT_EQ(testing_support::ReadFile(blocked), "not a folder");
    window = 0;
}

// No display answers: SDL would fall back to its invisible "offscreen" driver and the game
// would run unseen. It fails instead, says why, and leaves no guessed mode in game.ini.
TEST_F(AppDesktop, StartWithNoDisplayFailsWithItsReasonAndWritesNoMode) {
    const auto environment = WithVariable(home.Environment(), "DISPLAY", ":4095");
    ASSERT_TRUE(
        game.Start(LW_GAME_EXECUTABLE, LW_SOURCE_DIR, environment, home.Root() / "output.txt"));
    ASSERT_TRUE(WaitForExit(game));
    ASSERT_TRUE(game.ExitCode().has_value()) << game.Describe();
    EXPECT_EQ(*game.ExitCode(), 1);
    EXPECT_NE(Output().find("offscreen"), std::string::npos) << Output();
    EXPECT_NE(Output().find(home.Log().string()), std::string::npos) << Output();
    EXPECT_TRUE(InOrder(LogLines(), {"Find global mode.", "Init game app!!!", "WinApp. OK."}));
    // Whatever its encoding: no key of a display mode.
    std::string ini = testing_support::ReadFile(home.SaveFolder() / "game.ini");
    std::erase(ini, '\0');
    EXPECT_EQ(ini.find("Width"), std::string::npos) << ini;
}

// Asked for by name, a driver without a window is what the user wants.
TEST_F(AppDesktop, ExplicitOffscreenDriverRuns) {
    const auto environment = WithVariable(home.Environment(), "SDL_VIDEODRIVER", "offscreen");
    ASSERT_TRUE(
        game.Start(LW_GAME_EXECUTABLE, LW_SOURCE_DIR, environment, home.Root() / "output.txt"));
    ASSERT_TRUE(WaitForLogLine("Start game [OK]."));
    // A session end reaches SDL as a quit request, as the close button would.
    ::kill(game.Pid(), SIGTERM);
    ASSERT_TRUE(WaitForExit(game));
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
}

TEST_F(AppDesktop, CleanStartAndQuitOfTheDemoLogsNoErrorAndNoWarning) {
    ASSERT_TRUE(StartGame(game));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    ASSERT_TRUE(WaitForLogLine("Start game [OK]."));
    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game));
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;

    const std::string log = ReadLog();
    ASSERT_NE(log.find("WinApp. OK."), std::string::npos);
    EXPECT_EQ(RowsOf(log, "Error"), std::vector<std::string>{});
    EXPECT_EQ(RowsOf(log, "Warning"), std::vector<std::string>{});
    // Every source named is a file of the game or the engine.
    for (const char* text :
         {"Source/WinMain:", "Source/GameApp:", "Source/GameAppRun:", "Source/GameAppRelease:"}) {
        EXPECT_NE(log.find(text), std::string::npos) << text;
    }
}

}  // namespace

}  // namespace appdesktop
