// The hint button around its categories: pause, an open region asked first and closed
// when it has nothing, the way out of a finished level, and the test without hints.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <set>

#include "HintWorld.h"
#include "Interface/Map.h"
#include "qmxcore/Random.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace {

using namespace hint_test;

// The mode that stands for an open region. A close turns it into 5 in its place in the mode list;
// a refused or postponed close leaves it as it is.
constexpr int kRegionMode = 4;

class HintEdgesTest : public ::testing::Test {
protected:
    // A fixed seed makes the pick among several candidates the same in each run.
    HintEdgesTest() { qmxcore::SeedRandom(5); }
    // Has to stay above w: members are built in the order of declaration, and w takes the address
    // of core.
    qmxgame::CGameCore core;
    SHintWorld w{&core};
};

TEST_F(HintEdgesTest, PauseAnswersNothing) {
    // A find clickable now would be answered at once in play, so the 0 below comes from the mode
    // pushed next.
    w.level.Simple(L"find", L"key");
    w.level.PushModeForTest(3);
    EXPECT_EQ(w.level.OnHintButton(0), 0);
    EXPECT_TRUE(w.Shown().empty());
}

TEST_F(HintEdgesTest, ASeededDrawPicksAmongTheCandidates) {
    for (const wchar_t* name : {L"gull", L"crab", L"eel"})
        w.level.Simple(L"mouse", name);
    // Seeds whose first draw falls on each of the three.
    for (uint32_t seed : {0u, 3988u, 6979u}) {
        SCOPED_TRACE(seed);
        // The expected index is taken from the first draw after the seed, then the seed is set
        // again so that the button gets the same draw. Any extra draw inside the search before the
        // pick would break the match.
        qmxcore::SeedRandom(seed);
        const int expected = PickHintIndex(qmxcore::Rand(), 3);
        qmxcore::SeedRandom(seed);
        EXPECT_EQ(w.level.OnHintButton(0), 1);
        // The world is shared by the three seeds and its calls pile up, so only the last one
        // belongs to this press.
        EXPECT_EQ(w.Shown().back(), qmxcore::FormatWide(L"PointHintAt(%d, 0, 0)", expected));
    }
}

TEST_F(HintEdgesTest, AnOpenRegionIsAskedFirst) {
    w.level.Simple(L"mouse", L"gull");
    w.region.Simple(L"find", L"coin");
    w.level.PushModeForTest(kRegionMode);
    w.level.OpenForTest(&w.region);
    EXPECT_EQ(w.level.OnHintButton(0), 1);
    // The region's calls carry the prefix "region", the level's have none. The level's gull is a
    // candidate as well and must not show up here.
    EXPECT_EQ(w.Shown(), (TCalls{L"region PointHintAt(0, 0, 0)"}));
}

TEST_F(HintEdgesTest, ARegionWithNothingLeftIsClosedAndTheLevelSearched) {
    w.level.Simple(L"mouse", L"gull");
    w.level.PushModeForTest(kRegionMode);
    w.level.OpenForTest(&w.region);
    EXPECT_EQ(w.level.OnHintButton(0), 1);
    // The closing mode 5 has replaced the region's mode. As nothing else is queued, the level is
    // searched within the same press.
    EXPECT_EQ(w.level.GetModes(), (std::vector<int32_t>{5}));
    // The level records the hint among its other calls, so the hint is filtered out to compare the
    // closing steps and their order alone.
    TCalls closing;
    for (const std::wstring& call : w.level.GetRecordedCalls())
        if (!call.starts_with(L"PointHintAt"))
            closing.push_back(call);
    EXPECT_EQ(closing,
              (TCalls{L"RunActionE(close_region_Region_Box, 0)", L"FadeOutOverlayA(0.0)"}));
    EXPECT_EQ(w.region.GetRecordedCalls(),
              (TCalls{L"BeginClose(0.0)", L"FadeOutAmbientSounds", L"FadeOutMusik"}));
    EXPECT_EQ(w.Shown(), (TCalls{L"PointHintAt(0, 0, 0)"}));
}

