// The map's location table, its flags, the current location and the route search, driven
// headless with an episode double whose backs say whether they have something to do.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <set>
#include <string>
#include <vector>

#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"
#include "support/MapDoubles.h"

namespace {

using testing_support::CMapBackDouble;
using testing_support::CMapEpisodDouble;

// A map whose backs answer from a set of location names with something to do.
class CMapDouble : public CMap {
public:
    using CMap::CMap;
    // Holds bare location names such as Hut, without the .xml that a back's own name carries.
    // While it is empty, no back reports work.
    std::set<std::wstring> busy;

protected:
    int BackHasHintTargets(CBaseBack* back) override {
        // Back names end in .xml, so the last four characters are cut before the lookup: Hut.xml
        // has 7 characters, the first 3 are kept, and Hut is searched for in busy. The back must
        // not be null here.
        const std::wstring name = back->GetName();
        return busy.count(name.substr(0, name.size() - 4)) ? 1 : 0;
    }
};

// Builds a new map and episode for each test. The user profile and the log are globals that
// outlive the fixture, so they are reset around the test body.
class MapLocations : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentUser = SUserInfo{};
        // The warning check in the hundred-level test looks at the whole log, so entries left by
        // an earlier test would make it pass wrongly.
        qmxcore::CoreLog().ClearEntries();
    }
    // Deletes the backs but leaves their pointers in the vector. A test that calls this in
    // mid-body must clear episod.backs before going on, or the fixture's own TearDown would delete
    // the same backs again.
    void TearDown() override {
        for (CBaseBack* back : episod.backs) {
            delete back;
        }
        CurrentUser = SUserInfo{};
    }
    void Read(const std::string& xml) {
        TiXmlDocument document;
        // A failed assertion returns from this helper only. The calling test carries on with
        // whatever table the map had before.
        ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"Map.xml"));
        map.ReadLocations(document.RootElement());
    }
    // Every named location gets a back in the episode; the opened list names them all.
    void OpenAll() {
        // Needs Read first, since it walks the table. It appends in table order and does not empty
        // the lists, so position i in the opened list matches location i when the list started
        // empty.
        for (const SMapLocation& loc : map.GetLocations()) {
            CurrentUser.MapLocations.push_back(loc.Name);
            episod.backs.push_back(new CMapBackDouble(&core, loc.Name));
        }
    }
    // Needs the backs made by OpenAll. If no back has the name, the episode's current back stays
    // as it was.
    void StandIn(const std::wstring& name) {
        for (CBaseBack* back : episod.backs) {
            if (back->GetName() == name + L".xml") {
                episod.current = back;
            }
        }
    }
    const SMapLocation& At(const std::wstring& name) {
        for (const SMapLocation& loc : map.GetLocations()) {
            if (loc.Name == name) {
                return loc;
            }
        }
        // Static, so the reference returned on a miss stays valid. The test is marked as failed
        // but can run on with a default entry.
        static SMapLocation none;
        ADD_FAILURE() << "no location";
        return none;
    }

    // Declared before the map, which takes its address, so it is built first and destroyed last.
    // The backs that point to it are deleted earlier, in TearDown.
    qmxgame::CGameCore core;
    CMapDouble map{&core, nullptr};
    CMapEpisodDouble episod;
};

