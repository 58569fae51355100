/*
 * Sets up a pond on CPondLevel with its own motion numbers, three safe rectangles and scene names.
 * BindItems fills the slots in one unbroken row: rubbish from 1 to 63, feathers from 64 to 72 and
 * the lily at 73. OnPondAction hides the places when told to and leaves other names alone.
 */
#include "Levels/Level_33_MG1.h"

#include "Levels/PuzzleCommon.h"
#include "qmxcore/Format.h"

namespace level_33_mg1 {

// The feather and lily slots are counted from this number, so changing it shifts them too.
constexpr int kRubbish = 63;
constexpr int kFeathers = 9;

SPondSetup PondSetup33() {
    SPondSetup setup{};
    setup.rules.step = 0.03f;
    setup.rules.damping = 0.9f;
    setup.rules.decay = 0.8f;
    setup.rules.pushFactor = 125.0f;
    setup.rules.neighbourReach = 5000.0f;
    setup.rules.safeRects = {{-345.0f, 302.0f, -320.0f, 9.0f},
                             {-415.0f, -155.0f, -290.0f, 84.0f},
                             {302.0f, 470.0f, -178.0f, 190.0f}};
    setup.rules.pointsLeftOut = 1;
    setup.rules.bounceKeep = 0.3f;
    setup.boundaryFile = L"Back_33_MG1.QMXP";
    setup.boundaryName = L"P_B33MG1granica";
    setup.rippleEffect = L"Data\\Particles\\VH_B33MG_krugi";
    setup.bubbles = 30;
    setup.pushLastToFirst = false;
    setup.coinModel = L"SF_B33MGMoneta%d";
    setup.coinMesh = L"TSF_B33MGMoneta%d";
    setup.placeModel = L"S_Moneta_%.2d";
    setup.placeMirror = nullptr;
    setup.completedKey = L"B33MG1Completed";
    setup.showPlacesWhenDone = false;
    setup.lyingCoinsMarker = L"S_Kusok_02";
    setup.completion = L"a_Back_33_MG1_complete";
    return setup;
}

}  // namespace level_33_mg1

CLevel_33_MG1::CLevel_33_MG1(qmxgame::CGameCore* gameCore)
    : CPondLevel(gameCore, level_33_mg1::PondSetup33(), FloatingItems, Shared) {}

CLevel_33_MG1::~CLevel_33_MG1() {
    Release();
}

void CLevel_33_MG1::BindItems() {
    for (int slot = 1; slot <= level_33_mg1::kRubbish; ++slot) {
        // The last item goes into the first slot: slot 1 gets item 63, slot 63 gets item 1.
        const int n = level_33_mg1::kRubbish + 1 - slot;
        BindItem(slot, qmxcore::FormatWide(L"S_Predmet_%.2d", n),
                 qmxcore::FormatWide(L"T_Predmet_%.2d", n), 0);
    }
    for (int feather = 1; feather <= level_33_mg1::kFeathers; ++feather)
        BindItem(level_33_mg1::kRubbish + feather, qmxcore::FormatWide(L"A_Pero_%.2d", feather),
                 qmxcore::FormatWide(L"T_Pero_%.2d", feather), 1);
    BindItem(level_33_mg1::kRubbish + level_33_mg1::kFeathers + 1, L"A_Liliya", L"T_Liliya", 1);
}

// The answer tells the caller whether the name was used up here; false means nothing was done.
bool CLevel_33_MG1::OnPondAction(const std::wstring& name) {
    if (!SameName(name, L"a_hide_all_b33mg1"))
        return false;
    ShowPlaces(0);
    return true;
}
