#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Regions/Region_45_1.h"
#include "qmxgame/StaticObject3D.h"

// Keys from the seventh down to the first; a pressed key shows nothing, uncovering the hole
// beneath it.
void CRegion_45_1::RenderObject(SRenderObject& record) {
    CBaseRegion::RenderObject(record);
    if (!SameName(record.NameModel, L"S_BlackStat") ||
        (mActive == 0 && !(mSkip == 1 && mNote == 1)))
        return;
    for (int n = kKeys - 1; n >= 0; --n)
        if (mKeys[n].pressed == 0 && mKeys[n].model != nullptr)
            mKeys[n].model->Render();
}
