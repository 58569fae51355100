#pragma once
// A place of the demo chapter drawn through the OpenGL device and read back: a window with the
// game panel over the chapter's story, and the place entered as the episode enters it once the
// chapter has begun on the wharf.
#include <gtest/gtest.h>

#include <string>

#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "game/Logic/ChapterStory.h"
#include "game/Logic/EpisodFolder.h"
#include "support/StartOnWharf.h"

namespace desktoptest {

// The place read from the demo's data and entered by the episode's LevelIn mode, the chapter
// begun on the wharf.
inline void EnterFromTheWharf(CBaseLevel& level, const std::wstring& file, CBaseEpisod& episod) {
    ASSERT_EQ(level.Init(L"Data\\Level\\" + file), 1);
    level.SetName(file);
    Levels = {&level};
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    episod.NextBack = &level;
    episod.RequestedMode = EM_LevelIn;
    ASSERT_EQ(episod.ApplyMode(), 1);
}

// `TTest` is the gtest base: a plain test, or one with parameters.
template <class TTest = ::testing::Test>
class CChapterPlaceDesktop : public TTest {
protected:
    CChapterPlaceDesktop(int width, int height) : screen{width, height} {}
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        mGameCore = &screen.core;
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        GamePanel = &panel;
        ASSERT_NO_FATAL_FAILURE(testing_support::LoadChapterStory(folder, logic));
    }
    void TearDown() override {
        GamePanel = nullptr;
        Levels.clear();
        Logic = nullptr;
        mGameCore = savedCore;
        CurrentUser = SUserInfo();
    }

    panel_desktop::CDesktopScreen screen;
    CGamePanel panel{&screen.core, nullptr};
    CEpisodFolder folder;
    CLogic logic;
    // The game's core as it was before the window took its place.
    qmxgame::CGameCore* savedCore = mGameCore;
};

}  // namespace desktoptest
