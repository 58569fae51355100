#pragma once
// Scene effect "FRAME_ANIM". The scene creates it by keyword from its effects file and drives
// it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

class CSimpleFrameAnim : public CModelNamesEffect {
public:
    explicit CSimpleFrameAnim(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}
    ~CSimpleFrameAnim() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
    virtual int PlayFromStart() { return 0; }
    virtual int PlayBackFromEnd() { return 0; }
    virtual int PlayLoopNow() { return 0; }
    virtual int PlayLoopUpDown() { return 0; }
    virtual int Play() { return 0; }
    virtual int PlayLoop() { return 0; }
    // 1 stops at the end, 2 at the start, anything else where it is.
    virtual int StopAnim(int /*mode*/) { return 0; }
};
