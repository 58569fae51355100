#pragma once
// One command of an action: a verb and object type (keyword codes), four text, four int
// and three real parameters, and its timing. Plain data; the runners give each verb its
// meaning.
#include <cstdint>
#include <string>

#include "Logic/KeywordCodes.h"

struct SActionCommand {
    int32_t verb = kNoKeyword;
    int32_t type = kNoKeyword;
    std::wstring par1;
    std::wstring par2;
    std::wstring par3;
    std::wstring par4;
    int32_t par_i1 = 0;
    int32_t par_i2 = 0;
    int32_t par_i3 = 0;
    int32_t par_i4 = 0;
    float par_f1 = 0.0f;
    float par_f2 = 0.0f;
    float par_f3 = 0.0f;
    // Drawn when the command first runs; queued copies carry it, so it is copied too.
    float delay = 0.0f;
    float time = 0.0f;
    // Width of the random extra delay, not an end time.
    float time2 = 0.0f;
    std::wstring key_tips;

    SActionCommand() { Reset(); }

    void Reset();

    // True when every field selected by mask equals the pattern's (bits below). delay is
    // never compared; texts compare exactly, case included.
    bool Match(const SActionCommand& pattern, int32_t mask) const;

    bool operator==(const SActionCommand&) const = default;
};

enum EActionMatchMask : int32_t {
    MATCH_VERB = 0x0001,
    MATCH_TYPE = 0x0002,
    MATCH_PAR1 = 0x0004,
    MATCH_PAR2 = 0x0008,
    MATCH_PAR3 = 0x0010,
    MATCH_PAR4 = 0x0020,
    MATCH_PAR_I1 = 0x0040,
    MATCH_PAR_I2 = 0x0080,
    MATCH_PAR_I3 = 0x0100,
    MATCH_PAR_I4 = 0x0200,
    MATCH_PAR_F1 = 0x0400,
    MATCH_PAR_F2 = 0x0800,
    MATCH_PAR_F3 = 0x1000,
    MATCH_TIME = 0x2000,
    MATCH_TIME2 = 0x4000,
    MATCH_KEY_TIPS = 0x8000,
};
