/*
 * Drives the game as a child process for the tests: starts it in a private home, polls for its
 * window, log lines or exit, and closes it afterwards. WaitFor is the one polling loop, and the
 * waits on the game also end when the process does, so a crash fails quickly instead of using up
 * the limit.
 */
#include "AppDesktopTest.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace appdesktop {

namespace {

// Long enough for the sanitizer build on a busy machine; only a failure waits this long.
constexpr std::chrono::seconds kWaitLimit{120};
constexpr std::chrono::milliseconds kPollGap{20};

using testing_support::ReadFile;

}  // namespace

void AppDesktop::SetUp() {
    if (!x.IsOpen()) {
        GTEST_SKIP() << "no X display to run the game on";
    }
}

void AppDesktop::TearDown() {
    // The game gets the chance to end by itself before Kill, which then does nothing if it has.
    if (game.IsRunning()) {
        if (window) {
            x.SendDeleteWindow(window);
        }
        WaitFor([this] { return !game.IsRunning(); });
    }
    game.Kill();
    // Printed after the process has ended, so the output and log are complete.
    if (HasFailure()) {
        std::cerr << "--- the game's output ---\n" << Output() << "--- its log ---\n";
        for (const std::string& line : LogLines()) {
            std::cerr << line << "\n";
        }
        std::cerr << "--- end ---\n";
    }
}

bool AppDesktop::StartGame(CGameProcess& copy) {
    return copy.Start(LW_GAME_EXECUTABLE, LW_SOURCE_DIR, home.Environment(),
                      home.Root() / "output.txt");
}

bool AppDesktop::WaitFor(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        std::this_thread::sleep_for(kPollGap);
    }
    return true;
}

Window AppDesktop::WaitForWindow(CGameProcess& copy) {
    Window found = 0;
    WaitFor([&] {
        found = x.FindWindow(copy.Pid(), kWindowTitle);
        return (found && x.IsShown(found)) || !copy.IsRunning();
    });
    // The wait also ends on an exit or at the limit, so the window is checked again.
    return found && x.IsShown(found) ? found : 0;
}

bool AppDesktop::WaitForExit(CGameProcess& copy) {
    return WaitFor([&] { return !copy.IsRunning(); });
}

bool AppDesktop::WaitForLogLine(const std::string& text, int times) {
    // The second count decides: a line written just before the game ended still counts.
    return WaitFor([&] { return Count(LogLines(), text) >= times || !game.IsRunning(); }) &&
           Count(LogLines(), text) >= times;
}

std::string AppDesktop::ReadLog() const {
    // A test may put a FIFO there: reading it would wait for a writer for ever.
    if (!std::filesystem::is_regular_file(home.Log())) {
        return std::string();
    }
    return ReadFile(home.Log());
}

std::string AppDesktop::Output() const {
    return ReadFile(home.Root() / "output.txt");
}

}  // namespace appdesktop
