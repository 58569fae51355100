// A second start while the game runs: it leaves quietly, the running copy's log stays
// whole and its window comes back on top, restored when it was iconified. No window
// manager runs under Xvfb, so only the running game can have raised or mapped its window
// again; the test plays the window manager's part (focus, iconify) itself.
#include "AppDesktopTest.h"

namespace appdesktop {

namespace {

::testing::AssertionResult StartsWith(const std::string& log, const std::string& before) {
    size_t same = 0;
    while (same < before.size() && same < log.size() && log[same] == before[same]) {
        ++same;
    }
    if (same == before.size()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the first copy's log was cut: " << before.size() << " bytes before, " << log.size()
           << " after, same up to " << same << ": \"" << log.substr(same, 200)
           << "\" in place of \"" << before.substr(same, 200) << "\"";
}

class SecondStart : public AppDesktop {
protected:
    // Starts a second copy and checks it leaves, the log stays whole and the first
    // window ends up shown above `cover`.
    void StartSecondCopy(Window cover) {
        const std::string before = ReadLog();
        const int seconds = Count(LogLines(), "Init game app!!!");
        CGameProcess second;
        ASSERT_TRUE(StartGame(second));
        ASSERT_TRUE(WaitForExit(second)) << "the second copy did not end";
        EXPECT_EQ(second.ExitCode(), 0) << second.Describe();
        EXPECT_TRUE(StartsWith(ReadLog(), before));
        EXPECT_EQ(Count(LogLines(), "Init game app!!!"), seconds + 1);
        EXPECT_TRUE(WaitFor([&] { return x.IsShown(window) && x.IsAbove(window, cover); }))
            << "the first window is not shown on top";
        EXPECT_TRUE(game.IsRunning()) << game.Describe();
    }
};

TEST_F(SecondStart, RaisesTheCoveredWindowAndRestoresTheIconifiedOne) {
    ASSERT_TRUE(StartGame(game));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    ASSERT_TRUE(WaitForLogLine("Start game [OK]."));
    // Another window opens over the game and takes the focus: the game pauses.
    const Window cover = x.CreateCover();
    x.Focus(cover);
    ASSERT_TRUE(x.IsAbove(cover, window));
    ASSERT_TRUE(WaitForLogLine("Activate. Active = 0"));
    {
        SCOPED_TRACE("covered");
        StartSecondCopy(cover);
    }
    {
        SCOPED_TRACE("iconified");
        // Back in front with the focus, then iconified under the other window.
        int unpauses = Count(LogLines(), "Beg UnPause");
        x.Focus(window);
        ASSERT_TRUE(WaitForLogLine("Beg UnPause", unpauses + 1));
        x.Raise(cover);
        const int pauses = Count(LogLines(), "Activate. Active = 1");
        x.Iconify(window);
        ASSERT_TRUE(WaitForLogLine("Activate. Active = 1", pauses + 1))
            << "the game did not pause when iconified";
        unpauses = Count(LogLines(), "Beg UnPause");
        StartSecondCopy(cover);
        // Given the focus, the restored game plays again.
        x.Focus(window);
        EXPECT_TRUE(WaitForLogLine("Beg UnPause", unpauses + 1))
            << "the restored game stayed paused";
    }
    // The first copy wrote on after both second starts: their rows are still whole.
    const auto lines = LogLines();
    EXPECT_EQ(Count(lines, "WinMain. Beg."), 3);
    EXPECT_EQ(Count(lines, "Init game app!!!"), 2);
    x.Destroy(cover);
}

}  // namespace

}  // namespace appdesktop
