// Camera zoom: the view zooms into a point of the picture and pans there, framed by the
// panel's vignette, and zooms back out; objects revealed by "camera" fade in on the way out.
#include <algorithm>

#include "BaseBackLog.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// A null object and one without geometry both give the default vector, because dynamic_cast turns
// either into null.
qmxmath::Vec3 PositionOf(qmxgame::CBaseObject* object) {
    auto* geometry = dynamic_cast<qmxgame::CBaseGeometryObject*>(object);
    return geometry != nullptr ? geometry->GetPosition3D() : qmxmath::Vec3();
}

// Linear blend: e of 0 gives from, 1 gives to, and 0.25 lies a quarter of the way along.
qmxmath::Vec3 Mix(const qmxmath::Vec3& from, const qmxmath::Vec3& to, float e) {
    return to * e + from * (1.0f - e);
}

}  // namespace

// Serves the move at the front of mCameraMoves and leaves it in the queue. When the queue is
// empty, the kind is unknown or the zoom cannot start, the mode is popped at once, since no zoom
// would be there to end it later.
void CBaseBack::EnterCameraMoveMode(int param) {
    if (mCameraMoves.empty()) {
        PopMode(param);
        return;
    }
    const SCameraMove& move = mCameraMoves.front();
    bool started = false;
    if (move.Kind == L"start") {
        if (move.Target.empty())
            started = ZoomTo(move.Point, move.Zoom, move.FrameScale, move.Speed,
                             move.HideFrame == 0 ? 1 : 0);
        else
            started = ZoomToObject(move.Target, move.Zoom, move.FrameScale, move.Speed,
                                   move.HideFrame == 0 ? 1 : 0);
    } else if (move.Kind == L"end") {
        started = ZoomOut();
    }
    if (!started)
        PopMode(param);
}

// Starts only from state 0. The states run 0 at rest, 1 zooming in, 2 held in, 3 zooming out, and
// back to 0; UpdateZoom makes the steps from 1 to 2 and from 3 to 0.
bool CBaseBack::ZoomTo(const qmxmath::Vec3& point, float zoom, float frameScale, float speed,
                       int showFrame) {
    if (mZoomState != 0)
        return false;
    // A negative zoom divides by zero on the way; a speed of 0 or less never arrives and
    // mode 2 would hold the scene for good.
    if (zoom < 0.0f) {
        BackError(__LINE__, L"ZoomTo: zoom %f is negative, 2.0 used.", zoom);
        zoom = 2.0f;
    }
    if (speed <= 0.0f) {
        BackError(__LINE__, L"ZoomTo: speed %f never ends the zoom, 1.0 used.", speed);
        speed = 1.0f;
    }
    mWorldMatrix = qmxmath::Mat4();
    // Exactly 0 means "not given" and becomes 2.0, here and for the frame scale.
    mTargetZoom = zoom == 0.0f ? 2.0f : zoom;
    mTargetFrameScale = frameScale == 0.0f ? 2.0f : frameScale;
    mZoomState = 1;
    mZoomStart = 1.0f;
    mZoomTarget = mTargetZoom;
    mZoomCurrent = 1.0f;
    mFrameScaleStart = 2.0f;
    mFrameScaleTarget = mTargetFrameScale;
    mFrameScaleCurrent = 2.0f;
    mZoomPositionStart = qmxmath::Vec3();
    mZoomPosition = mZoomPositionStart;
    // Keeps the target on the picture: x of 700 becomes 512. The height is dropped, since the view
    // pans only in x and z.
    mZoomPositionTarget = {std::clamp(point.x, -512.0f, 512.0f), 0.0f,
                           std::clamp(point.z, -284.0f, 384.0f)};
    mFrameOffset = {0.0f, 245.0f, 0.0f};
    mZoomSpeed = speed;
    mShowFrame = showFrame;
    mZoomProgress = 0.0f;
    // A step of zero time sets up the first view and frame without moving anything; like any
    // unforced update it does nothing unless the current mode is 2.
    UpdateZoom(0.0f, 0);
    SetCameraObjectsAlpha(0.0f);
    return true;
}

