#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The demo's textures and models are generated from tools/demo; what is committed must be
// what the generator writes now.
TEST(DemoArtTest, GeneratedFilesAreUpToDate) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
