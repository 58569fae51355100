#include "qmxgame/GameCore.h"

#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"

namespace qmxgame {

CGameCore::CGameCore()
    : mWindowSystem(qmxcore::CreateWindowSystem()),
      mInputSystem(std::make_unique<qmxcore::CInputSystem>(qmxcore::CreateInputBackend())),
      mRenderSystem(std::make_unique<qmxcore::CRenderSystem>(qmxcore::CreateRenderDevice())) {}

CGameCore::~CGameCore() {
    // Render first (it may still hold the window), the window last.
    mRenderSystem.reset();
    mInputSystem.reset();
    mWindowSystem.reset();
}

}  // namespace qmxgame
