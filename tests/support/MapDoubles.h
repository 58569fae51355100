#pragma once
// Stand-ins the map's tests give it: a back named after a map location, and an episode that
// lists such backs and says which one the player stands in.
#include <string>
#include <vector>

#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "qmxgame/GameCore.h"

namespace testing_support {

class CMapBackDouble : public CBaseBack {
public:
    CMapBackDouble(qmxgame::CGameCore* core, const std::wstring& location) : CBaseBack(core) {
        SetName(location + L".xml");
    }
    std::wstring GetXmlPath() const override { return L"Data\\Level\\" + GetName(); }
};

class CMapEpisodDouble : public CBaseEpisod {
public:
    std::vector<CBaseBack*> backs;
    CBaseBack* current = nullptr;
    std::vector<CBaseBack*> GetBacks() override { return backs; }
    CBaseBack* GetCurrentBack() override { return current; }
};

}  // namespace testing_support