// Plain objects are searched before triangles, and each kind reads its usual pointer first with
// the other as fallback. A record with neither pointer zooms to the default point; only an unknown
// name fails.
bool CBaseBack::ZoomToObject(const std::wstring& name, float zoom, float frameScale, float speed,
                             int showFrame) {
    if (mZoomState != 0)
        return false;
    qmxmath::Vec3 point;
    int index = FindObjectIndex(name);
    if (index >= 0) {
        const SRenderObject& record = mRenderObjects[index];
        if (record.Object != nullptr)
            point = PositionOf(record.Object);
        else if (record.TMesh != nullptr)
            point = record.TMesh->GetPosition3D();
    } else {
        index = FindTriangleIndex(name);
        if (index < 0)
            return false;
        const SRenderObject& record = mRenderObjects[index];
        if (record.TMesh != nullptr)
            point = record.TMesh->GetPosition3D();
        else if (record.Object != nullptr)
            point = PositionOf(record.Object);
    }
    ZoomTo(point, zoom, frameScale, speed, showFrame);
    SetCameraObjectsAlpha(0.0f);
    return true;
}

// Works only from the held state, so an "end" during another zoom does not start. The way out
// begins at the stored targets and at the position BuildZoomView has clamped, so the picture does
// not jump.
bool CBaseBack::ZoomOut() {
    if (mZoomState != 2)
        return false;
    mZoomState = 3;
    mZoomStart = mTargetZoom;
    mZoomTarget = 1.0f;
    mZoomCurrent = mTargetZoom;
    mFrameScaleStart = mTargetFrameScale;
    mFrameScaleTarget = 2.0f;
    mFrameScaleCurrent = mTargetFrameScale;
    mZoomPositionStart = mZoomPosition;
    mZoomPositionTarget = qmxmath::Vec3();
    mZoomProgress = 0.0f;
    UpdateZoom(0.0f, 0);
    return true;
}

void CBaseBack::UpdateZoom(float dt, int force) {
    if (force == 0 && GetModeType() != 2)
        return;
    // Small zooms travel less, so they take less time.
    const float step = mTargetZoom < 2.0f ? dt * 2.0f / mTargetZoom : dt;
    mZoomProgress += mZoomSpeed * step;
    const auto placeFrame = [this](float alpha, float scale) {
        if (mLupaObject == nullptr)
            return;
        mLupaObject->SetAlpha(alpha);
        mLupaObject->SetScale({scale, 1.0f, scale});
    };
    if (mZoomState == 1) {
        // Zooming in ends at progress 0.5, so e is doubled to cover 0 to 1. Zooming out runs to
        // 1.0 and takes twice as long at the same speed.
        const float e = 2.0f * mZoomProgress;
        if (mZoomProgress >= 0.5f) {
            // Sets the exact targets, because the last step usually overshoots 0.5.
            placeFrame(1.0f, mFrameScaleTarget);
            mFrameScaleCurrent = mFrameScaleTarget;
            mZoomCurrent = mZoomTarget;
            mZoomPosition = mZoomPositionTarget;
            mZoomState = 2;
            // A forced update may run outside mode 2, where popping would remove some other mode.
            if (force == 0)
                PopMode(0);
        } else {
            mZoomCurrent = e * mZoomTarget + (1.0f - e) * mZoomStart;
            mFrameScaleCurrent = e * mFrameScaleTarget + (1.0f - e) * mFrameScaleStart;
            mZoomPosition = Mix(mZoomPositionStart, mZoomPositionTarget, e);
            placeFrame(e, mFrameScaleCurrent);
        }
        BuildZoomView(true);
    } else if (mZoomState == 3) {
        const float e = mZoomProgress;
        if (mZoomProgress >= 1.0f) {
            placeFrame(0.0f, 2.0f);
            SetCameraObjectsAlpha(1.0f);
            // Must follow the full alpha above: it empties mCameraObjects, the list of what was
            // revealed.
            FinishCameraObjects();
            mZoomCurrent = 1.0f;
            mZoomPosition = qmxmath::Vec3();
            mZoomState = 0;
            PopMode(0);
        } else {
            // Revealed objects are whole by half the way out.
            SetCameraObjectsAlpha(std::min(2.0f * e, 1.0f));
            mZoomCurrent = e * mZoomTarget + (1.0f - e) * mZoomStart;
            mFrameScaleCurrent = e * mFrameScaleTarget + (1.0f - e) * mFrameScaleStart;
            mZoomPosition = Mix(mZoomPositionStart, mZoomPositionTarget, e);
            placeFrame(1.0f - e, mFrameScaleCurrent);
        }
        BuildZoomView(false);
    }
}

