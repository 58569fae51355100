/*
 * Runs a jigsaw: pieces are scattered, carried with the cursor and locked in when dropped near
 * home. A piece's state is 1 when lying loose, 2 when carried, 3 or 4 when gliding and 5 when
 * fixed. StartPuzzle records homes and scatters, PlayStep handles picking up and dropping, and
 * UpdatePiece runs the animations every frame. mOrder holds the stacking order, with the topmost
 * piece last.
 */
#include "Levels/Level_12_MG17.h"

#include <algorithm>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace level_12_mg17 {

// One pair per piece, taken as x and z; ScatterPosition fills in y as 0.
constexpr float kScatter[CLevel_12_MG17::kPieces][2] = {
    {166.0f, -129.0f},  {-170.0f, -169.0f}, {-442.0f, 134.0f},  {-404.0f, -142.0f},
    {443.0f, 109.0f},   {139.0f, 320.0f},   {-305.0f, -197.0f}, {-253.0f, 323.0f},
    {3.0f, 313.0f},     {261.0f, -176.0f},  {-384.0f, 301.0f},  {-56.0f, -154.0f},
    {-205.0f, -165.0f}, {370.0f, -155.0f},  {367.0f, 305.0f},   {42.0f, -166.0f},
    {453.0f, 325.0f},   {-103.0f, 319.0f}};

}  // namespace level_12_mg17

Vec3 SJigsawPiece::Position() const {
    return model != nullptr ? model->GetPosition3D() : Vec3{0.0f, 0.0f, 0.0f};
}

// Model and mesh move together, because the cursor test uses the mesh while the player sees the
// model.
void SJigsawPiece::PlaceAt(const Vec3& point) {
    if (model != nullptr)
        model->SetPosition3D(point);
    if (mesh != nullptr)
        mesh->SetPosition3D(point);
}

// Takes the piece number from 1 to kPieces, not the array index.
Vec3 CLevel_12_MG17::ScatterPosition(int number) {
    const auto& at = level_12_mg17::kScatter[number - 1];
    return {at[0], 0.0f, at[1]};
}

CLevel_12_MG17::CLevel_12_MG17(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_12_MG17::~CLevel_12_MG17() {
    Release();
}

int CLevel_12_MG17::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start"))
        StartPuzzle();
    else if (SameName(name, L"a_skip"))
        Skip();
    else if (SameName(name, L"a_start_mg_b12mg17pergament"))
        mActive = 1;
    return 1;
}

void CLevel_12_MG17::StartPuzzle() {
    SetCustomRender(L"S_Part_01", 1);
    mPlaced = 0;
    mCarried = -1;
    mActive = 0;
    for (int i = 0; i < kPieces; ++i) {
        SJigsawPiece& piece = mPieces[i];
        piece = SJigsawPiece();
        piece.model = GetStaticObject(qmxcore::FormatWide(L"S_Part_%.2d", i + 1));
        piece.mesh = GetTMesh(qmxcore::FormatWide(L"T_Part_%.2d", i + 1));
        // Must be read before the scatter below moves the piece; where the model stands now is its
        // place in the finished picture.
        piece.home = piece.Position();
        mOrder[i] = i;
    }
    if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B12MG17Active") == 1)
        mActive = 1;
    // A finished puzzle returns before the scatter, so the pieces stay at home and input stays
    // off.
    if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B12MG17Completed") == 1) {
        mActive = 0;
        return;
    }
    for (int i = 0; i < kPieces; ++i) {
        mPieces[i].PlaceAt(ScatterPosition(i + 1));
        mPieces[i].state = 1;
    }
}

void CLevel_12_MG17::Skip() {
    AddPassedMiniGame(L"B12_MG17");
    mActive = 0;
    mCarried = -1;
    for (SJigsawPiece& piece : mPieces) {
        if (piece.state == 5)
            continue;
        piece.state = 4;
        // The glide starts from wherever the piece is now, so one being carried flies home from
        // the cursor.
        piece.moveStart = piece.Position();
        piece.moveTarget = piece.home;
        piece.moveTime = 0.0f;
    }
}

