#pragma once
// The motion rules of the items the player drags aside in the pond and pile mini-games:
// fixed physics steps, pushes that knock neighbours, drift on the water and the bounce off
// the pond's edge. The scene classes own their items and bind them; these rules only move
// them, so they run headless on any item array.
#include <span>
#include <vector>

#include "Levels/SFloatingItem.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

// A rectangle of the water where an item's box never touches the edge.
struct SPondSafeRect {
    float minX;
    float maxX;
    float minZ;
    float maxZ;
};

// The numbers in which the ponds and the pile differ.
struct SFloatingRules {
    float step = 0.01f;              // one physics step, seconds
    float damping = 0.965f;          // velocity kept per step
    float decay = 0.9f;              // impulse kept per step
    float pushFactor = 250.0f;       // impulse per unit of drag
    float neighbourReach = 4900.0f;  // squared X-Z distance of the knocked neighbours
    std::vector<SPondSafeRect> safeRects;
    int pointsLeftOut = 2;    // boundary points tested: i < count - this
    float bounceKeep = 0.5f;  // share of the speed kept on a bounce
};

// The pointer as the push rules see it in one frame.
struct SPushPointer {
    bool present = false;
    qmxmath::Vec3 point;
    bool down = false;  // left button went down this frame
    bool up = false;    // left button went up this frame
};

// What a class shares among all its items: the step accumulator, the hover and drag flags
// and the neighbours knocked by the current push.
struct SFloatingShared {
    float accumulator = 0.0f;
    int hover = 0;
    int drag = 0;
    int pushCounter = 0;
};

// Sets the item's model and hit mesh: position, last position and reach recorded, the
// model drawn as a 3D object.
void BindFloatingModel(SPushedItem& item, qmxgame::CStaticObject3D* model,
                       qmxgame::CTriangleObject3D* mesh);
// Fresh drift values drawn by rand, the motion and the grab cleared.
void ResetFloatingItem(SFloatingItem& item);

// One physics step of a pond item; the boundary may be empty.
void StepFloatingItem(SFloatingItem& item, const SFloatingRules& rules,
                      std::span<const qmxmath::Vec3> boundary);
// The bounce off the pond's edge; true when the item bounced. Two equal points either side
// of a tested point give no direction: that point is skipped.
bool BounceOffBoundary(SFloatingItem& item, const SFloatingRules& rules,
                       std::span<const qmxmath::Vec3> boundary);
// One step of a pile item: only X moves, no drift, no edge.
void StepPileItem(SPushedItem& item, const SFloatingRules& rules);

// Runs every whole step the accumulator holds after adding dt; the count of steps.
int TakeFloatingSteps(SFloatingShared& shared, float dt, float step);

// The push rules for item `index` of the array: grab, release, and a push once the pointer
// has moved more than 5 units from the grab point. The sound of a push, 1..5, or 0 when
// the item was not pushed this frame.
int PushFloatingItem(std::span<SPushedItem* const> items, int index, const SPushPointer& pointer,
                     SFloatingShared& shared, const SFloatingRules& rules);
