#pragma once
// "Back_55_MG7.xml": mini-game: four buttons turn six symbols on shared triangles.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_55_MG7 : public CBaseLevel {
public:
    explicit CLevel_55_MG7(qmxgame::CGameCore* gameCore);
    ~CLevel_55_MG7() override;

    int OnAction(const std::wstring& name, int type) override;
};
