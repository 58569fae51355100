#include "Levels/Level_39_MG.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

void CLevel_39_MG::RenderGame() {
    for (const SDiffPair& pair : mGame.pairs) {
        if (pair.found == 0)
            continue;
        if (pair.left != nullptr)
            pair.left->Render();
        if (pair.right != nullptr)
            pair.right->Render();
    }
    for (const SDiffCounter& counter : mGame.counters) {
        if (counter.shown == 0)
            continue;
        if (counter.left != nullptr)
            counter.left->Render();
        if (counter.right != nullptr)
            counter.right->Render();
    }
    if (mGame.cursor.hovering != 0 && mGame.cursor.model != nullptr)
        mGame.cursor.model->Render();
    mGame.hit.Render();
    mGame.miss.Render();
}

// The cursor's entry draws the game; the cursor model itself is drawn only while it
// hovers, not again as the entry, so it never stays behind where the mouse left a picture.
void CLevel_39_MG::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"S_Kyrsor")) {
        CBaseLevel::RenderObject(record);
        return;
    }
    if (mFinished == 0)
        RenderGame();
    if (record.Object != mGame.cursor.model)
        CBaseLevel::RenderObject(record);
}