TEST_F(MapLocations, LevelElementsGiveModelNamesDefaultsAndNeighbours) {
    Read(R"(<Map>
      <Level Name="Pier" StrModel="PierMark" AtionBackOpen="Pier"><Model Name="PierBig"/></Level>
      <Level Name="Hut" StrModel="HutMark"/>
      <Level Name="Cellar" StrModel="CellarMark"><InMap Value="0"/><Model Name="X"/>
        <Sosed Name="Early" Portal="p0"/><ParentBack Name="Hut"/>
        <Sosed Name="Hut" Portal="up"/><Sosed Portal="nameless"/><Sosed Name="portalless"/>
      </Level>
      <Level Name="Isle"><Bonus Value="3"/></Level>
    </Map>)");
    const std::vector<SMapLocation>& locs = map.GetLocations();
    ASSERT_EQ(locs.size(), 4u);
    struct Row {
        std::wstring name, model, action, parent, path;
        int bonus, inMap;
    };
    // Expected values in document order. Pier's Model child wins over its StrModel, Hut keeps its
    // StrModel, and Isle, which has neither, falls back to its own name. Without the elements,
    // InMap is 1 and Bonus is 0.
    const Row rows[] = {
        {L"Pier", L"PierBig", L"Pier", L"", L"Data\\Level\\Pier.xml", 0, 1},
        {L"Hut", L"HutMark", L"", L"", L"Data\\Level\\Hut.xml", 0, 1},
        // Not drawn on the map, so its Model child does not replace the name.
        {L"Cellar", L"CellarMark", L"", L"Hut", L"Data\\Level\\Cellar.xml", 0, 0},
        {L"Isle", L"Isle", L"", L"", L"Data\\Level\\Isle.xml", 3, 1},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(locs[i].Name, rows[i].name);
        EXPECT_EQ(locs[i].ModelName, rows[i].model);
        EXPECT_EQ(locs[i].AtionBackOpen, rows[i].action);
        EXPECT_EQ(locs[i].ParentBack, rows[i].parent);
        EXPECT_EQ(locs[i].LevelPath, rows[i].path);
        EXPECT_EQ(locs[i].Bonus, rows[i].bonus);
        EXPECT_EQ(locs[i].InMap, rows[i].inMap);
        EXPECT_EQ(locs[i].Hover, -1.0f);
        // Reading the table sets none of the three state flags. They come from the profile and the
        // episode, and UpdateLocations works them out later.
        EXPECT_EQ(locs[i].Known + locs[i].HasActions + locs[i].Current, 0);
    }
    // Links before the parent are not read; missing attributes give empty strings.
    ASSERT_EQ(locs[2].Neighbours.size(), 3u);
    // Cellar has four Sosed elements. Early stands before ParentBack and drops out, so Hut moves
    // to index 0 and the other two follow in document order.
    EXPECT_EQ(locs[2].Neighbours[0].Name, L"Hut");
    EXPECT_EQ(locs[2].Neighbours[0].Portal, L"up");
    EXPECT_EQ(locs[2].Neighbours[1].Name, L"");
    EXPECT_EQ(locs[2].Neighbours[1].Portal, L"nameless");
    EXPECT_EQ(locs[2].Neighbours[2].Name, L"portalless");
    EXPECT_EQ(locs[2].Neighbours[2].Portal, L"");
    EXPECT_TRUE(locs[0].Neighbours.empty());
}

TEST_F(MapLocations, LoadingTheWindowReadsTheTable) {
    const std::string xml = R"(<Map><Level Name="Pier"/><Level Name="Hut"/></Map>)";
    TiXmlDocument document;
    ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"Map.xml"));
    // The other tests fill the table through ReadLocations directly. This one goes through Load,
    // so it shows that opening the window's XML fills the same table.
    EXPECT_GE(map.Load(document.RootElement(), L"", 9, 0), 0);
    ASSERT_EQ(map.GetLocations().size(), 2u);
    EXPECT_EQ(map.GetLocations()[1].Name, L"Hut");
}

TEST_F(MapLocations, MoreThanAHundredLevelsAreCutWithAWarning) {
    std::string xml = "<Map>";
    // Makes L0 to L104. The first 100 are kept, so the last entry is L99 and the five from L100 on
    // are dropped.
    for (int i = 0; i < 105; ++i) {
        xml += "<Level Name=\"L" + std::to_string(i) + "\"/>";
    }
    Read(xml + "</Map>");
    EXPECT_EQ(map.GetLocations().size(), 100u);
    EXPECT_EQ(map.GetLocations().back().Name, L"L99");
    bool warned = false;
    for (const auto& entry : qmxcore::CoreLog().Entries()) {
        warned |= entry.severity == qmxcore::ELogSeverity::Warning;
    }
    EXPECT_TRUE(warned);
}

