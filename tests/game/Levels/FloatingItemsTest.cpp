// The pushed and floating items' rules on bare items: a 10 x 10 model with a click mesh of
// the same size at a scene point, pushed by a pointer that goes down, moves and comes up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Levels/FloatingPhysics.h"
#include "qmxcore/Random.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace floating_items_test {

using qmxmath::Vec3;

// Everything but the rectangle is left at the defaults of SFloatingRules, so the numbers expected
// with these rules follow those defaults. A rectangle is given as lowest x, highest x, lowest z,
// highest z.
SFloatingRules PondRules32() {
    SFloatingRules rules;
    rules.safeRects = {{-317.0f, 325.0f, -207.0f, 100.0f}};
    return rules;
}

// The second pond's push factor is half of the first one's: a drag of 8 gives 1000 here, where the
// default gives 250 for each unit. Its water needs three rectangles, and an item inside one of
// them is spared the edge test.
SFloatingRules PondRules33() {
    SFloatingRules rules;
    rules.step = 0.03f;
    rules.damping = 0.9f;
    rules.decay = 0.8f;
    rules.pushFactor = 125.0f;
    rules.neighbourReach = 5000.0f;
    rules.safeRects = {{-345.0f, 302.0f, -320.0f, 9.0f},
                       {-415.0f, -155.0f, -290.0f, 84.0f},
                       {302.0f, 470.0f, -178.0f, 190.0f}};
    rules.pointsLeftOut = 1;
    rules.bounceKeep = 0.3f;
    return rules;
}

// The pile has no safe rectangles, and its items are moved by StepPileItem, which is given no
// boundary.
SFloatingRules PileRules48() {
    SFloatingRules rules;
    rules.step = 0.03f;
    rules.damping = 0.845f;
    rules.decay = 0.8f;
    rules.pushFactor = 300.0f;
    rules.neighbourReach = 5000.0f;
    return rules;
}

class FloatingItemsTest : public ::testing::Test {
protected:
    // Drift values and the shares passed to neighbours are random; a fixed seed gives each test
    // the same draws from run to run.
    FloatingItemsTest() { qmxcore::SeedRandom(32); }

    static std::wstring Fixture(const char* name) {
        return qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/" + name);
    }
    // An item of 10 x 10 at (x, z) with its click mesh.
    SFloatingItem& Add(float x, float z) {
        // The item is bound to plain pointers while the fixture's vectors own the model and the
        // mesh. Moving the unique_ptr into a vector does not move the object, so the bound
        // pointers stay good.
        auto model = std::make_unique<qmxgame::CStaticObject3D>(&core);
        EXPECT_EQ(model->LoadModel(Fixture("three_sprites.qmxm").c_str(), L"Plain", 8, 0), 1);
        model->SetPosition3D({x, 0.0f, z});
        auto mesh = std::make_unique<qmxgame::CTriangleObject3D>(&core);
        EXPECT_EQ(mesh->LoadModel(Fixture("pointer_scene.qmxt").c_str(), L"T_low", 8, 0), 1);
        // 200 x 0.05 and 100 x 0.1 both give 10, the size of the model.
        mesh->SetScale({0.05f, 1.0f, 0.1f});  // the fixture quad is 200 x 100
        mesh->SetPosition3D({x, 0.0f, z});
        // Items are held by pointer so that the reference returned here survives later calls that
        // make the vector grow.
        items.push_back(std::make_unique<SFloatingItem>());
        SFloatingItem& item = *items.back();
        ResetFloatingItem(item);
        // Binding comes after the model has been placed, because it takes the item's position from
        // the model.
        BindFloatingModel(item, model.get(), mesh.get());
        models.push_back(std::move(model));
        meshes.push_back(std::move(mesh));
        return item;
    }
    // Built afresh for each use from the items as they are, in the order they were added, so an
    // index means the same in both lists.
    std::vector<SPushedItem*> Order() {
        std::vector<SPushedItem*> order;
        for (auto& item : items)
            order.push_back(item.get());
        return order;
    }
    // Down on item `index`'s point, then the pointer moved by `drag`; the sound of the push.
    int Drag(int index, const Vec3& drag, const SFloatingRules& rules) {
        const std::vector<SPushedItem*> order = Order();
        // The point is copied before anything moves; the drag is measured from here.
        const Vec3 at = items[static_cast<size_t>(index)]->Position;
        // The third field marks the frame in which the pointer goes down and the fourth the one in
        // which it comes up. In each frame the items are all asked in turn, as they share one drag
        // state.
        SPushPointer pointer{true, at, true, false};
        for (int i = 0; i < static_cast<int>(order.size()); ++i)
            PushFloatingItem(order, i, pointer, shared, rules);
        // The pointer is still down here and no release is sent, so an item whose drag was too
        // short for a push is still grabbed when Drag returns.
        pointer = SPushPointer{true, at + drag, false, false};
        int sound = 0;
        for (int i = 0; i < static_cast<int>(order.size()); ++i)
            sound = std::max(sound, PushFloatingItem(order, i, pointer, shared, rules));
        return sound;
    }
    // One step moves all the items before the next begins. With the default empty boundary there
    // is no edge to meet.
    void Steps(int count, const SFloatingRules& rules, const std::vector<Vec3>& boundary = {}) {
        for (int s = 0; s < count; ++s)
            for (auto& item : items)
                StepFloatingItem(*item, rules, boundary);
    }

