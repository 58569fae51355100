// The map with the game panel drawn over it as the episode draws them while the map is open:
// the panel has slid down out of the way, and what it keeps on the screen (its side pieces,
// their buttons, the inventory's label) lands beside the map, never on it. Read back through
// the OpenGL device at 1280 x 800 and at 1024 x 768, for the main and the bonus map.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "qmxgame/MouseCursor.h"

extern SUserInfo CurrentUser;

TEST(MapUnderPanelDesktop, ThePanelKeepsOffTheMapWhileItIsOpen) {
    LW_REQUIRE_DISPLAY();
    using namespace panel_desktop;
    for (const std::pair<int, int>& size : {std::pair{1280, 800}, std::pair{1024, 768}}) {
        for (const int part : {1, 2}) {
            const int width = size.first;
            const int height = size.second;
            const std::string shot =
                "map_under_panel_" + std::to_string(height) + (part == 2 ? "_bonus" : "");
            SCOPED_TRACE(shot);
            CDesktopScreen screen(width, height);
            ASSERT_TRUE(screen.Open());
            ASSERT_TRUE(
                screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
            CurrentUser = SUserInfo();
            CurrentUser.GamePart = part;
            CurrentUser.MapOpened = 1;
            CurrentUser.MapHintState = 2;
            CurrentUser.MapLocations = {L"Back_Wharf", L"Back_Warehouse", L"Back_Lighthouse",
                                        L"Back_GullIsle"};
            CurrentUser.MapCurrentLocation = part == 2 ? L"Back_GullIsle" : L"Back_Wharf";
            CGamePanel panel(&screen.core, nullptr);
            ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
            panel.Start();
            GamePanel = &panel;
            // The pointer on the map, away from the panel: the panel slides down and stays.
            qmxgame::CMouseCursor cursor(&screen.core);
            for (int i = 0; i < 40; ++i) {
                panel.Update(0.05f, &cursor);
            }
            {
                CMap map(&screen.core, nullptr);
                ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 9, 0), 0);
                map.Open(nullptr);
                for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
                }
                const qmxsdl::SFrameImage alone =
                    screen.Frame((shot + "_alone").c_str(), [&] { map.Render(); });
                const qmxsdl::SFrameImage both = screen.Frame(shot.c_str(), [&] {
                    map.Render();
                    panel.Render();
                });
                // Pixels the panel changes that the map had drawn.
                int covered = 0;
                int panelDrawn = 0;
                int firstX = -1, firstY = -1;
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        if (both.At(x, y) == alone.At(x, y)) {
                            continue;
                        }
                        ++panelDrawn;
                        if (!IsBackground(alone.At(x, y))) {
                            if (covered++ == 0) {
                                firstX = x;
                                firstY = y;
                            }
                        }
                    }
                }
                EXPECT_GT(panelDrawn, 1000) << "the panel's side pieces are drawn";
                EXPECT_EQ(covered, 0)
                    << "map pixels under the panel, the first at " << firstX << ", " << firstY;
            }
            GamePanel = nullptr;
            CurrentUser = SUserInfo();
        }
    }
}