void CLevel_12_MG17::UpdatePiece(SJigsawPiece& piece, float dt) {
    switch (piece.state) {
        case 2:
            piece.lift = std::min(piece.lift + 3.0f * dt, 1.0f);
            break;
        case 3:
        case 4:
            // A glide lasts a quarter of a second in a straight line. State 3 ends as loose, state
            // 4 as fixed.
            piece.moveTime += 4.0f * dt;
            if (piece.moveTime >= 1.0f) {
                piece.PlaceAt(piece.moveTarget);
                piece.moveTime = 0.0f;
                piece.state = piece.state == 3 ? 1 : 5;
            } else {
                piece.PlaceAt(piece.moveStart +
                              (piece.moveTarget - piece.moveStart) * piece.moveTime);
            }
            break;
        default:
            piece.lift = std::max(piece.lift - 3.0f * dt, 0.0f);
            break;
    }
}

void CLevel_12_MG17::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    // Runs even when play is off, since Skip clears mActive and its glides still have to finish.
    for (SJigsawPiece& piece : mPieces)
        UpdatePiece(piece, dt);
    if (mActive != 0 && cursor != nullptr)
        PlayStep(dt, cursor);
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_12_MG17::ToTop(int index) {
    int* at = std::find(mOrder, mOrder + kPieces, index);
    // Moves the piece to the end and keeps the others in order: {0, 1, 2, 3} with index 1 becomes
    // {0, 2, 3, 1}.
    if (at != mOrder + kPieces)
        std::rotate(at, at + 1, mOrder + kPieces);
}

void CLevel_12_MG17::PutDown(qmxgame::CMouseCursor* /*cursor*/) {
    SJigsawPiece& piece = mPieces[mCarried];
    const int index = mCarried;
    PlaySound(L"12_Kladem_kusochek", 1.0f, 0.0f, 1);
    // Both sides are squared distances, so kSnapSq is the square of the snap radius.
    if (qmxmath::LengthSq(piece.Position() - piece.home) < kSnapSq) {
        piece.PlaceAt(piece.home);
        piece.state = 5;
        ++mPlaced;
        if (mPlaced >= kPieces) {
            // The last piece clears the carried index and stops play before the completion action
            // runs, and skips the restacking below.
            mCarried = -1;
            mActive = 0;
            AddPassedMiniGame(L"B12_MG17");
            RunAction(L"a_Back_12_MG17_complete", 0, nullptr, -1);
            return;
        }
    } else {
        piece.state = 1;
    }
    ToTop(index);
    mCarried = -1;
}

void CLevel_12_MG17::PlayStep(float dt, qmxgame::CMouseCursor* cursor) {
    const Vec3 point = CursorPoint(cursor);
    if (mCarried >= 0) {
        mPieces[mCarried].PlaceAt(point + mCarryOffset);
        if (LeftButton(mGameCore, 1))
            PutDown(cursor);
        // Leaving here keeps one press from dropping a piece and picking up another in the same
        // frame.
        return;
    }
    int hovered = -1;
    // There is no early exit: the last hit in mOrder wins, which is the topmost piece. Fixed
    // pieces fail the state test and cannot be taken.
    for (const int index : mOrder) {
        const SJigsawPiece& piece = mPieces[index];
        if (piece.state == 1 && PointOnMesh(piece.mesh, point)) {
            cursor->SetCursor(L"cur_vzat", 0);
            hovered = index;
        }
    }
    if (hovered >= 0 && LeftButton(mGameCore, 1)) {
        SJigsawPiece& piece = mPieces[hovered];
        PlaySound(L"12_Berem_kusochek", 1.0f, 0.0f, 1);
        piece.state = 2;
        piece.glow = 0.0f;
        // Keeps the grabbed spot under the cursor. A piece at x = 100 taken at x = 90 stays 10 to
        // the right of it.
        mCarryOffset = piece.Position() - point;
        mCarried = hovered;
        // Without this the loop below would start raising the glow of the piece just picked up.
        hovered = -1;
    }
    for (int i = 0; i < kPieces; ++i) {
        const float step = 2.0f * dt;
        SJigsawPiece& piece = mPieces[i];
        piece.glow =
            i == hovered ? std::min(piece.glow + step, 1.0f) : std::max(piece.glow - step, 0.0f);
    }
}
