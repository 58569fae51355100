// The scene's path objects: built from <back>_path.xml, started by the story in the
// background or as mode 7 (the scene waits for them), updated, stopped and finished.
#include <map>

#include "BaseBackLog.h"
#include "Levels/BaseBack.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace {

// The record's object as the engine path group moves it.
void AttachEntries(SPathObject& path, std::vector<SRenderObject>& records) {
    // Clearing first keeps old object pointers out of the group. Entries hold record indexes
    // rather than pointers, which is what lets the group be filled again after the objects were
    // remade.
    path.Group.ClearObjects();
    for (const SPathObjectEntry& entry : path.Entries) {
        qmxgame::CBaseObject* object = records[entry.Record].Object;
        if (object != nullptr)
            path.Group.AddObject(entry.PathName, object);
    }
}

}  // namespace

// Returns 1 in all cases. A missing or unreadable file simply adds no path objects, so the result
// does not tell whether anything was loaded.
int CBaseBack::LoadPathObjects(const std::wstring& pathFile) {
    // Path objects listed by an earlier Load keep their records; UnLoad took their
    // objects, which may have been made anew since.
    for (SPathObject& path : mPathObjects)
        AttachEntries(path, mRenderObjects);

    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    // Without a file system the existence test is skipped and the document is opened directly by
    // name.
    if (files != nullptr && !files->FileExist(pathFile))
        return 1;
    TiXmlDocument document;
    const bool loaded = files != nullptr ? qmxxml::LoadDocument(document, pathFile, *files)
                                         : qmxxml::LoadDocument(document, pathFile);
    if (!loaded)
        return 1;
    TiXmlElement* level = qmxxml::FirstChildElementUpper(&document, "Level");
    if (level != nullptr)
        LoadPathObjectsFromXml(level);
    return 1;
}

// Works in two passes: first the named groups under Pathes are read as templates, then each
// PathObject takes a copy of the group it names and adds its own scene objects.
void CBaseBack::LoadPathObjectsFromXml(TiXmlElement* level) {
    std::map<std::wstring, qmxgame::CGroupPathObject> groups;
    if (TiXmlElement* pathes = qmxxml::FirstChildElementUpper(level, "Pathes")) {
        for (TiXmlElement* element =
                 qmxxml::IterateChildrenElementUpper(pathes, "GroupPath", nullptr);
             element != nullptr;
             element = qmxxml::IterateChildrenElementUpper(pathes, "GroupPath", element)) {
            const std::wstring name = qmxxml::GetAttributeText(element, "Name");
            if (name.empty())
                continue;
            qmxgame::CGroupPathObject group;
            if (!group.Load(element)) {
                BackError(__LINE__, L"LoadPathObjects: Load path %s", name.c_str());
                continue;
            }
            // emplace keeps the first group stored under a name; a later one with the same name
            // does not replace it.
            groups.emplace(name, group);
        }
    }

    for (TiXmlElement* element = qmxxml::IterateChildrenElementUpper(level, "PathObject", nullptr);
         element != nullptr;
         element = qmxxml::IterateChildrenElementUpper(level, "PathObject", element)) {
        SPathObject path;
        path.Name = qmxxml::GetAttributeText(element, "Name");
        if (path.Name.empty())
            continue;
        bool listed = false;
        // Names kept from an earlier load count as well, so loading the file again does not double
        // them and their existing entries stay in force.
        for (const SPathObject& known : mPathObjects)
            listed = listed || known.Name == path.Name;
        if (listed)
            continue;
        const std::wstring groupName = qmxxml::GetAttributeText(element, "PathGroup");
        if (groupName.empty())
            continue;
        const auto group = groups.find(groupName);
        if (group == groups.end()) {
            BackError(__LINE__, L"LoadPathObjects: No find group path %s for pathobject %s",
                      path.Name.c_str(), groupName.c_str());
            continue;
        }
        // The path object gets its own copy, so several PathObject elements can name the same
        // PathGroup and still carry different objects.
        path.Group = group->second;
        path.Group.ClearObjects();
        // The child's tag is the path inside the group and its Obj attribute names the scene
        // object: a child <Left Obj="cart"> would move cart along Left.
        for (TiXmlElement* child = element->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            const std::wstring object = qmxxml::GetAttributeText(child, "Obj");
            if (object.empty())
                continue;
            const int index = FindObjectIndex(object);
            if (index < 0 || mRenderObjects[index].Object == nullptr)
                continue;
            bool repeated = false;
            // A record may appear once per path object; the first child that names it wins.
            for (const SPathObjectEntry& entry : path.Entries)
                repeated = repeated || entry.Record == index;
            if (repeated)
                continue;
            SPathObjectEntry entry;
            entry.Record = index;
            // The default of -1 means "leave as it is", because the start and end steps react to 0
            // and 1 alone.
            entry.StartVisible = qmxxml::GetAttributeInt(child, "StartVisible", -1);
            entry.EndVisible = qmxxml::GetAttributeInt(child, "EndVisible", -1);
            entry.LoadTransf = qmxxml::GetAttributeInt(child, "LoadTransf", -1);
            entry.SaveEndPos = qmxxml::GetAttributeInt(child, "SaveEndPos", -1);
            entry.StartSmooth = qmxxml::GetAttributeInt(child, "StartSmooth", -1);
            entry.EndSmooth = qmxxml::GetAttributeInt(child, "EndSmooth", -1);
            entry.PathName = qmxxml::ValueUnicode(child->Value());
            path.Entries.push_back(entry);
            path.Group.AddObject(entry.PathName, mRenderObjects[index].Object);
        }
        // A path object with no usable entry is dropped, so StartPathObject later reports its name
        // as not found.
        if (!path.Entries.empty())
            mPathObjects.push_back(std::move(path));
    }
    // The templates are released last, after all path objects have taken their copies.
    for (auto& [name, group] : groups)
        group.Release();
}

