// The demo's harbour master's house played by the player's clicks, headless, through the
// episode: in from the houses on the hill behind the quay, the clock's gear found and set on
// its axle, both charts turned whole, the parchment laid, the books sorted, the rose turned
// home and the gears turned until the house's work is done; a second walk skips each game as
// the panel's skip button does, the hint pointing at the next unsolved puzzle's door; a third
// clicks the panel's own skip button in each puzzle once it has recharged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HarbourHarness.h"
#include "Interface/Map.h"
#include "SkipButtonHarness.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "qmxcore/WideText.h"
#include "support/StartOnWharf.h"

namespace demo_harbour_by_clicks_test {

using harbour::HarbourWalkTest;
using harbour::SHarbourScenes;

struct SHarbourWalkScenes : SHarbourScenes, demo_chapter::SMainLevels {
    explicit SHarbourWalkScenes(qmxgame::CGameCore* core)
        : SHarbourScenes(core), SMainLevels(core) {}
};

const wchar_t* const kPortals[] = {L"hm_chart_west", L"hm_chart_east", L"hm_parchment",
                                   L"hm_books",      L"hm_compass",    L"hm_clock"};

class DemoHarbourByClicks : public HarbourWalkTest<SHarbourWalkScenes> {
protected:
    void SetUp() override {
        qmxcore::SeedRandom(57);
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(LoadCutScenesAndItems());
        ASSERT_NO_FATAL_FAILURE(AddHarbourHouse());
        UsePointer();
        ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    }
    void TearDown() override {
        HarbourWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
    void IntoTheHouse() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(wharf);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"harbour_master_house"), 1);
        ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kHouseDoor, hmHouse));
        EXPECT_EQ(panel.GetMode(), GPM_PUSH);
        for (const wchar_t* portal : kPortals)
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 1) << qmxcore::ToUtf8(portal);
        for (const wchar_t* work :
             {L"Back_32_MG2_unsolved", L"Back_33_MG2_unsolved", L"Back_12_MG17_unsolved",
              L"Back_28_MG1_unsolved", L"Back_36_MG_unsolved", L"Back_27_MG1_unsolved"})
            EXPECT_EQ(Store().GetSimpleState(L"mouse", work), 1) << qmxcore::ToUtf8(work);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B27ZamokPart"), 1);
        EXPECT_FALSE(Store().IsEndDone(harbour::kHouse));
    }
    // In the house, the hint button with nothing in the house itself: the arrow goes to the
    // door the map's route names, which must be the next unsolved puzzle's.
    void ExpectHintAtDoor(const std::wstring& door) {
        ExpectHintAtWay(hmHouse, L"Back_HarbourMasterHouse", door);
    }
    CMap map{&data.core, nullptr};

    void LeaveTheHouse() {
        Settle(hmHouse);
        HoverClick(harbour::kHouseExit);
        ASSERT_NO_FATAL_FAILURE(WalkInto(wharf));
        episod.Stop();
    }
    void ExpectTheHouseDone() {
        for (const wchar_t* portal : kPortals)
            EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 3) << qmxcore::ToUtf8(portal);
        EXPECT_TRUE(Store().IsEndDone(harbour::kHouse));
    }
};

// Before the player has been in, the house and its puzzles are on the map with work: the way
// the wharf opened is enough. A game saved before that was so catches up on the next visit to
// the wharf, here after a walk up to the lamp room and back.
TEST_F(DemoHarbourByClicks, TheHouseIsOnTheMapWithWorkFromTheMomentItsWayOpens) {
    const std::vector<std::wstring> places = {L"Back_HarbourMasterHouse",
                                              L"Back_32_MG2",
                                              L"Back_33_MG2",
                                              L"Back_12_MG17",
                                              L"Back_28_MG1",
                                              L"Back_36_MG",
                                              L"Back_27_MG1"};
    auto expectKnownWithWork = [&] {
        for (const std::wstring& place : places)
            EXPECT_EQ(
                std::count(CurrentUser.MapLocations.begin(), CurrentUser.MapLocations.end(), place),
                1)
                << qmxcore::ToUtf8(place);
        map.UpdateLocations(&episod);
        EXPECT_NE(map.LocationHasActions(L"Back_HarbourMasterHouse"), 0);
    };
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    Settle(wharf);
    expectKnownWithWork();

    // As the game saved before: the house's places unknown, its puzzles' work never opened.
    std::erase_if(CurrentUser.MapLocations, [&](const std::wstring& name) {
        return std::find(places.begin(), places.end(), name) != places.end();
    });
    for (size_t i = 1; i < places.size(); ++i)
        Store().RemoveSimple(L"mouse", places[i] + L"_unsolved");
    map.UpdateLocations(&episod);
    EXPECT_EQ(map.LocationHasActions(L"Back_HarbourMasterHouse"), 0);
    Frames(demo_chapter::kPath, true, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(demo_chapter::kLampRoomStairs, wharf));
    expectKnownWithWork();
    episod.Stop();
}

