/*
 * Runs a puzzle of five linked sliders that are dragged up and down until all are near their
 * target heights. Setup binds the models and takes the targets from where the scene placed them,
 * after which OnAction moves the sliders to their start heights. UpdateLevel runs DragStep or
 * SkipStep depending on mState, and both end in Complete. Glows and stop flashes are updated in
 * every state, then drawn by RenderObject at one marker.
 */
#include "Levels/Level_26_MG.h"

#include <algorithm>
#include <cmath>

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace level_26_mg {

struct SSliderSetup {
    int number;  // of the marker's models and stops
    float lowerLimit;
    float upperLimit;
    float start;  // NAN: starts on its target
};

// The row order matters, not just the numbers: dragging a slider also moves all sliders in earlier
// rows. Row 0 uses the models numbered 4, for example, and moves along with any other.
const SSliderSetup kSliderSetups[CLevel_26_MG::kSliders] = {
    {4, -53.0f, 231.0f, 80.0f}, {5, -40.0f, 226.0f, 10.0f}, {2, -30.0f, 223.0f, NAN},
    {1, -11.0f, 215.0f, 20.0f}, {3, -8.0f, 210.0f, 200.0f},
};

// Accepts a missing object, so callers need no test of their own.
void SetZ(qmxgame::CBaseGeometryObject* object, float z) {
    if (object != nullptr)
        object->SetPositionZ3D(z);
}

}  // namespace level_26_mg

// A time of 0 means idle. A flash already running is left alone, so pushing against a stop for
// many frames does not keep restarting it.
void CLevel_26_MG::SStopFlash::Flash() {
    if (t == 0.0f)
        t = 0.0001f;
}

void CLevel_26_MG::SStopFlash::Update(float dt) {
    if (t <= 0.0f)
        return;
    t += dt;
    if (t > 1.0f) {
        t = 0.0f;
        if (glow != nullptr)
            glow->SetAlpha(0.0f);
    }
}

// A one-second flash peaking halfway.
void CLevel_26_MG::SStopFlash::Render() {
    if (t <= 0.0f || glow == nullptr)
        return;
    // The curve 4t(1 - t) gives 0.75 at t = 0.25, 1 at 0.5 and 0.75 again at 0.75.
    glow->SetAlpha(std::clamp(4.0f * t * (1.0f - t), 0.0f, 1.0f));
    glow->Render();
}

// The model's z is the slider's height; no separate copy is kept. SetHeight moves the glow and the
// click mesh along with it.
float CLevel_26_MG::SSlider::Height() const {
    return model != nullptr ? model->GetPosition3D().z : 0.0f;
}

void CLevel_26_MG::SSlider::SetHeight(float z) {
    level_26_mg::SetZ(model, z);
    level_26_mg::SetZ(glow, z);
    level_26_mg::SetZ(mesh, z);
}

bool CLevel_26_MG::SSlider::NearTarget() const {
    return std::fabs(Height() - target) < 5.0f;
}

// This is more than a query: a refused height also flashes the stop that was hit. A height exactly
// on a limit is still allowed.
bool CLevel_26_MG::SSlider::Allows(float z) {
    if (z > upperLimit) {
        if (upper != nullptr)
            upper->Flash();
        return false;
    }
    if (z < lowerLimit) {
        if (lower != nullptr)
            lower->Flash();
        return false;
    }
    return true;
}

CLevel_26_MG::CLevel_26_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_26_MG::~CLevel_26_MG() {
    Release();
}

