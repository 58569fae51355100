// The map over the wharf, drawn through the OpenGL device and read back: the map's sea,
// the current location's green mark, the orange mark of the location with work left, and
// the name plate of the lighthouse under the cursor, kept on the screen at the right edge;
// the longest name's plate with room round its letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "BothRoads.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "support/MapDoubles.h"

namespace {

using namespace panel_desktop;

const std::wstring kWharf = L"Back_Wharf.xml";

using testing_support::CMapBackDouble;
using testing_support::CMapEpisodDouble;

// The warehouse has work left, unless a test names another place.
class CBusyWarehouseMap : public CMap {
public:
    using CMap::CMap;
    std::wstring busy = L"Back_Warehouse.xml";

protected:
    int BackHasHintTargets(CBaseBack* back) override { return back->GetName() == busy ? 1 : 0; }
};

class MapDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        ASSERT_TRUE(screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        GamePanel = &panel;
        CurrentUser = SUserInfo();
        Logic = &logic;
        // The wharf's net shed, which the wharf finds when it is attached.
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        ASSERT_EQ(shed.Init(L"Data\\Regions\\Region_NetShed.xml"), 1);
        shed.SetName(L"Region_NetShed.xml");
        Regions = {&shed};
        CurrentUser.LogicSaveInfo.SadanieInfos[kWharf].RegionEnd[L"Region_NetShed.xml"] = 0;
        ASSERT_EQ(wharf.Init(L"Data\\Level\\" + kWharf), 1);
        wharf.SetName(kWharf);
        ASSERT_EQ(wharf.AttachEpisode(&sceneEpisod, nullptr), 1);
        ASSERT_EQ(wharf.Load(1), 1);
        ASSERT_EQ(wharf.EnterBack(1), 1);

        ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 9, 0), 0);
        CurrentUser.GamePart = 1;
        CurrentUser.MapHintState = 2;
        CurrentUser.MapLocations = {L"Back_Wharf", L"Back_Warehouse", L"Back_Lighthouse"};
        CurrentUser.MapCurrentLocation = L"Back_Wharf";
        for (const std::wstring& name : CurrentUser.MapLocations) {
            backs.emplace_back(&screen.core, name);
        }
        for (CMapBackDouble& back : backs) {
            episod.backs.push_back(&back);
        }
    }
    void TearDown() override {
        HintMenu = nullptr;
        GamePanel = nullptr;
        RegionForm = nullptr;
        Regions.clear();
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    qmxmath::Vec3 MarkOf(const std::wstring& name) const {
        for (const SMapLocation& loc : map.GetLocations()) {
            if (loc.Name == name && loc.Trigger) {
                return loc.Trigger->GetPosition3D();
            }
        }
        ADD_FAILURE() << "no mark";
        return {};
    }
    // The screen pixel of a scene point on this 1280 x 960 screen.
    static int X(const qmxmath::Vec3& p) { return int(p.x + 640.0f); }
    static int Y(const qmxmath::Vec3& p) { return int(480.0f - p.z); }

    CDesktopScreen screen{1280, 960};
    CGamePanel panel{&screen.core, nullptr};
    qmxgame::CMouseCursor cursor{&screen.core};
    CLogic logic;
    CBaseEpisod sceneEpisod;
    qmxgame::CGUIForm form{&screen.core, nullptr};
    CBaseRegion shed{&screen.core};
    CBaseLevel wharf{&screen.core};
    std::list<CMapBackDouble> backs;
    CMapEpisodDouble episod;
    CBusyWarehouseMap map{&screen.core, nullptr};
};

bool IsGreen(uint32_t c) {
    return Green(c) > Red(c) + 50 && Green(c) > Blue(c) + 50;
}
bool IsOrange(uint32_t c) {
    return Red(c) > 180 && Red(c) > Green(c) + 40 && Blue(c) < 100;
}
// The plate's dark brown (a little of the chart shows through it): darker than the chart's
// paper, redder than its sea.
bool IsPlate(uint32_t c) {
    return Red(c) < 110 && Red(c) > Blue(c) + 5;
}
bool IsLight(uint32_t c) {
    return Red(c) > 180 && Green(c) > 180;
}

}  // namespace

