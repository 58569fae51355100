// The map's legend on a 1280 x 800 and a 1024 x 768 screen, drawn through the OpenGL device
// and read back: every row of it on the screen, none crossed by the closed panel drawn over
// the map, the current place marked as the legend's "you are here" also when it has work
// left, the legend's sparkle at the window's fixed point with the legend's dot of the places to
// act under it, and each "Show ..." row's check box showing its state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "qmxgame/GUIBaseObject.h"

extern SUserInfo CurrentUser;

namespace {

using namespace panel_desktop;

bool IsGreen(uint32_t c) {
    return Green(c) > Red(c) + 50 && Green(c) > Blue(c) + 50;
}
bool IsOrange(uint32_t c) {
    return Red(c) > 180 && Red(c) > Green(c) + 40 && Blue(c) < 100;
}
bool IsLetter(uint32_t c) {
    return Red(c) > 180 && Green(c) > 180;
}

struct SRows {
    int top, bottom;  // window rows of a label
    int left, right;
};

SRows RowsOf(const qmxgame::CGUIBaseObject& label, const CDesktopScreen& screen) {
    const qmxmath::Rect2 r = label.GetRectRender2D(1, 1);
    return {int(screen.mHeight / 2.0f - std::max(r.y0, r.y1)),
            int(screen.mHeight / 2.0f - std::min(r.y0, r.y1)),
            int(screen.mWidth / 2.0f + std::min(r.x0, r.x1)),
            int(screen.mWidth / 2.0f + std::max(r.x0, r.x1))};
}

}  // namespace

TEST(MapLegendDesktop, LegendOnTheScreenAndTheCurrentPlaceMarked) {
    LW_REQUIRE_DISPLAY();
    struct SCase {
        int width, height;
        const char* shot;
    };
    for (const SCase& c :
         {SCase{1280, 800, "map_legend_800"}, SCase{1024, 768, "map_legend_768"}}) {
        SCOPED_TRACE(c.shot);
        CDesktopScreen screen(c.width, c.height);
        ASSERT_TRUE(screen.Open());
        ASSERT_TRUE(screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        CGamePanel panel(&screen.core, nullptr);
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel.Start();
        panel.Update(1.0f, nullptr);  // the inventory label fully shown, the panel closed
        GamePanel = &panel;
        CurrentUser = SUserInfo();
        CurrentUser.GamePart = 1;
        CurrentUser.MapHintState = 2;
        CurrentUser.MapLocations = {L"Back_Wharf", L"Back_Warehouse", L"Back_Lighthouse"};
        CurrentUser.MapCurrentLocation = L"Back_Wharf";
        {
            CMap map(&screen.core, nullptr);
            ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 9, 0), 0);
            // No episode: nothing is known to do, so the map sends the player round the
            // place they stand in: current, with work left.
            map.Open(nullptr);
            for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
            }
            const qmxsdl::SFrameImage alone =
                screen.Frame((std::string(c.shot) + "_alone").c_str(), [&] { map.Render(); });
            const qmxsdl::SFrameImage frame = screen.Frame(c.shot, [&] {
                map.Render();
                panel.Render();
            });
            for (const wchar_t* name :
                 {L"L_tekushayaLokaciya", L"L_LokaciyaDeistviya", L"L_ostalsyaMorf",
                  L"L_PokazivatDeystviya", L"L_PokazivatMorf", L"L_counterText"}) {
                SCOPED_TRACE(qmxcore::ToUtf8(name));
                const SRows rows = RowsOf(*map.GetChild(name), screen);
                EXPECT_GE(rows.top, 0);
                EXPECT_LT(rows.bottom, c.height - 8) << "the row reaches the screen's edge";
                int letters = 0;
                int crossed = 0;
                for (int y = std::max(rows.top, 0); y < std::min(rows.bottom, c.height); ++y) {
                    for (int x = std::max(rows.left, 0); x < std::min(rows.right, c.width); ++x) {
                        letters += IsLetter(alone.At(x, y)) ? 1 : 0;
                        crossed += frame.At(x, y) != alone.At(x, y) ? 1 : 0;
                    }
                }
                EXPECT_GT(letters, 10) << "its text is drawn";
                EXPECT_EQ(crossed, 0) << "the panel draws across it";
            }
            // The wharf: its orange dot inside the green ring of "you are here".
            qmxmath::Vec3 wharf;
            for (const SMapLocation& loc : map.GetLocations()) {
                if (loc.Name == L"Back_Wharf" && loc.Trigger) {
                    wharf = loc.Trigger->GetPosition3D();
                }
            }
            const int x = int(c.width / 2.0f + wharf.x);
            const int y = int(c.height / 2.0f - wharf.z);
            EXPECT_TRUE(IsOrange(alone.At(x + 6, y)));
            EXPECT_TRUE(IsGreen(alone.At(x + 26, y))) << "the ring of the current place";
            // The legend's sparkle plays at the window's fixed point, 77 right of the centre and
            // 272 down: the legend's orange dot stands there, just left of the places to act's
            // row, and a moment on the picture has changed round it. The dot once stood on the
            // strip's left end, and the sparkle was moved off the point onto it.
            const SRows actions = RowsOf(*map.GetChild(L"L_LokaciyaDeistviya"), screen);
            int dots = 0;
            int dotX = 0;
            int dotY = 0;
            for (int yy = actions.top - 10; yy < actions.bottom + 10; ++yy) {
                for (int xx = std::max(actions.left - 30, 0); xx < actions.left; ++xx) {
                    if (IsOrange(alone.At(xx, yy))) {
                        ++dots;
                        dotX += xx;
                        dotY += yy;
                    }
                }
            }
            ASSERT_GT(dots, 20) << "the legend's orange dot";
            dotX /= dots;
            dotY /= dots;
            EXPECT_NEAR(dotX, int(c.width / 2.0f + 77.0f), 2);
            EXPECT_NEAR(dotY, int(c.height / 2.0f + 272.0f), 2);
            for (int step = 0; step < 3; ++step) {
                map.Update(0.1f, nullptr);
            }
            const qmxsdl::SFrameImage later =
                screen.Frame((std::string(c.shot) + "_later").c_str(), [&] { map.Render(); });
            const auto changed = [&](int x0, int y0, int x1, int y1) {
                int n = 0;
                for (int yy = y0; yy < y1; ++yy) {
                    for (int xx = x0; xx < x1; ++xx) {
                        n += later.At(xx, yy) != alone.At(xx, yy) ? 1 : 0;
                    }
                }
                return n;
            };
            EXPECT_GT(changed(dotX - 20, dotY - 30, dotX + 20, dotY + 10), 10)
                << "sparks over the dot at " << dotX << ", " << dotY;
        }
        GamePanel = nullptr;
        CurrentUser = SUserInfo();
    }
}

