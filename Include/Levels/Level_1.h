#pragma once
// "Back_1.xml": the ferry landing, the first scene. Tutorial boxes on the ferryman, the gate,
// the luggage and the hint button; the difficulty window once, just after each entry, until
// the player has chosen.
#include "Levels/BaseLevel.h"

class CLevel_1 : public CBaseLevel {
public:
    explicit CLevel_1(qmxgame::CGameCore* gameCore);
    ~CLevel_1() override;

    int OnAction(const std::wstring& name, int type) override;
    int ShowHint(const std::wstring& hintName) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;

    float GetTimer() const { return mTimer; }

private:
    // Seconds since entry, capped at 10.
    float mTimer = 0.0f;
};
