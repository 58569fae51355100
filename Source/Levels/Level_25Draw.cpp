#include "Levels/Level_25.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

// The sections are drawn at their marker, each as the model of its frame; then the marker.
void CLevel_25::RenderObject(SRenderObject& record) {
    if (SameName(record.NameModel, L"S_MebelPalm2"))
        for (SSection& section : mSections)
            if (qmxgame::CStaticObject3D* model = section.models[section.current % kFrames])
                model->Render();
    CBaseLevel::RenderObject(record);
}
