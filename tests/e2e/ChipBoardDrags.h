#pragma once
// The board's solution as the scripted mouse plays it, turn by turn.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Levels/Level_9_MG.h"
#include "game/Levels/ChipBoardSolution.h"
#include "qmxmath/Vec3.h"

namespace e2e {

// One turn of a drag: where the mouse goes and what its left button does.
struct SMouseTurn {
    qmxmath::Vec3 at;
    char button;  // 'd' down, 'u' up, '-' held or free
};

inline std::vector<SMouseTurn> PlanChipBoardDrags(const CLevel_9_MG& board) {
    std::vector<SMouseTurn> turns;
    for (const chipboard::SDrag& drag : chipboard::kSolution) {
        const CLevel_9_MG::SSpline& track = board.Board().tracks[drag.track];
        // The pointer reaches the chip a turn before the press, as a player's hand does.
        qmxmath::Vec3 at = track.GetPoint(drag.from);
        turns.push_back({at, '-'});
        turns.push_back({at, 'd'});
        for (int step = 1; step <= drag.steps; ++step) {
            const qmxmath::Vec3 next = track.GetPoint(drag.from + drag.direction * step);
            const qmxmath::Vec3 way = next - at;
            const int samples =
                std::max(1, static_cast<int>(std::sqrt(way.x * way.x + way.z * way.z) / 10.0f));
            for (int n = 1; n <= samples; ++n)
                turns.push_back({at + way * (static_cast<float>(n) / samples), '-'});
            at = next;
        }
        // Held a turn where it ends, released, and left to settle.
        turns.push_back({at, '-'});
        turns.push_back({at, 'u'});
        for (int n = 0; n < 15; ++n)
            turns.push_back({at, '-'});
    }
    return turns;
}

}  // namespace e2e
