#pragma once
// The scene camera. The game's camera is orthographic (projection type 0) at (0, 1010, 0)
// looking down −Y with +Z up: scene X runs right and Z up the screen, one scene unit per
// unit of the 2D space, the origin at the centre of the screen.
#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Vec2.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {

class CCamera : public CBaseGeometryObject {
public:
    explicit CCamera(CGameCore* gameCore);
    ~CCamera() override;

    void SetProjectionType(int type) { mProjectionType = type; }
    int GetProjectionType() const { return mProjectionType; }
    // Orthographic: the width and height of the view; perspective: the angles (radians).
    void SetFov(float x, float y);
    void SetWideKoef(float x, float y);
    void SetFar(float distance) { mFar = distance; }
    void SetNear(float distance) { mNear = distance; }
    // Recomputes the view and projection matrices.
    int Update();
    using CBaseObject::Update;

    const qmxmath::Mat4& GetViewMatrix() const { return mView; }
    const qmxmath::Mat4& GetProjectionMatrix(int flag = 1) const;
    float GetViewWidth() const { return mFovX * mWideKoefX; }
    float GetViewHeight() const { return mFovY * mWideKoefY; }

    // The scene point under a point of the 2D screen of width x height (y grows down). The
    // result lies on the plane Y = 0; picking looks along Y from there.
    void OrthoScreenToWorld(qmxmath::Vec3& out, float width, float height,
                            const qmxmath::Vec2& screen, int flag) const;
    // The point of the 2D screen a scene point shows at.
    void OrthoWorldToScreen(qmxmath::Vec2& out, float width, float height,
                            const qmxmath::Vec3& point) const;

private:
    int mProjectionType = 0;
    float mFovX = 1280.0f;
    float mFovY = 960.0f;
    float mWideKoefX = 1.0f;
    float mWideKoefY = 1.0f;
    float mNear = 0.1f;
    float mFar = 1110.0f;
    qmxmath::Mat4 mView;
    qmxmath::Mat4 mProjection;
};

}  // namespace qmxgame
