/*
 * Writes a camera's zoom and its shift in the XZ plane into a scene's world matrix, and picks
 * random shake targets within a radius.
 */
#include "Levels/SceneCamera.h"

#include <cmath>
#include <numbers>

#include "Levels/BaseBack.h"
#include "qmxcore/Random.h"

void SSceneCamera::Apply(CBaseBack& scene) const {
    qmxmath::Mat4& world = scene.GetWorldMatrix();
    world(0, 0) = Zoom;
    world(1, 1) = Zoom;
    world(2, 2) = Zoom;
    world(3, 0) = OffsetX;
    world(3, 2) = OffsetZ;
    scene.UpdateWorldMatrices();
}

qmxmath::Vec3 RandomShakeTarget(float radius) {
    // Drawn in this order: the angle first, then the distance.
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(qmxcore::Rand()) /
                        static_cast<float>(qmxcore::kRandMax);
    // Distance is drawn evenly from 0 to 1, so targets crowd towards the centre.
    const float distance =
        static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
    return {std::cos(angle) * distance * radius, 0.0f, std::sin(angle) * distance * radius};
}
