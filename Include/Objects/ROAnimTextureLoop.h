#pragma once
// Scene effect "ANIM_TEXTURE_LOOP". The scene creates it by keyword from its effects file and
// drives it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include "qmxgame/BaseGeometryObject.h"

class CROAnimTextureLoop : public qmxgame::CBaseGeometryObject {
public:
    explicit CROAnimTextureLoop(qmxgame::CGameCore* gameCore)
        : qmxgame::CBaseGeometryObject(gameCore) {}
    ~CROAnimTextureLoop() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
};
