#pragma once
// The actions of one close-up region of a level.
#include "Player/ActionMap.h"

struct SRegionActionStore {
    TActionMap Actions;

    bool operator==(const SRegionActionStore&) const = default;
};