TEST_F(HintEdgesTest, ClosingARegionWaitsForOtherModesAndDelayedCommands) {
    w.level.Simple(L"mouse", L"gull");
    w.level.OpenForTest(&w.region);

    // Another mode queued behind: the region closes, the level is not searched now.
    w.level.PushModeForTest(kRegionMode);
    // With 7 behind the region's mode the press still starts the close, but returns 0 and leaves
    // the gull unmarked.
    w.level.PushModeForTest(7);
    EXPECT_EQ(w.level.OnHintButton(0), 0);
    EXPECT_EQ(w.level.GetModes(), (std::vector<int32_t>{5, 7}));
    EXPECT_TRUE(w.Shown().empty());
}

TEST_F(HintEdgesTest, ARegionStillBusyKeepsItsPlace) {
    w.level.Simple(L"mouse", L"gull");
    w.level.OpenForTest(&w.region);
    w.level.PushModeForTest(kRegionMode);
    // Something queued in the region puts off even the start of the close: it records no calls and
    // the mode stays.
    w.region.QueueForTest();
    EXPECT_EQ(w.level.OnHintButton(0), 0);
    EXPECT_EQ(w.level.GetModes(), (std::vector<int32_t>{kRegionMode}));
    EXPECT_TRUE(w.region.GetRecordedCalls().empty());
    EXPECT_TRUE(w.Shown().empty());
}

TEST_F(HintEdgesTest, ARefusedCloseGivesTheLastOpenTipsText) {
    const struct {
        const char* what;
        const wchar_t* tips;
        const wchar_t* shown;
    } cases[] = {
        {"an open tips entry", L"t_look_closer", L"ShowTip(t_look_closer, k_game_text, null)"},
        {"none", nullptr, L"ShowTip(t_d_tips, k_game_text, null)"},
    };
    // The case without tips comes second and counts on a clean save: if the hint1 entry of the
    // first case were still open, its text would be shown instead of t_d_tips.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SHintWorld world(&core);
        if (c.tips != nullptr) {
            SSimpleSaveInfo tips;
            tips.Name = L"hint1";
            // State 1 makes the entry an open one, and its Tips text is what the refused close
            // shows.
            tips.State = 1;
            tips.Tips = c.tips;
            CurrentUser.LogicSaveInfo.SetSimple(L"tips", tips);
        }
        world.level.Simple(L"mouse", L"gull");
        world.level.PushModeForTest(kRegionMode);
        world.level.OpenForTest(&world.region);
        // The region now turns down the request to close. The press then ends with a text only: it
        // returns 0, the mode stays and the level's gull is not looked at.
        world.region.acceptsClose = false;
        EXPECT_EQ(world.level.OnHintButton(0), 0);
        EXPECT_EQ(world.Shown(), TCalls{c.shown});
        EXPECT_EQ(world.level.GetModes(), (std::vector<int32_t>{kRegionMode}));
    }
}

TEST_F(HintEdgesTest, ASpecialFindWithoutPartnerEndsTheRegionsSearchUnmarked) {
    w.region.Simple(L"sfind", L"rope");
    w.region.Simple(L"mouse", L"crab");
    // The answer is 1 although nothing was marked: the sfind ends the search, so the crab behind
    // it is never reached. The level's own search differs and goes on to later categories when the
    // partner is absent.
    EXPECT_EQ(w.region.ShowRegionHint(0), 1);
    EXPECT_TRUE(w.Shown().empty());
    // With a partner both are marked; a probe shows nothing.
    w.region.Simple(L"spush", L"rope");
    // The probe comes before the real press, so the list is still empty and proves that the probe
    // added nothing.
    EXPECT_EQ(w.region.ShowRegionHint(1), 1);
    EXPECT_TRUE(w.Shown().empty());
    EXPECT_EQ(w.region.ShowRegionHint(0), 1);
    // The indices follow the order of adding: rope's sfind is 0, the crab 1, rope's spush 2. The
    // partner is told apart by the last argument, 1.
    EXPECT_EQ(w.Shown(), (TCalls{L"region PointHintAt(0, 0, 0)", L"region PointHintAt(2, 0, 1)"}));
}

