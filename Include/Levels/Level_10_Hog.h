#pragma once
// "Back_10_Hog.xml": a scene of things to put in place. Tutorial boxes on the thing in the
// panel and on where it goes.
#include "Levels/BaseLevel.h"

class CLevel_10_Hog : public CBaseLevel {
public:
    explicit CLevel_10_Hog(qmxgame::CGameCore* gameCore);
    ~CLevel_10_Hog() override;

    int OnAction(const std::wstring& name, int type) override;
    int ShowHint(const std::wstring& hintName) override;
    void OnItemUsed(const std::wstring& item) override;
    void RenderObject(SRenderObject& record) override;
};
