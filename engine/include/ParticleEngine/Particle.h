#pragma once
// One live particle and the vertex its quad is drawn with.
#include <cstdint>

#include "qmxmath/Vec3.h"

namespace ParticleEngine {

struct SParticle {
    qmxmath::Vec3 position;  // emitter space
    qmxmath::Vec3 velocity;
    float age = 0.0f;
    float life = 1.0f;
    float angle = 0.0f;
    float spin = 0.0f;
};

// Position, ARGB diffuse, one texture coordinate pair: 24 bytes ("XYZDiffuseTex1").
struct SParticleVertex {
    float x, y, z;
    uint32_t diffuse;
    float u, v;
};
static_assert(sizeof(SParticleVertex) == 24);

}  // namespace ParticleEngine
