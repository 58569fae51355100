#pragma once
// The effects a player should see while standing in their places: each turn the player stands
// idle in a place (a scene, or a close-up open over it), every effect of that place is asked
// whether it runs. The scene's reset stops most of them on every entry, so each needs the story
// or the scene to start it again. Left out: effects that only run for a moment (a burst on a
// click or a find, a ride's clip, a lifted skull's glow, the match's flame while carried) and
// the kinds that run from loading and have no stopped state to read.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>

#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Objects/AnimObject3D.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/VideoObject3D.h"

namespace e2e {

struct SPlaceEffect {
    const wchar_t* place;
    const wchar_t* effect;
    // Only once the story has opened this find (empty: always).
    const wchar_t* afterFind = L"";
    // Only until the story has opened this find (empty: always).
    const wchar_t* untilFind = L"";
    // Idle turns of a stay left to a delayed start of the story's before the effect is asked.
    int lateTurns = 0;
};

// The demo's effects that stop with a scene's reset, by place, as the main chapter meets them.
inline constexpr SPlaceEffect kMainChapterEffects[] = {
    {L"Back_Wharf.xml", L"V_demoSparks"},
    {L"Back_Wharf.xml", L"V_lantern_clip"},
    {L"Back_Wharf.xml", L"S_crane_hook"},
    {L"Back_Wharf.xml", L"S_crane_pennant"},
    {L"Back_Wharf.xml", L"S_wharf_sea"},
    {L"Back_Wharf.xml", L"A_wharf_drain"},
    {L"Back_LampRoom.xml", L"S_Pendulum01"},
    {L"Back_LampRoom.xml", L"S_lamp_lantern"},
    {L"Back_LampRoom.xml", L"A_lamp_sparks", L"lamp_room_lit"},
    {L"Back_Warehouse.xml", L"A_warehouse_fan"},
    {L"Back_Boathouse.xml", L"S_tide_lamp"},
    {L"Back_6.xml", L"A_B6VideoFire"},
    // The sparkle on the key floating in the fire, from the first key found.
    {L"Back_6.xml", L"A_EffectKluch2", L"B11Klyuch2"},
    // The window's close-up: its four clips loop while it is open.
    {L"Back_15_reg_4.xml", L"A_VideoLigth"},
    {L"Back_15_reg_4.xml", L"A_VideoVentilatorLight"},
    {L"Back_15_reg_4.xml", L"A_VideoDark"},
    {L"Back_15_reg_4.xml", L"A_VideoVentilatorDark"},
    // The zither: each note's candle, each string's wave, each note's target mark.
    {L"Back_2_MG.xml", L"A_EffectSvechtnie01"},
    {L"Back_2_MG.xml", L"A_EffectSvechtnie02"},
    {L"Back_2_MG.xml", L"A_EffectSvechtnie03"},
    {L"Back_2_MG.xml", L"A_EffectSvechtnie04"},
    {L"Back_2_MG.xml", L"A_EffectSvechtnie05"},
    {L"Back_2_MG.xml", L"A_EffectSvechtnie06"},
    {L"Back_2_MG.xml", L"A_EffectVolnu01"},
    {L"Back_2_MG.xml", L"A_EffectVolnu02"},
    {L"Back_2_MG.xml", L"A_EffectVolnu03"},
    {L"Back_2_MG.xml", L"A_EffectVolnu04"},
    {L"Back_2_MG.xml", L"A_EffectVolnu05"},
    {L"Back_2_MG.xml", L"A_EffectVolnu06"},
    {L"Back_2_MG.xml", L"A_EffectNoti01"},
    {L"Back_2_MG.xml", L"A_EffectNoti02"},
    {L"Back_2_MG.xml", L"A_EffectNoti03"},
    {L"Back_2_MG.xml", L"A_EffectNoti04"},
    {L"Back_2_MG.xml", L"A_EffectNoti05"},
    {L"Back_2_MG.xml", L"A_EffectNoti06"},
    // The balance: the pebbles rolling in the pool behind, and their bubbles until the pans
    // are even; the story starts the bubbles a tenth of a second after the entry.
    {L"Back_41_MG25.xml", L"A_Kamen_01"},
    {L"Back_41_MG25.xml", L"A_Kamen_02"},
    {L"Back_41_MG25.xml", L"A_Kamen_03"},
    {L"Back_41_MG25.xml", L"A_Kamen_04"},
    {L"Back_41_MG25.xml", L"A_puziriplace_effect1", L"", L"closing_tip_balance_even", 12},
    {L"Back_41_MG25.xml", L"A_puziriplace_effect2", L"", L"closing_tip_balance_even", 12},
    {L"Back_41_MG25.xml", L"A_puziriplace_effect3", L"", L"closing_tip_balance_even", 12},
    {L"Back_41_MG25.xml", L"A_puziriplace_effect4", L"", L"closing_tip_balance_even", 12},
};

// The bonus chapter's: the gulls circling over Gull Isle and the gull on its rock.
inline constexpr SPlaceEffect kBonusChapterEffects[] = {
    {L"Back_GullIsle.xml", L"A_gull_1"},
    {L"Back_GullIsle.xml", L"A_gull_2"},
    {L"Back_GullIsle.xml", L"A_rock_gull"},
};

// Whether an effect of one of the stoppable kinds is running; null and other kinds are not.
inline bool EffectRuns(qmxgame::CBaseObject* object) {
    if (auto* stream = dynamic_cast<CStruya*>(object))
        return !stream->IsOff();
    if (auto* sparks = dynamic_cast<CMolniiElektr*>(object))
        return sparks->GetState() == 1;
    if (auto* anim = dynamic_cast<CMaxAnim*>(object))
        return anim->GetState() == CMaxAnim::kStateLoop || anim->GetState() == CMaxAnim::kStateOnce;
    if (auto* spline = dynamic_cast<CROMoveSpline*>(object))
        return spline->GetRunState() != CROMoveSpline::kRunStopped;
    if (auto* texture = dynamic_cast<CROMoveTexture*>(object))
        return texture->GetPlayState() != 0;
    if (auto* loop = dynamic_cast<CROAnimModelLoop*>(object))
        return loop->GetPlayState() != 0;
    if (auto* loop = dynamic_cast<CROAnimTextureLoop*>(object))
        return loop->GetPlayState() != 0;
    if (auto* clips = dynamic_cast<CROModelAnimatoinList*>(object))
        return !clips->IsStopped();
    if (auto* frames = dynamic_cast<CSimpleFrameAnim*>(object))
        return frames->GetState() != CSimpleFrameAnim::kStateStopped;
    if (auto* anim = dynamic_cast<CAnimObject3D*>(object))
        return anim->IsState() != 0;
    if (auto* video = dynamic_cast<qmxgame::CVideoObject3D*>(object))
        return !video->IsStopped() && !video->IsPaused();
    if (auto* effect = dynamic_cast<ParticleEngine::CParticleEffect*>(object))
        return effect->IsPlaying();
    return false;
}

// Where the player stands idle: the scene with nothing going on, or the close-up open over it
// once it has grown and while nothing goes on inside; null elsewhere.
inline CBaseBack* IdlePlace() {
    CBaseEpisod* episod = Logic->Episod;
    CBaseBack* back = episod->GetCurrentBack();
    if (back == nullptr || episod->Mode != EM_Level)
        return nullptr;
    if (back->GetModes().empty())
        return back;
    auto* level = dynamic_cast<CBaseLevel*>(back);
    CBaseRegion* region = level != nullptr ? level->GetOpenRegion() : nullptr;
    const bool open = back->GetModes().size() == 1 && back->GetModes().front() == 4;
    if (region != nullptr && open && region->GetAnimationState() == 0 && region->GetModes().empty())
        return region;
    return nullptr;
}

class CPlaceEffects {
public:
    explicit CPlaceEffects(std::span<const SPlaceEffect> table = kMainChapterEffects)
        : mTable(table) {}