TEST_F(DemoHarbourByClicks, EveryPuzzleSolvedByClicks) {
    ASSERT_NO_FATAL_FAILURE(IntoTheHouse());
    ASSERT_NO_FATAL_FAILURE(PickUpTheGear());

    // The clock first: it waits for the gear, which the items panel holds out.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kClockWay, hmClock));
    EXPECT_EQ(panel.GetMode(), GPM_PUSH);
    ASSERT_NO_FATAL_FAILURE(SetTheGear());
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    ASSERT_NO_FATAL_FAILURE(TurnTheGears());
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"hm_clock"), 3);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"Back_27_MG1_unsolved"), 3);

    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kWestChartWay, hmWestChart));
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    EXPECT_EQ(UndoTheChart(CLevel_32_MG2::Circle), 18);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B32MG2Completed"), 1);

    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kEastChartWay, hmEastChart));
    EXPECT_EQ(UndoTheChart(CLevel_33_MG2::Circle), 18);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());

    ASSERT_NO_FATAL_FAILURE(IntoTheParchment());
    EXPECT_EQ(LayTheParchment(), 18);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B12MG17Completed"), 1);

    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kBooksWay, hmBooks));
    EXPECT_EQ(hmBooks.IsActive(), 1);
    EXPECT_EQ(SortTheBooks(), 7);
    // Sorted, the books stand as their own records again.
    for (int n = 1; n <= CLevel_28_MG1::kBooks; ++n)
        EXPECT_TRUE(hmBooks.IsObjVisible(qmxcore::FormatWide(L"S_Book_%.2d", n))) << n;
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    EXPECT_FALSE(Store().IsEndDone(harbour::kHouse)) << "the rose is left";

    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kCompassWay, hmCompass));
    EXPECT_EQ(hmCompass.IsActive(), 1);
    EXPECT_EQ(TurnTheRoseHome(), 9);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());

    ExpectTheHouseDone();
    // Each game's key once, in the order they were finished.
    EXPECT_EQ(CurrentUser.PassedMiniGames,
              (std::vector<std::wstring>{L"B27_MG1", L"B32_MG2", L"B33_MG2", L"B12_MG17",
                                         L"B28_MG1", L"B36_MG"}));
    ASSERT_NO_FATAL_FAILURE(LeaveTheHouse());
}

// Each game skipped as the panel's skip button runs it, some of them twice over or with a
// move under way: every key once, the parchment completed by the story, the others through
// their own tests. Before each, the hint's arrow goes to the door of the next unsolved
// puzzle, the map's route names it, and the house shows work to do. The clock's gear, set on
// one visit, keeps the lock active at once on the next.
TEST_F(DemoHarbourByClicks, EachGameSkipped) {
    ASSERT_NO_FATAL_FAILURE(IntoTheHouse());
    ASSERT_NO_FATAL_FAILURE(PickUpTheGear());

    ASSERT_NO_FATAL_FAILURE(ExpectHintAtDoor(L"S_hm_chart_west"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kWestChartWay, hmWestChart));
    HoverClick(harbour::SectorSlotPoint(0));
    HoverClick(harbour::SectorSlotPoint(9));
    WaitFrames(2);
    ASSERT_TRUE(CLevel_32_MG2::Circle.At(0)->IsTurning());
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"hm_chart_west"), 3);

    ASSERT_NO_FATAL_FAILURE(ExpectHintAtDoor(L"S_hm_chart_east"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kEastChartWay, hmEastChart));
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());

    // The parchment with a piece in hand: the loose pieces fly home with the key, and the
    // story completes it once.
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtDoor(L"S_hm_parchment"));
    ASSERT_NO_FATAL_FAILURE(IntoTheParchment());
    const SJigsawPiece& first = hmParchment.Piece(hmParchment.DrawOrder()[17] + 1);
    HoverClick(harbour::OnScreen(first.Position()));
    ASSERT_GE(hmParchment.Carried(), 0);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    WaitFrames(6);
    for (int n = 1; n <= CLevel_12_MG17::kPieces; ++n)
        EXPECT_EQ(hmParchment.Piece(n).state, 5) << n;
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"hm_parchment"), 3);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"Back_12_MG17_unsolved"), 3);

    ASSERT_NO_FATAL_FAILURE(ExpectHintAtDoor(L"S_hm_books"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kBooksWay, hmBooks));
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    for (int n = 1; n <= CLevel_28_MG1::kBooks; ++n)
        EXPECT_EQ(hmBooks.Book(n).Position(), hmBooks.Book(n).home) << n;

    ASSERT_NO_FATAL_FAILURE(ExpectHintAtDoor(L"S_hm_compass"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kCompassWay, hmCompass));
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());

    // The clock: its gear set, out and in again, active at once; a turn under way when the
    // skip comes, which waits for it, gathers and sorts the chips and wins.
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtDoor(L"S_hm_clock"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kClockWay, hmClock));
    ASSERT_NO_FATAL_FAILURE(SetTheGear());
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kPuzzleExit, hmHouse));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kClockWay, hmClock));
    EXPECT_EQ(hmClock.IsActive(), 1);
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    HoverClick({640.0f, 285.0f});
    ASSERT_EQ(hmClock.TurningCross(), 1);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    for (int frame = 0; frame < 80 && hmClock.IsWon() == 0; ++frame)
        WaitFrames(1);
    EXPECT_EQ(hmClock.IsWon(), 1);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());

    // Solved, the house's doors lead to nothing left: the route points elsewhere.
    const std::wstring route = map.FindRoute(&episod);
    for (const wchar_t* door : {L"S_hm_chart_west", L"S_hm_chart_east", L"S_hm_parchment",
                                L"S_hm_books", L"S_hm_compass", L"S_hm_clock"})
        EXPECT_NE(route, door);
    ExpectTheHouseDone();
    EXPECT_EQ(CurrentUser.PassedMiniGames,
              (std::vector<std::wstring>{L"B32_MG2", L"B33_MG2", L"B12_MG17", L"B28_MG1", L"B36_MG",
                                         L"B27_MG1"}));
    ASSERT_NO_FATAL_FAILURE(LeaveTheHouse());
}

