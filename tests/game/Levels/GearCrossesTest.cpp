// The gear-turned crosses driven headless: slot 2r - 1 lies at (0, 100 - 100 (r - 1)) and
// slot 2r at (100, ...), so cross c's four slots make the square round its gear at
// (50, 50 - 100 (c - 1)), where the gear's click mesh lies.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <queue>
#include <vector>

#include "Levels/Level_27_MG1.h"
#include "PuzzleSceneTest.h"

namespace gear_crosses_test {

using puzzle_scene::SAt;
using qmxmath::Vec3;
using TSlots = std::array<int, 8>;
constexpr float kPi = std::numbers::pi_v<float>;

Vec3 SlotPoint(int slot) {
    // Integer division pairs the slots into rows: slots 3 and 4 both give row 1, so slot 4 lies at
    // (100, 0).
    const int row = (slot - 1) / 2;
    return {slot % 2 == 1 ? 0.0f : 100.0f, 0.0f, 100.0f - 100.0f * static_cast<float>(row)};
}

SAt GearPoint(int c) {
    return {50.0f, 50.0f - 100.0f * static_cast<float>(c - 1)};
}

// Cross c's slots in their cyclic order.
std::array<int, 4> CrossSlots(int c) {
    // The order goes round the square and not by number: cross 2 has 3, 4, 6, 5. Neighbouring
    // crosses share a row, so slots 3 and 4 belong to crosses 1 and 2 alike.
    return {2 * c - 1, 2 * c, 2 * c + 2, 2 * c + 1};
}

// A click on gear c: the chip of entry k + 1 moves to entry k's slot.
TSlots Turned(TSlots slots, int c) {
    const auto e = CrossSlots(c);
    // The copy is needed because each slot is both read and written. For cross 2, slot 3 takes the
    // chip of 4, 4 that of 6, 6 that of 5, and 5 that of 3. The array starts at 0, the slots at 1.
    const TSlots before = slots;
    for (int k = 0; k < 4; ++k)
        slots[e[k] - 1] = before[e[(k + 1) % 4] - 1];
    return slots;
}

// Chips 2p - 1 and 2p both give p here, so chips 6 and 5 on slots 5 and 6 count as home just as 5
// and 6 do.
bool PairsHome(const TSlots& slots) {
    for (int p = 1; p <= 4; ++p)
        if ((slots[2 * p - 2] + 1) / 2 != p || (slots[2 * p - 1] + 1) / 2 != p)
            return false;
    return true;
}

class GearCrossesTest : public puzzle_scene::PuzzleSceneTest<CLevel_27_MG1> {
protected:
    GearCrossesTest() {
        // Chip i is placed on slot i, the solved layout; the scene mixes them itself when it
        // starts.
        for (int i = 1; i <= 8; ++i) {
            scene.AddModel(qmxcore::FormatWide(L"S_Fishka_%.2d", i), SlotPoint(i));
            scene.AddModel(qmxcore::FormatWide(L"S_EffectFishka_%.2d", i), SlotPoint(i));
        }
        for (int c = 1; c <= 3; ++c) {
            const Vec3 at{GearPoint(c).x, 0.0f, GearPoint(c).z};
            for (const wchar_t* part : {L"S_Krest_%.2d", L"S_TenKresta_%.2d", L"S_Shesternya_%.2d",
                                        L"S_TenShesterni_%.2d", L"S_EffectCentr_%.2d"})
                scene.AddModel(qmxcore::FormatWide(part, c), at);
            // This mesh is what a click at GearPoint(c) hits.
            scene.AddMesh(qmxcore::FormatWide(L"T_Shesternya_%.2d", c), at.x, at.z);
        }
    }
    void Start(bool gearInPlace = true) {
        // The state has to be set before the start action, which is when the scene decides whether
        // it is active at once.
        if (gearInPlace)
            CurrentUser.LogicSaveInfo.SetSimpleState(L"push", L"B27ZamokPart", 3);
        scene.OnAction(L"a_back_start", 0);
    }
    TSlots Slots() {
        TSlots slots;
        for (int s = 1; s <= 8; ++s)
            slots[s - 1] = scene.ChipOn(s);
        return slots;
    }
    void Turn(int c) {
        Click(GearPoint(c));
        // A little longer than the half second a turn takes, so that the next click is not
        // ignored.
        Wait(0.56f);
    }
    // The angle from the z axis, between -pi and pi. The tests take its absolute value where only
    // the size of a turn matters and not its sense.
    float Facing(const std::wstring& name) {
        const Vec3 d = scene.Model(name).GetDirection3D();
        return std::atan2(d.x, d.z);
    }
};

TEST_F(GearCrossesTest, TheStartTurnsTheCrossesBackAndTheLockWaitsForItsGear) {
    Start(false);
    // The start is the solved order turned back by 3, 2, 1, 1, 3, 2: the six clicks
    // 2, 3, 1, 1, 2, 3 undo it.
    TSlots slots = Slots();
    // The clicks are replayed on the copy with Turned and the scene is not touched; reaching 1 to
    // 8 in order proves what the start layout was.
    for (const int c : {2, 3, 1, 1, 2, 3})
        slots = Turned(slots, c);
    EXPECT_EQ(slots, (TSlots{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(scene.IsSolved());
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ(scene.ChipPosition(scene.ChipOn(s)), SlotPoint(s)) << "slot " << s;
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_EffectCentr_03 1"});
    Click(GearPoint(1));
    EXPECT_EQ(scene.TurningCross(), -1) << "waiting for the middle gear";
    scene.ClearDraws();
    // The alpha is set while the entry is drawn, so a draw has to come before each reading.
    scene.DrawEntry(L"S_EffectCentr_03");
    EXPECT_EQ(scene.Model(L"S_Shesternya_02").GetAlpha(), 0.0f);
    scene.OnAction(L"B27_MG1_start", 0);
    // About half of the half-second fade: the middle gear stands near 0.5, the first gear is
    // untouched, and the puzzle does not become active until the fade has ended.
    Wait(0.26f);
    EXPECT_EQ(scene.IsActive(), 0);
    scene.DrawEntry(L"S_EffectCentr_03");
    EXPECT_NEAR(scene.Model(L"S_Shesternya_02").GetAlpha(), 0.5f, 0.03f) << "fading in";
    EXPECT_EQ(scene.Model(L"S_Shesternya_01").GetAlpha(), 1.0f);
    Wait(0.26f);
    EXPECT_EQ(scene.IsActive(), 1);
    EXPECT_EQ(scene.Fade(), -1.0f);
}

TEST_F(GearCrossesTest, ATurnCarriesTheFourChipsOnArcsInHalfASecond) {
    Start();
    EXPECT_EQ(scene.IsActive(), 1) << "the gear in place: active at once";
    const TSlots before = Slots();
    Click(GearPoint(2));
    EXPECT_EQ(scene.TurningCross(), 2);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"27_Prokruchivaem_krest"});
    Wait(0.2f);
    // The chip of slot 4 (entry 2) is on its way to slot 3 (entry 1), bowed off the line.
    const Vec3 at = scene.ChipPosition(before[4 - 1]);
    EXPECT_GT(at.x, 5.0f);
    EXPECT_LT(at.x, 95.0f);
    // Slots 3 and 4 both lie at z = 0, so on a straight line z would stay 0 all the way.
    EXPECT_GT(std::fabs(at.z), 5.0f) << "on an arc, not the straight line";
    // Each shadow turns with what casts it, tooth under tooth.
    EXPECT_NEAR(Facing(L"S_TenShesterni_02"), Facing(L"S_Shesternya_02"), 1e-5f);
    EXPECT_NEAR(Facing(L"S_TenKresta_02"), Facing(L"S_Krest_02"), 1e-5f);
    Click(GearPoint(1));
    EXPECT_EQ(scene.TurningCross(), 2) << "a click during a turn is ignored";
    Wait(0.2f);
    EXPECT_EQ(scene.TurningCross(), 2);
    Wait(0.1f);
    EXPECT_EQ(scene.TurningCross(), -1);
    // Compared with the result of Turned, which works the move out apart from the scene.
    EXPECT_EQ(Slots(), Turned(before, 2));
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ(scene.ChipPosition(scene.ChipOn(s)), SlotPoint(s)) << "slot " << s;
    EXPECT_EQ(scene.Cross(2).quarterTurns, 1);
    EXPECT_NEAR(std::fabs(Facing(L"S_Krest_02")), kPi / 2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(Facing(L"S_Shesternya_02")), kPi / 2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(Facing(L"S_TenShesterni_02")), kPi / 2.0f, 1e-4f);
    // Cross 1 shares two of the moved chips but must not turn itself.
    EXPECT_NEAR(Facing(L"S_Krest_01"), 0.0f, 1e-6f);
}

TEST_F(GearCrossesTest, TheSixClicksWinOnceWithNoEarlierWin) {
    Start();
    for (const int c : {2, 3, 1, 1, 2, 3}) {
        // Checked before each of the six clicks, so a layout on the way that counted as solved
        // would show here.
        EXPECT_EQ(scene.Runs(L"B27_MG1_winning"), 0);
        Turn(c);
    }
    Wait(0.1f);
    EXPECT_EQ(Slots(), (TSlots{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(scene.Runs(L"B27_MG1_winning"), 1);
    EXPECT_EQ(scene.IsWon(), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B27_MG1"});
    Wait(0.6f);
    EXPECT_EQ(scene.Fade(), 1.0f) << "the chips and centres glow in";
    // A skip after the win must change nothing: the winning action has still run once and the game
    // is listed once.
    scene.OnAction(L"a_skip", 0);
    Wait(2.5f);
    EXPECT_EQ(scene.Runs(L"B27_MG1_winning"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
    scene.ClearDraws();
    scene.DrawEntry(L"S_EffectCentr_03");
    // After the win the plain chips are no longer drawn, and their glowing models stand in for
    // them.
    EXPECT_EQ(scene.Draws(L"S_Fishka_01"), 0);
    EXPECT_EQ(scene.Draws(L"S_EffectFishka_01"), 1);
    EXPECT_EQ(scene.Draws(L"S_EffectCentr_01"), 1);
}

// The two chips of a pair are alike: a layout with a pair's chips the other way round wins.
TEST_F(GearCrossesTest, AnyOrderInsideAPairWins) {
    Start();
    const TSlots start = Slots();
    // A breadth-first search over layouts. The map serves both as the list of layouts already met
    // and as the clicks that lead to each, so the first hit is also a shortest way.
    std::map<TSlots, std::vector<int>> seen{{start, {}}};
    std::queue<TSlots> open;
    open.push(start);
    std::vector<int> clicks;
    while (!open.empty() && clicks.empty()) {
        const TSlots at = open.front();
        open.pop();
        for (int c = 1; c <= 3 && clicks.empty(); ++c) {
            const TSlots next = Turned(at, c);
            if (seen.count(next) != 0)
                continue;
            seen[next] = seen[at];
            seen[next].push_back(c);
            // A layout with its pairs home ends the search when it is not the plain order. The
            // plain order itself is not followed further, because the scene would already have won
            // there and the clicks after it would be lost.
            if (PairsHome(next) && next != TSlots{1, 2, 3, 4, 5, 6, 7, 8})
                clicks = seen[next];
            else if (!PairsHome(next))
                open.push(next);
        }
    }
    ASSERT_FALSE(clicks.empty());
    for (const int c : clicks)
        Turn(c);
    Wait(0.1f);
    // Makes sure that the win came from a swapped pair and not from the plain order.
    EXPECT_NE(Slots(), (TSlots{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(scene.Runs(L"B27_MG1_winning"), 1);
}

TEST_F(GearCrossesTest, SkipWaitsForTheTurnGathersSortsAndWins) {
    Start();
    Click(GearPoint(3));
    // Two skips during one turn: the game is listed as passed straight away and just once, while
    // the gathering waits for the turn to end.
    scene.OnAction(L"a_skip", 0);
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B27_MG1"});
    EXPECT_EQ(scene.IsSkipping(), 0) << "pending until the turn ends";
    Wait(0.5f);
    EXPECT_EQ(scene.TurningCross(), -1);
    EXPECT_EQ(scene.IsSkipping(), 1);
    float elapsed = 0.0f;
    bool gathered = false;
    const Vec3 middle{GearPoint(2).x, 0.0f, GearPoint(2).z};
    // The limit of 4 seconds keeps a skip that never ends from hanging the test; the expected time
    // is about half of that.
    while (scene.IsSkipping() != 0 && elapsed < 4.0f) {
        Frame(puzzle_scene::kAway);
        elapsed += 0.02f;
        // In this stage the eight chips lie together on the middle gear at (50, -50), to within
        // 0.01. The flag shows that the stage was really seen, since the loop would otherwise pass
        // without checking it.
        if (scene.SkipStage() == 3) {
            gathered = true;
            for (int i = 1; i <= 8; ++i)
                EXPECT_LT(qmxmath::LengthSq(scene.ChipPosition(i) - middle), 1e-4f) << i;
        }
    }
    EXPECT_TRUE(gathered);
    EXPECT_NEAR(elapsed, 2.07f, 0.1f);
    // The skip puts chip i on slot i exactly, which is stricter than the pairs a player needs.
    EXPECT_EQ(Slots(), (TSlots{1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(scene.ChipPosition(i), SlotPoint(i)) << "chip " << i;
    EXPECT_EQ(scene.Runs(L"B27_MG1_winning"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

}  // namespace gear_crosses_test
