#pragma once
// 4x4 float matrix in the Direct3D convention: row vectors (v' = v * M), so a product
// A * B applies A first; translation sits in the fourth row; projections are left-handed
// with depth 0..1.
#include "qmxmath/Vec3.h"
#include "qmxmath/Vec4.h"

namespace qmxmath {

struct Mat4 {
    // m[row][column]
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    constexpr Mat4() = default;
    constexpr Mat4(float m11, float m12, float m13, float m14, float m21, float m22, float m23,
                   float m24, float m31, float m32, float m33, float m34, float m41, float m42,
                   float m43, float m44)
        : m{{m11, m12, m13, m14},
            {m21, m22, m23, m24},
            {m31, m32, m33, m34},
            {m41, m42, m43, m44}} {}

    constexpr float& operator()(int row, int column) { return m[row][column]; }
    constexpr float operator()(int row, int column) const { return m[row][column]; }

    static constexpr Mat4 Identity() { return Mat4(); }
    static Mat4 Translation(float x, float y, float z);
    static Mat4 Translation(const Vec3& offset) {
        return Translation(offset.x, offset.y, offset.z);
    }
    static Mat4 Scaling(float x, float y, float z);
    static Mat4 Scaling(const Vec3& scale) { return Scaling(scale.x, scale.y, scale.z); }
    static Mat4 RotationX(float angle);
    static Mat4 RotationY(float angle);
    static Mat4 RotationZ(float angle);
    // About an axis through the origin; the axis need not be unit length.
    static Mat4 RotationAxis(const Vec3& axis, float angle);
    static Mat4 OrthoLH(float width, float height, float zNear, float zFar);
    static Mat4 OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear,
                                 float zFar);
    static Mat4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
    static Mat4 LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);

    Mat4 operator*(const Mat4& o) const;
    Mat4& operator*=(const Mat4& o) { return *this = *this * o; }
    bool operator==(const Mat4& o) const;

    Mat4 Transposed() const;
    // False (out untouched) when the matrix has no inverse.
    bool Inverse(Mat4& out, float* determinant = nullptr) const;
    // The inverse, or the identity when there is none.
    Mat4 Inverted() const;
    float Determinant() const;

    Vec3 GetTranslation() const { return {m[3][0], m[3][1], m[3][2]}; }
    void SetTranslation(const Vec3& t) {
        m[3][0] = t.x;
        m[3][1] = t.y;
        m[3][2] = t.z;
    }
    Vec4 GetRow(int row) const { return {m[row][0], m[row][1], m[row][2], m[row][3]}; }
    void SetRow(int row, const Vec4& v) {
        m[row][0] = v.x;
        m[row][1] = v.y;
        m[row][2] = v.z;
        m[row][3] = v.w;
    }
};

Vec4 Transform(const Vec4& v, const Mat4& m);
inline Vec4 operator*(const Vec4& v, const Mat4& m) {
    return Transform(v, m);
}
// A point (w = 1), divided by the resulting w.
Vec3 TransformCoord(const Vec3& v, const Mat4& m);
// A direction (w = 0): the translation does not apply.
Vec3 TransformNormal(const Vec3& v, const Mat4& m);

bool NearlyEqual(const Mat4& a, const Mat4& b, float epsilon = 1e-4f);

}  // namespace qmxmath
