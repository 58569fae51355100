#pragma once
// One condition of an action's branch, tested against the game state by the runners.
#include <cstdint>
#include <string>

#include "Logic/KeywordCodes.h"

struct SActionCondition {
    int32_t verb = kNoKeyword;  // EConditionVerb
    int32_t type = kNoKeyword;  // EConditionType
    std::wstring par1;
    std::wstring par2;
    std::wstring par3;
    std::wstring par4;
    int32_t par_i1 = 0;

    bool operator==(const SActionCondition&) const = default;
};
