/*
 * Checks that a seed fixes the sequence Rand gives, and that 5000 draws stay between 0 and
 * kRandMax.
 */
#include "qmxcore/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, ReproducibleFromSeedAndNeverAboveRange) {
    auto draw = [](uint32_t seed) {
        // Restarts the shared generator, so earlier draws do not affect the result.
        qmxcore::SeedRandom(seed);
        std::vector<int> values;
        for (int i = 0; i < 5000; ++i)
            values.push_back(qmxcore::Rand());
        return values;
    };
    const auto first = draw(42);
    EXPECT_EQ(first, draw(42));
    EXPECT_NE(first, draw(43));
    int highest = 0;
    for (int v : first) {
        EXPECT_GE(v, 0);
        highest = std::max(highest, v);
    }
    EXPECT_LE(highest, qmxcore::kRandMax);
    EXPECT_GT(highest, qmxcore::kRandMax - 100);  // the whole range is reached
}
