/*
 * Keeps the values of one light and passes them to the render system. The setters only store, so a
 * new direction, position or attenuation reaches the renderer with the next SetEnable. The first
 * light made for a game core registers itself there.
 */
#include "qmxgame/Light.h"

#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"

namespace qmxgame {

CLight::CLight(CGameCore* gameCore) : CBaseObject(gameCore) {
    if (gameCore && !gameCore->GetLight()) {
        gameCore->SetLight(this);
    }
}

CLight::~CLight() {
    // Another light may hold the slot, and it must stay registered.
    if (mGameCore && mGameCore->GetLight() == this) {
        mGameCore->SetLight(nullptr);
    }
}

void CLight::SetDirection(const qmxmath::Vec3& direction) {
    mLight.direction[0] = direction.x;
    mLight.direction[1] = direction.y;
    mLight.direction[2] = direction.z;
}

void CLight::SetPosition(const qmxmath::Vec3& position) {
    mLight.position[0] = position.x;
    mLight.position[1] = position.y;
    mLight.position[2] = position.z;
}

void CLight::SetAttenuation(float a0, float a1, float a2) {
    mLight.attenuation[0] = a0;
    mLight.attenuation[1] = a1;
    mLight.attenuation[2] = a2;
}

void CLight::SetEnable(int enable) {
    // Switching off is sent as well.
    mLight.enabled = enable != 0;
    if (qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr) {
        render->SetLight(mLight);
    }
}

}  // namespace qmxgame
