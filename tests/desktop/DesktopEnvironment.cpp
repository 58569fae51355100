#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "DesktopTest.h"
#include "qmxcore/RenderSystem.h"

namespace desktoptest {

namespace {

bool gHasDisplay = false;

// Keeps every shared library now loaded in memory to the end: the GL driver is unloaded
// when SDL's video stops, and the leak checker could not name the driver's own leaks (the
// suppressions file names them) once its code is gone.
void PinLoadedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> paths;
    for (std::string line; std::getline(maps, line);) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) {
            paths.insert(line.substr(slash));
        }
    }
    for (const std::string& path : paths) {
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

// Loads the GL driver the way the window system will, so that it can be pinned.
void LoadGlDriver() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window =
        SDL_CreateWindow("driver", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        return;
    }
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        PinLoadedLibraries();
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
}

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
            LoadGlDriver();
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

bool OpenWindowAndRenderer(qmxgame::CGameCore& core, const wchar_t* title, int width, int height) {
    int fullScreen = 0;
    qmxcore::CWindowSystem& window = *core.GetWindowSystem();
    if (window.Init(title, L"QMX Class name", 104, width, height, &fullScreen, nullptr, nullptr) <
        0) {
        return false;
    }
    qmxcore::SDeviceParams params;
    params.width = width;
    params.height = height;
    return core.GetRenderSystem()->Init(&window, params) >= 0;
}

bool HasDisplay() {
    return gHasDisplay;
}

}  // namespace desktoptest
