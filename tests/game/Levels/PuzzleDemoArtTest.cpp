#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The chip puzzles' textures are generated from tools/demo; what is committed must be what
// the generator writes now.
TEST(PuzzleDemoArtTest, GeneratedTexturesAreUpToDate) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_puzzle_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_puzzle_art.py";
}

// The same for the customs house's puzzles.
TEST(PuzzleDemoArtTest, CustomsHouseTexturesAreUpToDate) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_customs_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_customs_art.py";
}

// The same for the chandler's shop.
TEST(PuzzleDemoArtTest, ChandleryTexturesAreUpToDate) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_chandlery_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_chandlery_art.py";
}

// The same for the sea cave's puzzles.
TEST(PuzzleDemoArtTest, SeaCaveTexturesAreUpToDate) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_cave_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_cave_art.py";
}

// The same for the seamen's chapel.
TEST(PuzzleDemoArtTest, SeamensChapelTexturesAreUpToDate) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_chapel_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_chapel_art.py";
}

// The same for the rock pools: their textures, models' descriptions and scenes' records.
TEST(PuzzleDemoArtTest, RockPoolsFilesAreUpToDate) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_pools_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_pools_art.py";
}

// The same for the harbour master's house.
TEST(PuzzleDemoArtTest, HarbourMasterHouseTexturesAreUpToDate) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_harbour_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_harbour_art.py";
}

// The same for the first scenes, where a new player learns the game.
TEST(PuzzleDemoArtTest, TutorialTexturesAreUpToDate) {
    const std::string command =
        std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/make_tutorial_art.py\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/make_tutorial_art.py";
}

}  // namespace
