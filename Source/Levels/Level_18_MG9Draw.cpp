/*
 * Draws the puzzle's board right after one chosen record of the scene, while other records get
 * only the base drawing. Apart from setting alphas, it shows what the update steps left behind:
 * pressed and glowing rubies, the chip order, lit rays and the ray fade.
 */
#include <cmath>
#include <cstdlib>

#include "Levels/Level_18_MG9.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/StaticObject3D.h"

// Rubies (once the game was started), chips and the lit rays over the drifting down.
void CLevel_18_MG9::RenderObject(SRenderObject& record) {
    CBaseBack::RenderObject(record);
    if (!SameName(record.NameModel, L"A_PuhLetaet_01"))
        return;
    if (mActive != 0 || mWon != 0)
        for (SRuby& ruby : mRubies) {
            qmxgame::CStaticObject3D* model = ruby.pressed != 0 ? ruby.pressedModel : ruby.model;
            if (model != nullptr)
                model->Render();
            if (ruby.glows != 0 && ruby.glowModel != nullptr) {
                ruby.glowModel->SetAlpha(std::fabs(ruby.glowAlpha));
                ruby.glowModel->Render();
            }
        }
    // Goes backwards so that the chip on position 0 comes last and lies on top, which shows when
    // the finale stacks the chips.
    for (int p = kChips - 1; p >= 0; --p) {
        SChip& chip = mChips[mArrangement[p]];
        if (chip.model != nullptr)
            chip.model->Render();
        if (chip.lit != 0 && chip.glowModel != nullptr) {
            chip.glowModel->SetAlpha(std::fabs(chip.glowAlpha));
            chip.glowModel->Render();
        }
    }
    if (mFinale != 0)
        return;
    for (SRay& ray : mRays) {
        if (ray.lit == 0 || ray.model == nullptr)
            continue;
        // Without a fade the alpha flickers between 0.8 and 1. After a win, mRayFade falls from 0
        // to -1, so -0.25 gives 0.25 and the rays come up from nothing.
        const float alpha = mRayFade == -1.0f
                                ? 0.8f + 0.2f * static_cast<float>(std::rand() % 32768) / 32767.0f
                                : -mRayFade;
        ray.model->SetAlpha(alpha);
        ray.model->Render();
    }
}
