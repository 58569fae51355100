// The entry's folders: where the installation is found and where the save folder goes.
#include <cwchar>

#include "AppGlobals.h"
#include "AppHarness.h"
#include "StaticObjects.h"
#include "platform/Folders.h"

namespace {

TEST(Entry, ExecutableFolderBecomesStartDirectoryWhenTheCurrentOneHasNoConfig) {
    apptest::CScratchHome home;
    const auto elsewhere = home.root / "elsewhere";
    const auto installed = home.root / "installed";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(installed / "DataLoc");
    std::ofstream(installed / "DataLoc" / "config.xml") << "<Config/>";
    std::filesystem::current_path(elsewhere);

    EXPECT_TRUE(FindStartDirectory(installed.wstring()));
    EXPECT_EQ(std::filesystem::path(StartDirectory), installed);
    EXPECT_EQ(std::filesystem::current_path(), installed);
}

TEST(Entry, StartWithoutDataAnywhereFailsBeforeTouchingTheSaveFolder) {
    apptest::CScratchHome home;
    const auto empty = home.root / "empty";
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    EXPECT_FALSE(FindStartDirectory((home.root / "no-install").wstring()));

    SAppEnvironment environment;
    environment.executableFolder = (home.root / "no-install").wstring();
    environment.onCoreCreated = [] { ADD_FAILURE() << "the engine started without data"; };
    EXPECT_EQ(WinMain(environment), 1);
    EXPECT_FALSE(std::filesystem::exists(home.SaveFolder()));
}

TEST(Entry, CurrentFolderStaysWhenItHoldsTheConfig) {
    apptest::CScratchHome home;
    FindStartDirectory((home.root / "not-used").wstring());
    EXPECT_EQ(std::filesystem::path(StartDirectory), std::filesystem::path(LW_SOURCE_DIR));
}

TEST(Entry, SaveFolderIsKestroPlusTheConfiguredName) {
    struct SCase {
        const char* config;
        const wchar_t* suffix;
    };
    const SCase cases[] = {
        {"<Config><SaveDir Value=\"LanternWharf\"/></Config>", L"\\Kestro\\LanternWharf"},
        {"<Config><SaveDir Value=\"\"/></Config>", L"\\Kestro"},
        {"<Config/>", L"\\Kestro"},
    };
    for (const SCase& c : cases) {
        apptest::CScratchHome home;
        const auto config = home.root / "config.xml";
        std::ofstream(config) << c.config;
        ConfigApp.Clear();
        ConfigApp.Load(config.wstring());
        std::wcsncpy(StartDirectory, std::filesystem::current_path().wstring().c_str(),
                     kAppPathChars - 1);

        PrepareSaveFolder();
        const std::wstring data = platform::GetUserDataFolder();
        EXPECT_EQ(std::wstring(SaveFolder), data + c.suffix) << c.config;
        EXPECT_TRUE(std::filesystem::is_directory(home.root / "data" / "Kestro"));
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(LW_SOURCE_DIR));
    }
    ConfigApp.Clear();
}

}  // namespace
