/*
 * Keeps a flame on the head of a match. a_back_start looks up both objects, a_spisha_hog37 starts
 * the following, and two further actions end it. While mFollowing is set, UpdateLevel moves and
 * animates the flame, and RenderObject draws it after the A_PuhLetaet_01 entry. Objects that were
 * not found leave these steps without effect.
 */
#include "Levels/Level_37_Hog.h"

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Objects/AnimObject3D.h"
#include "Objects/SimpleFrameAnim.h"
#include "Player/SUserInfo.h"
#include "qmxgame/StaticObject3D.h"

namespace {
// Where the flame sits on the match's head.
constexpr qmxmath::Vec3 kLevel37FlameOffset{5.0f, 0.0f, 13.0f};
}  // namespace

CLevel_37_Hog::CLevel_37_Hog(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_37_Hog::~CLevel_37_Hog() {
    Release();
}

// The pointers are dropped before the base class unloads, so no later update or draw can reach an
// object that has gone.
int CLevel_37_Hog::UnLoad(uint32_t flags) {
    mFollowing = 0;
    mMatch = nullptr;
    mFlame = nullptr;
    return CBaseLevel::UnLoad(flags);
}

void CLevel_37_Hog::PlayFlameLoop() {
    // The scene's effect data decides what kind of animation the flame is.
    if (auto* anim = dynamic_cast<CAnimObject3D*>(mFlame))
        anim->PlayBlendLoop();
    else if (auto* frames = dynamic_cast<CSimpleFrameAnim*>(mFlame))
        frames->PlayLoopNow();
}

int CLevel_37_Hog::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mFollowing = 0;
        mMatch = GetStaticObject(L"SF_H37Spichka");
        mFlame = dynamic_cast<qmxgame::CBaseGeometryObject*>(GetObject(L"O_OgonSvechi_01"));
        SetCustomRender(L"A_PuhLetaet_01", 1);
    } else if (SameName(name, L"a_spisha_hog37")) {
        mFollowing = 1;
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"H37_Spicka_lampada") == 1) {
            mFollowing = 0;
            if (mFlame != nullptr)
                mFlame->SetVisible(0);
            // With the pointer gone, the flame stays out of updates and drawing until a_back_start
            // looks it up again, even if mFollowing is raised.
            mFlame = nullptr;
        }
        if (mFlame != nullptr)
            PlayFlameLoop();
    } else if (SameName(name, L"a_spicha_viz_return_h37")) {
        mFollowing = 0;
        if (mFlame != nullptr)
            mFlame->SetVisible(0);
    } else if (SameName(name, L"a_close_spicha_hog37")) {
        mFollowing = 0;
        if (mFlame != nullptr) {
            mFlame->Stop(0);
            mFlame->SetVisible(0);
        }
        RunAction(L"A_Hog37_spicka_na_meste", 0, nullptr, -1);
    }
    return 1;
}

void CLevel_37_Hog::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mFollowing != 0 && mMatch != nullptr && mFlame != nullptr) {
        const qmxmath::Vec3 match = mMatch->GetPosition3D();
        // A match at (100, 0, 50) puts the flame at (105, 0, 63).
        mFlame->SetPosition3D({match.x + kLevel37FlameOffset.x, match.y + kLevel37FlameOffset.y,
                               match.z + kLevel37FlameOffset.z});
        mFlame->Update(dt, nullptr);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_37_Hog::RenderObject(SRenderObject& record) {
    CBaseLevel::RenderObject(record);
    if (mFollowing != 0 && mFlame != nullptr && SameName(record.NameModel, L"A_PuhLetaet_01"))
        mFlame->Render();
}
