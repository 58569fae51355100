#pragma once
// "Back_34.xml": earthquake camera shake.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_34 : public CBaseLevel {
public:
    explicit CLevel_34(qmxgame::CGameCore* gameCore);
    ~CLevel_34() override;

    int OnAction(const std::wstring& name, int type) override;
    void RenderObject(SRenderObject& record) override;
};
