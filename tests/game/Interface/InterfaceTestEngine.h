#pragma once
// A game core on the null backends that reads the game's data the way the game configures
// it (paths, fonts, texts of a language), with the 2D interface space chosen by the test.
#include <string>

#include "AppConfig.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"

namespace interface_test {

inline std::wstring SourceRoot() {
    return qmxcore::FromUtf8(LW_SOURCE_DIR);
}

class CDemoEngine {
public:
    explicit CDemoEngine(const std::wstring& root, const wchar_t* language = L"en") {
        config.Load(SourceRoot() + L"/DataLoc\\config.xml");
        core.GetFileSystem()->SetRootFolder(root);
        config.InitFileSystem(core.GetFileSystem(), language);
        core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
        config.InitRenderSystem(core.GetRenderSystem(), language);
        config.InitTextManager(core.GetTextManager(), language);
        SetScreen(1024.0f, 768.0f);
        // Tests read the draw list; the game never records.
        Device().SetRecording(true);
        qmxcore::CoreLog().ClearEntries();
    }
    // The 2D space of the interface, as the display code hands it to the render system;
    // an ortho size of 0 shows all of it.
    void SetScreen(float width, float height, float orthoWidth = 0.0f, float orthoHeight = 0.0f) {
        qmxcore::CRenderSystem* render = core.GetRenderSystem();
        render->Set2DSizeInfo(width, height);
        render->Set2DOrthoInfo(orthoWidth > 0.0f ? orthoWidth : width,
                               orthoHeight > 0.0f ? orthoHeight : height);
        render->UpdateWideKoef();
    }
    qmxnull::CNullRenderDevice& Device() {
        return static_cast<qmxnull::CNullRenderDevice&>(*core.GetRenderSystem()->GetDevice());
    }

    CConfigApp config;
    qmxgame::CGameCore core;
};

}  // namespace interface_test
