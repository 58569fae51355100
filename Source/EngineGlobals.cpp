/*
 * Defines the engine's shared pointers, which start null and are filled by code elsewhere; the
 * start, frame and display code test many of them before use, so a system that is absent is
 * skipped or ends the start.
 */
#include "EngineGlobals.h"

qmxgame::CGameCore* mGameCore = nullptr;
qmxcore::CWindowSystem* mWindowSys = nullptr;
qmxcore::CInputSystem* mInputSys = nullptr;
qmxcore::CRenderSystem* mRenderSys = nullptr;
qmxsound::CSoundSystem* mSoundSys = nullptr;
qmxgame::CTextManager* mTextManager = nullptr;
qmxvideo::CVideoPlayer* mVideoPlayer = nullptr;
ParticleEngine::CParticleStateManager* mParticleStateManager = nullptr;
qmxfile::CFileSystem* mFileSystem = nullptr;

CLoadProgress* mLoadProgress = nullptr;
qmxgame::CLight* mGameLight = nullptr;
qmxgame::CMouseCursor* mMouseCursor = nullptr;
qmxgame::CCamera* mCamera = nullptr;
qmxgame::CStaticObject3D* mWideBack = nullptr;
qmxgame::CStaticObject3D* mPauseModel = nullptr;
