#include "Levels/Level_50_MG1.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

// The first figure's entry draws the hover models and the pulses of all eight over it.
void CLevel_50_MG1::RenderObject(SRenderObject& record) {
    CBaseLevel::RenderObject(record);
    if (!SameName(record.NameModel, L"S_Orel"))
        return;
    for (SFigure& figure : mFigures) {
        if (figure.hovered != 0 && figure.hover != nullptr)
            figure.hover->Render();
        const float p = figure.pulse;
        if (p > 0.0f && figure.model != nullptr)
            figure.model->RenderAsOverlay(4.0f * p * (1.0f - p));
    }
}
