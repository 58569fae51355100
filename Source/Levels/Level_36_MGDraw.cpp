/*
 * Draws the ring pieces right after the S_Podlojka entry, so they lie on top of it, and passes the
 * other entries on unchanged. DrawPiece builds a piece's look from its flags: picked, fixed or
 * hovered.
 */
#include "Levels/Level_36_MG.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

void CLevel_36_MG::DrawPiece(SRingPiece& piece) {
    if (piece.model == nullptr)
        return;
    piece.model->Render();
    if (piece.selected != 0)
        piece.model->RenderShadow(0.0f, 0.0f, 0.5f);
    if (piece.movable == 0)
        piece.model->RenderAsOverlay(0.5f);
    if (piece.hover != 0 && piece.highlight != nullptr)
        piece.highlight->Render();
}

// Turning pieces first, then the idle ones, then the hovered ones once more on top.
void CLevel_36_MG::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"S_Podlojka")) {
        CBaseBack::RenderObject(record);
        return;
    }
    CBaseBack::RenderObject(record);
    // Passes 0 and 1 split the pieces by whether they turn, so each is drawn once there; pass 2
    // repeats a hovered piece so that its neighbours do not cover its highlight.
    for (int pass = 0; pass < 3; ++pass)
        for (const int ring : {kInner, kMiddle, kOuter})
            for (int k = 0; k < RingSize(ring); ++k) {
                SRingPiece& piece = Ring(ring)[k];
                const bool drawn = pass == 0   ? piece.IsTurning()
                                   : pass == 1 ? !piece.IsTurning()
                                               : piece.hover != 0;
                if (drawn)
                    DrawPiece(piece);
            }
}
