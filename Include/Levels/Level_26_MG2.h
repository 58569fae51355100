#pragma once
// The mirror and light-ray mini-game of "Back_26_MG2.xml". Only its shared state is here
// yet; the puzzle lands with the scene puzzles.
#include <vector>

#include "Levels/BaseLevel.h"

class CLevel_26_MG2 : public CBaseLevel {
public:
    // What a ray can hit: a mirror or the crystal.
    class CPicObj;

    // Every mirror in file order, then the crystal; each ray tests its tip against them.
    // Not owned.
    static std::vector<CPicObj*> PicObjects;
};
