#pragma once
// "Back_32_MG2.xml": a round chart cut into 18 sectors swapped in pairs back into place.
// The puzzle lives in static storage; nothing of it is saved.
#include "Levels/BaseLevel.h"
#include "Levels/SectorCircle.h"

class CLevel_32_MG2 : public CBaseLevel {
public:
    explicit CLevel_32_MG2(qmxgame::CGameCore* gameCore);
    ~CLevel_32_MG2() override;

    int Load(uint32_t flags) override;
    using CBaseLevel::Load;
    int UnLoad(uint32_t flags) override;
    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    static const SSectorCircleNames Names;
    static CSectorCircle Circle;
};
