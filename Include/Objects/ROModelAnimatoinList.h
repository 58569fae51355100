#pragma once
// Scene effect "MODEL_ANIMATOIN_LIST". The scene creates it by keyword from its effects file and
// drives it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include <string>
#include <vector>

#include "Objects/ModelNamesEffect.h"

class CROModelAnimatoinList : public CModelNamesEffect {
public:
    explicit CROModelAnimatoinList(qmxgame::CGameCore* gameCore) : CModelNamesEffect(gameCore) {}
    ~CROModelAnimatoinList() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
    // Plays the clip marked Click now.
    virtual int PlayClickAnim() { return 0; }
};
