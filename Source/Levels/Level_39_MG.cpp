/*
 * Runs a find-the-differences game on two matching pictures. ResetGame and BindGame set it up, in
 * that order, since the first empties the lists and the cursor that the second fills. UpdateLevel
 * calls GameStep, which either plays out a skip or turns a click into Hit or Miss; Hit marks the
 * pair found, claims a counter and sends the hit mark flying to it. The state goes from frozen to
 * playing, perhaps through skipping, to all found, and UpdateLevel then ends the game once,
 * guarded by mFinished.
 */
#include "Levels/Level_39_MG.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

CLevel_39_MG::CLevel_39_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_39_MG::~CLevel_39_MG() {
    Release();
}

int CLevel_39_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"S_Kyrsor", 1);
        mFinished = 0;
        ResetGame();
        BindGame();
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"push", L"B39Kartina") == 1) {
            mGame.state = kFrozen;
            SetCustomRender(L"S_Kyrsor", 0);
        }
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B40Mish5") == 1)
            mGame.state = kFrozen;
    } else if (SameName(name, L"a_start_b39mg")) {
        // Only a frozen game starts: a skip under way or a finished game stays as it is.
        if (mGame.state == kFrozen) {
            mGame.state = kPlaying;
            SetCustomRender(L"S_Kyrsor", 1);
        }
    } else if (SameName(name, L"a_skip")) {
        Skip();
    }
    return 1;
}

void CLevel_39_MG::ResetGame() {
    // The marks are cleared before the counters, since a hit mark in flight holds a pointer into
    // that list.
    mGame.hit.Clear();
    mGame.miss.Clear();
    mGame.state = kPlaying;
    mGame.skipTimer = 0.0f;
    mGame.pairs.clear();
    mGame.counters.clear();
    // Until the mouse meets a picture the counters are taken on the left: a skip made before
    // then still finds them and the game ends.
    mGame.cursor = SDiffCursor();
    mGame.cursor.side = 0;
}

void CLevel_39_MG::BindGame() {
    mGame.cursor.model = GetStaticObject(L"S_Kyrsor");
    for (int i = 1; i <= kPairs; ++i) {
        SDiffPair pair;
        pair.left = GetStaticObject(qmxcore::FormatWide(L"S_SelL_%.2d", i));
        pair.right = GetStaticObject(qmxcore::FormatWide(L"S_SelR_%.2d", i));
        pair.meshLeft = GetTMesh(qmxcore::FormatWide(L"T_PredmL%.2d", i));
        pair.meshRight = GetTMesh(qmxcore::FormatWide(L"T_PredR_%.2d", i));
        mGame.pairs.push_back(pair);
        SDiffCounter counter;
        counter.left = GetStaticObject(qmxcore::FormatWide(L"S_Progress1_%.2d", i));
        counter.right = GetStaticObject(qmxcore::FormatWide(L"S_Progress2_%.2d", i));
        mGame.counters.push_back(counter);
    }
    SDiffCursor& cursor = mGame.cursor;
    cursor.poleLeft = GetTMesh(L"T_PoleLeft");
    cursor.poleRight = GetTMesh(L"T_PoleRight");
    // The spacing of the two pictures in x. With the poles at -200 and 200 it is 400, so a point
    // at -150 on the left matches 250 on the right.
    if (cursor.poleLeft != nullptr && cursor.poleRight != nullptr)
        cursor.distance = cursor.poleRight->GetPosition3D().x - cursor.poleLeft->GetPosition3D().x;
    cursor.offset = cursor.distance;
    mGame.hit.object = GetPointObject<qmxgame::CBaseGeometryObject>(L"S_Yes");
    mGame.miss.object = GetPointObject<qmxgame::CBaseGeometryObject>(L"S_Net");
}

void CLevel_39_MG::Skip() {
    AddPassedMiniGame(L"B39_MG");
    if (mGame.state == kSkipping || mGame.state == kAllFound)
        return;
    // The action runs once for each pair still to be found, not once for the whole skip.
    for (const SDiffPair& pair : mGame.pairs)
        if (pair.found == 0)
            RunAction(L"b39_mg_skip_pause", 0, nullptr, -1);
    mGame.state = kSkipping;
    mGame.skipTimer = 0.0f;
}

