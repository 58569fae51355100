/*
 * Overlays the attributes of an XML element on an emitter's settings. Each numeric attribute is
 * parsed as a whole into temporaries and copied over only if every number is good, so an absent or
 * bad one leaves the earlier value standing. Once all are read, most settings are forced into the
 * ranges that the emitter's update relies on.
 */
#include "ParticleEngine/EmiterTemplate.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "ParticleEngine/ParticleLogEntry.h"
#include "qmxxml/XmlUpper.h"

namespace ParticleEngine {

namespace {

constexpr const char* kEmiterTemplateSource = "ParticleEngine/EmiterTemplate";
// Far beyond any sensible scene value, small enough that sums stay finite.
constexpr float kMaxMagnitude = 1.0e6f;

// Reads up to `count` numbers separated by spaces or commas; all must be present and finite.
bool ParseFloats(const char* text, float* values, int count) {
    const char* p = text;
    for (int i = 0; i < count; ++i) {
        // Separators are skipped before each number, so "1,2 3" and "1, 2, 3" read alike.
        while (*p == ' ' || *p == ',' || *p == '\t') {
            ++p;
        }
        char* end = nullptr;
        // strtof sets errno on a range error but does not clear it on success, so an old ERANGE
        // would reject a good number.
        errno = 0;
        const float value = std::strtof(p, &end);
        // end == p means no number was found; the finite test is needed because strtof accepts
        // "inf" and "nan".
        if (end == p || errno == ERANGE || !std::isfinite(value) ||
            std::fabs(value) > kMaxMagnitude) {
            return false;
        }
        values[i] = value;
        p = end;
    }
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    // Leftover text fails the whole value: "1 2 3 4" is no valid triple, nor is "1 2 3,".
    return *p == '\0';
}

// False for both an absent and a malformed attribute, but only the malformed one is logged. count
// may be at most 3, the size of the local buffer.
bool ReadNumbers(const TiXmlElement* element, const char* name, float* values, int count,
                 const std::wstring& context) {
    const TiXmlAttribute* attribute = qmxxml::FindUpper(element, name);
    if (attribute == nullptr) {
        return false;
    }
    // ParseFloats stores numbers as it goes, so "1 2 x" would leave two of them changed if it
    // wrote straight to the caller's values.
    float read[3] = {0.0f, 0.0f, 0.0f};
    if (!ParseFloats(attribute->Value(), read, count)) {
        QMX_PARTICLE_WARNING(kEmiterTemplateSource, L"Emiter %s: bad value of %s", context.c_str(),
                             qmxxml::ValueUnicode(name).c_str());
        return false;
    }
    std::copy(read, read + count, values);
    return true;
}

void ReadVec3(const TiXmlElement* element, const char* name, qmxmath::Vec3& out,
              const std::wstring& context) {
    float v[3] = {out.x, out.y, out.z};
    if (ReadNumbers(element, name, v, 3, context)) {
        out = {v[0], v[1], v[2]};
    }
}

void ReadPair(const TiXmlElement* element, const char* name, float& a, float& b,
              const std::wstring& context) {
    float v[2] = {a, b};
    if (ReadNumbers(element, name, v, 2, context)) {
        a = v[0];
        b = v[1];
    }
}

void ReadOne(const TiXmlElement* element, const char* name, float& out,
             const std::wstring& context) {
    float v[1] = {out};
    if (ReadNumbers(element, name, v, 1, context)) {
        out = v[0];
    }
}

}  // namespace

// out is both input and output: what it holds on entry serves as the defaults. A null element
// leaves it untouched, without even the range limits below.
void ReadEmiterAttributes(const TiXmlElement* element, SEmiterTemplate& out,
                          const std::wstring& context) {
    if (element == nullptr) {
        return;
    }
    if (qmxxml::HasAttribute(element, "Texture")) {
        out.texture = qmxxml::GetAttributeText(element, "Texture");
    }
    if (qmxxml::HasAttribute(element, "RenderSeting")) {
        out.renderSeting = qmxxml::GetAttributeText(element, "RenderSeting");
    }
    ReadOne(element, "Rate", out.rate, context);
    // Counts pass through float to share the number reader; the fraction is cut off later, so
    // "2.7" becomes 2.
    float burst = static_cast<float>(out.burst);
    ReadOne(element, "Burst", burst, context);
    float maxParticles = static_cast<float>(out.maxParticles);
    ReadOne(element, "MaxParticles", maxParticles, context);
    ReadPair(element, "Life", out.lifeMin, out.lifeMax, context);
    ReadVec3(element, "Velocity", out.velocity, context);
    ReadVec3(element, "Spread", out.spread, context);
    ReadVec3(element, "Acceleration", out.acceleration, context);
    ReadVec3(element, "Area", out.area, context);
    ReadPair(element, "Size", out.sizeStart, out.sizeEnd, context);
    ReadPair(element, "Alpha", out.alphaStart, out.alphaEnd, context);
    ReadVec3(element, "Color", out.color, context);
    ReadPair(element, "Spin", out.spinMin, out.spinMax, context);
    ReadOne(element, "Duration", out.duration, context);

    out.rate = std::clamp(out.rate, 0.0f, kMaxParticleRate);
    // Clamped before the cast, so a negative count becomes 0 and the conversion stays in range.
    out.burst = static_cast<int>(std::clamp(burst, 0.0f, float(kMaxParticlesPerEmiter)));
    out.maxParticles =
        static_cast<int>(std::clamp(maxParticles, 0.0f, float(kMaxParticlesPerEmiter)));
    // A particle must live a little, or it would be born and buried in the same frame.
    out.lifeMin = std::max(out.lifeMin, 0.001f);
    // Has to follow the raising of lifeMin. A reversed pair is not swapped here: "2 1" becomes 2
    // to 2.
    out.lifeMax = std::max(out.lifeMax, out.lifeMin);
    // Unlike life, a reversed spin range is swapped: "3 -3" becomes -3 to 3.
    if (out.spinMax < out.spinMin) {
        std::swap(out.spinMin, out.spinMax);
    }
    out.alphaStart = std::clamp(out.alphaStart, 0.0f, 1.0f);
    out.alphaEnd = std::clamp(out.alphaEnd, 0.0f, 1.0f);
    out.color = {std::clamp(out.color.x, 0.0f, 1.0f), std::clamp(out.color.y, 0.0f, 1.0f),
                 std::clamp(out.color.z, 0.0f, 1.0f)};
    // CEmiter::Update takes 0 as no time limit, so a negative duration also emits without end.
    out.duration = std::max(out.duration, 0.0f);
}

}  // namespace ParticleEngine