// Puts the objects into their starting state and saves visibility changes. Callers run it before
// Group.Start, so a transform reload comes before the movement and not in the middle of it.
void CBaseBack::ApplyPathStart(const SPathObject& path) {
    for (const SPathObjectEntry& entry : path.Entries) {
        if (!IsValidIndex(entry.Record))
            continue;
        SRenderObject& record = mRenderObjects[entry.Record];
        if (entry.StartVisible == 0 || entry.StartVisible == 1) {
            record.Visible = entry.StartVisible;
            SaveVisible(entry.Record, entry.StartVisible);
        }
        if (entry.StartSmooth == 0 || entry.StartSmooth == 1)
            SetRender2D(entry.Record, entry.StartSmooth);
        if (entry.LoadTransf == 1 && record.Object != nullptr && record.FormOwned == 0) {
            record.Object->LoadTransformForMesh();
            if (auto* geometry = dynamic_cast<qmxgame::CBaseGeometryObject*>(record.Object))
                geometry->SetWorldMatrix3D(mWorldMatrix);
        }
    }
}

// Counterpart of ApplyPathStart. SavePosition stores the place where the object stands now, so the
// caller must first bring the group to the position that should be kept.
void CBaseBack::ApplyPathEnd(const SPathObject& path) {
    for (const SPathObjectEntry& entry : path.Entries) {
        if (!IsValidIndex(entry.Record))
            continue;
        if (entry.EndVisible == 0 || entry.EndVisible == 1) {
            mRenderObjects[entry.Record].Visible = entry.EndVisible;
            SaveVisible(entry.Record, entry.EndVisible);
        }
        if (entry.EndSmooth == 0 || entry.EndSmooth == 1)
            SetRender2D(entry.Record, entry.EndSmooth);
        if (entry.SaveEndPos == 1)
            SavePosition(entry.Record);
    }
}

// Takes a position in mPathObjects and returns one in mRunningPaths; the two must not be mixed up.
int CBaseBack::FindRunningPath(int path) const {
    for (size_t i = 0; i < mRunningPaths.size(); ++i)
        if (mRunningPaths[i].Path == path)
            return static_cast<int>(i);
    return -1;
}

// With wait the path is only queued, and EnterPathMode starts it. Without wait it starts at once
// in the background, or restarts if it is already running.
void CBaseBack::StartPathObject(const std::wstring& name, const std::wstring& endAction, int wait) {
    int found = -1;
    for (size_t i = 0; i < mPathObjects.size() && found < 0; ++i)
        if (mPathObjects[i].Name == name)
            found = static_cast<int>(i);
    if (found < 0) {
        BackError(__LINE__, L"StartPathObject: No find path object %s", name.c_str());
        return;
    }
    if (wait != 0) {
        // The queue is filled before the mode is pushed, because EnterPathMode takes the front
        // entry and leaves the mode at once if there is none.
        mQueuedPaths.push_back({found, endAction});
        PushMode(7, 0);
        return;
    }
    SPathObject& path = mPathObjects[found];
    const int running = FindRunningPath(found);
    if (running >= 0) {
        // The old action is copied before it is overwritten and runs after the restart, so it
        // already finds the path playing with its new end action. Waited keeps its earlier value.
        const std::wstring oldEnd = mRunningPaths[running].EndAction;
        mRunningPaths[running].EndAction = endAction;
        ApplyPathStart(path);
        path.Group.Start();
        if (!oldEnd.empty())
            RunAction(oldEnd, 0, nullptr, -1);
        return;
    }
    mRunningPaths.push_back({found, endAction, 0});
    ApplyPathStart(path);
    path.Group.Start();
}

