#pragma once
// The game executable run as a child process in a private home: its own data, runtime,
// config and cache folders below a scratch folder, so the developer's files and a copy
// of the game they may be running are never touched.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace appdesktop {

// The scratch folder every start of one test shares (a second start must meet the
// first one's save folder and instance key).
class CPrivateHome {
public:
    CPrivateHome();
    ~CPrivateHome();
    CPrivateHome(const CPrivateHome&) = delete;
    CPrivateHome& operator=(const CPrivateHome&) = delete;

    const std::filesystem::path& Root() const { return mRoot; }
    // Where the demo's configuration puts the save folder and its logs.
    std::filesystem::path SaveFolder() const;
    std::filesystem::path Log() const { return SaveFolder() / "log.html"; }
    // The calling process's environment with the private folders put in.
    std::vector<std::string> Environment() const;

private:
    std::filesystem::path mRoot;
};

class CGameProcess {
public:
    CGameProcess() = default;
    // Ends a child still running (hard: a test that failed may leave one behind).
    ~CGameProcess();
    CGameProcess(const CGameProcess&) = delete;
    CGameProcess& operator=(const CGameProcess&) = delete;

    // Starts the executable in `folder` with `environment`; its output goes to `output`.
    bool Start(const std::string& executable, const std::filesystem::path& folder,
               const std::vector<std::string>& environment, const std::filesystem::path& output);
    pid_t Pid() const { return mPid; }
    // True while the child has not ended (reaps it when it has).
    bool IsRunning();
    // The exit code once the child has ended normally; empty while it runs or when a
    // signal ended it.
    std::optional<int> ExitCode() const { return mExitCode; }
    bool HasEnded() const { return mEnded; }
    // How it ended, for failure messages.
    std::string Describe() const;
    void Kill();

private:
    pid_t mPid = -1;
    bool mEnded = false;
    int mStatus = 0;
    std::optional<int> mExitCode;
};

}  // namespace appdesktop
