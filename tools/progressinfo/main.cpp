// progress_info_writer DATA_ROOT
// Starts the game from DATA_ROOT on the null backends with a private data folder, closes it
// once loading has given way to the main menu's start screen, and copies the timing file that
// start-up wrote into DATA_ROOT/Data/progressInfo: the loading bar of a first start then moves step
// by step like this one instead of by the formula.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "qmxcore/WindowSystem.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: progress_info_writer DATA_ROOT\n";
        return 2;
    }
    std::error_code error;
    fs::current_path(argv[1], error);
    if (error) {
        std::cerr << "cannot enter " << argv[1] << ": " << error.message() << "\n";
        return 1;
    }
    char pattern[] = "/tmp/lw_progress_XXXXXX";
    const fs::path scratch = ::mkdtemp(pattern);
    fs::create_directories(scratch / "data");
    fs::create_directories(scratch / "run");
    fs::permissions(scratch / "run", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (scratch / "run").c_str(), 1);

    // The real clock: the times are what loading takes, not what a driven test says.
    SAppEnvironment environment;
    bool closed = false;
    environment.onTurn = [&closed](int turn) {
        // The start screen waits for a click; loading is over once it shows.
        const bool loaded =
            ScreenState == kScreenMainMenuAfterLoading || ScreenState == kScreenMainMenu;
        if (!closed && (loaded || turn > 100000) && mWindowSys) {
            closed = true;
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
    };
    const int result = WinMain(environment);
    fs::path written;
    for (const auto& entry : fs::recursive_directory_iterator(scratch / "data")) {
        if (entry.path().filename() == "progressInfo") {
            written = entry.path();
        }
    }
    int status = 0;
    if (result != 0 || written.empty()) {
        std::cerr << "the start-up wrote no timing file\n";
        status = 1;
    } else {
        fs::copy_file(written, fs::path("Data") / "progressInfo",
                      fs::copy_options::overwrite_existing, error);
        if (error) {
            std::cerr << "cannot write Data/progressInfo: " << error.message() << "\n";
            status = 1;
        } else {
            std::cout << "wrote Data/progressInfo (" << fs::file_size(written) / 4 << " steps)\n";
        }
    }
    fs::remove_all(scratch, error);
    return status;
}
