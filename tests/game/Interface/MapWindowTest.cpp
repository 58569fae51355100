// The map window on the demo's map, headless with scripted mouse input: its fades, the
// clicks that close it or travel, the check box and the marks it draws, the first-map
// hint, the name plate and the hint arrow.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <algorithm>

#include <set>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "MenuWindowHarness.h"
#include "ParticleEngine/ParticleEffect.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxxml/XmlUpper.h"
#include "support/MapDoubles.h"

namespace interface_test {
namespace {

using TCalls = std::vector<std::wstring>;

// A map whose backs answer from a set of busy locations, and that lists its sounds and
// unloads.
class CMapProbe : public CMap {
public:
    using CMap::CMap;
    std::set<std::wstring> busy;
    TCalls sounds;
    std::vector<uint32_t> unloads;

    int UnLoad(uint32_t flags) override {
        unloads.push_back(flags);
        return CMap::UnLoad(flags);
    }

protected:
    int BackHasHintTargets(CBaseBack* back) override {
        const std::wstring name = back->GetName();
        return busy.count(name.substr(0, name.size() - 4)) ? 1 : 0;
    }
    void PlaySound(const wchar_t* name) override {
        sounds.push_back(name);
        CMap::PlaySound(name);
    }
};

using testing_support::CMapBackDouble;

// The map's episode, listing the actions the map runs.
class CEpisodDouble : public testing_support::CMapEpisodDouble {
public:
    TCalls actions;
    int RunAction(const std::wstring& name, int /*type*/, const SActionCommand* /*pattern*/,
                  int /*mask*/) override {
        actions.push_back(name);
        return 1;
    }
};

// A panel that is never under the cursor and lists the hint calls the map makes.
class CPanelDouble : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    TCalls calls;
    qmxmath::Vec3 hintAt;
    bool IsCursorOverPanel(qmxgame::CMouseCursor* /*cursor*/, int /*includeBar*/) override {
        return false;
    }
    void ShowHintAt(const qmxmath::Vec3& target, qmxgame::CBaseGeometryObject* /*object*/,
                    int /*flight*/) override {
        calls.push_back(L"ShowHintAt");
        hintAt = target;
    }
    void StopHintEffects() override { calls.push_back(L"StopHintEffects"); }
    void SetCursorByType(const std::wstring& keyword, qmxgame::CBaseGeometryObject* /*object*/,
                         qmxgame::CBaseGeometryObject* /*target*/) override {
        cursorTypes.push_back(keyword);
    }
    TCalls cursorTypes;
    int RenderHintEffects(const qmxmath::Mat4& /*world*/) override {
        calls.push_back(L"RenderHintEffects");
        return 0;
    }
};

class MapWindowTest : public MenuWindowTest {
protected:
    MapWindowTest() : map(&engine.core, nullptr), panel(&engine.core, nullptr) {
        GamePanel = &panel;
        // The first-map hint stays away unless a test asks for it.
        CurrentUser.MapHintState = 2;
        CurrentUser.GamePart = 1;
    }
    ~MapWindowTest() override {
        GamePanel = nullptr;
        HintMenu = nullptr;
        for (CBaseBack* back : episod.backs) {
            delete back;
        }
    }
    void SetUp() override {
        ASSERT_TRUE(engine.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        Load(map, L"Data\\Interface\\Map.xml");
    }

    // Every location opened and given a back; the player stands on the wharf.
    void OpenAllAt(const std::wstring& current) {
        CurrentUser.MapLocations.clear();
        for (const SMapLocation& loc : map.GetLocations()) {
            CurrentUser.MapLocations.push_back(loc.Name);
            if (!HasBack(loc.Name)) {
                episod.backs.push_back(new CMapBackDouble(&engine.core, loc.Name));
            }
        }
        CurrentUser.MapCurrentLocation = current;
    }
    bool HasBack(const std::wstring& name) const {
        for (CBaseBack* back : episod.backs) {
            if (back->GetName() == name + L".xml") {
                return true;
            }
        }
        return false;
    }
    // Opens and lets the opening end.
    void OpenMap() {
        map.Open(&episod);
        for (int i = 0; i < 100 && map.UpdateFade(0.01f) == 0; ++i) {
        }
        ASSERT_EQ(map.GetState(), 0);
    }
    const SMapLocation& At(const std::wstring& name) const {
        for (const SMapLocation& loc : map.GetLocations()) {
            if (loc.Name == name) {
                return loc;
            }
        }
        static SMapLocation none;
        ADD_FAILURE() << "no location";
        return none;
    }
    static qmxmath::Vec3 Centre(const qmxgame::CTriangleObject3D* area) {
        qmxmath::Vec3 sum;
        const std::vector<qmxmath::Vec3>& points = area->GetWorldTriangles();
        for (const qmxmath::Vec3& p : points) {
            sum = sum + p;
        }
        return sum * (1.0f / float(points.size()));
    }
    // One frame with the cursor on a scene point (seen without a camera, the 2D point is
    // read as (x, -z)); the map's answer.
    int FrameAt(const qmxmath::Vec3& point, float dt = kMenuDt) {
        engine.core.GetInputSystem()->Update();
        cursor.Update(dt);
        cursor.SetPosition2D({point.x, -point.z});
        return map.Update(dt, &cursor);
    }
    // Press in one frame and release in the next; the answers of both.
    int ClickAt(const qmxmath::Vec3& point) {
        FrameAt(point);
        input->PressButton(0);
        int result = FrameAt(point);
        input->ReleaseButton(0);
        result |= FrameAt(point);
        return result;
    }
    int ClickOn(const std::wstring& location) {
        return ClickAt(Centre(At(location).Trigger.get()));
    }
    // The model names of the marks the map draws, in order.
    TCalls Marks() {
        engine.Device().ClearDraws();
        map.Render();
        TCalls marks;
        for (const qmxnull::SDrawRecord& draw : engine.Device().GetDraws()) {
            if (draw.what.rfind(L"Lokaciya_", 0) == 0) {
                marks.push_back(draw.what);
            }
        }
        return marks;
    }

    CMapProbe map;
    CPanelDouble panel;
    CEpisodDouble episod;
};

TEST_F(MapWindowTest, TheDemoMapLoadsEveryPartAndLocation) {
    ASSERT_GE(map.GetLocations().size(), 13u);
    for (const SMapLocation& loc : map.GetLocations()) {
        SCOPED_TRACE(qmxcore::ToUtf8(loc.Name));
        if (loc.InMap == 0) {
            EXPECT_FALSE(loc.Trigger);
            EXPECT_TRUE(loc.DisplayName.empty());
            // A place inside another is marked through the one drawn on the map, at most two
            // parents up.
            const SMapLocation& parent = At(loc.ParentBack);
            EXPECT_TRUE(parent.InMap != 0 || At(parent.ParentBack).InMap != 0);
            continue;
        }
        ASSERT_TRUE(loc.Trigger);
        EXPECT_TRUE(loc.Picture);
        ASSERT_TRUE(loc.Effect);
        EXPECT_FALSE(loc.DisplayName.empty());
        // The effect stands on the mark.
        EXPECT_EQ(loc.Effect->GetPosition3D().x, loc.Trigger->GetPosition3D().x);
    }
    EXPECT_EQ(At(L"Back_Wharf").DisplayName, L"The Wharf");
    EXPECT_EQ(At(L"Back_CustomsHouse").DisplayName, L"Customs House");
    EXPECT_EQ(At(L"Back_Chandlery").DisplayName, L"Ship Chandler");
    EXPECT_EQ(At(L"Back_Tavern").DisplayName, L"Tavern");
    // The lift's places are inside the lighthouse, the gallery and the cellar in the cage, so
    // their work leads to the cage's door; the cage's links up and down name its exits.
    EXPECT_EQ(At(L"Back_7").ParentBack, L"Back_Lighthouse");
    for (const wchar_t* place : {L"Back_7", L"Back_19", L"Back_34"})
        EXPECT_EQ(At(place).InMap, 0) << qmxcore::ToUtf8(place);
    for (const wchar_t* place : {L"Back_19", L"Back_34"})
        EXPECT_EQ(At(place).ParentBack, L"Back_7") << qmxcore::ToUtf8(place);
    ASSERT_EQ(At(L"Back_7").Neighbours.size(), 3u);
    EXPECT_EQ(At(L"Back_7").Neighbours[1].Portal, L"PO_B7Back8");
    EXPECT_EQ(At(L"Back_7").Neighbours[2].Portal, L"PO_B7Back4");
    EXPECT_EQ(At(L"Back_SeaCave").DisplayName, L"Sea Cave");
    EXPECT_EQ(At(L"Back_NetLoft").DisplayName, L"Net Loft");
    // The cave's puzzles lie inside it, their doors first among its links.
    ASSERT_EQ(At(L"Back_SeaCave").Neighbours.size(), 4u);
    EXPECT_EQ(At(L"Back_SeaCave").Neighbours[0].Portal, L"S_seacave_skulls");
    for (const wchar_t* puzzle : {L"Back_24_MG15", L"Back_25", L"Back_26_MG2"})
        EXPECT_EQ(At(puzzle).ParentBack, L"Back_SeaCave") << qmxcore::ToUtf8(puzzle);
    // So do the net loft's.
    ASSERT_EQ(At(L"Back_NetLoft").Neighbours.size(), 5u);
    EXPECT_EQ(At(L"Back_NetLoft").Neighbours[0].Portal, L"S_netloft_tiles");
    for (const wchar_t* puzzle : {L"Back_10_MG", L"Back_14_MG", L"Back_26_MG", L"Back_24_MG11"})
        EXPECT_EQ(At(puzzle).ParentBack, L"Back_NetLoft") << qmxcore::ToUtf8(puzzle);
    // So do the rock pools' games.
    EXPECT_EQ(At(L"Back_RockPools").DisplayName, L"Rock Pools");
    ASSERT_EQ(At(L"Back_RockPools").Neighbours.size(), 5u);
    EXPECT_EQ(At(L"Back_RockPools").Neighbours[0].Portal, L"S_pools_balance");
    EXPECT_EQ(At(L"Back_RockPools").Neighbours[4].Portal, L"S_pools_exit");
    for (const wchar_t* game : {L"Back_41_MG25", L"Back_32_MG1", L"Back_33_MG1", L"Back_48_1"})
        EXPECT_EQ(At(game).ParentBack, L"Back_RockPools") << qmxcore::ToUtf8(game);
    // And the seamen's chapel's, its puzzles' doors first among its links.
    EXPECT_EQ(At(L"Back_SeamensChapel").DisplayName, L"Seamen's Chapel");
    ASSERT_EQ(At(L"Back_SeamensChapel").Neighbours.size(), 4u);
    EXPECT_EQ(At(L"Back_SeamensChapel").Neighbours[0].Portal, L"S_chapel_paintings");
    for (const wchar_t* puzzle : {L"Back_39_MG", L"Back_50_MG1", L"Back_55_MG7"})
        EXPECT_EQ(At(puzzle).ParentBack, L"Back_SeamensChapel") << qmxcore::ToUtf8(puzzle);
    // The harbour master's house has a mark of its own, its six puzzles inside it, their
    // doors first among its links and the way out last.
    EXPECT_EQ(At(L"Back_HarbourMasterHouse").DisplayName, L"Harbour Master's House");
    ASSERT_EQ(At(L"Back_HarbourMasterHouse").Neighbours.size(), 7u);
    EXPECT_EQ(At(L"Back_HarbourMasterHouse").Neighbours[0].Portal, L"S_hm_chart_west");
    EXPECT_EQ(At(L"Back_HarbourMasterHouse").Neighbours[6].Name, L"Back_Wharf");
    for (const wchar_t* puzzle : {L"Back_32_MG2", L"Back_33_MG2", L"Back_12_MG17", L"Back_28_MG1",
                                  L"Back_36_MG", L"Back_27_MG1"})
        EXPECT_EQ(At(puzzle).ParentBack, L"Back_HarbourMasterHouse") << qmxcore::ToUtf8(puzzle);
    EXPECT_NE(map.GetBackArea(), nullptr);
    EXPECT_NE(map.GetCheckBox(), nullptr);
    for (const wchar_t* child : {L"BClose", L"LLocation", L"L_counterCifra"}) {
        EXPECT_NE(map.GetChild(child), nullptr) << qmxcore::ToUtf8(child);
    }
}

// The candle flames at the strip's two ends burn clear of the legend's marks: the left one
// stood right beside them, where it read as a fourth mark.
TEST_F(MapWindowTest, TheStripsCandlesBurnClearOfTheLegendsMarks) {
    qmxgame::CStaticObject3D legend(&engine.core);
    ASSERT_NE(legend.LoadModel(L"V_map.QMXM", L"Znachki", 9, 0), 0);
    const qmxmath::Rect2 marks = legend.GetRect3D(1);
    ParticleEngine::CParticleEffect candles(&engine.core);
    ASSERT_NE(candles.LoadEffect(L"Data\\Particles\\V_mapSvechi", 0, nullptr, 11), 0);
    ASSERT_EQ(candles.GetEmiterCount(), 2);
    constexpr float kClear = 16.0f;
    for (int i = 0; i < candles.GetEmiterCount(); ++i) {
        SCOPED_TRACE(i);
        const ParticleEngine::SEffectEmiter& flame = candles.GetEmiterData(i);
        const float left = flame.offset.x + std::min(flame.rect.x0, flame.rect.x1);
        const float right = flame.offset.x + std::max(flame.rect.x0, flame.rect.x1);
        const float gap =
            std::max(std::min(marks.x0, marks.x1) - right, left - std::max(marks.x0, marks.x1));
        EXPECT_GE(gap, kClear) << "the flame at x " << flame.offset.x << ", the marks from "
                               << std::min(marks.x0, marks.x1) << " to "
                               << std::max(marks.x0, marks.x1);
    }
}

TEST_F(MapWindowTest, OpensInAQuarterSecondAndClosesInHalfASecondThenUnloads) {
    OpenAllAt(L"Back_Wharf");
    map.Open(&episod);
    EXPECT_EQ(map.sounds, (TCalls{L"I_Perehod_na_kartu"}));
    float time = 0.0f;
    int ends = 0;
    for (int i = 0; i < 100 && ends == 0; ++i) {
        ends = map.UpdateFade(0.01f);
        time += 0.01f;
    }
    EXPECT_NEAR(time, 0.25f, 0.011f);
    EXPECT_EQ(map.GetState(), 0);
    EXPECT_EQ(map.GetAlphaFactor(), 1.0f);
    EXPECT_TRUE(map.unloads.empty());

    map.Close();
    EXPECT_EQ(map.GetState(), -1);
    EXPECT_EQ(map.sounds.back(), L"I_Zakrytie_karty");
    time = 0.0f;
    ends = 0;
    for (int i = 0; i < 200 && ends == 0; ++i) {
        ends = map.UpdateFade(0.01f);
        time += 0.01f;
    }
    EXPECT_NEAR(time, 0.5f, 0.011f);
    EXPECT_EQ(map.unloads, (std::vector<uint32_t>{2}));
    EXPECT_EQ(map.GetAlphaFactor(), 0.0f);
    // Faded out, it draws nothing.
    engine.Device().ClearDraws();
    map.Render();
    EXPECT_TRUE(engine.Device().GetDraws().empty());
}

TEST_F(MapWindowTest, AClickOnALocationClosesAndTravelsOnlyAwayFromTheCurrentOne) {
    struct SCase {
        const wchar_t* location;
        int closes;
        const wchar_t* pending;
        TCalls sounds;
    };
    const SCase cases[] = {
        {L"Back_Wharf",
         1,
         L"",
         {L"I_Perehod_na_kartu", L"I_Poyavlenie_hinta_D", L"I_Zakrytie_karty"}},
        {L"Back_Warehouse",
         1,
         L"a_open_back_Warehouse",
         {L"I_Perehod_na_kartu", L"I_Poyavlenie_hinta_D", L"I_Perehod_na_bek",
          L"I_Zakrytie_karty"}},
        // The lighthouse travels to the lamp room it stands for.
        {L"Back_Lighthouse",
         1,
         L"a_open_back_LampRoom",
         {L"I_Perehod_na_kartu", L"I_Poyavlenie_hinta_D", L"I_Perehod_na_bek",
          L"I_Zakrytie_karty"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.location));
        OpenAllAt(L"Back_Wharf");
        map.sounds.clear();
        episod.actions.clear();
        OpenMap();
        // The hover takes a frame to bring the plate's sound; then the click.
        FrameAt(Centre(At(c.location).Trigger.get()), 0.25f);
        EXPECT_EQ(ClickOn(c.location), c.closes);
        EXPECT_EQ(map.GetState(), -1);
        EXPECT_EQ(map.GetPendingAction(), c.pending);
        EXPECT_EQ(map.sounds, c.sounds);
        for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
        }
        const int ran = map.RunPendingAction();
        EXPECT_EQ(ran, c.pending[0] != 0 ? 1 : 0);
        EXPECT_EQ(map.RunPendingAction(), 0) << "the travel runs once";
        EXPECT_EQ(episod.actions, c.pending[0] != 0 ? TCalls{c.pending} : TCalls{});
    }
}

TEST_F(MapWindowTest, UnknownOrUnshownLocationsDoNotReact) {
    OpenAllAt(L"Back_Wharf");
    CurrentUser.MapLocations = {L"Back_Wharf", L"Back_Lighthouse"};
    OpenMap();
    EXPECT_EQ(ClickOn(L"Back_Warehouse"), 0);
    EXPECT_EQ(map.GetState(), 0);
    EXPECT_EQ(At(L"Back_Warehouse").Hover, -1.0f);
}

// A location whose travel action is too short to name one cannot be chosen, here on a map
// written for the test over the demo's models.
TEST_F(MapWindowTest, ALocationWithoutATravelActionCannotBeChosen) {
    const std::string xml = R"(<Map FileModel="V_map.QMXM">
      <Level Name="Here" AtionBackOpen="Here"><Model Name="Back_Wharf"/></Level>
      <Level Name="Short" AtionBackOpen="S"><Model Name="Back_Warehouse"/></Level>
      <Level Name="Two" AtionBackOpen="T2"><Model Name="Back_Lighthouse"/></Level>
    </Map>)";
    TiXmlDocument document;
    ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"Map.xml"));
    CMapProbe fixture(&engine.core, nullptr);
    ASSERT_GE(fixture.Load(document.RootElement(), L"V_map.QMXM", 9, 0), 0);
    ASSERT_EQ(fixture.GetLocations().size(), 3u);
    CurrentUser.MapLocations = {L"Here", L"Short", L"Two"};
    CurrentUser.MapCurrentLocation = L"Here";
    fixture.Open(nullptr);
    for (int i = 0; i < 100 && fixture.UpdateFade(0.01f) == 0; ++i) {
    }
    auto click = [&](const SMapLocation& loc) {
        const qmxmath::Vec3 at = Centre(loc.Trigger.get());
        int result = 0;
        for (int step = 0; step < 3; ++step) {
            if (step == 1)
                input->PressButton(0);
            if (step == 2)
                input->ReleaseButton(0);
            engine.core.GetInputSystem()->Update();
            cursor.Update(kMenuDt);
            cursor.SetPosition2D({at.x, -at.z});
            result |= fixture.Update(kMenuDt, &cursor);
        }
        return result;
    };
    EXPECT_EQ(click(fixture.GetLocations()[1]), 0);
    EXPECT_EQ(fixture.GetState(), 0);
    EXPECT_EQ(click(fixture.GetLocations()[2]), 1);
    EXPECT_EQ(fixture.GetPendingAction(), L"a_open_back_T2");
    // Without the episode that opened it, nothing runs and the action stays.
    EXPECT_EQ(fixture.RunPendingAction(), 0);
}

