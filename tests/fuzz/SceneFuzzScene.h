#pragma once
// A small scene for the scene-file fuzz targets: records named as the demo wharf's and the
// seeds', each with a plain object a path can move, on a game core of the null backends.
#include <string>

#include "Levels/BaseBack.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/GameCore.h"

class CFuzzScene : public CBaseBack {
public:
    using CBaseBack::CBaseBack;
    // Records back to their first state; objects made by the last input go.
    void Reset() {
        Release();
        const wchar_t* names[] = {L"Back_Wharf",        L"S_gull",          L"S_lamp_room_door",
                                  L"V_demoSparks",      L"V_lantern_clip",  L"S_crate_1",
                                  L"S_crate_2",         L"S_lantern",       L"E",
                                  L"S_gull_flight",     L"A_lamp_glow",     L"A_wharf_leaves",
                                  L"A_wharf_rays",      L"S_leaf_1",        L"S_leaf_2",
                                  L"S_seagull",         L"S_crane_hook",    L"S_crane_pennant",
                                  L"S_gull_takeoff",    L"A_wharf_brazier", L"A_wharf_drain",
                                  L"A_lamp_stove_fire", L"A_gull_rain"};
        int index = 0;
        for (const wchar_t* name : names) {
            AddRecord(name, std::wstring(L"T") + name, index);
            mRenderObjects[index].Object = new qmxgame::CBaseGeometryObject(mGameCore);
            ++index;
        }
        // The sea's sparkles, the lens's glints, the oil lamp, the warehouse's rays and Gull
        // Isle's clouds.
        const wchar_t* lightNames[] = {L"S_SeaSparkle", L"S_GlintStar", L"A_oil_lamp_glow",
                                       L"A_warehouse_rays", L"S_CloudArea"};
        for (const wchar_t* name : lightNames) {
            AddRecord(name, std::wstring(L"T") + name, index);
            mRenderObjects[index].Object = new qmxgame::CBaseGeometryObject(mGameCore);
            ++index;
        }
        // The wharf's sea and sign, taken over by their surface effects.
        const wchar_t* surfaceNames[] = {L"S_wharf_sea", L"S_wharf_buoy", L"S_wharf_reflection",
                                         L"S_Sign_5"};
        for (const wchar_t* name : surfaceNames) {
            AddRecord(name, std::wstring(L"T") + name, index);
            mRenderObjects[index].Object = new qmxgame::CBaseGeometryObject(mGameCore);
            ++index;
        }
    }
};