TEST_F(MapLocations, ShownFollowsTheGameModeAgainstBonus) {
    Read(R"(<Map><Level Name="Main"/><Level Name="Extra"><Bonus Value="1"/></Level></Map>)");
    struct Row {
        int mode, mainShown, extraShown;
    };
    // Only mode 2 swaps the two sets. Modes 0, 1 and -1 all show the location with no bonus and
    // hide the one with Bonus 1.
    for (const Row& row : {Row{0, 1, 0}, Row{1, 1, 0}, Row{-1, 1, 0}, Row{2, 0, 1}}) {
        SCOPED_TRACE(row.mode);
        CurrentUser.GamePart = row.mode;
        // Shown depends on the profile and the table alone, so no episode is needed. The mode has
        // to be set before this call, because the flag is stored and not worked out on reading.
        map.UpdateLocations(nullptr);
        EXPECT_EQ(At(L"Main").Shown, row.mainShown);
        EXPECT_EQ(At(L"Extra").Shown, row.extraShown);
    }
}

TEST_F(MapLocations, KnownAndCurrentMatchWholeNamesOnly) {
    Read(R"(<Map><Level Name="Pier"/><Level Name="Hut"/><Level Name="Mill"/></Map>)");
    CurrentUser.MapLocations = {L"Pier", L"hut"};
    CurrentUser.MapCurrentLocation = L"MILL";
    map.UpdateLocations(nullptr);
    EXPECT_EQ(At(L"Pier").Known, 1);
    EXPECT_EQ(At(L"Hut").Known, 0);
    EXPECT_EQ(At(L"Mill").Current, 0);
    CurrentUser.MapCurrentLocation = L"Mill";
    // Known and Current are stored in the table, so a change to the profile shows in them only
    // after another update.
    map.UpdateLocations(nullptr);
    EXPECT_EQ(At(L"Mill").Current, 1);
    EXPECT_TRUE(map.IsLocationKnown(L"Pier"));
    EXPECT_FALSE(map.IsLocationKnown(L"pier"));
}

// Actions two parent levels down reach the marked location, whichever order the table has.
TEST_F(MapLocations, ActionsCarryUpTwoParentLevelsInAnyOrder) {
    // The first table lists parents before children, the second children before parents. A single
    // forward pass that hands marks to the parent would do for the second, but in the first it
    // would reach Deep after Mid and leave Top unmarked.
    const std::string orders[] = {
        R"(<Map><Level Name="Top"/><Level Name="Mid"><InMap Value="0"/><ParentBack Name="Top"/></Level>
           <Level Name="Deep"><InMap Value="0"/><ParentBack Name="Mid"/></Level><Level Name="Other"/></Map>)",
        R"(<Map><Level Name="Deep"><InMap Value="0"/><ParentBack Name="Mid"/></Level>
           <Level Name="Mid"><InMap Value="0"/><ParentBack Name="Top"/></Level><Level Name="Other"/><Level Name="Top"/></Map>)",
    };
    for (const std::string& xml : orders) {
        // Starts over for each table inside one test. The clear between the two calls drops the
        // pointers to the backs just deleted.
        TearDown();
        episod.backs.clear();
        SetUp();
        Read(xml);
        OpenAll();
        map.busy = {L"Deep"};
        // Keeps the current location out of the chain. Since Deep has work, Other must not get the
        // mark that the current location receives when nothing else has any.
        CurrentUser.MapCurrentLocation = L"Other";
        map.UpdateLocations(&episod);
        EXPECT_EQ(At(L"Deep").HasActions, 1);
        EXPECT_EQ(At(L"Mid").HasActions, 1);
        EXPECT_EQ(At(L"Top").HasActions, 1);
        EXPECT_EQ(At(L"Other").HasActions, 0);
    }
}

