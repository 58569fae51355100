#include "qmxcore/Random.h"

#include <chrono>

namespace qmxcore {

namespace {
// A linear congruential generator with 15-bit output, the range the game's formulas use.
uint32_t gRandomState = 1;
}  // namespace

void SeedRandom(uint32_t seed) {
    gRandomState = seed;
}

void SeedRandomFromTime() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    SeedRandom(
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
}

int Rand() {
    gRandomState = gRandomState * 214013u + 2531011u;
    return static_cast<int>((gRandomState >> 16) & 0x7FFFu);
}

}  // namespace qmxcore
