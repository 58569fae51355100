// The inventory strip with an item on the cursor, and the item pop-up at full size, drawn
// through the OpenGL device from the demo data and read back.
#include <gtest/gtest.h>

#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Mesh.h"
#include "qmxgame/MouseCursor.h"

extern SUserInfo CurrentUser;

namespace {

using panel_desktop::CDesktopScreen;
using panel_desktop::IsBackground;

// An episode in its level mode that draws no carried item itself.
class CLevelEpisod : public CBaseEpisod {
public:
    int GetMode() override { return 1; }
    bool IsReplacePredmet(const std::wstring& /*item*/) override { return false; }
};

class PanelItemsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        screen.core.SetCamera(&screen.camera);
        ASSERT_NO_FATAL_FAILURE(
            panel_desktop::Carry(logic, screen.core,
                                 {{L"brass_key", L"Panel_brass_key.qmxm", 1},
                                  {L"rope_coil", L"Panel_rope_coil.qmxm", 1},
                                  {L"copper_coin", L"Predmet_copper_coin.qmxm", 3}}));
        Logic = &logic;
        panel = std::make_unique<CGamePanel>(&screen.core, nullptr);
        ASSERT_EQ(panel->Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel->SetEpisode(&episod);
        panel->Start();
    }
    void TearDown() override {
        panel.reset();
        screen.core.SetCamera(nullptr);
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    // Window pixels of a point of the panel's space (1024 x 768, centre origin, z up).
    static std::pair<int, int> Pixel(float x, float z) {
        return {512 + static_cast<int>(x), 384 - static_cast<int>(z)};
    }

    CDesktopScreen screen{1024, 768};
    CLogic logic;
    CLevelEpisod episod;
    std::unique_ptr<CGamePanel> panel;
};

}  // namespace

TEST_F(PanelItemsDesktopTest, StripWithAnItemOnTheCursor) {
    qmxgame::CMouseCursor cursor(&screen.core);
    cursor.SetPosition3D({0.0f, 0.0f, 0.0f}, 1);
    panel->SetSlidePosition(panel->GetBottom());
    panel->SetCursorItem(L"copper_coin", nullptr);
    panel->UpdateCursor(0.0f, &cursor);
    ASSERT_TRUE(panel->IsCursorItem(L"copper_coin"));
    const qmxsdl::SFrameImage frame = screen.Frame("panel_strip_cursor", [this] {
        panel->RenderStripItems();
        panel->RenderCursorItem();
    });
    struct SPoint {
        const char* what;
        float x, z;
        bool drawn;
    };
    const SPoint points[] = {
        {"first slot", -246.0f, -340.0f, true},
        {"second slot", -164.0f, -340.0f, true},
        {"third slot, its item on the cursor", -82.0f, -340.0f, false},
        {"fourth slot, empty", 0.0f, -340.0f, false},
        {"the carried item beside the cursor", 60.0f, -45.0f, true},
        {"the cursor's point", 0.0f, 0.0f, false},
    };
    for (const SPoint& p : points) {
        SCOPED_TRACE(p.what);
        const auto [px, py] = Pixel(p.x, p.z);
        EXPECT_EQ(IsBackground(frame.At(px, py)), !p.drawn);
    }
}

TEST_F(PanelItemsDesktopTest, PopUpAtFullSize) {
    ASSERT_TRUE(panel->ShowPredmetMenu(L"copper_coin"));
    for (int frame = 0; frame < 20 && panel->GetPredmetMenu()->GetState() != 0; ++frame) {
        panel->UpdatePredmetMenu(0.02f, nullptr);
    }
    ASSERT_EQ(panel->GetPredmetMenu()->GetState(), CPredmetMenu::kShown);
    const qmxsdl::SFrameImage frame =
        screen.Frame("predmet_menu_full", [this] { panel->RenderPredmetMenu(); });
    // At full size the window stands 100 units above the centre, the item at its place.
    const qmxmath::Vec3 item = panel->GetPredmetMenu()->GetItemWorld().GetTranslation();
    struct SPoint {
        const char* what;
        float x, z;
        bool drawn;
    };
    const SPoint points[] = {
        {"the window's corner", -190.0f, 240.0f, true},
        {"the window's lower corner", 190.0f, -90.0f, true},
        {"beside the window", -300.0f, 100.0f, false},
        {"above the window", 0.0f, 262.0f, false},
        {"below the window", 0.0f, -130.0f, false},
    };
    for (const SPoint& p : points) {
        SCOPED_TRACE(p.what);
        const auto [px, py] = Pixel(p.x, p.z);
        EXPECT_EQ(IsBackground(frame.At(px, py)), !p.drawn);
    }
    // The scene's tip box at the top (about 120 rows tall with its margin) often speaks of
    // the same find: the window, its title included, starts below it.
    int top = 0;
    while (top < 384 && IsBackground(frame.At(512, top)))
        ++top;
    EXPECT_GE(top, 128);
    // The item covers the window's plain inside at its place.
    const auto [ix, iy] = Pixel(item.x, item.z);
    const auto [wx, wy] = Pixel(item.x - 120.0f, item.z);
    EXPECT_NE(frame.At(ix, iy), frame.At(wx, wy));
    EXPECT_FALSE(IsBackground(frame.At(wx, wy)));
}
