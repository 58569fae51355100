/*
 * Reads animation clips from an XML document and works out the pose of a clip at a given time.
 * ReadAnimationClips checks the keys, sorts them by time and appends the usable clips to the
 * caller's list. Sample searches the keys by halves and so needs them sorted.
 */
#include "qmxgame/ModelAnimationData.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

namespace {

constexpr const char* kModelAnimationDataSource = "qmxgame/ModelAnimationData";
constexpr float kMaxAnimationValue = 1.0e6f;

// The flag is only ever cleared, so one flag can collect the result of several reads. A missing
// attribute gives the fallback and is no error.
float Finite(const TiXmlElement* element, const char* name, float fallback, bool& ok) {
    const float value = qmxxml::GetAttributeFloat(element, name, fallback);
    if (!std::isfinite(value) || std::fabs(value) > kMaxAnimationValue) {
        ok = false;
        return fallback;
    }
    return value;
}

}  // namespace

SAnimationKey SAnimationClip::Sample(float time) const {
    if (keys.empty()) {
        return {};
    }
    // Written as a negation so that a NaN time also gives the first key.
    if (!(time > keys.front().time)) {
        return keys.front();
    }
    if (time >= keys.back().time) {
        return keys.back();
    }
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const SAnimationKey& key) { return t < key.time; });
    // The time lies between the first and last key here, so both neighbours exist. With keys at 1
    // and 3, a time of 1.5 gives t = 0.25.
    const SAnimationKey& a = *(next - 1);
    const SAnimationKey& b = *next;
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    SAnimationKey out;
    out.time = time;
    out.position = qmxmath::Lerp(a.position, b.position, t);
    out.rotationY = a.rotationY + (b.rotationY - a.rotationY) * t;
    out.scale = a.scale + (b.scale - a.scale) * t;
    out.alpha = a.alpha + (b.alpha - a.alpha) * t;
    return out;
}

// False means only that the root element is missing. A document whose clips are all skipped still
// returns true and adds nothing.
bool ReadAnimationClips(const TiXmlDocument& document, const std::wstring& context,
                        std::vector<SAnimationClip>& out) {
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Animations");
    if (root == nullptr) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kModelAnimationDataSource, __LINE__,
                            L"No Animations element in %s", context.c_str());
        return false;
    }
    const std::wstring defaultModel = qmxxml::GetAttributeText(root, "Model");
    for (const TiXmlElement* element = qmxxml::IterateChildrenElementUpper(root, "Clip", nullptr);
         element != nullptr; element = qmxxml::IterateChildrenElementUpper(root, "Clip", element)) {
        SAnimationClip clip;
        clip.name = qmxxml::GetAttributeText(element, "Name");
        // A clip without its own Model takes the one named on the root element.
        clip.modelFile = qmxxml::GetAttributeText(element, "Model", defaultModel);
        clip.modelName = qmxxml::GetAttributeText(element, "Mesh");
        // Reading stops quietly at the key limit, and rejected keys do not count towards it.
        for (const TiXmlElement* key = qmxxml::IterateChildrenElementUpper(element, "Key", nullptr);
             key != nullptr && static_cast<int>(clip.keys.size()) < kMaxAnimationKeys;
             key = qmxxml::IterateChildrenElementUpper(element, "Key", key)) {
            // Time is the one attribute a key must have; the others fall back to no shift, no
            // turn, full size and full alpha.
            bool ok = qmxxml::HasAttribute(key, "Time");
            SAnimationKey k;
            k.time = Finite(key, "Time", 0.0f, ok);
            k.position = {Finite(key, "X", 0.0f, ok), Finite(key, "Y", 0.0f, ok),
                          Finite(key, "Z", 0.0f, ok)};
            k.rotationY = Finite(key, "RotY", 0.0f, ok);
            k.scale = Finite(key, "Scale", 1.0f, ok);
            // An alpha of 1.5 is pulled to 1 and the key stays, while one beyond
            // kMaxAnimationValue rejects the key.
            k.alpha = std::clamp(Finite(key, "Alpha", 1.0f, ok), 0.0f, 1.0f);
            if (!ok || k.time < 0.0f) {
                qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kModelAnimationDataSource,
                                    __LINE__, L"%s: bad key in clip %s (row %d)", context.c_str(),
                                    clip.name.c_str(), key->Row());
                continue;
            }
            clip.keys.push_back(k);
        }
        if (clip.name.empty() || clip.keys.empty()) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kModelAnimationDataSource, __LINE__,
                                L"%s: clip without a name or keys (row %d) skipped",
                                context.c_str(), element->Row());
            continue;
        }
        // Keys of equal time keep their file order, so the later one takes over at that time.
        std::stable_sort(
            clip.keys.begin(), clip.keys.end(),
            [](const SAnimationKey& a, const SAnimationKey& b) { return a.time < b.time; });
        bool ok = true;
        // Without a Duration the clip ends at its last key. With keys up to 2 and a Duration of 3,
        // the last pose is held for one more second.
        clip.duration = std::max(Finite(element, "Duration", clip.keys.back().time, ok), 0.0f);
        out.push_back(std::move(clip));
    }
    return true;
}

}  // namespace qmxgame
