#pragma once
// "Back_7.xml": the lift: video objects, camera jitter, hint pointer on the lift buttons.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_7 : public CBaseLevel {
public:
    explicit CLevel_7(qmxgame::CGameCore* gameCore);
    ~CLevel_7() override;

    int OnAction(const std::wstring& name, int type) override;
};
