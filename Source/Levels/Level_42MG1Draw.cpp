/*
 * Draws each grape by its state after the base class has handled the WS_Back record, so the grapes
 * come later than the base drawing. An unknown state or a missing model draws nothing.
 */
#include "Levels/Level_42MG1.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

void CLevel_42MG1::RenderObject(SRenderObject& record) {
    CBaseLevel::RenderObject(record);
    if (!SameName(record.NameModel, L"WS_Back"))
        return;
    for (const SGrape& grape : mGrapes) {
        qmxgame::CStaticObject3D* model = grape.state == 1   ? grape.upModel
                                          : grape.state == 2 ? grape.upHoverModel
                                          : grape.state == 3 ? grape.downModel
                                                             : nullptr;
        if (model != nullptr)
            model->Render();
    }
}
