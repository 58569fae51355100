#pragma once
// "Back_32_MG1.xml": the first pond. 57 pieces of rubbish and six drifting leaves over ten
// coins; each place shows a coin and its reflection once filled.
#include <array>

#include "Levels/PondLevel.h"
#include "Levels/SFloatingItem.h"
#include "StaticObjects.h"

class CLevel_32_MG1 : public CPondLevel {
public:
    explicit CLevel_32_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_32_MG1() override;

    static std::array<SFloatingItem, kFloatingItemsLevel32> FloatingItems;
    static SFloatingShared Shared;

protected:
    void BindItems() override;
    bool OnPondAction(const std::wstring& name) override;
};
