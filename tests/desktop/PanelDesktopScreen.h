#pragma once
// A window of the 2D space's size with the demo's data, the game's orthographic camera and
// the OpenGL device, drawing over a plain background and reading the frame back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "AppConfig.h"
#include "DesktopTest.h"
#include "Logic/Logic.h"
#include "Player/SUserInfo.h"
#include "backend/sdl_gl/FrameImage.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"

namespace panel_desktop {

constexpr uint32_t kBackground = 0xFF2060A0;

inline int Red(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
inline int Green(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
inline int Blue(uint32_t c) {
    return int(c & 0xFF);
}
inline bool IsBackground(uint32_t c) {
    return std::abs(Red(c) - 0x20) < 4 && std::abs(Green(c) - 0x60) < 4 &&
           std::abs(Blue(c) - 0xA0) < 4;
}
inline bool IsBlack(uint32_t c) {
    return Red(c) < 4 && Green(c) < 4 && Blue(c) < 4;
}

// A window of the 2D space's size with the demo's data, paths and texts; or a window of
// its own size over a 2D space of another, as a full screen maps the game's space.
class CDesktopScreen {
public:
    CDesktopScreen(int width, int height) : CDesktopScreen(width, height, width, height) {}
    CDesktopScreen(int width, int height, int width2D, int height2D)
        : mGl(new qmxsdl::CGlRenderDevice()),
          core(std::unique_ptr<qmxcore::CRenderDevice>(mGl)),
          mWidth(width),
          mHeight(height),
          mWidth2D(width2D),
          mHeight2D(height2D) {}

    bool Open() {
        const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
        if (!config.Load(root + L"/DataLoc\\config.xml")) {
            return false;
        }
        core.GetFileSystem()->SetRootFolder(root);
        config.InitFileSystem(core.GetFileSystem(), L"en");
        int fullScreen = 0;
        qmxcore::CWindowSystem& window = *core.GetWindowSystem();
        if (window.Init(L"Panel test", L"QMX Class name", 104, mWidth, mHeight, &fullScreen,
                        nullptr, nullptr) < 0) {
            return false;
        }
        qmxcore::CRenderSystem& render = *core.GetRenderSystem();
        render.SetSizeGraphicsInfo(1280.0f, 960.0f);
        render.Set2DSizeInfo(float(mWidth2D), float(mHeight2D));
        render.Set2DOrthoInfo(float(mWidth2D), float(mHeight2D));
        qmxcore::SDeviceParams params;
        params.width = mWidth;
        params.height = mHeight;
        if (render.Init(&window, params) < 0) {
            return false;
        }
        render.UpdateWideKoef();
        // The game's camera: orthographic over the 2D space, looking down from above.
        camera.SetProjectionType(0);
        camera.SetFov(render.GetFovX(), render.GetFovY());
        camera.SetWideKoef(render.GetWideKoefX(), render.GetWideKoefY());
        camera.SetFar(1110.0f);
        camera.SetNear(0.1f);
        camera.SetPosition3D(qmxmath::Vec3(0.0f, 1010.0f, 0.0f));
        camera.SetDirection3D(qmxmath::Vec3(0.0f, -1.0f, 0.0f));
        camera.SetUp3D(qmxmath::Vec3(0.0f, 0.0f, 1.0f));
        config.InitRenderSystem(&render, L"en");
        config.InitTextManager(core.GetTextManager(), L"en");
        return true;
    }
    // Draws with draw() over the background and reads the frame back.
    template <class F>
    qmxsdl::SFrameImage Frame(const char* name, F draw) {
        qmxcore::CRenderSystem& render = *core.GetRenderSystem();
        camera.Update();
        render.SetTransform(qmxcore::kTransformView, camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, camera.GetProjectionMatrix());
        render.Clear(kBackground);
        render.Begin();
        draw();
        qmxsdl::SFrameImage frame;
        mGl->ReadFrame(frame);
        render.End();
        if (const char* folder = std::getenv("LW_SCREENSHOT_DIR")) {
            qmxsdl::WritePng(frame, std::string(folder) + "/" + name + ".png");
        }
        return frame;
    }

    CConfigApp config;
    qmxsdl::CGlRenderDevice* mGl;  // owned by the core
    qmxgame::CGameCore core;
    qmxgame::CCamera camera{&core};
    int mWidth;
    int mHeight;
    int mWidth2D;
    int mHeight2D;
};

// An item the player carries: its name, its panel model and how many.
struct SCarriedItem {
    const wchar_t* name;
    const wchar_t* model;
    int count;
};

// The player carries these: each in the logic's table with its model loaded, and in the
// current player's inventory in this order.
inline void Carry(CLogic& logic, qmxgame::CGameCore& core,
                  std::initializer_list<SCarriedItem> items) {
    for (const SCarriedItem& item : items) {
        SPredmetInfo& entry = logic.PushPredmets[item.name];
        entry.TextPanel = item.name;
        entry.Count = item.count;
        qmxcore::CMesh* mesh = nullptr;
        core.GetRenderSystem()->LoadMesh(item.model, mesh, nullptr, 1, 0);
        ASSERT_NE(mesh, nullptr) << qmxcore::ToUtf8(item.model);
        entry.Model.reset(mesh);
        CurrentUser.Inventory.push_back({item.name, item.count});
    }
}

}  // namespace panel_desktop
