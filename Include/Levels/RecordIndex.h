#pragma once
// A scene's records by one of their two names: the index of the first record of each name.
// It keeps no copy of any name: its slots hold record indexes with their names' hashes, and
// a lookup compares the record's own name, so indexing a scene fills one table instead of
// allocating a string and a node per name. Records are never renamed once loaded.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Levels/SRenderObject.h"

class CRecordIndex {
public:
    explicit CRecordIndex(qmxcore::CSmallWString SRenderObject::*name) : mName(name) {}

    void Clear();
    void Reserve(size_t count);
    // Index of the first record named `name`, or -1.
    int Find(const std::vector<SRenderObject>& records, std::wstring_view name) const;
    // Takes records[index] in unless its name is empty or an earlier record has it.
    void Add(const std::vector<SRenderObject>& records, int index);
    // Add for every record from `first` on, in order, with the table grown once up front.
    void AddFrom(const std::vector<SRenderObject>& records, size_t first);
    size_t Size() const { return mCount; }
    // Name to index, for tests and checks.
    std::map<std::wstring, int> ToMap(const std::vector<SRenderObject>& records) const;

private:
    // Eight bytes, so a scene's table stays small enough to sit in the cache while loading;
    // an empty slot is all zero, so a new table is one memset.
    struct SSlot {
        uint32_t hash = 0;
        uint32_t indexPlusOne = 0;  // 0: empty
    };
    // Both inline where they are defined, in the lookups and in Add.
    static inline uint32_t Hash(std::wstring_view name);
    void Rehash(size_t slotCount);
    // The slot holding `name`, else the empty slot where it would go.
    inline size_t Probe(const std::vector<SRenderObject>& records, std::wstring_view name,
                        uint32_t hash) const;
    // Add's step once the table has room.
    inline void Insert(const std::vector<SRenderObject>& records, size_t index);

    qmxcore::CSmallWString SRenderObject::*mName;
    std::vector<SSlot> mSlots;  // a power of two long, at most half full
    size_t mCount = 0;
};
