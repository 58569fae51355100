/*
 * Shakes the camera during a ride, draws six lift videos in place of their scene records, and
 * extends pause, resume and stop to the ride's sounds. The a_back_start action looks up the videos
 * that RenderObject, PauseScene and ResumeScene use, so it has to run before those can act on
 * them. Two further actions start and wind down the shake through mJitter and mStopping, which
 * UpdateLevel turns into camera offsets ahead of the base update. PointHintAt redirects hints for
 * two portals whose saved state is not 1.
 */
#include "Levels/Level_7.h"

#include <cmath>

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Player/SUserInfo.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace {
// Targets per second: a new shake target comes due every 0.05 s.
constexpr float kLevel7Rate = 20.0f;
constexpr float kLevel7Radius = 10.0f;
// Extra zoom per unit of offset: an offset of length 10 gives 1 + 0.0016 * 10 = 1.016.
constexpr float kLevel7Zoom = 0.0016f;
}  // namespace

const std::array<const wchar_t*, CLevel_7::kVideos> CLevel_7::kVideoNames = {
    L"A_lift_up_mini_video",        L"A_LiftUp_video",
    L"A_lift_down_mini_video",      L"A_LiftDown_video",
    L"A_lift_hell_down_mini_video", L"A_LiftHell_video"};
const std::array<const wchar_t*, 3> CLevel_7::kSoundNames = {
    L"07_Lift_podnimaetsya", L"07_Lift_opuskaetsya", L"07_Lift_lomaetsya"};

CLevel_7::CLevel_7(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_7::~CLevel_7() {
    Release();
}

int CLevel_7::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mJitter = 0;
        for (int n = 0; n < kVideos; ++n) {
            SetCustomRender(kVideoNames[n], 1);
            // The cast gives null for an object that is no video; RenderObject then leaves that
            // record to the base class.
            mVideos[n] = dynamic_cast<qmxgame::CVideoObject3D*>(GetObject(kVideoNames[n]));
        }
    } else if (SameName(name, L"B7_statr_jitter")) {
        mStopping = 0;
        mJitter = 1;
        mPrevious = {0.0f, 0.0f, 0.0f};
        mNext = {0.0f, 0.0f, 0.0f};
        mPhase = 0.0f;
    } else if (SameName(name, L"B7_stop_jitter")) {
        // The shake is not cut off here. At the next target change UpdateLevel heads for zero
        // offset, and the change after that leaves both ends at zero, which clears mJitter.
        mStopping = 1;
    }
    return 1;
}

void CLevel_7::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mJitter == 1) {
        mPhase += kLevel7Rate * dt;
        if (mPhase > 1.0f) {
            // Dropping the whole part keeps the overshoot: 1.3 goes on as 0.3. A long frame that
            // reaches 2.6 goes on as 0.6 with a single change of target.
            mPhase -= static_cast<float>(static_cast<int>(mPhase));
            mPrevious = mNext;
            mNext =
                mStopping == 1 ? qmxmath::Vec3{0.0f, 0.0f, 0.0f} : RandomShakeTarget(kLevel7Radius);
        }
        const qmxmath::Vec3 offset{mPrevious.x + mPhase * (mNext.x - mPrevious.x), 0.0f,
                                   mPrevious.z + mPhase * (mNext.z - mPrevious.z)};
        // Once at rest on the last target the ride's jitter is over.
        if (mStopping == 1 && offset.x == mNext.x && offset.z == mNext.z)
            mJitter = 0;
        mCamera.OffsetX = offset.x;
        mCamera.OffsetZ = offset.z;
        mCamera.Zoom = 1.0f + kLevel7Zoom * std::sqrt(offset.x * offset.x + offset.z * offset.z);
        mCamera.Apply(*this);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_7::RenderObject(SRenderObject& record) {
    for (int n = 0; n < kVideos; ++n)
        if (SameName(record.NameModel, kVideoNames[n]) && mVideos[n] != nullptr) {
            mVideos[n]->Render();
            return;
        }
    CBaseLevel::RenderObject(record);
}

void CLevel_7::PauseScene() {
    for (qmxgame::CVideoObject3D* video : mVideos)
        if (video != nullptr && !video->IsStopped())
            video->Pause();
    if (qmxsound::CSoundSystem* sound =
            mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr)
        for (const wchar_t* name : kSoundNames)
            sound->Pause(name);
    CBaseLevel::PauseScene();
}

// Uses the same IsStopped test as PauseScene, so a stopped video is not set going by a resume.
void CLevel_7::ResumeScene() {
    for (qmxgame::CVideoObject3D* video : mVideos)
        if (video != nullptr && !video->IsStopped())
            video->UnPause();
    if (qmxsound::CSoundSystem* sound =
            mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr)
        for (const wchar_t* name : kSoundNames)
            sound->Resume(name);
    CBaseLevel::ResumeScene();
}

void CLevel_7::StopScene() {
    if (qmxsound::CSoundSystem* sound =
            mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr)
        for (const wchar_t* name : kSoundNames)
            sound->Stop(name, 0.0f);
    CBaseLevel::StopScene();
}

// While the portal's saved state is not 1, the hint goes to the matching button instead, and the
// caller's object and flight are dropped. An index outside the record list goes to the base class
// unchanged.
void CLevel_7::PointHintAt(int record, qmxgame::CBaseGeometryObject* object, int flight) {
    const std::vector<SRenderObject>& records = GetRenderObjects();
    if (record >= 0 && record < static_cast<int>(records.size())) {
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        const std::wstring_view name = records[static_cast<size_t>(record)].NameModel;
        if (name == L"PO_B7Back8" && store.GetSimpleState(L"portal", L"B7Back8") != 1) {
            CBaseLevel::PointHintAt(FindObjectIndex(L"S_KnopkaPush1"), nullptr, 0);
            return;
        }
        if (name == L"PO_B7Back4" && store.GetSimpleState(L"portal", L"B7Back4") != 1) {
            CBaseLevel::PointHintAt(FindObjectIndex(L"S_KnopkaPush2"), nullptr, 0);
            return;
        }
    }
    CBaseLevel::PointHintAt(record, object, flight);
}
