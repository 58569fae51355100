// A scene's effects file on arbitrary bytes: whatever the entries say, no crash, no leak,
// and every record ends with at most one owner of its object. The demo's models, textures and
// animations are found as the game finds them, so the effects load what they name; after each
// load the scene runs a few frames, a long one among them.
#include <cstddef>
#include <cstdint>

#include "Objects/AnimObject3D.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "SceneFuzzScene.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxxml/XmlUpper.h"

namespace {

// A few frames of the scene's life, keyframe animations started in turn.
void RunSceneFrames(CFuzzScene& scene) {
    // The resources, as the scene's Load gives them (the rain makes its pool here).
    for (SRenderObject& record : scene.GetRenderObjects())
        if (record.Object != nullptr)
            record.Object->Load(1u);
    int kind = 0;
    for (SRenderObject& record : scene.GetRenderObjects())
        if (auto* animation = dynamic_cast<CMaxAnim*>(record.Object))
            animation->PlayAnim(kind++ % 4);
    for (SRenderObject& record : scene.GetRenderObjects()) {
        if (auto* frames = dynamic_cast<CSimpleFrameAnim*>(record.Object)) {
            frames->PlayLoopUpDown();
            frames->SetScale({-2.0f, 1.0f, 0.5f});
        } else if (auto* clip = dynamic_cast<CAnimObject3D*>(record.Object)) {
            clip->PlayBlend();
        } else if (auto* scroll = dynamic_cast<CROMoveTexture*>(record.Object)) {
            scroll->Play(kind++ % 2);
        } else if (auto* loop = dynamic_cast<CROAnimModelLoop*>(record.Object)) {
            loop->Play(kind++ % 2);
        } else if (auto* list = dynamic_cast<CROModelAnimatoinList*>(record.Object)) {
            list->PlayClickAnim();
        } else if (auto* spline = dynamic_cast<CROMoveSpline*>(record.Object)) {
            spline->SetModel(dynamic_cast<qmxgame::CBaseGeometryObject*>(
                scene.GetRenderObjects().front().Object));
            spline->Play(kind++ % 3);
        } else if (auto* sparks = dynamic_cast<CMolniiElektr*>(record.Object)) {
            sparks->Start(true);
        }
    }
    for (float dt : {0.016f, 0.05f, 30.0f, 0.016f})
        scene.UpdateObjects(dt);
    // The scene's reset as a visit starts: each effect stopped its way.
    scene.ResetObjects();
    scene.UpdateObjects(0.016f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qmxgame::CGameCore core;
    static CFuzzScene scene(&core);
    static const bool ready = [] {
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        // The demo's render settings, so fires, rain and streams get their pools and draws.
        core.GetRenderSystem()->LoadSetingsFromXml(L"Data\\BaseSetings.xml", 1);
        return true;
    }();
    (void)ready;
    scene.Reset();
    qmxcore::CoreLog().ClearEntries();
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(data), size, L"fuzz"))
        return 0;
    if (TiXmlElement* objects = qmxxml::FirstChildElementUpper(&document, "Objects")) {
        scene.LoadObjectsFromXml(objects, L"Back_Wharf.qmxm");
        // Updated, drawn, unloaded and loaded again as a scene's life does.
        RunSceneFrames(scene);
        scene.RenderObjects(0);
        scene.RenderObjects(1);
        scene.UnLoad(3);
        scene.LoadObjectsFromXml(objects, L"Back_Wharf.qmxm");
        RunSceneFrames(scene);
    }
    return 0;
}
