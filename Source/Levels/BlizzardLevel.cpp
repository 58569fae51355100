/*
 * Flies one particle gust at a time along a path read from a model file, with random pauses
 * between flights. Load creates the effects, and the a_back_start action reads the paths and
 * starts the first pause. From then on UpdateLevel either counts down the pause or moves the gust
 * through FlyGust. mCurrent links the two: it is negative during a pause and otherwise the index
 * of the flying gust. RenderObject draws the effects in place of one named scene object.
 */
#include "Levels/BlizzardLevel.h"

#include <cstdlib>

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qmxcore/Format.h"

namespace blizzard_level {
// The remainder runs from 0 to 32767, so both 0.0 and 1.0 can come out.
float Unit() {
    return static_cast<float>(std::rand() % 32768) / 32767.0f;
}
// Path segments per second of a gust.
float GustSpeed() {
    // Gives 5 to 15; a Unit of 0.5 gives 10.
    return 5.0f + 10.0f * Unit();
}
constexpr int kLoadFlags = 11;
}  // namespace blizzard_level

CBlizzardLevel::CBlizzardLevel(qmxgame::CGameCore* gameCore, const wchar_t* effectFile,
                               const wchar_t* pointFile)
    : CBaseLevel(gameCore), mEffectFile(effectFile), mPointFile(pointFile) {}

CBlizzardLevel::~CBlizzardLevel() {
    DeleteEffects();
}

// Clearing each pointer lets this run twice, as it does when UnLoad is followed by the destructor.
void CBlizzardLevel::DeleteEffects() {
    for (SGust& gust : mGusts) {
        delete gust.Effect;
        gust.Effect = nullptr;
    }
}

int CBlizzardLevel::Load(uint32_t flags) {
    for (SGust& gust : mGusts) {
        // A repeated Load replaces the old effect instead of leaking it.
        delete gust.Effect;
        gust.Effect = new ParticleEngine::CParticleEffect(mGameCore);
        if (gust.Effect->LoadEffect(mEffectFile.c_str(), 0, nullptr, blizzard_level::kLoadFlags) ==
            0) {
            // An effect that fails to load stays null and the level loads without it, so each
            // later use has to test the pointer.
            delete gust.Effect;
            gust.Effect = nullptr;
        }
    }
    return CBaseLevel::Load(flags);
}

int CBlizzardLevel::UnLoad(uint32_t flags) {
    DeleteEffects();
    return CBaseLevel::UnLoad(flags);
}

int CBlizzardLevel::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mCurrent = -1;
        mIdleTime = 0.0f;
        // The first pause is at most half a second; later ones last 0.5 to 2.5 seconds.
        mIdleLimit = 0.5f * blizzard_level::Unit();
        // Path names count from 01, so gust 0 reads P_metel_effect_01.
        for (int k = 0; k < kGusts; ++k)
            mGusts[k].Path.LoadFromModel(mPointFile.c_str(),
                                         qmxcore::FormatWide(L"P_metel_effect_%.2d", k + 1).c_str(),
                                         mGameCore);
        for (SGust& gust : mGusts) {
            gust.Path.Reset();
            gust.Path.ToStart();
            if (gust.Effect != nullptr)
                gust.Effect->Stop(0);
        }
        SetCustomRender(L"A_metel_effect", 1);
    }
    return 1;
}

// Returns true just on the step that reaches the end of the path, which tells UpdateLevel to go
// back to waiting.
bool CBlizzardLevel::FlyGust(SGust& gust, float dt) {
    if (gust.Effect == nullptr)
        return false;
    // ToStart leaves the path in this state, so the effect is started once per flight and with a
    // fresh speed.
    if (gust.Path.GetState() == MultiPointsInterpolator::kStateStart) {
        gust.Effect->Start(1);
        gust.Path.SetSpeed(blizzard_level::GustSpeed());
        gust.Path.PlayForward();
    }
    gust.Path.Update(dt);
    gust.Effect->SetPosition3D(gust.Path.GetPosition());
    if (gust.Path.GetState() != MultiPointsInterpolator::kStateEnd)
        return false;
    // Rewinding here is what lets the next flight of this gust pass through the start branch
    // again.
    gust.Path.Reset();
    gust.Path.ToStart();
    gust.Path.SetSpeed(blizzard_level::GustSpeed());
    gust.Effect->Stop(3);
    return true;
}

void CBlizzardLevel::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mCurrent < 0) {
        mIdleTime += dt;
        if (mIdleTime > mIdleLimit) {
            mIdleTime = 0.0f;
            mIdleLimit = 0.5f + 2.0f * blizzard_level::Unit();
            const float r = blizzard_level::Unit();
            // Splits the range into near thirds: 0.2 picks gust 0, 0.5 gust 1 and 0.9 gust 2.
            mCurrent = r < 0.33f ? 0 : (r < 0.66f ? 1 : 2);
        }
    } else if (FlyGust(mGusts[mCurrent], dt)) {
        mCurrent = -1;
    }
    // Effects get their time even when they are not flying, so a gust that has landed is still
    // updated.
    for (SGust& gust : mGusts)
        if (gust.Effect != nullptr)
            gust.Effect->Update(dt, nullptr);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CBlizzardLevel::RenderObject(SRenderObject& record) {
    if (SameName(record.NameModel, L"A_metel_effect")) {
        for (SGust& gust : mGusts)
            if (gust.Effect != nullptr)
                gust.Effect->Render();
        return;
    }
    CBaseLevel::RenderObject(record);
}
