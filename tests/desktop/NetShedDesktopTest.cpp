// The net shed close-up over the wharf, drawn through the OpenGL device and read back:
// early in its opening it is small and round the click, open it fills its frame at the
// centre, and the wharf behind it is dimmed.
#include <gtest/gtest.h>

#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"

namespace {

using namespace panel_desktop;

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kShed = L"Region_NetShed.xml";

class NetShedDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        GamePanel = &panel;
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        CurrentUser = SUserInfo();
        SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        store.SadanieInfos[kWharf].RegionEnd[kShed] = 0;
        ASSERT_EQ(wharf.Init(L"Data\\Level\\" + kWharf), 1);
        wharf.SetName(kWharf);
        ASSERT_EQ(shed.Init(L"Data\\Regions\\" + kShed), 1);
        shed.SetName(kShed);
        Logic = &logic;
        Regions = {&shed};
        ASSERT_EQ(wharf.AttachEpisode(&episod, nullptr), 1);
        ASSERT_EQ(wharf.Load(1), 1);
        // The shed on the wharf, and work inside it so that it stays open.
        const std::pair<const wchar_t*, std::wstring> tasks[] = {
            {L"region", kShed}, {L"mouse", L"fishing_net"}, {L"find", L"oil_can"}};
        for (const auto& [prefix, name] : tasks) {
            store.SetSimpleState(prefix, name, 1);
            wharf.OpenSimpleObject(prefix, name, L"", 0);
        }
        ASSERT_EQ(wharf.EnterBack(1), 1);
    }
    void TearDown() override {
        GamePanel = nullptr;
        RegionForm = nullptr;
        Regions.clear();
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }

    CDesktopScreen screen{1280, 960};
    CGamePanel panel{&screen.core, nullptr};
    qmxgame::CGUIForm form{&screen.core, nullptr};
    qmxgame::CMouseCursor cursor{&screen.core};
    CLogic logic;
    CBaseEpisod episod;
    CBaseLevel wharf{&screen.core};
    CBaseRegion shed{&screen.core};
};

// Brown of the shed's wall against the wharf's evening blue, by the channels' order.
bool IsShedWall(uint32_t c) {
    return Red(c) > Blue(c) + 10;
}
bool IsFrameGold(uint32_t c) {
    return Red(c) > 150 && Green(c) > 120 && Blue(c) < 120;
}

}  // namespace

TEST_F(NetShedDesktopTest, SmallAtTheClickAsItOpensAndFramedAtTheCentreWhenOpen) {
    const qmxsdl::SFrameImage before = screen.Frame("net_shed_before", [&] { wharf.Render(); });
    // A point high on the wharf's sky, inside the open window but away from the click.
    const int skyX = 1000;
    const int skyY = 250;
    ASSERT_FALSE(IsShedWall(before.At(skyX, skyY)));

    cursor.SetPosition2D({300.0f, 600.0f});
    SActionCommand open;
    open.verb = AV_Run;
    open.type = AT_Region;
    open.par1 = kShed;
    wharf.ExecuteCommand(open, RUN_NORMAL, 1);
    ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{4});
    // Half way into the opening (sin 0.5): three quarters of its size, half opaque, half
    // way from the click to the centre.
    wharf.Update(3.14159265f / 18.0f, &cursor);
    ASSERT_NEAR(shed.GetWindowScale(), 0.75f, 1e-3f);
    const qmxsdl::SFrameImage opening = screen.Frame("net_shed_opening", [&] { shed.Render(); });
    // Its middle, at world (-170, -35), is the screen's (470, 515); its right edge ends
    // near x 785, so the sky point is still clear.
    EXPECT_FALSE(IsBackground(opening.At(470, 515)));
    EXPECT_TRUE(IsBackground(opening.At(skyX, skyY)));
    EXPECT_TRUE(IsBackground(opening.At(900, 515)));

    for (int frame = 0; frame < 12; ++frame)
        wharf.Update(0.05f, &cursor);
    ASSERT_EQ(shed.GetAnimationState(), 0);
    const qmxsdl::SFrameImage open1 = screen.Frame("net_shed_open", [&] { shed.Render(); });
    // Full size at the centre, 50 units up: the wall at the sky point, the frame's gold
    // border left of the wall, nothing outside the frame.
    EXPECT_TRUE(IsShedWall(open1.At(skyX, skyY)));
    EXPECT_TRUE(IsFrameGold(open1.At(232, 430)));
    EXPECT_TRUE(IsBackground(open1.At(150, 430)));
    EXPECT_TRUE(IsBackground(open1.At(640, 900)));

    // Over the wharf: the wharf dimmed round the window, the window as drawn alone.
    const qmxsdl::SFrameImage over = screen.Frame("net_shed_over_wharf", [&] { wharf.Render(); });
    const uint32_t lit = before.At(100, 900);
    const uint32_t dim = over.At(100, 900);
    EXPECT_LT(Red(dim) + Green(dim) + Blue(dim), (Red(lit) + Green(lit) + Blue(lit)) / 2);
    EXPECT_TRUE(IsShedWall(over.At(skyX, skyY)));
}
