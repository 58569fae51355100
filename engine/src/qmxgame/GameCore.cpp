/*
 * Creates and owns the engine's subsystems, hands them the one file system they share, and takes
 * them down in a fixed order.
 */
#include "qmxgame/GameCore.h"

#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/ScriptFunctions.h"
#include "qmxgame/TextManager.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxgame/ModelAnimationStore.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"

namespace qmxgame {

CGameCore::CGameCore() : CGameCore(qmxcore::CreateRenderDevice()) {}

// The sound backend gets a function that reads mClock at each call, so a clock set later reaches
// it too. It captures this object's address, so the object must stay in place while the backend
// lives.
CGameCore::CGameCore(std::unique_ptr<qmxcore::CRenderDevice> renderDevice)
    : mFileSystem(std::make_unique<qmxfile::CFileSystem>()),
      mTextManager(std::make_unique<CTextManager>()),
      mScriptFunctions(std::make_unique<CScriptFunctions>()),
      mWindowSystem(qmxcore::CreateWindowSystem()),
      mInputSystem(std::make_unique<qmxcore::CInputSystem>(qmxcore::CreateInputBackend())),
      mRenderSystem(std::make_unique<qmxcore::CRenderSystem>(std::move(renderDevice))),
      mClock(&qmxcore::SteadyClock()),
      mSoundSystem(std::make_unique<qmxsound::CSoundSystem>(
          qmxsound::CreateSoundBackend([this] { return mClock->Now(); }))),
      mVideoPlayer(std::make_unique<qmxvideo::CVideoPlayer>(qmxvideo::CreateVideoBackend())),
      mParticleStates(std::make_unique<ParticleEngine::CParticleStateManager>()),
      mAnimationStore(std::make_unique<CModelAnimationStore>()) {
    // These are plain pointers without ownership; the file system stays with this object.
    mTextManager->SetFileSystem(mFileSystem.get());
    mRenderSystem->SetFileSystem(mFileSystem.get());
    mSoundSystem->SetFileSystem(mFileSystem.get());
    mVideoPlayer->SetFileSystem(mFileSystem.get());
    mParticleStates->SetFileSystem(mFileSystem.get());
    mAnimationStore->SetFileSystem(mFileSystem.get());
}

// Null goes back to the steady clock, so mClock can be used without a test. The clock is not owned
// and must outlive its use here.
void CGameCore::SetClock(const qmxcore::IClock* clock) {
    mClock = clock != nullptr ? clock : &qmxcore::SteadyClock();
}

// The explicit resets set the order, whatever the order of the members' declaration.
CGameCore::~CGameCore() {
    // Sounds and clips stop before the devices go.
    mSoundSystem.reset();
    mVideoPlayer.reset();
    // Render first (it may still hold the window), the window last.
    mRenderSystem.reset();
    mInputSystem.reset();
    mWindowSystem.reset();
    mTextManager.reset();
    mFileSystem.reset();
}

}  // namespace qmxgame
