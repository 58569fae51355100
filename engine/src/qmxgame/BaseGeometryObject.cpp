/*
 * Keeps an object's placement as direction, up, scale, position and location, and folds them
 * together with an outer world matrix into mTemp. The placement setters write their field and then
 * call UpdateTempMatrix, so mTemp is ready to read after them. ResetPlacement is the exception and
 * leaves that step to its caller. CGUIBaseObject and CDialogManager have their own
 * UpdateTempMatrix, which calls this one and then hands mTemp on to what they own.
 */
#include "qmxgame/BaseGeometryObject.h"

#include <cmath>

namespace qmxgame {

using qmxmath::Mat4;
using qmxmath::Vec3;

CBaseGeometryObject::CBaseGeometryObject(CGameCore* gameCore, CBaseGeometryObject* parent)
    : CBaseObject(gameCore), mParent(parent) {}

CBaseGeometryObject::~CBaseGeometryObject() = default;

// Rows 0, 1 and 2 of the result are the right, up and forward axes. With direction (0,0,1) and up
// (0,1,0), the cross product gives right (1,0,0) and the result is the identity.
Mat4 CBaseGeometryObject::Orientation() const {
    const Vec3 dir = qmxmath::Normalize(mDirection);
    Vec3 right = qmxmath::Normalize(qmxmath::Cross(mUp, dir));
    if (qmxmath::LengthSq(right) == 0.0f) {
        // Up along the direction: any right angle will do.
        right = qmxmath::Normalize(qmxmath::Cross(Vec3{0.0f, 0.0f, 1.0f}, dir));
        // Reached when the direction runs along Z as well, so the second cross product is zero too
        // and +X is taken outright.
        if (qmxmath::LengthSq(right) == 0.0f) {
            right = {1.0f, 0.0f, 0.0f};
        }
    }
    // Computed afresh instead of using mUp, which need not be at right angles to the direction.
    const Vec3 up = qmxmath::Cross(dir, right);
    return Mat4(right.x, right.y, right.z, 0, up.x, up.y, up.z, 0, dir.x, dir.y, dir.z, 0, 0, 0, 0,
                1);
}

void CBaseGeometryObject::UpdateTempMatrix() {
    // The product applies from left to right: scale in the object's own axes, then the turn, then
    // location and position, and the outer world last. Another order would let the scale stretch
    // the offset or the turn swing it around the origin.
    mTemp = Mat4::Scaling(mScale) * Orientation() * GetLocationMatrix3D() * mWorld;
}

// Leaves mWorld and mTemp as they were, so mTemp shows the old placement until UpdateTempMatrix
// runs.
void CBaseGeometryObject::ResetPlacement() {
    mDirection = {0.0f, 0.0f, 1.0f};
    mUp = {0.0f, 1.0f, 0.0f};
    mScale = {1.0f, 1.0f, 1.0f};
    mLocation = Mat4::Identity();
    mPosition = {};
}

void CBaseGeometryObject::SetPosition3D(const Vec3& position) {
    mPosition = position;
    UpdateTempMatrix();
}
void CBaseGeometryObject::SetPositionX3D(float x) {
    mPosition.x = x;
    UpdateTempMatrix();
}
void CBaseGeometryObject::SetPositionY3D(float y) {
    mPosition.y = y;
    UpdateTempMatrix();
}
void CBaseGeometryObject::SetPositionZ3D(float z) {
    mPosition.z = z;
    UpdateTempMatrix();
}
void CBaseGeometryObject::AddPosition3D(const Vec3& offset) {
    mPosition += offset;
    UpdateTempMatrix();
}
void CBaseGeometryObject::AddPositionX3D(float dx) {
    mPosition.x += dx;
    UpdateTempMatrix();
}
void CBaseGeometryObject::AddPositionY3D(float dy) {
    mPosition.y += dy;
    UpdateTempMatrix();
}
void CBaseGeometryObject::AddPositionZ3D(float dz) {
    mPosition.z += dz;
    UpdateTempMatrix();
}
Vec3 CBaseGeometryObject::GetPosition3D() const {
    return mPosition;
}

void CBaseGeometryObject::SetDirection3D(const Vec3& direction) {
    // A zero vector gives no axis to build on, so it is ignored and the former direction stays.
    if (qmxmath::LengthSq(direction) > 0.0f) {
        mDirection = direction;
        UpdateTempMatrix();
    }
}
Vec3 CBaseGeometryObject::GetDirection3D() const {
    return mDirection;
}
void CBaseGeometryObject::SetUp3D(const Vec3& up) {
    if (qmxmath::LengthSq(up) > 0.0f) {
        mUp = up;
        UpdateTempMatrix();
    }
}
Vec3 CBaseGeometryObject::GetUp3D() const {
    return mUp;
}

void CBaseGeometryObject::SetOrientationMatrix3D(const Mat4& orientation) {
    // Reads the same rows that Orientation writes. Row 0 is not kept: right is derived again from
    // the other two.
    mUp = orientation.GetRow(1).XYZ();
    mDirection = orientation.GetRow(2).XYZ();
    UpdateTempMatrix();
}
Mat4 CBaseGeometryObject::GetOrientationMatrix3D() const {
    return Orientation();
}

void CBaseGeometryObject::RotateAxisX(float angle) {
    const Mat4 r = Mat4::RotationX(angle);
    // Both vectors go through the same matrix, so the angle between them holds. The turn is about
    // the fixed X axis, not the object's own, and adds to earlier turns.
    mDirection = qmxmath::TransformNormal(mDirection, r);
    mUp = qmxmath::TransformNormal(mUp, r);
    UpdateTempMatrix();
}
void CBaseGeometryObject::RotateAxisY(float angle) {
    const Mat4 r = Mat4::RotationY(angle);
    mDirection = qmxmath::TransformNormal(mDirection, r);
    mUp = qmxmath::TransformNormal(mUp, r);
    UpdateTempMatrix();
}
void CBaseGeometryObject::SetAngleAxisY(float angle) {
    const Mat4 r = Mat4::RotationY(angle);
    // Starts from +Z and resets up, so the angle is absolute and any earlier tilt is lost, unlike
    // in RotateAxisY.
    mDirection = qmxmath::TransformNormal(qmxmath::Vec3{0.0f, 0.0f, 1.0f}, r);
    mUp = qmxmath::Vec3{0.0f, 1.0f, 0.0f};
    UpdateTempMatrix();
}
void CBaseGeometryObject::RotateAxisZ(float angle) {
    const Mat4 r = Mat4::RotationZ(angle);
    mDirection = qmxmath::TransformNormal(mDirection, r);
    mUp = qmxmath::TransformNormal(mUp, r);
    UpdateTempMatrix();
}

void CBaseGeometryObject::SetScale(const Vec3& scale) {
    mScale = scale;
    UpdateTempMatrix();
}
Vec3 CBaseGeometryObject::GetScale() const {
    return mScale;
}
void CBaseGeometryObject::SetScaleX(float x) {
    mScale.x = x;
    UpdateTempMatrix();
}
void CBaseGeometryObject::SetScaleY(float y) {
    mScale.y = y;
    UpdateTempMatrix();
}
void CBaseGeometryObject::SetScaleZ(float z) {
    mScale.z = z;
    UpdateTempMatrix();
}

void CBaseGeometryObject::SetWorldMatrix3D(const Mat4& world) {
    mWorld = world;
    UpdateTempMatrix();
}
const Mat4& CBaseGeometryObject::GetWorldMatrix3D() const {
    return mWorld;
}

void CBaseGeometryObject::SetLocationMatrix3D(const Mat4& location) {
    mLocation = location;
    // The translation moves into mPosition and is cleared in mLocation, so the position setters
    // have one value to change. GetLocationMatrix3D joins the two again.
    mPosition = location.GetTranslation();
    mLocation.SetTranslation({});
    UpdateTempMatrix();
}
Mat4 CBaseGeometryObject::GetLocationMatrix3D() const {
    Mat4 location = mLocation;
    location.SetTranslation(mPosition);
    return location;
}

void CBaseGeometryObject::SetRender2D(int render2D) {
    mRender2D = render2D != 0 ? 1 : 0;
}
int CBaseGeometryObject::GetRender2D() const {
    return mRender2D;
}

}  // namespace qmxgame
