// The chapter's end cut-scene over the lamp room on a 1280 x 800 window, every frame drawn
// through the OpenGL device as the game draws it: the caption in the lower bar while the
// clip plays, and the room's tip box after it, both read back with their letters. The room's
// stove fire is drawn before the panel and its tips, each frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppSetting.h"
#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "Roliki/BaseRolik.h"
#include "game/Logic/ChapterStory.h"
#include "game/Logic/EpisodFolder.h"
#include "qmxcore/Timer.h"
#include "qmxgame/MouseCursor.h"
#include "qmxvideo/VideoPlayer.h"
#include "support/StartOnWharf.h"

namespace {

using namespace panel_desktop;

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr float kFrame = 0.02f;

// The caption's warm white (F0E8D0) and the tip's letters: light, near grey.
bool IsLetter(uint32_t c) {
    return Red(c) > 170 && Green(c) > 160 && Blue(c) > 130;
}

int LettersIn(const qmxsdl::SFrameImage& frame, int x0, int y0, int x1, int y1) {
    int letters = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            letters += IsLetter(frame.At(x, y)) ? 1 : 0;
    return letters;
}

class LampRoomEndDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        // The game's own render settings, as it loads them: the stove's fire is drawn.
        ASSERT_GE(screen.core.GetRenderSystem()->LoadSetingsFromXml(L"Data\\BaseSetings.xml", 1),
                  0);
        // The game's 2D space at this window size: the clip is made as wide as it.
        Width2D = float(kWidth);
        Height2D = float(kHeight);
        screen.core.SetClock(&clock);
        ASSERT_EQ(screen.core.GetVideoPlayer()->Init(), 0);
        savedCore = mGameCore;
        mGameCore = &screen.core;
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        GamePanel = &panel;
        ASSERT_GE(overlay.Load(L"Data\\Interface\\RolikInterfaceMenu.xml", 1, 0), 0);
        RolikInterfaceMenu = &overlay;
        ASSERT_NO_FATAL_FAILURE(testing_support::LoadChapterStory(folder, logic));
        ASSERT_TRUE(logic.LoadRoliki());
        ASSERT_TRUE(logic.LoadGamePanelDialogs());
        ASSERT_EQ(room.Init(L"Data\\Level\\Back_LampRoom.xml"), 1);
        room.SetName(L"Back_LampRoom.xml");
        Levels = {&room};
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        episod.NextBack = &room;
        CurrentUser.LogicSaveInfo.CurrentBack = room.GetName();
        episod.RequestedMode = EM_LevelIn;
        ASSERT_EQ(episod.ApplyMode(), 1);
    }
    void TearDown() override {
        episod.Stop();
        Levels.clear();
        LevelRolik = nullptr;
        RolikInterfaceMenu = nullptr;
        GamePanel = nullptr;
        Logic = nullptr;
        CurrentUser = SUserInfo();
        mGameCore = savedCore;
        screen.core.SetClock(nullptr);
        Width2D = savedWidth;
        Height2D = savedHeight;
    }
    // One game frame: the clock, the clips, the episode, and the frame drawn as the game
    // draws it, so whatever one draw leaves set meets the next.
    void Step() {
        clock.Advance(kFrame);
        screen.core.GetVideoPlayer()->Update(kFrame);
        episod.Update(kFrame, &cursor);
        qmxcore::CRenderSystem& render = *screen.core.GetRenderSystem();
        screen.camera.Update();
        render.SetTransform(qmxcore::kTransformView, screen.camera.GetViewMatrix());
        render.SetTransform(qmxcore::kTransformProjection, screen.camera.GetProjectionMatrix());
        render.Clear(kBackground);
        render.Begin();
        episod.Render();
        render.End();
    }
    // The next frame, read back.
    qmxsdl::SFrameImage Shot(const char* name) {
        clock.Advance(kFrame);
        screen.core.GetVideoPlayer()->Update(kFrame);
        episod.Update(kFrame, &cursor);
        return screen.Frame(name, [this] { episod.Render(); });
    }
    void Play(float seconds) {
        for (int n = 0; n < static_cast<int>(seconds / kFrame + 0.5f); ++n)
            Step();
    }
    void PlayUntil(const std::function<bool()>& done, float limit) {
        for (int n = 0; n < static_cast<int>(limit / kFrame) && !done(); ++n)
            Step();
    }

    qmxcore::CManualClock clock;
    CDesktopScreen screen{kWidth, kHeight};
    qmxgame::CMouseCursor cursor{&screen.core};
    CGamePanel panel{&screen.core, nullptr};
    CRolikInterfaceMenu overlay{&screen.core, nullptr};
    CEpisodFolder folder;
    CLogic logic;
    CBaseEpisod episod;
    CBaseLevel room{&screen.core};
    qmxgame::CGameCore* savedCore = nullptr;
    float savedWidth = Width2D;
    float savedHeight = Height2D;
};

TEST_F(LampRoomEndDesktop, TheCaptionAndTheTipAfterTheCutSceneShowTheirLetters) {
    PlayUntil([this] { return episod.Mode == EM_Level; }, 5.0f);
    ASSERT_EQ(episod.Mode, EM_Level);
    episod.StartRolik(L"rolik_wharf_end", 0, 0);
    ASSERT_EQ(episod.Mode, EM_Rolik);
    CBaseRolik* rolik = episod.Rolik;
    ASSERT_NE(rolik, nullptr);
    ASSERT_NE(rolik->Video, nullptr);
    // Into the first caption's full light (1.0 s to 4.0 s).
    PlayUntil([rolik] { return rolik->Time > 1.3f; }, 5.0f);
    ASSERT_GT(rolik->Time, 1.3f);
    const qmxsdl::SFrameImage playing = Shot("lamp_room_end_caption");
    // The caption lies in the lower bar, across the screen's middle.
    EXPECT_GT(LettersIn(playing, 240, kHeight - 60, kWidth - 240, kHeight), 150)
        << "the caption is not drawn";

    // The cut-scene over, it fades out over the room; the room's tip comes 4 s later.
    PlayUntil([this] { return episod.Mode == EM_Level; }, 30.0f);
    ASSERT_EQ(episod.Mode, EM_Level);
    Play(5.0f);
    const qmxsdl::SFrameImage tip = Shot("lamp_room_end_tip");
    EXPECT_GT(LettersIn(tip, 430, 55, 950, 120), 150) << "the tip box shows no text";
}

}  // namespace
