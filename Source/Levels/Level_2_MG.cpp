/*
 * Runs a puzzle in which notes are dragged up and down until each stands at its target height.
 * OnAction binds the scene parts and sets the state; UpdateLevel then picks one step per frame:
 * skip, drag or hammers. A released note glides to a snap height through StartMove and
 * AdvanceMoves. Opening the lever leads to StepHammers, which either finishes the game or plays
 * the notes, colours them and goes back to dragging. Heights are compared exactly, so a note must
 * end on the table value itself.
 */
#include "Levels/Level_2_MG.h"

#include <cmath>

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace level_2_mg {

constexpr float kTop = 25.0f;
constexpr float kBottom = -175.0f;
// Reach of a snap height on release. It is more than half of kStep, so heights 50 apart have
// overlapping reaches with no gap between them.
constexpr float kCatch = 29.0f;
constexpr float kStep = 50.0f;

const wchar_t* const kColours[3] = {L"green", L"orange", L"red"};

// Effects and markers are moved only when they are placed objects.
qmxgame::CBaseGeometryObject* GeometryOf(qmxgame::CBaseObject* object) {
    return dynamic_cast<qmxgame::CBaseGeometryObject*>(object);
}

}  // namespace level_2_mg

CLevel_2_MG::CLevel_2_MG(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {}

CLevel_2_MG::~CLevel_2_MG() {
    Release();
}

float CLevel_2_MG::MainZ(const SNote& note) const {
    return note.main != nullptr ? note.main->GetPosition3D().z : note.height;
}

int CLevel_2_MG::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"S_Mebel1", 1);
        mActive = 1;
        mDragging = 0;
        mSkipRequested = 0;
        for (int n = 0; n < kNotes; ++n) {
            SNote& note = mNotes[n];
            CSimpleGlare& glare = mGlares[n];
            glare.Reset();
            glare.SetModel(GetStaticObject(qmxcore::FormatWide(L"S_Glow_%.2d", n + 1)));
            if (glare.model != nullptr)
                glare.model->SetAlpha(glare.current);
            note.glow = glare.model;
            note.main = GetStaticObject(qmxcore::FormatWide(L"S_Moneta1_%.2d", n + 1));
            note.lit = GetStaticObject(qmxcore::FormatWide(L"S_NotaZasvet_%.2d", n + 1));
            note.red = GetStaticObject(qmxcore::FormatWide(L"S_NotaRed_%.2d", n + 1));
            note.orange = GetStaticObject(qmxcore::FormatWide(L"S_NotaOrange_%.2d", n + 1));
            note.green = GetStaticObject(qmxcore::FormatWide(L"S_NotaGreen_%.2d", n + 1));
            note.mesh = GetTMesh(qmxcore::FormatWide(L"T_Nota_%.2d", n + 1));
            note.candle = level_2_mg::GeometryOf(
                GetObject(qmxcore::FormatWide(L"A_EffectSvechtnie%.2d", n + 1)));
            note.wave =
                level_2_mg::GeometryOf(GetObject(qmxcore::FormatWide(L"A_EffectVolnu%.2d", n + 1)));
            if (note.wave != nullptr && note.mesh != nullptr)
                note.wave->SetPositionX3D(note.mesh->GetPosition3D().x);
            if (note.candle != nullptr && note.main != nullptr) {
                note.candle->SetPositionX3D(note.main->GetPosition3D().x);
                note.candle->SetPositionZ3D(note.main->GetPosition3D().z);
            }
            note.draggable = 1;
            note.moving = 0;
            note.t = 0.0f;
        }
        for (int h = 0; h < kHeights; ++h)
            mSnapHeights[h] = kSnap[h];
        // Needs the parts bound above, as SetHeight passes over null ones. The height is then read
        // back from the model, so the stored value and MainZ agree.
        for (int n = 0; n < kNotes; ++n) {
            SetHeight(mNotes[n], kStartHeights[n]);
            mNotes[n].height = MainZ(mNotes[n]);
            mNotes[n].targetHeight = kTargets[n];
            qmxgame::CBaseGeometryObject* marker =
                level_2_mg::GeometryOf(GetObject(qmxcore::FormatWide(L"A_EffectNoti%.2d", n + 1)));
            if (marker != nullptr && mNotes[n].main != nullptr) {
                marker->SetPositionX3D(mNotes[n].main->GetPosition3D().x);
                marker->SetPositionZ3D(kTargets[n]);
            }
        }
    } else if (SameName(name, L"del_mouse_B2Dergalka")) {
        // Halts the skip, drag and hammer steps in UpdateLevel until a_richag_cpp clears it.
        mLeverPulled = 1;
    } else if (SameName(name, L"a_richag_cpp")) {
        mLeverOpen = 1;
        mHammerTimer = 0.0f;
        mLeverPulled = 0;
    } else if (SameName(name, L"a_skip")) {
        AddPassedMiniGame(L"B2_MG");
        // With the lever open the skip waits for the end of the hammer run; otherwise the notes
        // set off at once.
        if (mLeverOpen != 0) {
            mSkipRequested = 1;
        } else {
            mSkipMode = 1;
            MoveNotesToTargets();
        }
    }
    return 1;
}

