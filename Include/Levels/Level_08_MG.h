#pragma once
// "Back_08_MG.xml": mini-game: twelve stones switched on and off.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_08_MG : public CBaseLevel {
public:
    explicit CLevel_08_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_08_MG() override;

    int OnAction(const std::wstring& name, int type) override;
    void RenderObject(SRenderObject& record) override;
};
