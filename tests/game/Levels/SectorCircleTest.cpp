// The two round charts of 18 sectors driven headless: sector n's click mesh lies on a scene
// point of its own (it turns with the sector but stays there), and every model faces
// (0, 0, 1) at home, the angle pi/2. The twin finds its parts by their records.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>

#include "Levels/Level_32_MG2.h"
#include "Levels/Level_33_MG2.h"
#include "PuzzleSceneTest.h"

namespace sector_circle_test {

using puzzle_scene::SAt;
constexpr float kPi = std::numbers::pi_v<float>;
// Each of the 18 slots appears in exactly one pair, so the order of the pairs does not matter and
// swapping every pair once more restores the solved layout.
constexpr int kStartSwaps[9][2] = {{0, 9},   {2, 5},   {14, 3}, {6, 1}, {8, 11},
                                   {10, 13}, {12, 17}, {4, 15}, {16, 7}};

// Takes a sector number from 1 to 18, not a slot. Sectors 1 to 9 lie in the row z = 100 and 10 to
// 18 in the row z = -100, with x from -450 to 350; sector 10 is at (-450, -100).
SAt SectorPoint(int n) {
    return {-450.0f + 100.0f * static_cast<float>((n - 1) % 9), n <= 9 ? 100.0f : -100.0f};
}

// The result is wrapped to one turn by atan2, while a sector's own angle may go beyond it: 3 pi /
// 2 reads as -pi / 2 here.
float Facing(const qmxgame::CStaticObject3D& model) {
    const qmxmath::Vec3 d = model.GetDirection3D();
    return std::atan2(d.z, d.x);
}

template <class TLevel>
class SectorCircleTest : public puzzle_scene::PuzzleSceneTest<TLevel> {
protected:
    // Chooses the twin's names and its way of adding parts. It is used in plain conditions, so
    // both branches have to compile for both levels.
    static constexpr bool kTwin = std::is_same_v<TLevel, CLevel_33_MG2>;

    SectorCircleTest() {
        // Loading reads the (absent) scene file afresh: the records come after it.
        this->scene.Load(0);
        // The circle is a static member of its level and outlives a test; without the reset, the
        // first click sound would depend on the clicks of earlier tests.
        Circle().clickToggle = 0;
        for (int n = 1; n <= 18; ++n) {
            const SAt at = SectorPoint(n);
            const std::wstring model = qmxcore::FormatWide(L"S_Pazl_%.2d", n);
            const std::wstring glow = qmxcore::FormatWide(L"S_SelPazl_%.2d", n);
            const std::wstring mesh = qmxcore::FormatWide(L"T_Pazl_%.2d", n);
            if (kTwin) {
                this->scene.AddRecordModel(model);
                this->scene.AddRecordModel(glow);
                this->scene.AddRecordMesh(mesh, at.x, at.z);
            } else {
                this->scene.AddModel(model);
                this->scene.AddModel(glow);
                this->scene.AddMesh(mesh, at.x, at.z);
            }
        }
    }
    // Unloads while the scene and its models still exist, since the static circle would otherwise
    // go on holding sectors that point at them.
    ~SectorCircleTest() override { this->scene.UnLoad(0); }

