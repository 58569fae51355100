#pragma once
// "Back_10_Hog.xml": tutorial hints on using an item.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_10_Hog : public CBaseLevel {
public:
    explicit CLevel_10_Hog(qmxgame::CGameCore* gameCore);
    ~CLevel_10_Hog() override;

    int OnAction(const std::wstring& name, int type) override;
    void RenderObject(SRenderObject& record) override;
};
