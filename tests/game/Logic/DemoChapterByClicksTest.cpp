// The demo's first chapter played from its start to its end by the player's clicks,
// headless, through the episode's modes: the key found and used on the lamp-room door, the
// harbour gate to the warehouse, its ten crates found and the walk back, the lighthouse
// path up to the lamp room, where the end cut-scene plays over the level and the chapter
// ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../Levels/PointerSceneTest.h"
#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "EpisodFolder.h"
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
constexpr SPoint kKey{452.0f, 632.0f};
constexpr SPoint kDoor{980.0f, 420.0f};
constexpr SPoint kGate{1160.0f, 280.0f};
constexpr SPoint kPath{640.0f, 694.0f};
constexpr SPoint kNowhere{640.0f, 120.0f};
constexpr SPoint kCrates[] = {{172, 252},  {332, 292}, {512, 232}, {692, 272}, {872, 242},
                              {1052, 282}, {232, 552}, {452, 592}, {732, 572}, {992, 612}};

class DemoChapterByClicks : public ::testing::Test {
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

TEST_F(DemoChapterByClicks, FromTheWharfThroughTheWarehouseToTheLampRoomsEndCutScene) {
    ASSERT_TRUE(episod.Init());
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
    // The last crate: the warehouse is done and the player walks back out to the wharf, the
    // gate retired behind.
    EXPECT_TRUE(Store().IsEndDone(kWarehouse));
    WalkInto(wharf);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"harbour_gate"), 3);
    EXPECT_FALSE(episod.IsEpisodDone());

    // Up the lighthouse path: the lamp room's entry plays the end cut-scene over the level.
    Frames(kPath, true, 1);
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

    // Its end does the lamp room's work, which ends the chapter.
    for (int frame = 0; frame < 2000 && result == 0; ++frame)
        Frames(kNowhere, false);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Store().IsEndDone(kLampRoom));
    EXPECT_TRUE(episod.IsEpisodDone());
    EXPECT_EQ(episod.Mode, EM_None);
    EXPECT_TRUE(Saw(EM_LevelOut));
    // Seen, under its clip's name.
    EXPECT_TRUE(CurrentUser.HasRolik(L"demo_lantern_end"));
    episod.Stop();
}

}  // namespace
