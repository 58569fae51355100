#pragma once
// The base of the effects that draw scene models themselves. The scene asks them for those
// models' names right after their Load and then leaves the models out of its own drawing, so a
// model an effect draws is never drawn twice.
#include <string>
#include <vector>

#include "qmxgame/BaseGeometryObject.h"

class CModelNamesEffect : public qmxgame::CBaseGeometryObject {
public:
    explicit CModelNamesEffect(qmxgame::CGameCore* gameCore)
        : qmxgame::CBaseGeometryObject(gameCore) {}
    ~CModelNamesEffect() override = default;

    // The first operation after the engine object's: clears the list, then appends the name of
    // each model the effect holds and draws itself (the name its mesh was loaded under).
    virtual void GetModelNames(std::vector<std::wstring>& names) { names.clear(); }
};