// A location whose pictures are not in the model files keeps its flags and its effect but
// has no mark, no plate and no hit area; the map around it works.
TEST_F(MapWindowTest, ALocationWithoutItsModelsStillWorksWithoutAMark) {
    const std::string xml = R"(<Map FileModel="V_map.QMXM">
      <Level Name="Here" AtionBackOpen="Here"><Model Name="Back_Wharf"/></Level>
      <Level Name="Lost" AtionBackOpen="Lost"><Model Name="NoSuchModel"/></Level>
    </Map>)";
    TiXmlDocument document;
    ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"Map.xml"));
    CMapProbe fixture(&engine.core, nullptr);
    ASSERT_GE(fixture.Load(document.RootElement(), L"V_map.QMXM", 9, 0), 0);
    const SMapLocation& lost = fixture.GetLocations()[1];
    EXPECT_FALSE(lost.Trigger);
    EXPECT_FALSE(lost.Picture);
    EXPECT_TRUE(lost.Effect);
    CurrentUser.MapLocations = {L"Here", L"Lost"};
    CurrentUser.MapCurrentLocation = L"Lost";
    fixture.Open(nullptr);
    for (int i = 0; i < 100 && fixture.UpdateFade(0.01f) == 0; ++i) {
    }
    EXPECT_EQ(lost.Current, 1);
    EXPECT_EQ(lost.HasActions, 1);
    for (int i = 0; i < 3; ++i) {
        engine.core.GetInputSystem()->Update();
        cursor.Update(kMenuDt);
        EXPECT_EQ(fixture.Update(kMenuDt, &cursor), 0);
    }
    engine.Device().ClearDraws();
    fixture.Render();
    TCalls marks;
    for (const qmxnull::SDrawRecord& draw : engine.Device().GetDraws()) {
        if (draw.what.rfind(L"Lokaciya_", 0) == 0) {
            marks.push_back(draw.what);
        }
    }
    EXPECT_EQ(marks, (TCalls{L"Lokaciya_grey"})) << "only the location with its hit area";
    // Released at exit, it draws and answers nothing more.
    fixture.Release();
    EXPECT_EQ(fixture.Update(kMenuDt, &cursor), 0);
    fixture.Render();
}

