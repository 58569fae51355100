#pragma once
// Scene effect "KACHANIE". The scene creates it by keyword from its effects file and drives
// it through the engine object's operations. Only the operations the scenes call are here so
// far; until the effect's own behaviour lands it loads, updates and draws nothing.
#include <string>
#include <vector>

#include "qmxgame/BaseGeometryObject.h"

class CROSimpleDerevo : public qmxgame::CBaseGeometryObject {
public:
    explicit CROSimpleDerevo(qmxgame::CGameCore* gameCore)
        : qmxgame::CBaseGeometryObject(gameCore) {}
    ~CROSimpleDerevo() override = default;

    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* /*properties*/, const wchar_t* /*modelFile*/, uint32_t /*flags*/,
             int /*extra*/) override {
        return 0;
    }
    // Names of the scene models this effect draws itself (the scene then leaves them out).
    virtual void GetModelNames(std::vector<std::wstring>& names) { names.clear(); }
};