    // The models and meshes are built on this core, so it is declared first and destroyed last.
    qmxgame::CGameCore core;
    std::vector<std::unique_ptr<qmxgame::CStaticObject3D>> models;
    std::vector<std::unique_ptr<qmxgame::CTriangleObject3D>> meshes;
    std::vector<std::unique_ptr<SFloatingItem>> items;
    SFloatingShared shared;
};

TEST_F(FloatingItemsTest, BindingRecordsPlaceAndReach) {
    const SFloatingItem& item = Add(40.0f, -20.0f);
    EXPECT_EQ(item.Position, (Vec3{40.0f, 0.0f, -20.0f}));
    EXPECT_EQ(item.LastPosition, item.Position);
    // The figure is 10 x 10 + 10 x 10, the square of the diagonal of a 10 x 10 model, not a
    // length.
    EXPECT_NEAR(item.Reach, 200.0f, 1e-3f);
    EXPECT_EQ(models.back()->GetRender2D(), 0);
    // The drift is drawn at random, so the test can only hold it to its range.
    EXPECT_GE(item.DriftAmplitudeX, 2.0f);
    EXPECT_LE(item.DriftAmplitudeX, 6.0f);
    EXPECT_GE(item.DriftRateZ, 0.4f);
    EXPECT_LE(item.DriftRateZ, 0.8f);
}

TEST_F(FloatingItemsTest, ADragPushesByItsFactorClampedOnlyPastFiveUnits) {
    struct SCase {
        const char* rules;
        SFloatingRules set;
        Vec3 drag;
        Vec3 impulse;
    };
    // A drag of (3, 3) is about 4.2 long and does nothing, while 6 x 250 gives 1500. The limit of
    // 2500 works on each axis alone: -30 x 125 would be -3750 and is cut, while 2 x 125 = 250
    // beside it stays whole.
    const SCase cases[] = {
        {"32 short", PondRules32(), {3.0f, 0.0f, 3.0f}, {}},
        {"32", PondRules32(), {6.0f, 0.0f, 0.0f}, {1500.0f, 0.0f, 0.0f}},
        {"32 clamped", PondRules32(), {40.0f, 0.0f, -40.0f}, {2500.0f, 0.0f, -2500.0f}},
        {"33", PondRules33(), {0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, -1000.0f}},
        {"33 clamped", PondRules33(), {-30.0f, 0.0f, 2.0f}, {-2500.0f, 0.0f, 250.0f}},
        {"48", PileRules48(), {7.0f, 0.0f, 0.0f}, {2100.0f, 0.0f, 0.0f}},
    };
    for (const SCase& c : cases) {
        // Each case starts with one item and no drag in progress. The old models stay in their
        // vectors, but nothing refers to them any longer.
        items.clear();
        shared = SFloatingShared();
        SFloatingItem& item = Add(0.0f, 0.0f);
        const int sound = Drag(0, c.drag, c.set);
        EXPECT_EQ(item.Impulse, c.impulse) << c.rules;
        EXPECT_EQ(sound != 0, c.impulse != Vec3{}) << c.rules;
        // A push ends the grab at once; a drag too short to push leaves the item held, waiting for
        // more movement or the release.
        EXPECT_EQ(item.Grabbed, c.impulse == Vec3{} ? 1 : 0) << c.rules;
        // The release ends a grab that never pushed.
        const std::vector<SPushedItem*> order = Order();
        PushFloatingItem(order, 0, SPushPointer{true, item.Position, false, true}, shared, c.set);
        EXPECT_EQ(item.Grabbed, 0) << c.rules;
        EXPECT_EQ(shared.drag, 0) << c.rules;
    }
}

