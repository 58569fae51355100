/*
 * Moves a position along a path of points in straight lines, one segment per unit of mT, which
 * grows by dt times mSpeed. LoadFromModel copies the points out of a model that is then freed,
 * ToStart goes back to the first point, and Update moves only in kStateForward.
 */
#include "Objects/MultiPointsInterpolator.h"

#include <memory>

#include "qmxcore/DebugLog.h"
#include "qmxgame/PointObject3D.h"

MultiPointsInterpolator::MultiPointsInterpolator() {
    Reset();
}

int MultiPointsInterpolator::LoadFromModel(const wchar_t* file, const wchar_t* model,
                                           qmxgame::CGameCore* gameCore) {
    auto points = std::make_unique<qmxgame::CPointObject3D>(gameCore);
    if (points->LoadModel(file, model, 9, 0) == 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, "Source/Objects/MultiPointsInterpolator",
                            __LINE__, L"Loading %s from %s", model != nullptr ? model : L"",
                            file != nullptr ? file : L"");
        return 0;
    }
    // The old path is cleared only after the model has loaded, so a failure leaves it as it was.
    mPoints.clear();
    const int count = points->GetCountPoint();
    for (int i = 0; i < count; ++i)
        mPoints.push_back(points->GetPoint(i));
    Reset();
    return 1;
}

int MultiPointsInterpolator::Reset() {
    mSpeed = 1.0f;
    // With no points ToStart leaves mSegment at -1 and returns 0.
    mSegment = -1;
    return ToStart();
}

int MultiPointsInterpolator::ToStart() {
    mT = 0.0f;
    mState = kStateStart;
    if (!mPoints.empty()) {
        mSegment = 0;
        mPosition = mPoints[0];
    }
    return static_cast<int>(mPoints.size());
}

void MultiPointsInterpolator::Update(float dt) {
    const int count = static_cast<int>(mPoints.size());
    if (count == 0 || mState != kStateForward || mSegment < 0 || mSegment >= count)
        return;
    mT += dt * mSpeed;
    const bool hasNext = mSegment + 1 < count;
    if (hasNext)
        mPosition = mPoints[mSegment] * (1.0f - mT) + mPoints[mSegment + 1] * mT;
    if (mT < 1.0f)
        return;
    // The remainder carries over: an mT of 1.25 starts the next segment at 0.25.
    mT -= 1.0f;
    if (mSegment + 2 < count) {
        ++mSegment;
        return;
    }
    // The run ends on the last point; a one-point path has no point after it to take.
    mState = kStateEnd;
    mT = 0.0f;
    mPosition = mPoints[hasNext ? mSegment + 1 : mSegment];
}
