/*
 * Builds the view and projection matrices of a camera and converts between screen points and world
 * points for the orthographic view. SetFov and SetWideKoef only store numbers; the matrices follow
 * at the next Update.
 */
#include "qmxgame/Camera.h"

#include "qmxgame/GameCore.h"

namespace qmxgame {

using qmxmath::Mat4;
using qmxmath::Vec2;
using qmxmath::Vec3;

CCamera::CCamera(CGameCore* gameCore) : CBaseGeometryObject(gameCore) {
    // Looks straight down, so up has to be +Z: a +Y up would be parallel to the view. Right then
    // comes out as +X.
    mPosition = {0.0f, 1010.0f, 0.0f};
    mDirection = {0.0f, -1.0f, 0.0f};
    mUp = {0.0f, 0.0f, 1.0f};
    // The first camera takes the core's empty slot; later ones leave it alone.
    if (gameCore && !gameCore->GetCamera()) {
        gameCore->SetCamera(this);
    }
    Update();
}

CCamera::~CCamera() {
    // Clears the slot only if it holds this camera, so the core keeps no dangling pointer and
    // another camera stays in place.
    if (mGameCore && mGameCore->GetCamera() == this) {
        mGameCore->SetCamera(nullptr);
    }
}

void CCamera::SetFov(float x, float y) {
    mFovX = x;
    mFovY = y;
}

void CCamera::SetWideKoef(float x, float y) {
    mWideKoefX = x;
    mWideKoefY = y;
}

int CCamera::Update() {
    mView = Mat4::LookAtLH(mPosition, mPosition + mDirection, mUp);
    if (mProjectionType == 0) {
        mProjection = Mat4::OrthoLH(GetViewWidth(), GetViewHeight(), mNear, mFar);
    } else {
        const float aspect = mFovY != 0.0f ? mFovX / mFovY : 1.0f;
        mProjection = Mat4::PerspectiveFovLH(mFovY, aspect, mNear, mFar);
    }
    return 0;
}

const Mat4& CCamera::GetProjectionMatrix(int /*flag*/) const {
    return mProjection;
}

void CCamera::OrthoScreenToWorld(Vec3& out, float width, float height, const Vec2& screen,
                                 int /*flag*/) const {
    // Screen fractions across the view, through the camera's right (+X) and up (+Z) axes.
    const float fx = width > 0.0f ? screen.x / width - 0.5f : 0.0f;
    // Screen y grows downwards, so it is flipped: the top edge gives 0.5 and the bottom edge -0.5.
    const float fy = height > 0.0f ? 0.5f - screen.y / height : 0.0f;
    const Vec3 dir = qmxmath::Normalize(mDirection);
    const Vec3 right = qmxmath::Normalize(qmxmath::Cross(mUp, dir));
    const Vec3 up = qmxmath::Cross(dir, right);
    Vec3 p = mPosition + right * (fx * GetViewWidth()) + up * (fy * GetViewHeight());
    p.y = 0.0f;
    out = p;
}

void CCamera::OrthoWorldToScreen(Vec2& out, float width, float height, const Vec3& point) const {
    const Vec3 dir = qmxmath::Normalize(mDirection);
    const Vec3 right = qmxmath::Normalize(qmxmath::Cross(mUp, dir));
    const Vec3 up = qmxmath::Cross(dir, right);
    // Only the parts along right and up are used, so depth has no effect. A point at the camera's
    // own position lands in the middle of the screen.
    const Vec3 d = point - mPosition;
    const float fx = GetViewWidth() != 0.0f ? qmxmath::Dot(d, right) / GetViewWidth() : 0.0f;
    const float fy = GetViewHeight() != 0.0f ? qmxmath::Dot(d, up) / GetViewHeight() : 0.0f;
    out = {(fx + 0.5f) * width, (0.5f - fy) * height};
}

}  // namespace qmxgame
