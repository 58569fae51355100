// One chip of the chips-on-tracks board: three scene objects moved together.
#include <cmath>

#include "Levels/Level_9_MG.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

// Leaves the chip inactive and without objects, so SetModels and SetActive(1) have to follow
// before it can react to the cursor.
void CLevel_9_MG::SFishka::Reset() {
    model = nullptr;
    glowModel = nullptr;
    hitMesh = nullptr;
    highlighted = 0;
    glowAlpha = 0.5f;
    timerRunning = 0;
    timer = 0.0f;
    active = 0;
}

// A running timer takes precedence over the cursor, even for an inactive chip. In the frame it
// runs out the highlight goes off, and hovering counts again from the next update.
void CLevel_9_MG::SFishka::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (timerRunning != 0) {
        timer -= dt;
        if (timer > 0.0f) {
            highlighted = 1;
        } else {
            timerRunning = 0;
            highlighted = 0;
        }
        return;
    }
    if (active == 0)
        return;
    if (cursor == nullptr) {
        highlighted = 0;
        return;
    }
    Vec3 point;
    cursor->GetPosition3D(point, 1);
    highlighted = HitTest(point);
}

void CLevel_9_MG::SFishka::SetModels(qmxgame::CStaticObject3D* m, qmxgame::CStaticObject3D* glow,
                                     qmxgame::CTriangleObject3D* mesh) {
    model = m;
    glowModel = glow;
    hitMesh = mesh;
}

// Without a glow model, a highlighted chip is shown by drawing its own model a second time as an
// overlay at glowAlpha.
void CLevel_9_MG::SFishka::Render() {
    if (model != nullptr)
        model->Render();
    if (highlighted == 0)
        return;
    if (glowModel != nullptr)
        glowModel->Render();
    else if (model != nullptr)
        model->RenderAsOverlay(glowAlpha);
}

// A chip without a hit mesh cannot be hit, so it is neither highlighted by the cursor nor grabbed.
int CLevel_9_MG::SFishka::HitTest(const Vec3& point) const {
    return hitMesh != nullptr && hitMesh->PickOrthoPointY(point) ? 1 : 0;
}

// The three objects must move together: HitTest looks at the hit mesh while GetPosition reads the
// model, so moving one alone would separate picking from drawing.
void CLevel_9_MG::SFishka::SetPosition(const Vec3& position) {
    if (model != nullptr)
        model->SetPosition3D(position);
    if (glowModel != nullptr)
        glowModel->SetPosition3D(position);
    if (hitMesh != nullptr)
        hitMesh->SetPosition3D(position);
}

void CLevel_9_MG::SFishka::SetAlpha(float alpha) {
    if (model != nullptr)
        model->SetAlpha(alpha);
    if (glowModel != nullptr)
        glowModel->SetAlpha(alpha);
    if (hitMesh != nullptr)
        hitMesh->SetAlpha(alpha);
}

float CLevel_9_MG::SFishka::GetAlpha() const {
    return model != nullptr ? model->GetAlpha() : 0.0f;
}

void CLevel_9_MG::SFishka::SetAlphaAgain(float alpha) {
    SetAlpha(alpha);
}

// The angle is in radians in the XZ plane: 0 faces +x and a quarter turn faces +z.
void CLevel_9_MG::SFishka::SetAngle(float angle) {
    const Vec3 direction{std::cos(angle), 0.0f, std::sin(angle)};
    if (model != nullptr)
        model->SetDirection3D(direction);
    if (glowModel != nullptr)
        glowModel->SetDirection3D(direction);
    if (hitMesh != nullptr)
        hitMesh->SetDirection3D(direction);
}

// Lasts only until the next Update of an active chip, which sets the highlight from the cursor
// again.
void CLevel_9_MG::SFishka::SetHighlight(int on) {
    highlighted = on;
}

// The inverse of SetAngle, but atan2 answers within -pi to pi, so three quarters of a turn reads
// back as minus one quarter.
float CLevel_9_MG::SFishka::GetAngle() const {
    if (model == nullptr)
        return 0.0f;
    const Vec3 direction = model->GetDirection3D();
    return std::atan2(direction.z, direction.x);
}

// A chip without a model reports the origin, and completion and track tests take that as its
// position.
Vec3 CLevel_9_MG::SFishka::GetPosition() const {
    return model != nullptr ? model->GetPosition3D() : Vec3{0.0f, 0.0f, 0.0f};
}

void CLevel_9_MG::SFishka::StartTimer() {
    timerRunning = 1;
}

void CLevel_9_MG::SFishka::SetActive(int on) {
    active = on;
}
