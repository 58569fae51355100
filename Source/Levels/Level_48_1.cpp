/*
 * Runs a pile of loose items that the player pushes about with the pointer until a key beneath
 * them is uncovered. BindPile attaches models and meshes to FloatingItems, StepPile moves them in
 * fixed steps, and UpdateLevel passes the pointer to each item and then asks KeyCovered whether
 * the key is free. Shared carries the step timing and pointer state between calls. Once mFinished
 * is set the pile still moves but no longer answers the pointer.
 */
#include "Levels/Level_48_1.h"

#include "Levels/PuzzleCommon.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace level_48_1 {

// Sample points on the key; it counts as uncovered only when no item's mesh lies over any of them.
constexpr Vec3 kKeyPoints[] = {{-268.0f, 0.0f, -118.0f},
                               {-228.0f, 0.0f, -124.0f},
                               {-202.0f, 0.0f, -129.0f},
                               {-260.0f, 0.0f, -113.0f}};
constexpr float kKeyCentreX = -224.0f;
constexpr float kKeyCentreZ = -126.0f;
// A squared distance, compared without a root: items within about 316 units of the key's centre
// belong to the pile.
constexpr float kPileReach = 100000.0f;
constexpr float kSetAside = 150.0f;
constexpr float kSlide = 9000.0f;

SFloatingRules PileRules() {
    SFloatingRules rules;
    rules.step = 0.03f;
    rules.damping = 0.845f;
    rules.decay = 0.8f;
    rules.pushFactor = 300.0f;
    rules.neighbourReach = 5000.0f;
    return rules;
}

const SFloatingRules& Rules() {
    static const SFloatingRules rules = PileRules();
    return rules;
}

}  // namespace level_48_1

CLevel_48_1::CLevel_48_1(qmxgame::CGameCore* gameCore) : CBaseLevel(gameCore) {
    // These are addresses into FloatingItems, so items must be reset in place, as UnLoad and
    // BindPile do by assignment, and not moved to other storage.
    for (SPushedItem& item : FloatingItems)
        mPushOrder.push_back(&item);
}

CLevel_48_1::~CLevel_48_1() {
    Release();
}

int CLevel_48_1::UnLoad(uint32_t flags) {
    for (SPushedItem& item : FloatingItems)
        item = SPushedItem();
    return CBaseLevel::UnLoad(flags);
}

int CLevel_48_1::OnAction(const std::wstring& name, int type) {
    if (type == 1)
        return 1;
    if (SameName(name, L"a_back_start")) {
        SetCustomRender(L"A_PuhLetaet_01", 1);
        mFinished = 0;
        Shared.drag = 0;
        Shared.hover = 1;
        BindPile();
        // The key was already taken, so items near it are set aside at once. An item at x = -200
        // moves right to -50; one exactly at -224 fails the strict comparison and moves left to
        // -374. BindPile has to come first, as it wipes and rebinds the items.
        if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", L"B48Klyuch") == 1) {
            mFinished = 1;
            for (SPushedItem& item : FloatingItems) {
                if (!InPile(item))
                    continue;
                const float side = level_48_1::kKeyCentreX < item.Position.x
                                       ? level_48_1::kSetAside
                                       : -level_48_1::kSetAside;
                item.Position = {item.Position.x + side, 0.0f, item.Position.z};
                if (item.Model != nullptr)
                    item.Model->SetPosition3D(item.Position);
                if (item.HitMesh != nullptr)
                    item.HitMesh->SetPosition3D(item.Position);
            }
        }
    } else if (SameName(name, L"a_skip")) {
        // With mFinished set, UpdateLevel goes on stepping the pile, so these impulses can play
        // out without pointer input or the completion action.
        mFinished = 1;
        for (SPushedItem& item : FloatingItems)
            if (InPile(item))
                item.Impulse = {level_48_1::kKeyCentreX < item.Position.x ? level_48_1::kSlide
                                                                          : -level_48_1::kSlide,
                                0.0f, 0.0f};
    }
    return 1;
}

void CLevel_48_1::BindPile() {
    Shared.accumulator = 0.0f;
    Shared.pushCounter = 0;
    for (int k = 1; k <= kFloatingItemsLevel48; ++k) {
        SPushedItem& item = FloatingItems[static_cast<size_t>(k - 1)];
        item = SPushedItem();
        // Numbering runs backwards: the first item takes the highest object number and the last
        // takes 01.
        const int n = kFloatingItemsLevel48 + 1 - k;
        const std::wstring mesh = qmxcore::FormatWide(L"T_Predmet_%.2d", n);
        // The triangle is looked up before it is fetched, so an item without one is bound with a
        // null mesh.
        BindFloatingModel(item, GetStaticObject(qmxcore::FormatWide(L"S_Predmet_%.2d", n)),
                          FindTriangleIndex(mesh) != -1 ? GetTMesh(mesh) : nullptr);
    }
}

// The limit is inclusive: an item 300 away in x and 100 in z gives 90000 + 10000 = 100000 and is
// still in. An item without a model is never in the pile.
bool CLevel_48_1::InPile(const SPushedItem& item) const {
    const float dx = item.Position.x - level_48_1::kKeyCentreX;
    const float dz = item.Position.z - level_48_1::kKeyCentreZ;
    return item.Model != nullptr && dx * dx + dz * dz <= level_48_1::kPileReach;
}

std::span<const Vec3> CLevel_48_1::KeyPoints() {
    return level_48_1::kKeyPoints;
}

bool CLevel_48_1::KeyCovered() const {
    for (const SPushedItem& item : FloatingItems)
        for (const Vec3& point : KeyPoints())
            if (PointOnMesh(item.HitMesh, point))
                return true;
    return false;
}

void CLevel_48_1::StepPile(float dt) {
    const int steps = TakeFloatingSteps(Shared, dt, level_48_1::Rules().step);
    // Every item advances by one step before any item begins the next.
    for (int s = 0; s < steps; ++s)
        for (SPushedItem& item : FloatingItems)
            StepPileItem(item, level_48_1::Rules());
}

void CLevel_48_1::UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) {
    if (mFinished != 0) {
        StepPile(dt);
    } else if (cursor != nullptr) {
        StepPile(dt);
        SPushPointer pointer;
        pointer.present = true;
        pointer.point = CursorPoint(cursor);
        pointer.down = LeftButton(mGameCore, 1);
        pointer.up = LeftButton(mGameCore, 4);
        // Cleared each frame before the items are offered the pointer, so an old hover does not
        // carry over.
        Shared.hover = 0;
        for (int index = kFloatingItemsLevel48 - 1; index >= 0; --index) {
            const int sound =
                PushFloatingItem(mPushOrder, index, pointer, Shared, level_48_1::Rules());
            if (sound != 0)
                PlaySound(qmxcore::FormatWide(L"48_Otodvigaem_predmety_%d", sound), 1.0f, 0.0f, 0);
        }
        // Tested after the pushes, so this frame's movement counts. Setting mFinished closes this
        // branch, which keeps the completion action from running again on the next frame.
        if (!KeyCovered()) {
            mFinished = 1;
            RunAction(L"a_Back_48_1_complete", 0, nullptr, -1);
        }
    }
    CBaseLevel::UpdateLevel(dt, cursor);
}
