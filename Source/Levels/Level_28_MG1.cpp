/*
 * Runs a puzzle in which the player swaps books, two at a time, until each one is on its home
 * place. The first click selects a book and the second calls StartSwap; from there UpdateBook
 * takes each book through highlight, lift, move, lowering and unhighlight, one phase at a time. A
 * book that ends on its home place is locked by clearing outOfPlace, and UpdateLevel completes the
 * puzzle when all are locked. Skip uses the same phases but enters them at the move, with home as
 * the target.
 */
#include "Levels/Level_28_MG1.h"

#include <algorithm>
#include <cmath>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

// Shared by the whole class and not reset by a new level object, so StartPuzzle has to clear it or
// a replay would begin in skip mode.
int CLevel_28_MG1::Skipping = 0;

Vec3 SBook::Position() const {
    return model != nullptr ? model->GetPosition3D() : Vec3{0.0f, 0.0f, 0.0f};
}

// Moves the click mesh along with the model, so that a swapped book is clicked where it is seen.
// The shadow keeps its own offset.
void SBook::PlaceAt(const Vec3& point) {
    if (model != nullptr)
        model->SetPosition3D(point);
    if (mesh != nullptr)
        mesh->SetPosition3D(point);
    if (highlight != nullptr)
        highlight->SetPosition3D(point);
    if (shadow != nullptr)
        shadow->SetPosition3D(point + shadowOffset);
}

// Only x and z grow; the click mesh keeps its size.
void SBook::ApplyScale() {
    const Vec3 s{scale, 1.0f, scale};
    for (qmxgame::CStaticObject3D* part : {model, shadow, highlight})
        if (part != nullptr)
            part->SetScale(s);
}

CLevel_28_MG1::CLevel_28_MG1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_28_MG1::~CLevel_28_MG1() {
    Release();
}

int CLevel_28_MG1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        StartPuzzle();
    } else if (SameName(name, L"a_skip")) {
        Skip();
    } else if (SameName(name, L"a_start_b28mg1")) {
        SetCustomRender(L"S_Kusok_02", 1);
        mActive = 1;
    } else if (SameName(name, L"a_off_render_b28mg1")) {
        SetCustomRender(L"S_Kusok_02", 0);
    }
    return 1;
}

void CLevel_28_MG1::StartPuzzle() {
    Skipping = 0;
    for (int n = 1; n <= kBooks; ++n) {
        SBook& book = mBooks[n - 1];
        // Clears phases, partner and timers left from an earlier run.
        book = SBook();
        book.shadow = GetStaticObject(qmxcore::FormatWide(L"S_TenBook_%.2d", n));
        book.highlight = GetStaticObject(qmxcore::FormatWide(L"S_SelOverlay_%.2d", n));
        book.model = SceneModel(*this, qmxcore::FormatWide(L"S_Book_%.2d", n));
        book.mesh = RecordClickMesh(*this, qmxcore::FormatWide(L"T_Book_%.2d", n));
        // Taken while both parts are still where the scene put them.
        if (book.model != nullptr && book.shadow != nullptr)
            book.shadowOffset = book.shadow->GetPosition3D() - book.model->GetPosition3D();
        for (qmxgame::CStaticObject3D* part : {book.model, book.shadow})
            if (part != nullptr)
                part->SetRender2D(1);
        book.home = book.Position();
    }
    // A loop of its own, because every home has to be read before the first book moves.
    // kStartPlace holds place numbers from 1: a 3 for book 1 puts it on the home of book 3.
    for (int n = 1; n <= kBooks; ++n)
        mBooks[n - 1].PlaceAt(mBooks[kStartPlace[n - 1] - 1].home);
    mSelected = -1;
    mActive = 0;
    // A puzzle that was already open in the save goes on without waiting for a_start_b28mg1.
    if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B28MG1ActiveNow") == 1) {
        SetCustomRender(L"S_Kusok_02", 1);
        mActive = 1;
    }
}

void CLevel_28_MG1::Skip() {
    AddPassedMiniGame(L"B28_MG1");
    Skipping = 1;
    for (SBook& book : mBooks) {
        if (book.model == nullptr)
            continue;
        book.moveStart = book.Position();
        // The target is the book's own home, so no partner is needed. Books that are already
        // locked ignore these flags, since UpdateBook returns before it looks at a phase.
        book.moveTarget = book.home;
        book.moving = 1;
        book.moveTime = 0.0f;
        book.liftTime = 0.0f;
        book.highlightTime = 0.0f;
    }
}

bool CLevel_28_MG1::Clicked(SBook& book, qmxgame::CMouseCursor* cursor) {
    // Refuses the selected book, so it cannot be swapped with itself, and also books that are in a
    // phase or already locked.
    if (book.selected != 0 || book.mesh == nullptr || cursor == nullptr || book.InPhase() ||
        book.outOfPlace == 0 || !PointOnMesh(book.mesh, CursorPoint(cursor)))
        return false;
    cursor->SetCursor(L"cur_click", 0);
    return LeftButton(mGameCore, 4);
}

void CLevel_28_MG1::StartSwap(SBook& clicked, SBook& selected) {
    // The selected book waits, highlighted, until the clicked one has finished its own highlight;
    // the partner link then lets UpdateBook lift both in the same frame.
    clicked.partner = &selected;
    selected.moveStart = selected.Position();
    selected.moveTarget = clicked.Position();
    clicked.moveStart = clicked.Position();
    clicked.moveTarget = selected.Position();
    clicked.highlighting = 1;
    clicked.highlightTime = 0.0f;
    clicked.highlightProgress = 0.0f;
    clicked.highlightAlpha = 0.0f;
}

