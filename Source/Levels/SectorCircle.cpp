/*
 * Runs a puzzle of sectors on a ring: the player picks two, they trade places, and the puzzle is
 * complete when every sector is locked facing kHome. Create allocates the sectors, Bind ties them
 * to their models and Start scrambles them and reads the saved state. Each Update then carries out
 * a full selection, moves and picks sectors, and locks those that arrived. mSectors is ordered by
 * place, and the selection holds places too. Skip only starts the turns home; Update has to keep
 * running to finish them.
 */
#include "Levels/SectorCircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Levels/BaseBack.h"
#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace sector_circle {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The nine swaps that scramble the picture at every start.
constexpr int kStartSwaps[9][2] = {{0, 9},   {2, 5},   {14, 3}, {6, 1}, {8, 11},
                                   {10, 13}, {12, 17}, {4, 15}, {16, 7}};

// The inverse of the cos/sin facing set in UpdateSector, always within -pi to pi.
float FacingAngle(const qmxgame::CStaticObject3D* model) {
    if (model == nullptr)
        return 0.0f;
    const qmxmath::Vec3 d = model->GetDirection3D();
    return std::atan2(d.z, d.x);
}

}  // namespace sector_circle

// Only empty entries are filled, so a second call neither leaks nor resets a bound sector.
void CSectorCircle::Create() {
    for (SPuzzleSector*& sector : mSectors)
        if (sector == nullptr)
            sector = new SPuzzleSector();
}

void CSectorCircle::Delete() {
    for (SPuzzleSector*& sector : mSectors) {
        delete sector;
        sector = nullptr;
    }
}

void CSectorCircle::Bind(int slot, qmxgame::CStaticObject3D* model,
                         qmxgame::CStaticObject3D* highlight, qmxgame::CTriangleObject3D* mesh) {
    SPuzzleSector* sector = At(slot);
    if (sector == nullptr)
        return;
    *sector = SPuzzleSector();
    sector->model = model;
    sector->highlight = highlight;
    sector->mesh = mesh;
    // Read from the model as it stands, so the model must already have its unscrambled direction
    // when it is bound.
    sector->homeAngle = sector_circle::FacingAngle(model);
    sector->angle = sector->homeAngle;
    sector->targetAngle = sector->homeAngle;
    sector->slot = slot;
}

void CSectorCircle::Start(CBaseBack& scene) {
    active = 0;
    completed = 0;
    skipping = 0;
    skipSoundPlayed = 0;
    mSelection[0] = -1;
    mSelection[1] = -1;
    if (Exists()) {
        // The table names each place from 0 to 17 once, so every sector leaves its place and no
        // swap undoes another.
        for (const auto& swap : sector_circle::kStartSwaps)
            Swap(swap[0], swap[1], true);
        // A zero time step without a cursor only writes the scrambled angles to the models;
        // nothing moves or gets picked.
        for (SPuzzleSector* sector : mSectors)
            UpdateSector(scene, *sector, 0.0f, nullptr);
    }
    // Read after the reset above, which would otherwise wipe the restored flags.
    if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", mNames.completedRegister) == 1)
        completed = 1;
    if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", mNames.activeRegister) == 1)
        active = 1;
}

void CSectorCircle::Skip() {
    AddPassedMiniGame(mNames.key);
    skipping = 1;
    if (completed != 0 || !Exists())
        return;
    // A sector caught mid-swap is sent home from where it is: left to end its swap it would
    // stop off its place and the skip would never complete.
    for (SPuzzleSector* sector : mSectors)
        StartTurn(*sector, kHome, true);
}

void CSectorCircle::StartTurn(SPuzzleSector& sector, float target, bool evenWhileTurning) {
    if (sector.IsTurning() && !evenWhileTurning)
        return;
    // Turning starts from the present angle, so a sector redirected halfway does not jump.
    sector.startAngle = sector.angle;
    sector.targetAngle = target;
    // A small non-zero time marks the turn as running; its end puts the time back to 0. At speed 3
    // a turn takes about a third of a second, whatever its angle.
    sector.turnTime = 0.001f;
    sector.speed = 3.0f;
}

void CSectorCircle::Swap(int a, int b, bool instant) {
    SPuzzleSector* first = At(a);
    SPuzzleSector* second = At(b);
    if (first == nullptr || second == nullptr || a == b)
        return;
    // Sectors take the shorter way round. With 18 sectors a step is 20 degrees: places 2 and 5
    // give d = 60, so the first turns by -60 and the second by +60. Places 1 and 17 are 16 apart,
    // which becomes -2 steps, so the first turns by +40 across the end of the ring.
    const int c = std::abs(a - b);
    const float step = sector_circle::kTwoPi / kSectors;
    const float d = c <= 9 ? static_cast<float>(c) * step : static_cast<float>(c - 18) * step;
    const float toFirst = a < b ? first->angle - d : first->angle + d;
    const float toSecond = a < b ? second->angle + d : second->angle - d;
    if (instant) {
        first->angle = first->targetAngle = toFirst;
        second->angle = second->targetAngle = toSecond;
        first->turnTime = second->turnTime = 0.0f;
    } else {
        StartTurn(*first, toFirst, false);
        StartTurn(*second, toSecond, false);
    }
    // Both exchanges belong together: they keep each sector's slot equal to its index in mSectors,
    // which later selections rely on.
    std::swap(first->slot, second->slot);
    std::swap(mSectors[a], mSectors[b]);
}

