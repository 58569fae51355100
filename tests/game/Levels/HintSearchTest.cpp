// The hint button on a level with one close-up region: which kind of work it points at,
// with which markers.
#include <gtest/gtest.h>

#include <functional>

#include "HintWorld.h"
#include "qmxcore/Random.h"

namespace {

using namespace hint_test;

// Holds only the core; each case builds its own world on it, so objects, held items and recorded
// calls do not carry over.
class HintSearchTest : public ::testing::Test {
protected:
    qmxgame::CGameCore core;
};

TEST(HintPick, NeverPastTheLastCandidate) {
    // The results match r * n / 32768 rounded down: 16383 of 2 gives 0.9999 and so 0, 16384 gives
    // exactly 1. Even r = 32767 with n = 5 gives 4.9998, which stays on the last index, 4.
    const struct {
        int r, n, index;
    } cases[] = {{0, 5, 0}, {32767, 5, 4}, {32767, 1, 0}, {16383, 2, 0}, {16384, 2, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PickHintIndex(c.r, c.n), c.index) << c.r << " of " << c.n;
}

TEST_F(HintSearchTest, CategoriesInTheirOrder) {
    // The numbers in the titles are the categories in the order they are searched; the first with
    // a candidate ends the search. shown is compared whole, so an extra mark or a different order
    // fails the case.
    struct SCase {
        const char* what;
        std::function<void(SHintWorld&)> setup;
        int result;
        TCalls shown;
    };
    const SCase cases[] = {
        {"1: a find clickable now",
         [](SHintWorld& t) {
             t.level.Simple(L"find", L"key");
             // The gull would be a candidate of a later category, by its tips and by being
             // clickable, but the find is met first.
             t.level.Simple(L"mouse", L"gull", true, 1, L"t_gull");
         },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"1: a piece of a hidden-object task",
         [](SHintWorld& t) { t.level.Complex(L"hog", L"crates"); },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"1: a free object that is not clickable is no candidate; 2: a hog object",
         [](SHintWorld& t) {
             // Neither object is clickable: that rules out the free one at index 0 but not the hog
             // object at index 1.
             t.level.Simple(L"free", L"shell", false);
             t.level.Simple(L"hog", L"net", false);
         },
         1,
         {L"PointHintAt(1, 0, 0)"}},
        {"3: an sfind and its spush partner, both marked",
         [](SHintWorld& t) {
             t.level.Simple(L"sfind", L"rope");
             // Both ends of the pair are marked in one press, the partner with 1 as the last
             // argument, which is marker 2.
             t.level.Simple(L"spush", L"rope");
         },
         1,
         {L"PointHintAt(0, 0, 0)", L"PointHintAt(1, 0, 1)"}},
        {"3: the partner of the item on the cursor alone",
         [](SHintWorld& t) {
             // The sfind cannot be clicked, as rope is already on the cursor. Only the place to
             // use it is marked, now with marker 1.
             t.level.Simple(L"sfind", L"rope", false);
             t.level.Simple(L"spush", L"rope");
             t.panel.cursorItem = L"rope";
         },
         1,
         {L"PointHintAt(1, 0, 0)"}},
        {"3 without a partner goes on to 4: a region with a find",
         [](SHintWorld& t) {
             t.level.Simple(L"sfind", L"rope");
             // The sfind took index 0, so the region object is 1. The level marks the region
             // object and shows its tips; the coin inside gets no mark of its own.
             t.RegionObject(L"t_box");
             t.region.Simple(L"find", L"coin");
         },
         1,
         {L"PointHintAt(1, 0, 0)", L"ShowTip(t_box, k_game_text, null)"}},
        {"6: a push item held, marker 2 and the item hint",
         [](SHintWorld& t) {
             t.level.Simple(L"push", L"oil");
             t.Hold(L"oil");
             // An empty tips text is enough here, while category 8 needs a real one.
             t.KnownPush(L"oil", L"");
         },
         1,
         {L"PointHintAt(0, 0, 1)", L"ShowHintOnItem(oil)"}},
        {"6: a push item only on the panel's second list",
         [](SHintWorld& t) {
             t.level.Simple(L"push", L"oil");
             t.KnownPush(L"oil", L"");
             t.panel.AddHog2Item(L"oil", 0, qmxmath::Vec3());
         },
         1,
         {L"PointHintAt(0, 0, 1)", L"ShowHintOnItem(oil)"}},
        {"6 without PushPredmets drops the push: 14 takes a mouse",
         [](SHintWorld& t) {
             t.level.Simple(L"push", L"oil");
             // The oil is held but has no KnownPush entry, so its push is passed over and the
             // search carries on to the gull.
             t.Hold(L"oil");
             t.level.Simple(L"mouse", L"gull");
         },
         1,
         {L"PointHintAt(1, 0, 0)"}},
        {"7: a hidden use of the item on the cursor gets marker 1",
         [](SHintWorld& t) {
             t.level.Simple(L"hpush", L"lamp");
             t.level.Simple(L"hpush", L"hook");
             t.KnownPush(L"lamp", L"");
             t.KnownPush(L"hook", L"");
             // Both uses are known, so without the cursor either could be drawn; the hook on it
             // settles the choice on index 1.
             t.panel.cursorItem = L"hook";
         },
         1,
         {L"PointHintAt(1, 0, 0)"}},
        {"8: a mini-game use needs the tips of its item",
         [](SHintWorld& t) {
             // The door is not clickable itself; being in miniGameSet is what makes it a candidate
             // of this category.
             const int door = t.level.Simple(L"push", L"gear", false);
             t.level.miniGameSet.insert(door);
             t.Hold(L"gear");
             t.KnownPush(L"gear", L"t_gear");
         },
         1,
         {L"PointHintAt(0, 0, 1)", L"ShowHintOnItem(gear)"}},
        {"9: a region with a push target",
         [](SHintWorld& t) {
             t.RegionObject(L"t_box");
             t.region.Simple(L"push", L"oil");
             t.Hold(L"oil");
             t.KnownPush(L"oil", L"");
         },
         1,
         {L"PointHintAt(0, 0, 0)", L"ShowTip(t_box, k_game_text, null)"}},
        {"9 not for an item only on the second list; 12: the region's tips",
         [](SHintWorld& t) {
             t.RegionObject(L"t_box");
             t.region.Simple(L"push", L"oil");
             t.KnownPush(L"oil", L"");
             t.panel.AddHog2Item(L"oil", 0, qmxmath::Vec3());
         },
         1,
         {L"PointHintAt(0, 0, 0)", L"ShowTip(t_box, k_game_text, null)"}},
        {"10: a region with an spush",
         [](SHintWorld& t) {
             t.RegionObject();
             t.region.Simple(L"spush", L"rope");
         },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"11: a region with an hpush",
         [](SHintWorld& t) {
             t.RegionObject();
             t.region.Simple(L"hpush", L"lamp");
         },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"13: a mouse object with tips, not clickable",
         [](SHintWorld& t) { t.level.Simple(L"mouse", L"gull", false, 1, L"t_gull"); },
         1,
         {L"PointHintAt(0, 0, 0)", L"ShowTip(t_gull, k_game_text, null)"}},
        {"15: a region with a mouse object",
         [](SHintWorld& t) {
             t.RegionObject();
             t.region.Simple(L"mouse", L"crab");
         },
         1,
         {L"PointHintAt(0, 0, 0)"}},
        {"a region object whose probe runs name no region is no candidate",
         [](SHintWorld& t) {
             // Added by hand instead of through RegionObject, so no probe run leads from attic to
             // the region, and the crab inside cannot be found through it.
             t.level.Simple(L"region", L"attic");
             t.region.Simple(L"mouse", L"crab");
         },
         0,
         {}},
        {"closed objects are never candidates",
         [](SHintWorld& t) {
             // The last argument is the state: 3 and 0 both rule an object out even though it is
             // clickable.
             t.level.Simple(L"find", L"key", true, 3);
             t.level.Simple(L"mouse", L"gull", true, 0);
         },
         0,
         {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps the indices starting at 0, which the expected calls rely
        // on.
        SHintWorld w(&core);
        c.setup(w);
        qmxcore::SeedRandom(5);
        EXPECT_EQ(w.level.OnHintButton(0), c.result);
        const TCalls shown = w.Shown();
        EXPECT_EQ(shown, c.shown);
        // A probe finds the same and shows nothing.
        EXPECT_EQ(w.level.OnHintButton(1), c.result == 1 ? 1 : 0);
        EXPECT_EQ(w.Shown(), shown);
    }
}

}  // namespace
