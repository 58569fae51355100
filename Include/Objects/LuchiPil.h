#pragma once
// Scene effect "LUCHIPIL". The scene creates it by keyword from its effects file and drives
// it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include "qmxgame/BaseGeometryObject.h"

class CLuchiPil : public qmxgame::CBaseGeometryObject {
public:
    explicit CLuchiPil(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}
    ~CLuchiPil() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
};
