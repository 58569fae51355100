#include "Levels/Level_5.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

// A rope still up glows under the pointer; a pulled one is drawn plainly.
void CLevel_5::RenderObject(SRenderObject& record) {
    CBaseLevel::RenderObject(record);
    if (!SameName(record.NameModel, L"O_Verevka1_01"))
        return;
    for (SRope& rope : mRopes) {
        if (!rope.IsComplete())
            continue;
        rope.model->Render();
        if (rope.pulled == 0)
            rope.model->RenderAsOverlay(rope.glow);
    }
}
