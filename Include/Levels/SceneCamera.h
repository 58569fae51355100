#pragma once
// The camera state the scene classes that move the whole view write into their scene's world
// matrix: one zoom on the diagonal, the offset in the translation's x and z; nothing else of
// the matrix is touched.
#include "qmxmath/Vec3.h"

class CBaseBack;

struct SSceneCamera {
    float Zoom = 1.0f;
    float OffsetX = 0.0f;
    float OffsetZ = 0.0f;

    // Writes the state into the scene's world matrix and hands it to the scene's objects.
    void Apply(CBaseBack& scene) const;
};

// A point on the disc of the given radius drawn through the game's random numbers: angle
// 2 pi rand / 32767 and distance radius x rand / 32767, in x and z.
qmxmath::Vec3 RandomShakeTarget(float radius);
