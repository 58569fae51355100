#pragma once
// Scene effect "DEREVO". The scene creates it by keyword from its effects file and drives
// it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

class CDerevo : public CModelNamesEffect {
public:
    explicit CDerevo(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}
    ~CDerevo() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
};