void CLevel_28_MG1::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive != 0 && cursor != nullptr) {
        int home = 0;
        for (SBook& book : mBooks) {
            UpdateBook(book, dt);
            // Counted after the book's update, so the frame that locks the last book also
            // completes the puzzle.
            home += book.outOfPlace == 0 ? 1 : 0;
        }
        if (home == kBooks) {
            AddPassedMiniGame(L"B28_MG1");
            mActive = 0;
            RunAction(L"a_Back_28_MG1_complete", 0, nullptr, -1);
        } else if (mSelected < 0) {
            for (int i = 0; i < kBooks; ++i)
                if (Clicked(mBooks[i], cursor)) {
                    SBook& book = mBooks[i];
                    book.highlighting = 1;
                    book.highlightTime = 0.0f;
                    book.selected = 1;
                    mSelected = i;
                    PlaySound(L"28_Klikaem_po_knizhke", 1.0f, 0.0f, 1);
                    // Stops at one book, so overlapping meshes cannot select two with one click.
                    break;
                }
        } else {
            for (SBook& book : mBooks)
                if (Clicked(book, cursor)) {
                    StartSwap(book, mBooks[mSelected]);
                    PlaySound(L"28_Knizhki_menyayutsya_mestami", 1.0f, 0.0f, 1);
                    mSelected = -1;
                    break;
                }
        }
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_28_MG1::UpdateBook(SBook& book, float dt) {
    if (book.outOfPlace == 0) {
        // A locked book glows up to 0.3 in 0.15 seconds; during a skip the glow fades out instead,
        // from 0.3 in a tenth of a second.
        if (Skipping != 0)
            book.homeGlow = std::max(book.homeGlow - 3.0f * dt, 0.0f);
        else if (book.homeGlow < 0.3f)
            book.homeGlow = std::min(book.homeGlow + 2.0f * dt, 0.3f);
        return;
    }
    if (book.highlighting != 0) {
        book.highlightTime += dt / book.highlightDuration;
        if (book.highlightTime < 1.0f) {
            book.highlightAlpha = book.highlightProgress = book.highlightTime;
            return;
        }
        book.highlighting = 0;
        book.highlightAlpha = book.highlightProgress = 1.0f;
        // Without a partner no further phase starts, and the first book stays highlighted until a
        // second one is clicked.
        if (book.partner != nullptr) {
            for (SBook* lifted : {book.partner, &book}) {
                lifted->lifting = 1;
                lifted->liftTime = 0.0f;
            }
            // Cleared so that a later highlight of this book does not lift the old partner again.
            book.partner = nullptr;
        }
    } else if (book.lifting != 0) {
        // Lifting takes a fifth of a second and ends at scale 1.05; half way the scale is 1.025.
        book.liftTime += 5.0f * dt;
        if (book.liftTime < 1.0f) {
            book.scale = 1.0f + 0.05f * book.liftTime;
        } else {
            book.scale = 1.05f;
            book.lifting = 0;
            book.moving = 1;
            book.moveTime = 0.0f;
        }
        book.ApplyScale();
    } else if (book.moving != 0) {
        book.moveTime += dt / book.moveDuration;
        if (book.moveTime < 1.0f) {
            const float t = book.moveTime;
            const Vec3 d = book.moveTarget - book.moveStart;
            const float length = std::sqrt(qmxmath::LengthSq(d));
            // Two books swapping have opposite D and so bow to opposite sides.
            Vec3 side{0.0f, 0.0f, 0.0f};
            // A book that starts on its target has no direction, and the test avoids a division by
            // zero.
            if (length > 0.0f)
                side = Vec3{-d.z, 0.0f, d.x} * (1.0f / length);
            // The bow is 0 at both ends and greatest at t = 0.5, where 0.3 * 0.25 makes it 0.075
            // of the distance: 7.5 for a move of 100.
            book.PlaceAt(book.moveStart + d * t + side * (0.3f * t * (1.0f - t) * length));
        } else {
            book.PlaceAt(book.moveTarget);
            book.moving = 0;
            book.lowering = 1;
            // Lift and lowering share liftTime, as the two highlight phases share highlightTime,
            // so each phase resets the timer for the next.
            book.liftTime = 0.0f;
        }
    } else if (book.lowering != 0) {
        book.liftTime += 5.0f * dt;
        if (book.liftTime < 1.0f) {
            book.scale = 1.05f - 0.05f * book.liftTime;
        } else {
            book.scale = 1.0f;
            book.lowering = 0;
            book.unhighlighting = 1;
            book.highlightTime = 0.0f;
        }
        book.ApplyScale();
    } else if (book.unhighlighting != 0) {
        book.highlightTime += dt / book.highlightDuration;
        if (book.highlightTime < 1.0f) {
            book.highlightAlpha = book.highlightProgress = 1.0f - book.highlightTime;
            return;
        }
        book.highlightAlpha = book.highlightProgress = 0.0f;
        book.unhighlighting = 0;
        book.selected = 0;
        // The exact comparison relies on the move ending with PlaceAt(moveTarget), which sets
        // copied coordinates and not a computed point of the arc.
        if (book.Position() == book.home) {
            book.outOfPlace = 0;
            PlaySound(L"28_Knigi_zafiksirovalis", 1.0f, 0.0f, 1);
        }
    }
}