TEST_F(HintEdgesTest, RegionTargetsByKind) {
    w.region.Simple(L"push", L"oil");
    w.KnownPush(L"oil", L"");
    // The two questions treat this list differently: HasHintTarget wants the item held, while
    // ShowRegionHint also takes an item found only here.
    w.panel.AddHog2Item(L"oil", 0, qmxmath::Vec3());
    // Only on the panel's second list: no push target, yet an item use of the region.
    EXPECT_FALSE(w.region.HasHintTarget(L"push"));
    EXPECT_EQ(w.region.ShowRegionHint(0), 1);
    EXPECT_EQ(w.Shown(), (TCalls{L"region PointHintAt(0, 0, 1)", L"ShowHintOnItem(oil)"}));
    w.Hold(L"oil");
    EXPECT_TRUE(w.region.HasHintTarget(L"push"));
    // Holding the item is not enough. Without its PushPredmets entry the push stops being a
    // target, though oil is still held.
    w.logic.PushPredmets.clear();
    EXPECT_FALSE(w.region.HasHintTarget(L"push"));

    w.region.Simple(L"mouse", L"crab", false);
    EXPECT_FALSE(w.region.HasHintTarget(L"mouse"));
    // Neither mouse object is clickable; the tips text alone makes the eel a target where the crab
    // was none.
    w.region.Simple(L"mouse", L"eel", false, 1, L"t_eel");
    EXPECT_TRUE(w.region.HasHintTarget(L"mouse"));
    EXPECT_FALSE(w.region.HasHintTarget(L"spush"));
    EXPECT_FALSE(w.region.HasHintTarget(L"lupa"));
}

TEST_F(HintEdgesTest, RegionWorkFollowsTheRegionsObjects) {
    w.RegionObject();
    // A region with no objects has no work, and neither has a name that leads to no region.
    EXPECT_FALSE(w.level.RegionHasWork(L"box", 1));
    EXPECT_FALSE(w.level.RegionHasWork(L"attic", 1));
    // The last argument of RegionHasWork asks for work that can be clicked now. With 0 the
    // unclickable crab is enough; with 1 it counts only once it is in clickableSet.
    const int crab = w.region.Simple(L"mouse", L"crab", false);
    EXPECT_TRUE(w.level.RegionHasWork(L"box", 0));
    EXPECT_FALSE(w.level.RegionHasWork(L"box", 1));
    w.region.clickableSet.insert(crab);
    EXPECT_TRUE(w.level.RegionHasWork(L"box", 1));
    // The del_ run names the region when the mc_ run does not.
    w.level.probeRegions.clear();
    // probeRegions maps the name of a run to the region it opens. With the del_ entry alone left,
    // the region must still be found.
    w.level.probeRegions[L"del_region_box"] = L"Region_Box";
    EXPECT_TRUE(w.level.RegionHasWork(L"box", 1));
}

// The map of three locations: the test level, the hut next to it and the cellar behind.
class CHintMap : public CMap {
public:
    using CMap::CMap;
    void ResetArrowTarget() override { calls.push_back(L"ResetArrowTarget"); }
    std::set<std::wstring> busy;
    TCalls calls;

protected:
    // Answers from the busy set instead of searching the location's objects, so a test decides
    // where work is left just by naming it. The names are those of GetName, with the .xml ending.
    int BackHasHintTargets(CBaseBack* back) override {
        return busy.count(back->GetName()) != 0 ? 1 : 0;
    }
};

class CMapBack : public CBaseBack {
public:
    CMapBack(qmxgame::CGameCore* core, const std::wstring& location) : CBaseBack(core) {
        // The name carries .xml, while the map's XML and MapLocations use the bare location name.
        SetName(location + L".xml");
    }
    std::wstring GetXmlPath() const override { return L"Data\\Level\\" + GetName(); }
};

class CMapEpisod : public CBaseEpisod {
public:
    // The list holds plain pointers to members of the fixture and its base; nothing here deletes
    // them.
    std::vector<CBaseBack*> GetBacks() override { return backs; }
    CBaseBack* GetCurrentBack() override { return current; }
    void OpenMap() override { calls.push_back(L"OpenMap"); }
    std::vector<CBaseBack*> backs;
    CBaseBack* current = nullptr;
    TCalls calls;
};

