#include "Levels/RecordIndex.h"

#include <algorithm>
#include <cstring>

void CRecordIndex::Clear() {
    mSlots.clear();
    mCount = 0;
}

namespace {

// Two characters of a name as one 64-bit word, in one load.
static_assert(2 * sizeof(wchar_t) == sizeof(uint64_t), "the game's wide characters are 32-bit");
uint64_t PairAt(std::wstring_view name, size_t at) {
    uint64_t pair = 0;
    std::memcpy(&pair, name.data() + at, sizeof(pair));
    return pair;
}

}  // namespace

// Names are short and this table needs spread in its low bits, not a hash fit for untrusted
// keys: two multiply lanes take four characters a step, and one fold at the end brings the
// high halves down. Loading a scene hashes every name, so the chain of steps is kept short.
[[gnu::always_inline]] inline uint32_t CRecordIndex::Hash(std::wstring_view name) {
    constexpr uint64_t kOddA = 0x9E3779B97F4A7C15ull;
    constexpr uint64_t kOddB = 0xC2B2AE3D27D4EB4Full;
    uint64_t a = name.size() * kOddA;
    uint64_t b = kOddB;
    size_t i = 0;
    for (; i + 4 <= name.size(); i += 4) {
        a = (a ^ PairAt(name, i)) * kOddA;
        b = (b ^ PairAt(name, i + 2)) * kOddB;
    }
    if (i + 2 <= name.size()) {
        a = (a ^ PairAt(name, i)) * kOddA;
        i += 2;
    }
    if (i < name.size())
        b = (b ^ static_cast<uint32_t>(name[i])) * kOddB;
    uint64_t hash = a ^ ((b << 32) | (b >> 32));
    hash ^= hash >> 32;
    hash *= kOddA;
    return static_cast<uint32_t>(hash ^ (hash >> 29));
}

// Room for a quarter-full table: a bulk load then seldom meets a taken slot, each of which
// costs a mispredicted branch.
void CRecordIndex::Reserve(size_t count) {
    size_t slots = 16;
    while (slots < count * 4)
        slots *= 2;
    if (slots > mSlots.size())
        Rehash(slots);
}

void CRecordIndex::Rehash(size_t slotCount) {
    std::vector<SSlot> old;
    old.swap(mSlots);
    mSlots.assign(slotCount, SSlot());
    const size_t mask = slotCount - 1;
    for (const SSlot& slot : old) {
        if (slot.indexPlusOne == 0)
            continue;
        size_t at = slot.hash & mask;
        while (mSlots[at].indexPlusOne != 0)
            at = (at + 1) & mask;
        mSlots[at] = slot;
    }
}

[[gnu::always_inline]] inline size_t CRecordIndex::Probe(const std::vector<SRenderObject>& records,
                                                         std::wstring_view name,
                                                         uint32_t hash) const {
    const size_t mask = mSlots.size() - 1;
    size_t at = hash & mask;
    for (;;) {
        const SSlot& slot = mSlots[at];
        if (slot.indexPlusOne == 0)
            return at;
        const size_t index = slot.indexPlusOne - 1;
        if (slot.hash == hash && index < records.size() && records[index].*mName == name)
            return at;
        at = (at + 1) & mask;
    }
}

int CRecordIndex::Find(const std::vector<SRenderObject>& records, std::wstring_view name) const {
    if (mCount == 0)
        return -1;
    return static_cast<int>(mSlots[Probe(records, name, Hash(name))].indexPlusOne) - 1;
}

[[gnu::always_inline]] inline void CRecordIndex::Insert(const std::vector<SRenderObject>& records,
                                                        size_t index) {
    const std::wstring_view name = records[index].*mName;
    if (name.empty())
        return;
    const uint32_t hash = Hash(name);
    SSlot& slot = mSlots[Probe(records, name, hash)];
    if (slot.indexPlusOne != 0)
        return;
    slot = SSlot{hash, static_cast<uint32_t>(index) + 1};
    ++mCount;
}

void CRecordIndex::Add(const std::vector<SRenderObject>& records, int index) {
    if (index < 0 || static_cast<size_t>(index) >= records.size())
        return;
    if ((mCount + 1) * 2 > mSlots.size())
        Rehash(mSlots.empty() ? 16 : mSlots.size() * 2);
    Insert(records, static_cast<size_t>(index));
}

// Names already in memory, a block at a time: every hash of the block first, each slot
// asked for as soon as its hash is known, then the inserts, which find their slots loaded.
void CRecordIndex::AddFrom(const std::vector<SRenderObject>& records, size_t first) {
    if (first >= records.size())
        return;
    Reserve(mCount + (records.size() - first));
    const size_t mask = mSlots.size() - 1;
    constexpr size_t kBlock = 32;
    uint32_t hashes[kBlock];
    for (size_t start = first; start < records.size(); start += kBlock) {
        const size_t count = std::min(kBlock, records.size() - start);
        for (size_t k = 0; k < count; ++k) {
            hashes[k] = Hash(records[start + k].*mName);
            __builtin_prefetch(&mSlots[hashes[k] & mask]);
        }
        for (size_t k = 0; k < count; ++k) {
            const std::wstring_view name = records[start + k].*mName;
            if (name.empty())
                continue;
            SSlot& slot = mSlots[Probe(records, name, hashes[k])];
            if (slot.indexPlusOne != 0)
                continue;
            slot = SSlot{hashes[k], static_cast<uint32_t>(start + k) + 1};
            ++mCount;
        }
    }
}

std::map<std::wstring, int> CRecordIndex::ToMap(const std::vector<SRenderObject>& records) const {
    std::map<std::wstring, int> out;
    for (const SSlot& slot : mSlots) {
        const size_t index = slot.indexPlusOne - 1;
        if (slot.indexPlusOne != 0 && index < records.size())
            out.emplace((records[index].*mName).str(), static_cast<int>(index));
    }
    return out;
}
