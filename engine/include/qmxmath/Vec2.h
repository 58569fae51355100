/*
 * A two-component float vector whose compound assignments, left-hand scaling, length and
 * interpolation all build on the component-wise operators of the struct.
 */
#pragma once
#include <cmath>

namespace qmxmath {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(const Vec2& o) { return *this = *this + o; }
    constexpr Vec2& operator-=(const Vec2& o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison per component: 0.0 equals -0.0, and a NaN makes a vector unequal even to
    // itself.
    constexpr bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}
constexpr float Dot(const Vec2& a, const Vec2& b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(const Vec2& v) {
    return std::sqrt(Dot(v, v));
}
// t is not clamped: from (0, 0) to (10, 20), 0.5 gives (5, 10) and 1.5 runs on to (15, 30).
constexpr Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * t;
}

}  // namespace qmxmath