// Turns the current zoom and position into the scene's world matrix. The clamped position is
// written back to mZoomPosition, which is where ZoomOut later starts.
void CBaseBack::BuildZoomView(bool moveFrame) {
    const float zoom = mZoomCurrent;
    // The picture's edge never shows: the view stops short of it by the zoom.
    const float f = 1.0f - 1.0f / zoom;
    const float x = std::clamp(mZoomPosition.x, -512.0f * f, 512.0f * f);
    const float z = std::clamp(mZoomPosition.z, -270.0f * f, 384.0f * f);
    if (moveFrame) {
        // What the clamp takes from the view is given to the frame. For a target x of 400 at zoom
        // 2 the view stops at 256 and the frame moves by (400 - 256) * 2 = 288, so it still
        // surrounds the target.
        if (x != mZoomPosition.x)
            mFrameOffset.x = (mZoomPosition.x - x) * zoom;
        if (z != mZoomPosition.z)
            mFrameOffset.z = (mZoomPosition.z - z) * zoom;
    }
    mZoomPosition.x = x;
    mZoomPosition.z = z;
    if (mLupaObject != nullptr)
        mLupaObject->SetPosition3D(mFrameOffset);
    mWorldMatrix = qmxmath::Mat4();
    mWorldMatrix(0, 0) = zoom;
    mWorldMatrix(2, 2) = zoom;
    // The shift is scaled by the zoom so that the chosen point lands in the middle. Region scenes
    // sit 50 further along z.
    mWorldMatrix(3, 0) = -x * zoom;
    mWorldMatrix(3, 2) = -z * zoom + (IsRegionScene() ? 50.0f : 0.0f);
    UpdateWorldMatrices();
}

// Tells the episode about each revealed complex object whose first piece is in state 1, then
// forgets the whole list. Entries of another kind, or without a matching record, are dropped
// without a call.
void CBaseBack::FinishCameraObjects() {
    for (const SCameraObject& entry : mCameraObjects) {
        if (entry.Kind != L"complex" || mEpisod == nullptr)
            continue;
        const auto objects = mComplexLogic.find(entry.Prefix);
        if (objects == mComplexLogic.end())
            continue;
        for (const SLogicComplexObject& complex : objects->second)
            if (complex.Name == entry.Name) {
                if (!complex.pieces.empty() && IsValidIndex(complex.pieces.front().ind) &&
                    mRenderObjects[complex.pieces.front().ind].State == 1)
                    mEpisod->OnComplexObjectActive(entry.Name);
                break;
            }
    }
    mCameraObjects.clear();
}

// Stops a zoom at any point without animation and drops every mode, not just the camera's. Unlike
// ResetZoom, it pushes the restored matrix on to the objects and keeps mCameraObjects.
void CBaseBack::CancelZoom() {
    mTargetZoom = 1.0f;
    mTargetFrameScale = 1.0f;
    mZoomState = 0;
    mCameraMoves.clear();
    mWorldMatrix = qmxmath::Mat4();
    UpdateWorldMatrices();
    mModes.clear();
    mInputBlockCount = 0;
    // The modes go without their leave steps, so nothing lowers what their entries raised:
    // a count left up would keep the scene busy, and the menus shut, until the next entry.
    mBusyCount = 0;
}

// Clears only the zoom's own data; modes, counters and the objects' matrices stay as they are, so
// it does not replace CancelZoom in a running scene.
void CBaseBack::ResetZoom() {
    mWorldMatrix = qmxmath::Mat4();
    mZoomState = 0;
    mTargetZoom = 1.0f;
    mTargetFrameScale = 1.0f;
    mCameraObjects.clear();
    mCameraMoves.clear();
}