TEST_F(FloatingItemsTest, APushKnocksAtMostTenNeighboursByAShareOfIt) {
    // The twelve neighbours stand at x 12 to 27 and z -20 to 20, all within 34 units of the first
    // item, so distance excludes none of them and only the limit of ten can leave two untouched.
    Add(0.0f, 0.0f);
    for (int n = 0; n < 12; ++n)
        Add(5.0f * static_cast<float>(n % 4) + 12.0f, 20.0f * static_cast<float>(n / 4) - 20.0f);
    SFloatingItem& far = Add(80.0f, 0.0f);  // 6400: beyond 70 units
    Drag(0, {10.0f, 0.0f, 0.0f}, PondRules32());
    const float push = items[0]->Impulse.x;
    // 10 x 250 lands exactly on the limit of 2500, which makes the shares below easy to read.
    ASSERT_EQ(push, 2500.0f);
    int knocked = 0;
    for (size_t i = 1; i < items.size(); ++i) {
        const float share = items[i]->Impulse.x / push;
        if (share == 0.0f)
            continue;
        ++knocked;
        // The share is drawn anew for the neighbours, hence a range and no exact figure.
        EXPECT_GE(share, 0.1f);
        EXPECT_LE(share, 0.45f);
    }
    EXPECT_EQ(knocked, 10);
    EXPECT_EQ(shared.pushCounter, 10);
    EXPECT_EQ(far.Impulse, Vec3{});
}

TEST_F(FloatingItemsTest, APushedItemSlowsEachStepAndComesToRest) {
    SFloatingItem& item = Add(0.0f, 0.0f);
    item.Impulse = {1000.0f, 0.0f, 0.0f};
    Steps(1, PondRules32());
    // The impulse of 1000 adds a hundredth of itself, 10, to the speed, which is then damped by
    // 0.965. The impulse itself keeps nine tenths for the next step.
    EXPECT_NEAR(item.Velocity.x, 10.0f * 0.965f, 1e-4f);
    EXPECT_NEAR(item.Impulse.x, 900.0f, 1e-3f);
    Steps(400, PondRules32());
    // Damping alone only brings a speed closer to zero; the item is expected to reach rest itself.
    EXPECT_EQ(item.Velocity, Vec3{});
    EXPECT_GT(item.Position.x, 10.0f);
    EXPECT_EQ(models.back()->GetPosition3D(), item.Position);
    // The click mesh has to travel with the model, or the item could no longer be picked up where
    // it is seen.
    EXPECT_EQ(meshes.back()->GetPosition3D(), item.Position);
}

TEST_F(FloatingItemsTest, ADriftingItemSwaysRoundItsCentreAndRestartsWhereAPushLeftIt) {
    SFloatingItem& leaf = Add(100.0f, 50.0f);
    leaf.Drifting = 1;
    // The sway is measured from this centre, so it is set by hand to where the item lies.
    leaf.DriftCentre = leaf.Position;
    float widest = 0.0f;
    for (int s = 0; s < 1000; ++s) {
        Steps(1, PondRules32());
        const Vec3 at = models.back()->GetPosition3D();
        widest = std::max(widest, std::fabs(at.x - 100.0f));
        EXPECT_LE(std::fabs(at.x - 100.0f), leaf.DriftAmplitudeX + 1e-3f);
        EXPECT_LE(std::fabs(at.z - 50.0f), leaf.DriftAmplitudeZ + 1e-3f);
    }
    // An item that never moved would pass both limits above; this makes sure that it sways.
    EXPECT_GT(widest, 1.0f);
    leaf.Impulse = {0.0f, 0.0f, 2000.0f};
    Steps(300, PondRules32());
    // Once the push has died down the centre is taken from the new place, so the item sways on
    // from there and does not jump back to z = 50.
    EXPECT_EQ(leaf.DriftCentre.z, leaf.Position.z);
    EXPECT_GT(leaf.DriftCentre.z, 60.0f);
}

