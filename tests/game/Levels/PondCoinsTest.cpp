// Both ponds driven headless: coin n lies at (100 n - 600, -200) under its click mesh, place n
// waits at (100 n - 600, 200); a piece of rubbish covers coin 1.
#include <gtest/gtest.h>

#include <set>

#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "PuzzleSceneTest.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"

namespace pond_coins_test {

using puzzle_scene::SAt;

// Coins stand 100 apart, from x = -500 for coin 1 to x = 400 for coin 10.
SAt CoinAt(int n) {
    return {100.0f * static_cast<float>(n) - 600.0f, -200.0f};
}
SAt PlaceAt(int n) {
    return {100.0f * static_cast<float>(n) - 600.0f, 200.0f};
}

// One fixture serves both ponds, with kFirst choosing the names that differ. Members of the base
// need this-> because the base depends on the template parameter.
template <class TPond>
class PondCoinsTest : public puzzle_scene::PuzzleSceneTest<TPond> {
protected:
    using Base = puzzle_scene::PuzzleSceneTest<TPond>;
    static constexpr bool kFirst = std::is_same_v<TPond, CLevel_32_MG1>;

    PondCoinsTest() {
        // A fixed seed makes the random choices of a run repeatable.
        qmxcore::SeedRandom(33);
        for (int n = 1; n <= 10; ++n) {
            const SAt coin = CoinAt(n);
            const SAt place = PlaceAt(n);
            this->scene.AddModel(CoinName(n), {coin.x, 0.0f, coin.z});
            // The click mesh carries the coin's model name with a T in front.
            this->scene.AddMesh(
                qmxcore::FormatWide(kFirst ? L"TSF_B32Moneta%d" : L"TSF_B33MGMoneta%d", n), coin.x,
                coin.z);
            this->scene.AddModel(PlaceName(n), {place.x, 0.0f, place.z});
            if (kFirst)
                this->scene.AddModel(qmxcore::FormatWide(L"A_OtrajenieMonet_%.2d", n),
                                     {place.x, 0.0f, place.z});
        }
        const int top = kFirst ? 57 : 63;
        const std::wstring rubbish = qmxcore::FormatWide(L"%.2d", top);
        this->scene.AddModel(L"S_Predmet_" + rubbish, {CoinAt(1).x, 0.0f, CoinAt(1).z});
        this->scene.AddMesh(L"T_Predmet_" + rubbish, CoinAt(1).x, CoinAt(1).z, 30.0f);
    }
    static std::wstring CoinName(int n) {
        return qmxcore::FormatWide(kFirst ? L"SF_B32Moneta%d" : L"SF_B33MGMoneta%d", n);
    }
    // Place numbers are padded to two digits while coin numbers are not: place 5 ends in "_05",
    // coin 5 in "5".
    static std::wstring PlaceName(int n) {
        return qmxcore::FormatWide(kFirst ? L"S_MonetaPlace_%.2d" : L"S_Moneta_%.2d", n);
    }
    static const wchar_t* Completion() {
        return kFirst ? L"a_Back_32_MG1_complete" : L"a_Back_33_MG1_complete";
    }
    void Start() { this->scene.OnAction(L"a_back_start", 0); }
    // A coin stays held after the button comes up, so a full click picks it up and a second click
    // elsewhere puts it down.
    void Take(int n) {
        this->Frame(CoinAt(n), 'd');
        this->Frame(CoinAt(n), 'u');
    }
    void Put(int place) {
        // The pointer first moves to the place with no button, so the held coin is already there
        // when the click begins.
        this->Frame(PlaceAt(place));
        this->Frame(PlaceAt(place), 'd');
        this->Frame(PlaceAt(place), 'u');
    }
    void RightClick(SAt at) {
        // The pointer's y runs opposite to the scene's z, so z = -200 becomes y = 200. Press and
        // release each get their own update, because the drop comes on the release.
        this->cursor.SetPosition2D({at.x, -at.z});
        this->script.PressButton(1);
        this->input.Update();
        this->Update(0.02f, &this->cursor);
        this->script.ReleaseButton(1);
        this->input.Update();
        this->Update(0.02f, &this->cursor);
    }
    // Pushes the rubbish off coin 1 to the right and lets it drift away.
    void ClearCoinOne() {
        // The drag must start on the rubbish, which lies exactly over coin 1. It has to run before
        // any Take(1) that is meant to succeed.
        this->Frame(CoinAt(1), 'd');
        this->Frame({CoinAt(1).x + 30.0f, CoinAt(1).z});
        this->Frame({CoinAt(1).x + 30.0f, CoinAt(1).z}, 'u');
        this->Wait(2.0f);
    }
    bool Shown(const std::wstring& name) { return this->scene.Model(name).GetVisible() != 0; }
};

using Ponds = ::testing::Types<CLevel_32_MG1, CLevel_33_MG1>;
TYPED_TEST_SUITE(PondCoinsTest, Ponds);

TYPED_TEST(PondCoinsTest, ACoinUnderRubbishIsTakenOnlyOnceTheRubbishIsPushedAway) {
    this->Start();
    this->Take(1);
    // HeldCoin counts from 0 and gives -1 for an empty hand, while Coin(n) counts from 1, so
    // holding coin 1 reads as 0. The states these tests meet are 1 lying, 2 placed, 3 falling back
    // and 5 held.
    EXPECT_EQ(this->scene.HeldCoin(), -1);
    EXPECT_EQ(this->scene.Coin(1).State, 1);
    this->ClearCoinOne();
    ASSERT_EQ(this->scene.Sounds(L"32_Berem_monetu"), 0);
    // The push plays one of five sounds, so the test adds up all five and expects a total of one.
    int pushes = 0;
    for (int s = 1; s <= 5; ++s)
        pushes += this->scene.Sounds(qmxcore::FormatWide(L"32_Otodvigaem_musor_%d", s));
    EXPECT_EQ(pushes, 1);
    this->Take(1);
    EXPECT_EQ(this->scene.HeldCoin(), 0);
    EXPECT_EQ(this->scene.Coin(1).State, 5);
    EXPECT_EQ(this->scene.Sounds(L"32_Berem_monetu"), 1);
}

TYPED_TEST(PondCoinsTest, ARightReleaseDropsTheCoinBackInAQuarterSecond) {
    this->Start();
    this->Take(2);
    this->Frame({0.0f, 0.0f});
    EXPECT_EQ(this->scene.Model(this->CoinName(2)).GetPosition3D(),
              (qmxmath::Vec3{0.0f, 0.0f, 0.0f}))
        << "the held coin follows the pointer";
    this->RightClick({0.0f, 0.0f});
    EXPECT_EQ(this->scene.Coin(2).State, 3);
    EXPECT_EQ(this->scene.HeldCoin(), -1);
    EXPECT_EQ(this->scene.Sounds(L"32_Moneta_padaet"), 1);
    // The two waits straddle the quarter second: after 0.2 s the coin is still falling, after 0.26
    // s it lies again.
    this->Wait(0.2f);
    EXPECT_EQ(this->scene.Coin(2).State, 3);
    this->Wait(0.06f);
    EXPECT_EQ(this->scene.Coin(2).State, 1);
    // The coin returns to where it was picked up, not to where it was let go.
    const SAt spot = CoinAt(2);
    EXPECT_EQ(this->scene.Model(this->CoinName(2)).GetPosition3D(),
              (qmxmath::Vec3{spot.x, 0.0f, spot.z}));
}

TYPED_TEST(PondCoinsTest, APlaceTakesOneCoinAndTheTenthCoinCompletesOnce) {
    this->Start();
    this->Take(2);
    this->Put(1);
    EXPECT_EQ(this->scene.Coin(2).State, 2);
    EXPECT_TRUE(this->Shown(this->PlaceName(1)));
    EXPECT_FALSE(this->Shown(this->CoinName(2)));
    this->Take(3);
    this->Put(1);
    EXPECT_EQ(this->scene.Coin(3).State, 5) << "place 1 is taken";
    // The refused coin is still in hand, so it can go straight to the next place.
    this->Put(2);
    EXPECT_EQ(this->scene.PlacedCount(), 2);
    this->ClearCoinOne();
    // Coins 2 and 3 already fill places 1 and 2, so coin 1 goes to place 3 and the others to their
    // own numbers. That makes 2 + 8 = 10 placed.
    for (const int n : {1, 4, 5, 6, 7, 8, 9, 10}) {
        this->Take(n);
        this->Put(n == 1 ? 3 : n);
    }
    EXPECT_EQ(this->scene.PlacedCount(), 10);
    EXPECT_EQ(this->scene.IsFinished(), 1);
    EXPECT_EQ(this->scene.Runs(this->Completion()), 1);
    this->scene.OnAction(L"a_skip", 0);
    this->Wait(0.5f);
    EXPECT_EQ(this->scene.Runs(this->Completion()), 1);
    // Ten sounds for ten coins also shows that the refused attempt on place 1 made none.
    EXPECT_EQ(this->scene.Sounds(L"32_Vstavlyaem_monetu"), 10);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty()) << "the data keeps the pond's record";
}

