#pragma once
// The position of the first record of each name in a list kept in file order, so lookups
// by name stay constant-time while the list keeps the order the profile writes.
// The index keeps no copy of any name: a flat table of record positions with their names'
// hashes, compared against the records themselves. It follows the list lazily: records
// appended by anyone are taken in on the next lookup, a shorter list rebuilds it, and the
// owner reports each record it marks removed in place (Removed).
// Records are not renamed in place. A copy starts empty.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

template <class Record>
class CNameIndex {
public:
    CNameIndex() = default;
    CNameIndex(const CNameIndex&) {}
    CNameIndex& operator=(const CNameIndex&) {
        Reset();
        return *this;
    }
    // Equal lists are equal records, whatever either index holds.
    bool operator==(const CNameIndex&) const { return true; }

    // Index of the first record named `name`, or -1.
    int Find(const std::vector<Record>& records, std::wstring_view name) const {
        Sync(records);
        if (mCount == 0)
            return -1;
        return mSlots[Probe(records, name, Hash(name))].index;
    }

    // Slots for `count` names in one table, so indexing that many never rehashes.
    void Reserve(size_t count) const {
        const size_t slots = std::max<size_t>(16, std::bit_ceil(count * 2 + 2));
        if (slots > mSlots.size())
            Rehash(slots);
    }

    void Reset() {
        mSlots.clear();
        mCount = 0;
        mUsed = 0;
        mCovered = 0;
        mShadowed = 0;
    }

    // The record at `at` stays in `records` but no longer counts (the owner marks it erased
    // and drops it later): only its own entry goes, so each removal costs about a lookup.
    // isErased(i) tells the records marked so far, for the next one of the same name.
    template <class IsErased>
    void Removed(const std::vector<Record>& records, size_t at, const IsErased& isErased) {
        Sync(records);
        if (at >= mCovered || mSlots.empty())
            return;
        const int32_t removed = static_cast<int32_t>(at);
        const std::wstring_view name = records[at].Name;
        const size_t mask = mSlots.size() - 1;
        bool wasFirst = false;
        for (size_t slot = Hash(name) & mask; mSlots[slot].index != kEmpty;
             slot = (slot + 1) & mask) {
            if (mSlots[slot].index == removed) {
                mSlots[slot].index = kDeleted;
                wasFirst = true;
                break;
            }
        }
        if (!wasFirst) {
            --mShadowed;
            return;
        }
        --mCount;
        if (mShadowed > 0) {
            for (size_t i = at + 1; i < mCovered; ++i) {
                if (!isErased(i) && records[i].Name == name) {
                    --mShadowed;
                    Insert(records, i);
                    break;
                }
            }
        }
        if (mSlots.size() > 16 && mCount * 8 < mSlots.size())
            Rehash(std::max<size_t>(16, std::bit_ceil(mCount * 4)));
    }

private:
    static constexpr int32_t kEmpty = -1;
    static constexpr int32_t kDeleted = -2;
    // Eight bytes a slot, so a rehash walks little memory.
    struct SSlot {
        uint32_t hash = 0;
        int32_t index = kEmpty;
    };

    static uint32_t Hash(std::wstring_view name) {
        return static_cast<uint32_t>(std::hash<std::wstring_view>{}(name));
    }

    // The slot of `name`, else the empty slot that ends its probe.
    size_t Probe(const std::vector<Record>& records, std::wstring_view name, uint32_t hash) const {
        const size_t mask = mSlots.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const SSlot& slot = mSlots[at];
            if (slot.index == kEmpty)
                return at;
            if (slot.index >= 0 && slot.hash == hash &&
                static_cast<size_t>(slot.index) < records.size() &&
                records[static_cast<size_t>(slot.index)].Name == name)
                return at;
        }
    }

    void Insert(const std::vector<Record>& records, size_t position) const {
        if ((mUsed + 1) * 2 > mSlots.size())
            Rehash(mCount * 2 < 8 ? 16 : mSlots.size() * (mCount * 4 > mSlots.size() ? 2 : 1));
        const std::wstring_view name = records[position].Name;
        const uint32_t hash = Hash(name);
        const size_t at = Probe(records, name, hash);
        if (mSlots[at].index >= 0) {
            ++mShadowed;  // an earlier record has the name
            return;
        }
        mSlots[at] = SSlot{hash, static_cast<int32_t>(position)};
        ++mCount;
        ++mUsed;
    }

    void Rehash(size_t slotCount) const {
        std::vector<SSlot> old;
        old.swap(mSlots);
        mSlots.assign(slotCount, SSlot());
        mUsed = mCount;
        const size_t mask = slotCount - 1;
        for (const SSlot& slot : old) {
            if (slot.index < 0)
                continue;
            size_t at = slot.hash & mask;
            while (mSlots[at].index != kEmpty)
                at = (at + 1) & mask;
            mSlots[at] = slot;
        }
    }

    void Sync(const std::vector<Record>& records) const {
        if (records.size() < mCovered) {
            mSlots.clear();
            mCount = 0;
            mUsed = 0;
            mCovered = 0;
            mShadowed = 0;
        }
        // Many records appended at once (a list read or copied whole): one table for all.
        if (records.size() - mCovered > 16)
            Reserve(mCount + (records.size() - mCovered));
        for (; mCovered < records.size(); ++mCovered)
            Insert(records, mCovered);
    }

    mutable std::vector<SSlot> mSlots;  // a power of two long, at most half used
    mutable size_t mCount = 0;          // records indexed
    mutable size_t mUsed = 0;           // slots not empty (records and deleted marks)
    mutable size_t mCovered = 0;        // records[0, mCovered) are indexed
    mutable size_t mShadowed = 0;       // records behind an earlier one of their name
};
