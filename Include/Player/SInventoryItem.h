#pragma once
// One entry of the player's inventory.
#include <cstdint>
#include <string>

struct SInventoryItem {
    std::wstring Name;
    int32_t Count = 0;

    bool operator==(const SInventoryItem&) const = default;
};
