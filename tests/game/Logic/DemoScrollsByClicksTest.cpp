// The demo chapter's scrolls and notes by the player's clicks, headless, through the
// episode's modes: the scroll by the wharf's bollards, the one beside the warehouse's crates
// and the one on the lamp room's bench each counted once and shown in the scroll window; the
// wharf's note on arrival and the warehouse's when its crates are done.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../Levels/PointerSceneTest.h"
#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "EpisodFolder.h"
#include "Interface/DataWindow.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Roliki/BaseRolik.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/MouseCursor.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kLampRoom = L"Back_LampRoom.xml";
const std::wstring kWarehouse = L"Back_Warehouse.xml";

// Design points of the click meshes.
struct SPoint {
    float x, y;
};
constexpr SPoint kGate{1160.0f, 280.0f};
constexpr SPoint kPath{640.0f, 694.0f};
constexpr SPoint kNowhere{640.0f, 120.0f};
constexpr SPoint kCrates[] = {{172, 252},  {332, 292}, {512, 232}, {692, 272}, {872, 242},
                              {1052, 282}, {232, 552}, {452, 592}, {732, 572}, {992, 612}};
// The scrolls: by the wharf's bollards, beside the warehouse's crates, on the lamp room's
// bench.
constexpr SPoint kWharfScroll{260.0f, 604.0f};
constexpr SPoint kWarehouseScroll{1174.0f, 724.0f};
constexpr SPoint kLampRoomScroll{1024.0f, 624.0f};

class DemoScrollsByClicks : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories("Data/Roliki");
        for (const char* file : {"Data/Logic/logic.xml", "DataLoc/Episodes/ep1_wharf.xml",
                                 "DataLoc/Episodes/wharf_common.xml", "Data/Roliki/Roliki.xml",
                                 "Data/Roliki/Rolik_Wharf_End.xml"})
            folder.CopyFromSource(file);
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        ASSERT_TRUE(logic.LoadRoliki());
        // The item models are counted through the render system.
        savedRender = mRenderSys;
        mRenderSys = data.core.GetRenderSystem();
        ASSERT_TRUE(logic.LoadPredmets(LW_SOURCE_DIR L"/Data/Logic/predmets.xml"));
        ASSERT_TRUE(logic.LoadHogPredmets(LW_SOURCE_DIR L"/Data/Logic/hog_predmets.xml"));
        SPredmetInfo key;
        key.Count = 1;
        logic.PushPredmets[L"brass_key"] = key;
        Logic = &logic;
        const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
        ASSERT_NE(chapter, nullptr);
        CurrentUser.LogicSaveInfo = chapter->State;
        for (auto [level, name] : {std::pair{&wharf, kWharf}, std::pair{&lampRoom, kLampRoom},
                                   std::pair{&warehouse, kWarehouse}}) {
            ASSERT_EQ(level->Init(L"Data\\Level\\" + name), 1);
            level->SetName(name);
        }
        Levels = {&wharf, &lampRoom, &warehouse};
        data.core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
        input.Init(data.core.GetWindowSystem());
        GamePanel = &panel;
    }
    void TearDown() override {
        mRenderSys = savedRender;
        GamePanel = nullptr;
        Logic = nullptr;
        Levels.clear();
    }

    // Frames with the pointer at a design point; a press goes down in the first frame and
    // up in the next.
    void Frames(SPoint at, bool press, int count = 1) {
        cursor.SetPosition2D({at.x, at.y});
        for (int frame = 0; frame < count || (press && frame < 2); ++frame) {
            if (press && frame == 0)
                script.PressButton(0);
            if (press && frame == 1)
                script.ReleaseButton(0);
            input.Update();
            result = episod.Update(0.05f, &cursor);
            episod.Render();
            modes.push_back(episod.Mode);
        }
    }
    // Frames until the episode plays the level, its entering fade over.
    void WalkInto(CBaseLevel& level) {
        for (int frame = 0;
             frame < 200 && !(episod.CurrentBack == &level && episod.Mode == EM_Level); ++frame)
            Frames(kNowhere, false);
        ASSERT_EQ(episod.CurrentBack, &level);
        ASSERT_EQ(episod.Mode, EM_Level);
    }
    // Frames until the level is idle again (its modes and blocks gone).
    void Settle(CBaseLevel& level) {
        for (int frame = 0; frame < 200 && (!level.GetModes().empty() || episod.Mode != EM_Level);
             ++frame)
            Frames(kNowhere, false);
        ASSERT_TRUE(level.GetModes().empty());
    }
    bool Saw(int mode) const { return std::find(modes.begin(), modes.end(), mode) != modes.end(); }
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }

    testing_support::SceneTestData data;
    CEpisodFolder folder;
    CLogic logic;
    CBaseLevel wharf{&data.core};
    CBaseLevel lampRoom{&data.core};
    CBaseLevel warehouse{&data.core};
    CBaseEpisod episod;
    qmxcore::CInputSystem& input = *data.core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&data.core};
    qmxgame::CMouseCursor cursor{&data.core};
    pointer_test::CRecordingPanel panel{&data.core, nullptr};
    qmxcore::CRenderSystem* savedRender = nullptr;
    std::vector<int> modes;
    int result = 0;
};

