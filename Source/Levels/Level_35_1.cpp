/*
 * Gives the base level its particle and model paths and releases on destruction.
 */
#include "Levels/Level_35_1.h"

CLevel_35_1::CLevel_35_1(qmxgame::CGameCore* gameCore)
    : CBlizzardLevel(gameCore, L"Data\\Particles\\VH_B35_1_metel",
                     L"Data\\Models\\Level\\Back_35_1.QMXP") {}

CLevel_35_1::~CLevel_35_1() {
    Release();
}