TEST_F(FloatingItemsTest, TheEdgeTurnsAnItemAlongItsNormalKeepingAShareOfItsSpeed) {
    // The pond's far edge at z = 300, its points running right to left so that the normal
    // points into the water: the item, coming up, meets point 1.
    const std::vector<Vec3> edge = {{100.0f, 0.0f, 300.0f},
                                    {0.0f, 0.0f, 300.0f},
                                    {-100.0f, 0.0f, 300.0f},
                                    {-200.0f, 0.0f, 300.0f}};
    // A speed of 20 comes back as -10 with a share of 0.5 and as -6 with 0.3. The impulse is
    // turned round whole, so it now pushes away from the edge.
    for (const auto& [keep, rules] : {std::pair{0.5f, PondRules32()}, {0.3f, PondRules33()}}) {
        items.clear();
        // At z = 298 the item is outside the safe rectangles of both ponds, so the edge is tested.
        SFloatingItem& item = Add(0.0f, 298.0f);
        item.Impulse = {0.0f, 0.0f, 400.0f};
        item.Velocity = {0.0f, 0.0f, 20.0f};
        ASSERT_TRUE(BounceOffBoundary(item, rules, edge));
        EXPECT_NEAR(item.Velocity.z, -20.0f * keep, 1e-4f);
        EXPECT_NEAR(item.Velocity.x, 0.0f, 1e-4f);
        EXPECT_NEAR(item.Impulse.z, -400.0f, 1e-3f);
    }
}

TEST_F(FloatingItemsTest, InsideASafeRectangleTheEdgeIsNeverTested) {
    // The same edge pulled into the middle of the pond, where the item's box is safe.
    const std::vector<Vec3> edge = {
        {-100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}};
    SFloatingItem& item = Add(0.0f, 0.0f);
    item.Impulse = {0.0f, 0.0f, 400.0f};
    item.Velocity = {0.0f, 0.0f, 20.0f};
    EXPECT_FALSE(BounceOffBoundary(item, PondRules32(), edge));
    EXPECT_EQ(item.Velocity.z, 20.0f);
    // The second pond's third rectangle holds an item near x = 400.
    items.clear();
    SFloatingItem& east = Add(400.0f, 0.0f);
    east.Velocity = {0.0f, 0.0f, 20.0f};
    const std::vector<Vec3> eastEdge = {
        {300.0f, 0.0f, 0.0f}, {400.0f, 0.0f, 0.0f}, {500.0f, 0.0f, 0.0f}, {600.0f, 0.0f, 0.0f}};
    // The item at x = 400 lies between 302 and 470, in the third rectangle. The first pond's only
    // rectangle ends at 325, so under those rules the same item and edge do give a bounce.
    EXPECT_FALSE(BounceOffBoundary(east, PondRules33(), eastEdge));
    EXPECT_TRUE(BounceOffBoundary(east, PondRules32(), eastEdge));
}