TYPED_TEST(PondCoinsTest, SkipSendsEveryCoinToADifferentFreePlaceAndCompletesOnArrival) {
    this->Start();
    // Skip starts from a mixed state: coin 4 sits in place 2, coin 5 is in hand and coin 1 is
    // still covered.
    this->Take(4);
    this->Put(2);
    this->Take(5);
    this->scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(this->scene.HeldCoin(), -1);
    // A set holding only 1 means all ten places are reserved at once, before the coins arrive.
    std::set<int> used;
    for (int p = 1; p <= 10; ++p)
        used.insert(this->scene.Place(p).Used);
    EXPECT_EQ(used, std::set<int>{1});
    // Completion waits for the flight, which ends between 0.2 s and 0.3 s after the skip.
    this->Wait(0.2f);
    EXPECT_EQ(this->scene.Runs(this->Completion()), 0);
    this->Wait(0.1f);
    EXPECT_EQ(this->scene.Runs(this->Completion()), 1);
    // Comparing x alone is enough, since the places differ only in x; ten entries mean ten
    // separate places.
    std::set<qmxmath::Vec3, bool (*)(const qmxmath::Vec3&, const qmxmath::Vec3&)> ends(
        [](const qmxmath::Vec3& a, const qmxmath::Vec3& b) { return a.x < b.x; });
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(this->scene.Coin(n).State, 2);
        ends.insert(this->scene.Model(this->CoinName(n)).GetPosition3D());
    }
    EXPECT_EQ(ends.size(), 10u);
    EXPECT_EQ(this->scene.Model(this->CoinName(1)).GetPosition3D().x, PlaceAt(1).x)
        << "coin 1 took the first free place";
    this->Wait(0.5f);
    EXPECT_EQ(this->scene.Runs(this->Completion()), 1);
}

