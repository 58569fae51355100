// The first thing the player sees: the first start-up logo, read back from the window.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AppDesktopTest.h"
#include "LogoSignature.h"

namespace appdesktop {

namespace {

namespace fs = std::filesystem;

// The demo's installation with the first logo held on screen far longer than a capture
// takes: on a busy machine its two seconds can pass between two captures.
fs::path InstallWithLongLogo(const fs::path& root) {
    const fs::path source = LW_SOURCE_DIR;
    const fs::path install = root / "install";
    fs::create_directories(install / "DataLoc");
    fs::create_directory_symlink(source / "Data", install / "Data");
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "DataLoc")) {
        if (entry.path().filename() != "config.xml") {
            fs::create_symlink(entry.path(), install / "DataLoc" / entry.path().filename());
        }
    }
    std::string config = testing_support::ReadFile(source / "DataLoc" / "config.xml");
    const size_t at = config.find("<Logo ");
    if (at != std::string::npos) {
        config.replace(at, config.find("/>", at) - at,
                       "<Logo TimePlus=\"0.5\" TimeVisible=\"600\" TimeMinus=\"0.5\" Skip=\"0\"");
    }
    std::ofstream(install / "DataLoc" / "config.xml") << config;
    return install;
}

TEST_F(AppDesktop, FirstLogoIsOnScreenDuringStartUp) {
    ASSERT_TRUE(game.Start(LW_GAME_EXECUTABLE, InstallWithLongLogo(home.Root()), home.Environment(),
                           home.Root() / "output.txt"));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();

    SScreenImage shot;
    std::string why = "nothing captured";
    const bool shown = WaitFor([&] {
                           if (!game.IsRunning()) {
                               return true;
                           }
                           return x.Capture(window, shot) && ShowsFirstLogo(shot, why);
                       }) &&
                       game.IsRunning();
    if (!shown && !shot.pixels.empty()) {
        if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
            SavePpm(shot, std::string(folder) + "/app_desktop_logo.ppm");
        }
    }
    EXPECT_TRUE(shown) << "the last picture: " << why << "; the game: " << game.Describe();
}

}  // namespace

}  // namespace appdesktop
