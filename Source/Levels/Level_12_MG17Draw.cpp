#include <algorithm>

#include "AppSetting.h"
#include "Levels/Level_12_MG17.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

// A loose piece left past the screen's edge would be lost: it is brought back into view
// (the bottom margin keeps it clear of the panel). Nothing to keep it in before the view
// has a size.
void CLevel_12_MG17::KeepInView(SJigsawPiece& piece) {
    if (Width2D <= 0.0f || Height2D <= 0.0f)
        return;
    const float left = -Width2D / 2.0f;
    const float right = Width2D / 2.0f;
    const float low = 200.0f - Height2D / 2.0f;
    const float high = std::max(low, Height2D / 2.0f - 30.0f);
    qmxmath::Vec3 at = piece.Position();
    const qmxmath::Vec3 kept{std::clamp(at.x, left, right), at.y, std::clamp(at.z, low, high)};
    if (kept.x != at.x || kept.z != at.z)
        piece.PlaceAt(kept);
}

void CLevel_12_MG17::DrawPiece(SJigsawPiece& piece) {
    if (piece.model == nullptr)
        return;
    if (piece.state != 5) {
        const float o = -(10.0f * piece.lift + 5.0f);
        piece.model->RenderShadow(o, o, 0.5f);
    } else if (piece.lift > 0.0f) {
        const float o = -15.0f * piece.lift;
        piece.model->RenderShadow(o, o, 0.5f);
    }
    piece.model->Render();
    if (piece.glow > 0.0f)
        piece.model->RenderAsOverlay(0.3f * piece.glow);
}

void CLevel_12_MG17::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"S_Part_01")) {
        CBaseBack::RenderObject(record);
        return;
    }
    for (SJigsawPiece& piece : mPieces)
        if (piece.state == 5)
            DrawPiece(piece);
    for (const int index : mOrder) {
        SJigsawPiece& piece = mPieces[index];
        if (index == mCarried || piece.state == 5)
            continue;
        KeepInView(piece);
        DrawPiece(piece);
    }
    if (mCarried >= 0)
        DrawPiece(mPieces[mCarried]);
}
