#pragma once
// Scene effect "BLESK". The scene creates it by keyword from its effects file and drives
// it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include "qmxgame/BaseGeometryObject.h"

class CBlesk : public qmxgame::CBaseGeometryObject {
public:
    explicit CBlesk(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}
    ~CBlesk() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
};
