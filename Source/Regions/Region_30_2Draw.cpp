#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Regions/Region_30_2.h"
#include "qmxgame/StaticObject3D.h"

// A pressed button shows pressed; the others show only while the lock plays, and a hovered
// one shows its lit look only to a player who knows the order.
void CRegion_30_2::RenderObject(SRenderObject& record) {
    CBaseRegion::RenderObject(record);
    if (!SameName(record.NameModel, L"S_Knopka_01"))
        return;
    for (const SButton& button : mButtons) {
        if (button.pressed != 0) {
            if (button.IsComplete())
                button.pressedModel->Render();
        } else if (button.hover != 0) {
            if (mActive == 1 && mNote == 1 && button.hoverModel != nullptr)
                button.hoverModel->Render();
        } else if (mActive == 1 && button.model != nullptr) {
            button.model->Render();
        }
    }
}
