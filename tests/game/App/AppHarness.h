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

#include "FrameTimer.h"
#include "GameApp.h"
#include "qmxcore/Timer.h"

namespace apptest {

// Each tick is one 60th of a second on the driven clock.
class CDrivenTick : public IFrameTick {
public:
    explicit CDrivenTick(qmxcore::CManualClock& clock) : mClock(clock) {}
    void WaitTick() override {
        mClock.Advance(1.0 / 60.0);
        ++ticks;
    }
    int ticks = 0;

private:
    qmxcore::CManualClock& mClock;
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

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The message column of every row of an HTML log.
inline std::vector<std::string> LogMessages(const std::filesystem::path& path) {
    std::vector<std::string> messages;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t end = line.rfind("</td></tr>");
        const size_t start = line.rfind("<td>", end);
        if (line.rfind("<tr class", 0) == 0 && end != std::string::npos &&
            start != std::string::npos) {
            messages.push_back(line.substr(start + 4, end - start - 4));
        }
    }
    return messages;
}

// Each expected line appears after the one before it.
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& expected) {
    size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) {
            ++at;
        }
        if (at == lines.size()) {
            return ::testing::AssertionFailure() << "missing or out of order: \"" << want << "\"";
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

inline int Count(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines) {
        count += line == text ? 1 : 0;
    }
    return count;
}

}  // namespace apptest
