// Loads and deletes a window's models together.
#include "MemControlDe.h"

#include "qmxcore/DebugLog.h"
#include "qmxgame/BaseObject.h"

CMemControlDe::~CMemControlDe() {
    ReleaseAll();
}

// Null slots are skipped, and a failed load only turns the result false, so the models after it
// are still loaded.
bool CMemControlDe::LoadAll(uint32_t flags) {
    bool ok = true;
    for (const SSlot& slot : mSlots) {
        qmxgame::CBaseObject* object = slot.get(slot.slot);
        if (object == nullptr)
            continue;
        if (object->Load(flags) == 0) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/MemControlDe", __LINE__,
                                L"failed texture load");
            ok = false;
        }
    }
    return ok;
}

void CMemControlDe::ReleaseAll() {
    for (const SSlot& slot : mSlots) {
        delete slot.get(slot.slot);
        // Clearing follows the delete at once, so the owner's pointer does not keep the address of
        // a dead object.
        slot.clear(slot.slot);
    }
}
