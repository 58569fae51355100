// The demo's portal leg played by the player's clicks, headless: up the lighthouse path
// from the wharf to the lamp room, and down its stair again. The frames go through the
// episode, whose Open Level leaves one level and enters the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../Logic/DemoChapterHarness.h"
#include "qmxsound/SoundSystem.h"
#include "support/StartOnWharf.h"

namespace {

using namespace demo_chapter;

// The lamp room's stair keeps its own portal mesh.
constexpr SPoint kStair{240.0f, 480.0f};

class WharfPortalLeg : public ByClicksTest<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CopyChapterFiles(folder));
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(data.temp.Path()) / "DataLoc");
        fs::copy(fs::path(LW_SOURCE_DIR) / "DataLoc/Sounds",
                 fs::path(data.temp.Path()) / "DataLoc/Sounds", fs::copy_options::recursive);
        sounds = data.core.GetSoundSystem();
        ASSERT_EQ(sounds->Init(), 0);
        ASSERT_TRUE(sounds->Load(L"DataLoc\\Sounds\\Sounds.xml"));
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        ASSERT_NO_FATAL_FAILURE(StartChapter(logic));
        ASSERT_NO_FATAL_FAILURE(
            InitBacks(L"Data\\Level\\", {{&wharf, kWharf}, {&lampRoom, kLampRoom}}));
        Levels = {&wharf, &lampRoom};
        UsePointer();
    }
    // Each walk here is short: half the usual bound of frames.
    void WalkInto(CBaseLevel& level) { ByClicksTest::WalkInto(level, 100); }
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

    qmxsound::CSoundSystem* sounds = nullptr;
};

TEST_F(WharfPortalLeg, UpToTheLampRoomAndDownAgain) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    // The wharf's first entry opened the path, the harbour gate, the boathouse, the
    // chandler's door, the steps down to the sea cave, the seamen's chapel and the harbour
    // master's house.
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"lighthouse_path"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"harbour_gate"), 1);
    const int path = Record(wharf, L"TPO_lighthouse_path");
    const int gate = Record(wharf, L"TPO_harbour_gate");
    const int boathouse = Record(wharf, L"TPO_boathouse");
    const int chandlery = Record(wharf, L"TPO_chandlery");
    const int seaSteps = Record(wharf, L"TPO_sea_cave");
    const int chapel = Record(wharf, L"TPO_seamens_chapel");
    const int house = Record(wharf, L"TPO_harbour_master_house");
    EXPECT_EQ(wharf.GetPortalEffects(),
              (std::vector<int32_t>{path, gate, boathouse, chandlery, seaSteps, chapel, house}));
    EXPECT_EQ(SavedState(kWharf, L"S_lighthouse_path", L"TPO_lighthouse_path"), 1);

    // The pointer over the path shows the portal cursor.
    panel.calls.clear();
    Frames(kPath, false);
    EXPECT_TRUE(CursorModeSet(6));

    // The click: the episode is asked to leave for the lamp room, the walk sounds, the
    // camera flies up the path and the cursor is the plain one.
    panel.calls.clear();
    Frames(kPath, true, 1);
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
    const int liftDoor = Record(lampRoom, L"TPO_lift_door");
    // The lift's door opened with the wharf, the stair on entry: both ways show their effect.
    const auto portalEffects = [&lampRoom = lampRoom] {
        std::vector<int32_t> effects = lampRoom.GetPortalEffects();
        std::sort(effects.begin(), effects.end());
        return effects;
    };
    const std::vector<int32_t> bothWays{std::min(stair, liftDoor), std::max(stair, liftDoor)};
    EXPECT_EQ(portalEffects(), bothWays);
    EXPECT_EQ(SavedState(kLampRoom, L"S_wharf_stairs", L"TPO_wharf_stairs"), 1);
    const int stairCamera = Record(lampRoom, L"TPOC_wharf_stairs");
    EXPECT_EQ(lampRoom.GetRenderObjects()[stairCamera].Visible, 0);
    EXPECT_EQ(lampRoom.GetRenderObjects()[stairCamera].Clickable, 0);

    // Down the stair.
    panel.calls.clear();
    Frames(kStair, true, 1);
    EXPECT_EQ(Store().CurrentBack, kWharf);
    EXPECT_EQ(lampRoom.GetZoomState(), 1);
    WalkInto(wharf);
    // Back on the wharf: the view is whole again and the path still leads up.
    EXPECT_EQ(wharf.GetZoomState(), 0);
    EXPECT_EQ(wharf.GetPortalEffects(),
              (std::vector<int32_t>{path, gate, boathouse, chandlery, seaSteps, chapel, house}));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"lighthouse_path"), 1);
    EXPECT_EQ(SavedState(kLampRoom, L"S_wharf_stairs", L"TPO_wharf_stairs"), 1);

    // And up once more: the lamp room's stair comes back from the save, not its first entry.
    Frames(kPath, true, 1);
    WalkInto(lampRoom);
    EXPECT_EQ(portalEffects(), bothWays);
    episod.Stop();
}

}  // namespace
