/*
 * Draws the books in layers around the S_Kusok_02 marker. That one record sets off the whole pass,
 * while other records go straight to the base class. Both loops run from the last book down, so
 * among books of the same layer a lower index lands on top.
 */
#include "Levels/Level_28_MG1.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxcore/RenderTypes.h"
#include "qmxgame/StaticObject3D.h"

void CLevel_28_MG1::DrawBook(SBook& book) {
    if (book.model == nullptr)
        return;
    if (book.outOfPlace == 0) {
        book.model->Render();
        // A book at home glows: its shape washed with lamplight, not shaded black.
        constexpr qmxcore::SColorValue kLamplight{1.0f, 0.9f, 0.6f, 1.0f};
        if (book.homeGlow > 0.0f)
            book.model->RenderShadow(0.0f, 0.0f, book.homeGlow, &kLamplight);
        return;
    }
    // The shadow comes before the model so that the book covers it, and a book on the move casts
    // none.
    if (book.shadow != nullptr && book.moving == 0)
        book.shadow->Render();
    book.model->Render();
    if (book.highlight != nullptr && book.highlightAlpha > 0.0f)
        book.highlight->RenderAsOverlay(book.highlightAlpha);
}

// Moving and highlighted books are drawn over the marker, the others under it.
void CLevel_28_MG1::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"S_Kusok_02")) {
        CBaseBack::RenderObject(record);
        return;
    }
    for (int i = kBooks - 1; i >= 0; --i)
        if (!mBooks[i].InPhase() && mBooks[i].highlightProgress == 0.0f)
            DrawBook(mBooks[i]);
    if (qmxgame::CBaseObject* marker = GetObject(L"S_Kusok_02"))
        marker->Render();
    for (int i = kBooks - 1; i >= 0; --i)
        if (mBooks[i].InPhase() || mBooks[i].highlightProgress > 0.0f)
            DrawBook(mBooks[i]);
}