TEST_F(MapDesktopTest, MarksAndTheNamePlateOverTheWharf) {
    const qmxsdl::SFrameImage scene = screen.Frame("map_scene", [&] { wharf.Render(); });
    // Left of the map's picture the wharf shows.
    ASSERT_FALSE(IsBackground(scene.At(60, 480)));

    map.Open(&episod);
    for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
    }
    ASSERT_EQ(map.GetState(), 0);
    // The cursor on the lighthouse until its plate is up.
    const qmxmath::Vec3 lighthouse = MarkOf(L"Back_Lighthouse");
    cursor.SetPosition2D({lighthouse.x, -lighthouse.z});
    cursor.SetPosition3D(lighthouse, 1);
    for (int i = 0; i < 10; ++i) {
        map.Update(0.05f, &cursor);
    }

    // Drawn with every draw sent and as the game draws it: the same pixels.
    const qmxsdl::SFrameImage frame =
        desktoptest::ReadBothRoads(*screen.core.GetRenderSystem(), "map over the wharf", [&] {
            return screen.Frame("map_over_wharf", [&] {
                wharf.Render();
                map.Render();
            });
        }).frame;
    // The wharf still shows beside the map; the map's sea over it.
    EXPECT_EQ(frame.At(60, 480), scene.At(60, 480));
    EXPECT_GT(Blue(frame.At(200, 300)), Red(frame.At(200, 300)) + 40);
    // The wharf, current and idle: green; the warehouse with its work left: orange.
    const qmxmath::Vec3 wharfMark = MarkOf(L"Back_Wharf");
    const qmxmath::Vec3 warehouse = MarkOf(L"Back_Warehouse");
    EXPECT_TRUE(IsGreen(frame.At(X(wharfMark) + 6, Y(wharfMark))));
    EXPECT_TRUE(IsOrange(frame.At(X(warehouse) + 6, Y(warehouse))));

    // The plate 45 units above the lighthouse, shifted left to end 500 units from the
    // centre: its brown below the name, and the name's light letters.
    const float half = map.GetChild(L"LLocation")->GetTextLenght3D() / 2.0f;
    ASSERT_GT(half, 20.0f);
    const int plateY = Y(lighthouse) - 45;
    const int right = int(640.0f + 500.0f);
    const int left = int(640.0f + 500.0f - 2.0f * half);
    const int centre = (left + right) / 2;
    EXPECT_TRUE(IsPlate(frame.At(centre, plateY + 14)));
    EXPECT_TRUE(IsPlate(frame.At(centre - int(half / 2), plateY + 14)));
    // The plate ends with the name: nothing of it beyond its gold ends.
    for (int x : {left - 12, left - 40, left - 80}) {
        EXPECT_FALSE(IsPlate(frame.At(x, plateY + 14))) << x;
    }
    int letters = 0;
    for (int x = left; x < right; ++x) {
        for (int y = plateY - 10; y <= plateY + 10; ++y) {
            letters += IsLight(frame.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(letters, 20);
}

// The name plate of the longest name on the map, the harbour master's house: the plate runs
// past both ends of the name, and its gold ends stand clear of the letters.
TEST_F(MapDesktopTest, ALongNameHasRoomOnItsPlate) {
    CurrentUser.MapLocations.push_back(L"Back_HarbourMasterHouse");
    backs.emplace_back(&screen.core, L"Back_HarbourMasterHouse");
    episod.backs.push_back(&backs.back());
    map.Open(&episod);
    for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
    }
    ASSERT_EQ(map.GetState(), 0);
    const qmxmath::Vec3 house = MarkOf(L"Back_HarbourMasterHouse");
    cursor.SetPosition2D({house.x, -house.z});
    cursor.SetPosition3D(house, 1);
    for (int i = 0; i < 10; ++i) {
        map.Update(0.05f, &cursor);
    }
    const qmxsdl::SFrameImage frame = screen.Frame("map_long_name", [&] {
        wharf.Render();
        map.Render();
    });
    const float half = map.GetChild(L"LLocation")->GetTextLenght3D() / 2.0f;
    ASSERT_GT(half, 80.0f) << "a long name";
    const int plateY = Y(house) - 45;
    // The plate's middle: the mark's column unless the plate was kept on the screen.
    const int centre =
        std::clamp(X(house), int(640.0f - 500.0f + half), int(640.0f + 500.0f - half));
    auto isGoldEnd = [](uint32_t c) {
        return std::abs(Red(c) - 200) < 20 && std::abs(Green(c) - 170) < 20 &&
               std::abs(Blue(c) - 90) < 20;
    };
    // The gold ends, first met going out from the middle on a row below the letters.
    int goldLeft = centre;
    while (goldLeft > 0 && !isGoldEnd(frame.At(goldLeft, plateY + 14)))
        --goldLeft;
    int goldRight = centre;
    while (goldRight < frame.width - 1 && !isGoldEnd(frame.At(goldRight, plateY + 14)))
        ++goldRight;
    int lettersLeft = frame.width;
    int lettersRight = -1;
    for (int y = plateY - 12; y <= plateY + 12; ++y) {
        for (int x = goldLeft + 1; x < goldRight; ++x) {
            if (IsLight(frame.At(x, y))) {
                lettersLeft = std::min(lettersLeft, x);
                lettersRight = std::max(lettersRight, x);
            }
        }
    }
    ASSERT_GT(lettersRight, lettersLeft) << "no letters on the plate";
    EXPECT_GE(lettersLeft - goldLeft, 4) << "the name touches the plate's left end";
    EXPECT_GE(goldRight - lettersRight, 4) << "the name touches the plate's right end";
    // The plate's brown beside the first and the last letter.
    EXPECT_TRUE(IsPlate(frame.At(lettersLeft - 2, plateY + 14)));
    EXPECT_TRUE(IsPlate(frame.At(lettersRight + 2, plateY + 14)));
}

// A new player's first map, opened from the harbour office's back room: its hint's arrow
// points at the chart's fixed point, where the new place, the wharf, has its mark: the mark lies
// under the arrow's tip rather than the chart's paper beside it.
TEST_F(MapDesktopTest, TheFirstMapsHintPointsAtTheNewPlacesMark) {
    CurrentUser.MapLocations = {L"Back_1", L"Back_2", L"Back_10_Hog", L"Back_Wharf"};
    CurrentUser.MapCurrentLocation = L"Back_2";
    map.busy = L"Back_Wharf.xml";
    CHintMenu hints(&screen.core);
    ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    HintMenu = &hints;
    CurrentUser.CasualHints = 1;
    CurrentUser.MapHintState = 0;
    CurrentUser.Completions = 0;
    map.Open(&episod);
    for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
    }
    // The pointer away in the sea while the hint fades in.
    cursor.SetPosition3D({-400.0f, 0.0f, 250.0f}, 1);
    for (int i = 0; i < 20; ++i) {
        map.Update(0.05f, &cursor);
    }
    ASSERT_EQ(hints.GetCurrentHintName(), L"HintMap2");
    ASSERT_NE(hints.IsShown(), 0);
    ASSERT_EQ(hints.IsArrowShown(), 1);
    const qmxmath::Vec3 tip = hints.GetArrowModel()->GetPosition3D();
    // The arrow points at the chart's fixed point, 255 below its centre, whatever was opened
    // last; the demo draws the wharf there.
    EXPECT_NEAR(tip.x, 0.0f, 1.0f);
    EXPECT_NEAR(tip.z, -255.0f, 1.0f);
    const qmxmath::Vec3 wharfMark = MarkOf(L"Back_Wharf");
    EXPECT_NEAR(tip.x, wharfMark.x, 1.0f);
    EXPECT_NEAR(tip.z, wharfMark.z, 1.0f);

    const qmxsdl::SFrameImage frame = screen.Frame("map_first_hint", [&] { map.Render(); });
    // The arrow hangs down onto its tip; just under the tip the wharf's orange mark.
    int arrow = 0;
    int mark = 0;
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = 2; dy <= 8; ++dy) {
            mark += IsOrange(frame.At(X(tip) + dx, Y(tip) + dy)) ? 1 : 0;
            arrow += IsLight(frame.At(X(tip) + dx, Y(tip) - 10 - dy)) ? 1 : 0;
        }
    }
    EXPECT_GT(arrow, 0) << "no arrow above its tip";
    EXPECT_GT(mark, 30) << "under the arrow's tip " << X(tip) << "," << Y(tip) << ": " << std::hex
                        << frame.At(X(tip), Y(tip) + 5);

    // Over a second the arrow swings back from the point and down onto it again, along one
    // line: it moves, and its tip comes to the point.
    std::vector<qmxmath::Vec3> swing;
    for (int i = 0; i < 20; ++i) {
        map.Update(0.05f, &cursor);
        const qmxmath::Vec3 at = hints.GetArrowModel()->GetPosition3D();
        swing.push_back({at.x - wharfMark.x, 0.0f, at.z - wharfMark.z});
    }
    const auto length = [](const qmxmath::Vec3& d) { return std::sqrt(d.x * d.x + d.z * d.z); };
    const auto [nearest, farthest] = std::minmax_element(
        swing.begin(), swing.end(),
        [&](const qmxmath::Vec3& a, const qmxmath::Vec3& b) { return length(a) < length(b); });
    EXPECT_LT(length(*nearest), 1.5f) << "the arrow's tip never reaches the mark";
    ASSERT_GT(length(*farthest), 10.0f) << "the arrow stands still";
    for (const qmxmath::Vec3& d : swing) {
        EXPECT_LT(std::fabs(d.x * farthest->z - d.z * farthest->x) / length(*farthest), 1.0f)
            << "the arrow leaves its line to the mark";
    }
}

