// The chapter's fader through the OpenGL device: the demo wharf drawn as a level, then the
// same view while the episode leaves it, darkened by the game panel's dimming model at the
// fader's opacity.
#include <gtest/gtest.h>

#include "Interface/GamePanel.h"
#include "Levels/ActionRunType.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/KeywordCodes.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"

namespace {

using namespace panel_desktop;

int Brightness(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}

class EpisodFaderDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
    void TearDown() override {
        GamePanel = nullptr;
        Logic = nullptr;
        Levels.clear();
        CurrentUser = SUserInfo();
    }
};

TEST_F(EpisodFaderDesktopTest, LeavingTheWharfDarkensItHalfAndThreeQuartersOfTheWay) {
    CDesktopScreen screen(1280, 960);
    ASSERT_TRUE(screen.Open());
    CGamePanel panel(&screen.core, nullptr);
    ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
    ASSERT_NE(panel.GetAlphaEkran(), nullptr);
    GamePanel = &panel;
    CBaseLevel wharf(&screen.core);
    ASSERT_EQ(wharf.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    wharf.SetName(L"Back_Wharf.xml");
    Levels = {&wharf};
    CurrentUser.LogicSaveInfo.EpisodEnd = 1;
    CurrentUser.LogicSaveInfo.SadanieInfos[L"Back_Wharf.xml"].End = 1;

    // A level attaches to its episode only with the quest logic there.
    CLogic logic;
    Logic = &logic;
    CBaseEpisod episod;
    ASSERT_TRUE(episod.Init());
    SActionCommand open;
    open.verb = AV_Open;
    open.type = AT_Level;
    open.par1 = L"Back_Wharf.xml";
    episod.ExecuteCommand(open, RUN_NORMAL, 0);
    ASSERT_TRUE(episod.Start());
    for (int frame = 0; frame < 4; ++frame) {
        episod.Update(0.125f, nullptr);
        episod.Render();
    }
    ASSERT_EQ(episod.Mode, EM_Level);

    // Points in the upper part of the scene, clear of the panel.
    const int xs[] = {320, 640, 960};
    const int y = 300;
    const qmxsdl::SFrameImage lit = screen.Frame("episod_fader_0", [&] { episod.Render(); });
    int litSum = 0;
    for (const int x : xs)
        litSum += Brightness(lit.At(x, y));
    ASSERT_GT(litSum, 60) << "the wharf should be visible at these points";

    // Leaving the wharf (it is opened again): the fader darkens.
    episod.ExecuteCommand(open, RUN_NORMAL, 0);
    episod.Render();
    ASSERT_EQ(episod.Mode, EM_LevelOut);
    struct SCase {
        int updates;
        float left;  // share of the light left
        const char* shot;
    };
    for (const SCase c : {SCase{2, 0.5f, "episod_fader_50"}, SCase{1, 0.25f, "episod_fader_75"}}) {
        SCOPED_TRACE(c.shot);
        for (int i = 0; i < c.updates; ++i)
            episod.Update(0.125f, nullptr);
        ASSERT_EQ(episod.Mode, EM_LevelOut);
        const qmxsdl::SFrameImage dark = screen.Frame(c.shot, [&] { episod.Render(); });
        int darkSum = 0;
        for (const int x : xs)
            darkSum += Brightness(dark.At(x, y));
        EXPECT_NEAR(static_cast<float>(darkSum), c.left * static_cast<float>(litSum),
                    0.06f * static_cast<float>(litSum) + 6.0f);
    }
    episod.Stop();
}

}  // namespace
