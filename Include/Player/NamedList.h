#pragma once
// Records kept in the order the profile writes them, found by name through an index. Every
// change goes through the list, so the index cannot fall behind; records are not renamed
// in place.
//
// A removal only marks its record: the marked ones are dropped together, in one pass, the
// next time the list is read as a whole (iteration, indexing, a copy), so removing many
// records one by one costs each removal about a lookup instead of a shift of the rest.
// Lookups by name, appends and removals never drop them; a position an owner got from
// IndexOf stays valid until the list is read as a whole or cleared.
#include <cstdint>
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
    CNamedList(const CNamedList& other) : mRecords(other.Live()) {}
    CNamedList(CNamedList&& other) noexcept : mRecords(std::move(other.LiveForMove())) {
        other.clear();
    }
    CNamedList& operator=(const CNamedList& other) {
        if (this != &other) {
            mRecords = other.Live();
            ForgetRemovals();
        }
        return *this;
    }
    CNamedList& operator=(CNamedList&& other) noexcept {
        if (this != &other) {
            mRecords = std::move(other.LiveForMove());
            ForgetRemovals();
            other.clear();
        }
        return *this;
    }

    size_t size() const { return mRecords.size() - mRemovedCount; }
    bool empty() const { return size() == 0; }
    iterator begin() { return LiveMutable().begin(); }
    iterator end() { return LiveMutable().end(); }
    const_iterator begin() const { return Live().begin(); }
    const_iterator end() const { return Live().end(); }
    const_reverse_iterator rbegin() const { return Live().rbegin(); }
    const_reverse_iterator rend() const { return Live().rend(); }
    Record& front() { return LiveMutable().front(); }
    const Record& front() const { return Live().front(); }
    Record& operator[](size_t i) { return LiveMutable()[i]; }
    const Record& operator[](size_t i) const { return Live()[i]; }
    // The records in order, as a plain list.
    operator const std::vector<Record>&() const { return Live(); }

    void push_back(Record record) { mRecords.push_back(std::move(record)); }
    // Room for `count` records and their names taken in one step, so a list filled to that
    // size never moves its records or rebuilds its index on the way.
    void reserve(size_t count) {
        LiveMutable().reserve(count);
        mIndex.Reserve(count);
    }
    void clear() {
        mRecords.clear();
        ForgetRemovals();
    }
    void erase(const_iterator at) { Remove(static_cast<size_t>(at - mRecords.cbegin())); }

    // The first record of the name, or null.
    Record* Find(std::wstring_view name) {
        const int at = mIndex.Find(mRecords, name);
        return at < 0 ? nullptr : &mRecords[static_cast<size_t>(at)];
    }
    const Record* Find(std::wstring_view name) const {
        const int at = mIndex.Find(mRecords, name);
        return at < 0 ? nullptr : &mRecords[static_cast<size_t>(at)];
    }

    // For owners that keep positions: the position of the first record of the name (or -1),
    // the record at a position, an append that answers its position, and a removal.
    // Positions follow the list's order, and compare as the records' order does.
    int IndexOf(std::wstring_view name) const { return mIndex.Find(mRecords, name); }
    Record& At(size_t position) { return mRecords[position]; }
    const Record& At(size_t position) const { return mRecords[position]; }
    size_t Append(Record record) {
        mRecords.push_back(std::move(record));
        return mRecords.size() - 1;
    }
    void Remove(size_t position) {
        if (position >= mRecords.size() || IsRemoved(position))
            return;
        mIndex.Removed(mRecords, position, [this](size_t i) { return IsRemoved(i); });
        if (mRemoved.size() < mRecords.size())
            mRemoved.resize(mRecords.size(), 0);
        mRemoved[position] = 1;
        ++mRemovedCount;
    }

    bool operator==(const CNamedList& other) const { return Live() == other.Live(); }
    friend bool operator==(const CNamedList& list, const std::vector<Record>& records) {
        return list.Live() == records;
    }

private:
    bool IsRemoved(size_t position) const {
        return position < mRemoved.size() && mRemoved[position] != 0;
    }

    // Drops the marked records in one pass, keeping the order of the others.
    const std::vector<Record>& Live() const {
        if (mRemovedCount == 0)
            return mRecords;
        size_t kept = 0;
        for (size_t i = 0; i < mRecords.size(); ++i) {
            if (IsRemoved(i))
                continue;
            if (kept != i)
                mRecords[kept] = std::move(mRecords[i]);
            ++kept;
        }
        mRecords.resize(kept);
        ForgetRemovals();
        return mRecords;
    }
    std::vector<Record>& LiveMutable() {
        Live();
        return mRecords;
    }
    std::vector<Record>& LiveForMove() { return LiveMutable(); }
    void ForgetRemovals() const {
        mRemoved.clear();
        mRemovedCount = 0;
        mIndex.Reset();
    }

    // Read as a whole from const accessors too, which drop the marked records first.
    mutable std::vector<Record> mRecords;
    mutable std::vector<uint8_t> mRemoved;  // 1 at each marked position, shorter when unmarked
    mutable size_t mRemovedCount = 0;
    mutable CNameIndex<Record> mIndex;
};
