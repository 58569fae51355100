#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "DesktopTest.h"

namespace desktoptest {

namespace {

bool gHasDisplay = false;

class CDesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!qmxsdl::StartSdlVideo()) {
            return;
        }
        mStarted = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        gHasDisplay =
            driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
        // The X pointer starts in the middle of the screen, where new windows open; a
        // window opening under it would get a real motion after the test's own.
        if (gHasDisplay) {
            SDL_WarpMouseGlobal(0, 0);
        }
    }
    void TearDown() override {
        if (mStarted) {
            qmxsdl::StopSdlVideo();
        }
    }

private:
    bool mStarted = false;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new CDesktopEnvironment);

}  // namespace

bool HasDisplay() {
    return gHasDisplay;
}

}  // namespace desktoptest