void CLevel_2_MG::SetHeight(SNote& note, float z) {
    qmxgame::CBaseGeometryObject* parts[] = {note.main, note.lit,   note.glow, note.orange,
                                             note.red,  note.green, note.mesh, note.candle};
    for (qmxgame::CBaseGeometryObject* part : parts)
        if (part != nullptr)
            part->SetPositionZ3D(z);
    note.height = z;
}

// Starts from where the note stands now, so a move may be replaced halfway. The note can't be
// grabbed until AdvanceMoves sets it down.
void CLevel_2_MG::StartMove(SNote& note, float to) {
    PlaySound(L"02_Otpuskaem_notu", 1.0f, 0.0f, 1);
    note.moveEnd = to;
    note.moveStart = MainZ(note);
    note.moving = 1;
    note.draggable = 0;
    note.t = 0.0f;
}

void CLevel_2_MG::MoveNotesToTargets() {
    bool any = false;
    for (SNote& note : mNotes)
        if (note.targetHeight != MainZ(note)) {
            StartMove(note, note.targetHeight);
            any = true;
        }
    if (any)
        PlaySound(L"02_Otpuskaem_notu", 1.0f, 0.0f, 1);
}

void CLevel_2_MG::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    for (CSimpleGlare& glare : mGlares) {
        glare.Update(dt);
        if (glare.model != nullptr)
            glare.model->SetAlpha(glare.current);
    }
    if (mActive != 0 && cursor != nullptr && mLeverPulled == 0) {
        // An opened lever still waits for gliding notes: StepDrag keeps running until they rest,
        // because StepHammers moves nothing and would judge them between heights.
        if (mSkipMode != 0)
            StepSkip(dt);
        else if (mLeverOpen == 0 || mNotesMoving != 0)
            StepDrag(dt, cursor);
        else
            StepHammers(dt);
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}

// Returns true even in the frame that sets the last note down; false comes one frame later. Speed
// is moves per second: 3 takes a third of a second, 1 a full second.
bool CLevel_2_MG::AdvanceMoves(float speed, float dt) {
    bool any = false;
    for (SNote& note : mNotes) {
        if (note.moving == 0)
            continue;
        any = true;
        // The end height is written as it is, not computed by easing, because the checks compare
        // heights with ==.
        if (note.t >= 1.0f) {
            SetHeight(note, note.moveEnd);
            note.moving = 0;
            note.t = 0.0f;
            note.draggable = 1;
            continue;
        }
        note.t += speed * dt;
        // A long frame can overshoot: 0.9 plus 3 times 0.1 gives 1.2, held at 1.
        SetHeight(note, note.moveStart + EaseInOutCos(std::fmin(note.t, 1.0f)) *
                                             (note.moveEnd - note.moveStart));
    }
    return any;
}

void CLevel_2_MG::StepDrag(float dt, qmxgame::CMouseCursor* cursor) {
    mNotesMoving = AdvanceMoves(3.0f, dt) ? 1 : 0;
    const Vec3 point = CursorPoint(cursor);
    const Vec3 from = point - mGrabPoint;
    const bool moved = std::sqrt(from.x * from.x + from.y * from.y + from.z * from.z) >= 2.0f;
    if (mDragging == 0) {
        for (int n = 0; n < kNotes; ++n) {
            SNote& note = mNotes[n];
            if (!PointOnMesh(note.mesh, point))
                continue;
            if (note.draggable != 0)
                cursor->SetCursor(L"cur_click", 0);
            if (!LeftButton(mGameCore, 1))
                continue;
            if (note.draggable == 0) {
                PlaySound(L"02_Pytaemsya_vzyat", 1.0f, 0.0f, 1);
                continue;
            }
            // The offset from model to cursor is kept for the whole drag, so the note does not
            // jump to the cursor.
            mGrabPoint = point;
            mGrabOffset = point - (note.main != nullptr ? note.main->GetPosition3D() : Vec3{});
            mDragging = 1;
            mDragged = n;
            break;
        }
        return;
    }
    SNote& note = mNotes[mDragged];
    cursor->SetCursor(L"cur_click", 0);
    if (LeftButton(mGameCore, 4)) {
        mDragging = 0;
        const float h = MainZ(note);
        for (int i = 0; i < kHeights; ++i) {
            const float snap = mSnapHeights[i];
            // The end heights also take whatever lies beyond them. The first match wins: a note
            // released at -3 goes to the first height, whose reach goes down to 25 - 29 = -4.
            const bool fits = i == 0              ? h >= level_2_mg::kTop - level_2_mg::kCatch
                              : i == kHeights - 1 ? h <= level_2_mg::kBottom + level_2_mg::kCatch
                                                  : std::fabs(h - snap) <= level_2_mg::kCatch;
            if (fits) {
                StartMove(note, snap);
                break;
            }
        }
        return;
    }
    if (!moved)
        return;
    const float z = point.z - mGrabOffset.z;
    // Out of range the note keeps its last height and is not clamped: a z of 30 leaves it where it
    // was.
    if (z >= level_2_mg::kBottom && z <= level_2_mg::kTop)
        SetHeight(note, z);
    // Puts the cursor back on the grabbed spot, so it slides with the note and does not drift
    // sideways. The next travel is then measured from there.
    if (note.main != nullptr)
        cursor->SetPosition3D(note.main->GetPosition3D() + mGrabOffset, 1);
    mGrabPoint = CursorPoint(cursor);
}

