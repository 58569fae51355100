// A scene's effects file on arbitrary bytes: whatever the entries say, no crash, no leak,
// and every record ends with at most one owner of its object.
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
    if (TiXmlElement* objects = qmxxml::FirstChildElementUpper(&document, "Objects")) {
        scene.LoadObjectsFromXml(objects, L"Back_Wharf.qmxm");
        // Drawn, updated, unloaded and loaded again as a scene's life does.
        scene.RenderObjects(0);
        scene.RenderObjects(1);
        scene.UnLoad(3);
        scene.LoadObjectsFromXml(objects, L"Back_Wharf.qmxm");
    }
    return 0;
}