TEST_F(MapWindowTest, TheBackAreaAndTheCloseButtonCloseTheMap) {
    OpenAllAt(L"Back_Wharf");
    OpenMap();
    // The back area shows the portal cursor and answers the press.
    panel.cursorTypes.clear();
    FrameAt(Centre(map.GetBackArea()));
    EXPECT_EQ(panel.cursorTypes, (TCalls{L"", L"portal"}));
    input->PressButton(0);
    EXPECT_EQ(FrameAt(Centre(map.GetBackArea())), 1);
    input->ReleaseButton(0);
    EXPECT_EQ(map.GetState(), -1);
    EXPECT_EQ(map.GetPendingAction(), L"");

    OpenMap();
    Click(map, L"BClose");
    EXPECT_EQ(map.GetState(), -1);
    EXPECT_EQ(map.GetPendingAction(), L"");
}

TEST_F(MapWindowTest, TheCheckBoxTogglesTheActionMarksInTheirFourCases) {
    OpenAllAt(L"Back_Wharf");
    // The warehouse has work left; the wharf, current, too in the second half.
    map.busy = {L"Back_Warehouse"};
    OpenMap();
    // Every known location on the map has its grey mark first; then the warehouse's orange,
    // the wharf current and idle in green.
    const size_t shown = static_cast<size_t>(
        std::count_if(map.GetLocations().begin(), map.GetLocations().end(),
                      [](const SMapLocation& loc) { return loc.InMap != 0 && loc.Shown != 0; }));
    ASSERT_GE(shown, 2u);
    const TCalls greys(shown, L"Lokaciya_grey");
    auto with = [&](TCalls tail) {
        TCalls all = greys;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    EXPECT_EQ(Marks(), with({L"Lokaciya_green", L"Lokaciya_orange"}));

    ClickAt(Centre(map.GetCheckBox()));
    EXPECT_EQ(CurrentUser.MapShowActions, 0);
    EXPECT_EQ(map.GetState(), 0);
    EXPECT_EQ(Marks(), with({L"Lokaciya_green"}));

    // The current location with work left: orange with its ring, or green with the
    // marks hidden.
    map.busy = {L"Back_Wharf"};
    map.UpdateLocations(&episod);
    EXPECT_EQ(Marks(), with({L"Lokaciya_green"}));
    ClickAt(Centre(map.GetCheckBox()));
    EXPECT_EQ(CurrentUser.MapShowActions, 1);
    EXPECT_EQ(Marks(), with({L"Lokaciya_orange", L"Lokaciya_orange2"}));

    // Nothing to do anywhere: the current location counts as having something.
    map.busy.clear();
    map.UpdateLocations(&episod);
    EXPECT_EQ(Marks(), with({L"Lokaciya_orange", L"Lokaciya_orange2"}));
}

TEST_F(MapWindowTest, TheBonusMapShowsOnlyTheBonusLocationAndItsOwnCheckBox) {
    OpenAllAt(L"Back_GullIsle");
    CurrentUser.GamePart = 2;
    OpenMap();
    EXPECT_EQ(Marks(), (TCalls{L"Lokaciya_grey", L"Lokaciya_orange", L"Lokaciya_orange2"}));
    EXPECT_EQ(At(L"Back_Wharf").Shown, 0);
    ClickAt(Centre(map.GetCheckBox()));
    EXPECT_EQ(CurrentUser.MapShowActions, 0);
}

TEST_F(MapWindowTest, TheFirstMapHintShowsOncePerProfileAndHoldsTheMap) {
    CHintMenu hints(&engine.core);
    ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    HintMenu = &hints;
    struct SCase {
        int casual, state, completions;
        bool shown;
    };
    const SCase cases[] = {
        {1, 0, 0, true}, {1, 1, 0, true}, {0, 0, 0, false}, {1, 2, 0, false}, {1, 0, 1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.state * 100 + c.casual * 10 + c.completions);
        hints.Hide(1, 0.0f);
        hints.SetCurrentHint(L"HintDnevnik");
        CurrentUser.CasualHints = c.casual;
        CurrentUser.MapHintState = c.state;
        CurrentUser.Completions = c.completions;
        OpenAllAt(L"Back_Wharf");
        OpenMap();
        EXPECT_EQ(CurrentUser.MapHintState, c.shown ? 2 : c.state);
        EXPECT_EQ(hints.GetCurrentHintName() == L"HintMap2", c.shown);
        map.Close();
        for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
        }
    }

    CurrentUser.CasualHints = 1;
    CurrentUser.MapHintState = 0;
    CurrentUser.Completions = 0;
    OpenMap();
    FrameAt({});
    ASSERT_NE(hints.IsShown(), 0);
    // The back area, the close button and the locations wait while the hint is up.
    FrameAt(Centre(map.GetBackArea()));
    input->PressButton(0);
    EXPECT_EQ(FrameAt(Centre(map.GetBackArea())), 0);
    FrameAt(Centre(At(L"Back_Warehouse").Trigger.get()));
    EXPECT_EQ(At(L"Back_Warehouse").Hover, -1.0f);
    EXPECT_EQ(map.GetState(), 0);
    // A release anywhere takes the hint away; the box was not ticked.
    input->ReleaseButton(0);
    FrameAt({});
    EXPECT_EQ(hints.IsShown(), 0);
    EXPECT_EQ(CurrentUser.CasualHints, 1);
    FrameAt(Centre(At(L"Back_Warehouse").Trigger.get()));
    EXPECT_GT(At(L"Back_Warehouse").Hover, -1.0f);

    // Once more on a fresh profile, the box ticked: the click's release closes the hint and
    // turns the casual hints off.
    map.Close();
    for (int i = 0; i < 100 && map.UpdateFade(0.05f) == 0; ++i) {
    }
    CurrentUser.MapHintState = 0;
    OpenMap();
    // Until the box has faded in.
    for (int i = 0; i < 20; ++i) {
        Frame(map);
    }
    ASSERT_NE(hints.IsShown(), 0);
    // The box is a control of the interface: the mouse goes onto it on the 1024 x 768
    // screen.
    const qmxmath::Rect2 r = hints.GetMessageBox()->GetChild(L"Check")->GetRectRender2D(1, 1);
    input->MoveMouse(512 + int((r.x0 + r.x1) * 0.5f), 384 - int((r.y0 + r.y1) * 0.5f));
    Frame(map);
    input->PressButton(0);
    Frame(map);
    input->ReleaseButton(0);
    Frame(map);
    EXPECT_EQ(hints.IsShown(), 0);
    EXPECT_EQ(CurrentUser.CasualHints, 0);
    EXPECT_EQ(map.GetState(), 0);
}

