/*
 * Runs a sliding puzzle in which figures stand on a ring of places and a clicked one travels along
 * a point track to a free neighbour. Load reads the tracks, and a_back_start then builds the ring,
 * which borrows pointers to them, so the tracks must be loaded first. UpdateRegion steps each
 * place, ignores the cursor while a figure travels, and checks for the solution once all stand
 * still. A travelling figure still belongs to the place it left until Arrive hands it over.
 */
#include "Regions/Region_35_1.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/PointObject3D.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace region_35_1 {

// The start layout: the place each figure stands on and where.
struct SStart {
    // Counted from 1; BuildRing subtracts 1 to index mPlaces.
    int place;
    qmxmath::Vec3 at;
};
const SStart kStart[CRegion_35_1::kFigures] = {
    {4, {58.0f, 0.0f, -12.0f}}, {1, {-172.0f, 0.0f, -8.0f}}, {3, {-61.0f, 0.0f, -13.0f}}};

// A move needs at least one segment, hence two points.
bool UsableTrack(const qmxgame::CPointObject3D* track) {
    return track != nullptr && track->GetCountPoint() >= 2;
}

qmxmath::Vec3 Between(const qmxmath::Vec3& p0, const qmxmath::Vec3& p1, float t) {
    return {p0.x + t * (p1.x - p0.x), p0.y + t * (p1.y - p0.y), p0.z + t * (p1.z - p0.z)};
}

}  // namespace region_35_1

// The hit mesh moves along with the models, so clicks follow the figure. Missing parts are
// skipped; the pressed model is one, as BuildRing sets it to null.
void CRegion_35_1::CCustomButton::Place(const qmxmath::Vec3& at) {
    for (qmxgame::CBaseGeometryObject* part :
         {static_cast<qmxgame::CBaseGeometryObject*>(mModel),
          static_cast<qmxgame::CBaseGeometryObject*>(mModelOver),
          static_cast<qmxgame::CBaseGeometryObject*>(mModelPressed),
          static_cast<qmxgame::CBaseGeometryObject*>(mHitMesh)})
        if (part != nullptr)
            part->SetPosition3D(at);
}

CRegion_35_1::CRegion_35_1(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_35_1::~CRegion_35_1() {
    Release();
    DeleteTracks();
}

// The region owns its tracks. Each slot is nulled after the delete, so calling this again, as the
// destructor does after an unload, deletes nothing twice.
void CRegion_35_1::DeleteTracks() {
    for (qmxgame::CPointObject3D*& track : mTracks) {
        delete track;
        track = nullptr;
    }
    // The ring must not keep pointers to deleted tracks.
    for (SPlace& place : mPlaces) {
        place.forward = nullptr;
        place.backward = nullptr;
    }
}

void CRegion_35_1::LoadTracks() {
    // Frees the earlier set, so loading twice does not leak it.
    DeleteTracks();
    for (int k = 1; k <= kPlaces; ++k) {
        auto* track = new qmxgame::CPointObject3D(mGameCore);
        const std::wstring name = qmxcore::FormatWide(L"P_B35R1spline%d", k);
        // A failed track leaves a null in its own slot and the others keep their numbers;
        // StartMove later refuses to use it.
        if (track->LoadModel(L"Back_35_reg_1.QMXP", name.c_str(), 9, 0) != 1) {
            delete track;
            track = nullptr;
        }
        mTracks[k - 1] = track;
    }
}

int CRegion_35_1::Load(uint32_t flags) {
    LoadTracks();
    return CBaseRegion::Load(flags);
}

int CRegion_35_1::UnLoad(uint32_t flags) {
    DeleteTracks();
    return CBaseRegion::UnLoad(flags);
}

int CRegion_35_1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        CButton::SetGameCore(mGameCore);
        mActive = 1;
        mMoving = 0;
        BuildRing();
        SetCustomRender(L"S_Kusok_01", 1);
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B35R1CompleteMG") == 1) {
            SetCustomRender(L"S_Kusok_01", 0);
            mActive = 0;
        }
    } else if (SameName(name, L"a_skip")) {
        Skip();
    } else if (SameName(name, L"a_final_b35r1_mg")) {
        mActive = 0;
    }
    return 1;
}

