#pragma once
// The effects a player should see while standing in their places: each turn the player stands
// idle in a place, every effect of that place is asked whether it runs. The scene's reset
// stops them on every entry, so each needs the story or the scene to start it again.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>

#include "Levels/BaseBack.h"
#include "Objects/AnimObject3D.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "qmxgame/VideoObject3D.h"

namespace e2e {

struct SPlaceEffect {
    const wchar_t* place;
    const wchar_t* effect;
    // Only once the story has opened this find (empty: always).
    const wchar_t* afterFind = L"";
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
};

// The bonus chapter's: the gulls circling over Gull Isle.
inline constexpr SPlaceEffect kBonusChapterEffects[] = {
    {L"Back_GullIsle.xml", L"A_gull_1"},
    {L"Back_GullIsle.xml", L"A_gull_2"},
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
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        const bool idle = back != nullptr && IdleIn(back->GetName());
        // The first idle turn of a stay lets the rows that start the effects (a cut-scene's
        // end action among them) run.
        const bool settled = idle && mIdleBefore;
        mIdleBefore = idle;
        if (!settled)
            return;
        for (const SPlaceEffect& e : mTable) {
            if (back->GetName() != e.place)
                continue;
            if (*e.afterFind != 0 &&
                CurrentUser.LogicSaveInfo.GetSimpleState(L"find", e.afterFind) == 0)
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
    bool mIdleBefore = false;
};

}  // namespace e2e
