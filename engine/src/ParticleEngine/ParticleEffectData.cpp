/*
 * Turns a ParticleEffect document into a run time and a list of emitters. Each emitter starts as a
 * copy of the template its Kind names, and the element's own attributes are then laid over it. The
 * templates must already be in the state manager, or no kind is found. An unknown kind costs only
 * its own entry, while a missing root or an empty result fails the whole read.
 */
#include "ParticleEngine/ParticleEffectData.h"

#include <cmath>

#include "ParticleEngine/ParticleLogEntry.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxxml/XmlUpper.h"

namespace ParticleEngine {

namespace {

constexpr const char* kParticleEffectDataSource = "ParticleEngine/ParticleEffectData";
constexpr float kMaxParticleCoordinate = 1.0e6f;

// Replaces a bad value with the fallback and does not clamp it: a HalfSize of 20000 becomes 8, not
// 10000. Both limits are themselves allowed.
float Finite(float value, float fallback, float lo, float hi) {
    if (!std::isfinite(value) || value < lo || value > hi) {
        return fallback;
    }
    return value;
}

}  // namespace

bool ReadParticleEffect(const TiXmlDocument& document, const CParticleStateManager& states,
                        SParticleEffectData& out, const std::wstring& context) {
    // Clears the result first, so a failed read does not leave entries from an earlier effect.
    out = SParticleEffectData{};
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "ParticleEffect");
    if (root == nullptr) {
        QMX_PARTICLE_ERROR(kParticleEffectDataSource, L"No ParticleEffect element in %s",
                           context.c_str());
        return false;
    }
    // The lower limit keeps the duration above zero, which the looping in CParticleEffect::Update
    // needs for its fmod.
    out.duration = Finite(qmxxml::GetAttributeFloat(root, "Duration", 1.0f), 1.0f, 0.01f, 1.0e5f);
    for (const TiXmlElement* element = qmxxml::IterateChildrenElementUpper(root, "Emiter", nullptr);
         element != nullptr;
         element = qmxxml::IterateChildrenElementUpper(root, "Emiter", element)) {
        // Counts accepted emitters, so entries skipped for an unknown kind do not use up the
        // limit.
        if (static_cast<int>(out.emiters.size()) >= kMaxEffectEmiters) {
            QMX_PARTICLE_WARNING(kParticleEffectDataSource,
                                 L"%s: more than %d emiters, the rest ignored", context.c_str(),
                                 kMaxEffectEmiters);
            break;
        }
        const std::wstring kind = qmxxml::GetAttributeText(element, "Kind", L"TBaseEmiter");
        const SEmiterTemplate* base = states.Find(kind);
        if (base == nullptr) {
            QMX_PARTICLE_WARNING(kParticleEffectDataSource, L"%s: unknown emiter kind %s",
                                 context.c_str(), kind.c_str());
            continue;
        }
        SEffectEmiter emiter;
        // The copy must come before the attributes are read, or it would overwrite them. It also
        // keeps the shared template unchanged for other effects.
        emiter.settings = *base;
        ReadEmiterAttributes(element, emiter.settings, context + L" " + kind);
        emiter.offset = {Finite(qmxxml::GetAttributeFloat(element, "X", 0.0f), 0.0f,
                                -kMaxParticleCoordinate, kMaxParticleCoordinate),
                         Finite(qmxxml::GetAttributeFloat(element, "Y", 0.0f), 0.0f,
                                -kMaxParticleCoordinate, kMaxParticleCoordinate),
                         Finite(qmxxml::GetAttributeFloat(element, "Z", 0.0f), 0.0f,
                                -kMaxParticleCoordinate, kMaxParticleCoordinate)};
        const float half =
            Finite(qmxxml::GetAttributeFloat(element, "HalfSize", 8.0f), 8.0f, 0.0f, 1.0e4f);
        // The default of 8 gives a square from -8 to 8, 16 units wide; 0 shrinks it to a point.
        emiter.rect = {-half, -half, half, half};
        emiter.delay =
            Finite(qmxxml::GetAttributeFloat(element, "Delay", 0.0f), 0.0f, 0.0f, 1.0e5f);
        out.emiters.push_back(std::move(emiter));
    }
    if (out.emiters.empty()) {
        QMX_PARTICLE_ERROR(kParticleEffectDataSource, L"No usable emiter in %s", context.c_str());
        return false;
    }
    return true;
}

}  // namespace ParticleEngine
