// The keyframe animation's data: the exported <MaxAnimation> XML with its keyed channels baked
// into per-frame samples, and the ".anim" cache read in its place when it exists.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Objects/MaxAnim.h"
#include "qmxcore/BinaryStream.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/WideText.h"
#include "qmxfile/File.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace max_anim_data {

using qmxmath::Vec3;

// The line number is passed in because __LINE__ written here would give this function's line and
// not the caller's.
template <class... Args>
void MaxAnimWarning(int line, const wchar_t* format, Args... args) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, "Source/Objects/MaxAnim", line, format,
                        args...);
}

// Bytes of one sample in the cache.
constexpr size_t kCacheSampleBytes = 64;

// The comparison is exact, including case. An unknown or absent word gives the mode for which
// FillAnimOutOfRange leaves the samples untouched.
int32_t OutOfRangeMode(const char* text) {
    if (text == nullptr)
        return CMaxAnim::kOutOfRangeNone;
    const std::string_view value(text);
    if (value == "constant")
        return CMaxAnim::kOutOfRangeConstant;
    if (value == "oscillate")
        return CMaxAnim::kOutOfRangeOscillate;
    if (value == "loop" || value == "cycle")
        return CMaxAnim::kOutOfRangeLoop;
    if (value == "linear")
        return CMaxAnim::kOutOfRangeLinear;
    if (value == "relativeRepeat")
        return CMaxAnim::kOutOfRangeRelativeRepeat;
    return CMaxAnim::kOutOfRangeNone;
}

