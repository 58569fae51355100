// The logos and the loading screen's art are generated: what is committed must be what
// the generator writes now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(StartupArt, CommittedFilesMatchTheirGenerator) {
    const std::string command =
        std::string("python3 ") + LW_SOURCE_DIR + "/tools/demo/make_app_art.py --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_app_art.py";
}