TEST_F(MapWindowTest, TheNamePlateRisesFallsAndStaysOnTheScreen) {
    OpenAllAt(L"Back_Wharf");
    CurrentUser.GhostCount = 2;
    OpenMap();
    EXPECT_EQ(map.GetChild(L"L_counterCifra")->GetText(), L"2/3") << "the demo's three scrolls";

    const qmxmath::Vec3 lighthouse = Centre(At(L"Back_Lighthouse").Trigger.get());
    map.sounds.clear();
    // 5 per second up from -1: it crosses 0 after 0.2 s, with its one sound.
    for (int i = 0; i < 3; ++i) {
        FrameAt(lighthouse, 0.05f);
    }
    EXPECT_NEAR(At(L"Back_Lighthouse").Hover, -0.25f, 1e-4f);
    EXPECT_TRUE(map.sounds.empty());
    FrameAt(lighthouse, 0.05f);
    EXPECT_EQ(map.sounds, (TCalls{L"I_Poyavlenie_hinta_D"}));
    for (int i = 0; i < 10; ++i) {
        FrameAt(lighthouse, 0.05f);
    }
    EXPECT_EQ(At(L"Back_Lighthouse").Hover, 1.01f);
    EXPECT_EQ(map.sounds.size(), 1u);

    // Drawn near the right edge, the plate ends 500 units from the centre.
    map.Render();
    qmxgame::CGUIBaseObject* plate = map.GetChild(L"LLocation");
    EXPECT_EQ(plate->GetText(), L"The Lighthouse");
    const float half = plate->GetTextLenght3D() / 2.0f;
    ASSERT_GT(half, 0.0f);
    ASSERT_GT(lighthouse.x + half, 512.0f) << "the demo's lighthouse sits at the edge";
    EXPECT_NEAR(plate->GetPosition3D().x + half, 500.0f, 1e-3f);
    EXPECT_NEAR(plate->GetPosition3D().z, At(L"Back_Lighthouse").Trigger->GetPosition3D().z + 45.0f,
                1e-3f);

    // Off the location it falls at 10 per second, to -1 at most.
    FrameAt({0.0f, 0.0f, 400.0f}, 0.05f);
    EXPECT_NEAR(At(L"Back_Lighthouse").Hover, 0.51f, 1e-4f);
    for (int i = 0; i < 10; ++i) {
        FrameAt({0.0f, 0.0f, 400.0f}, 0.05f);
    }
    EXPECT_EQ(At(L"Back_Lighthouse").Hover, -1.0f);
    // Up again: the sound comes again when it crosses 0 once more.
    map.sounds.clear();
    for (int i = 0; i < 6; ++i) {
        FrameAt(lighthouse, 0.05f);
    }
    EXPECT_EQ(map.sounds, (TCalls{L"I_Poyavlenie_hinta_D"}));
}

