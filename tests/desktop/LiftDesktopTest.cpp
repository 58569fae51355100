// The lighthouse lift's scenes drawn through the OpenGL device and read back, each loaded from
// the demo's data, entered as the chapter enters it and run on the driven clock: the gallery
// one second after its entry (the view half way back from the lantern), the cage mid-ride with
// its clip playing, the cage's window on the way up as the story plays it, and the rock cellar
// mid-quake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ChapterPlaceDesktop.h"
#include "DrivenSceneDesktop.h"
#include "EngineGlobals.h"
#include "Levels/ActionRunType.h"
#include "Levels/Level_19.h"
#include "Levels/Level_34.h"
#include "Levels/Level_7.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "game/Logic/ChapterStory.h"
#include "game/Logic/EpisodFolder.h"
#include "qmxcore/Random.h"
#include "qmxcore/Timer.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxvideo/VideoPlayer.h"

namespace lift_desktop_test {

using namespace panel_desktop;

bool NearColour(uint32_t c, int r, int g, int b) {
    return std::abs(Red(c) - r) < 16 && std::abs(Green(c) - g) < 16 && std::abs(Blue(c) - b) < 16;
}

// The lantern's warm light as the scene draws it; the night sky is blue.
bool LanternLight(uint32_t c) {
    return Red(c) > Blue(c) + 30 && Green(c) > Blue(c);
}

// Points of the cage's window, 280 in all, that show the ride's clip: its dark blue wall or its
// brass beam, colours the cage itself has nowhere.
int ClipPointsInTheWindow(const qmxsdl::SFrameImage& frame) {
    int points = 0;
    for (int y = 300; y < 580; y += 20)
        for (int x = 360; x < 760; x += 20) {
            const uint32_t c = frame.At(x, y);
            points += NearColour(c, 0x20, 0x38, 0x50) || NearColour(c, 0xb0, 0x80, 0x40);
        }
    return points;
}

template <class TScene>
class LiftDesktop : public desktoptest::CDrivenSceneDesktop<TScene> {
protected:
    void Open(const std::wstring& file) {
        ASSERT_NO_FATAL_FAILURE(this->OpenScreen());
        qmxcore::SeedRandom(7);
        ASSERT_NO_FATAL_FAILURE(this->EnterScene(file));
    }
};

using GalleryDesktop = LiftDesktop<CLevel_19>;
using CageDesktop = LiftDesktop<CLevel_7>;
using CellarDesktop = LiftDesktop<CLevel_34>;

TEST_F(GalleryDesktop, OneSecondAfterEntryTheViewIsHalfWayBackFromTheLantern) {
    LW_REQUIRE_DISPLAY();
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B19_camera_move", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_19.xml"));
    Run(1.0f);
    ASSERT_NEAR(scene.GetCamera().Zoom, 1.5f, 1e-3f);
    // At 1.5 x, (131.5, 51.5) over: the screen's point (1000, 150) shows the lantern's glass
    // (design (792, 294)); in the normal view it is night sky.
    const qmxsdl::SFrameImage halfWay = Shot("lift_gallery_half_way");
    EXPECT_TRUE(LanternLight(halfWay.At(1000, 150))) << std::hex << halfWay.At(1000, 150);
    EXPECT_FALSE(LanternLight(halfWay.At(200, 150))) << std::hex << halfWay.At(200, 150);
    Run(1.1f);
    ASSERT_FALSE(scene.IsMoving());
    const qmxsdl::SFrameImage normal = Shot("lift_gallery_normal");
    EXPECT_FALSE(LanternLight(normal.At(1000, 150))) << std::hex << normal.At(1000, 150);
    EXPECT_TRUE(LanternLight(normal.At(640, 420))) << std::hex << normal.At(640, 420);
}

TEST_F(CageDesktop, MidRideTheCageShowsItsClipWhileItsViewJitters) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_7.xml"));
    const qmxsdl::SFrameImage still = Shot("lift_cage_still");
    // The ride as the story starts it: the clips shown and played, the jitter on.
    for (const wchar_t* clip : {L"A_lift_up_mini_video", L"A_LiftUp_video"}) {
        scene.SetObjectVisibleFlag(clip, 1);
        auto* video = dynamic_cast<qmxgame::CVideoObject3D*>(scene.GetObject(clip));
        ASSERT_NE(video, nullptr);
        ASSERT_EQ(video->Play(0.0f), 1);
    }
    scene.OnAction(L"B7_statr_jitter", 0);
    Run(1.0f);
    ASSERT_TRUE(scene.IsJittering());
    ASSERT_FALSE(scene.GetVideo(1)->IsStopped());
    const qmxsdl::SFrameImage ride = Shot("lift_cage_mid_ride");
    // The large clip fills the cage's window round (560, 440).
    EXPECT_GT(ClipPointsInTheWindow(ride), 200) << "of 280";
    // And the picture has moved off its rest: the cage's bars stand elsewhere.
    int moved = 0;
    for (int y = 100; y < 900; y += 50)
        for (int x = 20; x < 300; x += 3)
            moved += (ride.At(x, y) & 0xFFFFFF) != (still.At(x, y) & 0xFFFFFF) ? 1 : 0;
    EXPECT_GT(moved, 20);
}

