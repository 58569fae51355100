#pragma once
// A family of numbered ambient sounds a scene plays one at a time at random intervals
// ("gull_01" ... "gull_04"), and the volume a scene wants for a global ambient sound.
#include <string>

struct SAmbientSoundGroup {
    std::wstring Name;
    int Count = 0;
    float MinTime = 0.0f;
    float MaxTime = 0.0f;
    float Interval = 0.0f;
    // Seconds since the group last played.
    float Countdown = 0.0f;
    float Volume = 1.0f;
};

struct SGlobalAmbientVolume {
    std::wstring Name;
    float Volume = 1.0f;
};
