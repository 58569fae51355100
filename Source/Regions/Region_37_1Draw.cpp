#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Regions/Region_37_1.h"
#include "qmxgame/StaticObject3D.h"

// The vertebrae are drawn in place of the first one's entry, each lit by its glow.
void CRegion_37_1::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"S_Pozvonok_01")) {
        CBaseRegion::RenderObject(record);
        return;
    }
    for (SVertebra& vertebra : mVertebrae) {
        if (vertebra.model != nullptr)
            vertebra.model->Render();
        if (vertebra.glow > 0.0f && vertebra.hover != nullptr) {
            vertebra.hover->SetAlpha(vertebra.glow);
            vertebra.hover->Render();
        }
    }
}
