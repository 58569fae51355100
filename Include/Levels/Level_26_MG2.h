#pragma once
// The mirror and light-ray mini-game of "Back_26_MG2.xml". Only its shared state is here
// yet; the puzzle lands with the scene puzzles.
#include <vector>

#include "Levels/BaseLevel.h"

class CLevel_26_MG2 : public CBaseLevel {
public:
    explicit CLevel_26_MG2(qmxgame::CGameCore* gameCore);
    ~CLevel_26_MG2() override;

    int OnAction(const std::wstring& name, int type) override;

    // What a ray can hit: a mirror or the crystal.
    class CPicObj;

    // Every mirror in file order, then the crystal; each ray tests its tip against them.
    // Not owned.
    static std::vector<CPicObj*> PicObjects;
};
