#pragma once
// Scene effect "MAX_ANIM". The scene creates it by keyword from its effects file and drives
// it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include "qmxgame/BaseGeometryObject.h"

class CMaxAnim : public qmxgame::CBaseGeometryObject {
public:
    explicit CMaxAnim(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}
    ~CMaxAnim() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
    // The scene object the keyframe animation moves (default: its own model).
    virtual void SetModel(qmxgame::CBaseGeometryObject* /*model*/) {}
    // 0 play once, 1 loop, 2 play and hold, 3 go to the end.
    virtual int PlayAnim(int /*kind*/) { return 0; }
    // Stops and stops drawing.
    virtual int StopAnim() { return 0; }
    // Draws the animation's model as a depth mask, unless stopped and not always visible.
    virtual int RenderTruncateTexture() { return 0; }
};
