// Every heap allocation of a benchmark program is counted (the program links CountedHeap.cpp,
// which replaces the global operator new), so a benchmark can say how many one frame makes.
#pragma once

#include <cstdint>

namespace benchheap {

// Allocations made by the whole program so far.
uint64_t Allocations();

}  // namespace benchheap
