#pragma once
// "Back_37_Hog.xml": hidden-object scene whose candle flame follows the carried match.
// Only the common shape of the scene classes is here yet.
#include "Levels/BaseLevel.h"

class CLevel_37_Hog : public CBaseLevel {
public:
    explicit CLevel_37_Hog(qmxgame::CGameCore* gameCore);
    ~CLevel_37_Hog() override;

    int OnAction(const std::wstring& name, int type) override;
};
