#pragma once
// "Back_2.xml": the harbour office. A tutorial box on the way into its hidden-object scene.
#include "Levels/BaseLevel.h"

class CLevel_2 : public CBaseLevel {
public:
    explicit CLevel_2(qmxgame::CGameCore* gameCore);
    ~CLevel_2() override;

    int OnAction(const std::wstring& name, int type) override;
    int ShowHint(const std::wstring& hintName) override;
};
