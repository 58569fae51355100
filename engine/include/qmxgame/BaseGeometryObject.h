#pragma once
// An object with a place in the scene. Its temporary matrix, the one it is drawn with, is
//   scale x orientation x location x world
// where orientation comes from the direction (local +Z) and up (local +Y), the location is
// the placement stored with the model (rotation and scale, with the position as its
// translation), and the world matrix is what the scene puts it in (identity, or the view of
// a camera move). Every placement change recomputes it through UpdateTempMatrix, which
// model-holding effects override to pass it on.
#include "qmxgame/BaseObject.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {

class CBaseGeometryObject : public CBaseObject {
public:
    explicit CBaseGeometryObject(CGameCore* gameCore, CBaseGeometryObject* parent = nullptr);
    ~CBaseGeometryObject() override;

    virtual void UpdateTempMatrix();

    virtual void SetPosition3D(const qmxmath::Vec3& position);
    virtual void SetPositionX3D(float x);
    virtual void SetPositionY3D(float y);
    virtual void SetPositionZ3D(float z);
    virtual void AddPosition3D(const qmxmath::Vec3& offset);
    virtual void AddPositionX3D(float dx);
    virtual void AddPositionY3D(float dy);
    virtual void AddPositionZ3D(float dz);
    virtual qmxmath::Vec3 GetPosition3D() const;

    virtual void SetDirection3D(const qmxmath::Vec3& direction);
    virtual qmxmath::Vec3 GetDirection3D() const;
    virtual void SetUp3D(const qmxmath::Vec3& up);
    virtual qmxmath::Vec3 GetUp3D() const;
    virtual void SetOrientationMatrix3D(const qmxmath::Mat4& orientation);
    virtual qmxmath::Mat4 GetOrientationMatrix3D() const;
    virtual void RotateAxisX(float angle);
    virtual void RotateAxisY(float angle);
    virtual void RotateAxisZ(float angle);
    // Absolute turn about Y from the rest orientation (unlike RotateAxisY, which adds to it).
    virtual void SetAngleAxisY(float angle);

    virtual void SetScale(const qmxmath::Vec3& scale);
    virtual qmxmath::Vec3 GetScale() const;
    virtual void SetScaleX(float x);
    virtual void SetScaleY(float y);
    virtual void SetScaleZ(float z);

    virtual void SetWorldMatrix3D(const qmxmath::Mat4& world);
    virtual const qmxmath::Mat4& GetWorldMatrix3D() const;
    // The full placement: rotation and scale with the position as translation.
    virtual void SetLocationMatrix3D(const qmxmath::Mat4& location);
    virtual qmxmath::Mat4 GetLocationMatrix3D() const;
    const qmxmath::Mat4& GetTempMatrix() const { return mTemp; }

    // 1: drawn in the 2D space of the interface (the scene's default); 0: as a 3D object.
    virtual void SetRender2D(int render2D);
    virtual int GetRender2D() const;

    CBaseGeometryObject* GetParent() const { return mParent; }

protected:
    // Sets direction, up, scale and location back to their rest (identity) state.
    void ResetPlacement();
    qmxmath::Mat4 Orientation() const;

    CBaseGeometryObject* mParent = nullptr;
    qmxmath::Vec3 mPosition;
    qmxmath::Vec3 mDirection{0.0f, 0.0f, 1.0f};
    qmxmath::Vec3 mUp{0.0f, 1.0f, 0.0f};
    qmxmath::Vec3 mScale{1.0f, 1.0f, 1.0f};
    qmxmath::Mat4 mLocation;  // rotation and scale only; mPosition is its translation
    qmxmath::Mat4 mWorld;
    qmxmath::Mat4 mTemp;
    int mRender2D = 1;
};

}  // namespace qmxgame
