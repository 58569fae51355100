// The logos and the loading screen's art are generated: what is committed must be what
// the generator writes now.
#include <gtest/gtest.h>

#include "support/DemoGenerators.h"

TEST(StartupArt, CommittedFilesMatchTheirGenerator) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_app_art.py"), 0)
        << "run tools/demo/make_app_art.py";
}
