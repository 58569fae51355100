#pragma once
// An emitter template: how one kind of emitter spawns and ages its particles. Templates
// are read from "Data\Particles\Emiters.xml" by kind name; effect files use the same
// attributes to override a template for one of their emitters.
#include <string>

#include "qmxmath/Vec3.h"

class TiXmlElement;

namespace ParticleEngine {

struct SEmiterTemplate {
    std::wstring kind;
    std::wstring texture;
    std::wstring renderSeting;
    float rate = 10.0f;     // particles per second while on
    int burst = 0;          // particles spawned at once when switched on
    int maxParticles = 64;  // the pool; spawns beyond it are dropped
    float lifeMin = 1.0f;   // seconds
    float lifeMax = 1.0f;
    qmxmath::Vec3 velocity;  // units per second, mean
    qmxmath::Vec3 spread;    // +- random per axis added to the velocity
    qmxmath::Vec3 acceleration;
    qmxmath::Vec3 area;      // +- random per axis added to the spawn position
    float sizeStart = 1.0f;  // factor on the quad rectangle
    float sizeEnd = 1.0f;
    float alphaStart = 1.0f;
    float alphaEnd = 0.0f;
    qmxmath::Vec3 color{1.0f, 1.0f, 1.0f};
    float spinMin = 0.0f;  // radians per second
    float spinMax = 0.0f;
    float duration = 0.0f;  // seconds it emits after being switched on; 0 without end
};

// Reads the attributes present on the element into `out`, keeping the others. Bad values
// are logged (with `context`) and leave the field as it was; ranges are put in order and
// limits applied, so a template is always safe to simulate.
void ReadEmiterAttributes(const TiXmlElement* element, SEmiterTemplate& out,
                          const std::wstring& context);

// Hard limits on what data may ask for.
constexpr int kMaxParticlesPerEmiter = 4096;
constexpr float kMaxParticleRate = 10000.0f;

}  // namespace ParticleEngine
