// The swapping skulls driven headless: skull n's home is the scene point (100 n, 0), its
// click mesh moves with it; a lifted skull is clicked 50 units higher.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <queue>
#include <vector>

#include "Levels/Level_24_MG15.h"
#include "PuzzleSceneTest.h"
#include "qmxcore/Random.h"

namespace skull_swap_test {

using puzzle_scene::SAt;
using TTable = std::array<int, 10>;

// Place p (0..9), the home of skull p + 1.
SAt Place(int p, float z = 0.0f) {
    return {100.0f * static_cast<float>(p + 1), z};
}

// The shortest run of swaps (lifted slot, partner slot) from one slot table to the solved one.
std::vector<std::pair<int, int>> SearchSwaps(const TTable& start) {
    // Tables hold skull numbers counted from 0. Slot s lies on place (s + 4) % 10, so in the
    // solved table it holds the skull of that number.
    TTable goal;
    for (int s = 0; s < 10; ++s)
        goal[s] = (s + 4) % 10;
    // Maps each table reached to the table and swap that led to it, and so also tells which tables
    // are already known.
    std::map<TTable, std::pair<TTable, std::pair<int, int>>> from;
    std::queue<TTable> open;
    from[start] = {start, {-1, -1}};
    open.push(start);
    // Tables are taken in order of distance, so the first way to the goal is a shortest one. A
    // swap joins slots of equal parity, which limits the search to 5! x 5! = 14400 tables.
    while (!open.empty() && from.count(goal) == 0) {
        const TTable table = open.front();
        open.pop();
        for (int e = 0; e < 10; ++e) {
            TTable next = table;
            const int c = (e + 4) % 10;
            std::swap(next[e], next[c]);
            // The insertion fails for a known table, which keeps the earlier and therefore no
            // longer way to it.
            if (from.emplace(next, std::make_pair(table, std::make_pair(e, c))).second)
                open.push(next);
        }
    }
    std::vector<std::pair<int, int>> swaps;
    // Walks back from the goal; inserting at the front puts the swaps in playing order.
    for (TTable at = goal; at != start; at = from[at].first)
        swaps.insert(swaps.begin(), from[at].second);
    return swaps;
}

class SkullSwapTest : public puzzle_scene::PuzzleSceneTest<CLevel_24_MG15> {
protected:
    SkullSwapTest() {
        // A fixed seed gives the same random values in every run.
        qmxcore::SeedRandom(24);
        for (int n = 1; n <= 10; ++n) {
            const SAt at = Place(n - 1);
            scene.AddModel(qmxcore::FormatWide(L"A_cherepMigaet_%.2d", n), {at.x, 0.0f, at.z});
            scene.AddModel(qmxcore::FormatWide(L"S_cherepKamenniy_%.2d", n), {at.x, 0.0f, at.z});
            scene.AddMesh(qmxcore::FormatWide(L"TM_MG15cherep%d", n), at.x, at.z);
        }
    }
    void Start(bool active = true) {
        if (active)
            Register(L"B24MG15IsActiveNow", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    qmxmath::Vec3 At(int n) { return scene.Skull(n).Position(); }
    // The place skull n stands on, or -1 when it is between places.
    int PlaceOf(int n) {
        // Compares positions exactly, so it is meaningful once a glide has ended; a lifted or
        // gliding skull gives -1.
        for (int p = 0; p < 10; ++p)
            if (At(n) == scene.Skull(p + 1).home)
                return p;
        return -1;
    }
    // The slot whose skull stands on place p.
    static int SlotOf(int p) { return (p + 6) % 10; }
    // Lifts the skull of slot e and swaps it with the skull of slot c; waits out the pause.
    void Swap(int e, int c) {
        // Slots are turned into places for the click. The second wait must outlast the one-second
        // pause, during which clicks are ignored.
        Click(Place((e + 4) % 10));
        Wait(1.2f);
        Click(Place((c + 4) % 10));
        Wait(1.2f);
    }
    TTable Table() {
        TTable table;
        for (int s = 0; s < 10; ++s)
            table[s] = scene.Slot(s);
        return table;
    }
};

TEST_F(SkullSwapTest, StartsTwoPlacesOnAndStaysStillUntilActive) {
    Start(false);
    ASSERT_EQ(scene.customRender.size(), 10u);
    EXPECT_EQ(scene.customRender.front(), L"A_cherepMigaet_01 1");
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(PlaceOf(n), (n + 1) % 10) << "skull " << n;
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(scene.Slot(s), (s + 2) % 10);
    EXPECT_EQ(scene.PauseLimit(), 1.0f) << "a pause before any swap is one second too";
    // Skull 2 stands on place 3 after the start, so the click does hit a skull and is ignored only
    // because the game is inactive.
    Click(Place(3));
    Wait(0.5f);
    EXPECT_EQ(scene.LiftedSlot(), -1);
    EXPECT_EQ(PlaceOf(2), 3);
    scene.OnAction(L"a_skip", 0);
    Wait(2.5f);
    EXPECT_EQ(scene.Runs(L"a_Back_24_MG15_complete"), 0) << "no completion while inactive";
    scene.OnAction(L"a_start_mg_b24mg15", 0);
    Click(Place(3));
    EXPECT_EQ(scene.LiftedSlot(), -1) << "the skip's glide is under way";
}

TEST_F(SkullSwapTest, OnlyTheLiftedSkullAndItsPartnersReact) {
    Start();
    Click(Place(0));
    const int e = SlotOf(0);
    ASSERT_EQ(scene.LiftedSlot(), e);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"24_Cherep_pripodnimaetsya"});
    // The table counts skulls from 0 and Skull() from 1. Slot 6 holds 8 at the start, so skull 9
    // is lifted.
    const int lifted = scene.Slot(e) + 1;
    EXPECT_EQ(scene.Skull(lifted).state, 1);
    // Not a partner: place 1.
    Click(Place(1));
    // Place 1 is slot 7, while the partners of slot 6 are slots 0 and 2. The wait lets the rise
    // end, so the skull is found hovering around 50.
    Wait(1.2f);
    EXPECT_EQ(scene.LiftedSlot(), e);
    EXPECT_EQ(scene.Skull(lifted).state, 3);
    const float z = At(lifted).z;
    EXPECT_GE(z, 43.0f);
    EXPECT_LE(z, 57.0f);
    // The skull itself, clicked where it hovers, is put back.
    Click(Place(0, 50.0f));
    EXPECT_EQ(scene.LiftedSlot(), -1);
    // The timer starts just above zero because exactly 0 stands for no pause.
    EXPECT_EQ(scene.PauseTimer(), 0.00001f);
    EXPECT_EQ(scene.PauseLimit(), 1.0f);
    EXPECT_EQ(scene.Skull(lifted).state, 4);
    Click(Place(4));
    EXPECT_EQ(scene.LiftedSlot(), -1) << "clicks wait for the pause";
    Wait(1.2f);
    EXPECT_EQ(PlaceOf(lifted), 0);
    EXPECT_EQ(scene.sounds.back(), L"24_Cherep_opuskaetsya");
}

TEST_F(SkullSwapTest, APartnerClickedWhileTheLiftedSkullRisesIsTaken) {
    Start();
    Click(Place(0));
    const int a = scene.Slot(SlotOf(0)) + 1;
    const int b = scene.Slot(SlotOf(4)) + 1;
    // One more frame lets the skull leave the ground while keeping it below its full height, which
    // the two assertions below make sure of.
    Frame(Place(0));
    Click(Place(4));
    const float risen = At(a).z;
    ASSERT_GT(risen, 0.0f);
    ASSERT_LT(risen, 50.0f);
    EXPECT_EQ(scene.sounds.back(), L"24_Dva_cherepa_menyayutsya_mestami");
    EXPECT_EQ(scene.Skull(a).state, 4);
    float highest = 0.0f;
    // Follows the highest point of the whole glide, so a jump to full height before the descent
    // would be noticed.
    for (int frame = 0; frame < 60; ++frame) {
        Frame(puzzle_scene::kAway);
        highest = std::max(highest, At(a).z);
    }
    EXPECT_LE(highest, risen) << "the skull glides down from where it was";
    EXPECT_EQ(PlaceOf(a), 4);
    EXPECT_EQ(PlaceOf(b), 0);
    EXPECT_EQ(scene.Slot(SlotOf(0)), b - 1);
    EXPECT_EQ(scene.Slot(SlotOf(4)), a - 1);
}

TEST_F(SkullSwapTest, TheSwapsASearchFindsWinOnce) {
    Start();
    const auto swaps = SearchSwaps(Table());
    // The start is fixed, so the length of the shortest solution is too.
    EXPECT_EQ(swaps.size(), 12u);
    for (const auto& [e, c] : swaps)
        Swap(e, c);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(At(n), scene.Skull(n).home) << "skull " << n;
    EXPECT_EQ(scene.Runs(L"a_Back_24_MG15_complete"), 1);
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B24_MG15"});
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(scene.PauseTimer(), 0.0f) << "all home: the skip moves nothing";
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TEST_F(SkullSwapTest, SkipLowersEverySkullAndCompletesASecondLater) {
    Start();
    Click(Place(0));
    Wait(0.3f);
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B24_MG15"});
    // The skip is tested on both sides of its one-second pause: nothing after 0.9 s, the
    // completion by 1.2 s.
    Wait(0.9f);
    EXPECT_EQ(scene.Runs(L"a_Back_24_MG15_complete"), 0);
    Wait(0.3f);
    EXPECT_EQ(scene.Runs(L"a_Back_24_MG15_complete"), 1);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(At(n), scene.Skull(n).home) << "skull " << n;
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TEST_F(SkullSwapTest, SolvedSkullsStayHomeWithTheSolvedTable) {
    // Set before the start, which then lays out the solved places and table instead of the shifted
    // ones.
    Register(L"B24Mg15Completed", 1);
    Start();
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(PlaceOf(n), n - 1);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(scene.Slot(s), (s + 4) % 10);
    // Made active again, a lift reads the skull that stands there.
    Click(Place(5));
    // Place 5 is slot 1, and the solved table has (1 + 4) % 10 = 5 there, which is skull 6.
    EXPECT_EQ(scene.Slot(scene.LiftedSlot()), 5);
    EXPECT_EQ(scene.Skull(6).state, 1);
}

TEST_F(SkullSwapTest, TheFirstGlowRecordDrawsTheRestingGlowsFirst) {
    Start();
    Click(Place(0));
    const int lifted = scene.Slot(SlotOf(0)) + 1;
    scene.ClearDraws();
    scene.DrawEntry(L"A_cherepMigaet_02");
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(scene.Draws(qmxcore::FormatWide(L"A_cherepMigaet_%.2d", n)), 0);
    // Written in lower case to show that the record is found whatever the case of its name. This
    // one entry draws all ten glows, the lifted skull's included.
    scene.DrawEntry(L"a_cherepmigaet_01");
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(scene.Draws(qmxcore::FormatWide(L"A_cherepMigaet_%.2d", n)), 1);
    EXPECT_GE(scene.Skull(lifted).flickerCurrent, 0.7f);
    EXPECT_LE(scene.Skull(lifted).flickerCurrent, 1.0f);
}

}  // namespace skull_swap_test
