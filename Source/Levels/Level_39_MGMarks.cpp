/*
 * Shows a mark at a clicked point and again at mirrorOffset from it, for hits and misses alike.
 * PlaceAt and Show start it and Update times it; a mark given StartFlight after PlaceAt waits in
 * place before flying to its counter.
 */
#include "Levels/Level_39_MG.h"
#include "Objects/AnimObject3D.h"
#include "Objects/SimpleFrameAnim.h"
#include "qmxgame/BaseGeometryObject.h"

using qmxmath::Vec3;

void CLevel_39_MG::SDiffMark::Clear() {
    qmxgame::CBaseGeometryObject* keep = object;
    *this = SDiffMark();
    object = keep;
}

void CLevel_39_MG::SDiffMark::PlaceAt(const Vec3& point, float offset) {
    start = point;
    current = point;
    mirrorOffset = offset;
}

void CLevel_39_MG::SDiffMark::Show() {
    visible = 1;
    showTimer = 0.0001f;
    if (auto* frames = dynamic_cast<CSimpleFrameAnim*>(object))
        frames->PlayFromStart();
    else if (auto* anim = dynamic_cast<CAnimObject3D*>(object))
        anim->PlayLoop();
}

// A flight is paused, not ended: with showTimer at 0 Update stops advancing it, and its counter
// waits for the next StartFlight.
void CLevel_39_MG::SDiffMark::Hide() {
    visible = 0;
    showTimer = 0.0f;
}

void CLevel_39_MG::SDiffMark::StartFlight(const Vec3& to, int* shown) {
    start = current;
    target = to;
    flying = 1;
    progress = 0.0f;
    // The counter of an earlier flight cut short shows at once.
    if (counterShown != nullptr)
        *counterShown = 1;
    counterShown = shown;
}

void CLevel_39_MG::SDiffMark::Update(float dt) {
    if (object != nullptr)
        object->Update(dt);
    // From 0.0001 at 1.5 a second, the timer passes 1 after about 0.67 s. A miss mark hides then;
    // a hit mark starts a flight that takes as long again.
    if (showTimer > 0.0f)
        showTimer += 1.5f * dt;
    if (flying == 0) {
        if (showTimer > 1.0f)
            Hide();
    } else if (showTimer > 1.0f) {
        progress += 1.5f * dt;
        if (progress >= 1.0f) {
            progress = 1.0f;
            flying = 0;
            Hide();
            if (counterShown != nullptr)
                *counterShown = 1;
            counterShown = nullptr;
        }
    }
    current = start + (target - start) * progress;
}

void CLevel_39_MG::SDiffMark::Render() {
    if (visible == 0 || object == nullptr)
        return;
    object->SetPosition3D(current);
    object->Render();
    object->SetPosition3D(current + Vec3{mirrorOffset, 0.0f, 0.0f});
    object->Render();
}
