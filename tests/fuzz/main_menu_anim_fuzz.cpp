// The main menu's effects file on arbitrary bytes: the slots of leaves and rays, and the
// effects' own property readers, whatever the elements and attributes say. No crash, no leak;
// the effects made are updated, drawn and unloaded as the menu does.
#include <cstddef>
#include <cstdint>

#include "Interface/MainMenuAnim.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qmxgame::CGameCore core;
    static const bool ready = [] {
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        return true;
    }();
    (void)ready;
    qmxcore::CoreLog().ClearEntries();
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, reinterpret_cast<const char*>(data), size, L"fuzz"))
        return 0;
    SMainMenuAnim anim;
    LoadMainMenuAnim(&core, qmxxml::FirstChildElementUpper(&document, "Objects"), L"V_MM.qmxm", 11,
                     anim);
    for (CROListopad* leaves : anim.Listopad)
        if (leaves != nullptr) {
            leaves->Update(0.05f);
            leaves->Render();
            leaves->UnLoad(2);
        }
    for (CROLuchi* rays : anim.Luchi)
        if (rays != nullptr) {
            rays->Update(0.05f);
            rays->Render();
            rays->AddPositionZ3D(-96.0f);
            rays->UnLoad(2);
        }
    return 0;
}