// The legend's two "Show ..." rows each have a check box left of their text that shows its
// state: the places to act ticked or not as the player's flag says, the known places (always
// shown on the map) always ticked.
TEST(MapLegendDesktop, EachShowRowHasACheckBoxShowingItsState) {
    LW_REQUIRE_DISPLAY();
    const auto gold = [](uint32_t c) { return Red(c) > 180 && Green(c) > 150 && Blue(c) < 130; };
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{1024, 768}}) {
        SCOPED_TRACE(height);
        CDesktopScreen screen(width, height);
        ASSERT_TRUE(screen.Open());
        ASSERT_TRUE(screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        for (const int showActions : {1, 0}) {
            SCOPED_TRACE(showActions);
            CurrentUser = SUserInfo();
            CurrentUser.GamePart = 1;
            CurrentUser.MapHintState = 2;
            CurrentUser.MapShowActions = showActions;
            CurrentUser.MapLocations = {L"Back_Wharf"};
            CurrentUser.MapCurrentLocation = L"Back_Wharf";
            CMap map(&screen.core, nullptr);
            ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 9, 0), 0);
            map.Open(nullptr);
            for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
            }
            const qmxsdl::SFrameImage frame = screen.Frame(
                ("map_boxes_" + std::to_string(height) + "_" + std::to_string(showActions)).c_str(),
                [&] { map.Render(); });
            const struct {
                const wchar_t* label;
                bool ticked;
            } rows[] = {{L"L_PokazivatDeystviya", showActions != 0}, {L"L_PokazivatMorf", true}};
            for (const auto& row : rows) {
                SCOPED_TRACE(qmxcore::ToUtf8(row.label));
                const SRows at = RowsOf(*map.GetChild(row.label), screen);
                // The box: the gold left of the text, on the text's rows.
                int left = width, right = -1, top = height, bottom = -1;
                for (int y = at.top; y < at.bottom; ++y) {
                    for (int x = at.left - 40; x < at.left; ++x) {
                        if (gold(frame.At(x, y))) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                            top = std::min(top, y);
                            bottom = std::max(bottom, y);
                        }
                    }
                }
                ASSERT_GE(right - left, 12) << "no box left of the row";
                ASSERT_GE(bottom - top, 12) << "no box left of the row";
                EXPECT_EQ(gold(frame.At((left + right) / 2, (top + bottom) / 2)), row.ticked)
                    << std::hex << frame.At((left + right) / 2, (top + bottom) / 2);
            }
        }
    }
    CurrentUser = SUserInfo();
}
