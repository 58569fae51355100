#pragma once
// A window's optional model: loaded, or null (and nothing left behind) when the file or the
// name is missing, so the window goes on without it.
#include <cstdint>

#include "qmxgame/GameCore.h"

template <class TObject>
TObject* LoadOrNull(qmxgame::CGameCore* core, const wchar_t* file, const wchar_t* name,
                    uint32_t flags) {
    auto* object = new TObject(core);
    if (object->LoadModel(file, name, flags, 0) == 0) {
        delete object;
        return nullptr;
    }
    return object;
}
