/*
 * Puts a circle of sectors into a level and passes it the level's events: loading, actions, frames
 * and drawing. The circle is a static member, so all instances of the level share one. It is
 * created on Load, bound and started by a_back_start, and deleted on UnLoad.
 */
#include "Levels/Level_33_MG2.h"

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxcore/Format.h"

// Must stay above Circle, which is built from it: statics in one file are initialised in order of
// definition.
const SSectorCircleNames CLevel_33_MG2::Names{
    L"S_MG2Back33", L"B33MG2Completed", L"B33MG2ActiveNow", L"B33_MG2", L"a_Back_33_MG2_complete"};
CSectorCircle CLevel_33_MG2::Circle{CLevel_33_MG2::Names};

CLevel_33_MG2::CLevel_33_MG2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_33_MG2::~CLevel_33_MG2() {
    Release();
}

int CLevel_33_MG2::Load(uint32_t flags) {
    Circle.Create();
    return CBaseLevel::Load(flags);
}

int CLevel_33_MG2::UnLoad(uint32_t flags) {
    Circle.Delete();
    return CBaseLevel::UnLoad(flags);
}

int CLevel_33_MG2::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(Names.marker, 1);
        // Names count from 1 and sectors from 0, so S_Pazl_01 goes to sector 0.
        for (int i = 1; i <= CSectorCircle::kSectors; ++i)
            Circle.Bind(i - 1, SceneModel(*this, qmxcore::FormatWide(L"S_Pazl_%.2d", i)),
                        SceneModel(*this, qmxcore::FormatWide(L"S_SelPazl_%.2d", i)),
                        RecordClickMesh(*this, qmxcore::FormatWide(L"T_Pazl_%.2d", i)));
        Circle.Start(*this);
    } else if (SameName(name, L"a_skip")) {
        Circle.Skip();
    } else if (SameName(name, L"a_start_mg_b33mg2")) {
        Circle.active = 1;
    }
    return 1;
}

void CLevel_33_MG2::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    Circle.Update(*this, dt, cursor);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_33_MG2::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, Names.marker)) {
        CBaseBack::RenderObject(record);
        return;
    }
    // The marker is drawn first, so the circle lies over it.
    CBaseBack::RenderObject(record);
    Circle.Render();
}
