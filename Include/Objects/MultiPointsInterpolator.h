#pragma once
// Moves a position along the points of a point model, straight from point to point, at a speed
// counted in path segments per second. Scene classes load the points, start the run, update it
// with the frame time and place their effect at the position.
#include <vector>

#include "qmxmath/Vec3.h"

namespace qmxgame {
class CGameCore;
}

class MultiPointsInterpolator {
public:
    static constexpr int kStateStart = 0;
    static constexpr int kStateEnd = 1;
    static constexpr int kStateForward = 2;

    MultiPointsInterpolator();

    // 1 with the model's points in their order; 0 (logged) when the model does not load, the
    // points staying as they were.
    int LoadFromModel(const wchar_t* file, const wchar_t* model, qmxgame::CGameCore* gameCore);
    // Back to the first point at speed 1; the number of points.
    int Reset();
    // Back to the first point, the speed kept; the number of points.
    int ToStart();
    void SetSpeed(float segmentsPerSecond) { mSpeed = segmentsPerSecond; }
    void PlayForward() { mState = kStateForward; }
    void Update(float dt);
    qmxmath::Vec3 GetPosition() const { return mPosition; }

    int GetState() const { return mState; }
    int GetSegment() const { return mSegment; }
    float GetT() const { return mT; }
    float GetSpeed() const { return mSpeed; }
    const std::vector<qmxmath::Vec3>& GetPoints() const { return mPoints; }
    void SetPoints(std::vector<qmxmath::Vec3> points) { mPoints = std::move(points); }

private:
    std::vector<qmxmath::Vec3> mPoints;
    qmxmath::Vec3 mPosition;
    int mState = kStateStart;
    float mT = 0.0f;
    float mSpeed = 1.0f;
    int mSegment = -1;
};
