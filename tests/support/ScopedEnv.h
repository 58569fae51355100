#pragma once
// Environment variables set for a test's run and put back after it, and the scratch home of a
// run that saves into the player's documents folder.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

// An environment variable for the run (unset for a null value), put back after it.
class CScopedEnv {
public:
    CScopedEnv(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name))
            mOld = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    CScopedEnv(const char* name, const std::string& value) : CScopedEnv(name, value.c_str()) {}
    CScopedEnv(const CScopedEnv&) = delete;
    CScopedEnv& operator=(const CScopedEnv&) = delete;
    ~CScopedEnv() {
        if (mOld)
            ::setenv(mName, mOld->c_str(), 1);
        else
            ::unsetenv(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

// A scratch home with its documents folder, and no desktop whose wallpaper setting is known:
// nothing of the tester's own desktop or documents changes.
class CScratchDocumentsHome {
public:
    explicit CScratchDocumentsHome(const std::filesystem::path& home)
        : documents(home / "Documents"),
          mHome("HOME", home.string()),
          mConfig("XDG_CONFIG_HOME", (home / ".config").string()),
          mDesktop("XDG_CURRENT_DESKTOP", "") {
        std::filesystem::create_directories(documents);
    }

    std::filesystem::path documents;

private:
    CScopedEnv mHome;
    CScopedEnv mConfig;
    CScopedEnv mDesktop;
};

}  // namespace testing_support
