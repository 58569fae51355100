#pragma once
// The position of the first record of each name in a list kept in file order, so lookups
// by name stay constant-time while the list keeps the order the profile writes.
// The index follows the list lazily: records appended by anyone are taken in on the next
// lookup, a shorter list or a stale hit rebuilds it, and the owner resets it when it
// removes or renames records. A copy starts empty and rebuilds on first use.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SNameHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>{}(text); }
};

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
        int found = Lookup(name);
        if (found >= 0 && records[static_cast<size_t>(found)].Name != name) {
            Rebuild(records);
            found = Lookup(name);
        }
        return found;
    }

    void Reset() {
        mFirst.clear();
        mCovered = 0;
    }

    // The record named `name` at `at` was just erased from `records`: later records moved
    // down one place, and the next record of that name (if any) becomes its first. One pass
    // over the index, no rehashing, so clearing many records stays as cheap as the erases.
    void Erased(const std::vector<Record>& records, size_t at, std::wstring_view name) {
        if (at >= mCovered) {
            return;
        }
        for (auto it = mFirst.begin(); it != mFirst.end();) {
            if (it->second == at && it->first == name) {
                it = mFirst.erase(it);
                continue;
            }
            if (it->second > at)
                --it->second;
            ++it;
        }
        --mCovered;
        for (size_t i = at; i < mCovered; ++i) {
            if (records[i].Name == name) {
                mFirst.try_emplace(records[i].Name, i);
                break;
            }
        }
    }

private:
    int Lookup(std::wstring_view name) const {
        const auto it = mFirst.find(name);
        return it == mFirst.end() ? -1 : static_cast<int>(it->second);
    }
    void Rebuild(const std::vector<Record>& records) const {
        mFirst.clear();
        mCovered = 0;
        Sync(records);
    }
    void Sync(const std::vector<Record>& records) const {
        if (records.size() < mCovered) {
            mFirst.clear();
            mCovered = 0;
        }
        for (; mCovered < records.size(); ++mCovered)
            mFirst.try_emplace(records[mCovered].Name, mCovered);
    }

    mutable std::unordered_map<std::wstring, size_t, SNameHash, std::equal_to<>> mFirst;
    mutable size_t mCovered = 0;
};