TEST_F(DemoScrollsByClicks, EachSceneHidesAScrollAndTheStoryAddsNotes) {
    CDataWindow scroll(&data.core, nullptr);
    ASSERT_GE(scroll.Load(LW_SOURCE_DIR L"/Data/Interface/DataWindow.xml", 9, 0), 0);
    DataWindow = &scroll;
    // The scroll window goes off at the next release, which the following click gives.
    auto closeScroll = [&] {
        for (int frame = 0; frame < 40 && scroll.GetVisible() != 0; ++frame) {
            scroll.Update(0.05f, nullptr);
            if (scroll.GetState() == 0) {
                script.PressButton(0);
                input.Update();
                script.ReleaseButton(0);
                input.Update();
            }
        }
        input.Update();
    };
    ASSERT_TRUE(episod.Init());
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    EXPECT_EQ(CurrentUser.DiaryPages, std::vector<std::wstring>{L"note_wharf"});
    EXPECT_EQ(CurrentUser.DiaryPosition, 1);

    Frames(kWharfScroll, true, 2);
    EXPECT_EQ(CurrentUser.Scrolls, std::vector<int32_t>{3});
    EXPECT_NE(scroll.GetVisible(), 0);
    EXPECT_EQ(scroll.GetNumber(), 3);
    closeScroll();
    // Gone from the quay: another click there finds nothing more.
    Frames(kWharfScroll, true, 2);
    EXPECT_EQ(CurrentUser.Scrolls, std::vector<int32_t>{3});
    EXPECT_EQ(scroll.GetVisible(), 0);

    // The warehouse's scroll, then its crates: the warehouse's note once they are done.
    Frames(kGate, true, 1);
    WalkInto(warehouse);
    Frames(kWarehouseScroll, true, 2);
    EXPECT_EQ(CurrentUser.Scrolls, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(scroll.GetNumber(), 7);
    closeScroll();
    for (int round = 0; round < 3 && Store().CurrentBack == kWarehouse; ++round) {
        for (const SPoint& crate : kCrates) {
            if (Store().CurrentBack != kWarehouse)
                break;
            Frames(crate, true, 2);
        }
    }
    ASSERT_TRUE(Store().IsEndDone(kWarehouse));
    EXPECT_EQ(CurrentUser.DiaryPages,
              (std::vector<std::wstring>{L"note_wharf", L"note_warehouse"}));
    EXPECT_EQ(CurrentUser.DiaryPosition, 2);
    WalkInto(wharf);

    // Up to the lamp room with the door still shut: no end yet, the bench's scroll to find.
    Frames(kPath, true, 1);
    WalkInto(lampRoom);
    Frames(kLampRoomScroll, true, 2);
    EXPECT_EQ(CurrentUser.Scrolls, (std::vector<int32_t>{3, 7, 12}));
    EXPECT_EQ(scroll.GetNumber(), 12);
    closeScroll();
    DataWindow = nullptr;
    episod.Stop();
}

}  // namespace
