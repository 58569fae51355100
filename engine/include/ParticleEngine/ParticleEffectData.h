#pragma once
// A particle effect file ("Data\Particles\<name>.xml"): a running time and the emitters
// that play in it, each a template of the state manager with its own overrides, offset
// and timing. Read once by LoadEffect; the reader touches no disk so it can be fuzzed.
#include <string>
#include <vector>

#include "ParticleEngine/EmiterTemplate.h"
#include "qmxmath/Rect2.h"
#include "qmxmath/Vec3.h"

class TiXmlDocument;

namespace ParticleEngine {

class CParticleStateManager;

struct SEffectEmiter {
    SEmiterTemplate settings;  // the template with the effect's overrides
    qmxmath::Vec3 offset;      // from the effect's position
    qmxmath::Rect2 rect{-8.0f, -8.0f, 8.0f, 8.0f};
    float delay = 0.0f;  // seconds after Start before it emits
};

struct SParticleEffectData {
    float duration = 1.0f;  // seconds of one run; an endless effect starts over after it
    std::vector<SEffectEmiter> emiters;
};

constexpr int kMaxEffectEmiters = 64;

// false (logged with `context`) without a `ParticleEffect` root or without one usable
// emitter; an emitter of an unknown kind is skipped with a warning.
bool ReadParticleEffect(const TiXmlDocument& document, const CParticleStateManager& states,
                        SParticleEffectData& out, const std::wstring& context);

}  // namespace ParticleEngine
