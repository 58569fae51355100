// The demo's portal leg played by the player's clicks, headless: up the lighthouse path
// from the wharf to the lamp room, and down its stair again. The frames go through the
// episode, whose Open Level leaves one level and enters the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../Logic/EpisodFolder.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PointerSceneTest.h"
#include "SceneTestData.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/MouseCursor.h"
#include "qmxsound/SoundSystem.h"

namespace {

using pointer_test::CRecordingPanel;

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kLampRoom = L"Back_LampRoom.xml";

// Design points: the wharf's lighthouse path lies under where the panel sits, so it takes
// the standard portal mesh at the foot of the picture; the lamp room's stair keeps its own.
constexpr float kPathX = 640.0f, kPathY = 694.0f;
constexpr float kStairX = 240.0f, kStairY = 480.0f;
constexpr float kNowhereX = 640.0f, kNowhereY = 120.0f;

class WharfPortalLeg : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"Data/Logic/logic.xml", "DataLoc/Episodes/ep1_wharf.xml",
                                 "DataLoc/Episodes/wharf_common.xml"})
            folder.CopyFromSource(file);
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(data.temp.Path()) / "DataLoc");
        fs::copy(fs::path(LW_SOURCE_DIR) / "DataLoc/Sounds",
                 fs::path(data.temp.Path()) / "DataLoc/Sounds", fs::copy_options::recursive);
        sounds = data.core.GetSoundSystem();
        ASSERT_EQ(sounds->Init(), 0);
        ASSERT_TRUE(sounds->Load(L"DataLoc\\Sounds\\Sounds.xml"));
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        Logic = &logic;
        const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
        ASSERT_NE(chapter, nullptr);
        CurrentUser.LogicSaveInfo = chapter->State;
        ASSERT_EQ(wharf.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        wharf.SetName(kWharf);
        ASSERT_EQ(lampRoom.Init(L"Data\\Level\\Back_LampRoom.xml"), 1);
        lampRoom.SetName(kLampRoom);
        Levels = {&wharf, &lampRoom};
        data.core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
        input.Init(data.core.GetWindowSystem());
        GamePanel = &panel;
    }
    void TearDown() override {
        GamePanel = nullptr;
        Logic = nullptr;
        Levels.clear();
    }

    // Frames with the pointer at a design point; a press goes down in the first frame and
    // up in the next.
    void Frames(float x, float y, bool press, int count = 1) {
        cursor.SetPosition2D({x, y});
        for (int frame = 0; frame < count || (press && frame < 2); ++frame) {
            if (press && frame == 0)
                script.PressButton(0);
            if (press && frame == 1)
                script.ReleaseButton(0);
            input.Update();
            episod.Update(0.05f, &cursor);
            episod.Render();
        }
    }
    // Frames until the episode plays the level (or a bound is reached).
    void WalkInto(CBaseLevel& level) {
        for (int frame = 0;
             frame < 100 && !(episod.CurrentBack == &level && episod.Mode == EM_Level); ++frame)
            Frames(kNowhereX, kNowhereY, false);
        ASSERT_EQ(episod.CurrentBack, &level);
        ASSERT_EQ(episod.Mode, EM_Level);
    }
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }
    int SavedState(const std::wstring& back, const wchar_t* model, const wchar_t* triangle) {
        int value = -1;
        CurrentUser.GetBackState(back, model, triangle, value);
        return value;
    }
    bool CursorModeSet(int mode) const {
        const std::wstring call = L"SetCursorMode " + std::to_wstring(mode);
        return std::find(panel.calls.begin(), panel.calls.end(), call) != panel.calls.end();
    }
    int Record(CBaseLevel& level, const wchar_t* triangle) {
        return level.FindTriangleIndex(triangle);
    }

    testing_support::SceneTestData data;
    CEpisodFolder folder;
    CLogic logic;
    CBaseLevel wharf{&data.core};
    CBaseLevel lampRoom{&data.core};
    CBaseEpisod episod;
    qmxcore::CInputSystem& input = *data.core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&data.core};
    qmxgame::CMouseCursor cursor{&data.core};
    qmxsound::CSoundSystem* sounds = nullptr;
    CRecordingPanel panel{&data.core, nullptr};
};

