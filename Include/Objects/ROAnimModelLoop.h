#pragma once
// Scene effect "ANIM_MODEL_LOOP". The scene creates it by keyword from its effects file and drives
// it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

class CROAnimModelLoop : public CModelNamesEffect {
public:
    explicit CROAnimModelLoop(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}
    ~CROAnimModelLoop() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
    // Plays the model-frame loop from the current frame; non-zero plays backwards.
    virtual int Play(int /*reverse*/) { return 0; }
};
