// The map with the game panel drawn over it as the episode draws them while the map is open:
// the panel has slid down out of the way, and what it keeps on the screen (its side pieces,
// their buttons, the inventory's label) lands beside the map, never on it. Read back through
// the OpenGL device at 1280 x 800 and at 1024 x 768, for the main and the bonus map; and every
// place's mark clear of the panel and of the legend's strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"

extern SUserInfo CurrentUser;

namespace {

// The panel as the game has it while the map is open: the pointer on the map, away from the
// panel, so the panel slides down and stays.
void StartSlidDown(CGamePanel& panel, panel_desktop::CDesktopScreen& screen) {
    ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
    panel.Start();
    GamePanel = &panel;
    qmxgame::CMouseCursor cursor(&screen.core);
    for (int i = 0; i < 40; ++i) {
        panel.Update(0.05f, &cursor);
    }
}

}  // namespace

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
            ASSERT_NO_FATAL_FAILURE(StartSlidDown(panel, screen));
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
                // Above the right side piece, left of the map button (design 986..1068 x
                // 690..738), the chart reaches down to the panel: no scene shows there as a
                // dark notch between them.
                int sceneShows = 0;
                for (int y = 690; y < 738; ++y) {
                    for (int x = 986; x < 1068; ++x) {
                        sceneShows +=
                            IsBackground(both.At(x + (width - 1280) / 2, y + (height - 960) / 2))
                                ? 1
                                : 0;
                    }
                }
                EXPECT_EQ(sceneShows, 0) << "the scene shows between the chart and the panel";
            }
            GamePanel = nullptr;
            CurrentUser = SUserInfo();
        }
    }
}

// Every place's mark (its ring, the largest, 60 across) stands clear of what the panel keeps
// on the screen (its side pieces, the map button, the inventory's label) and of the legend's
// strip below the chart, with a margin, on a 4:3 and a 16:10 screen.
TEST(MapUnderPanelDesktop, EveryMarkStandsClearOfThePanelAndTheLegend) {
    LW_REQUIRE_DISPLAY();
    using namespace panel_desktop;
    constexpr int kHalfRing = 30;
    constexpr int kMargin = 8;
    for (const std::pair<int, int>& size : {std::pair{1280, 800}, std::pair{1024, 768}}) {
        const int width = size.first;
        const int height = size.second;
        SCOPED_TRACE(height);
        CDesktopScreen screen(width, height);
        ASSERT_TRUE(screen.Open());
        ASSERT_TRUE(screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        CurrentUser = SUserInfo();
        CurrentUser.GamePart = 1;
        CurrentUser.MapOpened = 1;
        CurrentUser.MapHintState = 2;
        CurrentUser.MapCurrentLocation = L"Back_Wharf";
        CGamePanel panel(&screen.core, nullptr);
        ASSERT_NO_FATAL_FAILURE(StartSlidDown(panel, screen));
        {
            CMap map(&screen.core, nullptr);
            ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 9, 0), 0);
            for (const SMapLocation& loc : map.GetLocations()) {
                if (loc.InMap != 0 && loc.Trigger) {
                    CurrentUser.MapLocations.push_back(loc.Name);
                }
            }
            ASSERT_GT(CurrentUser.MapLocations.size(), 10u);
            map.Open(nullptr);
            for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
            }
            const std::string shot = "map_marks_" + std::to_string(height);
            const qmxsdl::SFrameImage alone =
                screen.Frame((shot + "_alone").c_str(), [&] { map.Render(); });
            const qmxsdl::SFrameImage both = screen.Frame(shot.c_str(), [&] {
                map.Render();
                panel.Render();
            });
            // The legend strip's top edge, where the map's own strip model is drawn.
            qmxgame::CStaticObject3D strip(&screen.core);
            ASSERT_EQ(strip.LoadModel(L"V_map.QMXM", L"WS_Back", 9, 0), 1);
            const qmxmath::Rect2 stripRect = strip.GetRect3D(1);
            const int stripTop = int(height / 2.0f - std::max(stripRect.y0, stripRect.y1));
            ASSERT_LT(stripTop, height) << "the strip is on the screen";
            for (const SMapLocation& loc : map.GetLocations()) {
                if (loc.InMap == 0 || !loc.Trigger) {
                    continue;
                }
                SCOPED_TRACE(qmxcore::ToUtf8(loc.Name));
                const qmxmath::Vec3 at = loc.Trigger->GetPosition3D();
                const int cx = int(width / 2.0f + at.x);
                const int cy = int(height / 2.0f - at.z);
                const int reach = kHalfRing + kMargin;
                EXPECT_LE(cy + reach, stripTop) << "the mark runs onto the legend's strip";
                int panelPixels = 0;
                for (int y = std::max(cy - reach, 0); y < std::min(cy + reach, height); ++y) {
                    for (int x = std::max(cx - reach, 0); x < std::min(cx + reach, width); ++x) {
                        panelPixels += both.At(x, y) != alone.At(x, y) ? 1 : 0;
                    }
                }
                EXPECT_EQ(panelPixels, 0)
                    << "the panel is drawn next to the mark at " << cx << ", " << cy;
            }
        }
        GamePanel = nullptr;
        CurrentUser = SUserInfo();
    }
}
