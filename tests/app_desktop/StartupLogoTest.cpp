// The first thing the player sees: the first start-up logo, read back from the window.
#include <cstdlib>

#include "AppDesktopTest.h"
#include "LogoSignature.h"

namespace appdesktop {

namespace {

TEST_F(AppDesktop, FirstLogoIsOnScreenDuringStartUp) {
    ASSERT_TRUE(StartGame(game));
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
