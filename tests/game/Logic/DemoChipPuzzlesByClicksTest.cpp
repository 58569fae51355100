// The demo's two chip puzzles beside the warehouse, played by the player's clicks and drags,
// headless, through the episode: the harbour gate to the warehouse, its door to the board
// room, whose seven chips are dragged along their tracks onto the gold-ringed crossings until
// the board walks the player back; then the warehouse's cabinet, whose close-up turns its
// chips with two buttons until every place holds its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DemoChapterHarness.h"
#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Levels/Level_9_MG.h"
#include "Regions/Region_35_2.h"
#include "game/Levels/ChipBoardSolution.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/TriangleObject3D.h"
#include "support/StartOnWharf.h"

namespace {

using namespace demo_chapter;
using qmxmath::Vec3;

const std::wstring kBoard = L"Back_9_MG.xml";
const std::wstring kCabinet = L"Back_35_reg_2.xml";

constexpr SPoint kBoardDoor{640.0f, 432.0f};
constexpr SPoint kBoardWaySign{190.0f, 428.0f};
constexpr SPoint kCabinetDoors{1069.0f, 658.0f};
// The cabinet's buttons, 50 higher while the close-up is open.
constexpr SPoint kButtons[] = {{528.0f, 542.0f}, {744.0f, 542.0f}};

// The region form before the scenes, whose close-ups take their frame from it.
struct SPuzzleScenes {
    explicit SPuzzleScenes(qmxgame::CGameCore* core)
        : form(core, nullptr),
          wharf(core),
          lampRoom(core),
          warehouse(core),
          board(core),
          cabinet(core) {}
    qmxgame::CGUIForm form;
    CBaseLevel wharf;
    CBaseLevel lampRoom;
    CBaseLevel warehouse;
    CLevel_9_MG board;
    CRegion_35_2 cabinet;
};

class DemoChipPuzzlesByClicks : public ByClicksTest<SPuzzleScenes> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadChapter(true));
        ASSERT_NO_FATAL_FAILURE(StartChapter(logic));
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Level\\", {{&wharf, kWharf},
                                                             {&lampRoom, kLampRoom},
                                                             {&warehouse, kWarehouse},
                                                             {&board, kBoard}}));
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Regions\\", {{&cabinet, kCabinet}}));
        Levels = {&wharf, &lampRoom, &warehouse, &board};
        Regions = {&cabinet};
        UsePointer();
    }
    void TearDown() override {
        ByClicksTest::TearDown();
        RegionForm = nullptr;
        Regions.clear();
        CurrentUser = SUserInfo();
    }
    // Frames that only move the pointer, set again each frame.
    void Frames(SPoint at, int count) {
        for (int frame = 0; frame < count; ++frame)
            Frame(at);
    }
    // The story started on the wharf, through the gate and the warehouse's middle door, and the
    // board's entry over.
    void IntoTheBoardRoom() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(wharf);
        Click(kGate);
        WalkInto(warehouse);
        Click(kBoardDoor);
        WalkInto(board);
        Frames(kNowhere, 4);
    }
    static SPoint Design(const Vec3& board) { return {board.x + 640.0f, 480.0f - board.z}; }

    // The player's drag: pressed on the chip at the track's point, moved along the track
    // ten units a frame, held a frame at the end, released, and the chips left to settle.
    void Drag(const chipboard::SDrag& drag) {
        const CLevel_9_MG::SSpline& track = board.Board().tracks[drag.track];
        Vec3 at = track.GetPoint(drag.from);
        Frame(Design(at), 'd');
        for (int step = 1; step <= drag.steps; ++step) {
            const Vec3 next = track.GetPoint(drag.from + drag.direction * step);
            const Vec3 way = next - at;
            const float length = std::sqrt(way.x * way.x + way.z * way.z);
            const int samples = std::max(1, static_cast<int>(length / 10.0f));
            for (int n = 1; n <= samples; ++n)
                Frame(Design(at + way * (static_cast<float>(n) / samples)));
            at = next;
        }
        Frame(Design(at));
        Frame(Design(at), 'u');
        Frames(Design(at), 6);
    }
    int CoveredTargets() const {
        int covered = 0;
        for (const qmxgame::CTriangleObject3D* target : board.Board().targets) {
            const auto& chips = board.Board().chips;
            if (target != nullptr &&
                std::any_of(chips.begin(), chips.end(), [&](const CLevel_9_MG::SFishka& chip) {
                    return target->PickOrthoPointY(chip.GetPosition());
                }))
                ++covered;
        }
        return covered;
    }
};

