#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Regions/Region_35_1.h"

// The figures lie on the box's floor, drawn just before its marker.
void CRegion_35_1::RenderObject(SRenderObject& record) {
    if (mActive == 1 && SameName(record.NameModel, L"S_Kusok_01"))
        for (CCustomButton& figure : mFigures)
            figure.Render();
    CBaseRegion::RenderObject(record);
}
