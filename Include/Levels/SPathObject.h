#pragma once
// A scene's path object: scene objects that follow the paths of one engine path group, the
// settings applied to each when the path starts and ends, and the runs of path objects.
#include <cstdint>
#include <string>
#include <vector>

#include "qmxgame/GroupPathObject.h"

struct SPathObjectEntry {
    int32_t Record = -1;
    int32_t StartVisible = -1;
    int32_t EndVisible = -1;
    int32_t LoadTransf = -1;
    int32_t SaveEndPos = -1;
    int32_t StartSmooth = -1;
    int32_t EndSmooth = -1;
    // The path of the group the object follows; kept so a new Load can attach the
    // record's new object.
    std::wstring PathName;
};

struct SPathObject {
    std::wstring Name;
    qmxgame::CGroupPathObject Group;
    std::vector<SPathObjectEntry> Entries;
};

struct SRunningPath {
    int32_t Path = -1;
    std::wstring EndAction;
    int32_t Waited = 0;
};

struct SQueuedPath {
    int32_t Path = -1;
    std::wstring EndAction;
};
