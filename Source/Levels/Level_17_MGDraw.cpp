#include "Levels/Level_17_MG.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"

// The segments are drawn in place of their marker; the buttons and the reset button glow
// over the board before the reset entry itself.
void CLevel_17_MG::RenderObject(SRenderObject& record) {
    if (SameName(record.NameModel, L"S_Segment_1T16")) {
        if (mSegments)
            mSegments->Render();
        return;
    }
    if (SameName(record.NameModel, L"S_Reset")) {
        if (mButtons)
            mButtons->Render();
        if (mReset)
            mReset->Render();
    }
    CBaseBack::RenderObject(record);
}
