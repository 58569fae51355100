#pragma once
// Records kept in the order the profile writes them, found by name through an index. Every
// change goes through the list, so the index cannot fall behind; records are not renamed
// in place.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Player/NameIndex.h"

template <class Record>
class CNamedList {
public:
    using value_type = Record;
    using iterator = typename std::vector<Record>::iterator;
    using const_iterator = typename std::vector<Record>::const_iterator;
    using const_reverse_iterator = typename std::vector<Record>::const_reverse_iterator;

    CNamedList() = default;
    CNamedList(std::initializer_list<Record> records) : mRecords(records) {}

    size_t size() const { return mRecords.size(); }
    bool empty() const { return mRecords.empty(); }
    iterator begin() { return mRecords.begin(); }
    iterator end() { return mRecords.end(); }
    const_iterator begin() const { return mRecords.begin(); }
    const_iterator end() const { return mRecords.end(); }
    const_reverse_iterator rbegin() const { return mRecords.rbegin(); }
    const_reverse_iterator rend() const { return mRecords.rend(); }
    Record& front() { return mRecords.front(); }
    const Record& front() const { return mRecords.front(); }
    Record& operator[](size_t i) { return mRecords[i]; }
    const Record& operator[](size_t i) const { return mRecords[i]; }

    void push_back(Record record) { mRecords.push_back(std::move(record)); }
    void clear() {
        mRecords.clear();
        mIndex.Reset();
    }
    void erase(const_iterator at) {
        const size_t index = static_cast<size_t>(at - mRecords.cbegin());
        const std::wstring name = at->Name;
        mRecords.erase(at);
        mIndex.Erased(mRecords, index, name);
    }

    // The first record of the name, or null.
    Record* Find(std::wstring_view name) {
        const int at = mIndex.Find(mRecords, name);
        return at < 0 ? nullptr : &mRecords[static_cast<size_t>(at)];
    }
    const Record* Find(std::wstring_view name) const {
        const int at = mIndex.Find(mRecords, name);
        return at < 0 ? nullptr : &mRecords[static_cast<size_t>(at)];
    }

    bool operator==(const CNamedList& other) const { return mRecords == other.mRecords; }

private:
    std::vector<Record> mRecords;
    CNameIndex<Record> mIndex;
};
