#pragma once
// A group of named paths that moves scene objects: each attached object follows one path
// of the group, all on the group's clock. Copies share nothing but the data; a scene
// copies a loaded group for each of its path objects and attaches that one's objects.
#include <string>
#include <vector>

#include "qmxgame/GroupPathData.h"

class TiXmlElement;

namespace qmxgame {

class CBaseObject;
class CBaseGeometryObject;

class CGroupPathObject {
public:
    CGroupPathObject() = default;
    CGroupPathObject(const CGroupPathObject&) = default;
    CGroupPathObject& operator=(const CGroupPathObject&) = default;
    virtual ~CGroupPathObject() = default;

    // Reads a `<GroupPath>` element; false (logged) when it has no usable path.
    bool Load(const TiXmlElement* element);
    // The object follows the path of that name (ignoring case). false when the group has
    // no such path or the object cannot be placed.
    bool AddObject(const std::wstring& path, CBaseObject* object);
    void ClearObjects() { mObjects.clear(); }
    int GetObjectCount() const { return static_cast<int>(mObjects.size()); }

    // From the first keys; the objects are placed there at once.
    void Start();
    void Update(float dt);
    bool IsPlaying() const { return mPlaying; }
    // Ends where the objects are.
    void Stop() { mPlaying = false; }
    // Places every object at its path's end and stops.
    void GoToEnd();
    bool IsInfinity() const { return mData.infinity; }
    void Release();

    float GetTime() const { return mTime; }
    float GetDuration() const { return mData.duration; }
    const std::wstring& GetName() const { return mData.name; }
    const SGroupPathData& GetData() const { return mData; }

private:
    struct SAttached {
        int track = -1;
        CBaseGeometryObject* object = nullptr;
    };

    void Place();

    SGroupPathData mData;
    std::vector<SAttached> mObjects;
    float mTime = 0.0f;
    bool mPlaying = false;
};

}  // namespace qmxgame
