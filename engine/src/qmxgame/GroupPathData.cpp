/*
 * Turns an XML element into named tracks of timed position keys and works out where a track is at
 * a given time. ReadGroupPath fills an SGroupPathData and sorts the keys of a track by time, and
 * Sample depends on that order for its binary search. FindTrack gives the index that Sample
 * expects. Keys and tracks that cannot be used are logged and left out, so one bad row does not
 * cost the whole group.
 */
#include "qmxgame/GroupPathData.h"

#include <algorithm>
#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

namespace {

constexpr const char* kGroupPathDataSource = "qmxgame/GroupPathData";
constexpr float kMaxPathValue = 1.0e6f;

// NAN is the fallback, so a missing attribute fails the same test as an infinite or oversized one.
// On failure out keeps its earlier value.
bool ReadNumber(const TiXmlElement* element, const char* name, float& out) {
    const float value = qmxxml::GetAttributeFloat(element, name, NAN);
    if (!std::isfinite(value) || std::fabs(value) > kMaxPathValue) {
        return false;
    }
    out = value;
    return true;
}

// The curve runs from p1 at t = 0 to p2 at t = 1, with p0 and p3 shaping only the way it leaves
// and arrives. At t = 1 the terms add up to 2 * p2, and the final 0.5 brings that back to p2.
qmxmath::Vec3 CatmullRom(const qmxmath::Vec3& p0, const qmxmath::Vec3& p1, const qmxmath::Vec3& p2,
                         const qmxmath::Vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

// Names match without regard to case, and -1 means no such track.
int SGroupPathData::FindTrack(const std::wstring& trackName) const {
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (qmxcore::EqualNoCase(tracks[i].name, trackName)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

qmxmath::Vec3 SGroupPathData::Sample(int track, float time) const {
    if (track < 0 || track >= static_cast<int>(tracks.size())) {
        return {};
    }
    const std::vector<SPathKey>& keys = tracks[static_cast<size_t>(track)].keys;
    if (keys.empty()) {
        return {};
    }
    // The negated test also catches a NaN time, which would otherwise reach the search below.
    if (!(time > keys.front().time)) {
        return keys.front().position;
    }
    // Once this has returned, some key lies after the time, so keys[i + 1] below exists.
    if (time >= keys.back().time) {
        return keys.back().position;
    }
    // The key that starts the segment holding the time.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const SPathKey& key) { return t < key.time; });
    // With keys at 0, 2 and 5 and a time of 3, the search stops at the key of 5, so i is 1 and t
    // is (3 - 2) / 3. Where several keys share a time, the last of them starts the segment.
    const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const SPathKey& a = keys[i];
    const SPathKey& b = keys[i + 1];
    const float span = b.time - a.time;
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    if (!tracks[static_cast<size_t>(track)].smooth) {
        return qmxmath::Lerp(a.position, b.position, t);
    }
    // The first and last segments lack an outer neighbour, so their own end key is used twice. A
    // track of two keys still passes through the midpoint at t = 0.5.
    const qmxmath::Vec3& p0 = i > 0 ? keys[i - 1].position : a.position;
    const qmxmath::Vec3& p3 = i + 2 < keys.size() ? keys[i + 2].position : b.position;
    return CatmullRom(p0, a.position, b.position, p3, t);
}

bool ReadGroupPath(const TiXmlElement* element, SGroupPathData& out) {
    // Clearing first keeps nothing of an earlier path, even when the read fails.
    out = SGroupPathData{};
    if (element == nullptr) {
        return false;
    }
    out.name = qmxxml::GetAttributeText(element, "Name");
    out.infinity = qmxxml::GetAttributeInt(element, "Infinity", 0) != 0;
    float lastKey = 0.0f;
    for (const TiXmlElement* path = qmxxml::IterateChildrenElementUpper(element, "Path", nullptr);
         path != nullptr; path = qmxxml::IterateChildrenElementUpper(element, "Path", path)) {
        // Only accepted tracks count towards the limit, as skipped ones are not in the list.
        if (static_cast<int>(out.tracks.size()) >= kMaxPathTracks) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kGroupPathDataSource, __LINE__,
                                L"Group path %s: more than %d paths", out.name.c_str(),
                                kMaxPathTracks);
            break;
        }
        SPathTrack track;
        track.name = qmxxml::GetAttributeText(path, "Name");
        track.smooth = qmxxml::GetAttributeInt(path, "Smooth", 0) != 0;
        // Because FindTrack ignores case, names that differ only in case are duplicates, and the
        // first one stays.
        if (track.name.empty() || out.FindTrack(track.name) >= 0) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kGroupPathDataSource, __LINE__,
                                L"Group path %s: path without a name or named twice (row %d)",
                                out.name.c_str(), path->Row());
            continue;
        }
        for (const TiXmlElement* key = qmxxml::IterateChildrenElementUpper(path, "Key", nullptr);
             key != nullptr; key = qmxxml::IterateChildrenElementUpper(path, "Key", key)) {
            SPathKey k;
            // The key is read into a local and added whole or not at all. Past the key limit,
            // further keys are logged and skipped in the same way.
            if (static_cast<int>(track.keys.size()) >= kMaxPathKeys ||
                !ReadNumber(key, "Time", k.time) || k.time < 0.0f ||
                !ReadNumber(key, "X", k.position.x) || !ReadNumber(key, "Y", k.position.y) ||
                !ReadNumber(key, "Z", k.position.z)) {
                qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kGroupPathDataSource, __LINE__,
                                    L"Group path %s: bad key in path %s (row %d)", out.name.c_str(),
                                    track.name.c_str(), key->Row());
                continue;
            }
            track.keys.push_back(k);
        }
        if (track.keys.empty()) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Warning, kGroupPathDataSource, __LINE__,
                                L"Group path %s: path %s has no keys", out.name.c_str(),
                                track.name.c_str());
            continue;
        }
        // A stable sort keeps file order among keys of equal time, which makes a deliberate jump
        // between two positions predictable.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const SPathKey& a, const SPathKey& b) { return a.time < b.time; });
        lastKey = std::max(lastKey, track.keys.back().time);
        out.tracks.push_back(std::move(track));
    }
    // Success therefore means at least one track, and that each track holds at least one key.
    if (out.tracks.empty()) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kGroupPathDataSource, __LINE__,
                            L"Group path %s has no usable path", out.name.c_str());
        return false;
    }
    float duration = lastKey;
    // Without a usable Duration the path lasts until the latest key of any track: tracks ending at
    // 3 and 5 give 5. A Duration of 8 would hold the end positions for the rest.
    if (qmxxml::HasAttribute(element, "Duration") && !ReadNumber(element, "Duration", duration)) {
        duration = lastKey;
    }
    // ReadNumber lets negative values through, so they are raised to zero here.
    out.duration = std::max(duration, 0.0f);
    return true;
}

}  // namespace qmxgame
