#pragma once
// The named paths of a `<GroupPath>` element: timed key positions per path, the group's
// running time and whether it runs without end. Plain data with its reader and sampler;
// CGroupPathObject moves objects with it.
#include <string>
#include <vector>

#include "qmxmath/Vec3.h"

class TiXmlElement;

namespace qmxgame {

struct SPathKey {
    float time = 0.0f;  // seconds from the start of the group
    qmxmath::Vec3 position;
};

struct SPathTrack {
    std::wstring name;
    bool smooth = false;         // Catmull-Rom through the keys instead of straight lines
    std::vector<SPathKey> keys;  // ascending time
};

struct SGroupPathData {
    std::wstring name;
    float duration = 0.0f;
    bool infinity = false;
    std::vector<SPathTrack> tracks;

    // Index of the path of that name (ignoring case), -1 when none.
    int FindTrack(const std::wstring& trackName) const;
    // The position on a path at a time, held at the first and last keys.
    qmxmath::Vec3 Sample(int track, float time) const;
};

constexpr int kMaxPathTracks = 256;
constexpr int kMaxPathKeys = 4096;

// false (logged) when the element has no usable path; bad keys are skipped with a warning.
bool ReadGroupPath(const TiXmlElement* element, SGroupPathData& out);

}  // namespace qmxgame