// On a 4:3 screen the name plates of the places at the chart's edges (the lighthouse on the
// right, the chapel and the ferry landing on the left) stay whole on the screen: kept 500 from
// the centre, their gold ends once ran flush into the window's edge, the plate cut off there.
// Each plate now ends a few pixels inside the window, its name between its gold ends.
TEST(MapEdgeNamesDesktop, ThePlatesAtTheChartsEdgesStayOnA4To3Screen) {
    LW_REQUIRE_DISPLAY();
    const auto isGoldEnd = [](uint32_t c) {
        return std::abs(Red(c) - 200) < 20 && std::abs(Green(c) - 170) < 20 &&
               std::abs(Blue(c) - 90) < 20;
    };
    CDesktopScreen screen(1024, 768);
    ASSERT_TRUE(screen.Open());
    ASSERT_TRUE(screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
    CurrentUser = SUserInfo();
    CurrentUser.GamePart = 1;
    CurrentUser.MapHintState = 2;
    CurrentUser.MapLocations = {L"Back_Wharf", L"Back_Lighthouse", L"Back_SeamensChapel",
                                L"Back_1"};
    CurrentUser.MapCurrentLocation = L"Back_Wharf";
    {
        std::list<CMapBackDouble> backs;
        CMapEpisodDouble episod;
        for (const std::wstring& name : CurrentUser.MapLocations)
            episod.backs.push_back(&backs.emplace_back(&screen.core, name));
        CMap map(&screen.core, nullptr);
        ASSERT_GE(map.Load(L"Data\\Interface\\Map.xml", 9, 0), 0);
        map.Open(&episod);
        for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
        }
        qmxgame::CMouseCursor cursor(&screen.core);
        for (const wchar_t* place : {L"Back_Lighthouse", L"Back_SeamensChapel", L"Back_1"}) {
            SCOPED_TRACE(qmxcore::ToUtf8(place));
            qmxmath::Vec3 mark;
            for (const SMapLocation& loc : map.GetLocations())
                if (loc.Name == place && loc.Trigger)
                    mark = loc.Trigger->GetPosition3D();
            cursor.SetPosition2D({mark.x, -mark.z});
            cursor.SetPosition3D(mark, 1);
            for (int i = 0; i < 10; ++i)
                map.Update(0.05f, &cursor);
            const qmxsdl::SFrameImage frame =
                screen.Frame(("map_edge_" + qmxcore::ToUtf8(place)).c_str(), [&] { map.Render(); });
            const float half = map.GetChild(L"LLocation")->GetTextLenght3D() / 2.0f;
            const int plateY = int(768 / 2.0f - mark.z) - 45;
            const int centre = 512 + int(std::clamp(mark.x, half - 500.0f, 500.0f - half));
            // Out from the name's middle on a row below the letters: the gold end's inner and
            // outer edge on each side.
            const int row = plateY + 14;
            int innerLeft = centre;
            while (innerLeft > 0 && !isGoldEnd(frame.At(innerLeft, row)))
                --innerLeft;
            int outerLeft = innerLeft;
            while (outerLeft > 0 && isGoldEnd(frame.At(outerLeft - 1, row)))
                --outerLeft;
            int innerRight = centre;
            while (innerRight < frame.width - 1 && !isGoldEnd(frame.At(innerRight, row)))
                ++innerRight;
            int outerRight = innerRight;
            while (outerRight < frame.width - 1 && isGoldEnd(frame.At(outerRight + 1, row)))
                ++outerRight;
            ASSERT_TRUE(isGoldEnd(frame.At(innerLeft, row))) << "no left end";
            ASSERT_TRUE(isGoldEnd(frame.At(innerRight, row))) << "no right end";
            EXPECT_GE(outerLeft, 4) << "the plate runs into the screen's left edge";
            EXPECT_LE(outerRight, frame.width - 5) << "the plate runs into the screen's right edge";
            int lettersLeft = frame.width;
            int lettersRight = -1;
            for (int y = plateY - 12; y <= plateY + 12; ++y) {
                for (int x = innerLeft + 1; x < innerRight; ++x) {
                    if (IsLight(frame.At(x, y))) {
                        lettersLeft = std::min(lettersLeft, x);
                        lettersRight = std::max(lettersRight, x);
                    }
                }
            }
            ASSERT_GT(lettersRight, lettersLeft) << "no name on the plate";
            EXPECT_GE(lettersLeft - innerLeft, 3) << "the name touches the plate's left end";
            EXPECT_GE(innerRight - lettersRight, 3) << "the name touches the plate's right end";
            // Off the place: its plate fades before the next one comes up.
            cursor.SetPosition3D({0.0f, 0.0f, 0.0f}, 1);
            for (int i = 0; i < 10; ++i)
                map.Update(0.05f, &cursor);
        }
    }
    CurrentUser = SUserInfo();
}
