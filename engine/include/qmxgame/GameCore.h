#pragma once
// The engine core: made once, handed to every engine object, deleted last. It owns the
// systems (window, input, render) made by the linked backend and lends them out.
#include <memory>

namespace qmxcore {
class CInputSystem;
class CRenderDevice;
class CRenderSystem;
class CWindowSystem;
class IClock;
}  // namespace qmxcore

namespace qmxfile {
class CFileSystem;
}
namespace qmxsound {
class CSoundSystem;
}
namespace qmxvideo {
class CVideoPlayer;
}
namespace ParticleEngine {
class CParticleStateManager;
}

namespace qmxgame {

class CCamera;
class CTextManager;
class CLight;
class CMouseCursor;
class CModelAnimationStore;
class CScriptFunctions;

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
    // The commands the interface's controls run, registered by name.
    CScriptFunctions* GetScriptFunctions() const { return mScriptFunctions.get(); }

    // Sound, video, particle templates and model animations. The sound system keeps time on
    // the core's clock (the steady clock unless a test hands in one it drives).
    qmxsound::CSoundSystem* GetSoundSystem() const { return mSoundSystem.get(); }
    qmxvideo::CVideoPlayer* GetVideoPlayer() const { return mVideoPlayer.get(); }
    ParticleEngine::CParticleStateManager* GetParticleStateManager() const {
        return mParticleStates.get();
    }
    CModelAnimationStore* GetModelAnimationStore() const { return mAnimationStore.get(); }
    const qmxcore::IClock& GetClock() const { return *mClock; }
    void SetClock(const qmxcore::IClock* clock);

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
    std::unique_ptr<CScriptFunctions> mScriptFunctions;
    std::unique_ptr<qmxcore::CWindowSystem> mWindowSystem;
    std::unique_ptr<qmxcore::CInputSystem> mInputSystem;
    std::unique_ptr<qmxcore::CRenderSystem> mRenderSystem;
    const qmxcore::IClock* mClock = nullptr;
    std::unique_ptr<qmxsound::CSoundSystem> mSoundSystem;
    std::unique_ptr<qmxvideo::CVideoPlayer> mVideoPlayer;
    std::unique_ptr<ParticleEngine::CParticleStateManager> mParticleStates;
    std::unique_ptr<CModelAnimationStore> mAnimationStore;
    CCamera* mCamera = nullptr;
    CLight* mLight = nullptr;
    CMouseCursor* mMouseCursor = nullptr;
};

}  // namespace qmxgame
