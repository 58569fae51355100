#include "Levels/RecordIndex.h"

#include <functional>

void CRecordIndex::Clear() {
    mSlots.clear();
    mCount = 0;
}

uint64_t CRecordIndex::Hash(std::wstring_view name) {
    return std::hash<std::wstring_view>{}(name);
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
    const std::wstring& name = records[static_cast<size_t>(index)].*mName;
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
            out.emplace(records[static_cast<size_t>(slot.index)].*mName, slot.index);
    }
    return out;
}
