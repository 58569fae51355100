/*
 * Draws two light and two dark videos itself and fades the dark pair in and out. The a_back_start
 * action takes over their rendering and resets the fade; a later action sets mRunning, and
 * UpdateRegion then moves mAlpha up and back down, running one action at each end. RenderObject
 * reads mStep, mRunning and mAlpha to decide which pair is drawn.
 */
#include "Regions/Region_15_4.h"

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Player/SUserInfo.h"
#include "qmxgame/VideoObject3D.h"

namespace {
// Alpha change per unit of dt: going from 0 to 1 takes 1 / 0.5 = 2 units, coming back takes 1 / 2
// = 0.5.
constexpr float kRegion154FadeIn = 0.5f;
constexpr float kRegion154FadeOut = 2.0f;
}  // namespace

// The order matters: RenderObject treats indexes 0 and 1 as the light pair and the later ones as
// the dark pair.
const std::array<const wchar_t*, CRegion_15_4::kVideos> CRegion_15_4::kVideoNames = {
    L"A_VideoLigth", L"A_VideoVentilatorLight", L"A_VideoDark", L"A_VideoVentilatorDark"};

CRegion_15_4::CRegion_15_4(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_15_4::~CRegion_15_4() {
    Release();
}

int CRegion_15_4::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        for (int n = 0; n < kVideos; ++n) {
            SetCustomRender(kVideoNames[n], 1);
            mVideos[n] = dynamic_cast<qmxgame::CVideoObject3D*>(GetObject(kVideoNames[n]));
        }
        mAlpha = 0.0f;
        mRunning = 0;
        mStep = 0;
    } else if (SameName(name, L"B15_R4_start_dark_video")) {
        mRunning = 1;
    } else if (SameName(name, L"close_region")) {
        mRunning = 0;
        for (const wchar_t* video : kVideoNames)
            SetCustomRender(video, 0);
        // With the pig taken, both ends of the fade come at once, however far it got.
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B15_R4_take_pig") == 1) {
            RunAction(L"B15_R4_show_static", 0, nullptr, -1);
            RunAction(L"B15_R4_open_find", 0, nullptr, -1);
        }
    }
    return 1;
}

int CRegion_15_4::UnLoad(uint32_t flags) {
    mRunning = 0;
    // With the pointers cleared, the null test in RenderObject passes these records on to the base
    // class.
    mVideos = {};
    return CBaseRegion::UnLoad(flags);
}

void CRegion_15_4::UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) {
    if (mRunning != 0) {
        if (mStep == 0) {
            mAlpha += kRegion154FadeIn * dt;
            if (mAlpha > 1.0f) {
                mAlpha = 1.0f;
                RunAction(L"B15_R4_show_static", 0, nullptr, -1);
                mStep = 1;
            }
        } else if (mStep == 1) {
            mAlpha -= kRegion154FadeOut * dt;
            if (mAlpha < 0.0f) {
                mAlpha = 0.0f;
                RunAction(L"B15_R4_open_find", 0, nullptr, -1);
                mStep = 2;
                mRunning = 0;
            }
        }
    }
    CBaseRegion::UpdateRegion(dt, cursor);
}

void CRegion_15_4::RenderObject(SRenderObject& record) {
    for (int n = 0; n < kVideos; ++n) {
        if (!SameName(record.NameModel, kVideoNames[n]) || mVideos[n] == nullptr)
            continue;
        // The light pair is drawn through the whole fade in and dropped once mAlpha has reached 1,
        // so the fade out does not bring it back.
        if (n < 2) {
            if (mStep == 0)
                mVideos[n]->Render();
        } else if (mRunning != 0) {
            mVideos[n]->SetAlpha(mAlpha);
            mVideos[n]->Render();
        }
        return;
    }
    CBaseRegion::RenderObject(record);
}
