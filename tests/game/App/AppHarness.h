#pragma once
// Runs the application headless: the demo data as installation, a fresh per-user data
// folder, a clock that moves only when a frame tick or a pause says so.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineGlobals.h"
#include "FrameTimer.h"
#include "Game.h"
#include "GameApp.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WindowSystem.h"
#include "support/LogLines.h"

namespace apptest {

// Each tick is one 60th of a second on the driven clock.
class CDrivenTick : public IFrameTick {
public:
    explicit CDrivenTick(qmxcore::CManualClock& clock, double step = 1.0 / 60.0)
        : mClock(clock), mStep(step) {}
    void WaitTick() override {
        mClock.Advance(mStep);
        ++ticks;
    }
    int ticks = 0;

private:
    qmxcore::CManualClock& mClock;
    double mStep;
};

// A scratch data home and runtime folder, the source tree as current folder; all put
// back afterwards.
class CScratchHome {
public:
    CScratchHome() {
        char pattern[] = "/tmp/lw_app_XXXXXX";
        root = ::mkdtemp(pattern);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "run");
        Keep("XDG_DATA_HOME", mOldData, mHadData);
        Keep("XDG_RUNTIME_DIR", mOldRun, mHadRun);
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
        mOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(LW_SOURCE_DIR);
    }
    ~CScratchHome() {
        std::filesystem::current_path(mOldFolder);
        Restore("XDG_DATA_HOME", mOldData, mHadData);
        Restore("XDG_RUNTIME_DIR", mOldRun, mHadRun);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // Where the demo's configuration puts the save folder.
    std::filesystem::path SaveFolder() const { return root / "data" / "Kestro" / "LanternWharf"; }

    std::filesystem::path root;

private:
    static void Keep(const char* name, std::string& value, bool& had) {
        const char* old = ::getenv(name);
        had = old != nullptr;
        value = old ? old : "";
    }
    static void Restore(const char* name, const std::string& value, bool had) {
        if (had) {
            ::setenv(name, value.c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::filesystem::path mOldFolder;
    std::string mOldData;
    std::string mOldRun;
    bool mHadData = false;
    bool mHadRun = false;
};

// A folder of links to the source tree's entries, with `replaced` (a path below it) a real
// file holding `bytes`; the folders on its way are real folders of links.
inline void MakeInstall(const std::filesystem::path& install, const std::filesystem::path& replaced,
                        const std::string& bytes) {
    std::filesystem::path source = LW_SOURCE_DIR;
    std::filesystem::path at = install;
    std::filesystem::create_directories(at);
    for (const std::filesystem::path& part : replaced) {
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            const std::filesystem::path name = entry.path().filename();
            if (name != part && name != "build")
                std::filesystem::create_directory_symlink(entry.path(), at / name);
        }
        source /= part;
        at /= part;
        if (part != replaced.filename())
            std::filesystem::create_directories(at);
    }
    std::ofstream(at, std::ios::binary) << bytes;
}

// The player's way past the main menu's start screen: while the game waits there (and in the
// intro after it) a click every few turns, pressed on one turn and released on the next. With
// a player the click skips the intro; without one it is ignored and the intro plays out.
class CStartScreenClicker {
public:
    void Turn(int turn) {
        qmxnull::CScriptedInput* input = qmxnull::GetScriptedInput(mInputSys);
        if (input == nullptr) {
            return;
        }
        if (mHeld) {
            input->ReleaseButton(0);
            mHeld = false;
        } else if (ScreenState == kScreenMainMenuAfterLoading && turn % 4 == 0) {
            input->PressButton(0);
            mHeld = true;
        }
    }

private:
    bool mHeld = false;
};

// The application's environment on the driven clock: it moves by the frame ticks and by the
// game's own pauses.
struct SDrivenEnvironment {
    explicit SDrivenEnvironment(double step = 1.0 / 60.0) : tick(clock, step) {
        environment.clock = &clock;
        environment.tick = &tick;
        environment.sleep = [this](int ms) { clock.Advance(ms / 1000.0); };
    }
    SDrivenEnvironment(const SDrivenEnvironment&) = delete;
    SDrivenEnvironment& operator=(const SDrivenEnvironment&) = delete;

    // A close that ends a run which went on too long.
    void Guard(int turn) const {
        if (turn == guardTurns && mWindowSys) {
            ADD_FAILURE() << "the run did not end by itself";
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
    }

    qmxcore::CManualClock clock;
    CDrivenTick tick;
    SAppEnvironment environment;
    int guardTurns = 5000;
};

// The same on the null devices, their draws recorded.
struct SDrivenRun : SDrivenEnvironment {
    qmxnull::CNullRenderDevice* device = nullptr;

    SDrivenRun() {
        environment.onCoreCreated = [this] {
            device = dynamic_cast<qmxnull::CNullRenderDevice*>(mRenderSys->GetDevice());
            device->SetRecording(true);
        };
    }
    // Clicks the start screen away as a player would; call it every turn.
    void ClickThroughStartScreen(int turn) { mStartClicks.Turn(turn); }

private:
    CStartScreenClicker mStartClicks;
};

using testing_support::Count;
using testing_support::InOrder;
using testing_support::ReadFile;

// The message column of every row of an HTML log.
inline std::vector<std::string> LogMessages(const std::filesystem::path& path) {
    return testing_support::LogRowMessages(ReadFile(path));
}

}  // namespace apptest