    CSectorCircle& Circle() { return TLevel::Circle; }
    void Start(bool active = true) {
        // The register has to be set before the start action, which decides from it whether the
        // chart takes clicks.
        if (active)
            this->Register(kTwin ? L"B33MG2ActiveNow" : L"B32MG2ActiveNow", 1);
        this->scene.OnAction(L"a_back_start", 0);
    }
    const wchar_t* Key() const { return kTwin ? L"B33_MG2" : L"B32_MG2"; }
    const wchar_t* Completion() const {
        return kTwin ? L"a_Back_33_MG2_complete" : L"a_Back_32_MG2_complete";
    }
    qmxgame::CStaticObject3D& Model(int n) {
        return this->scene.Model(qmxcore::FormatWide(L"S_Pazl_%.2d", n));
    }
    // The number of the sector on a slot.
    int NumberOn(int slot) {
        // Finds the sector by the address of its model, because the slot's entry changes with each
        // swap while the model keeps its number.
        for (int n = 1; n <= 18; ++n)
            if (&Model(n) == Circle().At(slot)->model)
                return n;
        return 0;
    }
    // The mesh stays at its sector's point, so the click goes by the number and not by the slot.
    // After the start slot 0 holds sector 10, and ClickSlot(0) clicks (-450, -100).
    void ClickSlot(int slot) { this->Click(SectorPoint(NumberOn(slot))); }
    // The first click only selects, so the second lookup still sees the old layout. The wait is
    // long enough even for a half turn, so the sectors can be chosen again afterwards.
    void SwapSlots(int a, int b) {
        ClickSlot(a);
        ClickSlot(b);
        this->Wait(0.4f);
    }
    int LockedCount() {
        int locked = 0;
        for (int slot = 0; slot < 18; ++slot)
            locked += Circle().At(slot)->locked;
        return locked;
    }
};

using SectorLevels = ::testing::Types<CLevel_32_MG2, CLevel_33_MG2>;
// Every typed test below runs once for each level. The fixture depends on the type parameter, so
// its members have to be reached through this.
TYPED_TEST_SUITE(SectorCircleTest, SectorLevels);

TYPED_TEST(SectorCircleTest, TheNineStartSwapsTurnTheSectorsAwayAndNothingMovesUntilActive) {
    this->Start(false);
    for (int slot = 0; slot < 18; ++slot) {
        // At most one pair contains the slot, and the sector standing there belongs to the other
        // slot of that pair: slot 2 is paired with 5 and so holds sector 6.
        int home = slot;
        for (const auto& swap : kStartSwaps)
            if (swap[0] == slot || swap[1] == slot)
                home = swap[0] == slot ? swap[1] : swap[0];
        EXPECT_EQ(this->NumberOn(slot), home + 1) << "slot " << slot;
        EXPECT_EQ(this->Circle().At(slot)->slot, slot);
        EXPECT_FLOAT_EQ(this->Circle().At(slot)->homeAngle, kPi / 2.0f);
    }
    EXPECT_EQ(this->LockedCount(), 0);
    // Slots 0 and 9 are opposite: sector 1 stands half a turn from home, and its model
    // already shows it.
    EXPECT_NEAR(this->Circle().At(9)->angle, kPi / 2.0f - kPi, 1e-5f);
    // Swap partners turn by the same amount in opposite directions, so sector 10 has gone half a
    // turn the other way.
    EXPECT_NEAR(this->Circle().At(0)->angle, kPi / 2.0f + kPi, 1e-5f);
    EXPECT_NEAR(Facing(this->Model(1)), -kPi / 2.0f, 1e-4f);
    // Slots 14 and 3 are eleven apart: the shorter way round is seven sectors.
    EXPECT_NEAR(this->Circle().At(3)->angle, kPi / 2.0f - 7.0f * kPi / 9.0f, 1e-5f);
    // The way round is 18 - 11 = 7 sectors of 20 degrees, that is 7 pi / 9 or 140 degrees, again
    // with opposite signs for the two partners.
    EXPECT_NEAR(this->Circle().At(14)->angle, kPi / 2.0f + 7.0f * kPi / 9.0f, 1e-5f);
    this->ClickSlot(0);
    this->Wait(0.3f);
    EXPECT_EQ(this->Circle().Selection(0), -1) << "inactive: no selection";
    EXPECT_TRUE(this->scene.sounds.empty());
    // The chart becomes active without a new start, so the layout checked above stays as it is.
    this->scene.OnAction(this->kTwin ? L"a_start_mg_b33mg2" : L"a_start_mg_b32mg2", 0);
    this->ClickSlot(0);
    // Selection gives a slot index, so 0 is a real choice and -1 means none.
    EXPECT_EQ(this->Circle().Selection(0), 0);
}

TYPED_TEST(SectorCircleTest, ASecondClickDeselectsAndTurningSectorsCannotBeChosen) {
    this->Start();
    this->ClickSlot(8);
    EXPECT_EQ(this->Circle().At(8)->selected, 1);
    this->ClickSlot(8);
    EXPECT_EQ(this->Circle().At(8)->selected, 0);
    EXPECT_EQ(this->Circle().Selection(0), -1);
    // The two sounds alternate from click to click, whatever the click does: the second name is
    // heard here for a deselection.
    EXPECT_EQ(this->scene.sounds,
              (puzzle_scene::TNames{L"32_Klikaem_po_sektoru", L"32_Sektora_menyayutsya_mestami"}));
    // Slots 8 and 11: three sectors apart, a turn of 60 degrees each in 1/3 s.
    const int a = this->NumberOn(8);
    // Both angles are read before the swap, because afterwards the two slots hold each other's
    // sectors.
    const float fromA = this->Circle().At(8)->angle;
    const float fromB = this->Circle().At(11)->angle;
    this->ClickSlot(8);
    this->ClickSlot(11);
    this->Frame(puzzle_scene::kAway);
    // Read after the swap, so this is sector a on its new slot 11.
    SPuzzleSector& first = *this->Circle().At(11);
    ASSERT_EQ(first.model, &this->Model(a)) << "the entries change at once";
    EXPECT_TRUE(first.IsTurning());
    // Clicks the sector by its number, since its mesh has not moved with the change of slot.
    this->Click(SectorPoint(a));
    EXPECT_EQ(this->Circle().Selection(0), -1) << "a turning sector cannot be chosen";
    this->Wait(0.06f);
    EXPECT_GT(std::fabs(first.angle - fromA), 0.2f);
    EXPECT_LT(std::fabs(first.angle - fromA), kPi / 3.0f);
    this->Wait(0.2f);
    EXPECT_FALSE(first.IsTurning());
    // Three slots are 3 x 20 = 60 degrees: the sector going up from slot 8 to 11 loses pi / 3 and
    // its partner gains as much.
    EXPECT_NEAR(first.angle, fromA - kPi / 3.0f, 1e-5f);
    EXPECT_NEAR(this->Circle().At(8)->angle, fromB + kPi / 3.0f, 1e-5f);
    EXPECT_EQ(first.selected, 0);
    EXPECT_EQ(this->scene.Sounds(L"32_Sektora_zafiksirovalis"), 2);
    // Slots 8 and 11 are one of the start pairs, so swapping them again solves both.
    EXPECT_EQ(this->LockedCount(), 2) << "both came home and locked at once";
    EXPECT_EQ(this->scene.Runs(this->Completion()), 0);
    // A locked sector is out of play.
    this->Click(SectorPoint(a));
    EXPECT_EQ(this->Circle().Selection(0), -1);
    EXPECT_EQ(first.glow, 1.0f);
}

TYPED_TEST(SectorCircleTest, OppositeSectorsTurnHalfACircle) {
    this->Start();
    // Nine slots either way is a tie, so the direction depends on which sector is clicked first.
    // Sector 1 stands at -pi / 2, and clicking it first adds pi and brings it to exactly pi / 2.
    const float from = this->Circle().At(9)->angle;
    this->ClickSlot(9);
    this->ClickSlot(0);
    this->Wait(0.4f);
    EXPECT_NEAR(this->Circle().At(0)->angle - from, kPi, 1e-5f);
    EXPECT_EQ(this->NumberOn(0), 1);
    EXPECT_EQ(this->LockedCount(), 2);
}

TYPED_TEST(SectorCircleTest, UndoingTheNineSwapsCompletesOnce) {
    this->Start();
    for (const auto& swap : kStartSwaps)
        this->SwapSlots(swap[1], swap[0]);
    // Each undone pair locks two sectors, and since no slot is in two pairs a locked sector is
    // never needed again.
    EXPECT_EQ(this->LockedCount(), 18);
    for (int slot = 0; slot < 18; ++slot)
        EXPECT_EQ(this->NumberOn(slot), slot + 1);
    EXPECT_EQ(this->Circle().completed, 1);
    EXPECT_EQ(this->scene.Runs(this->Completion()), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{this->Key()});
    // Skipping a solved chart must neither run the completion again nor add the key a second time.
    this->scene.OnAction(L"a_skip", 0);
    this->scene.OnAction(L"a_skip", 0);
    this->Wait(0.5f);
    EXPECT_EQ(this->scene.Runs(this->Completion()), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TYPED_TEST(SectorCircleTest, SkipTurnsEverySectorHomeEvenMidSwapAndCompletesThroughTheTest) {
    this->Start();
    // Slots 2 and 8 belong to different start pairs, so this swap brings neither sector home and
    // the skip finds two sectors turning away from their goals.
    this->ClickSlot(2);
    this->ClickSlot(8);
    this->Wait(0.1f);
    ASSERT_TRUE(this->Circle().At(2)->IsTurning());
    this->scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{this->Key()});
    // The key is stored at once by the skip, but the completion waits until the sectors have
    // turned home and locked.
    EXPECT_EQ(this->scene.Runs(this->Completion()), 0);
    this->scene.OnAction(L"a_skip", 0);
    this->Wait(0.5f);
    EXPECT_EQ(this->LockedCount(), 18);
    for (int n = 1; n <= 18; ++n)
        EXPECT_NEAR(Facing(this->Model(n)), kPi / 2.0f, 0.01f) << "sector " << n;
    EXPECT_EQ(this->scene.Runs(this->Completion()), 1);
    EXPECT_EQ(this->scene.Sounds(L"32_Sektora_zafiksirovalis"), 1) << "once for the skip";
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TYPED_TEST(SectorCircleTest, TheClickSoundToggleIsKeptAcrossStarts) {
    this->Start();
    this->ClickSlot(4);
    // A second start without a new fixture: the next click must go on with the other sound, not
    // begin again with the first.
    this->scene.OnAction(L"a_back_start", 0);
    this->ClickSlot(4);
    EXPECT_EQ(this->scene.sounds,
              (puzzle_scene::TNames{L"32_Klikaem_po_sektoru", L"32_Sektora_menyayutsya_mestami"}));
}

TYPED_TEST(SectorCircleTest, ASelectedSectorWobblesOverTheMarker) {
    // The marker has to exist before the start, which switches on its custom drawing.
    this->scene.AddModel(this->kTwin ? L"S_MG2Back33" : L"S_MG2Back32");
    this->Start();
    EXPECT_EQ(this->scene.customRender.front(), this->kTwin ? L"S_MG2Back33 1" : L"S_MG2Back32 1");
    const int chosen = this->NumberOn(4);
    this->ClickSlot(4);
    this->Wait(0.2f);
    const float before = Facing(this->Model(chosen));
    this->scene.ClearDraws();
    // An ordinary sector's entry draws nothing by itself; this comes first so that the counts
    // below belong to the marker alone.
    this->scene.DrawEntry(L"S_Pazl_02");
    EXPECT_EQ(this->scene.Draws(L"S_Pazl_01"), 0) << "only the marker draws the sectors";
    this->scene.DrawEntry(this->kTwin ? L"S_MG2Back33" : L"S_MG2Back32");
    const std::wstring glow = qmxcore::FormatWide(L"S_SelPazl_%.2d", chosen);
    // The chosen sector is drawn once like the others and once more for the wobble.
    EXPECT_EQ(this->scene.Draws(qmxcore::FormatWide(L"S_Pazl_%.2d", chosen)), 2);
    EXPECT_EQ(this->scene.Draws(glow), 1) << "its highlight only over the wobble";
    const int other = chosen == 1 ? 2 : 1;
    EXPECT_EQ(this->scene.Draws(qmxcore::FormatWide(L"S_Pazl_%.2d", other)), 1);
    EXPECT_EQ(this->scene.Draws(qmxcore::FormatWide(L"S_SelPazl_%.2d", other)), 1);
    EXPECT_NEAR(Facing(this->Model(chosen)), before, 1e-5f) << "turned back after the wobble";
}

// Each chart keeps its own sectors: the twin's Load makes only the missing records and a
// start of one leaves the other's layout alone.
TEST(SectorCircleTwins, EachChartKeepsItsOwnStorage) {
    EXPECT_NE(&CLevel_32_MG2::Circle, &CLevel_33_MG2::Circle);
    CLevel_33_MG2::Circle.Create();
    // A second Create must keep the existing sectors, so the pointer has to stay the same.
    SPuzzleSector* first = CLevel_33_MG2::Circle.At(0);
    CLevel_33_MG2::Circle.Create();
    EXPECT_EQ(CLevel_33_MG2::Circle.At(0), first);
    EXPECT_FALSE(CLevel_32_MG2::Circle.Exists());
    // The storage is static, so it is freed here and not left for the tests that follow.
    CLevel_33_MG2::Circle.Delete();
    EXPECT_FALSE(CLevel_33_MG2::Circle.Exists());
}

}  // namespace sector_circle_test
