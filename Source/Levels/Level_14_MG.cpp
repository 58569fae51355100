/*
 * Lets the player carry a magnet to a nail, which then sticks to it and completes the game.
 * OnAction binds the objects and switches the state, and UpdateLevel passes each frame to
 * UpdateMagnet, which handles the drag or the skip flight. Either path calls StickNail once, after
 * which NailFollows carries the nail to the magnet. When the nail arrives, the state becomes kDone
 * and UpdateLevel signals completion in the same frame. The steps share mMagnet, so a_back_start
 * has to fill it before play begins.
 */
#include "Levels/Level_14_MG.h"

#include <algorithm>

#include "AppSetting.h"
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "ParticleEngine/ParticleEffect.h"
#include "Player/SUserInfo.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

void CLevel_14_MG::SNail::PlaceAt(const Vec3& point) {
    for (qmxgame::CStaticObject3D* model : models)
        if (model != nullptr)
            model->SetPosition3D(point);
}

// Moves the models only. The mesh used for picking is set separately by the drag code and
// KeepOnScreen.
void CLevel_14_MG::SMagnet::PlaceAt(const Vec3& point) {
    for (qmxgame::CStaticObject3D* model : models)
        if (model != nullptr)
            model->SetPosition3D(point);
}

Vec3 CLevel_14_MG::SMagnet::Position() const {
    return models[0] != nullptr ? models[0]->GetPosition3D() : Vec3{0.0f, 0.0f, 0.0f};
}

CLevel_14_MG::CLevel_14_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_14_MG::~CLevel_14_MG() {
    Release();
}

int CLevel_14_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        mTipArea = GetTMesh(L"TFP_B14Gvozd");
        SetCustomRender(L"A_Mognit", 1);
        // Replaces the whole state, nail included, so it has to come before the bindings below.
        mMagnet = SMagnet();
        mMagnet.models[0] = GetStaticObject(L"A_Mognit");
        mMagnet.mesh = GetTMesh(L"T_Magnit");
        mMagnet.nail.models[0] = GetStaticObject(L"S_Gvozd_01");
        mMagnet.nail.mesh = GetTMesh(L"T_Gvozd_01");
        mMagnet.nail.spark = GetPointObject<ParticleEngine::CParticleEffect>(L"part_Krygi");
        mMagnet.nail.effectOffsetZ = -150.0f;
        mMagnet.nail.effectOffsetX = 0.0f;
    } else if (SameName(name, L"Level_14_MG_Start")) {
        mMagnet.state = kPlaying;
    } else if (SameName(name, L"a_skip")) {
        mMagnet.state = kSkipFlight;
        // The skip flies the magnet to the nail's mesh. Without that mesh both ends are the same
        // point, and the flight still runs its time and sticks the nail.
        mMagnet.flightStart = mMagnet.Position();
        mMagnet.flightEnd =
            mMagnet.nail.mesh != nullptr ? mMagnet.nail.mesh->GetPosition3D() : mMagnet.Position();
        mMagnet.t = 0.0f;
    } else if (SameName(name, L"b28_mg2_find_quest")) {
        mMagnet.nail.drawn = 0;
    }
    return 1;
}

void CLevel_14_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mMagnet.state != kInactive)
        UpdateMagnet(dt, cursor);
    // Checked after UpdateMagnet so that a finish is seen at once; solvedSignalled keeps later
    // frames in kDone from running the action again.
    if (mMagnet.state == kDone && mMagnet.solvedSignalled == 0) {
        mMagnet.solvedSignalled = 1;
        RunAction(L"a_Back_14_MG_complete", 0, nullptr, -1);
        mMagnet.nail = SNail();
    }
    WatchTips(cursor);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_14_MG::UpdateFixedStep(float dt) {
    mFixedStepTime += dt;
    while (mFixedStepTime >= 0.01f)
        mFixedStepTime -= 0.01f;
}

