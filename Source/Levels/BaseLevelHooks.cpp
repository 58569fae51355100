// The level's per-frame hooks, which the per-level classes override and call back.
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/SceneUnload.h"
#include "Logic/BaseEpisod.h"
#include "Logic/StoryLists.h"
#include "Roliki/BaseRolik.h"
#include "qmxgame/ParticleSystem.h"

namespace {

// The cut-scene plays on unseen for this long after it faded out (fade 0 down to -1).
constexpr float kUnseenTailRate = 0.5f;

}  // namespace

void CBaseLevel::UpdateLevel(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    if (LevelRolik != nullptr && (mEpisod == nullptr || mEpisod->GetMode() != EM_RolikFade)) {
        if (mRolikFade > 0.0f) {
            // A cut-scene without a time to hide vanishes at once instead of dividing by 0,
            // which would leave the fade at NaN and the cut-scene loaded for good.
            if (LevelRolik->TimeToHide > 0.0f)
                mRolikFade -= dt / LevelRolik->TimeToHide;
            else
                mRolikFade = 0.0f;
        } else {
            mRolikFade -= dt * kUnseenTailRate;
        }
        LevelRolik->Update(dt, nullptr);
        if (mRolikFade < -1.0f) {
            LevelRolik->UnLoad(kUnloadLeft);
            LevelRolik = nullptr;
        }
    }
    if (mOverlaySystem != nullptr)
        mOverlaySystem->Update(dt, nullptr);
    if (mSparkleSystem != nullptr)
        mSparkleSystem->Update(dt, nullptr);
}

int CBaseLevel::UpdateScene(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    UpdateObjects(dt);
    return 0;
}

void CBaseLevel::UpdateLevelExtra(float /*dt*/) {}

int CBaseLevel::UpdateSceneAndZoom(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    UpdateObjects(dt);
    UpdateLevel(dt, nullptr);
    UpdateZoom(dt, 1);
    if (GamePanel != nullptr)
        GamePanel->UpdateMotion(dt, nullptr);
    return 0;
}
