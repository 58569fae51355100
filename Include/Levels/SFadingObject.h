#pragma once
// A scene object whose alpha is animated after an alpha keyword ("alpha+_0.5").
#include <cstdint>

struct SFadingObject {
    int32_t Record = -1;
    int32_t Direction = 0;  // 0 fading in, 1 fading out
    float Alpha = 0.0f;
    float Elapsed = 0.0f;
    float Duration = 1.0f;
    int32_t Active = 1;
};