void CLevel_14_MG::WatchTips(qmxgame::CMouseCursor* cursor) {
    if (cursor == nullptr || !PointOnMesh(mTipArea, CursorPoint(cursor)))
        return;
    const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
    if (store.GetSimpleState(L"mouse", L"B14YarmoKysok") != 1)
        return;
    // Runs on each frame the cursor is over the area, before the state below is read for the
    // click.
    RunAction(L"B14_MG_check_gvozd_on_cursor", 0, nullptr, -1);
    if (LeftButton(mGameCore, 1) &&
        CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B14_MG_gvozd_on_cursor") == 1)
        RunAction(L"B14_MG_show_tip", 0, nullptr, -1);
}

void CLevel_14_MG::UpdateMagnet(float dt, qmxgame::CMouseCursor* cursor) {
    if (cursor == nullptr || mMagnet.state == kDone)
        return;
    SNail& nail = mMagnet.nail;
    if (mMagnet.state == kSkipFlight) {
        mMagnet.t += 3.0f * dt;
        // The flight takes about a third of a second: with dt 0.1, t goes 0.3, 0.6, 0.9 and is
        // then cut to 1. Later frames pass 1 again while the nail jumps, so the stuck test keeps
        // the jump from restarting.
        if (mMagnet.t > 1.0f) {
            mMagnet.t = 1.0f;
            if (nail.stuck == 0)
                StickNail(mMagnet.Position());
        }
        mMagnet.PlaceAt(mMagnet.flightStart * (1.0f - mMagnet.t) + mMagnet.flightEnd * mMagnet.t);
        NailFollows(mMagnet.Position(), dt);
    } else {
        const Vec3 point = CursorPoint(cursor);
        const qmxcore::CInputSystem* input = mGameCore->GetInputSystem();
        const bool pressed = LeftButton(mGameCore, 1);
        const bool right = input != nullptr && input->IsButton(1, 1);
        // The right button drops the magnet wherever the cursor is, while a left press has to hit
        // its mesh.
        if (right && mMagnet.isCarried != 0)
            mMagnet.isCarried = 0;
        if (mMagnet.models[0] != nullptr && PointOnMesh(mMagnet.mesh, point)) {
            if (pressed && mMagnet.isCarried == 0) {
                mMagnet.isCarried = 1;
                mMagnet.carried = mMagnet.Position();
                // Keeps the offset from cursor to magnet so that it doesn't jump when grabbed:
                // magnet x 120 and cursor x 100 give 20, and a cursor at 150 then puts the magnet
                // at 170.
                mMagnet.grabX = mMagnet.carried.x - point.x;
                mMagnet.grabZ = mMagnet.carried.z - point.z;
            } else if ((pressed || right) && mMagnet.isCarried != 0) {
                mMagnet.isCarried = 0;
            }
        }
        if (mMagnet.isCarried != 0) {
            mMagnet.carried = {point.x + mMagnet.grabX, point.y, point.z + mMagnet.grabZ};
            mMagnet.PlaceAt(mMagnet.carried);
            if (mMagnet.mesh != nullptr)
                mMagnet.mesh->SetPosition3D(mMagnet.carried);
            // The magnet's own position has to reach the nail's mesh, not the cursor.
            if (nail.stuck == 0 && PointOnMesh(nail.mesh, mMagnet.carried))
                StickNail(mMagnet.carried);
            NailFollows(mMagnet.carried, dt);
        } else if (nail.stuck != 0) {
            // Put down during the jump, the nail still lands on the magnet where it lies.
            NailFollows(mMagnet.Position(), dt);
        }
    }
    // The exact comparison works because NailFollows cuts t to 1.0 when it overshoots.
    if (nail.stuck != 0 && nail.t == 1.0f)
        mMagnet.state = kDone;
}

void CLevel_14_MG::StickNail(const Vec3& at) {
    SNail& nail = mMagnet.nail;
    PlaySound(L"14_K_magnitu_chto-to_prikleilos", 1.0f, 0.0f, 1);
    // The jump starts 100 units lower in z than the point of contact. This point stays fixed while
    // NailFollows blends away from it.
    nail.stick = {at.x, at.y, at.z - 100.0f};
    nail.PlaceAt(nail.stick);
    nail.t = 0.0f;
    nail.drawn = 1;
    nail.jumping = 1;
    nail.stuck = 1;
    if (nail.spark != nullptr) {
        nail.spark->SetPosition3D(
            nail.stick + Vec3{300.0f + nail.effectOffsetX, 0.0f, 150.0f + nail.effectOffsetZ});
        nail.spark->Start(1);
    }
}

// The nail leaps from where it stuck onto the magnet in 0.2 s, then hangs on it.
void CLevel_14_MG::NailFollows(const Vec3& at, float dt) {
    SNail& nail = mMagnet.nail;
    // With no jump running, the nail is put right on the magnet, both before it has stuck and
    // after it has landed.
    if (nail.jumping == 0) {
        nail.PlaceAt(at);
        return;
    }
    nail.t += 5.0f * dt;
    if (nail.t > 1.0f) {
        nail.t = 1.0f;
        nail.jumping = 0;
    }
    if (nail.spark != nullptr)
        nail.spark->Update(dt, nullptr);
    // The end point is the magnet's current position, so the nail still meets a magnet that moves
    // during the jump. At t 0.25 it is a quarter of the way.
    nail.PlaceAt(at * nail.t + nail.stick * (1.0f - nail.t));
}

// Pushed back into the visible part of the 2D space; nothing before that space is known.
void CLevel_14_MG::KeepOnScreen() {
    if (mMagnet.models[0] == nullptr || Width2D <= 0.0f || Height2D <= 0.0f)
        return;
    Vec3 at = mMagnet.Position();
    // A 1024 by 768 space keeps z within -184 to 354 and x within -512 to 512. If the height is
    // under 230 the z limits cross, and the upper one wins.
    at.z = std::min(std::max(at.z, -(Height2D / 2.0f - 200.0f)), Height2D / 2.0f - 30.0f);
    at.x = std::min(std::max(at.x, -Width2D / 2.0f), Width2D / 2.0f);
    mMagnet.models[0]->SetPosition3D(at);
    if (mMagnet.mesh != nullptr)
        mMagnet.mesh->SetPosition3D(at);
}

void CLevel_14_MG::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"A_Mognit")) {
        CBaseLevel::RenderObject(record);
        return;
    }
    KeepOnScreen();
    CBaseLevel::RenderObject(record);
    if (mMagnet.nail.spark != nullptr)
        mMagnet.nail.spark->Render();
    if (mMagnet.nail.drawn != 0)
        for (qmxgame::CStaticObject3D* model : mMagnet.nail.models)
            if (model != nullptr)
                model->Render();
}
