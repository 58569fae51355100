#pragma once
// "Back_33_MG2.xml": the second round chart of 18 swapped sectors, with a circle of its own;
// its parts are found by their records rather than by the static-model lookups.
#include "Levels/BaseLevel.h"
#include "Levels/SectorCircle.h"

class CLevel_33_MG2 : public CBaseLevel {
public:
    explicit CLevel_33_MG2(qmxgame::CGameCore* gameCore);
    ~CLevel_33_MG2() override;

    int Load(uint32_t flags) override;
    using CBaseLevel::Load;
    int UnLoad(uint32_t flags) override;
    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    static const SSectorCircleNames Names;
    static CSectorCircle Circle;
};