int CLevel_26_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"S_BybenchikNiz_01", 1);
        mDragged = -1;
        // Setup must run before the start heights are set, because it reads each target from the
        // model's current height.
        Setup();
        mState = kInactive;
        for (int i = 0; i < kSliders; ++i) {
            const float start = level_26_mg::kSliderSetups[i].start;
            // NAN never compares equal to anything, so it has to be detected with isnan. That
            // slider simply stays on its target height.
            mSliders[i].SetHeight(std::isnan(start) ? mSliders[i].target : start);
        }
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"push", L"B26Samolet") == 3)
            mState = kPlaying;
    } else if (SameName(name, L"a_b26_start_mg")) {
        mState = kPlaying;
    } else if (SameName(name, L"a_skip")) {
        mState = kSkip;
        mSkip = 0.0f;
        // Remembers where each slider stands, so that SkipStep can move it evenly from there.
        for (SSlider& slider : mSliders)
            slider.skipStart = slider.Height();
    }
    return 1;
}

void CLevel_26_MG::Setup() {
    for (int n = 1; n <= kSliders; ++n) {
        // Stops are stored by their number, and all are bound before the sliders below take
        // pointers to them.
        SStopFlash& upper = mUpperStops[n - 1];
        upper = SStopFlash();
        upper.model = GetStaticObject(qmxcore::FormatWide(L"S_BybenchikVerh_%.2d", n));
        upper.glow = GetStaticObject(qmxcore::FormatWide(L"S_PodsvetkaBybenhikV_%.2d", n));
        level_26_mg::SetZ(upper.model, kUpperStopZ);
        level_26_mg::SetZ(upper.glow, kUpperStopZ);
        SStopFlash& lower = mLowerStops[n - 1];
        lower = SStopFlash();
        lower.model = GetStaticObject(qmxcore::FormatWide(L"S_BybenchikNiz_%.2d", n));
        lower.glow = GetStaticObject(qmxcore::FormatWide(L"S_PodsvetkaBybenhikNiz_%.2d", n));
        level_26_mg::SetZ(lower.model, kLowerStopZ);
        level_26_mg::SetZ(lower.glow, kLowerStopZ);
    }
    for (int i = 0; i < kSliders; ++i) {
        const level_26_mg::SSliderSetup& setup = level_26_mg::kSliderSetups[i];
        SSlider& slider = mSliders[i];
        slider = SSlider();
        slider.model = GetStaticObject(qmxcore::FormatWide(L"S_Samolet_%.2d", setup.number));
        slider.glow = GetStaticObject(qmxcore::FormatWide(L"S_PodsvetkaRubin_%.2d", setup.number));
        slider.mesh = GetTMesh(qmxcore::FormatWide(L"TM_Samolet_%.2d", setup.number));
        slider.upper = &mUpperStops[setup.number - 1];
        slider.lower = &mLowerStops[setup.number - 1];
        // The scene holds the solved position, so the height found here is the goal. Calling this
        // after the sliders have moved would record wrong targets.
        slider.target = slider.Height();
        slider.upperLimit = setup.upperLimit;
        slider.lowerLimit = setup.lowerLimit;
        if (slider.glow != nullptr)
            slider.glow->SetAlpha(0.0f);
    }
}

