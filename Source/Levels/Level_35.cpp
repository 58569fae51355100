/*
 * Gives CBlizzardLevel the paths of its particle effect and level data file.
 */
#include "Levels/Level_35.h"

CLevel_35::CLevel_35(qmxgame::CGameCore* gameCore)
    : CBlizzardLevel(gameCore, L"Data\\Particles\\VH_B35_metel",
                     L"Data\\Models\\Level\\Back_35.QMXP") {}

CLevel_35::~CLevel_35() {
    Release();
}
