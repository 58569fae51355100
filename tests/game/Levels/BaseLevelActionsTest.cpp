// The level's part of the action runner: its actions under its name in the store, the
// offer of every action to its regions, region-addressed operations, Run Region and Run
// Hint.
#include <gtest/gtest.h>

#include "ActionTestScene.h"

namespace {

using action_test::ActionSceneTest;
using action_test::AddActions;
using action_test::AddRegionActions;
using action_test::CTestLevel;
using action_test::CTestRegion;
using TNames = std::vector<std::wstring>;

class BaseLevelActions : public ActionSceneTest {
protected:
    void SetUp() override {
        cellar.SetName(L"cellar_scene");
        attic.SetName(L"attic_scene");
        cellar.SetParent(&level);
        attic.SetParent(&level);
        level.GetRegions()[L"cellar"] = &cellar;
        level.GetRegions()[L"attic"] = &attic;
        level.GetRegions()[L"empty"] = nullptr;
        // Region modes come with the regions; here only their requests are recorded.
        level.recordModes = true;
    }
    CTestRegion cellar{&core};
    CTestRegion attic{&core};
};

TEST_F(BaseLevelActions, ActionsAreFoundUnderTheLevelsName) {
    AddActions(R"(<Action Name="a" Ret="0"><Open Type="Page" par1="p"/></Action>)");
    AddActions(R"(<Action Name="b"><Open Type="Page" par1="q"/></Action>)", L"Back_Other");
    SAction* found = nullptr;
    ASSERT_TRUE(level.FindAction(L"a", found));
    EXPECT_EQ(found, &action_test::LevelActions().at(L"a"));  // the stored record itself
    EXPECT_FALSE(level.FindAction(L"b", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(level.HasAction(L"a"));
    EXPECT_FALSE(level.HasAction(L"b"));
}

TEST_F(BaseLevelActions, EveryActionIsOfferedToTheRegionsFirst) {
    AddActions(R"(<Action Name="a"><Open Type="Page" par1="level"/></Action>)");
    EXPECT_EQ(Run(L"a"), 1);
    // Regions in name order; each answers through its hook (it has no such action).
    EXPECT_EQ(attic.hookCalls, TNames{L"a/0"});
    EXPECT_EQ(cellar.hookCalls, TNames{L"a/0"});
    EXPECT_EQ(CurrentUser.DiaryPages, TNames{L"level"});

    // A region that takes the action over: the level stops there.
    attic.hookAnswers[L"a"] = 0;
    cellar.hookCalls.clear();
    CurrentUser.DiaryPages.clear();
    EXPECT_EQ(Run(L"a"), 0);
    EXPECT_TRUE(cellar.hookCalls.empty());
    EXPECT_TRUE(CurrentUser.DiaryPages.empty());

    // A region that has the action itself runs it.
    attic.hookAnswers.clear();
    AddRegionActions(R"(<Action Name="a" Ret="0"><Open Type="Page" par1="attic"/></Action>)",
                     L"attic_scene");
    EXPECT_TRUE(level.HasAction(L"a"));
    EXPECT_EQ(Run(L"a"), 0);
    EXPECT_EQ(CurrentUser.DiaryPages, TNames{L"attic"});

    // A counted run stays with the level.
    AddActions(R"(<Action Name="counted" Ref="2"><Open Type="Page" par1="x"/></Action>)");
    attic.hookCalls.clear();
    EXPECT_EQ(Run(L"counted"), 0);
    EXPECT_TRUE(attic.hookCalls.empty());
}

TEST_F(BaseLevelActions, ActionsNobodyHasGoToTheLevelsHook) {
    level.hookAnswers[L"nowhere"] = 0;
    EXPECT_EQ(Run(L"nowhere"), 0);
    EXPECT_EQ(Run(L"nowhere", RUN_PROBE), 0);
    EXPECT_EQ(level.hookCalls, (TNames{L"nowhere/0", L"nowhere/4"}));
    // A region asks its hook in a normal run only: its probe of a name it lacks goes on.
    EXPECT_EQ(attic.hookCalls, (TNames{L"nowhere/0"}));
    // A region's 0 is the level's answer, and the level's hook is not asked.
    cellar.hookAnswers[L"region_only"] = 0;
    level.hookCalls.clear();
    EXPECT_EQ(Run(L"region_only"), 0);
    EXPECT_TRUE(level.hookCalls.empty());
    // A query with a pattern answers after the first region that matches it.
    AddRegionActions(R"(<Action Name="asked"><Open Type="Page" par1="p"/></Action>)",
                     L"attic_scene");
    SActionCommand pattern;
    level.hookCalls.clear();
    cellar.hookCalls.clear();
    EXPECT_EQ(Run(L"asked", RUN_QUERY, &pattern, 0), 1);
    EXPECT_TRUE(level.hookCalls.empty());
    EXPECT_TRUE(cellar.hookCalls.empty());
}

TEST_F(BaseLevelActions, RegionAddressedRuns) {
    AddActions(R"(<Action Name="a" Ret="0"><Open Type="Page" par1="level"/></Action>)");
    AddRegionActions(R"(<Action Name="a" Ret="0"><Open Type="Page" par1="cellar"/></Action>)",
                     L"cellar_scene");
    EXPECT_EQ(level.RunActionInRegion(L"", L"a", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_EQ(CurrentUser.DiaryPages, (TNames{L"cellar"}));  // the regions first
    CurrentUser.DiaryPages.clear();
    EXPECT_EQ(level.RunActionEInRegion(L"", L"a", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_EQ(CurrentUser.DiaryPages, (TNames{L"level"}));  // this level alone
    CurrentUser.DiaryPages.clear();
    EXPECT_EQ(level.RunActionEInRegion(L"cellar", L"a", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_EQ(CurrentUser.DiaryPages, (TNames{L"cellar"}));
    EXPECT_EQ(level.RunActionInRegion(L"nowhere", L"a", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_EQ(level.RunActionEInRegion(L"empty", L"a", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_EQ(level.RunActionInRegion(L"attic", L"x", RUN_NORMAL, nullptr, -1), 1);
    EXPECT_EQ(attic.hookCalls, (TNames{L"a/0", L"x/0"}));
}

TEST_F(BaseLevelActions, RegionAddressedObjectOperations) {
    level.AddObject(L"lamp", L"T_lamp");
    cellar.AddObject(L"lamp", L"T_lamp");
    const auto lamp = [](CBaseBack& scene) -> SRenderObject& {
        return scene.GetRenderObjects()[0];
    };

    level.SetObjVisibleInRegion(L"cellar", L"lamp", 0, L"", 0);
    level.SetObjUpdateInRegion(L"cellar", L"lamp", 0);
    level.SetObjRender2DInRegion(L"cellar", L"lamp", 1);
    level.SetObjTopRenderInRegion(L"cellar", L"lamp", 1);
    level.SetObjTriVisibleInRegion(L"cellar", L"T_lamp", 1);
    EXPECT_EQ(lamp(cellar).Visible, 0);
    EXPECT_EQ(lamp(cellar).Update, 0);
    EXPECT_EQ(lamp(cellar).Render2D, 1);
    EXPECT_EQ(lamp(cellar).RenderKind, 2);
    EXPECT_EQ(lamp(cellar).Clickable, 1);
    EXPECT_FALSE(level.IsObjVisibleInRegion(L"cellar", L"lamp"));
    EXPECT_FALSE(level.IsObjUpdateInRegion(L"cellar", L"lamp"));
    EXPECT_TRUE(level.IsObjTriVisibleInRegion(L"cellar", L"T_lamp"));
    EXPECT_TRUE(level.IsObjVisibleInRegion(L"", L"lamp"));
    EXPECT_FALSE(level.IsObjTriVisibleInRegion(L"", L"T_lamp"));

    // The empty name is the level itself; an unknown region is nothing.
    level.SetObjVisibleMaskInRegion(L"", L"lam", 0, L"", 0, 0, 0);
    level.SetObjTriVisibleMaskInRegion(L"", L"T_lam", 1, 0, 0);
    level.SetObjUpdateInRegion(L"", L"lamp", 0);
    EXPECT_EQ(lamp(level).Update, 0);
    level.SetObjVisibleInRegion(L"attic", L"lamp", 0, L"", 0);
    level.SetObjVisibleInRegion(L"empty", L"lamp", 0, L"", 0);
    level.SetObjTriVisibleMaskInRegion(L"nowhere", L"T_lam", 1, 0, 0);
    EXPECT_FALSE(level.IsObjVisibleInRegion(L"nowhere", L"lamp"));
    EXPECT_FALSE(level.IsObjUpdateInRegion(L"empty", L"lamp"));
    EXPECT_EQ(lamp(level).Visible, 1);

    // A region (a scene with a parent) hands these to its level.
    CBaseBack closeUp(&core);
    closeUp.SetParent(&level);
    EXPECT_TRUE(closeUp.IsObjVisibleInRegion(L"", L"lamp"));
    closeUp.SetObjUpdateInRegion(L"cellar", L"lamp", 1);
    EXPECT_EQ(lamp(cellar).Update, 1);
}

TEST_F(BaseLevelActions, RunRegionOpensOrOnlyNamesTheRegion) {
    AddActions(R"(<Action Name="mc_region_shed">
                    <Run Type="Region" par1="Region_Shed" par2="shed_door" par_i1="1" par_i3="1"/>
                  </Action>)");
    // A probe only names the region, for the hint search.
    EXPECT_EQ(Run(L"mc_region_shed", RUN_PROBE), 1);
    EXPECT_EQ(level.GetQueriedRegionName(), L"Region_Shed");
    EXPECT_TRUE(level.GetRecordedCalls().empty());
    EXPECT_TRUE(level.GetOpenerName().empty());

    EXPECT_EQ(Run(L"mc_region_shed"), 1);
    EXPECT_EQ(level.GetOpenerName(), L"shed_door");
    EXPECT_EQ(level.GetRecordedCalls(), TNames{L"OpenRegion(Region_Shed, 0, 1, 1, 1)"});

    level.regionOpens = true;
    SActionCommand open;
    open.verb = AV_Run;
    open.type = AT_Region;
    open.par1 = L"Region_Loft";
    open.par_i2 = 1;
    level.ExecuteCommand(open, RUN_NORMAL, 1);
    EXPECT_EQ(level.GetRecordedCalls(),
              (TNames{L"OpenRegion(Region_Shed, 0, 1, 1, 1)",
                      L"OpenRegion(Region_Loft, 1, 0, 0, 0)", L"PushMode(4, 0)"}));
    EXPECT_EQ(level.GetOpenerName(), L"shed_door");  // an empty opener leaves it

    // Delayed, it opens when due; a flush does not open it.
    open.time = 1.0f;
    level.ExecuteCommand(open, RUN_NORMAL, 1);
    EXPECT_EQ(level.GetRecordedCalls().size(), 3u);
    level.UpdateDelayedCommands(1.0f);
    EXPECT_EQ(level.GetRecordedCalls().size(), 5u);
    level.ExecuteCommand(open, RUN_NORMAL, 1);
    level.FlushDelayedCommands();
    EXPECT_EQ(level.GetRecordedCalls().size(), 5u);
}

TEST_F(BaseLevelActions, RunHintPointsAtTheObjectOrItsClickMesh) {
    const struct {
        const wchar_t* name;
        TNames calls;
    } cases[] = {
        {L"obj", {L"PointHintAt(0, 0, 0)"}},
        {L"T_gate", {L"PointHintAt(1, 0, 0)"}},
        {L"nothing", {}},
    };
    for (const auto& c : cases) {
        CTestLevel scene(&core);
        scene.AddObject(L"obj");
        scene.AddObject(L"", L"T_gate");
        SActionCommand hint;
        hint.verb = AV_Run;
        hint.type = AT_Hint;
        hint.par1 = c.name;
        scene.ExecuteCommand(hint, RUN_NORMAL, 1);
        EXPECT_EQ(scene.GetRecordedCalls(), c.calls) << c.name;
        scene.ExecuteCommand(hint, RUN_PROBE, 1);
        EXPECT_EQ(scene.GetRecordedCalls(), c.calls) << c.name;
    }
}

}  // namespace
