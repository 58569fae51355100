/*
 * Moves attached objects along the tracks of one group path, with a single clock for all of them.
 * Load comes before AddObject, because it drops the attached objects and AddObject looks up its
 * track in the loaded data. Start places the objects at time zero, and Update moves them on.
 */
#include "qmxgame/GroupPathObject.h"

#include <cmath>

#include "qmxgame/BaseGeometryObject.h"

namespace qmxgame {

bool CGroupPathObject::Load(const TiXmlElement* element) {
    Release();
    return ReadGroupPath(element, mData);
}

bool CGroupPathObject::AddObject(const std::wstring& path, CBaseObject* object) {
    const int track = mData.FindTrack(path);
    auto* placed = dynamic_cast<CBaseGeometryObject*>(object);
    if (track < 0 || placed == nullptr) {
        return false;
    }
    mObjects.push_back({track, placed});
    return true;
}

void CGroupPathObject::Start() {
    mTime = 0.0f;
    mPlaying = true;
    Place();
}

void CGroupPathObject::Update(float dt) {
    if (!mPlaying || !std::isfinite(dt) || dt < 0.0f) {
        return;
    }
    mTime += dt;
    if (mTime >= mData.duration) {
        if (mData.infinity && mData.duration > 0.0f) {
            // The overshoot is kept, so with a duration of 4 a time of 4.2 becomes 0.2.
            mTime = std::fmod(mTime, mData.duration);
        } else {
            mTime = mData.duration;
            mPlaying = false;
        }
    }
    Place();
}

// Takes the last key directly, since a Duration shorter than the keys would make Sample stop
// midway.
void CGroupPathObject::GoToEnd() {
    mTime = mData.duration;
    mPlaying = false;
    for (const SAttached& attached : mObjects) {
        const auto& keys = mData.tracks[static_cast<size_t>(attached.track)].keys;
        attached.object->SetPosition3D(keys.back().position);
    }
}

void CGroupPathObject::Release() {
    mData = SGroupPathData{};
    mObjects.clear();
    mTime = 0.0f;
    mPlaying = false;
}

void CGroupPathObject::Place() {
    for (const SAttached& attached : mObjects) {
        attached.object->SetPosition3D(mData.Sample(attached.track, mTime));
    }
}

}  // namespace qmxgame