TEST_F(MapWindowTest, TheRouteTargetGetsTheHintArrowAfterAHundredthOfASecond) {
    OpenAllAt(L"Back_LampRoom");
    CurrentUser.MapCurrentLocation = L"Back_Lighthouse";
    map.busy = {L"Back_Warehouse"};
    CMapBackDouble lampRoom(&engine.core, L"Back_LampRoom");
    episod.current = &lampRoom;
    EXPECT_EQ(map.FindRoute(&episod), L"S_wharf_stairs");
    EXPECT_EQ(map.GetRouteSteps(), 1);
    map.ResetArrowTarget();
    EXPECT_EQ(map.GetArrowState(), 1);
    const qmxmath::Vec3 target = At(L"Back_Warehouse").Trigger->GetPosition3D();
    EXPECT_EQ(map.GetArrowPosition().x, target.x);
    EXPECT_EQ(map.GetArrowPosition().z, target.z);

    OpenMap();
    FrameAt({}, 0.005f);
    EXPECT_EQ(map.GetArrowState(), 1);
    FrameAt({}, 0.006f);
    EXPECT_EQ(map.GetArrowState(), 2);
    EXPECT_EQ(panel.calls, (TCalls{L"ShowHintAt"}));
    EXPECT_EQ(panel.hintAt.x, target.x);
    map.Render();
    EXPECT_EQ(panel.calls.back(), L"RenderHintEffects");

    map.Close();
    EXPECT_EQ(map.GetArrowState(), 0);
    panel.calls.clear();
    map.Render();
    EXPECT_TRUE(panel.calls.empty());

    // Without a target the arrow points at the centre.
    episod.current = nullptr;
    map.FindRoute(&episod);
    map.ResetArrowTarget();
    EXPECT_EQ(map.GetArrowPosition().x, 0.0f);
    EXPECT_EQ(map.GetArrowPosition().z, 0.0f);
}

TEST_F(MapWindowTest, ChangingTheLanguageRereadsTheNames) {
    EXPECT_EQ(At(L"Back_Lighthouse").DisplayName, L"The Lighthouse");
    engine.core.GetTextManager()->Release();
    engine.config.InitTextManager(engine.core.GetTextManager(), L"ru");
    map.ReLoadTexts();
    EXPECT_EQ(At(L"Back_Lighthouse").DisplayName, L"Маяк");
}

}  // namespace
}  // namespace interface_test
