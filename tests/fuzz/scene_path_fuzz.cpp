// A scene's path file on arbitrary bytes: the path objects it builds start, run, stop and
// finish without a crash, and survive an UnLoad and a new load.
#include <cstddef>
#include <cstdint>

#include "SceneFuzzScene.h"
#include "qmxcore/DebugLog.h"
#include "qmxxml/XmlUpper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qmxgame::CGameCore core;
    static CFuzzScene scene(&core);
    scene.Reset();
    qmxcore::CoreLog().ClearEntries();
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(data), size, L"fuzz"))
        return 0;
    TiXmlElement* level = qmxxml::FirstChildElementUpper(&document, "Level");
    if (level == nullptr)
        return 0;
    scene.LoadPathObjectsFromXml(level);
    for (const SPathObject& path : scene.GetPathObjects())
        scene.StartPathObject(path.Name, L"", 0);
    for (int frame = 0; frame < 4; ++frame)
        scene.UpdatePathObjects(0.75f);
    scene.UnLoad(3);
    scene.LoadPathObjectsFromXml(level);
    if (!scene.GetPathObjects().empty())
        scene.StopPathGroups(scene.GetPathObjects().front().Name, 1);
    scene.FinishPathGroups(1);
    return 0;
}
