// CGame::Start on the demo data, headless: the sounds, particles, story lists, every window
// and the episodes, with the binary twins and caches beside the XML and with the XML only.
// Measured from the engine core's creation to the main loop's first turn, so the
// application's own start (null window and devices) is in it too, a small part.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WindowSystem.h"

namespace {

namespace fs = std::filesystem;

// A copy of the installation made of links; with twins false the ".dat" twins and caches
// are left out, so every scene and episode is read from its XML.
class CInstall {
public:
    explicit CInstall(bool twins) {
        std::string pattern = (fs::temp_directory_path() / "lw_gamestart_XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        const fs::path source = LW_SOURCE_DIR;
        for (const char* top : {"Data", "DataLoc"}) {
            for (const fs::directory_entry& entry :
                 fs::recursive_directory_iterator(source / top)) {
                const fs::path target = root / "install" / fs::relative(entry.path(), source);
                if (entry.is_directory()) {
                    fs::create_directories(target);
                } else if (twins || entry.path().extension() != ".dat") {
                    fs::create_directories(target.parent_path());
                    fs::create_symlink(entry.path(), target);
                }
            }
        }
        for (const char* folder : {"data", "run"}) {
            fs::create_directories(root / folder);
        }
        fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        fs::current_path(root / "install");
    }
    ~CInstall() {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(root, ignored);
    }
    fs::path root;
};

void RunStart(benchmark::State& state, bool twins) {
    CInstall install(twins);
    for (auto _ : state) {
        qmxcore::CManualClock clock;
        SAppEnvironment environment;
        environment.clock = &clock;
        std::chrono::steady_clock::time_point begin;
        double seconds = 0.0;
        environment.onCoreCreated = [&] { begin = std::chrono::steady_clock::now(); };
        environment.onTurn = [&](int turn) {
            if (turn == 0) {
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            }
        };
        if (WinMain(environment) != 0) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_GameStartWithTwins(benchmark::State& state) {
    RunStart(state, true);
}
void BM_GameStartXmlOnly(benchmark::State& state) {
    RunStart(state, false);
}

BENCHMARK(BM_GameStartWithTwins)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStartXmlOnly)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