// Links the places into a closed ring and puts the figures on their start places. Every place is
// reset first, which also drops a move left from an earlier start.
void CRegion_35_1::BuildRing() {
    for (int k = 0; k < kFigures; ++k) {
        CCustomButton& figure = mFigures[k];
        figure.SetModel(GetStaticObject(qmxcore::FormatWide(L"S_Zmey_%.2d", k + 1)));
        figure.SetModelOver(GetStaticObject(qmxcore::FormatWide(L"S_SelZmey_%.2d", k + 1)));
        figure.SetModelPressed(nullptr);
        figure.SetHitMesh(GetTMesh(qmxcore::FormatWide(L"T_Zmey_%.2d", k + 1)));
        figure.goalPlace = kGoalPlace[k];
    }
    for (int n = 0; n < kPlaces; ++n) {
        SPlace& place = mPlaces[n];
        place = SPlace{};
        place.next = &mPlaces[(n + 1) % kPlaces];
        place.prev = &mPlaces[(n + kPlaces - 1) % kPlaces];
        // Track n leads from place n to the next one. Going back uses the track that leads into
        // this place, read from its end: index 0 goes forward on mTracks[0] and back on
        // mTracks[kPlaces - 1].
        place.forward = mTracks[n];
        place.backward = mTracks[(n + kPlaces - 1) % kPlaces];
    }
    for (int k = 0; k < kFigures; ++k) {
        const region_35_1::SStart& start = region_35_1::kStart[k];
        mPlaces[start.place - 1].figure = &mFigures[k];
        mFigures[k].Place(start.at);
    }
    for (CCustomButton& figure : mFigures) {
        qmxmath::Vec3 at;
        // Without a usable track the goal coordinates are left as they were.
        if (PlacePosition(figure.goalPlace, at)) {
            figure.goal[0] = at.x;
            figure.goal[1] = at.y;
            figure.goal[2] = at.z;
        }
    }
}

// Finds where place n, counted from 1, lies: at the last point of the track leading into it. Place
// 4 uses mTracks[2]; place 1 wraps round to mTracks[kPlaces - 1].
bool CRegion_35_1::PlacePosition(int n, qmxmath::Vec3& at) const {
    const qmxgame::CPointObject3D* into = mTracks[(n + kPlaces - 2) % kPlaces];
    if (!region_35_1::UsableTrack(into))
        return false;
    at = into->GetPoint(into->GetCountPoint() - 1);
    return true;
}

// Takes a place number from 1 and returns the figure's number from 1, with 0 for an empty place.
// The number comes from the pointer's distance to the start of mFigures, so a place may only point
// into that array.
int CRegion_35_1::FigureOn(int n) const {
    const CCustomButton* figure = mPlaces[n - 1].figure;
    return figure != nullptr ? static_cast<int>(figure - mFigures) + 1 : 0;
}

void CRegion_35_1::UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) {
    if (mActive == 1) {
        CButton::ResetHover();
        // With a null cursor during a move, no second figure can be sent to the place the first
        // one is heading for.
        qmxgame::CMouseCursor* pointer = mMoving == 1 ? nullptr : cursor;
        for (SPlace& place : mPlaces)
            UpdatePlace(place, dt, pointer);
        bool moving = false;
        for (const SPlace& place : mPlaces)
            moving = moving || place.motion != 0;
        // Taken after all places were stepped, so it takes effect on the next frame's cursor.
        mMoving = moving ? 1 : 0;
        if (!moving && Solved())
            FinishMiniGame(*this, mActive, L"a_final_b35r1_mg", L"");
    }
    CBaseRegion::UpdateRegion(dt, cursor);
}

