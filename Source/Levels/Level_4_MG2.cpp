/*
 * Flickers a set of bolt models at random, with a backdrop model shown while at least one is lit.
 * Entering through a_back_start binds the models and clears the timers, but nothing flickers or is
 * drawn here until B4_MG2_start_molnii sets mStarted. From then on FlashStep advances one signed
 * timer per bolt in each update, and RenderObject reads the same timers to choose what to draw
 * just ahead of the A_PuhLetaet_03 entry.
 */
#include "Levels/Level_4_MG2.h"

#include <cstdlib>

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "qmxcore/Format.h"
#include "qmxgame/StaticObject3D.h"

namespace {
// The timers run six times faster than the clock.
constexpr float kLevel4Mg2Rate = 6.0f;
// Both limits are in timer units: at rate 6 the shortest flash is 0.1 / 6, about 0.017 s, and the
// shortest pause 0.3 / 6 = 0.05 s.
constexpr float kLevel4Mg2ShortestFlash = 0.1f;
constexpr float kLevel4Mg2ShortestPause = -0.3f;

float Level4Mg2Unit() {
    return static_cast<float>(std::rand() % 32768) / 32767.0f;
}
}  // namespace

CLevel_4_MG2::CLevel_4_MG2(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_4_MG2::~CLevel_4_MG2() {
    Release();
}

int CLevel_4_MG2::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mTimers = {};
        mAnyOn = 0;
        mStarted = 0;
        SetCustomRender(L"A_PuhLetaet_03", 1);
        for (int n = 0; n < kBolts; ++n)
            mBolts[n] = GetStaticObject(qmxcore::FormatWide(L"A_Molniya_%.2d", n + 1));
        mFon = GetStaticObject(L"A_Fon");
        mShards[0] = GetObject(L"A_effectOskolki1");
        mShards[1] = GetObject(L"A_effectOskolki2");
    } else if (SameName(name, L"B4_MG2_start_molnii")) {
        mStarted = 1;
    } else if (SameName(name, L"a_skip")) {
        RunAction(L"a_final_L4MG2", 0, nullptr, -1);
    }
    return 1;
}

int CLevel_4_MG2::UnLoad(uint32_t flags) {
    mStarted = 0;
    mBolts = {};
    mShards = {};
    mFon = nullptr;
    return CBaseLevel::UnLoad(flags);
}

void CLevel_4_MG2::FlashStep(float dt) {
    if (mStarted == 0)
        return;
    const float step = kLevel4Mg2Rate * dt;
    mAnyOn = 0;
    // The sign is the state: above zero lit, below zero dark, zero due for a new draw. Stopping at
    // exactly zero keeps an overshoot from turning a flash into a pause.
    for (float& t : mTimers) {
        if (t > 0.0f) {
            t -= step;
            if (t <= 0.0f)
                t = 0.0f;
        } else if (t < 0.0f) {
            t += step;
            if (t >= 0.0f)
                t = 0.0f;
        } else {
            // r lies in -0.5..0.5. A draw of 0.4 gives a flash of 0.133, 0.2 gives 0.067 and is
            // raised to 0.1, and -0.1 becomes a pause of -0.3.
            const float r = Level4Mg2Unit() - 0.5f;
            if (r > 0.0f) {
                t = r / 3.0f;
                if (t < kLevel4Mg2ShortestFlash)
                    t = kLevel4Mg2ShortestFlash;
            } else {
                t = r;
                if (t > kLevel4Mg2ShortestPause)
                    t = kLevel4Mg2ShortestPause;
            }
        }
        if (t > 0.0f)
            mAnyOn = 1;
    }
}

void CLevel_4_MG2::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    FlashStep(dt);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_4_MG2::RenderObject(SRenderObject& record) {
    if (mStarted != 0 && SameName(record.NameModel, L"A_PuhLetaet_03")) {
        if (mAnyOn != 0 && mFon != nullptr)
            mFon->Render();
        for (int n = 0; n < kBolts; ++n)
            if (mTimers[n] > 0.0f && mBolts[n] != nullptr)
                mBolts[n]->Render();
        for (qmxgame::CBaseObject* shard : mShards)
            if (shard != nullptr)
                shard->Render();
    }
    CBaseLevel::RenderObject(record);
}
