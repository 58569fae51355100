// Closing the window from the window manager ends the game cleanly.
#include "AppDesktopTest.h"

namespace appdesktop {

namespace {

// Closes the window as a window manager would and checks the exit code and the order of the
// release lines in the log.
TEST_F(AppDesktop, ClosingTheWindowEndsTheGameAndReleasesInOrder) {
    ASSERT_TRUE(StartGame(game));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    // Waiting for this line keeps the close request from arriving in the middle of the start.
    ASSERT_TRUE(WaitForLogLine("Start game [OK]."));

    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game)) << "the game did not end";
    // A game ended by a signal has no exit code, so it fails here too.
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    EXPECT_EQ(x.FindWindow(game.Pid(), kWindowTitle), 0u);
    // Three release lines are expected twice, before and after "App Release Beg.".
    EXPECT_TRUE(
        InOrder(LogLines(),
                {"Start game [OK].", "Release No Window Beg.", "Game Release OK.", "SetConfig OK.",
                 "LoadProgress Release OK.", "InputSys Release OK.", "RenderSys Release OK.",
                 "SoundSys Release OK.", "WindowSys Release OK.", "TextManager Release OK.",
                 "FileSystem Release OK.", "App Release Beg.", "Game Release OK.", "SetConfig OK.",
                 "LoadProgress Release OK.", "WideBack Release OK.", "AddLogInfoForBuffers OK.",
                 "GameCore Release OK.", "WinApp. OK."}));
    window = 0;
}

}  // namespace

}  // namespace appdesktop