// The panel as the game loads it: in each puzzle from the house its skip button clicked too
// early and again once it has recharged, and back in the house with the puzzle solved. (The
// clock is a mini-game only once its gear is set; the skip walk above skips it.)
class DemoHarbourSkipButton
    : public skip_button::SkipButtonTest<HarbourWalkTest<SHarbourWalkScenes>> {
protected:
    void SetUp() override {
        qmxcore::SeedRandom(57);
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(LoadCutScenesAndItems());
        ASSERT_NO_FATAL_FAILURE(AddHarbourHouse());
        UsePointer();
        ASSERT_NO_FATAL_FAILURE(LoadGamePanel());
    }
    void TearDown() override {
        SkipButtonTest::TearDown();
        CurrentUser = SUserInfo();
    }
};

TEST_F(DemoHarbourSkipButton, EachPuzzleSkipsOnceTheButtonHasRecharged) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kHouseDoor, hmHouse));
    struct SPuzzle {
        demo_chapter::SPoint way;
        CBaseLevel& level;
        const wchar_t* portal;
        const wchar_t* key;
    };
    const SPuzzle puzzles[] = {
        {harbour::kWestChartWay, hmWestChart, L"hm_chart_west", L"B32_MG2"},
        {harbour::kEastChartWay, hmEastChart, L"hm_chart_east", L"B33_MG2"},
        {harbour::kParchmentWay, hmParchment, L"hm_parchment", L"B12_MG17"},
        {harbour::kBooksWay, hmBooks, L"hm_books", L"B28_MG1"},
        {harbour::kCompassWay, hmCompass, L"hm_compass", L"B36_MG"},
    };
    for (const SPuzzle& puzzle : puzzles) {
        SCOPED_TRACE(qmxcore::ToUtf8(puzzle.portal));
        ASSERT_NO_FATAL_FAILURE(WalkThrough(puzzle.way, puzzle.level));
        // As a player leaves them: a sector of the east chart and a piece of the rose picked.
        if (&puzzle.level == &hmEastChart) {
            HoverClick(harbour::SectorSlotPoint(0));
            EXPECT_EQ(CLevel_33_MG2::Circle.At(0)->selected, 1);
        }
        if (&puzzle.level == &hmCompass) {
            const SRingPiece& piece = hmCompass.Piece(CLevel_36_MG::kOuter, 0);
            HoverClick(harbour::RingSlotPoint(CLevel_36_MG::kOuter, piece.slotAngle));
            EXPECT_EQ(piece.selected, 1);
        }
        ASSERT_NO_FATAL_FAILURE(SkipByTheButton(puzzle.level, hmHouse));
        EXPECT_TRUE(CurrentUser.HasMiniGame(puzzle.key));
        EXPECT_EQ(Store().GetSimpleState(L"portal", puzzle.portal), 3);
    }
    episod.Stop();
}

}  // namespace demo_harbour_by_clicks_test
