#pragma once
// One line of the game panel's hidden-object list: a display name, the numbers of its
// pieces still to find and of those found or held back, and the line it is shown on.
#include <cstdint>
#include <string>
#include <vector>

struct SHogListEntry {
    int32_t Line = 0;  // 1-based panel line; 0 when not shown
    std::wstring Text;
    std::vector<int32_t> Active;
    std::vector<int32_t> Inactive;
    // 1.0 for a line built from the store, -3.0 for one just put on the panel.
    float LineFade = 1.0f;

    bool operator==(const SHogListEntry&) const = default;
};
