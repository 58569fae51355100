// The demo's first chapter played from its start to its end by the player's clicks,
// headless, through the episode's modes: the key found and used on the lamp-room door, the
// boathouse's row stowed, the harbour gate to the warehouse, the customs house behind its side
// door with its six puzzles solved, the tavern behind its back door with its four games, the
// board room's chips skipped, the warehouse's ten crates found and the walk back, the chandler's
// shop off the quay with its four puzzles solved, the keeper's cottage through the boathouse's back
// door with its four keys' work, the sea cave down the wharf's steps with its three puzzles solved,
// the net loft up the boathouse's ladder with its four puzzles solved, the rock pools down the
// boathouse's slipway with their four games played, the seamen's chapel on the far quay with its
// three puzzles solved, the harbour master's house on the hill with its six puzzles solved and its
// clock's gear found and set, the lighthouse path up to the lamp room and its lift to the gallery
// and the cellar and back, where the end cut-scene plays over the level, and the chapter ends once
// the lamp room's scroll is taken.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "ChandleryHarness.h"
#include "ChapelHarness.h"
#include "CottageHarness.h"
#include "CustomsHouseHarness.h"
#include "DemoChapterHarness.h"
#include "HarbourHarness.h"
#include "Levels/Level_9_MG.h"
#include "LiftHarness.h"
#include "Logic/StoryLists.h"
#include "NetLoftHarness.h"
#include "RockPoolsHarness.h"
#include "Roliki/BaseRolik.h"
#include "SeaCaveHarness.h"
#include "TavernHarness.h"
#include "support/StartOnWharf.h"

namespace {

using namespace demo_chapter;

constexpr SPoint kBoardRoomDoor{640.0f, 432.0f};

// The board room off the warehouse.
struct SBoardRoomScenes {
    explicit SBoardRoomScenes(qmxgame::CGameCore* core) : board(core) {}
    CLevel_9_MG board;
};

// The chapter's levels, the customs house, the shop, the sea cave, the tavern, the board room,
// the lift, the keeper's cottage, the net loft, the rock pools, the seamen's chapel and the
// harbour master's house.
struct SWholeChapterScenes : sea_cave::SChapterWithHouseShopAndCave,
                             SBoardRoomScenes,
                             tavern::STavernScenes,
                             lift::SLiftScenes,
                             cottage::SCottageScenes,
                             net_loft::SLoftScenes,
                             rock_pools::SPoolsScenes,
                             chapel::SChapelScenes,
                             harbour::SHarbourScenes {
    explicit SWholeChapterScenes(qmxgame::CGameCore* core)
        : SChapterWithHouseShopAndCave(core),
          SBoardRoomScenes(core),
          STavernScenes(core),
          SLiftScenes(core),
          SCottageScenes(core),
          SLoftScenes(core),
          SPoolsScenes(core),
          SChapelScenes(core),
          SHarbourScenes(core) {}
};

class DemoChapterByClicks
    : public harbour::HarbourWalkTest<
          SWholeChapterScenes,
          chapel::ChapelWalkTest<
              SWholeChapterScenes,
              rock_pools::PoolsWalkTest<
                  SWholeChapterScenes,
                  net_loft::LoftWalkTest<
                      SWholeChapterScenes,
                      cottage::CottageWalkTest<
                          SWholeChapterScenes,
                          lift::LiftWalkTest<
                              SWholeChapterScenes,
                              sea_cave::CaveWalkTest<
                                  SWholeChapterScenes,
                                  tavern::TavernWalkTest<
                                      SWholeChapterScenes,
                                      chandlery::ShopWalkTest<SWholeChapterScenes,
                                                              customs_house::HouseWalkTest<
                                                                  SWholeChapterScenes>>>>>>>>>> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter());
        ASSERT_NO_FATAL_FAILURE(AddHouse());
        ASSERT_NO_FATAL_FAILURE(AddShop());
        ASSERT_NO_FATAL_FAILURE(AddTavern());
        ASSERT_NO_FATAL_FAILURE(AddCave());
        ASSERT_NO_FATAL_FAILURE(AddLift());
        ASSERT_NO_FATAL_FAILURE(AddCottage());
        ASSERT_NO_FATAL_FAILURE(AddLoft());
        ASSERT_NO_FATAL_FAILURE(AddPools());
        ASSERT_NO_FATAL_FAILURE(AddChapel());
        ASSERT_NO_FATAL_FAILURE(AddHarbourHouse());
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Level\\", {{&board, L"Back_9_MG.xml"}}));
        Levels.push_back(&board);
    }
};