class HintWayOutTest : public HintEdgesTest {
protected:
    // The locations form a chain: Back_Test leads to Hut by "door", and Hut to Cellar by "hatch".
    // Work in the hut is therefore one step away and work in the cellar two, which decides between
    // marking the way and opening the map.
    HintWayOutTest() {
        TiXmlDocument document;
        const std::string xml = R"(<Map>
          <Level Name="Back_Test"><Sosed Name="Hut" Portal="door"/></Level>
          <Level Name="Hut"><Sosed Name="Back_Test" Portal="out"/><Sosed Name="Cellar" Portal="hatch"/></Level>
          <Level Name="Cellar"><Sosed Name="Hut" Portal="up"/></Level>
        </Map>)";
        EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"Map.xml"));
        map.ReadLocations(document.RootElement());
        episod.backs = {&w.level, &hut, &cellar};
        episod.current = &w.level;
        CurrentUser.MapLocations = {L"Back_Test", L"Hut", L"Cellar"};
        w.level.SetEpisodForTest(&episod);
        Map = &map;
    }
    // Map is a global that points at a member of this fixture. Left set, it would dangle once the
    // test ends, and later tests would use it.
    ~HintWayOutTest() override { Map = nullptr; }
    // Puts the episode's calls first and the map's after them, whatever the order in which they
    // were made.
    TCalls Calls() const {
        TCalls all = episod.calls;
        all.insert(all.end(), map.calls.begin(), map.calls.end());
        return all;
    }

    CHintMap map{&core, nullptr};
    CMapBack hut{&core, L"Hut"};
    CMapBack cellar{&core, L"Cellar"};
    CMapEpisod episod;
};

TEST_F(HintWayOutTest, NothingLeftAndNoMapAnswersNothing) {
    // Takes away the map set by the fixture. With no work on the level and no map to ask, the
    // press has nothing to point at.
    Map = nullptr;
    EXPECT_EQ(w.level.OnHintButton(0), 0);
    EXPECT_TRUE(w.Shown().empty());
}

TEST_F(HintWayOutTest, ALongerRouteOpensTheMapOnceItIsKnown) {
    map.busy = {L"Cellar.xml"};
    CurrentUser.MapOpened = 1;
    // -1 means the way out was shown, as opposed to 1 for a hint on this level and 0 for no
    // answer.
    EXPECT_EQ(w.level.OnHintButton(0), -1);
    EXPECT_EQ(Calls(), (TCalls{L"OpenMap", L"ResetArrowTarget"}));
    EXPECT_TRUE(w.Shown().empty());
    // A probe never points the way.
    EXPECT_EQ(w.level.OnHintButton(1), 0);
}

