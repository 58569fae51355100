/*
 * Keeps a row of models whose alpha eases towards a target, together with the meshes and the
 * selection that go with them. Init sizes the parallel arrays and has to run first; callers then
 * write targets, Update moves the current values and Render shows them.
 */
#include "Levels/Level_17_MG.h"
#include "qmxgame/StaticObject3D.h"

void SGlowList::Init(int entries) {
    count = entries;
    models.assign(entries, nullptr);
    current.assign(entries, 0.0f);
    target.assign(entries, 0.0f);
    meshes.assign(entries, nullptr);
    speed = 4.0f;
    finaleTimer = 0.0f;
    selected = -1;
}

void SGlowList::ResetValues() {
    for (int i = 0; i < count; ++i) {
        current[i] = 0.0f;
        target[i] = 0.0f;
    }
}

void SGlowList::ClearSelection() {
    selected = -1;
    ResetValues();
}

void SGlowList::SetModel(int index, qmxgame::CStaticObject3D* model) {
    if (index >= 0 && index < count)
        models[index] = model;
}

void SGlowList::SetMesh(int index, qmxgame::CTriangleObject3D* mesh) {
    if (index >= 0 && index < count)
        meshes[index] = mesh;
}

qmxgame::CTriangleObject3D* SGlowList::GetMesh(int index) const {
    return index >= 0 && index < count ? meshes[index] : nullptr;
}

// A rise is scaled by the target, so at speed 4 it takes 0.25 seconds to any height, while a fall
// has a fixed rate: from 0.5 it takes 0.125 seconds. The entry numbered keep, counted from 1, may
// rise but doesn't fall.
void SGlowList::Update(float dt, int keep) {
    const float step = speed * dt;
    for (int i = 0; i < count; ++i) {
        if (target[i] > current[i]) {
            current[i] += step * target[i];
            if (current[i] > target[i])
                current[i] = target[i];
        } else if (i + 1 != keep) {
            current[i] -= step;
            if (current[i] < target[i])
                current[i] = target[i];
        }
    }
}

void SGlowList::Render() {
    for (int i = 0; i < count; ++i) {
        if (models[i] == nullptr)
            continue;
        models[i]->SetAlpha(current[i]);
        models[i]->Render();
    }
}
