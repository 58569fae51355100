#pragma once
// A named action of the quest: branches tried in order, else the plain commands.
#include <cstdint>
#include <string>
#include <vector>

#include "Player/SActionBranch.h"
#include "Player/SActionCommand.h"

struct SAction {
    std::wstring Name;
    // Repeat count: the runners count it down; it is the one part of an action that a
    // profile saves.
    int32_t Ref = 0;
    int32_t Ret = 0;  // reported when no branch is taken
    std::vector<SActionBranch> Branches;
    std::vector<SActionCommand> Commands;

    bool operator==(const SAction&) const = default;
};
