// The main menu's textures are generated: what is committed must be what the generator writes
// now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(MenuArt, CommittedFilesMatchTheirGenerator) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_menu_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_menu_art.py";
}