TYPED_TEST(PondCoinsTest, AFinishedPondEntersAtRest) {
    // The register is set before Start, so the pond enters already solved: coins cannot be taken
    // and a skip does not run the completion again.
    this->Register(this->kFirst ? L"B32MG1Completed" : L"B33MG1Completed", 1);
    this->Start();
    EXPECT_EQ(this->scene.IsFinished(), 1);
    EXPECT_EQ(this->Shown(this->PlaceName(4)), this->kFirst) << "only the first shows its places";
    this->Take(2);
    EXPECT_EQ(this->scene.HeldCoin(), -1);
    this->scene.OnAction(L"a_skip", 0);
    this->Wait(0.5f);
    EXPECT_EQ(this->scene.Runs(this->Completion()), 0);
}

using FirstPond = PondCoinsTest<CLevel_32_MG1>;
using SecondPond = PondCoinsTest<CLevel_33_MG1>;

// The reflections stay hidden after the start and appear together with the places on the action.
TEST_F(FirstPond, ShowsAllPlacesOnItsAction) {
    Start();
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"A_PuhLetaet_01 1"});
    EXPECT_FALSE(Shown(L"A_OtrajenieMonet_05"));
    scene.OnAction(L"a_show_all_b32mg1", 0);
    EXPECT_TRUE(Shown(L"A_OtrajenieMonet_05"));
    EXPECT_TRUE(Shown(L"S_MonetaPlace_05"));
}

TEST_F(SecondPond, DrawsItsLyingCoinsOverTheLedgeUntilFinished) {
    Start();
    EXPECT_EQ(scene.customRender, (puzzle_scene::TNames{L"S_Kusok_02 1", L"A_PuhLetaet_01 1"}));
    Take(3);
    scene.ClearDraws();
    // Lying coins are drawn with the first entry and the held one with the second, so coin 3
    // counts 0 here and 1 after the next entry.
    scene.DrawEntry(L"S_Kusok_02");
    EXPECT_EQ(scene.Draws(CoinName(2)), 1);
    EXPECT_EQ(scene.Draws(CoinName(3)), 0) << "held";
    scene.DrawEntry(L"A_PuhLetaet_01");
    EXPECT_EQ(scene.Draws(CoinName(3)), 1);
    // The first pond's action must leave this pond's places hidden.
    scene.OnAction(L"a_show_all_b32mg1", 0);
    EXPECT_FALSE(Shown(PlaceName(5)));
    scene.OnAction(L"a_skip", 0);
    // Long enough for the skipped coins to land, after which the pond is finished and the ledge
    // entry draws no coin.
    Wait(0.3f);
    scene.OnAction(L"a_hide_all_b33mg1", 0);
    EXPECT_FALSE(Shown(PlaceName(5)));
    scene.ClearDraws();
    scene.DrawEntry(L"S_Kusok_02");
    EXPECT_EQ(scene.Draws(CoinName(2)), 0);
}

}  // namespace pond_coins_test
