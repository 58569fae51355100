#pragma once
// The demo board's solution, found by a search over the board's rules: the centre and the
// inner ring covered.

namespace chipboard {

// One drag: from a point of a track, so many points along it.
struct SDrag {
    int track;
    int from;
    int direction;
    int steps;
};

constexpr SDrag kSolution[] = {{3, 0, 1, 3}, {2, 0, 1, 2},  {1, 3, 1, 1},
                               {4, 3, 1, 1}, {1, 4, -1, 2}, {0, 4, -1, 2}};

}  // namespace chipboard
