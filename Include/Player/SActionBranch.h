#pragma once
// A conditional branch ("if") of an action: taken when all its conditions hold.
#include <cstdint>
#include <vector>

#include "Player/SActionCommand.h"
#include "Player/SActionCondition.h"

struct SActionBranch {
    std::vector<SActionCondition> Conditions;
    std::vector<SActionCommand> Commands;
    int32_t Ret = 0;  // what the action reports when this branch is taken

    bool operator==(const SActionBranch&) const = default;
};
