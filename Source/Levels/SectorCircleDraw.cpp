/*
 * Draws the ring in two passes, so that selected or settling sectors, those with rest below 1, lie
 * over the others. They get a double shadow that narrows as rest returns to 1.
 */
#include "Levels/SectorCircle.h"
#include "qmxgame/StaticObject3D.h"

namespace sector_circle_draw {

// Three degrees at full selection.
constexpr float kWobble = 0.05235988f;

}  // namespace sector_circle_draw

void CSectorCircle::Render() {
    if (!Exists())
        return;
    for (SPuzzleSector* sector : mSectors) {
        if (sector->model == nullptr || sector->highlight == nullptr)
            continue;
        // A sector sent home by a skip turns unselected: the wobble pass would not draw it.
        if (!sector->IsTurning() || sector->rest >= 1.0f)
            sector->model->Render();
        if (sector->locked != 0)
            sector->model->RenderShadow(0.0f, 0.0f, 0.4f);
        else if (sector->rest >= 1.0f)
            sector->highlight->Render();
    }
    for (SPuzzleSector* sector : mSectors) {
        if (sector->model == nullptr || sector->highlight == nullptr || sector->rest >= 1.0f)
            continue;
        // At rest = 0.5 this is 1.5 degrees.
        const float w = (1.0f - sector->rest) * sector_circle_draw::kWobble;
        sector->model->RotateAxisY(w);
        sector->model->RenderShadow(0.0f, 0.0f, 0.5f);
        sector->model->RotateAxisY(-2.0f * w);
        sector->model->RenderShadow(0.0f, 0.0f, 0.5f);
        // The three turns add up to zero, so the model keeps the facing that LockArrivals reads.
        sector->model->RotateAxisY(w);
        sector->model->Render();
        sector->highlight->Render();
    }
}
