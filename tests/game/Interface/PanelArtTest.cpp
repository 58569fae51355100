// The game panel's and the cut-scene overlay's textures are generated: what is committed
// must be what the generator writes now.
#include <gtest/gtest.h>

#include "support/DemoGenerators.h"

TEST(PanelArt, CommittedFilesMatchTheirGenerator) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_panel_art.py"), 0)
        << "run tools/demo/make_panel_art.py";
}
