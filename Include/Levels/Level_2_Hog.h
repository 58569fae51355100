#pragma once
// "Back_2_Hog.xml": tutorial hints of the first hidden-object scene.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_2_Hog : public CBaseLevel {
public:
    explicit CLevel_2_Hog(qmxgame::CGameCore* gameCore);
    ~CLevel_2_Hog() override;

    int OnAction(const std::wstring& name, int type) override;
    void RenderObject(SRenderObject& record) override;
};