TEST_F(WharfPortalLeg, UpToTheLampRoomAndDownAgain) {
    ASSERT_TRUE(episod.Init());
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    // The wharf's first entry opened the path, the harbour gate and the boathouse.
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"lighthouse_path"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"harbour_gate"), 1);
    const int path = Record(wharf, L"TPO_lighthouse_path");
    const int gate = Record(wharf, L"TPO_harbour_gate");
    const int boathouse = Record(wharf, L"TPO_boathouse");
    EXPECT_EQ(wharf.GetPortalEffects(), (std::vector<int32_t>{path, gate, boathouse}));
    EXPECT_EQ(SavedState(kWharf, L"S_lighthouse_path", L"TPO_lighthouse_path"), 1);

    // The pointer over the path shows the portal cursor.
    panel.calls.clear();
    Frames(kPathX, kPathY, false);
    EXPECT_TRUE(CursorModeSet(6));

    // The click: the episode is asked to leave for the lamp room, the walk sounds, the
    // camera flies up the path and the cursor is the plain one.
    panel.calls.clear();
    Frames(kPathX, kPathY, true, 1);
    EXPECT_EQ(Store().CurrentBack, kLampRoom);
    EXPECT_TRUE(sounds->IsPlaying(L"I_Perehod_na_bek"));
    EXPECT_EQ(wharf.GetZoomState(), 1);
    EXPECT_FLOAT_EQ(wharf.GetTargetZoom(), 1.5f);
    ASSERT_FALSE(panel.calls.empty());
    EXPECT_EQ(panel.calls.back(), L"SetCursorMode 0");

    WalkInto(lampRoom);
    // The wharf was saved and left as it was; the lamp room opened its stair on entry.
    EXPECT_EQ(SavedState(kWharf, L"S_lighthouse_path", L"TPO_lighthouse_path"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"wharf_stairs"), 1);
    EXPECT_FALSE(Store().HasBegCount(kLampRoom));
    const int stair = Record(lampRoom, L"TPO_wharf_stairs");
    EXPECT_EQ(lampRoom.GetPortalEffects(), std::vector<int32_t>{stair});
    EXPECT_EQ(SavedState(kLampRoom, L"S_wharf_stairs", L"TPO_wharf_stairs"), 1);
    const int stairCamera = Record(lampRoom, L"TPOC_wharf_stairs");
    EXPECT_EQ(lampRoom.GetRenderObjects()[stairCamera].Visible, 0);
    EXPECT_EQ(lampRoom.GetRenderObjects()[stairCamera].Clickable, 0);

    // Down the stair.
    panel.calls.clear();
    Frames(kStairX, kStairY, true, 1);
    EXPECT_EQ(Store().CurrentBack, kWharf);
    EXPECT_EQ(lampRoom.GetZoomState(), 1);
    WalkInto(wharf);
    // Back on the wharf: the view is whole again and the path still leads up.
    EXPECT_EQ(wharf.GetZoomState(), 0);
    EXPECT_EQ(wharf.GetPortalEffects(), (std::vector<int32_t>{path, gate, boathouse}));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"lighthouse_path"), 1);
    EXPECT_EQ(SavedState(kLampRoom, L"S_wharf_stairs", L"TPO_wharf_stairs"), 1);

    // And up once more: the lamp room's stair comes back from the save, not its first entry.
    Frames(kPathX, kPathY, true, 1);
    WalkInto(lampRoom);
    EXPECT_EQ(lampRoom.GetPortalEffects(), std::vector<int32_t>{stair});
    episod.Stop();
}

}  // namespace
