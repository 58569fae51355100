#pragma once
// The game's random numbers: the range its formulas assume (0..32767), seeded once at
// start-up from the time. Deterministic for a given seed so tests can reproduce runs.
#include <cstdint>

namespace qmxcore {

constexpr int kRandMax = 32767;

void SeedRandom(uint32_t seed);
// Seeds from the current time; called once by the application at start-up.
void SeedRandomFromTime();
// 0..kRandMax.
int Rand();

}  // namespace qmxcore