TEST_F(HintWayOutTest, TheRouteObjectIsMarkedAtItsClickMesh) {
    map.busy = {L"Hut.xml"};
    CurrentUser.MapOpened = 1;  // the next location: no map
    auto* door = new qmxgame::CStaticObject3D(&core);
    door->SetPosition3D({9.0f, 9.0f, 9.0f});
    // The name has to equal the Portal of the hut in the map's XML, since that is how the route
    // finds its object.
    const int index = w.level.AddWith(L"door", L"T_door", door);
    auto* mesh = new qmxgame::CTriangleObject3D(&core);
    mesh->SetPosition3D({3.0f, 4.0f, 5.0f});
    w.level.GetRenderObjects()[index].TMesh = mesh;
    EXPECT_EQ(w.level.OnHintButton(0), -1);
    EXPECT_EQ(w.Shown(), (TCalls{qmxcore::FormatWide(L"PointHintAt(%d, 1, 0)", index)}));
    // The door started at (9, 9, 9) and has been moved to its click mesh at (3, 4, 5), so the mark
    // appears where the player has to click.
    EXPECT_EQ(door->GetPosition3D().x, 3.0f);
    EXPECT_EQ(door->GetPosition3D().z, 5.0f);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(HintWayOutTest, ARouteObjectFoundWithoutAnObjectGivesNothing) {
    map.busy = {L"Hut.xml"};
    // The route name matches this entry, but it has neither an object nor a click mesh to point
    // at, so the press answers 0 and not -1.
    w.level.AddWith(L"door", L"", nullptr);
    EXPECT_EQ(w.level.OnHintButton(0), 0);
    EXPECT_TRUE(w.Shown().empty());
}

TEST_F(HintWayOutTest, ARouteNameOfOnlyAClickMeshGetsMarker1) {
    map.busy = {L"Hut.xml"};
    // Here "door" is the name of the click mesh and the object is called "frame". The route still
    // finds the entry, and PointHintAt gets 0 as its second argument where a real route object
    // gets 1.
    const int mesh = w.level.AddWith(L"frame", L"door", nullptr);
    w.level.GetRenderObjects()[mesh].TMesh = new qmxgame::CTriangleObject3D(&core);
    EXPECT_EQ(w.level.OnHintButton(0), -1);
    EXPECT_EQ(w.Shown(), (TCalls{qmxcore::FormatWide(L"PointHintAt(%d, 0, 0)", mesh)}));
}

TEST_F(HintEdgesTest, CollectHintTargetsInItsOrder) {
    struct SCase {
        const char* what;
        std::function<void(SHintWorld&)> setup;
        int result;
    };
    // Each case sets up a world of its own and expects 1 if something is left to hint at. Several
    // cases differ from their neighbour in one detail, which is the one that turns the answer.
    const SCase cases[] = {
        {"a finished level", [](SHintWorld&) {}, 0},
        {"a find", [](SHintWorld& t) { t.level.Simple(L"find", L"key"); }, 1},
        {"a hog object", [](SHintWorld& t) { t.level.Simple(L"hog", L"net", false); }, 1},
        {"an sfind clickable now", [](SHintWorld& t) { t.level.Simple(L"sfind", L"rope"); }, 1},
        {"an sfind on the cursor alone is no target",
         [](SHintWorld& t) {
             // The hint button accepts the item on the cursor as a reason to mark its partner;
             // this count looks at the sfind itself, which is not clickable here.
             t.level.Simple(L"sfind", L"rope", false);
             t.panel.cursorItem = L"rope";
         },
         0},
        {"a region with a find",
         [](SHintWorld& t) {
             t.RegionObject();
             t.region.Simple(L"find", L"coin");
         },
         1},
        {"an item use needs the tips of its item",
         [](SHintWorld& t) {
             t.level.Simple(L"push", L"oil");
             t.Hold(L"oil");
             // Known, but with an empty tips text. The next case differs only in that text and
             // turns the answer to 1.
             t.KnownPush(L"oil", L"");
         },
         0},
        {"an item use with tips",
         [](SHintWorld& t) {
             t.level.Simple(L"push", L"oil");
             t.Hold(L"oil");
             t.KnownPush(L"oil", L"t_oil");
         },
         1},
        {"an item on the second list only is no target",
         [](SHintWorld& t) {
             t.level.Simple(L"push", L"oil");
             t.KnownPush(L"oil", L"t_oil");
             // The item has its tips, yet it is not held. The hint button does accept an item from
             // this list, so the two answers can differ.
             t.panel.AddHog2Item(L"oil", 0, qmxmath::Vec3());
         },
         0},
        {"a region with an spush",
         [](SHintWorld& t) {
             t.RegionObject();
             t.region.Simple(L"spush", L"rope");
         },
         1},
        {"a region with an hpush only is no target",
         [](SHintWorld& t) {
             t.RegionObject();
             // The hint button would point at such a region, but this count leaves it out.
             t.region.Simple(L"hpush", L"lamp");
         },
         0},
        {"a mouse object clickable now", [](SHintWorld& t) { t.level.Simple(L"mouse", L"gull"); },
         1},
        {"a region object with tips",
         [](SHintWorld& t) { t.level.Simple(L"region", L"attic", false, 1, L"t_attic"); }, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SHintWorld world(&core);
        c.setup(world);
        EXPECT_EQ(world.level.CollectHintTargets(), c.result);
        // Counting targets must not mark anything, whatever the answer.
        EXPECT_TRUE(world.Shown().empty());
    }
}

}  // namespace
