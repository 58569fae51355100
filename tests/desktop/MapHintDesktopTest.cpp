// The hint sent to the map on a 1280 x 800 and a 1024 x 768 screen, drawn through the OpenGL
// device and read back: the sparkles fly from the panel's hint button and circle the mark of
// the place with work left, where the map draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"
#include "support/MapDoubles.h"

extern SUserInfo CurrentUser;

namespace {

using namespace panel_desktop;

using testing_support::CMapBackDouble;
using testing_support::CMapEpisodDouble;

// The tavern, beyond the warehouse, has work left: two steps from the wharf.
class CBusyTavernMap : public CMap {
public:
    using CMap::CMap;

protected:
    int BackHasHintTargets(CBaseBack* back) override {
        return back->GetName() == L"Back_Tavern.xml" ? 1 : 0;
    }
};

}  // namespace

TEST(MapHintDesktop, TheSparklesCircleTheMarkOfThePlaceWithWorkLeft) {
    LW_REQUIRE_DISPLAY();
    struct SCase {
        int width, height;
        const char* shot;
        int width2D, height2D;  // the game's space the window shows
    };
    for (const SCase& c :
         {SCase{1280, 800, "map_hint_800", 1280, 800}, SCase{1024, 768, "map_hint_768", 1024, 768},
          SCase{1024, 768, "map_hint_768_fit", 1280, 960}}) {
        SCOPED_TRACE(c.shot);
        CDesktopScreen screen(c.width, c.height, c.width2D, c.height2D);
        ASSERT_TRUE(screen.Open());
        ASSERT_TRUE(screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        CGamePanel panel(&screen.core, nullptr);
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel.Start();
        panel.Update(1.0f, nullptr);
        GamePanel = &panel;
        CurrentUser = SUserInfo();
        CurrentUser.GamePart = 1;
        CurrentUser.MapHintState = 2;
        CurrentUser.MapOpened = 1;
        CurrentUser.MapLocations = {L"Back_Wharf", L"Back_Warehouse", L"Back_Tavern"};
        CurrentUser.MapCurrentLocation = L"Back_Wharf";
        {
            std::list<CMapBackDouble> backs;
            CMapEpisodDouble episod;
            for (const std::wstring& name : CurrentUser.MapLocations) {
                episod.backs.push_back(&backs.emplace_back(&screen.core, name));
            }
            episod.current = episod.backs.front();
            CBusyTavernMap map(&screen.core, nullptr);
            ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 9, 0), 0);
            // As the wharf's hint does: the route's target, then the map with its arrow.
            map.FindRoute(&episod);
            ASSERT_GE(map.GetRouteSteps(), 1);
            map.Open(&episod);
            map.ResetArrowTarget();
            for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
            }
            // Drawn as the chapter draws the map: the window, the panel, then the hint's
            // sparkles and the flying items.
            const auto draw = [&] {
                map.Render();
                panel.Render();
                panel.RenderHintsAndItems();
            };
            // The map as drawn before any sparkle flies.
            const qmxsdl::SFrameImage still =
                screen.Frame((std::string(c.shot) + "_still").c_str(), draw);
            qmxgame::CMouseCursor cursor(&screen.core);
            cursor.SetPosition3D({-600.0f, 0.0f, 0.0f}, 1);
            map.Update(0.05f, &cursor);
            ASSERT_EQ(map.GetArrowState(), 2);
            // The sparkles out of the button and round the mark.
            for (int i = 0; i < 40; ++i) {
                panel.Update(0.05f, nullptr);
            }
            ASSERT_NE(panel.GetHintFlight(0).active, 0);

            qmxmath::Vec3 tavern;
            for (const SMapLocation& loc : map.GetLocations()) {
                if (loc.Name == L"Back_Tavern" && loc.Trigger) {
                    tavern = loc.Trigger->GetPosition3D();
                }
            }
            const qmxsdl::SFrameImage frame = screen.Frame(c.shot, draw);
            const float scale = float(c.width) / float(c.width2D);
            const int cx = int((c.width2D / 2.0f + tavern.x) * scale);
            const int cy = int((c.height2D / 2.0f - tavern.z) * scale);
            // The mark where the tavern's mark is drawn; what the sparkles changed of the
            // map lies on their circle round it.
            const uint32_t mark = frame.At(cx + 6, cy);
            EXPECT_GT(Red(mark), Green(mark) + 40) << "no orange mark at " << cx << "," << cy;
            int near = 0;
            int far = 0;
            long sx = 0;
            long sy = 0;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    if (frame.At(x, y) == still.At(x, y)) {
                        continue;
                    }
                    const float d = std::hypot(float(x - cx), float(y - cy));
                    (d < 120.0f * scale ? near : far) += 1;
                    sx += x;
                    sy += y;
                }
            }
            const int changed = near + far;
            EXPECT_GT(near, 10) << "no sparkles round the mark; changed " << changed << " about "
                                << (changed ? sx / changed : 0) << ","
                                << (changed ? sy / changed : 0);
            EXPECT_LT(far, near / 4) << "sparkles elsewhere: " << far << " to " << near;
        }
        GamePanel = nullptr;
        CurrentUser = SUserInfo();
    }
}