// The cage entered by the chapter's own story, which runs its actions on the driven clock.
class CageStoryDesktop : public CageDesktop {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        savedCore = mGameCore;
        mGameCore = &screen.core;
        ASSERT_NO_FATAL_FAILURE(testing_support::LoadChapterStory(folder, logic));
        ASSERT_NO_FATAL_FAILURE(desktoptest::EnterFromTheWharf(scene, L"Back_7.xml", episod));
    }
    void TearDown() override {
        episod.Stop();
        Levels.clear();
        mGameCore = savedCore;
        CageDesktop::TearDown();
    }
    // Frames of 1/50 s through the episode, the clips moving with the clock.
    void Play(float seconds) {
        for (int n = 0; n < static_cast<int>(seconds * 50.0f + 0.5f); ++n) {
            clock.Advance(0.02f);
            screen.core.GetVideoPlayer()->Update(0.02f);
            episod.Update(0.02f, &cursor);
            // As the frame's drawing ends.
            episod.ApplyMode();
        }
    }

    CEpisodFolder folder;
    qmxgame::CGameCore* savedCore = nullptr;
};

// The clips of the way down and of the slip share the window with the way up's; standing still
// over it before their rides, the slip's would cover the way up with its red warning lamp.
TEST_F(CageStoryDesktop, OnTheWayUpTheWindowShowsTheRideNotTheSlipsLamp) {
    for (int frame = 0; frame < 150 && episod.Mode != EM_Level; ++frame)
        Play(0.02f);
    ASSERT_EQ(episod.Mode, EM_Level);
    episod.RunAction(L"del_mouse_KnopkaPush1", RUN_NORMAL, nullptr, -1);
    Play(1.0f);
    ASSERT_NE(scene.GetVideo(1), nullptr);
    ASSERT_FALSE(scene.GetVideo(1)->IsStopped());
    const qmxsdl::SFrameImage ride = Shot("lift_cage_story_ride_up");
    // The slip's lamp lies in the window's top left corner (design 335 to 395, 275 to 320),
    // away from the cage's few pixels of jitter.
    int lamp = 0;
    for (int y = 285; y < 312; y += 3)
        for (int x = 345; x < 386; x += 4) {
            const uint32_t c = ride.At(x, y);
            lamp += Red(c) > 150 && Green(c) < 90 && Blue(c) < 90 ? 1 : 0;
        }
    EXPECT_EQ(lamp, 0) << "the slip's lamp covers the way up";
    // The ride's own clip fills the window.
    EXPECT_GT(ClipPointsInTheWindow(ride), 200) << "of 280";
}

TEST_F(CellarDesktop, MidQuakeTheRockIsShaken) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_34.xml"));
    const qmxsdl::SFrameImage still = Shot("lift_cellar_still");
    scene.OnAction(L"a_start_up_b34", 0);
    Run(1.0f);
    ASSERT_EQ(scene.GetMode(), 1);
    const qmxsdl::SFrameImage quake = Shot("lift_cellar_mid_quake");
    // Zoomed by 1.5 %: near the screen's edges the rock stands some pixels away from where it
    // stood still; the shaft's iron posts (design x 440 and 824) too.
    int moved = 0;
    int sampled = 0;
    for (int y = 20; y < 940; y += 40)
        for (int x : {4, 12, 20, 1260, 1268, 1276}) {
            ++sampled;
            moved += (quake.At(x, y) & 0xFFFFFF) != (still.At(x, y) & 0xFFFFFF) ? 1 : 0;
        }
    EXPECT_GT(moved, sampled / 3) << "of " << sampled;
    // Still again once the quake has died out: zoom 1, the last shake's offset kept.
    scene.OnAction(L"a_stop_up_b34", 0);
    Run(1.2f);
    EXPECT_EQ(scene.GetMode(), 0);
    EXPECT_FLOAT_EQ(scene.GetWorldMatrix()(0, 0), 1.0f);
}

}  // namespace lift_desktop_test