    struct SCount {
        int idleTurns = 0;  // turns the player stood idle in the place, the effect due
        int running = 0;    // of those, the turns it ran
    };

    // Called every turn of a walk.
    void Look() {
        if (Logic == nullptr || Logic->Episod == nullptr)
            return;
        CBaseBack* back = IdlePlace();
        mStayTurns = back != nullptr && back == mIdleBefore ? mStayTurns + 1 : 0;
        mIdleBefore = back;
        // The first idle turn of a stay lets the rows that start the effects (a cut-scene's
        // end action among them) run.
        if (back == nullptr || mStayTurns == 0)
            return;
        for (const SPlaceEffect& e : mTable) {
            if (back->GetName() != e.place || mStayTurns <= e.lateTurns)
                continue;
            if (*e.afterFind != 0 &&
                CurrentUser.LogicSaveInfo.GetSimpleState(L"find", e.afterFind) == 0)
                continue;
            if (*e.untilFind != 0 &&
                CurrentUser.LogicSaveInfo.GetSimpleState(L"find", e.untilFind) != 0)
                continue;
            SCount& count = counts[std::wstring(e.place) + L"/" + e.effect];
            ++count.idleTurns;
            if (EffectRuns(back->GetObject(e.effect)))
                ++count.running;
        }
    }

    // Every effect of the table ran all the while the player stood in its place.
    void ExpectEachRanWhileSeen() const {
        for (const SPlaceEffect& e : mTable) {
            const auto count = counts.find(std::wstring(e.place) + L"/" + e.effect);
            ASSERT_NE(count, counts.end())
                << "never stood in " << testing::PrintToString(std::wstring(e.place)) << " for "
                << testing::PrintToString(std::wstring(e.effect));
            EXPECT_GT(count->second.idleTurns, 0);
            EXPECT_EQ(count->second.running, count->second.idleTurns)
                << testing::PrintToString(count->first) << " stood still some of the time";
        }
    }

    std::map<std::wstring, SCount> counts;

private:
    std::span<const SPlaceEffect> mTable;
    CBaseBack* mIdleBefore = nullptr;  // the place idle in the turn before
    int mStayTurns = 0;                // idle turns in it since the first
};

}  // namespace e2e
