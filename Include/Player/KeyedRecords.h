#pragma once
// A counted map of records, each behind its key in a fixed text field: the shape the
// profile uses for scenes, regions and logic lists.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Player/ProfileFields.h"

template <class Value, class Compare, class SaveValue>
bool SaveKeyedRecords(qmxcore::CBinaryWriter& out,
                      const std::map<std::wstring, Value, Compare>& records, size_t keyBytes,
                      SaveValue saveValue) {
    WriteListCount(out, records.size());
    for (const auto& [key, value] : records) {
        WriteTextField(out, key, keyBytes);
        if (!saveValue(out, value))
            return false;
    }
    return true;
}

// An entry read whole is inserted unless its key is already there.
template <class Value, class Compare, class LoadValue>
bool LoadKeyedRecords(qmxcore::CBinaryReader& in, std::map<std::wstring, Value, Compare>& records,
                      size_t keyBytes, LoadValue loadValue) {
    int32_t count = 0;
    if (!ReadListCount(in, count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::wstring key;
        Value value{};
        if (!ReadTextField(in, key, keyBytes) || !loadValue(in, value))
            return false;
        records.try_emplace(std::move(key), std::move(value));
    }
    return true;
}

// Counters: plain int32 values behind their keys.
inline bool SaveCounterValue(qmxcore::CBinaryWriter& out, int32_t value) {
    out.WriteInt32(value);
    return true;
}
inline bool LoadCounterValue(qmxcore::CBinaryReader& in, int32_t& value) {
    return in.ReadInt32(value);
}