TEST_F(MapLocations, UnopenedBacksAndNothingToDoMarkTheCurrentLocation) {
    Read(R"(<Map><Level Name="Pier"/><Level Name="Hut"/></Map>)");
    OpenAll();
    // Overwrites the list OpenAll filled, so Hut still has a back in the episode but no longer
    // counts as opened.
    CurrentUser.MapLocations = {L"Pier"};
    CurrentUser.MapCurrentLocation = L"Pier";
    map.busy = {L"Hut"};  // not opened: does not count
    map.UpdateLocations(&episod);
    EXPECT_EQ(At(L"Hut").HasActions, 0);
    EXPECT_EQ(At(L"Pier").HasActions, 1);
}

TEST_F(MapLocations, SetCurrentLocationPassesUnmarkedLocationsToTheirParents) {
    Read(R"(<Map><Level Name="Top"/>
      <Level Name="Mid"><InMap Value="0"/><ParentBack Name="Top"/></Level>
      <Level Name="Deep"><InMap Value="0"/><ParentBack Name="Mid"/></Level>
      <Level Name="LoopA"><InMap Value="0"/><ParentBack Name="LoopB"/></Level>
      <Level Name="LoopB"><InMap Value="0"/><ParentBack Name="LoopA"/></Level>
      <Level Name="Self"><InMap Value="0"/><ParentBack Name="Self"/></Level>
      <Level Name="Dangling"><InMap Value="0"/><ParentBack Name="Nowhere"/></Level></Map>)");
    struct Row {
        const wchar_t* path;
        const wchar_t* expected;
    };
    // Deep climbs through Mid to Top, the first one drawn on the map. The lower-case top matches
    // no entry. The two loops and the missing parent never reach a drawn location, so the search
    // must end and leave the profile alone.
    const Row rows[] = {
        {L"Data\\Level\\Top.xml", L"Top"},    {L"Data\\Level\\Deep.xml", L"Top"},
        {L"Data\\Level\\top.xml", L"Start"},  {L"Data\\Level\\LoopA.xml", L"Start"},
        {L"Data\\Level\\Self.xml", L"Start"}, {L"Data\\Level\\Dangling.xml", L"Start"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.path)));
        // Start is not in the table, so finding it afterwards proves that nothing was written, not
        // that the same name was written again.
        CurrentUser.MapCurrentLocation = L"Start";
        map.SetCurrentLocation(row.path);
        EXPECT_EQ(CurrentUser.MapCurrentLocation, row.expected);
    }
    CurrentUser.MapCurrentLocation = L"Start";
    map.SetCurrentLocationByName(L"LoopB");
    EXPECT_EQ(CurrentUser.MapCurrentLocation, L"Start");
}

// A -- B -- C -- D in a line, E beside A but never opened, F named by a link but absent.
constexpr const char* kChain = R"(<Map>
  <Level Name="A"><Sosed Name="E" Portal="toE"/><Sosed Name="F" Portal="toF"/><Sosed Name="B" Portal="toB"/></Level>
  <Level Name="B"><Sosed Name="A" Portal="back"/><Sosed Name="C" Portal="toC"/></Level>
  <Level Name="C"><Sosed Name="B" Portal="back"/><Sosed Name="D" Portal="toD"/></Level>
  <Level Name="D"><Sosed Name="C" Portal="back"/></Level>
  <Level Name="E"><Sosed Name="A" Portal="back"/></Level>
</Map>)";