void CLevel_39_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mGame.state != kAllFound || mFinished != 0)
        GameStep(dt, cursor);
    // Tested after GameStep, so the hit that takes the last counter completes the game in the same
    // frame.
    if (mGame.state == kAllFound && mFinished == 0) {
        AddPassedMiniGame(L"B39_MG");
        mFinished = 1;
        RunAction(L"b39_mg_finalEffect", 0, nullptr, -1);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

// The model is placed on the picture opposite the mouse. Outside both pictures side and offset
// keep their last values, which a skip then uses to place its hits.
void CLevel_39_MG::SDiffCursor::Update(const Vec3& point) {
    if (PointOnMesh(poleLeft, point)) {
        side = 0;
        offset = distance;
        hovering = 1;
    } else if (PointOnMesh(poleRight, point)) {
        side = 1;
        offset = -distance;
        hovering = 1;
    } else {
        hovering = 0;
    }
    if (hovering != 0 && model != nullptr)
        model->SetPosition3D(point + Vec3{offset, 0.0f, 0.0f});
}

void CLevel_39_MG::GameStep(float dt, qmxgame::CMouseCursor* cursor) {
    if (mGame.state == kFrozen || mGame.state == kAllFound || cursor == nullptr)
        return;
    if (mGame.state == kSkipping) {
        // The timer gains 2 a second, so a skip finds a pair about every half second, at the
        // pair's model on the side the mouse last visited.
        mGame.skipTimer += 2.0f * dt;
        if (mGame.skipTimer > 1.0f) {
            mGame.skipTimer = 0.0f;
            for (SDiffPair& pair : mGame.pairs) {
                if (pair.found != 0)
                    continue;
                qmxgame::CStaticObject3D* at = mGame.cursor.side == 1 ? pair.right : pair.left;
                Hit(pair, at != nullptr ? at->GetPosition3D() : Vec3{});
                break;
            }
        }
        mGame.hit.Update(dt);
        return;
    }
    const Vec3 point = CursorPoint(cursor);
    mGame.cursor.Update(point);
    if (LeftButton(mGameCore, 1) && mGame.cursor.hovering != 0) {
        for (SDiffPair& pair : mGame.pairs) {
            if (pair.found != 0)
                continue;
            // Found pairs were passed over above, so a second click on one can fall through to
            // Miss.
            if (PointOnMesh(pair.meshLeft, point) || PointOnMesh(pair.meshRight, point)) {
                Hit(pair, point);
                mGame.hit.Update(dt);
                return;
            }
        }
        Miss(point);
    }
    mGame.hit.Update(dt);
    mGame.miss.Update(dt);
}

void CLevel_39_MG::Hit(SDiffPair& pair, const Vec3& point) {
    PlaySound(L"39_Otmecheny_elementy", 1.0f, 0.0f, 1);
    pair.found = 1;
    mGame.hit.PlaceAt(point, mGame.cursor.offset);
    mGame.hit.Show();
    mGame.miss.Hide();
    const bool right = mGame.cursor.side == 1;
    for (size_t c = 0; c < mGame.counters.size(); ++c) {
        SDiffCounter& counter = mGame.counters[c];
        qmxgame::CStaticObject3D* model = right ? counter.right : counter.left;
        // taken reserves the counter at once, while shown is set when the mark lands. Were shown
        // alone tested, two quick hits could claim the same counter.
        if (counter.shown != 0 || counter.taken != 0 || model == nullptr)
            continue;
        // The mark keeps the address of counter.shown, so the counters list must not grow or be
        // cleared while a flight is on.
        mGame.hit.StartFlight(model->GetPosition3D(), &counter.shown);
        counter.taken = 1;
        if (c + 1 == mGame.counters.size())
            mGame.state = kAllFound;
        break;
    }
}

void CLevel_39_MG::Miss(const Vec3& point) {
    mGame.miss.PlaceAt(point, mGame.cursor.offset);
    mGame.miss.Show();
    mGame.hit.Hide();
    PlaySound(L"39_Nepravilnyi_klik", 1.0f, 0.0f, 1);
}