// Blank-separated words of a text.
std::vector<std::string_view> SplitControllerWords(const char* text) {
    // The words are views into the caller's text, so they must not outlive it; LoadNode uses them
    // while the document is still open.
    std::vector<std::string_view> words;
    if (text == nullptr)
        return words;
    const std::string_view all(text);
    size_t pos = 0;
    while (pos < all.size()) {
        while (pos < all.size() &&
               (all[pos] == ' ' || all[pos] == '\t' || all[pos] == '\n' || all[pos] == '\r'))
            ++pos;
        size_t end = pos;
        while (end < all.size() && all[end] != ' ' && all[end] != '\t' && all[end] != '\n' &&
               all[end] != '\r')
            ++end;
        // Trailing blanks leave an empty stretch here, and it is not counted as a word.
        if (end > pos)
            words.push_back(all.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// Up to `count` numbers of a blank-separated list; missing or malformed ones read 0.
void ReadAnimNumbers(const char* text, float* out, int count) {
    // Zeros go in first, so leaving early at any point gives a full array. A malformed word ends
    // the reading: "1 x 3" with count 3 gives 1, 0, 0. The caller's array must have room for count
    // values.
    std::fill(out, out + count, 0.0f);
    if (text == nullptr)
        return;
    const char* cursor = text;
    for (int i = 0; i < count && *cursor != '\0'; ++i) {
        char* end = nullptr;
        const float value = std::strtof(cursor, &end);
        // strtof leaves the end at the start when it finds no number; without this exit the
        // remaining slots would retry the same text.
        if (end == cursor)
            break;
        // strtof also accepts words for infinity and NaN; these become 0 and the reading goes on
        // behind them.
        out[i] = std::isfinite(value) ? value : 0.0f;
        cursor = end;
    }
}

// The empty test is needed because all_of is true for an empty range. Signs are refused, so "-1"
// is no vertex number.
bool IsVertexNumber(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The children of `parent` named `name`, at most `limit` of them: a count attribute larger
// than what the file holds allocates nothing.
std::vector<const TiXmlElement*> AnimChildren(const TiXmlElement* parent, const char* name,
                                              int limit) {
    // The smaller of the limit and the actual number wins: a limit of 5 with 3 children gives 3, a
    // limit of 2 with 3 children gives 2, and a limit of 0 gives none.
    std::vector<const TiXmlElement*> found;
    for (const TiXmlElement* child = parent->FirstChildElement(name);
         child != nullptr && static_cast<int>(found.size()) < limit;
         child = child->NextSiblingElement(name))
        found.push_back(child);
    return found;
}

// A missing, malformed or negative count becomes 0, and AnimChildren then returns nothing even if
// children are present.
int AnimCountAttribute(const TiXmlElement* element) {
    int count = 0;
    if (element->QueryIntAttribute("count", &count) != TIXML_SUCCESS)
        return 0;
    return std::max(count, 0);
}

// Adds and scales of the channel value types.
inline float KeyLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 KeyLerp(const Vec3& a, const Vec3& b, float t) {
    return {KeyLerp(a.x, b.x, t), KeyLerp(a.y, b.y, t), KeyLerp(a.z, b.z, t)};
}

// One keyed channel over the samples: its value in a sample by reference.
template <class T, class Access>
struct SAnimChannel {
    // Held by reference, so writes through At land in the animation's own samples; the vector must
    // outlive the channel.
    std::vector<SMaxAnimSample>& samples;
    Access access;
    // Indices beyond either end fall on the nearest sample. At least one sample must exist, since
    // an empty vector would give the clamp an upper bound of -1.
    T& At(int index) {
        const int last = static_cast<int>(samples.size()) - 1;
        return access(samples[static_cast<size_t>(std::clamp(index, 0, last))]);
    }
};

// Key frames clamped into the samples, then the keys baked: every sample between two keys
// gets the straight line between them. Keys meeting on one frame: the later key wins.
template <class T, class Access>
void BakeAnimKeys(SAnimChannel<T, Access>& channel, const std::vector<SMaxAnimKey<T>>& keys) {
    // Writing the condition as k + 1 keeps an empty list from wrapping the unsigned size. A single
    // key has no pair and bakes nothing.
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        const SMaxAnimKey<T>& a = keys[k];
        const SMaxAnimKey<T>& b = keys[k + 1];
        // Keys that share a frame or run backwards would give a zero or negative span, so the
        // later value is written on its own frame and no line is drawn.
        if (b.frame <= a.frame) {
            channel.At(b.frame) = b.value;
            continue;
        }
        const float span = static_cast<float>(b.frame - a.frame);
        // Both ends are included. Keys at frame 10 with value 0 and frame 14 with value 1 give
        // 0.25 in sample 11 and 0.5 in sample 12.
        for (int j = a.frame; j <= b.frame; ++j)
            channel.At(j) = KeyLerp(a.value, b.value, static_cast<float>(j - a.frame) / span);
    }
}

// The samples outside the keys, by the channel's out-of-range modes.
template <class T, class Access>
void FillAnimOutOfRange(SAnimChannel<T, Access>& s, const std::vector<SMaxAnimKey<T>>& keys) {
    // Must run after BakeAnimKeys, because most modes copy or extend samples that the baking
    // filled. The key list must not be empty. The mode before the range is read from the first key
    // and the mode after it from the last.
    const int count = static_cast<int>(s.samples.size());
    const int first = keys.front().frame;
    const int last = keys.back().frame;
    const T keyDelta = keys.back().value - keys.front().value;
    // The walks below turn at the keys: they need the keys apart.
    const bool spread = last > first;

    switch (keys.front().outOfRangeBefore) {
        case CMaxAnim::kOutOfRangeConstant:
            for (int j = first - 1; j >= 0; --j)
                s.At(j) = keys.front().value;
            break;
        case CMaxAnim::kOutOfRangeOscillate:
            if (spread) {
                // Walks away from the first key and turns around at each end. With keys from frame
                // 4 to 6, samples 3, 2, 1 and 0 copy samples 5, 6, 5 and 4.
                int i = first + 1;
                int step = 1;
                for (int j = first - 1; j >= 0; --j) {
                    s.At(j) = s.At(i);
                    if (step > 0 && i >= last)
                        step = -1;
                    else if (step < 0 && i <= first)
                        step = 1;
                    i += step;
                }
            }
            break;
        case CMaxAnim::kOutOfRangeLoop:
            if (spread) {
                // Walks down from the last key and, after reaching the first, re-enters at last -
                // 1. With keys from frame 4 to 6, samples 3, 2, 1 and 0 copy samples 6, 5, 4 and
                // 5.
                int i = last;
                for (int j = first - 1; j >= 0; --j) {
                    s.At(j) = s.At(i);
                    i = i <= first ? last - 1 : i - 1;
                }
            }
            break;
        case CMaxAnim::kOutOfRangeLinear:
            if (spread) {
                // Continues the slope of the first baked step backwards. Values 10 and 13 in
                // samples 2 and 3 put 7 in sample 1 and 4 in sample 0. The loop must run
                // downwards, since each sample builds on the one after it.
                const T d = s.At(first + 1) - s.At(first);
                for (int j = first - 1; j >= 0; --j)
                    s.At(j) = s.At(j + 1) - d;
            }
            break;
        case CMaxAnim::kOutOfRangeRelativeRepeat:
            if (spread) {
                int i = last - 1;
                for (int j = first - 1; j >= 0; --j) {
                    s.At(j) = s.At(i) - keyDelta;
                    i = i <= first ? last - 2 : i - 1;
                }
            }
            break;
        default:
            break;
    }

    switch (keys.back().outOfRangeAfter) {
        case CMaxAnim::kOutOfRangeConstant:
            // Starts on the last key's frame itself, so that sample ends up with exactly the last
            // key's value.
            for (int j = last; j < count; ++j)
                s.At(j) = keys.back().value;
            break;
        case CMaxAnim::kOutOfRangeOscillate:
            if (spread) {
                // The mirror image of the walk before the range: with keys from frame 2 to 4,
                // samples 5, 6, 7 and 8 copy samples 3, 2, 3 and 4.
                int i = last - 1;
                int step = -1;
                for (int j = last + 1; j < count; ++j) {
                    s.At(j) = s.At(i);
                    if (step < 0 && i <= first)
                        step = 1;
                    else if (step > 0 && i >= last)
                        step = -1;
                    i += step;
                }
            }
            break;
        case CMaxAnim::kOutOfRangeLoop:
            if (spread) {
                // Starts again at the first key and, after reaching the last, goes on from first +
                // 1. With keys from frame 2 to 4, samples 5, 6, 7 and 8 copy samples 2, 3, 4 and
                // 3.
                int i = first;
                for (int j = last + 1; j < count; ++j) {
                    s.At(j) = s.At(i);
                    i = i >= last ? first + 1 : i + 1;
                }
            }
            break;
        case CMaxAnim::kOutOfRangeLinear:
            if (spread) {
                // The slope of the last baked step carries on. The keys are apart, so last - 1
                // lies inside the baked range.
                const T d = s.At(last) - s.At(last - 1);
                for (int j = last + 1; j < count; ++j)
                    s.At(j) = s.At(j - 1) + d;
            }
            break;
        case CMaxAnim::kOutOfRangeRelativeRepeat:
            if (spread) {
                int i = first;
                for (int j = last + 1; j < count; ++j) {
                    s.At(j) = s.At(i) + keyDelta;
                    i = i >= last ? first + 1 : i + 1;
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace max_anim_data

using max_anim_data::AnimChildren;
using max_anim_data::AnimCountAttribute;
using max_anim_data::BakeAnimKeys;
using max_anim_data::FillAnimOutOfRange;
using max_anim_data::IsVertexNumber;
using max_anim_data::kCacheSampleBytes;
using max_anim_data::MaxAnimWarning;
using max_anim_data::OutOfRangeMode;
using max_anim_data::ReadAnimNumbers;
using max_anim_data::SAnimChannel;
using max_anim_data::SplitControllerWords;
using qmxmath::Vec3;

// Puts the node's name into the file name, so each node of one file has its own cache:
// "walk.v2.xml" with node "Box" gives "walk.Box.anim". A name without a dot is kept whole, because
// substr takes everything when the position is npos.
std::wstring CMaxAnim::CacheName(const std::wstring& file, const std::wstring& node) {
    // The first "." of the file's own name: a dotted folder keeps its dots.
    const size_t slash = file.find_last_of(L"\\/");
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const size_t dot = file.find(L'.', nameStart);
    return file.substr(0, dot) + L"." + node + L".anim";
}

// Besides emptying the data, this sets the timing that holds for an XML file without usable scene
// values. ReadNodeFromFile relies on both rates being positive, as it divides by them.
void CMaxAnim::ReleaseData() {
    mSamples.clear();
    mSamples.shrink_to_fit();
    mKeyAlpha.clear();
    mKeyScale.clear();
    mKeyU.clear();
    mKeyV.clear();
    mHasUV = 0;
    mHasVertices = 0;
    mDuration = 1.0f;
    mFrameRate = 30;
    mTicksPerFrame = 160;
}

// A cache that reads completely is taken in place of the XML, and nothing here compares the two.
// If it is absent or refused, the XML is read from a clean state. The result is 0 when neither can
// be loaded.
int CMaxAnim::LoadAnimation(const std::wstring& file, const std::wstring& node) {
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    const std::wstring cache = CacheName(file, node);
    bool read = files != nullptr && files->FileExist(cache) && LoadAnimBinary(file, node) == 1;
    if (!read) {
        // What the cache left half read goes.
        ReleaseData();
        if (!ReadNodeFromFile(file, node))
            return 0;
    }
    // A keyed offset can move the coordinates beyond the texture's edge, so the own model's
    // textures must wrap. This needs the model to be loaded already.
    if (mHasUV != 0 && mOwnModel.Get() != nullptr && mOwnModel.Get()->GetMesh() != nullptr)
        mOwnModel.Get()->GetMesh()->SetAllTextureClamp(0);
    SaveAnimBinary(file, node);
    return 1;
}

// False means the document could not be loaded. A different root element or an unknown node still
// gives true and leaves the samples empty, which the playback methods check for.
bool CMaxAnim::ReadNodeFromFile(const std::wstring& file, const std::wstring& node) {
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    TiXmlDocument document;
    const bool loaded = files != nullptr ? qmxxml::LoadDocument(document, file, *files)
                                         : qmxxml::LoadDocument(document, file);
    if (!loaded)
        return false;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Value(), "MaxAnimation") != 0)
        return true;
    // The scene values come before the nodes because LoadNode divides by both of them. Zero and
    // negative values are refused for the same reason, and the earlier setting stays.
    if (const TiXmlElement* info = root->FirstChildElement("SceneInfo")) {
        int value = 0;
        if (info->QueryIntAttribute("frameRate", &value) == TIXML_SUCCESS) {
            if (value > 0)
                mFrameRate = value;
            else
                MaxAnimWarning(__LINE__, L"MaxAnim frameRate %d ignored in %s", value,
                               file.c_str());
        }
        if (info->QueryIntAttribute("ticksPerFrame", &value) == TIXML_SUCCESS) {
            if (value > 0)
                mTicksPerFrame = value;
            else
                MaxAnimWarning(__LINE__, L"MaxAnim ticksPerFrame %d ignored in %s", value,
                               file.c_str());
        }
    }
    // The XML text is compared as UTF-8, so the wide node name is converted once before the
    // search.
    const std::string nodeName = qmxcore::ToUtf8(node);
    std::string parentName;
    for (const TiXmlElement* element = root->FirstChildElement("Node"); element != nullptr;
         element = element->NextSiblingElement("Node")) {
        const char* name = element->Attribute("name");
        if (name == nullptr || nodeName != name)
            continue;
        // The node goes first because it brings the samples; the parent's controllers need them to
        // bake into.
        LoadNode(element, true, true);
        if (const char* parent = element->Attribute("parentNode"))
            parentName = parent;
        break;
    }
    // The parent adds its controllers to the node's own samples, so where both key the same
    // channel the parent's values are written last. Its own Samples are not read, and the search
    // goes up one level and no further.
    if (parentName.size() >= 2 && parentName != "Scene Root") {
        for (const TiXmlElement* element = root->FirstChildElement("Node"); element != nullptr;
             element = element->NextSiblingElement("Node")) {
            const char* name = element->Attribute("name");
            if (name != nullptr && parentName == name) {
                LoadNode(element, false, true);
                break;
            }
        }
    }
    return true;
}

// Fills mSamples from the Samples element and then bakes the controllers over them, each step
// switched by its flag. Calling it with readSamples off keeps the samples of the earlier call.
void CMaxAnim::LoadNode(const TiXmlElement* node, bool readSamples, bool readControllers) {
    if (node == nullptr)
        return;
    if (readSamples) {
        if (const TiXmlElement* samples = node->FirstChildElement("Samples")) {
            const std::vector<const TiXmlElement*> present =
                AnimChildren(samples, "S", AnimCountAttribute(samples));
            mSamples.assign(present.size(), SMaxAnimSample{});
            // The duration counts the gaps between samples: 31 samples at 30 frames a second last
            // 1 second. No samples would give a negative length, which is raised to 0.
            const float frames = static_cast<float>(present.size()) - 1.0f;
            mDuration = std::max(0.0f, frames / static_cast<float>(mFrameRate));
            for (size_t i = 0; i < present.size(); ++i) {
                float t[12];
                ReadAnimNumbers(present[i]->Attribute("v"), t, 12);
                SMaxAnimSample& sample = mSamples[i];
                // The numbers come in triples, and the second and third of each change places,
                // which exchanges the y and z axes. Scale and vertex keys are reordered in the
                // same way. The first triple is not used.
                sample.direction = {t[3], t[5], t[4]};
                sample.up = {t[6], t[8], t[7]};
                sample.position = {t[9], t[11], t[10]};
            }
        }
    }
    if (!readControllers)
        return;
    // Taken after the samples are read, since every key frame below is limited by it.
    const int sampleCount = static_cast<int>(mSamples.size());
    for (const TiXmlElement* controller = node->FirstChildElement("Controller");
         controller != nullptr; controller = controller->NextSiblingElement("Controller")) {
        const std::vector<std::string_view> words =
            SplitControllerWords(controller->Attribute("name"));
        if (words.size() < 2)
            continue;
        const std::string_view lastWord = words.back();
        // The last two words of the name decide the channel: "U Offset" is a texture offset and
        // "Vertex 12" a vertex. A scale for a single axis, such as "X Scale", is passed over.
        const std::string_view before = words[words.size() - 2];
        enum class EChannel { None, Alpha, Scale, U, V, Vertex } channel = EChannel::None;
        if (lastWord == "Visibility")
            channel = EChannel::Alpha;
        else if (lastWord == "Scale" && before != "X" && before != "Y" && before != "Z")
            channel = EChannel::Scale;
        else if (lastWord == "Offset" && before == "U")
            channel = EChannel::U;
        else if (lastWord == "Offset" && before == "V")
            channel = EChannel::V;
        else if (IsVertexNumber(lastWord) && before == "Vertex")
            channel = EChannel::Vertex;
        if (channel == EChannel::None)
            continue;
        // Leaves before the general key handling, because vertex keys are matched to the model's
        // vertices and make their own check for samples.
        if (channel == EChannel::Vertex) {
            LoadVertexKeys(controller, std::atoi(std::string(lastWord).c_str()));
            continue;
        }
        // Set as soon as such a controller is seen, even if it turns out to have no keys; the
        // offsets then stay at the samples' initial values.
        if (channel == EChannel::U || channel == EChannel::V)
            mHasUV = 1;
        // Nothing to bake into without samples.
        if (sampleCount == 0)
            continue;
        const TiXmlElement* keysElement = controller->FirstChildElement("Keys");
        if (keysElement == nullptr)
            continue;
        // Scale keys and single-number keys have different element names.
        const char* keyName = channel == EChannel::Scale ? "K" : "Key";
        const std::vector<const TiXmlElement*> present =
            AnimChildren(keysElement, keyName, AnimCountAttribute(keysElement));
        const wchar_t* rangeText = channel == EChannel::Alpha   ? L"AnimKeyAlpha out of range"
                                   : channel == EChannel::Scale ? L"AnimKeyScale out of range"
                                   : channel == EChannel::U     ? L"AnimKeyU out of range"
                                                                : L"AnimKeyV out of range";
        // Turns a key's ticks into a sample index: at 160 ticks a frame, 800 gives 5 and 799 gives
        // 4. A missing time reads as 0. Frames outside the samples move to the nearest end with a
        // warning, while a small negative time such as -100 divides to 0 without one.
        auto frameOf = [&](const TiXmlElement* key) {
            int ticks = 0;
            key->QueryIntAttribute("t", &ticks);
            int frame = ticks / mTicksPerFrame;
            if (frame >= sampleCount) {
                frame = sampleCount - 1;
                MaxAnimWarning(__LINE__, rangeText);
            } else if (frame < 0) {
                frame = 0;
                MaxAnimWarning(__LINE__, rangeText);
            }
            return frame;
        };
        // The modes belong to the ends of a range, so they are read when there are at least two
        // keys; otherwise the keys keep their defaults. The generic parameter serves both scale
        // and single-number keys.
        auto modes = [&](auto& keys) {
            if (keys.size() >= 2) {
                keys.front().outOfRangeBefore =
                    OutOfRangeMode(keysElement->Attribute("outOfRangeBefore"));
                keys.back().outOfRangeAfter =
                    OutOfRangeMode(keysElement->Attribute("outOfRangeAfter"));
            }
        };
        if (channel == EChannel::Scale) {
            std::vector<SMaxAnimKey<Vec3>> keys(present.size());
            for (size_t k = 0; k < present.size(); ++k) {
                float v[3];
                ReadAnimNumbers(present[k]->Attribute("v"), v, 3);
                keys[k].frame = frameOf(present[k]);
                keys[k].value = {v[0], v[2], v[1]};
            }
            modes(keys);
            // One key gives no range to bake, so the samples keep the scale they had, though the
            // key is still stored below.
            if (keys.size() >= 2) {
                auto access = [](SMaxAnimSample& s) -> Vec3& { return s.scale; };
                SAnimChannel<Vec3, decltype(access)> samples{mSamples, access};
                BakeAnimKeys(samples, keys);
                FillAnimOutOfRange(samples, keys);
            }
            // Replaces the stored keys, so a second controller for the same channel leaves its own
            // list here.
            mKeyScale = std::move(keys);
            continue;
        }
        std::vector<SMaxAnimKey<float>> keys(present.size());
        for (size_t k = 0; k < present.size(); ++k) {
            float value = 0.0f;
            ReadAnimNumbers(present[k]->Attribute("v"), &value, 1);
            keys[k].frame = frameOf(present[k]);
            // V is negated as the key is read, so the baked samples and mKeyV agree: 0.25 in the
            // file is -0.25 in both.
            keys[k].value = channel == EChannel::V ? -value : value;
        }
        modes(keys);
        if (keys.size() >= 2) {
            // Each accessor lambda has its own type, so the channel is built in a generic lambda
            // and one piece of code serves alpha, U and V.
            auto bake = [&](auto access) {
                SAnimChannel<float, decltype(access)> samples{mSamples, access};
                BakeAnimKeys(samples, keys);
                FillAnimOutOfRange(samples, keys);
            };
            if (channel == EChannel::Alpha)
                bake([](SMaxAnimSample& s) -> float& { return s.alpha; });
            else if (channel == EChannel::U)
                bake([](SMaxAnimSample& s) -> float& { return s.u; });
            else
                bake([](SMaxAnimSample& s) -> float& { return s.v; });
        }
        (channel == EChannel::Alpha ? mKeyAlpha
         : channel == EChannel::U   ? mKeyU
                                    : mKeyV) = std::move(keys);
    }
}

// Bakes one vertex controller into the per-sample positions. The number in the controller's name
// is not used; the vertices are found by their place near the first key. The model and the samples
// must both be loaded before this.
void CMaxAnim::LoadVertexKeys(const TiXmlElement* controller, int /*vertexIndex*/) {
    qmxgame::CStaticObject3D* model = mOwnModel.Get();
    qmxcore::CMesh* mesh = model != nullptr ? model->GetMesh() : nullptr;
    qmxcore::CSubMesh* part = mesh != nullptr ? mesh->GetSubMesh(0) : nullptr;
    if (part == nullptr) {
        // Vertex keys move the own model's vertices; without it there are none to move.
        MaxAnimWarning(__LINE__, L"MaxAnim vertex keys without a model dropped");
        return;
    }
    const int sampleCount = static_cast<int>(mSamples.size());
    if (sampleCount == 0)
        return;
    const std::vector<qmxcore::SVertexXYZDiffuseTex1>& vertices = part->GetVertices();
    // The first vertex controller gives every sample a full copy of the model's positions. This
    // happens once, since a second copy would wipe out what earlier controllers have baked.
    if (mHasVertices == 0) {
        mHasVertices = 1;
        std::vector<Vec3> positions(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            positions[i] = {vertices[i].x, vertices[i].y, vertices[i].z};
        for (SMaxAnimSample& sample : mSamples)
            sample.vertices = positions;
    }
    const TiXmlElement* keysElement = controller->FirstChildElement("Keys");
    if (keysElement == nullptr)
        return;
    const std::vector<const TiXmlElement*> present =
        AnimChildren(keysElement, "K", AnimCountAttribute(keysElement));
    // The first key is read below without a further test, so an empty list has to end here.
    if (present.empty())
        return;
    std::vector<SMaxAnimKey<Vec3>> keys(present.size());
    for (size_t k = 0; k < present.size(); ++k) {
        float v[3];
        ReadAnimNumbers(present[k]->Attribute("v"), v, 3);
        int ticks = 0;
        present[k]->QueryIntAttribute("t", &ticks);
        // Uses the same tick division as the other channels; the clamp is valid because
        // sampleCount is at least 1 here.
        int frame = ticks / mTicksPerFrame;
        if (frame >= sampleCount || frame < 0) {
            frame = std::clamp(frame, 0, sampleCount - 1);
            MaxAnimWarning(__LINE__, L"AnimKeyVertex out of range");
        }
        keys[k].frame = frame;
        keys[k].value = {v[0], v[2], v[1]};
    }
    const Vec3 first = keys.front().value;
    for (size_t index = 0; index < vertices.size(); ++index) {
        const Vec3 at{vertices[index].x, vertices[index].y, vertices[index].z};
        // Every vertex less than 1 unit from the first key moves with it, so vertices sharing one
        // point stay together. A distance of 0.5 gives 0.25 and is taken; a distance of 1 is not.
        // The test uses the model's positions and not the samples, so earlier controllers do not
        // affect the match.
        if (qmxmath::LengthSq(at - first) >= 1.0f)
            continue;
        auto access = [index](SMaxAnimSample& s) -> Vec3& { return s.vertices[index]; };
        SAnimChannel<Vec3, decltype(access)> samples{mSamples, access};
        // All matched vertices take the key's position itself. Samples before the first key and
        // after the last keep the positions copied from the model, as the out-of-range step is not
        // run for vertices.
        BakeAnimKeys(samples, keys);
    }
}

// Gives 1 for a cache read to its end and accepted, otherwise 0, which sends LoadAnimation to the
// XML.
int CMaxAnim::LoadAnimBinary(const std::wstring& file, const std::wstring& node) {
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    if (files == nullptr)
        return 0;
    qmxfile::CFile cache;
    if (!cache.OpenFS(*files, CacheName(file, node)))
        return 0;
    // The reader looks into the file's own buffer, so the file is closed after ReadCache has
    // finished.
    qmxcore::CBinaryReader reader(std::span<const uint8_t>(cache.Data().data(), cache.GetSize()));
    const bool read = ReadCache(reader);
    cache.Close();
    return read ? 1 : 0;
}

// Reads into local variables and assigns the members at the very end, so a refused cache leaves
// the animation unchanged. The order of the fields must match CacheBytes.
bool CMaxAnim::ReadCache(qmxcore::CBinaryReader& file) {
    int32_t count = 0;
    // The size of one sample goes along with the count before any array is sized by it. A cache
    // with no samples is refused.
    if (!file.ReadCount(count, kCacheSampleBytes) || count <= 0)
        return false;
    int32_t frameRate = 0;
    int32_t ticks = 0;
    int32_t hasUV = 0;
    float duration = 0.0f;
    if (!file.ReadInt32(frameRate) || !file.ReadInt32(ticks) || !file.ReadInt32(hasUV) ||
        !file.ReadFloat(duration))
        return false;
    // Both values are used as divisors, the frame rate already in the duration check below.
    if (frameRate <= 0 || ticks <= 0)
        return false;
    std::vector<SMaxAnimSample> samples(static_cast<size_t>(count));
    for (SMaxAnimSample& sample : samples) {
        float f[16];
        // Sixteen floats make up the 64 bytes of a sample. The value at index 13 is the vertex
        // array's slot and is skipped.
        if (!file.ReadBytes(f, sizeof(f)))
            return false;
        sample.position = {f[0], f[1], f[2]};
        sample.direction = {f[3], f[4], f[5]};
        sample.up = {f[6], f[7], f[8]};
        sample.scale = {f[9], f[10], f[11]};
        sample.alpha = f[12];
        sample.u = f[14];
        sample.v = f[15];
    }
    int32_t hasVertices = 0;
    if (!file.ReadInt32(hasVertices))
        return false;
    if (hasVertices != 0) {
        int32_t vertexCount = 0;
        // 12 bytes a vertex in every sample.
        if (!file.ReadCount(vertexCount, 12 * static_cast<size_t>(count)))
            return false;
        for (SMaxAnimSample& sample : samples) {
            sample.vertices.resize(static_cast<size_t>(vertexCount));
            for (Vec3& v : sample.vertices)
                if (!file.ReadFloat(v.x) || !file.ReadFloat(v.y) || !file.ReadFloat(v.z))
                    return false;
        }
        qmxgame::CStaticObject3D* model = mOwnModel.Get();
        qmxcore::CMesh* mesh = model != nullptr ? model->GetMesh() : nullptr;
        qmxcore::CSubMesh* part = mesh != nullptr ? mesh->GetSubMesh(0) : nullptr;
        // A mismatch costs the vertex data and not the whole cache: positions, scale, alpha and
        // offsets are still used. The model has to be loaded by now, or its vertex data is dropped
        // as well.
        if (part == nullptr || part->GetCountVertex() != vertexCount || vertexCount == 0) {
            MaxAnimWarning(__LINE__, L"MaxAnim vertex data not matching the model dropped");
            for (SMaxAnimSample& sample : samples)
                sample.vertices = {};
            hasVertices = 0;
        }
    }
    const float longest = static_cast<float>(count - 1) / static_cast<float>(frameRate);
    // Written as a negated test so that NaN is caught too; it then takes the longest length. With
    // 31 samples at 30 frames a second, a duration of 4 becomes 1 and -2 becomes 0.
    if (!(duration >= 0.0f && duration <= longest)) {
        MaxAnimWarning(__LINE__, L"MaxAnim duration %f limited to the samples", duration);
        duration = duration < 0.0f ? 0.0f : longest;
    }
    // From here nothing can fail, so the members change together.
    mSamples = std::move(samples);
    mFrameRate = frameRate;
    mTicksPerFrame = ticks;
    mHasUV = hasUV != 0 ? 1 : 0;
    mDuration = duration;
    mHasVertices = hasVertices != 0 ? 1 : 0;
    return true;
}

int CMaxAnim::SaveAnimBinary(const std::wstring& /*file*/, const std::wstring& /*node*/) {
    return 0;
}

// Writes the layout that ReadCache reads, so the two must be changed together. The key lists are
// not part of it: an animation read from such bytes has its baked samples and no keys. Bytes made
// without samples are not accepted back, since the count would be 0.
std::vector<uint8_t> CMaxAnim::CacheBytes() const {
    qmxcore::CBinaryWriter out;
    out.WriteInt32(static_cast<int32_t>(mSamples.size()));
    out.WriteInt32(mFrameRate);
    out.WriteInt32(mTicksPerFrame);
    out.WriteInt32(mHasUV);
    out.WriteFloat(mDuration);
    for (const SMaxAnimSample& s : mSamples) {
        // Four vectors, the alpha, one slot and two offsets come to 16 values of 4 bytes, which
        // has to stay equal to kCacheSampleBytes.
        for (const Vec3* v : {&s.position, &s.direction, &s.up, &s.scale}) {
            out.WriteFloat(v->x);
            out.WriteFloat(v->y);
            out.WriteFloat(v->z);
        }
        out.WriteFloat(s.alpha);
        out.WriteInt32(0);  // the vertex array's slot
        out.WriteFloat(s.u);
        out.WriteFloat(s.v);
    }
    const bool vertices = mHasVertices != 0 && !mSamples.empty();
    out.WriteInt32(vertices ? 1 : 0);
    if (vertices) {
        // One count stands for all samples, so each must hold as many vertices as the first.
        // LoadVertexKeys and ReadCache both fill them that way.
        out.WriteInt32(static_cast<int32_t>(mSamples.front().vertices.size()));
        for (const SMaxAnimSample& s : mSamples)
            for (const Vec3& v : s.vertices) {
                out.WriteFloat(v.x);
                out.WriteFloat(v.y);
                out.WriteFloat(v.z);
            }
    }
    return out.Bytes();
}
