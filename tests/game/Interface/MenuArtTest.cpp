// The main menu's textures are generated: what is committed must be what the generator writes
// now.
#include <gtest/gtest.h>

#include "support/DemoGenerators.h"

TEST(MenuArt, CommittedFilesMatchTheirGenerator) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_menu_art.py"), 0)
        << "run tools/demo/make_menu_art.py";
}