// Takes one path from the queue per entry into the mode, matching the single PushMode made for
// each waiting start.
void CBaseBack::EnterPathMode(int param) {
    if (mQueuedPaths.empty()) {
        PopMode(param);
        return;
    }
    // A copy is needed, since erasing the front would leave a reference to it dangling.
    const SQueuedPath queued = mQueuedPaths.front();
    mQueuedPaths.erase(mQueuedPaths.begin());
    // The path already plays in the background: nothing to wait for.
    if (FindRunningPath(queued.Path) >= 0 || queued.Path >= static_cast<int>(mPathObjects.size())) {
        PopMode(param);
        return;
    }
    SPathObject& path = mPathObjects[queued.Path];
    ApplyPathStart(path);
    path.Group.Start();
    mRunningPaths.push_back({queued.Path, queued.EndAction, 1});
}

// FinishPathGroups(0) accepts a waited path only while the current mode is still 7, so this has to
// run before the mode changes.
void CBaseBack::LeavePathMode(int param) {
    if (param != 0)
        FinishPathGroups(0);
}

// Moves all background paths, but just the first waited one and that only in mode 7; further
// waited paths hold still. End actions are gathered and run after the loop, so they may start or
// stop paths without upsetting the iteration.
void CBaseBack::UpdatePathObjects(float dt) {
    std::vector<std::wstring> endActions;
    bool waitedHandled = false;
    // The index advances only when an entry stays. If B of A, B, C ends, erasing it moves C to
    // index 1, which is looked at next.
    for (size_t i = 0; i < mRunningPaths.size();) {
        SRunningPath& running = mRunningPaths[i];
        SPathObject& path = mPathObjects[running.Path];
        if (running.Waited != 0) {
            if (waitedHandled || GetModeType() != 7) {
                ++i;
                continue;
            }
            waitedHandled = true;
        }
        path.Group.Update(dt);
        if (path.Group.IsPlaying()) {
            ++i;
            continue;
        }
        // Waited and EndAction are read before the erase, because running refers into the vector
        // that is about to shift.
        const bool waited = running.Waited != 0;
        if (!running.EndAction.empty())
            endActions.push_back(running.EndAction);
        ApplyPathEnd(path);
        mRunningPaths.erase(mRunningPaths.begin() + static_cast<std::ptrdiff_t>(i));
        // The path is off the list before the mode is popped, and its end action runs later still,
        // after the mode has gone.
        if (waited)
            PopMode(0);
    }
    for (const std::wstring& action : endActions)
        RunAction(action, 0, nullptr, -1);
}

// Stops the first background path with this name; a waited one is passed over. The end state is
// applied before Stop without moving to the end, so a saved position is where the object was
// interrupted.
void CBaseBack::StopPathGroups(const std::wstring& name, int runEndAction) {
    for (size_t i = 0; i < mRunningPaths.size(); ++i) {
        const SRunningPath running = mRunningPaths[i];
        SPathObject& path = mPathObjects[running.Path];
        if (running.Waited != 0 || path.Name != name)
            continue;
        ApplyPathEnd(path);
        path.Group.Stop();
        mRunningPaths.erase(mRunningPaths.begin() + static_cast<std::ptrdiff_t>(i));
        if (runEndAction != 0 && !running.EndAction.empty())
            RunAction(running.EndAction, 0, nullptr, -1);
        // Returning right after the action matters, since it may have changed mRunningPaths.
        return;
    }
}

// Finishes at most one path per call. With all set, an endless background path is passed over: in
// a list of an endless background path and a waited one, the second is finished. With all at 0
// only a waited path in mode 7 qualifies.
void CBaseBack::FinishPathGroups(int all) {
    for (size_t i = 0; i < mRunningPaths.size(); ++i) {
        const SRunningPath running = mRunningPaths[i];
        SPathObject& path = mPathObjects[running.Path];
        const bool qualifies = all != 0 ? running.Waited != 0 || !path.Group.IsInfinity()
                                        : running.Waited != 0 && GetModeType() == 7;
        if (!qualifies)
            continue;
        // Jumping to the end comes before ApplyPathEnd, so SaveEndPos stores the final position
        // and not the current one.
        if (path.Group.IsPlaying())
            path.Group.GoToEnd();
        ApplyPathEnd(path);
        mRunningPaths.erase(mRunningPaths.begin() + static_cast<std::ptrdiff_t>(i));
        if (!running.EndAction.empty())
            RunAction(running.EndAction, 0, nullptr, -1);
        return;
    }
}

// Forgets running and queued paths without applying end states or running end actions. The
// definitions in mPathObjects remain, so the paths can be started again.
void CBaseBack::ResetPaths() {
    mRunningPaths.clear();
    mQueuedPaths.clear();
}
