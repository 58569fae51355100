#pragma once
// Scene effect "MOVE_SPLINE". The scene creates it by keyword from its effects file and drives
// it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

class CROMoveSpline : public CModelNamesEffect {
public:
    explicit CROMoveSpline(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}
    ~CROMoveSpline() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
    // An extra scene object that follows the spline as well.
    virtual void SetModel(qmxgame::CBaseGeometryObject* /*model*/) {}
    // Kinds 0 and 1 restart, 2 continues.
    virtual int Play(int /*kind*/) { return 0; }
};
