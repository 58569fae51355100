// The real executable with a player who played before: the game picks the player that
// game.ini names, and closing the window keeps the player's progress and name.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppDesktopTest.h"

namespace appdesktop {

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A text as the profile file keeps it: UTF-16LE.
std::string Utf16(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST_F(AppDesktop, ClosingTheWindowKeepsThePreparedPlayersStepAndName) {
    const fs::path users = home.SaveFolder() / "Users";
    fs::create_directories(users);
    fs::copy_file(fs::path(LW_FIXTURES_DIR) / "profiles" / "populated_anna.dat",
                  users / "Anna.dat");
    std::ofstream(home.SaveFolder() / "game.ini") << "[Game]\nPlayerName=Anna\n";

    ASSERT_TRUE(StartGame(game));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    ASSERT_TRUE(WaitForLogLine("Start game [OK]."));
    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game)) << "the game did not end";
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;

    EXPECT_NE(ReadBytes(home.SaveFolder() / "game.ini").find("PlayerName=Anna"), std::string::npos);
    const std::string profile = ReadBytes(users / "Anna.dat");
    EXPECT_NE(profile.find(Utf16("Step_005")), std::string::npos);
    EXPECT_NE(profile.find(Utf16("Anna")), std::string::npos);
}

}  // namespace

}  // namespace appdesktop