// The bench's scroll taken when the lamp room asks for it after the end cut-scene, or on the
// first climb, before the lamp is lit: then the chapter ends with the cut-scene, and no word
// asks for a scroll already taken.
class DemoChapterByClicksScroll : public DemoChapterByClicks,
                                  public testing::WithParamInterface<bool> {};

TEST_P(DemoChapterByClicksScroll, FromTheWharfThroughTheWarehouseToTheLampRoomsEndCutScene) {
    const bool scrollOnFirstClimb = GetParam();
    lampRoom.SetCallRecording(true);
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"harbour_gate"), 1);
    EXPECT_FALSE(episod.IsEpisodDone());

    // The key, found; the player takes it from its pop-up.
    Frames(kKey, true, 1);
    ASSERT_EQ(Store().GetSimpleState(L"find", L"brass_key"), 3);
    panel.menuAnswer = -1;
    Frames(kKey, false, 1);
    panel.menuAnswer = -2;
    Settle(wharf);

    // The key on the cursor, used on the door; the wharf's work is done once its delayed
    // End comes due.
    panel.cursorItem = L"brass_key";
    Frames(kDoor, true, 2);
    ASSERT_EQ(Store().GetSimpleState(L"push", L"brass_key"), 3);
    for (int frame = 0; frame < 100 && !Store().IsEndDone(kWharf); ++frame)
        Frames(kNowhere, false);
    EXPECT_TRUE(Store().IsEndDone(kWharf));
    Settle(wharf);
    EXPECT_EQ(result, 0) << "the warehouse and the lamp room are left";

    // The boathouse at the quay's end counts its work: each thing of the row onto its place.
    Frames(kBoathousePortal, true, 1);
    WalkInto(boathouse);
    EXPECT_FALSE(Store().IsEndDone(kBoathouse));
    // A moment after the last, the row's work is done and the coins come through the pop-up.
    ASSERT_NO_FATAL_FAILURE(StowTheRow());

    // Through the boathouse's back door: the keeper's cottage's four keys' work, and back.
    ASSERT_NO_FATAL_FAILURE(WalkTheCottage(boathouse));
    EXPECT_TRUE(Store().IsEndDone(cottage::kCottage));
    Settle(boathouse);
    Settle(boathouse);
    Frames(kBoathouseDoor, true, 1);
    WalkInto(wharf);
    Settle(wharf);

    // Through the harbour gate: the warehouse opens its crates as the chapter's "hog" task.
    Frames(kGate, true, 1);
    EXPECT_EQ(Store().CurrentBack, kWarehouse);
    WalkInto(warehouse);
    EXPECT_TRUE(Saw(EM_LevelOut));
    EXPECT_TRUE(Saw(EM_LevelIn));
    // Ten crates in the task; the panel's eight lines take eight of them at once.
    SComplexSaveInfo* crates = nullptr;
    ASSERT_TRUE(Store().FindComplex(L"hog", L"crates", crates));
    ASSERT_EQ(crates->Kusoks.size(), 10u);
    EXPECT_EQ(Store().CountKusoks(L"hog", L"crates"), 8);

    // The side door to the customs house: its notes read, its six puzzles solved, and back.
    ASSERT_NO_FATAL_FAILURE(EnterAndReadNotes());
    ASSERT_NO_FATAL_FAILURE(SolveStrongbox());
    ASSERT_NO_FATAL_FAILURE(SolveHarmonium());
    ASSERT_NO_FATAL_FAILURE(SolveSafe());
    ASSERT_NO_FATAL_FAILURE(SolveStones());
    ASSERT_NO_FATAL_FAILURE(SolveVine());
    ASSERT_NO_FATAL_FAILURE(SolveBells());
    EXPECT_TRUE(Store().IsEndDone(customs_house::kHouse));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(customs_house::kHouseExit, warehouse));
    EXPECT_EQ(Store().CountKusoks(L"hog", L"crates"), 8) << "the crates' list is back";

    // The back door to the tavern: its four games solved, and back.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(tavern::kBackDoor, tavern));
    ASSERT_NO_FATAL_FAILURE(SolveGraph());
    ASSERT_NO_FATAL_FAILURE(SolveLamp());
    ASSERT_NO_FATAL_FAILURE(SolveCharm());
    ASSERT_NO_FATAL_FAILURE(SolveZither());
    EXPECT_TRUE(Store().IsEndDone(tavern::kTavern));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(tavern::kTavernExit, warehouse));

    // The board room's door beside the crates: its chips, which the lamp room's end waits for,
    // skipped as the panel's skip does, and the board walks the player back.
    Frames(kBoardRoomDoor, true, 1);
    WalkInto(board);
    for (int frame = 0; frame < 4; ++frame)
        Frames(kNowhere, false);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    WalkInto(warehouse);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"board_room"), 3);

    // Every crate found by a click; a crate waiting for a line is found once one is free,
    // so the rounds go on while the list changes.
    for (int round = 0; round < 3 && Store().CurrentBack == kWarehouse; ++round) {
        std::vector<SHogListEntry> lines;
        episod.GetHogList(lines, L"crates");
        for (const SPoint& crate : kCrates) {
            if (Store().CurrentBack != kWarehouse)
                break;
            Frames(crate, true, 2);
        }
    }
    // The last crate: the warehouse is done and the player walks back out to the wharf; the
    // gate stays open, the way on foot to the warehouse's doors.
    EXPECT_TRUE(Store().IsEndDone(kWarehouse));
    WalkInto(wharf);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"harbour_gate"), 1);
    EXPECT_FALSE(episod.IsEpisodDone());

    // The chandler's shop off the quay: its four puzzles solved, and back.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(chandlery::kShopDoor, shop));
    ASSERT_NO_FATAL_FAILURE(SolveSnakeBox());
    ASSERT_NO_FATAL_FAILURE(SolveSpine());
    ASSERT_NO_FATAL_FAILURE(SolveStripLock());
    ASSERT_NO_FATAL_FAILURE(SolveSignalBox());
    EXPECT_TRUE(Store().IsEndDone(chandlery::kShop));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(chandlery::kShopExit, wharf));

    // Down the wharf's steps to the sea cave: its three puzzles solved, and back up.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(sea_cave::kSeaSteps, cave));
    ASSERT_NO_FATAL_FAILURE(IntoTheSkullRing());
    ASSERT_NO_FATAL_FAILURE(SwapTheSkullsHome());
    ASSERT_NO_FATAL_FAILURE(IntoTheColumnHall());
    for (int column = 1; column <= 4; ++column)
        ASSERT_NO_FATAL_FAILURE(TurnColumnHome(column));
    ASSERT_NO_FATAL_FAILURE(WalkInto(cave));
    ASSERT_NO_FATAL_FAILURE(IntoTheMirrorGrotto());
    ASSERT_NO_FATAL_FAILURE(TurnTheMirrors());
    EXPECT_TRUE(Store().IsEndDone(sea_cave::kCave));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(sea_cave::kCaveExit, wharf));

    // Into the boathouse and up its ladder to the net loft: its four puzzles solved, and back
    // down to the wharf.
    ASSERT_NO_FATAL_FAILURE(UpTheLadder());
    ASSERT_NO_FATAL_FAILURE(IntoTheTileFloor());
    ASSERT_NO_FATAL_FAILURE(LightThePath());
    ASSERT_NO_FATAL_FAILURE(IntoTheMagnetBoard());
    ASSERT_NO_FATAL_FAILURE(CarryTheMagnet());
    ASSERT_NO_FATAL_FAILURE(IntoTheMarkerRails());
    ASSERT_NO_FATAL_FAILURE(DragTheMarkers());
    ASSERT_NO_FATAL_FAILURE(IntoTheMemoryTable());
    ASSERT_NO_FATAL_FAILURE(FindThePairs());
    EXPECT_TRUE(Store().IsEndDone(net_loft::kLoft));
    ASSERT_NO_FATAL_FAILURE(DownToTheWharf());

    // Into the boathouse and down its slipway to the rock pools: the balance set, both pools'
    // coins set and the pile pushed off the key, and back up to the wharf.
    ASSERT_NO_FATAL_FAILURE(DownTheSlipway());
    ASSERT_NO_FATAL_FAILURE(IntoTheBalance());
    ASSERT_NO_FATAL_FAILURE(SetTheBalance());
    ASSERT_NO_FATAL_FAILURE(ClearThePools());
    ASSERT_NO_FATAL_FAILURE(IntoThePile());
    ASSERT_NO_FATAL_FAILURE(ClearTheKey());
    EXPECT_TRUE(Store().IsEndDone(rock_pools::kPools));
    ASSERT_NO_FATAL_FAILURE(UpToTheWharf());

    // Into the seamen's chapel on the far quay: its three puzzles solved, and back out.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(chapel::kChapelDoor, chapel));
    ASSERT_NO_FATAL_FAILURE(IntoThePaintings());
    ASSERT_NO_FATAL_FAILURE(FindTheDifferences());
    ASSERT_NO_FATAL_FAILURE(IntoThePanel());
    EXPECT_EQ(SlideTheAnimalsHome(), 29u);
    ASSERT_NO_FATAL_FAILURE(WalkInto(chapel));
    ASSERT_NO_FATAL_FAILURE(IntoTheWindow());
    ASSERT_NO_FATAL_FAILURE(PressOneFourThree());
    EXPECT_TRUE(Store().IsEndDone(chapel::kChapel));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(chapel::kChapelExit, wharf));

    // Into the harbour master's house on the hill: its gear found and set on the clock's
    // axle, its six puzzles solved, and back out.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kHouseDoor, hmHouse));
    ASSERT_NO_FATAL_FAILURE(PickUpTheGear());
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kClockWay, hmClock));
    ASSERT_NO_FATAL_FAILURE(SetTheGear());
    ASSERT_NO_FATAL_FAILURE(TurnTheGears());
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kWestChartWay, hmWestChart));
    EXPECT_EQ(UndoTheChart(CLevel_32_MG2::Circle), 18);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kEastChartWay, hmEastChart));
    EXPECT_EQ(UndoTheChart(CLevel_33_MG2::Circle), 18);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    ASSERT_NO_FATAL_FAILURE(IntoTheParchment());
    EXPECT_EQ(LayTheParchment(), 18);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kBooksWay, hmBooks));
    EXPECT_EQ(SortTheBooks(), 7);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kCompassWay, hmCompass));
    EXPECT_EQ(TurnTheRoseHome(), 9);
    ASSERT_NO_FATAL_FAILURE(BackInTheHouse());
    EXPECT_TRUE(Store().IsEndDone(harbour::kHouse));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(harbour::kHouseExit, wharf));

    // Up the lighthouse path: the lamp room waits for the lift's work. Through its lift door,
    // both rides, the gallery and the cellar, and back: the lamp room's entry plays the end
    // cut-scene over the level.
    Frames(kPath, true, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    EXPECT_EQ(episod.Rolik, nullptr);
    if (scrollOnFirstClimb) {
        Settle(lampRoom);
        Frames(kLampRoomScroll, true, 2);
        WaitFrames(30);
        EXPECT_EQ(CurrentUser.Scrolls, std::vector<int32_t>{12});
        EXPECT_EQ(result, 0) << "the lamp is not lit yet";
    }
    ASSERT_NO_FATAL_FAILURE(WalkTheLift());
    Frames(kNowhere, false);
    EXPECT_EQ(Store().CurrentBack, kLampRoom);
    for (int frame = 0; frame < 200 && episod.Rolik == nullptr; ++frame)
        Frames(kNowhere, false);
    ASSERT_NE(episod.Rolik, nullptr);
    EXPECT_EQ(episod.Rolik->GetName(), L"rolik_wharf_end");
    const CBaseRolik* ending = episod.Rolik;
    EXPECT_EQ(episod.CurrentBack, &lampRoom);
    EXPECT_FALSE(Store().IsEndDone(kLampRoom));
    // The sea is fainter up here than on the quay.
    EXPECT_FLOAT_EQ(lampRoom.GetGlobalAmbientVolume(L"AS_Wharf_Sea"), 0.3f);
    EXPECT_FLOAT_EQ(wharf.GetGlobalAmbientVolume(L"AS_Wharf_Sea"), 0.8f);
    // Its clip over, the level goes on under it as it fades.
    for (int frame = 0; frame < 200 && episod.Mode != EM_Level; ++frame)
        Frames(kNowhere, false);
    EXPECT_EQ(LevelRolik, ending);
    EXPECT_EQ(episod.Mode, EM_Level);
    modes.clear();

    if (scrollOnFirstClimb) {
        for (int frame = 0; frame < 2000 && result == 0; ++frame)
            Frames(kNowhere, false);
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(episod.IsEpisodDone());
        // What is still waiting is done now, as a save does; none of it asks for the scroll.
        episod.FlushDelayedCommands();
        lampRoom.FlushDelayedCommands();
        const std::vector<std::wstring>& said = lampRoom.GetRecordedCalls();
        EXPECT_EQ(std::count(said.begin(), said.end(), L"ShowTipText(tip_lamp_room_scroll)"), 0);
        EXPECT_NE(Store().GetSimpleState(L"mouse", L"lamp_room_scroll_waits"), 1);
        episod.Stop();
        return;
    }
    // Its end does the lamp room's work but for the bench's scroll: the room is there to see,
    // its clock, lamps and portrait too, which the cut-scene's start had unloaded.
    for (int frame = 0; frame < 400 && result == 0; ++frame)
        Frames(kNowhere, false);
    EXPECT_EQ(result, 0) << "the chapter waits for the scroll";
    EXPECT_FALSE(Store().IsEndDone(kLampRoom));
    EXPECT_EQ(episod.CurrentBack, &lampRoom);
    EXPECT_EQ(Store().GetSimpleState(L"morph", L"scroll_lamp_room"), 1);
    // The scroll is no hint's work: a marker under it is, and the hint points there.
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_scroll_waits"), 1);
    const std::vector<std::wstring>& said = lampRoom.GetRecordedCalls();
    EXPECT_EQ(std::count(said.begin(), said.end(), L"ShowTipText(tip_lamp_room_scroll)"), 1);
    Settle(lampRoom);
    const std::wstring hint = HintArrowOnButton(lampRoom);
    EXPECT_EQ(hint, qmxcore::FormatWide(L"PointHintAt(%d, 0, 0)",
                                        lampRoom.FindTriangleIndex(L"T_lamp_room_scroll_waits")));
    WaitFrames(30);
    for (const wchar_t* effect : {L"S_Pendulum01", L"S_lamp_lantern", L"S_candle",
                                  L"S_portrait_keeper", L"A_oil_lamp_glow"})
        EXPECT_NE(lampRoom.GetObject(effect), nullptr) << qmxcore::ToUtf8(effect);
    // Down to the quay and up again: the cut-scene was shown once, and the chapter still
    // waits for the scroll.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kLampRoomStairs, wharf));
    Frames(kPath, true, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    for (int frame = 0; frame < 400 && result == 0 && episod.Rolik == nullptr; ++frame)
        Frames(kNowhere, false);
    EXPECT_EQ(episod.Rolik, nullptr) << "the end cut-scene came again";
    EXPECT_EQ(result, 0) << "the chapter ended with the scroll left on the bench";
    EXPECT_EQ(Store().GetSimpleState(L"morph", L"scroll_lamp_room"), 1);
    // The scroll taken, the chapter ends a moment later.
    Settle(lampRoom);
    Frames(kLampRoomScroll, true, 2);
    for (int frame = 0; frame < 2000 && result == 0; ++frame)
        Frames(kNowhere, false);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(CurrentUser.Scrolls, std::vector<int32_t>{12});
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_scroll_waits"), 3);
    EXPECT_TRUE(Store().IsEndDone(kLampRoom));
    EXPECT_TRUE(episod.IsEpisodDone());
    EXPECT_EQ(episod.Mode, EM_None);
    EXPECT_TRUE(Saw(EM_LevelOut));
    // Seen, under its clip's name: the cut-scene's own, as the extras list it.
    EXPECT_TRUE(CurrentUser.HasRolik(L"rolik_wharf_end"));
    episod.Stop();
}

INSTANTIATE_TEST_SUITE_P(BenchScroll, DemoChapterByClicksScroll, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "TakenOnTheFirstClimb" : "TakenWhenAskedFor";
                         });

}  // namespace
