#pragma once
// The engine objects of the process: filled by CreateGameCore, emptied in the release
// order of the application. Every pointer is null outside that span.
namespace qmxcore {
class CInputSystem;
class CRenderSystem;
class CWindowSystem;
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
class CGameCore;
class CLight;
class CMouseCursor;
class CStaticObject3D;
class CTextManager;
}  // namespace qmxgame

class CLoadProgress;

extern qmxgame::CGameCore* mGameCore;
extern qmxcore::CWindowSystem* mWindowSys;
extern qmxcore::CInputSystem* mInputSys;
extern qmxcore::CRenderSystem* mRenderSys;
extern qmxsound::CSoundSystem* mSoundSys;
extern qmxgame::CTextManager* mTextManager;
extern qmxvideo::CVideoPlayer* mVideoPlayer;
extern ParticleEngine::CParticleStateManager* mParticleStateManager;
extern qmxfile::CFileSystem* mFileSystem;

extern CLoadProgress* mLoadProgress;
extern qmxgame::CLight* mGameLight;
extern qmxgame::CMouseCursor* mMouseCursor;
extern qmxgame::CCamera* mCamera;
// The black bars around the design space, and the picture shown while paused.
extern qmxgame::CStaticObject3D* mWideBack;
extern qmxgame::CStaticObject3D* mPauseModel;
