// The guide's screenshots are made from the scenes' pictures: each committed one must be what
// the generator makes of its picture now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(GuideArt, ScreenshotsMatchTheirScenePictures) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_guide_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_guide_art.py";
}