void CLevel_2_MG::StepSkip(float dt) {
    if (AdvanceMoves(1.0f, dt))
        return;
    mSkipMode = 0;
    RunAction(L"a_richag_for_skip", 0, nullptr, -1);
}

// Called once per frame while the lever is open. Notes do not move here, so whether the run passes
// stays the same from its first frame to its last; mHammerTimer holds the time since it began.
void CLevel_2_MG::StepHammers(float dt) {
    bool passed = true;
    for (SNote& note : mNotes) {
        if (note.wave != nullptr)
            note.wave->Update(dt, nullptr);
        if (note.candle != nullptr)
            note.candle->Update(dt, nullptr);
        // A note on its target is locked, so later drags can shift only the wrong ones.
        if (note.targetHeight == MainZ(note))
            note.draggable = 0;
        else
            passed = false;
    }
    if (passed) {
        if (mHammerTimer == 0.0f)
            PlaySound(L"02_Mini-igra_proidena", 1.0f, 0.0f, 1);
        mHammerTimer += dt;
        if (mHammerTimer >= 1.0f) {
            AddPassedMiniGame(L"B2_MG");
            RunAction(L"a_Back_2_MG_complete", 0, nullptr, -1);
            PlaySound(L"02_Mini-igra_proidena", 1.0f, 0.0f, 1);
            mLeverOpen = 0;
            mActive = 0;
        }
        return;
    }
    // Clears the once-only marks for strikes and colour checks; without this a second run would be
    // silent.
    if (mHammerTimer == 0.0f) {
        RunAction(L"a_start_molotochegi_from_cpp", 0, nullptr, -1);
        for (int& once : mOnce)
            once = 0;
    }
    for (int n = 0; n < kNotes; ++n) {
        if (mOnce[n] != 0 || mHammerTimer < kStrikes[n])
            continue;
        mOnce[n] = 1;
        // Counts from 1: the third snap height gives 3. It stays 0 if the note is on none of them.
        int height = 0;
        for (int h = 0; h < kHeights; ++h)
            if (mSnapHeights[h] == MainZ(mNotes[n]))
                height = h + 1;
        PlaySound(qmxcore::FormatWide(L"02_Igraet_struna%d_%d", n + 1, height), 1.0f, 0.0f, 1);
    }
    mHammerTimer += dt;
    for (int c = 0; c < 3; ++c)
        if (mOnce[kNotes + c] == 0 && mHammerTimer >= kChecks[c]) {
            mOnce[kNotes + c] = 1;
            CheckColours();
        }
    if (mHammerTimer < kLeverEnd)
        return;
    RunAction(L"a_open_richag_from_cpp", 0, nullptr, -1);
    mHammerTimer = 0.0f;
    mLeverOpen = 0;
    mLeverPulled = 0;
    if (mSkipRequested != 0) {
        mSkipMode = 1;
        MoveNotesToTargets();
    }
}

void CLevel_2_MG::CheckColours() {
    for (int n = 0; n < kNotes; ++n) {
        const float h = MainZ(mNotes[n]);
        const float target = mNotes[n].targetHeight;
        // Green is on target, orange one step of 50 away, red anything else. With the target at
        // -25, a note at 25 is orange and one at -125 red.
        const int colour = target == h ? 0
                           : (target == h - level_2_mg::kStep || target == h + level_2_mg::kStep)
                               ? 1
                               : 2;
        RunAction(qmxcore::FormatWide(L"a_nota_%.2d_%s", n + 1, level_2_mg::kColours[colour]), 0,
                  nullptr, -1);
    }
}