TEST_F(FloatingItemsTest, EqualPointsEitherSideOfATestedPointAreSkipped) {
    // Points 0 and 2 repeat each other: point 1 gives no direction. Point 3, a little
    // further along, still turns the item.
    const std::vector<Vec3> edge = {{0.0f, 0.0f, 300.0f},  {0.0f, 0.0f, 301.0f},
                                    {0.0f, 0.0f, 300.0f},  {-2.0f, 0.0f, 300.0f},
                                    {-4.0f, 0.0f, 300.0f}, {-6.0f, 0.0f, 300.0f}};
    SFloatingItem& item = Add(0.0f, 298.0f);
    item.Impulse = {0.0f, 0.0f, 400.0f};
    item.Velocity = {0.0f, 0.0f, 20.0f};
    // The neighbours of point 3 lie at x = 0 and x = -4 on the same z, so the normal runs straight
    // along z and 20 comes back as -10, with nothing sideways.
    ASSERT_TRUE(BounceOffBoundary(item, PondRules32(), edge));
    EXPECT_TRUE(std::isfinite(item.Velocity.x) && std::isfinite(item.Velocity.z));
    EXPECT_NEAR(item.Velocity.z, -10.0f, 1e-4f) << "turned by point 3, whose neighbours differ";
    // With only the repeated point in reach nothing happens, and nothing turns into NaN.
    const std::vector<Vec3> repeated = {
        {0.0f, 0.0f, 300.0f}, {0.0f, 0.0f, 301.0f}, {0.0f, 0.0f, 300.0f}, {0.0f, 0.0f, 300.0f}};
    // The bounce above changed both values, so the approach is set up again.
    item.Velocity = {0.0f, 0.0f, 20.0f};
    item.Impulse = {0.0f, 0.0f, 400.0f};
    // Many steps are taken because a NaN in the speed would spread to the position and then to the
    // model.
    Steps(50, PondRules32(), repeated);
    EXPECT_TRUE(std::isfinite(item.Position.x) && std::isfinite(item.Position.z));
    EXPECT_TRUE(std::isfinite(models.back()->GetPosition3D().z));
}

TEST_F(FloatingItemsTest, ACoastingItemIsNotTestedAgainstTheEdge) {
    const std::vector<Vec3> edge = {{-100.0f, 0.0f, 300.0f},
                                    {0.0f, 0.0f, 300.0f},
                                    {100.0f, 0.0f, 300.0f},
                                    {200.0f, 0.0f, 300.0f}};
    SFloatingItem& item = Add(0.0f, 298.0f);
    // The impulse is left at zero, which is what makes the item coast. BounceOffBoundary does turn
    // an item that has only speed, as the x = 400 case shows, so it is the step that leaves the
    // test out.
    item.Velocity = {0.0f, 0.0f, 20.0f};
    Steps(1, PondRules32(), edge);
    EXPECT_GT(item.Velocity.z, 0.0f);
}

TEST_F(FloatingItemsTest, APileItemMovesOnlySideways) {
    SFloatingItem& item = Add(0.0f, 0.0f);
    // A copy, since item is a reference to what the steps change.
    const Vec3 start = item.Position;
    Drag(0, {0.0f, 0.0f, 30.0f}, PileRules48());
    ASSERT_NE(item.Impulse, Vec3{});
    for (int s = 0; s < 50; ++s)
        StepPileItem(item, PileRules48());
    EXPECT_EQ(item.Position, start) << "a vertical drag moves nothing";
    // The second drag has a part along x as well; that part alone moves the item, and z stays
    // exactly 0.
    Drag(0, {20.0f, 0.0f, 30.0f}, PileRules48());
    for (int s = 0; s < 100; ++s)
        StepPileItem(item, PileRules48());
    EXPECT_GT(item.Position.x, 20.0f);
    EXPECT_EQ(item.Position.z, 0.0f);
    EXPECT_EQ(meshes.back()->GetPosition3D(), item.Position);
}

TEST_F(FloatingItemsTest, TheAccumulatorHandsOutWholeSteps) {
    // 0.025 gives two steps of 0.01 and leaves 0.005; with 0.006 more that is 0.011, one step and
    // 0.001 left. Adding 0.02 makes 0.021, too little for a step of 0.03, so it is kept whole for
    // the next call.
    EXPECT_EQ(TakeFloatingSteps(shared, 0.025f, 0.01f), 2);
    EXPECT_EQ(TakeFloatingSteps(shared, 0.006f, 0.01f), 1);
    EXPECT_EQ(TakeFloatingSteps(shared, 0.02f, 0.03f), 0);
    EXPECT_NEAR(shared.accumulator, 0.021f, 1e-5f);
}

}  // namespace floating_items_test
