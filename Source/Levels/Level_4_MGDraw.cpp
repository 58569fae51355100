#include "Levels/Level_4_MG.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

// The centre button in place of its entry, pressed while busy.
void CLevel_4_MG::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"S_Ctntr")) {
        CBaseBack::RenderObject(record);
        return;
    }
    if (!mCentre)
        return;
    qmxgame::CStaticObject3D* model = mCentre->busy != 0 ? mCentre->pressedModel : mCentre->model;
    if (model != nullptr)
        model->Render();
}
