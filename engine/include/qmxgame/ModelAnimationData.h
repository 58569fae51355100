#pragma once
// Animation clips of our own format ("Data\Animation\<file>.xml"): a clip moves, turns,
// scales and fades one model of a model file through timed keys.
#include <string>
#include <vector>

#include "qmxmath/Vec3.h"

class TiXmlDocument;

namespace qmxgame {

struct SAnimationKey {
    float time = 0.0f;
    qmxmath::Vec3 position;  // offset from where the animation is placed
    float rotationY = 0.0f;  // radians
    float scale = 1.0f;
    float alpha = 1.0f;
};

struct SAnimationClip {
    std::wstring name;
    std::wstring modelFile;  // empty: the clip only moves, nothing is drawn
    std::wstring modelName;
    float duration = 0.0f;
    std::vector<SAnimationKey> keys;  // ascending time, at least one

    // The pose at a time, held at the first and last keys.
    SAnimationKey Sample(float time) const;
};

constexpr int kMaxAnimationKeys = 4096;

// Appends the clips of an animation document. false (logged with `context`) without an
// `Animations` root; bad clips and keys are skipped with a warning.
bool ReadAnimationClips(const TiXmlDocument& document, const std::wstring& context,
                        std::vector<SAnimationClip>& out);

}  // namespace qmxgame
