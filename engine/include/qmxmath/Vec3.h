/*
 * A three-component float vector with the products, lengths and interpolation built on its
 * component-wise operators. Dot is the base of LengthSq and Length, and Length in turn serves
 * Distance and Normalize. The functions that need a square root are plain inline, the rest
 * constexpr.
 */
#pragma once
#include <cmath>

namespace qmxmath {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor is not checked: zero gives infinities or NaNs, so callers test it first, as
    // Normalize does.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    constexpr Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}
constexpr float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the arguments sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), swapped it
// gives (0, 0, -1).
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Enough for comparing lengths without a square root: (3, 4, 0) gives 25 where Length gives 5.
constexpr float LengthSq(const Vec3& v) {
    return Dot(v, v);
}
inline float Length(const Vec3& v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(const Vec3& a, const Vec3& b) {
    return Length(b - a);
}
// A zero vector stays zero rather than turning into NaNs.
inline Vec3 Normalize(const Vec3& v) {
    const float length = Length(v);
    // The comparison is also false for a NaN length, so such a vector becomes zero too.
    return length > 0.0f ? v / length : Vec3{};
}
constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

}  // namespace qmxmath
