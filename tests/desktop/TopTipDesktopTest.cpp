// The scenes' tip box at the top of the screen, from the demo data, drawn through the
// OpenGL device and read back: the whole box lies inside the screen, a little below its
// top edge, on a 1280 x 800 and a 1280 x 960 screen.
#include <gtest/gtest.h>

#include "Interface/GamePanel.h"
#include "PanelDesktopScreen.h"
#include "qmxgame/DialogManager.h"

namespace {

using panel_desktop::CDesktopScreen;
using panel_desktop::IsBackground;

}  // namespace

TEST(TopTipDesktop, TipBoxLiesInsideTheScreen) {
    LW_REQUIRE_DISPLAY();
    struct SCase {
        int width, height;
        const char* shot;
    };
    for (const SCase& c : {SCase{1280, 800, "top_tip_800"}, SCase{1280, 960, "top_tip_960"}}) {
        SCOPED_TRACE(c.shot);
        CDesktopScreen screen(c.width, c.height);
        ASSERT_TRUE(screen.Open());
        // As the game starts: the dialogs first, then the panel, whose layout moves them.
        qmxgame::CDialogManager dialogs(&screen.core);
        ASSERT_GE(dialogs.Load(L"Data\\Interface\\GPDialogs.xml", 3), 0);
        GamePanelDialogs = &dialogs;
        {
            CGamePanel panel(&screen.core, nullptr);
            ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
            dialogs.StartDialog(L"tips2_gp", L"The quay is bare; nothing lies here.", nullptr);
            for (int frame = 0; frame < 30; ++frame) {
                dialogs.Update(0.02f, nullptr);
            }
            const qmxsdl::SFrameImage frame =
                screen.Frame(c.shot, [&dialogs] { dialogs.Render(); });
            // Rows across the box's middle column: the first and last drawn rows.
            const int x = c.width / 2;
            int first = -1;
            int last = -1;
            for (int y = 0; y < c.height / 2; ++y) {
                if (!IsBackground(frame.At(x, y))) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
            EXPECT_GE(first, 8) << "the box's top edge shows below the screen's top";
            EXPECT_LE(first, 40);
            EXPECT_GE(last - first, 90) << "the whole box, not its lower edge";
            // The face at the box's left, inside it.
            EXPECT_FALSE(IsBackground(frame.At(x - 260, first + 50)));
        }
        GamePanelDialogs = nullptr;
    }
}
