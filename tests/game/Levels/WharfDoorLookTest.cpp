// The demo wharf's look at the opened door, as its episode file writes it: the view
// closes in on the door, a gull lands on the lintel while the scene waits, and the view
// draws back with the lamp's glow appearing on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Logic/DemoChapterHarness.h"
#include "qmxgame/BaseGeometryObject.h"

namespace {

using demo_chapter::CopyChapterFiles;
using demo_chapter::InitBacks;
using demo_chapter::kWharf;
using demo_chapter::StartChapter;

constexpr float kFrame = 0.05f;

class WharfDoorLook : public ::testing::Test {
protected:
    void SetUp() override {
        CopyChapterFiles(folder);
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        ASSERT_NO_FATAL_FAILURE(StartChapter(logic));
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Level\\", {{&wharf, kWharf}}));
        Levels = {&wharf};
        GamePanel = &panel;
        ASSERT_EQ(wharf.AttachEpisode(&episod, nullptr), 1);
        ASSERT_EQ(wharf.Load(1), 1);
        ASSERT_EQ(wharf.EnterBack(0), 1);
    }
    void TearDown() override {
        GamePanel = nullptr;
        Logic = nullptr;
        Levels.clear();
        CurrentUser = SUserInfo();
    }
    qmxgame::CBaseGeometryObject* Object(const wchar_t* name) {
        return dynamic_cast<qmxgame::CBaseGeometryObject*>(
            wharf.GetRenderObjects()[wharf.FindObjectIndex(name)].Object);
    }
    // Frames until the current mode is no longer `mode`; the seconds they took.
    float While(int32_t mode) {
        int frames = 0;
        while (!wharf.GetModes().empty() && wharf.GetModes().front() == mode && frames < 400) {
            wharf.Update(kFrame, &cursor);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    testing_support::SceneTestData data;
    CEpisodFolder folder;
    CLogic logic;
    CBaseLevel wharf{&data.core};
    CBaseEpisod episod;
    qmxgame::CMouseCursor cursor{&data.core};
    pointer_test::CRecordingPanel panel{&data.core, nullptr};
};

TEST_F(WharfDoorLook, TheViewClosesInWhileTheGullLandsAndTheGlowShowsOnTheWayBack) {
    qmxgame::CBaseGeometryObject* glow = Object(L"A_lamp_glow");
    qmxgame::CBaseGeometryObject* door = Object(L"S_lamp_room_door");
    qmxgame::CBaseGeometryObject* gull = Object(L"S_gull_flight");
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(gull, nullptr);

    wharf.RunAction(L"a_lamp_door_look", RUN_NORMAL, nullptr, -1);
    // Zoom in, the waited landing, zoom out: one mode each, the input held.
    EXPECT_EQ(wharf.GetModes(), (std::vector<int32_t>{2, 7, 2}));
    EXPECT_GT(wharf.GetInputBlockCount(), 0);
    EXPECT_EQ(wharf.GetZoomState(), 1);
    EXPECT_EQ(glow->GetAlpha(), 0.0f) << "revealed by the zoom-out";

    // Zoom 2.0 at speed 1.5: a third of a second, onto the door as far as the picture
    // allows.
    EXPECT_NEAR(While(2), 0.5f / 1.5f, kFrame + 1e-4f);
    EXPECT_EQ(wharf.GetZoomState(), 2);
    EXPECT_EQ(wharf.GetCurrentZoom(), 2.0f);
    const qmxmath::Vec3 at = door->GetPosition3D();
    EXPECT_NEAR(wharf.GetZoomPosition().x, std::clamp(at.x, -256.0f, 256.0f), 1e-3f);
    EXPECT_NEAR(wharf.GetZoomPosition().z, std::clamp(at.z, -135.0f, 192.0f), 1e-3f);
    EXPECT_EQ(wharf.GetViewMatrix()(0, 0), 2.0f);
    EXPECT_EQ(glow->GetAlpha(), 0.0f);

    // The gull lands in two seconds while the view stays close.
    ASSERT_EQ(wharf.GetModes(), (std::vector<int32_t>{7, 2}));
    EXPECT_EQ(wharf.GetRenderObjects()[wharf.FindObjectIndex(L"S_gull_flight")].Visible, 1);
    EXPECT_NEAR(While(7), 2.0f, kFrame + 1e-4f);
    EXPECT_NEAR(gull->GetPosition3D().x, 340.0f, 1e-3f);
    EXPECT_EQ(wharf.GetZoomState(), 3) << "the way back began";

    // Back out in two thirds of a second; the glow is whole by half of it.
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{2});
    float seconds = 0.0f;
    while (wharf.GetZoomState() == 3 && seconds < 0.5f / 1.5f - 1e-4f) {
        wharf.Update(kFrame, &cursor);
        seconds += kFrame;
    }
    EXPECT_GT(glow->GetAlpha(), 0.9f);
    seconds += While(2);
    EXPECT_NEAR(seconds, 1.0f / 1.5f, kFrame + 1e-4f);
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);
    EXPECT_EQ(wharf.GetZoomState(), 0);
    EXPECT_EQ(wharf.GetViewMatrix()(0, 0), 1.0f);
    EXPECT_EQ(wharf.GetViewMatrix()(3, 0), 0.0f);
    EXPECT_EQ(glow->GetAlpha(), 1.0f);
    EXPECT_TRUE(wharf.GetCameraObjects().empty());
}

}  // namespace
