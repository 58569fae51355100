// Starts of the real game over hostile files: a scene file that cannot be read ends the
// start with its reason on standard error and a non-zero exit, and a file in the players'
// folder far larger than a profile leaves the start whole within 4 GiB of address space.
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppDesktopTest.h"
#include "support/Sanitizers.h"

namespace appdesktop {

namespace {

namespace fs = std::filesystem;

// A folder of links to the source tree's entries without `leftOut` (paths below the
// tree); the folders on their way are real folders of links.
void MakeInstallWithout(const fs::path& source, const fs::path& install,
                        const std::vector<fs::path>& leftOut, const fs::path& below = {}) {
    fs::create_directories(install);
    for (const auto& entry : fs::directory_iterator(source)) {
        const fs::path relative = below / entry.path().filename();
        if (below.empty() && relative == "build")
            continue;
        bool skipped = false;
        bool onTheWay = false;
        for (const fs::path& out : leftOut) {
            skipped = skipped || out == relative;
            const std::string prefix = relative.string() + "/";
            onTheWay = onTheWay || out.string().rfind(prefix, 0) == 0;
        }
        if (skipped)
            continue;
        if (onTheWay) {
            MakeInstallWithout(entry.path(), install / entry.path().filename(), leftOut, relative);
        } else {
            fs::create_symlink(entry.path(), install / entry.path().filename());
        }
    }
}

TEST_F(AppDesktop, AStartWhoseSceneCannotBeReadFailsWithItsReason) {
    const fs::path install = home.Root() / "install";
    MakeInstallWithout(LW_SOURCE_DIR, install,
                       {"Data/Level/Back_Warehouse.xml", "Data/Level/Back_Warehouse.dat"});
    ASSERT_TRUE(
        game.Start(LW_GAME_EXECUTABLE, install, home.Environment(), home.Root() / "output.txt"));
    ASSERT_TRUE(WaitForExit(game)) << "the game did not end";
    ASSERT_TRUE(game.ExitCode().has_value()) << game.Describe();
    EXPECT_EQ(*game.ExitCode(), 1);
    const std::string said = Output();
    EXPECT_NE(said.find("lanternwharf: the game could not start: "), std::string::npos) << said;
    EXPECT_NE(said.find("Start game."), std::string::npos) << said;
    EXPECT_NE(said.find(home.Log().string()), std::string::npos) << said;
    EXPECT_TRUE(InOrder(LogLines(), {"Start game.", "WinApp. OK."}));
}

// Lowers this process's address-space limit for the children it starts meanwhile.
class CAddressSpaceLimit {
public:
    explicit CAddressSpaceLimit(rlim_t bytes) {
        mHeld = ::getrlimit(RLIMIT_AS, &mOld) == 0;
        rlimit lowered = mOld;
        lowered.rlim_cur = bytes;
        mHeld = mHeld && ::setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~CAddressSpaceLimit() {
        if (mHeld)
            ::setrlimit(RLIMIT_AS, &mOld);
    }
    CAddressSpaceLimit(const CAddressSpaceLimit&) = delete;
    CAddressSpaceLimit& operator=(const CAddressSpaceLimit&) = delete;
    bool Held() const { return mHeld; }

private:
    rlimit mOld{};
    bool mHeld = false;
};

TEST_F(AppDesktop, AHugeFileInThePlayersFolderLeavesTheStartWholeAndIsKept) {
    if (testing_support::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer cannot run under an address-space limit";
    const fs::path users = home.SaveFolder() / "Users";
    fs::create_directories(users);
    fs::copy_file(
        fs::path(LW_SOURCE_DIR) / "tests" / "fixtures" / "profiles" / "populated_anna.dat",
        users / "Anna.dat");
    const uintmax_t hugeSize = uintmax_t{3} << 30;
    std::ofstream(users / "huge.dat", std::ios::binary) << "x";
    fs::resize_file(users / "huge.dat", hugeSize);
    {
        const CAddressSpaceLimit limit(rlim_t{4} << 30);
        ASSERT_TRUE(limit.Held());
        ASSERT_TRUE(StartGame(game));
    }
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    ASSERT_TRUE(WaitForLogLine("Start game [OK].")) << game.Describe();
    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game));
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;
    EXPECT_EQ(fs::file_size(users / "huge.dat"), hugeSize);
    using testing_support::CountContaining;
    EXPECT_EQ(CountContaining(LogLines(), "Profile file huge.dat is larger than any profile"), 1);
    EXPECT_EQ(CountContaining(LogLines(), "is damaged"), 0);
}

// A valid texture and a valid model each followed by a gigabyte (sparse: nothing on disk)
// are larger than any file of their kind: refused unread with a log row each, and the game
// starts without them.
TEST_F(AppDesktop, APaddedTextureAndModelAreRefusedAndTheStartGoesOn) {
    const fs::path install = home.Root() / "install";
    const fs::path padded[] = {"Data/Textures/mm_back.png", "Data/Models/V_Pause.qmxm"};
    MakeInstallWithout(LW_SOURCE_DIR, install, {padded[0], padded[1]});
    const uintmax_t size = uintmax_t{1} << 30;
    for (const fs::path& file : padded) {
        fs::copy_file(fs::path(LW_SOURCE_DIR) / file, install / file);
        fs::resize_file(install / file, size);
    }
    ASSERT_TRUE(
        game.Start(LW_GAME_EXECUTABLE, install, home.Environment(), home.Root() / "output.txt"));
    window = WaitForWindow(game);
    ASSERT_NE(window, 0u) << "no window appeared; the game: " << game.Describe();
    ASSERT_TRUE(WaitForLogLine("Start game [OK].")) << game.Describe();
    x.SendDeleteWindow(window);
    ASSERT_TRUE(WaitForExit(game));
    EXPECT_EQ(game.ExitCode(), 0) << game.Describe();
    window = 0;
    using testing_support::CountContaining;
    EXPECT_EQ(CountContaining(LogLines(), "mm_back.png is larger than the 257 MiB a texture file"),
              1);
    EXPECT_GE(CountContaining(LogLines(), "V_Pause.qmxm is larger than the 257 MiB a model file"),
              1);
    for (const fs::path& file : padded)
        EXPECT_EQ(fs::file_size(install / file), size) << file;
}

}  // namespace

}  // namespace appdesktop
