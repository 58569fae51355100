/*
 * Draws the buttons and symbols of the rotation puzzle on top of the window when the marker's
 * entry comes up. The states and glow values it reads are set by the update code.
 */
#include "Levels/Level_55_MG7.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

void CLevel_55_MG7::RenderButton(SSymbolButton& button) {
    if (button.up == 0) {
        if (button.pressed != nullptr)
            button.pressed->Render();
        return;
    }
    if (button.normal != nullptr)
        button.normal->Render();
    // A pressed button never gets this far, so the glow belongs to raised buttons only. Without a
    // hover model the normal one is overlaid at half strength.
    if (button.glow <= 0.0f)
        return;
    if (button.hover != nullptr) {
        button.hover->SetAlpha(button.glow);
        button.hover->Render();
    } else if (button.normal != nullptr) {
        button.normal->RenderAsOverlay(0.5f * button.glow);
    }
}

// The marker's entry draws the buttons and then the symbols over the window.
void CLevel_55_MG7::RenderObject(SRenderObject& record) {
    CBaseLevel::RenderObject(record);
    if (!SameName(record.NameModel, L"WS_MG7Back55"))
        return;
    for (int k = 0; k < kButtons; ++k)
        if (k != 2 || sStarted != 0)
            RenderButton(mButtons[k]);
    if (sSymbolsHidden != 0)
        return;
    for (SSymbolPiece& symbol : mSymbols) {
        if (symbol.model == nullptr)
            continue;
        symbol.model->Render();
        if (symbol.glow > 0.0f)
            symbol.model->RenderAsOverlay(0.7f * symbol.glow);
    }
}
