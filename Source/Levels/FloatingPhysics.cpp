/*
 * Moves floating and piled items in fixed time steps after the player pushes them with the
 * pointer. BindFloatingModel comes first, since the other functions read the position and reach it
 * sets. TakeFloatingSteps turns frame time into a number of steps, PushFloatingItem turns a drag
 * into an impulse for the item and its neighbours, and StepFloatingItem or StepPileItem turns that
 * impulse into velocity and position. SFloatingShared carries the drag flag between items, so one
 * item at a time can be grabbed.
 */
#include "Levels/FloatingPhysics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "qmxcore/Random.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

using qmxmath::Vec3;

namespace floating_physics {

float RandShare() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

float RandBetween(float low, float high) {
    return low + (high - low) * RandShare();
}

// Model and hit mesh must move together, or picking and bouncing would test a place where the item
// is no longer drawn.
void PlaceItem(SPushedItem& item, const Vec3& at) {
    if (item.Model != nullptr)
        item.Model->SetPosition3D(at);
    if (item.HitMesh != nullptr)
        item.HitMesh->SetPosition3D(at);
}

// The model's box where the model stands now.
bool PlacedBox(const qmxgame::CStaticObject3D& model, qmxmath::AABBox3& box) {
    box = model.GetAABBox(1);
    if (box.IsEmpty())
        return false;
    const Vec3 at = model.GetPosition3D();
    box.min += at;
    box.max += at;
    return true;
}

// The whole box has to lie strictly inside a single rectangle; one that straddles two of them does
// not count.
bool InsideSafeRect(const qmxmath::AABBox3& box, const SFloatingRules& rules) {
    for (const SPondSafeRect& rect : rules.safeRects)
        if (box.min.x > rect.minX && box.max.x < rect.maxX && box.max.z < rect.maxZ &&
            box.min.z > rect.minZ)
            return true;
    return false;
}

// Ignores height and skips the square root, so limits compared with it, such as neighbourReach,
// must be squared distances.
float DistanceXZSquared(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace floating_physics

void BindFloatingModel(SPushedItem& item, qmxgame::CStaticObject3D* model,
                       qmxgame::CTriangleObject3D* mesh) {
    item.Model = model;
    item.HitMesh = mesh;
    item.Reach = 0.0f;
    if (model == nullptr)
        return;
    item.Position = model->GetPosition3D();
    item.LastPosition = item.Position;
    const qmxmath::AABBox3 box = model->GetAABBox(1);
    if (!box.IsEmpty()) {
        const float dx = box.max.x - box.min.x;
        const float dz = box.max.z - box.min.z;
        // The squared diagonal of the box seen from above: 3 by 4 gives 25. BounceOffBoundary
        // compares it with a squared distance.
        item.Reach = dx * dx + dz * dz;
    }
    model->SetRender2D(0);
}

void ResetFloatingItem(SFloatingItem& item) {
    // Random swings and rates keep the items from drifting in unison. Drifting ends up off and
    // DriftCentre is not touched, so a centre must be in place before drifting is turned on, or
    // the item jumps.
    item.DriftAmplitudeX = floating_physics::RandBetween(2.0f, 6.0f);
    item.DriftAmplitudeZ = floating_physics::RandBetween(1.0f, 3.0f);
    item.DriftRateX = floating_physics::RandBetween(0.5f, 0.8f);
    item.DriftRateZ = floating_physics::RandBetween(0.4f, 0.8f);
    item.DriftPhaseX = 0.0f;
    item.DriftPhaseZ = 0.0f;
    item.DriftOffset = {};
    item.Impulse = {};
    item.Velocity = {};
    item.Grabbed = 0;
    item.Drifting = 0;
}

void StepFloatingItem(SFloatingItem& item, const SFloatingRules& rules,
                      std::span<const Vec3> boundary) {
    if (item.Model == nullptr)
        return;
    const float h = rules.step;
    if (LengthSq(item.Impulse) > 0.1f || LengthSq(item.Velocity) > 1.0f) {
        // Position uses the velocity from before this step, so an item at rest first moves on the
        // second step after a push.
        item.Position += item.Velocity * h;
        item.Velocity += item.Impulse * h;
        // Damping and decay apply per step, not per second, so changing rules.step also changes
        // how far a push carries.
        item.Velocity *= rules.damping;
        item.Impulse *= rules.decay;
        // Snaps slow items to rest. A push that cannot bring the speed to 1 within a step is also
        // cancelled here.
        if (LengthSq(item.Velocity) < 1.0f)
            item.Velocity = {};
        floating_physics::PlaceItem(item, item.Position);
        // Once the push is spent the drift centre follows the coasting item. With both phases at 0
        // the sine offset is 0, so drifting resumes from where the item stopped without a jump.
        if (LengthSq(item.Impulse) < 0.1f) {
            item.DriftCentre = item.Model->GetPosition3D();
            item.DriftPhaseX = 0.0f;
            item.DriftPhaseZ = 0.0f;
        }
    } else if (item.Drifting != 0) {
        constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
        item.DriftPhaseX += item.DriftRateX * h;
        if (item.DriftPhaseX > kTurn)
            item.DriftPhaseX -= kTurn;
        item.DriftPhaseZ += item.DriftRateZ * h;
        if (item.DriftPhaseZ > kTurn)
            item.DriftPhaseZ -= kTurn;
        item.DriftOffset = {item.DriftAmplitudeX * std::sin(item.DriftPhaseX), 0.0f,
                            item.DriftAmplitudeZ * std::sin(item.DriftPhaseZ)};
        floating_physics::PlaceItem(item, item.DriftCentre + item.DriftOffset);
    }
    // An item coasting on its velocity alone is not tested.
    if (LengthSq(item.Impulse) >= 0.1f || item.Drifting != 0) {
        BounceOffBoundary(item, rules, boundary);
        item.LastPosition = item.Model->GetPosition3D();
    }
}

// Turns the item back at the first boundary point its hit mesh covers and returns true if it did.
// Items that are nearly still, or wholly inside a safe rectangle, skip the search.
bool BounceOffBoundary(SFloatingItem& item, const SFloatingRules& rules,
                       std::span<const Vec3> boundary) {
    if (item.Model == nullptr || item.HitMesh == nullptr || boundary.empty() ||
        LengthSq(item.Velocity) < 0.1f)
        return false;
    qmxmath::AABBox3 box;
    if (floating_physics::PlacedBox(*item.Model, box) &&
        floating_physics::InsideSafeRect(box, rules))
        return false;
    const Vec3 at = item.HitMesh->GetPosition3D();
    const int count = static_cast<int>(boundary.size());
    // Tests odd points only, since the even ones on either side give the local direction.
    // pointsLeftOut must be at least 1 to keep i + 1 in range: 9 points with 1 left out test 1, 3,
    // 5 and 7.
    for (int i = 1; i < count - rules.pointsLeftOut; i += 2) {
        const Vec3& point = boundary[static_cast<size_t>(i)];
        // The cheap distance test comes first, so the mesh is picked only for points within reach.
        if (LengthSq(at - point) > item.Reach || !item.HitMesh->PickOrthoPointY(point))
            continue;
        // A modder's boundary may repeat a point: its neighbours then give no direction.
        const Vec3 along =
            boundary[static_cast<size_t>(i - 1)] - boundary[static_cast<size_t>(i + 1)];
        // The order of the points decides which side the item is sent to: a boundary running
        // towards +x gives a normal towards +z.
        const Vec3 across = Cross(along, Vec3{0.0f, -1.0f, 0.0f});
        if (LengthSq(along) == 0.0f || LengthSq(across) == 0.0f)
            continue;
        const Vec3 normal = qmxmath::Normalize(across);
        // The impulse keeps its full strength in the new direction, while the velocity is scaled
        // by bounceKeep.
        item.Impulse = normal * Length(item.Impulse);
        item.Velocity = normal * (Length(item.Velocity) * rules.bounceKeep);
        return true;
    }
    return false;
}

// Unlike a floating item, a piled one stops as soon as its impulse is spent, whatever velocity
// remains, and it meets no boundary.
void StepPileItem(SPushedItem& item, const SFloatingRules& rules) {
    if (LengthSq(item.Impulse) < 0.1f)
        return;
    const float h = rules.step;
    item.Position += item.Velocity * h;
    item.Velocity += item.Impulse * h;
    item.Velocity *= rules.damping;
    item.Impulse *= rules.decay;
    // Clearing z on each step, before it can reach the position, keeps the pile in its own plane.
    item.Impulse.z = 0.0f;
    item.Velocity.z = 0.0f;
    if (LengthSq(item.Velocity) < 1.0f)
        item.Velocity = {};
    floating_physics::PlaceItem(item, item.Position);
}

// Time left over waits for the next frame: dt 0.025 with step 0.01 gives 2 steps and keeps 0.005.
// The step must be above zero or the loop never ends, and a long frame returns as many steps as
// fit.
int TakeFloatingSteps(SFloatingShared& shared, float dt, float step) {
    shared.accumulator += dt;
    int steps = 0;
    while (shared.accumulator >= step) {
        shared.accumulator -= step;
        ++steps;
    }
    return steps;
}

// Handles the pointer for one item and returns 0, or a sound number from 1 to 5 when a push
// happens. The index must be valid for items.
int PushFloatingItem(std::span<SPushedItem* const> items, int index, const SPushPointer& pointer,
                     SFloatingShared& shared, const SFloatingRules& rules) {
    SPushedItem& item = *items[static_cast<size_t>(index)];
    // While any item is held, no other can be hovered or grabbed.
    if (shared.drag == 0 && pointer.present && item.Grabbed == 0 && item.HitMesh != nullptr &&
        item.HitMesh->PickOrthoPointY(pointer.point)) {
        shared.hover = 1;
        if (pointer.down) {
            item.Grabbed = 1;
            shared.drag = 1;
            item.GrabPoint = pointer.point;
        }
    }
    if (pointer.up) {
        item.Grabbed = 0;
        shared.drag = 0;
    }
    // The pointer has to travel more than 5 units from the grab point, so a plain click pushes
    // nothing.
    if (item.Grabbed == 0 || !pointer.present || Length(pointer.point - item.GrabPoint) <= 5.0f)
        return 0;
    shared.pushCounter = 0;
    Vec3 impulse = (pointer.point - item.GrabPoint) * rules.pushFactor;
    // Limits each axis separately: a pushFactor of 100 and a drag of 30 along x give 3000, cut to
    // 2500.
    impulse.x = std::clamp(impulse.x, -2500.0f, 2500.0f);
    impulse.z = std::clamp(impulse.z, -2500.0f, 2500.0f);
    item.Impulse = impulse;
    const int sound = qmxcore::Rand() % 5 + 1;
    if (item.Model != nullptr)
        for (size_t other = 0; other < items.size() && shared.pushCounter < 10; ++other) {
            SPushedItem& neighbour = *items[other];
            // Neighbours are taken in list order, not by distance, and the loop stops after ten.
            if (&neighbour == &item || neighbour.Grabbed != 0 ||
                floating_physics::DistanceXZSquared(neighbour.Position, item.Position) >
                    rules.neighbourReach)
                continue;
            // Each neighbour gets its own random share, from 0.1 to 0.45 of the impulse.
            neighbour.Impulse = impulse * (0.1f + 0.35f * floating_physics::RandShare());
            ++shared.pushCounter;
        }
    // The push ends the grab, so the item must be grabbed again before it can be pushed again.
    item.Grabbed = 0;
    shared.drag = 0;
    return sound;
}
