#pragma once
// What a test recorder keeps (draw lists, call lists): nothing until a test switches it on,
// then the newest entries up to a limit, so a long run with recording on stays bounded.
// The game never switches one on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qmxcore {

template <class T>
class TBoundedRecord {
public:
    static constexpr size_t kDefaultLimit = 16384;

    // On: keep at most `limit` entries (at least one), the oldest dropped first.
    void SetOn(bool on, size_t limit = kDefaultLimit) {
        mOn = on;
        mLimit = std::max<size_t>(limit, 1);
        if (mItems.size() > mLimit) {
            Drop(mItems.size() - mLimit);
        }
    }
    bool IsOn() const { return mOn; }
    size_t GetLimit() const { return mLimit; }

    void Add(T item) {
        if (!mOn) {
            return;
        }
        if (mItems.size() >= mLimit) {
            // Half at a time keeps the cost per entry flat.
            Drop(std::max<size_t>(mLimit / 2, mItems.size() + 1 - mLimit));
        }
        mItems.push_back(std::move(item));
    }

    const std::vector<T>& Items() const { return mItems; }
    // Entries that fell out past the limit since the last Clear.
    uint64_t GetDropped() const { return mDropped; }
    void Clear() {
        mItems.clear();
        mDropped = 0;
    }

private:
    void Drop(size_t count) {
        count = std::min(count, mItems.size());
        mItems.erase(mItems.begin(), mItems.begin() + static_cast<std::ptrdiff_t>(count));
        mDropped += count;
    }

    std::vector<T> mItems;
    size_t mLimit = kDefaultLimit;
    uint64_t mDropped = 0;
    bool mOn = false;
};

}  // namespace qmxcore
