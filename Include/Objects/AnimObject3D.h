#pragma once
// Scene effect "ANIMATION3D". The scene creates it by keyword from its effects file and drives
// it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include "qmxgame/BaseGeometryObject.h"

class CAnimObject3D : public qmxgame::CBaseGeometryObject {
public:
    explicit CAnimObject3D(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}
    ~CAnimObject3D() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
    // Plays of the model animation named in the object's description.
    virtual int Play() { return 0; }
    virtual int PlayOnce() { return 0; }
    virtual int PlayLoop() { return 0; }
    virtual int PlayBlend() { return 0; }
    virtual int PlayBlendLoop() { return 0; }
};
