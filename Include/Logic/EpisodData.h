#pragma once
// The start state of one episode as its files describe it: the name and the game state the
// step engine copies into the player's record when the chapter begins.
#include <string>

#include "Player/SLogicSaveInfo.h"

struct SEpisodData {
    std::wstring Name;
    SLogicSaveInfo State;

    bool operator==(const SEpisodData&) const = default;
};