TEST_F(DemoChipPuzzlesByClicks, TheBoardRoomIsSolvedByDragsAndTheCabinetByItsButtons) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    Click(kGate);
    WalkInto(warehouse);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"board_room"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"region", kCabinet), 1);

    // The board room: the panel shows the mini-game, the chips their start layout, and the
    // board starts once the entry is over.
    Click(kBoardDoor);
    WalkInto(board);
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    Frames(kNowhere, 4);
    ASSERT_EQ(board.Board().state, 1);
    ASSERT_EQ(board.Board().targets.size(), 7u);
    EXPECT_EQ(std::count(board.Board().targets.begin(), board.Board().targets.end(), nullptr), 0);
    EXPECT_EQ(CoveredTargets(), 1) << "one chip starts on a goal";
    const auto& records = board.GetRenderObjects();
    EXPECT_EQ(records[board.FindObjectIndex(L"S_Fishka_01")].Visible, 1);
    EXPECT_EQ(records[board.FindObjectIndex(L"S_Fishka_02")].Visible, 0)
        << "the level draws the other chips itself";
    EXPECT_EQ(records[board.FindObjectIndex(L"A_Podsvetka_01")].Visible, 0);

    // The pointer on a chip lights its glow.
    Frame(Design(board.Board().tracks[0].GetPoint(1)));
    EXPECT_EQ(board.Board().chips[0].highlighted, 1);

    for (const chipboard::SDrag& drag : chipboard::kSolution) {
        SCOPED_TRACE(testing::Message()
                     << "drag along track " << drag.track << " from " << drag.from);
        ASSERT_EQ(board.Board().state, 1);
        Drag(drag);
        EXPECT_EQ(board.Board().dragState, 0);
    }
    EXPECT_EQ(CoveredTargets(), 7);
    EXPECT_EQ(board.Board().state, 4);
    EXPECT_EQ(std::count(CurrentUser.PassedMiniGames.begin(), CurrentUser.PassedMiniGames.end(),
                         L"B9_MG"),
              1);
    // Its final action keeps the board solved, shuts its door and walks back.
    EXPECT_EQ(Store().GetSimpleState(L"find", L"Level_9_MG_Complete"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"board_room"), 3);
    EXPECT_EQ(panel.GetMode(), GPM_PUSH);
    WalkInto(warehouse);

    // The cabinet: its close-up opens over the warehouse with its puzzle running.
    Click(kCabinetDoors);
    ASSERT_EQ(warehouse.GetOpenRegion(), &cabinet);
    Frames(kNowhere, 12);
    EXPECT_EQ(panel.GetMode(), GPM_MINIGAME);
    // Buttons 1, 2, 1, 2, 1, each turn left to end before the next click.
    for (int button : {0, 1, 0, 1, 0}) {
        ASSERT_EQ(Store().GetSimpleState(L"find", L"B35R2ActiveMG"), 1);
        Frame(kButtons[button]);
        Click(kButtons[button]);
        Frames(kButtons[button], 12);
    }
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B35R2ActiveMG"), 3);
    // Its doors and chips fade, and the close-up, its work done, shrinks away.
    for (int frame = 0; frame < 200 && warehouse.GetOpenRegion() != nullptr; ++frame)
        Frame(kNowhere);
    EXPECT_EQ(warehouse.GetOpenRegion(), nullptr);
    EXPECT_EQ(Store().GetSimpleState(L"region", kCabinet), 3);
    EXPECT_EQ(panel.GetMode(), GPM_PUSH);
    episod.Stop();
}

// The chips are work the chapter's end waits for: the chapter's other work done, the warehouse
// is marked on the map for them and its hint flies to the board room's door; once they are set
// the marker is gone and the lamp room waits for the player.
TEST_F(DemoChipPuzzlesByClicks, TheChipsAreWorkTheLampRoomWaitsForAndTheHintLeadsToThem) {
    CMap map(&data.core, nullptr);
    ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    Click(kGate);
    WalkInto(warehouse);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"Back_9_MG_unsolved"), 1);
    EXPECT_NE(
        std::find(CurrentUser.MapLocations.begin(), CurrentUser.MapLocations.end(), L"Back_9_MG"),
        CurrentUser.MapLocations.end());
    ASSERT_GT(MarkChapterWorkDone(Store()), 0);
    Store().SetSimpleState(L"portal", L"board_room", 1);
    Store().SetSimpleState(L"region", kCabinet, 3);
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(warehouse, L"Back_Warehouse", L"S_board_room_door"));
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_waits"), 0);

    Click(kBoardDoor);
    WalkInto(board);
    Frames(kNowhere, 4);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    Frame(kNowhere);
    WalkInto(warehouse);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"Back_9_MG_unsolved"), 3);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_waits"), 1);
    episod.Stop();
}

// The way sign left of the board: back in the warehouse with the chips unsolved and the door
// still open, and the board laid out afresh on the next visit.
TEST_F(DemoChipPuzzlesByClicks, TheWaySignLeadsBackToTheWarehouseWithTheBoardUnsolved) {
    ASSERT_NO_FATAL_FAILURE(IntoTheBoardRoom());
    const Vec3 chip1 = board.Board().chips[0].GetPosition();
    Drag(chipboard::kSolution[0]);
    ASSERT_NE(board.Board().chips[0].GetPosition().z, chip1.z);

    Click(kBoardWaySign);
    WalkInto(warehouse);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"board_room"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"Back_9_MG_unsolved"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"Level_9_MG_Complete"), 0);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());

    Click(kBoardDoor);
    WalkInto(board);
    Frames(kNowhere, 4);
    EXPECT_EQ(board.Board().state, 1);
    EXPECT_EQ(board.Board().chips[0].GetPosition().z, chip1.z);
    episod.Stop();
}

// The panel's skip, as its button runs it on the current scene: the board solved at once and
// left, its key recorded once; the cabinet opened over the warehouse and its puzzle done.
TEST_F(DemoChipPuzzlesByClicks, TheSkipSolvesBothPuzzles) {
    ASSERT_NO_FATAL_FAILURE(IntoTheBoardRoom());
    ASSERT_EQ(board.Board().state, 1);

    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    EXPECT_EQ(board.Board().state, 4);
    EXPECT_EQ(CoveredTargets(), 7);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B9_MG"});
    Frame(kNowhere);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"Level_9_MG_Complete"), 1);
    WalkInto(warehouse);

    Click(kCabinetDoors);
    ASSERT_EQ(warehouse.GetOpenRegion(), &cabinet);
    Frames(kNowhere, 12);
    episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B35R2ActiveMG"), 3);
    for (int frame = 0; frame < 200 && warehouse.GetOpenRegion() != nullptr; ++frame)
        Frame(kNowhere);
    EXPECT_EQ(warehouse.GetOpenRegion(), nullptr);
    EXPECT_EQ(Store().GetSimpleState(L"region", kCabinet), 3);
    episod.Stop();
}

}  // namespace
