#pragma once
// "Back_19.xml": opening camera move.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_19 : public CBaseLevel {
public:
    explicit CLevel_19(qmxgame::CGameCore* gameCore);
    ~CLevel_19() override;

    int OnAction(const std::wstring& name, int type) override;
    void RenderObject(SRenderObject& record) override;
};
