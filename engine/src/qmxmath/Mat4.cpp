/*
 * Builds and combines 4x4 matrices for row vectors: a vector multiplies from the left, so
 * translation sits in row 3 and in a * b the matrix a acts first. The factories write only the
 * cells that differ from a default-constructed Mat4, so they count on that default being the
 * identity. Determinant and inverse share one set of 2x2 minors, computed once per call. Points
 * and directions both go through Transform and differ in the w they are given.
 */
#include "qmxmath/Mat4.h"

#include <cmath>

namespace qmxmath {

Mat4 Mat4::Translation(float x, float y, float z) {
    Mat4 r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Mat4 Mat4::Scaling(float x, float y, float z) {
    Mat4 r;
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

Mat4 Mat4::RotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 r;
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Mat4 Mat4::RotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 r;
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Mat4 Mat4::RotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Mat4 r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

// The axis is normalized here, so its length doesn't matter. With the axis (0, 0, 1) the terms
// collapse to the same cells as RotationZ: c and s in row 0, -s and c in row 1.
Mat4 Mat4::RotationAxis(const Vec3& axis, float angle) {
    const Vec3 a = Normalize(axis);
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    Mat4 r;
    r.m[0][0] = t * a.x * a.x + c;
    r.m[0][1] = t * a.x * a.y + s * a.z;
    r.m[0][2] = t * a.x * a.z - s * a.y;
    r.m[1][0] = t * a.x * a.y - s * a.z;
    r.m[1][1] = t * a.y * a.y + c;
    r.m[1][2] = t * a.y * a.z + s * a.x;
    r.m[2][0] = t * a.x * a.z + s * a.y;
    r.m[2][1] = t * a.y * a.z - s * a.x;
    r.m[2][2] = t * a.z * a.z + c;
    return r;
}

Mat4 Mat4::OrthoLH(float width, float height, float zNear, float zFar) {
    Mat4 r;
    r.m[0][0] = 2.0f / width;
    r.m[1][1] = 2.0f / height;
    // Depth maps zNear to 0 and zFar to 1. With 1 and 11 the scale is 0.1 and the offset -0.1, so
    // z = 11 gives 1.1 - 0.1 = 1.
    r.m[2][2] = 1.0f / (zFar - zNear);
    r.m[3][2] = zNear / (zNear - zFar);
    return r;
}

Mat4 Mat4::OrthoOffCenterLH(float left, float right, float bottom, float top, float zNear,
                            float zFar) {
    Mat4 r;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 1.0f / (zFar - zNear);
    // Shifts the range so that left lands on -1 and right on 1. For 0 to 800 the scale is 0.0025
    // and the offset -1, so x = 800 gives 2 - 1 = 1.
    r.m[3][0] = (left + right) / (left - right);
    r.m[3][1] = (top + bottom) / (bottom - top);
    r.m[3][2] = zNear / (zNear - zFar);
    return r;
}

Mat4 Mat4::PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    Mat4 r;
    r.m[0][0] = yScale / aspect;
    r.m[1][1] = yScale;
    r.m[2][2] = zFar / (zFar - zNear);
    // Copies view-space z into w, so the later divide by w shrinks distant points. The identity's
    // 1 in m[3][3] must go to 0 as well, or w would become z + 1.
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zNear * zFar / (zFar - zNear);
    r.m[3][3] = 0.0f;
    return r;
}

Mat4 Mat4::LookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
    // The eye must differ from the target and up must not be parallel to the view direction,
    // otherwise a zero vector reaches Normalize. yAxis needs no normalizing, being the cross
    // product of two perpendicular unit vectors.
    const Vec3 zAxis = Normalize(at - eye);
    const Vec3 xAxis = Normalize(Cross(up, zAxis));
    const Vec3 yAxis = Cross(zAxis, xAxis);
    // The camera axes fill the columns, which is the transposed and therefore inverse rotation.
    // The last row moves the eye to the origin along those axes.
    return Mat4(xAxis.x, yAxis.x, zAxis.x, 0.0f,  //
                xAxis.y, yAxis.y, zAxis.y, 0.0f,  //
                xAxis.z, yAxis.z, zAxis.z, 0.0f,  //
                -Dot(xAxis, eye), -Dot(yAxis, eye), -Dot(zAxis, eye), 1.0f);
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] +
                        m[i][3] * o.m[3][j];
        }
    }
    return r;
}

