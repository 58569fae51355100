/*
 * Shows at most one of three floating keys and keeps its click mesh, sparkle effect and shadow on
 * it. The index mShown ties everything together: actions and saved states set it through ShowKey,
 * FollowKey moves the attached objects, and RenderObject draws the effect and shadow. An index of
 * 3 or more means no key is shown.
 */
#include "Levels/Level_6.h"

#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Objects/ROPlavaet.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

CLevel_6::CLevel_6(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_6::~CLevel_6() {
    Release();
}

int CLevel_6::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"A_B6VideoFire", 1);
        mShown = kNoKey;
        // All three sparkles are the one effect; the shown key decides where it goes.
        qmxgame::CBaseGeometryObject* sparkle =
            dynamic_cast<qmxgame::CBaseGeometryObject*>(GetObject(L"A_EffectKluch2"));
        for (uint8_t k = 0; k < 3; ++k) {
            // Indices 0 to 2 stand for the keys numbered 2 to 4 in the scene names.
            const int number = k + 2;
            mMeshes[k] = GetTMesh(qmxcore::FormatWide(L"TF_B11Klyuch%d", number));
            mKeys[k] =
                dynamic_cast<CROPlavaet*>(GetObject(qmxcore::FormatWide(L"F_B11Klyuch%d", number)));
            mSparkles[k] = sparkle;
            // If several keys are saved as found, the last one in this loop is the one shown,
            // since each call replaces mShown.
            if (CurrentUser.LogicSaveInfo.GetSimpleState(
                    L"find", qmxcore::FormatWide(L"B11Klyuch%d", number)) == 1)
                ShowKey(k);
        }
        mShadow = GetStaticObject(L"S_tenj");
    } else if (SameName(name, L"B6_show_key_2")) {
        ShowKey(0);
    } else if (SameName(name, L"B6_show_key_3")) {
        ShowKey(1);
    } else if (SameName(name, L"B6_show_key_4")) {
        ShowKey(2);
    } else if (SameName(name, L"B6_hide_keys")) {
        mShown = kNoKey;
        LetTheShownKeyBeClicked();
        RunAction(L"B6_stop_particle_effect_keys", 0, nullptr, -1);
    }
    return 1;
}

int CLevel_6::UnLoad(uint32_t flags) {
    // The episode runs the scene update while it enters the level, before "a_back_start"
    // binds the new objects.
    mShown = kNoKey;
    mShadow = nullptr;
    mMeshes = {};
    mKeys = {};
    mSparkles = {};
    return CBaseLevel::UnLoad(flags);
}

void CLevel_6::ShowKey(uint8_t key) {
    mShown = key;
    LetTheShownKeyBeClicked();
    RunAction(L"B6_start_particle_effect_keys", 0, nullptr, -1);
}

// Works on the scene records by name, not on the bound pointers, so it can be called while the
// keys are still being bound. With no key shown, all three records are switched off.
void CLevel_6::LetTheShownKeyBeClicked() {
    for (uint8_t k = 0; k < 3; ++k) {
        const int index = FindObjectIndex(qmxcore::FormatWide(L"F_B11Klyuch%d", k + 2));
        if (!IsValidIndex(index))
            continue;
        SRenderObject& record = mRenderObjects[index];
        record.State = k == mShown ? 1 : 0;
        record.Clickable = k == mShown ? 1 : 0;
    }
}

void CLevel_6::FollowKey(float dt) {
    // The range test must come first, as mShown indexes the arrays. The key is also null when its
    // object is not a CROPlavaet.
    if (mShown >= 3 || mKeys[mShown] == nullptr)
        return;
    const CROPlavaet* key = mKeys[mShown];
    const qmxmath::Vec3 offset = key->GetOffset();
    const qmxmath::Vec3 base = key->GetPosition3D();
    // The key floats by an offset from its base position: base (10, 0, 5) with offset (0, 2, 1)
    // gives (10, 2, 6). Using the base alone would leave the mesh and shadow behind the visible
    // key.
    const qmxmath::Vec3 at{offset.x + base.x, offset.y + base.y, offset.z + base.z};
    if (mMeshes[mShown] != nullptr)
        mMeshes[mShown]->SetPosition3D(at);
    if (mSparkles[mShown] != nullptr) {
        mSparkles[mShown]->SetPosition3D(at);
        mSparkles[mShown]->Update(dt, nullptr);
    }
    if (mShadow != nullptr)
        mShadow->SetPosition3D(at);
}

void CLevel_6::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    FollowKey(dt);
    CBaseLevel::UpdateLevel(dt, cursor);
}

int CLevel_6::UpdateScene(float dt, qmxgame::CMouseCursor* cursor) {
    FollowKey(dt);
    return CBaseLevel::UpdateScene(dt, cursor);
}

void CLevel_6::RenderObject(SRenderObject& record) {
    // The sparkle and shadow are drawn before the base class handles this entry.
    if (mShown < 3 && SameName(record.NameModel, L"A_B6VideoFire")) {
        if (mSparkles[mShown] != nullptr)
            mSparkles[mShown]->Render();
        if (mShadow != nullptr)
            mShadow->Render();
    }
    CBaseLevel::RenderObject(record);
}
