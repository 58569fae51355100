#pragma once
// Items the player drags aside in the pond and pile mini-games. A push sets an item
// moving and knocks its neighbours; damping stops it. The pond's items also drift on the
// water. Each of those scene classes keeps its items in a static array, built before the
// entry; a record needs no clean-up.
#include <cstdint>

#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

// What every pushed item has; the pile of CLevel_48_1 keeps only this.
struct SPushedItem {
    qmxmath::Vec3 Impulse;  // push acceleration, decays each step
    qmxmath::Vec3 Velocity;
    qmxmath::Vec3 Position;
    qmxgame::CStaticObject3D* Model = nullptr;      // not owned
    qmxgame::CTriangleObject3D* HitMesh = nullptr;  // not owned
    int32_t Grabbed = 0;  // the mouse went down on it and has not pushed it yet
    qmxmath::Vec3 GrabPoint;
    // Square of the model's X-Z bounding-box diagonal, taken when the model is set.
    float Reach = 0.0f;
    qmxmath::Vec3 LastPosition;
};

// A pond item; the drift values are drawn for every record when the scene starts.
struct SFloatingItem : SPushedItem {
    int32_t Drifting = 0;  // leaves, feathers, the lily
    float DriftAmplitudeX = 0.0f;
    float DriftAmplitudeZ = 0.0f;
    float DriftRateX = 0.0f;
    float DriftRateZ = 0.0f;
    float DriftPhaseX = 0.0f;
    float DriftPhaseZ = 0.0f;
    qmxmath::Vec3 DriftCentre;
    qmxmath::Vec3 DriftOffset;
};