void CSectorCircle::Select(SPuzzleSector& sector) {
    sector.selected = 1;
    for (int& selection : mSelection)
        if (selection < 0) {
            // The first free entry takes the place; once both are filled, the next Update swaps
            // them.
            selection = sector.slot;
            break;
        }
}

void CSectorCircle::Deselect(SPuzzleSector& sector) {
    sector.selected = 0;
    // Only a lone first pick can be withdrawn; with two picks the swap goes ahead.
    if (mSelection[0] == sector.slot && mSelection[1] < 0)
        mSelection[0] = -1;
}

void CSectorCircle::UpdateSector(CBaseBack& scene, SPuzzleSector& sector, float dt,
                                 qmxgame::CMouseCursor* cursor) {
    if (sector.IsTurning()) {
        sector.turnTime += sector.speed * dt;
        // Capped at 1 so that a long frame cannot carry the sector past its target.
        const float t = std::min(sector.turnTime, 1.0f);
        sector.angle = (1.0f - t) * sector.startAngle + t * sector.targetAngle;
        if (sector.turnTime > 1.0f) {
            sector.turnTime = 0.0f;
            sector.angle = sector.targetAngle;
            sector.selected = 0;
            // On a skip the sectors arrive together, so only the first one plays the sound.
            if (skipping == 0 || skipSoundPlayed == 0)
                scene.PlaySound(L"32_Sektora_zafiksirovalis", 1.0f, 0.0f, 1);
            if (skipping != 0)
                skipSoundPlayed = 1;
        }
    }
    if (sector.model != nullptr && sector.highlight != nullptr && sector.mesh != nullptr) {
        // The click mesh turns with the picture, or clicks would land on the old place.
        const qmxmath::Vec3 facing{std::cos(sector.angle), 0.0f, std::sin(sector.angle)};
        sector.model->SetDirection3D(facing);
        sector.highlight->SetDirection3D(facing);
        sector.mesh->SetDirection3D(facing);
    }
    sector.hover = 0;
    if (completed == 0 && sector.locked == 0 && cursor != nullptr && !sector.IsTurning() &&
        PointOnMesh(sector.mesh, CursorPoint(cursor))) {
        sector.hover = 1;
        if (LeftButton(scene.GetGameCore(), 1)) {
            if (sector.selected != 0)
                Deselect(sector);
            else
                Select(sector);
            scene.PlaySound(
                clickToggle == 0 ? L"32_Klikaem_po_sektoru" : L"32_Sektora_menyayutsya_mestami",
                1.0f, 0.0f, 1);
            clickToggle = 1 - clickToggle;
        }
    }
    // Eight per second makes a full fade last 0.125 s; a frame of 0.05 s moves it by 0.4.
    const float glowStep = (sector.hover != 0 || completed != 0) ? 8.0f * dt : -8.0f * dt;
    sector.glow = std::clamp(sector.glow + glowStep, 0.0f, 1.0f);
    if (sector.locked != 0)
        sector.glow = 1.0f;
    if (sector.highlight != nullptr)
        sector.highlight->SetAlpha(sector.glow);
    // rest falls to 0 while selected and climbs back to 1 afterwards; Render picks its pass by it.
    const float restStep = sector.selected != 0 ? -8.0f * dt : 8.0f * dt;
    sector.rest = std::clamp(sector.rest + restStep, 0.0f, 1.0f);
}

void CSectorCircle::LockArrivals(CBaseBack& scene) {
    int locked = 0;
    for (SPuzzleSector* sector : mSectors) {
        // The facing is read back from the model because swaps do not wrap sector.angle: kHome
        // plus a full turn must count as home too.
        if (sector->locked == 0 && !sector->IsTurning() && sector->model != nullptr &&
            std::fabs(sector_circle::FacingAngle(sector->model) - kHome) < kLockTolerance)
            sector->locked = 1;
        locked += sector->locked;
    }
    // Update stops calling this once completed is set, so the action is not run again every frame.
    if (locked == kSectors) {
        AddPassedMiniGame(mNames.key);
        completed = 1;
        scene.RunAction(mNames.completeAction, 0, nullptr, -1);
    }
}

void CSectorCircle::Update(CBaseBack& scene, float dt, qmxgame::CMouseCursor* cursor) {
    if (active == 0 || !Exists())
        return;
    // Done before the sectors are updated, so the new turns begin in this frame.
    if (mSelection[0] >= 0 && mSelection[1] >= 0) {
        Swap(mSelection[0], mSelection[1], false);
        mSelection[0] = -1;
        mSelection[1] = -1;
    }
    for (SPuzzleSector* sector : mSectors)
        UpdateSector(scene, *sector, dt, cursor);
    // Comes after the sector updates, since it reads the directions they have just written to the
    // models.
    if (completed == 0)
        LockArrivals(scene);
}
