#pragma once
// The engine core: made once, handed to every engine object, deleted last. It owns the
// systems (window, input, render) made by the linked backend and lends them out.
#include <memory>

namespace qmxcore {
class CInputSystem;
class CRenderDevice;
class CRenderSystem;
class CWindowSystem;
}  // namespace qmxcore

namespace qmxfile {
class CFileSystem;
}

namespace qmxgame {

class CCamera;
class CTextManager;
class CLight;
class CMouseCursor;

class CGameCore {
public:
    CGameCore();
    // With a render device of the caller's choice instead of the linked backend's (tests
    // that draw one scene on two devices).
    explicit CGameCore(std::unique_ptr<qmxcore::CRenderDevice> renderDevice);
    ~CGameCore();
    CGameCore(const CGameCore&) = delete;
    CGameCore& operator=(const CGameCore&) = delete;

    qmxcore::CWindowSystem* GetWindowSystem() const { return mWindowSystem.get(); }
    qmxcore::CInputSystem* GetInputSystem() const { return mInputSystem.get(); }
    qmxcore::CRenderSystem* GetRenderSystem() const { return mRenderSystem.get(); }
    qmxfile::CFileSystem* GetFileSystem() const { return mFileSystem.get(); }
    CTextManager* GetTextManager() const { return mTextManager.get(); }

    // The camera, light and cursor are the game's objects (made with the core); the first
    // of each made registers here so engine objects can reach it. Not owned.
    CCamera* GetCamera() const { return mCamera; }
    void SetCamera(CCamera* camera) { mCamera = camera; }
    CLight* GetLight() const { return mLight; }
    void SetLight(CLight* light) { mLight = light; }
    CMouseCursor* GetMouseCursor() const { return mMouseCursor; }
    void SetMouseCursor(CMouseCursor* cursor) { mMouseCursor = cursor; }

private:
    std::unique_ptr<qmxfile::CFileSystem> mFileSystem;
    std::unique_ptr<CTextManager> mTextManager;
    std::unique_ptr<qmxcore::CWindowSystem> mWindowSystem;
    std::unique_ptr<qmxcore::CInputSystem> mInputSystem;
    std::unique_ptr<qmxcore::CRenderSystem> mRenderSystem;
    CCamera* mCamera = nullptr;
    CLight* mLight = nullptr;
    CMouseCursor* mMouseCursor = nullptr;
};

}  // namespace qmxgame
