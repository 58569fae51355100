#pragma once
// The logic information of a scene: its records grouped into interaction objects by
// prefix. Indexes are record indexes of the scene; -1 means no selection model.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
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
    // A constructor of our own keeps value-initialization (the twin reader's emplace_back())
    // from zero-filling the inline name room before every entry.
    SLogicObject() noexcept {}
    SLogicObject(std::wstring_view name, int32_t index, int32_t selection)
        : Name(name), ind(index), ind_sel(selection) {}

    qmxcore::CSmallWString Name;
    int32_t ind = 0;
    int32_t ind_sel = -1;

    bool operator==(const SLogicObject&) const = default;
};

// An object made of pieces: all of them from the logic file, and those in play now.
struct SLogicComplexObject {
    // As SLogicObject's.
    SLogicComplexObject() noexcept {}
    SLogicComplexObject(std::wstring_view name, std::vector<SLogicKusok> all,
                        std::vector<SLogicKusok> active = {})
        : Name(name), pieces(std::move(all)), activePieces(std::move(active)) {}

    qmxcore::CSmallWString Name;
    std::vector<SLogicKusok> pieces;
    std::vector<SLogicKusok> activePieces;

    bool operator==(const SLogicComplexObject&) const = default;
};

// Keyed by the prefix exactly as the logic file spells its tag.
using TSimpleLogicMap = std::map<std::wstring, std::vector<SLogicObject>>;
using TComplexLogicMap = std::map<std::wstring, std::vector<SLogicComplexObject>>;
