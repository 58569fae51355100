#pragma once
// A list of an owner's object pointers that are loaded and deleted together. Each slot is
// the address of a pointer member of the owner; the list owns what the slots point to.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qmxgame {
class CBaseObject;
}

class CMemControlDe {
public:
    CMemControlDe() = default;
    ~CMemControlDe();
    CMemControlDe(const CMemControlDe&) = delete;
    CMemControlDe& operator=(const CMemControlDe&) = delete;

    // The slot's type must be a pointer to an engine object (or to a class built on it).
    template <class T>
    void Add(T** slot) {
        mSlots.push_back({slot,
                          [](void* s) -> qmxgame::CBaseObject* { return *static_cast<T**>(s); },
                          [](void* s) { *static_cast<T**>(s) = nullptr; }});
    }
    // Loads every existing object; false when any load failed (each failure logged), the
    // others still loaded. Empty slots are skipped.
    bool LoadAll(uint32_t flags);
    // Deletes every existing object and empties its slot.
    void ReleaseAll();
    size_t GetCount() const { return mSlots.size(); }

private:
    // The slot's pointer read and cleared through its own type.
    struct SSlot {
        void* slot;
        qmxgame::CBaseObject* (*get)(void*);
        void (*clear)(void*);
    };
    std::vector<SSlot> mSlots;
};
