// Zone sparkles: now and then a small burst over a clickable zone, so the player notices
// it. Each zone's emitter waits, bursts and goes quiet again in a loop.
#include <algorithm>

#include "Levels/BaseBack.h"
#include "qmxcore/Random.h"
#include "qmxgame/BaseParamInitEmiter.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

float RandomUnit() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

}  // namespace

void CBaseBack::AddZoneSparkle(int index, int flag) {
    for (const SZoneSparkle& sparkle : mZoneSparkles)
        if (sparkle.Record == index && sparkle.Flag == flag)
            return;
    if (mSparkleSystem == nullptr || !IsValidIndex(index))
        return;
    const SRenderObject& record = mRenderObjects[index];
    if (record.TMesh == nullptr || record.Clickable == 0)
        return;
    qmxgame::CBaseParamInitEmiter params;
    params.mKind = L"part_find_sel";
    params.mTexture = L"A_ZonaBlesk.tga";
    params.mRenderSeting = L"MT_PARTICLE_GAME";
    params.mRect = {-16.0f, -16.0f, 16.0f, 16.0f};
    params.mType = qmxgame::kEmiterSpawnRegion;
    params.mStartPosition = record.TMesh->GetPosition3D();
    // Above every model of the scene, so the sparkles are never hidden.
    params.mStartPosition.y = 90.0f;
    // A mesh moved since its region was made (a restored position, a zoom) makes it afresh.
    if (record.TMesh->NeedsRegion())
        record.TMesh->CreateRegion();
    params.mRegion = record.TMesh->GetRegion();
    const int id = mSparkleSystem->AddEmiter(params, 0.0f);
    mSparkleSystem->SetEmiterState(id, qmxgame::kEmiterOff, 0);
    mZoneSparkles.push_back({index, flag, 0, 0.0f, id});
}

void CBaseBack::RemoveZoneSparkle(int index, int flag) {
    for (const SZoneSparkle& sparkle : mZoneSparkles)
        if (sparkle.Record == index && sparkle.Emiter != -1 && mSparkleSystem != nullptr)
            mSparkleSystem->SetEmiterState(sparkle.Emiter, qmxgame::kEmiterRemove, flag);
    std::erase_if(mZoneSparkles,
                  [index](const SZoneSparkle& sparkle) { return sparkle.Record == index; });
}

void CBaseBack::RemoveAllZoneSparkles() {
    for (const SZoneSparkle& sparkle : mZoneSparkles)
        if (sparkle.Emiter != -1 && mSparkleSystem != nullptr)
            mSparkleSystem->SetEmiterState(sparkle.Emiter, qmxgame::kEmiterRemove, 0);
    mZoneSparkles.clear();
}

void CBaseBack::UpdateZoneSparkles(float dt) {
    const int count = static_cast<int>(mZoneSparkles.size());
    for (SZoneSparkle& sparkle : mZoneSparkles) {
        const float r = RandomUnit();
        switch (sparkle.Stage) {
            case 0:
                // More zones wait longer, so the scene never sparkles everywhere at once.
                sparkle.Timer =
                    count != 1 ? r * 14.0f * std::min(static_cast<float>(count) / 7.0f, 1.0f) + 2.0f
                               : r * 3.0f + 2.0f;
                sparkle.Stage = 1;
                break;
            case 1:
                sparkle.Timer -= dt;
                if (sparkle.Timer <= 0.0f) {
                    if (mSparkleSystem != nullptr)
                        mSparkleSystem->SetEmiterState(sparkle.Emiter, qmxgame::kEmiterOn, 0);
                    sparkle.Timer = sparkle.Flag == 1 ? 3.0f : r * 3.0f + 3.0f;
                    sparkle.Stage = 2;
                }
                break;
            case 2:
                sparkle.Timer -= dt;
                if (sparkle.Timer <= 0.0f) {
                    if (mSparkleSystem != nullptr)
                        mSparkleSystem->SetEmiterState(sparkle.Emiter, qmxgame::kEmiterOff, 0);
                    sparkle.Stage = 0;
                }
                break;
            default:
                break;
        }
    }
}

void CBaseBack::OnHogCursor() {}
