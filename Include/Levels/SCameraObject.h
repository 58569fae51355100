#pragma once
// The camera list (objects a zoom-out reveals) and the queued camera moves of a scene.
#include <string>

#include "qmxmath/Vec3.h"

struct SCameraObject {
    std::wstring Kind;  // "simple", "complex" or "object"
    std::wstring Prefix;
    std::wstring Name;
};

struct SCameraMove {
    std::wstring Kind;  // "start" or "end"
    std::wstring EndAction;
    std::wstring Target;
    qmxmath::Vec3 Point;
    float Zoom = 0.0f;
    float FrameScale = 0.0f;
    float Speed = 0.0f;
    int HideFrame = 0;
};
