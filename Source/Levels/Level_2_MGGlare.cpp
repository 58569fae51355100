/*
 * Makes a glow flicker by drifting its value towards random targets between min and max.
 */
#include <cmath>
#include <cstdlib>

#include "Levels/Level_2_MG.h"
#include "qmxgame/StaticObject3D.h"

void CLevel_2_MG::CSimpleGlare::Reset() {
    min = 0.0f;
    max = 0.5f;
    target = 0.0f;
    current = 0.0f;
    speed = 3.0f;
    model = nullptr;
}

void CLevel_2_MG::CSimpleGlare::SetModel(qmxgame::CStaticObject3D* glareModel) {
    model = glareModel;
}

void CLevel_2_MG::CSimpleGlare::Update(float dt) {
    const float a = static_cast<float>(std::rand() % 32768);
    // Each step covers a random share of the gap, so the value nears its target without quite
    // settling; within 0.05 counts as arrived.
    if (std::fabs(target - current) <= 0.05f)
        target = min + (max - min) * static_cast<float>(std::rand() % 32768) / 32767.0f;
    else
        current += (target - current) * speed * a / 32767.0f * dt;
}

void CLevel_2_MG::CSimpleGlare::Render() {
    if (model == nullptr)
        return;
    model->SetAlpha(current);
    model->Render();
}
