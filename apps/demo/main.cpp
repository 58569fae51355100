// The demo scene on the desktop backend, until the game's own start-up shows the real
// screens: the placeholder backdrop and its objects in a real window, the cursor over the
// objects, a click hides one, Alt+Enter switches to full screen and back, the pause
// picture shows while the window is in the background. Escape or closing the window ends.
#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

struct SDemo {
    qmxgame::CGameCore core;
    qmxcore::CWindowSystem& window = *core.GetWindowSystem();
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    qmxgame::CCamera camera{&core};
    qmxgame::CMouseCursor cursor{&core};
    qmxgame::CStaticObject3D back{&core};
    qmxgame::CStaticObject3D objects[3] = {qmxgame::CStaticObject3D{&core},
                                           qmxgame::CStaticObject3D{&core},
                                           qmxgame::CStaticObject3D{&core}};
    qmxgame::CTriangleObject3D clicks[3] = {qmxgame::CTriangleObject3D{&core},
                                            qmxgame::CTriangleObject3D{&core},
                                            qmxgame::CTriangleObject3D{&core}};
    qmxgame::CStaticObject3D bars{&core};
    qmxgame::CStaticObject3D pause{&core};
    int fullScreen = 0;
    int width = 1280;
    int height = 960;
    bool active = true;
};

SDemo* gDemo = nullptr;

// The 2D space keeps 960 units of height (or 1280 of width) and widens with the drawable,
// so the black bars cover what lies beyond the picture.
void ApplyViewSize() {
    SDemo& d = *gDemo;
    int w = d.width;
    int h = d.height;
    if (d.fullScreen) {
        w = d.window.GetDesktopWidth();
        h = d.window.GetDesktopHeight();
    }
    const float aspect = h > 0 ? float(w) / float(h) : 4.0f / 3.0f;
    const float w2D = aspect >= 4.0f / 3.0f ? 960.0f * aspect : 1280.0f;
    const float h2D = aspect >= 4.0f / 3.0f ? 960.0f : 1280.0f / aspect;
    d.render.Set2DSizeInfo(w2D, h2D);
    d.render.Set2DOrthoInfo(w2D, h2D);
    d.camera.SetFov(w2D, h2D);
    d.camera.Update();
    d.render.SetTransform(qmxcore::kTransformView, d.camera.GetViewMatrix());
    d.render.SetTransform(qmxcore::kTransformProjection, d.camera.GetProjectionMatrix());
}

intptr_t DemoProc(qmxcore::CWindowSystem* window, unsigned message, uintptr_t wParam,
                  intptr_t lParam) {
    SDemo& d = *gDemo;
    switch (message) {
        case qmxcore::kWmActivateApp:
            d.active = wParam != 0;
            d.input.ClearAllState();
            break;
        case qmxcore::kWmSize:
            d.active = wParam != qmxcore::kSizeMinimized;
            break;
        case qmxcore::kWmSysCommand:
            if (wParam == qmxcore::kScKeyMenu && lParam == 13) {
                d.fullScreen = d.fullScreen ? 0 : 1;
                window->ReInit(d.width, d.height, &d.fullScreen, 0, nullptr);
                qmxcore::SDeviceParams params;
                params.width = d.width;
                params.height = d.height;
                params.fullScreen = d.fullScreen;
                d.render.ReInit(window, params, 0);
                ApplyViewSize();
            }
            break;
        default:
            break;
    }
    return window->DefWindowProc(message, wParam, lParam);
}

// The data folders are read relative to the current folder; started elsewhere, the demo
// looks where it was built from.
void FindData() {
    std::error_code ec;
    if (!std::filesystem::exists("Data/Models/Back_Demo.qmxm", ec)) {
        std::filesystem::current_path(LW_SOURCE_DIR, ec);
    }
}

void Frame(SDemo& d, float dt) {
    d.input.Update();
    if (d.input.IsVKey(qmxcore::kVkEscape, qmxcore::kInputDown)) {
        d.window.SendMessageWnd(qmxcore::kWmClose);
        return;
    }
    d.cursor.Update(dt);
    qmxmath::Vec3 at;
    d.cursor.GetPosition3D(at, 1);
    int hover = -1;
    for (int i = 0; i < 3; ++i) {
        if (d.objects[i].GetVisible() && d.clicks[i].PickOrthoPointY(at)) {
            hover = i;
        }
    }
    d.cursor.SetCursor(hover >= 0 ? L"cur_click" : L"cur_def", 0);
    if (hover >= 0 && d.input.IsButton(0, qmxcore::kInputDown)) {
        d.objects[hover].SetVisible(0);
    }

    d.render.Clear(0xFF000000);
    if (d.render.Begin() < 0) {
        return;
    }
    d.back.Render();
    for (qmxgame::CStaticObject3D& object : d.objects) {
        object.Render();
    }
    d.bars.Render();
    if (!d.active) {
        d.pause.Render();
    }
    d.cursor.Render();
    d.render.End();
}

}  // namespace

int main() {
    FindData();
    SDemo demo;
    gDemo = &demo;
    demo.window.UpdateSizeDesktop(0);
    // The largest 4:3 window up to the design size that fits the desktop.
    while (demo.width > 640 && (demo.width > demo.window.GetDesktopWidth() * 9 / 10 ||
                                demo.height > demo.window.GetDesktopHeight() * 9 / 10)) {
        demo.width -= 128;
        demo.height -= 96;
    }
    if (demo.window.Init(L"Lantern Wharf demo", L"QMX Class name", 104, demo.width, demo.height,
                         &demo.fullScreen, DemoProc, nullptr) < 0) {
        return 1;
    }
    qmxcore::SDeviceParams params;
    params.width = demo.width;
    params.height = demo.height;
    if (demo.render.Init(&demo.window, params) < 0 || demo.input.Init(&demo.window) < 0) {
        return 1;
    }
    // The search paths the configuration names for textures and models.
    qmxfile::CFileSystem& files = *demo.core.GetFileSystem();
    files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
    files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
    demo.render.LoadSetingsFromXml(L"Data\\BaseSetings.xml", 1);
    const wchar_t* const names[3] = {L"F_Lantern", L"F_Key", L"O_Crate"};
    const wchar_t* const clickNames[3] = {L"TF_Lantern", L"TF_Key", L"TO_Crate"};
    demo.back.LoadModel(L"Data\\Models\\Back_Demo.qmxm", L"Back_Demo", 8, 0);
    for (int i = 0; i < 3; ++i) {
        demo.objects[i].LoadModel(L"Data\\Models\\Back_Demo.qmxm", names[i], 8, 0);
        demo.clicks[i].LoadModel(L"Data\\Models\\Back_Demo.qmxt", clickNames[i], 8, 0);
    }
    demo.bars.LoadModel(L"Data\\Models\\obrezka_screen.qmxm", nullptr, 0, 0);
    demo.pause.LoadModel(L"Data\\Models\\V_Pause.qmxm", L"V_Pause", 8, 0);
    demo.cursor.LoadCursors(L"Data\\Cursors\\Cursors.xml");
    demo.input.SetVisibleSystemCursor(false);
    demo.input.UpdateVisibleSysCursor(0);
    ApplyViewSize();

    qmxcore::CTimer timer;
    while (demo.window.PeekMessageWindow() != qmxcore::kPeekQuit) {
        if (!demo.active) {
            Frame(demo, 0.0f);
            SDL_Delay(10);
            continue;
        }
        Frame(demo, std::min(timer.GetElapsedTime(), 0.05f));
        SDL_Delay(16);
    }
    gDemo = nullptr;
    return 0;
}