void CLevel_26_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mState == kPlaying)
        DragStep(cursor);
    else if (mState == kSkip)
        SkipStep(dt);
    for (SSlider& slider : mSliders) {
        GlowStep(slider, dt);
        if (slider.upper != nullptr)
            slider.upper->Update(dt);
        if (slider.lower != nullptr)
            slider.lower->Update(dt);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

// Takes hold of a slider on a click, then on each frame moves it and all earlier ones by the
// pointer's change in z, provided every one of them stays within its limits.
void CLevel_26_MG::DragStep(qmxgame::CMouseCursor* cursor) {
    if (cursor == nullptr)
        return;
    const Vec3 point = CursorPoint(cursor);
    if (mDragged < 0) {
        for (int i = 0; i < kSliders; ++i) {
            if (!PointOnMesh(mSliders[i].mesh, point))
                continue;
            cursor->SetCursor(L"cur_click", 0);
            if (!LeftButton(mGameCore, 1))
                continue;
            PlaySound(L"26_Beremsya_za_samoletik", 1.0f, 0.0f, 1);
            mDragged = i;
            mGrab = point;
            const Vec3 at =
                mSliders[i].model != nullptr ? mSliders[i].model->GetPosition3D() : Vec3{};
            mGrabOffset = at - point;
        }
    }
    if (mDragged < 0)
        return;
    if (LeftButton(mGameCore, 4)) {
        PlaySound(L"26_Otpuskaem_samoletik", 1.0f, 0.0f, 1);
        mDragged = -1;
        return;
    }
    // mGrab is updated on every frame, so this is the movement since the last frame and not since
    // the drag began.
    const float delta = point.z - mGrab.z;
    bool passed = true;
    // All affected sliders are tested before any is moved, so they move together or not at all.
    // The loop goes on after a refusal so that each blocked slider flashes its stop. Slider 0 at
    // 80 with a delta of 160 would reach 240, above its limit of 231, and would hold the others
    // back.
    for (int i = 0; i <= mDragged; ++i)
        if (!mSliders[i].Allows(mSliders[i].Height() + delta)) {
            PlaySound(L"26_Camoletiki_uperlis", 1.0f, 0.0f, 0);
            passed = false;
        }
    // The pointer only moves up and down while dragging, and stays put on a refused move.
    Vec3 next = mGrab;
    if (passed) {
        for (int i = 0; i <= mDragged; ++i)
            mSliders[i].SetHeight(mSliders[i].Height() + delta);
        next = {mGrab.x, point.y, point.z};
    }
    // Checked during the drag itself, so the game ends as soon as the heights fit, without waiting
    // for a release.
    if (AllNear())
        Complete();
    // The pointer and mGrab must get the same point. After a refused move both go back to the old
    // one, so the refused distance is not counted again on the next frame.
    cursor->SetPosition3D(next, 1);
    mGrab = next;
}

void CLevel_26_MG::SkipStep(float dt) {
    mSkip += dt;
    // Moves every slider to its target within one second. A slider going from 20 to 60 is at 30
    // after a quarter of it. From 1 on the target itself is used, so a long last frame cannot
    // overshoot.
    for (SSlider& slider : mSliders)
        slider.SetHeight(mSkip >= 1.0f
                             ? slider.target
                             : slider.skipStart + (slider.target - slider.skipStart) * mSkip);
    if (mSkip >= 1.0f)
        Complete();
}

// A marker resting near its target lights its glow in a third of a second; away, it fades.
void CLevel_26_MG::GlowStep(SSlider& slider, float dt) {
    if (slider.glow == nullptr)
        return;
    const float alpha = slider.glow->GetAlpha();
    if (slider.NearTarget()) {
        if (alpha > 1.0f) {
            slider.glow->SetAlpha(1.0f);
        } else if (alpha < 1.0f && mState != kInactive) {
            PlaySound(L"26_Zagorelsya_kristall", 1.0f, 0.0f, 0);
            slider.glow->SetAlpha(std::min(1.0f, alpha + 3.0f * dt));
        }
    } else if (alpha > 0.0f) {
        slider.glow->SetAlpha(std::max(0.0f, alpha - dt));
    }
}

bool CLevel_26_MG::AllNear() const {
    for (const SSlider& slider : mSliders)
        if (!slider.NearTarget())
            return false;
    return true;
}

void CLevel_26_MG::Complete() {
    // Leaving the playing or skipping state keeps UpdateLevel from reaching this again and running
    // the action twice.
    mState = kInactive;
    RunAction(L"a_Back_26_MG_complete", 0, nullptr, -1);
}

void CLevel_26_MG::RenderObject(SRenderObject& record) {
    // The base class draws the record first, so the flashes and glows come on top of it.
    CBaseLevel::RenderObject(record);
    if (!SameName(record.NameModel, L"S_BybenchikNiz_01"))
        return;
    for (SSlider& slider : mSliders) {
        if (slider.upper != nullptr)
            slider.upper->Render();
        if (slider.lower != nullptr)
            slider.lower->Render();
        if (slider.glow != nullptr)
            slider.glow->Render();
    }
}