TEST_F(MapLocations, RoutesLeadToTheNearestOpenedLocationWithActions) {
    // The portal is the one to take out of the start, and steps counts the locations passed on the
    // way. From A to D the route passes B and C, so steps is 2, while the neighbour B gives 0.
    struct Row {
        std::set<std::wstring> busy;
        std::wstring portal;
        int steps;
        std::wstring target;
    };
    const Row rows[] = {
        {{L"B"}, L"toB", 0, L"B"},
        {{L"C"}, L"toB", 1, L"C"},
        {{L"D"}, L"toB", 2, L"D"},
        {{L"C", L"D"}, L"toB", 1, L"C"},
        // E has actions but is not opened; the start itself is never the target.
        {{L"E", L"A", L"D"}, L"toB", 2, L"D"},
    };
    for (const Row& row : rows) {
        TearDown();
        episod.backs.clear();
        SetUp();
        Read(kChain);
        OpenAll();
        // The opened list follows the table order A, B, C, D, E, so index 4 is E. Its back stays
        // in the episode.
        CurrentUser.MapLocations.erase(CurrentUser.MapLocations.begin() + 4);  // E
        CurrentUser.MapCurrentLocation = L"A";
        StandIn(L"A");
        map.busy = row.busy;
        SCOPED_TRACE(testing::PrintToString(row.target));
        // No UpdateLocations call comes before this, so the search has to take in the current busy
        // set by itself. A's links to E and F come first in the table but must not be chosen.
        EXPECT_EQ(map.FindRoute(&episod), row.portal);
        EXPECT_EQ(map.GetRouteSteps(), row.steps);
        ASSERT_GE(map.GetTargetLocation(), 0);
        EXPECT_EQ(map.GetLocations()[map.GetTargetLocation()].Name, row.target);
    }
}

// A search that cannot start clears the last route instead of leaving a stale target.
TEST_F(MapLocations, NoStartOrNoTargetClearsTheLastRoute) {
    Read(kChain);
    OpenAll();
    CurrentUser.MapCurrentLocation = L"A";
    map.busy = {L"D"};
    StandIn(L"A");
    // Sets up a real route first, so that the checks below have a target and a step count to see
    // cleared.
    EXPECT_EQ(map.FindRoute(&episod), L"toB");
    EXPECT_EQ(map.GetRouteSteps(), 2);

    // Its name is not in the table, so the search has no start. It lives on the stack and is not
    // added to episod.backs, which TearDown deletes.
    CMapBackDouble stranger(&core, L"Elsewhere");
    episod.current = &stranger;
    EXPECT_EQ(map.FindRoute(&episod), L"");
    EXPECT_EQ(map.GetRouteSteps(), 0);
    EXPECT_EQ(map.GetTargetLocation(), -1);

    episod.current = nullptr;
    EXPECT_EQ(map.FindRoute(&episod), L"");
    EXPECT_EQ(map.FindRoute(nullptr), L"");
    EXPECT_EQ(map.GetTargetLocation(), -1);

    // Gives the search a valid start again, so the empty answer below comes from the lack of a
    // target.
    StandIn(L"A");
    map.busy.clear();  // only the current location is marked, and it is the start
    EXPECT_EQ(map.FindRoute(&episod), L"");
    EXPECT_EQ(map.GetRouteSteps(), 0);
    EXPECT_EQ(map.GetTargetLocation(), -1);
}

}  // namespace

namespace {

// Reports a fixed number of hint targets, so the map's own question to a back can be tested
// without a real level.
class CBackWithTargets : public CMapBackDouble {
public:
    CBackWithTargets(qmxgame::CGameCore* core, int targets)
        : CMapBackDouble(core, L"Back_Any"), mTargets(targets) {}
    int CollectHintTargets() override { return mTargets; }

private:
    int mTargets;
};

// Opens up the protected BackHasHintTargets of CMap itself, which CMapDouble replaces and the
// tests above therefore do not reach.
class CMapAskingBacks : public CMap {
public:
    using CMap::CMap;
    int Ask(CBaseBack* back) { return BackHasHintTargets(back); }
};

// A location is marked by what its level says it has left to do, not by a fixed answer.
TEST(MapHintTargets, ALocationAsksItsLevelForWorkLeft) {
    qmxgame::CGameCore core;
    CMapAskingBacks map(&core, nullptr);
    CBackWithTargets busy(&core, 1);
    CBackWithTargets idle(&core, 0);
    EXPECT_EQ(map.Ask(&busy), 1);
    EXPECT_EQ(map.Ask(&idle), 0);
    // A location may have no back to ask. That counts as no work left.
    EXPECT_EQ(map.Ask(nullptr), 0);
}

}  // namespace
