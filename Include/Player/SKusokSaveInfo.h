#pragma once
// One piece of a complex logic object. 112 bytes in a profile, written field by field.
#include <cstdint>
#include <string>

#include "qmxcore/BinaryStream.h"

struct SKusokSaveInfo {
    int32_t Num = 0;     // the piece's number within its object
    int32_t ToFind = 0;  // non-zero while the piece is still to be found
    int32_t Line = 0;    // panel line of a "hog" piece, 1-based; carried unchanged here
    std::wstring Tips;   // hint text key; the file holds 50 units with the 0 unit

    static constexpr size_t kTipsBytes = 100;
    static constexpr size_t kBytes = 112;

    bool Save(qmxcore::CBinaryWriter& out) const;
    bool Load(qmxcore::CBinaryReader& in);

    bool operator==(const SKusokSaveInfo&) const = default;
};
