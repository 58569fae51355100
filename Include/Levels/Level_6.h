#pragma once
// "Back_6.xml": keys shown in the fire video with sparkle and shadow.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_6 : public CBaseLevel {
public:
    explicit CLevel_6(qmxgame::CGameCore* gameCore);
    ~CLevel_6() override;

    int OnAction(const std::wstring& name, int type) override;
};