// Exact comparison, cell by cell: rounding differences count, and a matrix holding a NaN is
// unequal even to itself. NearlyEqual takes a tolerance instead.
bool Mat4::operator==(const Mat4& o) const {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (m[i][j] != o.m[i][j])
                return false;
        }
    }
    return true;
}

Mat4 Mat4::Transposed() const {
    Mat4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[j][i];
    }
    return r;
}

namespace {

// The 2x2 minors of the lower and upper row pairs, shared by the determinant and inverse.
struct Minors {
    // s comes from rows 0 and 1, c from rows 2 and 3. In both, indices 0 to 5 stand for the column
    // pairs 01, 02, 03, 12, 13 and 23.
    float s[6];
    float c[6];
};

Minors ComputeMinors(const float (&a)[4][4]) {
    Minors n;
    n.s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    n.s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    n.s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    n.s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    n.s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    n.s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    n.c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    n.c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    n.c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    n.c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    n.c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    n.c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    return n;
}

float DeterminantOf(const Minors& n) {
    // Laplace expansion over the top two rows: each s[i] meets c[5 - i], the minor of the two
    // columns it leaves out.
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

}  // namespace

float Mat4::Determinant() const {
    return DeterminantOf(ComputeMinors(m));
}

bool Mat4::Inverse(Mat4& out, float* determinant) const {
    const Minors n = ComputeMinors(m);
    const float det = DeterminantOf(n);
    // Reported before the singularity test, so the caller gets the value even when the inversion
    // fails.
    if (determinant)
        *determinant = det;
    // Only an exact zero or a non-finite determinant is refused; a tiny one still inverts. On
    // failure out keeps its old content.
    if (det == 0.0f || !std::isfinite(det))
        return false;
    const float k = 1.0f / det;
    const auto& a = m;
    const auto& s = n.s;
    const auto& c = n.c;
    Mat4 r;
    r.m[0][0] = (a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3]) * k;
    r.m[0][1] = (-a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3]) * k;
    r.m[0][2] = (a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3]) * k;
    r.m[0][3] = (-a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]) * k;
    r.m[1][0] = (-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1]) * k;
    r.m[1][1] = (a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1]) * k;
    r.m[1][2] = (-a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1]) * k;
    r.m[1][3] = (a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]) * k;
    r.m[2][0] = (a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0]) * k;
    r.m[2][1] = (-a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0]) * k;
    r.m[2][2] = (a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0]) * k;
    r.m[2][3] = (-a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]) * k;
    r.m[3][0] = (-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0]) * k;
    r.m[3][1] = (a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0]) * k;
    r.m[3][2] = (-a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0]) * k;
    r.m[3][3] = (a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]) * k;
    // The result is assembled in r and assigned last, so out may be the very matrix being
    // inverted.
    out = r;
    return true;
}

Mat4 Mat4::Inverted() const {
    Mat4 r;
    // A singular matrix yields the default matrix with no sign of failure; callers that must tell
    // the cases apart use Inverse.
    if (!Inverse(r))
        return Mat4();
    return r;
}

Vec4 Transform(const Vec4& v, const Mat4& m) {
    const auto& a = m.m;
    return {v.x * a[0][0] + v.y * a[1][0] + v.z * a[2][0] + v.w * a[3][0],
            v.x * a[0][1] + v.y * a[1][1] + v.z * a[2][1] + v.w * a[3][1],
            v.x * a[0][2] + v.y * a[1][2] + v.z * a[2][2] + v.w * a[3][2],
            v.x * a[0][3] + v.y * a[1][3] + v.z * a[2][3] + v.w * a[3][3]};
}

Vec3 TransformCoord(const Vec3& v, const Mat4& m) {
    const Vec4 r = Transform(Vec4(v, 1.0f), m);
    // w is 0 only for a point on a perspective camera's eye plane: leave it undivided.
    return r.w != 0.0f ? r.XYZ() / r.w : r.XYZ();
}

Vec3 TransformNormal(const Vec3& v, const Mat4& m) {
    // With w = 0 row 3 drops out, so translation has no effect. The result isn't renormalized and
    // takes on any scale in the matrix.
    return Transform(Vec4(v, 0.0f), m).XYZ();
}

bool NearlyEqual(const Mat4& a, const Mat4& b, float epsilon) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (std::fabs(a.m[i][j] - b.m[i][j]) > epsilon)
                return false;
        }
    }
    return true;
}

}  // namespace qmxmath
