/*
 * Draws the whole lock when the scene comes to the record S_EffectCentr_03: crosses first, then
 * chips, then gears. During play the chips are drawn plain; after the win mFade brings in the
 * glows of chips and centres. The shared mFade also shows the middle gear during the opening.
 */
#include <algorithm>

#include "Levels/Level_27_MG1.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

void CLevel_27_MG1::DrawParts(qmxgame::CStaticObject3D* model, qmxgame::CStaticObject3D* shadow,
                              float alpha) {
    // The shadow comes first so that the part is drawn over it.
    for (qmxgame::CStaticObject3D* part : {shadow, model})
        if (part != nullptr) {
            part->SetAlpha(alpha);
            part->Render();
        }
}

void CLevel_27_MG1::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"S_EffectCentr_03")) {
        CBaseBack::RenderObject(record);
        return;
    }
    CBaseBack::RenderObject(record);
    for (SGearCross& cross : mCrosses)
        DrawParts(cross.cross, cross.crossShadow, 1.0f);
    // mFade is -1 when no fade runs, which has to count as fully transparent here.
    const float fade = std::clamp(mFade, 0.0f, 1.0f);
    if (mWon == 0) {
        for (int slot = 1; slot <= kChips; ++slot)
            if (qmxgame::CStaticObject3D* chip = mChips[ChipOn(slot) - 1].model)
                chip->Render();
        for (int c = 1; c <= kCrosses; ++c) {
            SGearCross& cross = mCrosses[c - 1];
            // The middle gear is the one the player brings: it fades in when it arrives.
            const float alpha = c != 2 || mActive != 0 ? 1.0f : fade;
            DrawParts(cross.gear, cross.gearShadow, alpha);
        }
        return;
    }
    for (int slot = 1; slot <= kChips; ++slot) {
        SGearChip& chip = mChips[ChipOn(slot) - 1];
        // The plain chip stays under its glow until the glow is opaque, so the chip does not
        // vanish during the fade.
        if (chip.model != nullptr && fade < 1.0f)
            chip.model->Render();
        if (chip.glow != nullptr) {
            chip.glow->SetAlpha(fade);
            chip.glow->Render();
        }
    }
    for (SGearCross& cross : mCrosses) {
        DrawParts(cross.gear, cross.gearShadow, 1.0f);
        if (cross.centreGlow != nullptr) {
            cross.centreGlow->SetAlpha(fade);
            cross.centreGlow->Render();
        }
    }
}
