#pragma once
// The logic information of a scene: its records grouped into interaction objects by
// prefix. Indexes are record indexes of the scene; -1 means no selection model.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qmxcore/SmallWString.h"

// A piece of an object made of pieces.
struct SLogicKusok {
    int32_t num = 0;
    int32_t ind = 0;
    int32_t ind_sel = -1;

    bool operator==(const SLogicKusok&) const = default;
};

// A simple interaction object. Names as short as the game's are held inline, so loading a
// scene allocates none for them.
struct SLogicObject {
    qmxcore::CSmallWString Name;
    int32_t ind = 0;
    int32_t ind_sel = -1;

    bool operator==(const SLogicObject&) const = default;
};

// An object made of pieces: all of them from the logic file, and those in play now.
struct SLogicComplexObject {
    qmxcore::CSmallWString Name;
    std::vector<SLogicKusok> pieces;
    std::vector<SLogicKusok> activePieces;

    bool operator==(const SLogicComplexObject&) const = default;
};

// Keyed by the prefix exactly as the logic file spells its tag.
using TSimpleLogicMap = std::map<std::wstring, std::vector<SLogicObject>>;
using TComplexLogicMap = std::map<std::wstring, std::vector<SLogicComplexObject>>;
