/*
 * Checks that LoadingStep answers 1 with no handler set and otherwise returns the answer of the
 * installed handler.
 */
#include "LoadingStep.h"

#include <gtest/gtest.h>

TEST(LoadingStep, GoesOnUntilTheLoadingScreenSaysStop) {
    EXPECT_EQ(LoadingStep(), 1);
    int steps = 0;
    SetLoadingStepHandler([&steps] { return ++steps < 3 ? 1 : 0; });
    EXPECT_EQ(LoadingStep(), 1);
    EXPECT_EQ(LoadingStep(), 1);
    EXPECT_EQ(LoadingStep(), 0);
    // The handler refers to the local counter, so it has to be removed before the test returns.
    SetLoadingStepHandler(nullptr);
    EXPECT_EQ(LoadingStep(), 1);
}