void CRegion_35_1::UpdatePlace(SPlace& place, float dt, qmxgame::CMouseCursor* cursor) {
    // Hemmed in on both sides, a figure has nowhere to go, so it is not even offered the cursor.
    if (place.next->figure != nullptr && place.prev->figure != nullptr)
        return;
    if (place.motion == 0) {
        if (place.figure == nullptr)
            return;
        place.figure->Update(dt, cursor);
        if (place.figure->IsPressed())
            PlaySound(L"35_Klikaem_po_figurke", 1.0f, 0.0f, 1);
        if (place.figure->IsClicked()) {
            // When both neighbours are free, the figure goes forward.
            if (place.next->figure == nullptr)
                StartMove(place, 1);
            else if (place.prev->figure == nullptr)
                StartMove(place, 2);
        }
        return;
    }
    const qmxgame::CPointObject3D* track = place.motion == 1 ? place.forward : place.backward;
    const int count = track != nullptr ? track->GetCountPoint() : 0;
    // Backward moves count a and b up as well and mirror them here. With 5 points, the first
    // segment runs from point 4 to 3 and the last from 1 to 0.
    const int ia = place.motion == 1 ? place.a : count - place.a - 1;
    const int ib = place.motion == 1 ? place.b : count - place.b - 1;
    const qmxmath::Vec3 p0 = track != nullptr ? track->GetPoint(ia) : qmxmath::Vec3{};
    const qmxmath::Vec3 p1 = track != nullptr ? track->GetPoint(ib) : qmxmath::Vec3{};
    // Progress covers one segment, not the whole track, so every segment takes the same time
    // whatever its length.
    place.progress += place.speed * dt;
    if (place.progress < 1.0f) {
        place.figure->Place(region_35_1::Between(p0, p1, place.progress));
        return;
    }
    // The excess over 1 is dropped, so a long frame finishes one segment at most.
    place.progress = 0.0f;
    place.figure->Place(p1);
    ++place.a;
    ++place.b;
    // Both ways arrive once the track's last point was reached, so the figure ends on the place.
    if (place.b >= count)
        Arrive(place, place.motion == 1 ? *place.next : *place.prev);
}

void CRegion_35_1::StartMove(SPlace& place, int motion) {
    // A track that did not load never takes a figure: a move along it would never arrive.
    if (!region_35_1::UsableTrack(motion == 1 ? place.forward : place.backward))
        return;
    PlaySound(L"35_Figurka_peremeschaetsya", 1.0f, 0.0f, 1);
    place.motion = motion;
    place.progress = 0.0f;
    place.a = 0;
    place.b = 1;
}

void CRegion_35_1::Arrive(SPlace& place, SPlace& to) {
    // The new place must take the figure before the old one lets go of it, or the pointer would be
    // lost.
    to.figure = place.figure;
    place.figure = nullptr;
    place.motion = 0;
    PlaySound(L"35_Figurka_stop", 1.0f, 0.0f, 1);
    StopMoveSound();
}

void CRegion_35_1::StopMoveSound() {
    if (qmxgame::CGManagerSound* sounds = GetSoundManager())
        sounds->Stop(L"35_Figurka_peremeschaetsya", 0.0f);
}

// Each figure must stand on its own goal; the figures are not interchangeable.
bool CRegion_35_1::Solved() const {
    for (int k = 0; k < kFigures; ++k)
        if (mPlaces[mFigures[k].goalPlace - 1].figure != &mFigures[k])
            return false;
    return true;
}

void CRegion_35_1::Skip() {
    bool wasMoving = false;
    // The whole ring is emptied before any figure is placed, since a goal may still be held by
    // another figure.
    for (SPlace& place : mPlaces) {
        wasMoving = wasMoving || place.motion != 0;
        place.figure = nullptr;
        place.motion = 0;
        place.progress = 0.0f;
    }
    if (wasMoving)
        StopMoveSound();
    for (CCustomButton& figure : mFigures) {
        mPlaces[figure.goalPlace - 1].figure = &figure;
        qmxmath::Vec3 at;
        if (PlacePosition(figure.goalPlace, at))
            figure.Place(at);
    }
    mMoving = 0;
    // With play off, UpdateRegion no longer tests for the solution, so it does not finish the game
    // a second time.
    mActive = 0;
}
