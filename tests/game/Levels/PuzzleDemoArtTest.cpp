#include <gtest/gtest.h>

#include "support/DemoGenerators.h"

namespace {

// The chip puzzles' textures are generated from tools/demo; what is committed must be what
// the generator writes now.
TEST(PuzzleDemoArtTest, GeneratedTexturesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_puzzle_art.py"), 0)
        << "run tools/demo/make_puzzle_art.py";
}

// The same for the customs house's puzzles.
TEST(PuzzleDemoArtTest, CustomsHouseTexturesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_customs_art.py"), 0)
        << "run tools/demo/make_customs_art.py";
}

// The same for the chandler's shop.
TEST(PuzzleDemoArtTest, ChandleryTexturesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_chandlery_art.py"), 0)
        << "run tools/demo/make_chandlery_art.py";
}

// The same for the sea cave's puzzles.
TEST(PuzzleDemoArtTest, SeaCaveTexturesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_cave_art.py"), 0)
        << "run tools/demo/make_cave_art.py";
}

// The same for the seamen's chapel.
TEST(PuzzleDemoArtTest, SeamensChapelTexturesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_chapel_art.py"), 0)
        << "run tools/demo/make_chapel_art.py";
}

// The same for the rock pools: their textures, models' descriptions and scenes' records.
TEST(PuzzleDemoArtTest, RockPoolsFilesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_pools_art.py"), 0)
        << "run tools/demo/make_pools_art.py";
}

// The same for the harbour master's house.
TEST(PuzzleDemoArtTest, HarbourMasterHouseTexturesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_harbour_art.py"), 0)
        << "run tools/demo/make_harbour_art.py";
}

// The same for the first scenes, where a new player learns the game.
TEST(PuzzleDemoArtTest, TutorialTexturesAreUpToDate) {
    EXPECT_EQ(testing_support::CheckDemoGenerator("make_tutorial_art.py"), 0)
        << "run tools/demo/make_tutorial_art.py";
}

}  // namespace
