#pragma once
// Angles are radians everywhere; data files that store degrees convert on load.

namespace qmxmath {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;

constexpr float ToRadian(float degrees) {
    return degrees * (kPi / 180.0f);
}
constexpr float ToDegree(float radians) {
    return radians * (180.0f / kPi);
}

}  // namespace qmxmath
