#pragma once
// Attention effects of interactive objects: a zone sparkle bursts now and then over a
// clickable zone; a highlight makes an object's selection model glow and pulse.
#include <cstdint>

struct SZoneSparkle {
    int32_t Record = -1;
    int32_t Flag = 0;  // 1 find-like zones, 0 hidden-object zones
    int32_t Stage = 0;
    float Timer = 0.0f;
    int32_t Emiter = -1;
};

struct SHighlight {
    // 0 idle, 1 fading in, 2 lit, -1 fading out, -2 fading out to be removed
    int32_t State = 0;
    float Phase = 0.0f;
    float PulseTimer = 0.0f;
    float Intensity = 0.0f;
    float Pulse = 0.0f;
    int32_t Key = -1;
    int32_t Selection = -1;
    int32_t LitRequest = 0;
    int32_t Reserved = 0;
    int32_t FlashCount = 0;
    float Alpha = 1.0f;
    float PulseDirection = 1.0f;
};
