// The demo's two chip puzzles beside the warehouse, played by the player's clicks and drags,
// headless, through the episode: the harbour gate to the warehouse, its door to the board
// room, whose seven chips are dragged along their tracks onto the gold-ringed crossings until
// the board walks the player back; then the warehouse's cabinet, whose close-up turns its
// chips with two buttons until every place holds its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../Levels/PointerSceneTest.h"
#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "EpisodFolder.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_9_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Regions/Region_35_2.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using qmxmath::Vec3;

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kLampRoom = L"Back_LampRoom.xml";
const std::wstring kWarehouse = L"Back_Warehouse.xml";
const std::wstring kBoard = L"Back_9_MG.xml";
const std::wstring kCabinet = L"Back_35_reg_2.xml";

struct SPoint {
    float x, y;
};
constexpr SPoint kGate{1160.0f, 280.0f};
constexpr SPoint kBoardDoor{640.0f, 432.0f};
constexpr SPoint kCabinetDoors{1174.0f, 452.0f};
constexpr SPoint kNowhere{640.0f, 120.0f};
// The cabinet's buttons, 50 higher while the close-up is open.
constexpr SPoint kButtons[] = {{528.0f, 542.0f}, {744.0f, 542.0f}};

// One drag of the demo's solution: from a point of a track, so many points along it.
struct SDrag {
    int track;
    int from;
    int direction;
    int steps;
};
// Found by a search over the board's rules: the centre and the inner ring covered.
constexpr SDrag kSolution[] = {{3, 0, 1, 3}, {2, 0, 1, 2},  {1, 3, 1, 1},
                               {4, 3, 1, 1}, {1, 4, -1, 2}, {0, 4, -1, 2}};

class DemoChipPuzzlesByClicks : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories("Data/Roliki");
        for (const char* file : {"Data/Logic/logic.xml", "DataLoc/Episodes/ep1_wharf.xml",
                                 "DataLoc/Episodes/wharf_common.xml", "Data/Roliki/Roliki.xml",
                                 "Data/Roliki/Rolik_Wharf_End.xml"})
            folder.CopyFromSource(file);
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        Logic = &logic;
        const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
        ASSERT_NE(chapter, nullptr);
        CurrentUser.LogicSaveInfo = chapter->State;
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        for (auto [level, name] : {std::pair<CBaseLevel*, std::wstring>{&wharf, kWharf},
                                   {&lampRoom, kLampRoom},
                                   {&warehouse, kWarehouse},
                                   {&board, kBoard}}) {
            ASSERT_EQ(level->Init(L"Data\\Level\\" + name), 1);
            level->SetName(name);
        }
        ASSERT_EQ(cabinet.Init(L"Data\\Regions\\" + kCabinet), 1);
        cabinet.SetName(kCabinet);
        Levels = {&wharf, &lampRoom, &warehouse, &board};
        Regions = {&cabinet};
        data.core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
        input.Init(data.core.GetWindowSystem());
        GamePanel = &panel;
    }
    void TearDown() override {
        GamePanel = nullptr;
        RegionForm = nullptr;
        Logic = nullptr;
        Levels.clear();
        Regions.clear();
        CurrentUser = SUserInfo();
    }

    // One frame with the pointer at a design point; 'd' presses, 'u' releases.
    void Frame(SPoint at, char mouse = '-') {
        cursor.SetPosition2D({at.x, at.y});
        if (mouse == 'd')
            script.PressButton(0);
        if (mouse == 'u')
            script.ReleaseButton(0);
        input.Update();
        episod.Update(0.05f, &cursor);
        episod.Render();
    }
    void Frames(SPoint at, int count) {
        for (int frame = 0; frame < count; ++frame)
            Frame(at);
    }
    void Click(SPoint at) {
        Frame(at, 'd');
        Frame(at, 'u');
    }
    void WalkInto(CBaseLevel& level) {
        for (int frame = 0;
             frame < 200 && !(episod.CurrentBack == &level && episod.Mode == EM_Level); ++frame)
            Frame(kNowhere);
        ASSERT_EQ(episod.CurrentBack, &level);
        ASSERT_EQ(episod.Mode, EM_Level);
    }
    static SPoint Design(const Vec3& board) { return {board.x + 640.0f, 480.0f - board.z}; }

    // The player's drag: pressed on the chip at the track's point, moved along the track
    // ten units a frame, held a frame at the end, released, and the chips left to settle.
    void Drag(const SDrag& drag) {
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
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }

    testing_support::SceneTestData data;
    CEpisodFolder folder;
    CLogic logic;
    qmxgame::CGUIForm form{&data.core, nullptr};
    CBaseLevel wharf{&data.core};
    CBaseLevel lampRoom{&data.core};
    CBaseLevel warehouse{&data.core};
    CLevel_9_MG board{&data.core};
    CRegion_35_2 cabinet{&data.core};
    CBaseEpisod episod;
    qmxcore::CInputSystem& input = *data.core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&data.core};
    qmxgame::CMouseCursor cursor{&data.core};
    pointer_test::CRecordingPanel panel{&data.core, nullptr};
};

TEST_F(DemoChipPuzzlesByClicks, TheBoardRoomIsSolvedByDragsAndTheCabinetByItsButtons) {
    ASSERT_TRUE(episod.Init());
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

    for (const SDrag& drag : kSolution) {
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

// The panel's skip, as its button runs it on the current scene: the board solved at once and
// left, its key recorded once; the cabinet opened over the warehouse and its puzzle done.
TEST_F(DemoChipPuzzlesByClicks, TheSkipSolvesBothPuzzles) {
    ASSERT_TRUE(episod.Init());
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    Click(kGate);
    WalkInto(warehouse);
    Click(kBoardDoor);
    WalkInto(board);
    Frames(kNowhere, 4);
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
