/*
 * Sets up one pond puzzle on top of CPondLevel. The constructor hands over the settings from
 * PondSetup32, BindItems ties numbered slots to models and meshes, and OnPondAction answers the
 * one action this level handles itself.
 */
#include "Levels/Level_32_MG1.h"

#include "Levels/PuzzleCommon.h"
#include "qmxcore/Format.h"

namespace level_32_mg1 {

// Also the offset of the leaves: leaf 1 takes slot 58 and leaf 8 slot 65.
constexpr int kRubbish = 57;

SPondSetup PondSetup32() {
    // The braces give each field a defined start value, so one missing below is not left random.
    SPondSetup setup{};
    setup.rules.step = 0.01f;
    setup.rules.damping = 0.965f;
    setup.rules.decay = 0.9f;
    setup.rules.pushFactor = 250.0f;
    setup.rules.neighbourReach = 4900.0f;
    setup.rules.safeRects = {{-317.0f, 325.0f, -207.0f, 100.0f}};
    setup.rules.pointsLeftOut = 2;
    setup.rules.bounceKeep = 0.5f;
    setup.boundaryFile = L"P_B32MG1granicy.QMXP";
    setup.boundaryName = L"P_B32MG1granicy";
    setup.rippleEffect = L"Data\\Particles\\VH_B32MG_krugpush";
    setup.bubbles = 37;
    setup.pushLastToFirst = true;
    setup.coinModel = L"SF_B32Moneta%d";
    setup.coinMesh = L"TSF_B32Moneta%d";
    setup.placeModel = L"S_MonetaPlace_%.2d";
    setup.placeMirror = L"A_OtrajenieMonet_%.2d";
    setup.completedKey = L"B32MG1Completed";
    setup.showPlacesWhenDone = true;
    setup.lyingCoinsMarker = nullptr;
    setup.completion = L"a_Back_32_MG1_complete";
    return setup;
}

}  // namespace level_32_mg1

CLevel_32_MG1::CLevel_32_MG1(qmxgame::CGameCore* gameCore)
    : CPondLevel(gameCore, level_32_mg1::PondSetup32(), FloatingItems, Shared) {}

CLevel_32_MG1::~CLevel_32_MG1() {
    Release();
}

void CLevel_32_MG1::BindItems() {
    for (int slot = 1; slot <= level_32_mg1::kRubbish; ++slot) {
        // Slots run against the item numbers: slot 1 takes item 57 and slot 57 takes item 1.
        const int n = level_32_mg1::kRubbish + 1 - slot;
        BindItem(slot, qmxcore::FormatWide(L"S_Predmet_%.2d", n),
                 qmxcore::FormatWide(L"T_Predmet_%.2d", n), 0);
    }
    // Leaves 4 and 5 are not in this pond: their slots stay empty and never move.
    for (const int leaf : {1, 2, 3, 6, 7, 8})
        BindItem(level_32_mg1::kRubbish + leaf, qmxcore::FormatWide(L"A_List_%.2d", leaf),
                 qmxcore::FormatWide(L"T_List_%.2d", leaf), 1);
}

// True means the name was dealt with here; any other is handed back with false.
bool CLevel_32_MG1::OnPondAction(const std::wstring& name) {
    if (!SameName(name, L"a_show_all_b32mg1"))
        return false;
    ShowPlaces(1);
    return true;
}
