#include "qmxgame/GameCore.h"

#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/TextManager.h"

namespace qmxgame {

CGameCore::CGameCore() : CGameCore(qmxcore::CreateRenderDevice()) {}

CGameCore::CGameCore(std::unique_ptr<qmxcore::CRenderDevice> renderDevice)
    : mFileSystem(std::make_unique<qmxfile::CFileSystem>()),
      mTextManager(std::make_unique<CTextManager>()),
      mWindowSystem(qmxcore::CreateWindowSystem()),
      mInputSystem(std::make_unique<qmxcore::CInputSystem>(qmxcore::CreateInputBackend())),
      mRenderSystem(std::make_unique<qmxcore::CRenderSystem>(std::move(renderDevice))) {
    mTextManager->SetFileSystem(mFileSystem.get());
    mRenderSystem->SetFileSystem(mFileSystem.get());
}

CGameCore::~CGameCore() {
    // Render first (it may still hold the window), the window last.
    mRenderSystem.reset();
    mInputSystem.reset();
    mWindowSystem.reset();
    mTextManager.reset();
    mFileSystem.reset();
}

}  // namespace qmxgame
