#pragma once
// Runs the real game executable on the demo data under the test's X server, in a private
// home. Every wait polls for an event up to a generous limit (the sanitizer build is many
// times slower); nothing checks how long anything took.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "XSession.h"
#include "support/LogLines.h"

namespace appdesktop {

// The title the demo's text gives the window ("window_app_name_CE").
inline constexpr const char* kWindowTitle = "Lantern Wharf";

using testing_support::Count;
using testing_support::InOrder;
// The message column of every row of an HTML log.
inline std::vector<std::string> LogMessages(const std::string& html) {
    return testing_support::LogRowMessages(html);
}

class AppDesktop : public ::testing::Test {
protected:
    void SetUp() override;
    // Closes what is still running like the user would, and kills it when it will not end.
    void TearDown() override;

    // Starts a copy of the game in the private home; its output goes to a file there.
    bool StartGame(CGameProcess& game);
    // True once `done` holds, false when the limit passed first.
    bool WaitFor(const std::function<bool()>& done);
    // The game's shown window (0 when it did not appear).
    Window WaitForWindow(CGameProcess& game);
    bool WaitForExit(CGameProcess& game);
    // Waits until the log holds `text` at least `times` times.
    bool WaitForLogLine(const std::string& text, int times = 1);
    std::string ReadLog() const;
    std::vector<std::string> LogLines() const { return LogMessages(ReadLog()); }
    // What the game wrote to its output and error streams (sanitizer reports included).
    std::string Output() const;

    CPrivateHome home;
    CXSession x;
    CGameProcess game;
    Window window = 0;
};

}  // namespace appdesktop
