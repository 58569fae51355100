/*
 * Gives each test a scratch home and runs the game in it as a child process. CPrivateHome makes
 * the folders and builds the environment that points at them; CGameProcess spawns the executable
 * with it, then polls, reaps or kills the child. The child's end is recorded once, by IsRunning or
 * Kill, and ExitCode and Describe report that record without asking the system again.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace appdesktop {

namespace {

// The '=' must follow directly, so HOME does not match an entry such as HOMEPAGE=x.
bool HasName(const std::string& entry, const std::string& name) {
    return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
           entry[name.size()] == '=';
}

std::string AsanOptions() {
    const char* options = std::getenv("ASAN_OPTIONS");
    // The caller's options are kept in front: "a=1" becomes "a=1:detect_leaks=0".
    return (options && *options ? std::string(options) + ":" : std::string()) + "detect_leaks=0";
}

}  // namespace

CPrivateHome::CPrivateHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lw_appdesk_XXXXXX").string();
    if (const char* made = ::mkdtemp(pattern.data())) {
        mRoot = made;
    }
    for (const char* folder : {"home", "data", "config", "cache", "run"}) {
        std::filesystem::create_directories(mRoot / folder);
    }
    // The runtime folder must be the user's own alone.
    ::chmod((mRoot / "run").c_str(), 0700);
}

CPrivateHome::~CPrivateHome() {
    std::error_code ignored;
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::filesystem::remove_all(mRoot, ignored);
}

std::filesystem::path CPrivateHome::SaveFolder() const {
    return mRoot / "data" / "Kestro" / "LanternWharf";
}

std::vector<std::string> CPrivateHome::Environment() const {
    const std::pair<std::string, std::string> own[] = {
        {"HOME", (mRoot / "home").string()},
        {"XDG_DATA_HOME", (mRoot / "data").string()},
        {"XDG_CONFIG_HOME", (mRoot / "config").string()},
        {"XDG_CACHE_HOME", (mRoot / "cache").string()},
        {"XDG_RUNTIME_DIR", (mRoot / "run").string()},
        // No sound device is needed and none of the developer's should play.
        {"SDL_AUDIODRIVER", "dummy"},
        // Sanitizer builds: SDL unloads the GL driver and its helpers before the leak
        // check runs, so their leaks cannot be told from ours; the game's own leaks are
        // checked headless by game_tests. Memory errors still end the game.
        {"ASAN_OPTIONS", AsanOptions()},
    };
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        bool replaced = false;
        for (const auto& [name, value] : own) {
            replaced = replaced || HasName(*entry, name);
        }
        // Inherited entries with a private name are dropped, since with two of one name the child
        // could find the wrong one first.
        if (!replaced) {
            environment.emplace_back(*entry);
        }
    }
    for (const auto& [name, value] : own) {
        environment.push_back(name + "=" + value);
    }
    return environment;
}

CGameProcess::~CGameProcess() {
    Kill();
}

bool CGameProcess::Start(const std::string& executable, const std::filesystem::path& folder,
                         const std::vector<std::string>& environment,
                         const std::filesystem::path& output) {
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
        // These pointers borrow the strings in environment, which must stay unchanged until
        // posix_spawn returns.
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // scripts/play starts the game from the repository's root, where the data is.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // File actions run in the order added: the folder change comes first, so a relative output
    // path would lie below folder. Appending lets several starts share one file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Standard error copies the descriptor just opened, so both streams land in the same file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int error = posix_spawn(&mPid, executable.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        mPid = -1;
        return false;
    }
    // Clears the record of an earlier run, so one object can start the game again.
    mEnded = false;
    mExitCode.reset();
    return true;
}

bool CGameProcess::IsRunning() {
    // Once reaped, the process id may be given to another process, so it is not waited on again.
    if (mPid <= 0 || mEnded) {
        return false;
    }
    int status = 0;
    const pid_t done = ::waitpid(mPid, &status, WNOHANG);
    if (done == 0) {
        return true;
    }
    mEnded = true;
    mStatus = status;
    // A failed waitpid also counts as ended, but leaves status at 0; comparing done with mPid
    // keeps that from passing as exit code 0.
    if (done == mPid && WIFEXITED(status)) {
        mExitCode = WEXITSTATUS(status);
    }
    return false;
}

std::string CGameProcess::Describe() const {
    if (!mEnded) {
        return "still running";
    }
    if (WIFEXITED(mStatus)) {
        return "exit code " + std::to_string(WEXITSTATUS(mStatus));
    }
    if (WIFSIGNALED(mStatus)) {
        return std::string("signal ") + ::strsignal(WTERMSIG(mStatus));
    }
    return "ended";
}

void CGameProcess::Kill() {
    // Checking first reaps a child that has already ended, so the signal goes to one that is still
    // ours.
    if (IsRunning()) {
        ::kill(mPid, SIGKILL);
        // The blocking wait reaps the killed child, so no zombie is left; mExitCode stays empty.
        int status = 0;
        ::waitpid(mPid, &status, 0);
        mEnded = true;
        mStatus = status;
    }
}

}  // namespace appdesktop
