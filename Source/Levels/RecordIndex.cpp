#include "Levels/RecordIndex.h"

void CRecordIndex::Clear() {
    mSlots.clear();
    mCount = 0;
}

// A multiply-and-fold over the characters two at a time: names are short, and this table
// needs spread in its low bits, not a hash fit for untrusted keys.
uint64_t CRecordIndex::Hash(std::wstring_view name) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    uint64_t hash = name.size() * kMultiplier;
    size_t i = 0;
    for (; i + 2 <= name.size(); i += 2) {
        const uint64_t pair = static_cast<uint32_t>(name[i]) |
                              (static_cast<uint64_t>(static_cast<uint32_t>(name[i + 1])) << 32);
        hash = (hash ^ pair) * kMultiplier;
        hash ^= hash >> 29;
    }
    if (i < name.size())
        hash = (hash ^ static_cast<uint32_t>(name[i])) * kMultiplier;
    hash ^= hash >> 32;
    hash *= kMultiplier;
    return hash ^ (hash >> 29);
}

void CRecordIndex::Reserve(size_t count) {
    size_t slots = 16;
    while (slots < count * 2)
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
        if (slot.index < 0)
            continue;
        size_t at = slot.hash & mask;
        while (mSlots[at].index >= 0)
            at = (at + 1) & mask;
        mSlots[at] = slot;
    }
}

size_t CRecordIndex::Probe(const std::vector<SRenderObject>& records, std::wstring_view name,
                           uint64_t hash) const {
    const size_t mask = mSlots.size() - 1;
    size_t at = hash & mask;
    for (;;) {
        const SSlot& slot = mSlots[at];
        if (slot.index < 0)
            return at;
        if (slot.hash == hash && static_cast<size_t>(slot.index) < records.size() &&
            records[static_cast<size_t>(slot.index)].*mName == name)
            return at;
        at = (at + 1) & mask;
    }
}

int CRecordIndex::Find(const std::vector<SRenderObject>& records, std::wstring_view name) const {
    if (mCount == 0)
        return -1;
    return mSlots[Probe(records, name, Hash(name))].index;
}

void CRecordIndex::Add(const std::vector<SRenderObject>& records, int index) {
    if (index < 0 || static_cast<size_t>(index) >= records.size())
        return;
    const std::wstring_view name = records[static_cast<size_t>(index)].*mName;
    if (name.empty())
        return;
    if ((mCount + 1) * 2 > mSlots.size())
        Rehash(mSlots.empty() ? 16 : mSlots.size() * 2);
    const uint64_t hash = Hash(name);
    SSlot& slot = mSlots[Probe(records, name, hash)];
    if (slot.index >= 0)
        return;
    slot = SSlot{hash, index};
    ++mCount;
}

std::map<std::wstring, int> CRecordIndex::ToMap(const std::vector<SRenderObject>& records) const {
    std::map<std::wstring, int> out;
    for (const SSlot& slot : mSlots) {
        if (slot.index >= 0 && static_cast<size_t>(slot.index) < records.size())
            out.emplace((records[static_cast<size_t>(slot.index)].*mName).str(), slot.index);
    }
    return out;
}
