// Items of the episode: what the player is given, what the profile keeps, items used from
// the panel and the panel's item combinations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "qmxgame/BaseGeometryObject.h"

namespace {

using testing_support::SceneTestData;

// Both overrides replace the base's work with note-taking, so a test sees the exact arguments the
// episode passed on and nothing of the panel's own behaviour.
class CItemPanel : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    void AddItem(const std::wstring& item, const std::wstring& source, int flag1,
                 int flag2) override {
        // Item and flags share one string, "oil_can/0/0" for instance, so a single vector
        // comparison checks the items, both flags and the order. The source goes to a second list
        // at the same index.
        items.push_back(item + L"/" + std::to_wstring(flag1) + L"/" + std::to_wstring(flag2));
        sources.push_back(source);
    }
    bool ShowPredmetMenu(const std::wstring& item) override {
        shown.push_back(item);
        return true;
    }
    std::vector<std::wstring> items;
    std::vector<std::wstring> sources;
    std::vector<std::wstring> shown;
};

// The episode's own runner lands elsewhere; here it only says what it was asked to run.
class CRunRecordingEpisod : public CBaseEpisod {
public:
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override {
        runs.push_back(name + L"/" + std::to_wstring(type) + L"/" + std::to_wstring(mask) +
                       (pattern == nullptr ? L"/none" : L"/pattern"));
        // Neither 0 nor 1, so a caller that hands the runner's result on can be told from one that
        // makes up its own answer.
        return 7;
    }
    std::vector<std::wstring> runs;
};

class BaseEpisodItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        level.SetCallRecording(true);
        // The global points at a fixture member. TearDown has to clear it, because the members are
        // destroyed after TearDown returns.
        Logic = &logic;
        ASSERT_EQ(level.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        level.SetName(L"Back_Wharf.xml");
        episod.Backs = {&level};
        episod.CurrentBack = &level;
        SPredmetInfo oilCan;
        // A count other than 0 or 1 shows that the profile takes its number from this list.
        oilCan.Count = 3;
        logic.PushPredmets[L"oil_can"] = oilCan;
        // Each of the three lists holds a different item, so a test can tell which list an item
        // has to be in to be kept.
        logic.FindPredmets[L"anchor"] = SFindPredmetInfo();
        logic.FreePredmets[L"shell"] = SPredmetInfo();
    }
    void TearDown() override {
        Logic = nullptr;
        GamePanel = nullptr;
    }
    // Counts exact matches instead of answering yes or no, so an item queued twice shows up as 2.
    int MenuCalls(const std::wstring& item) const {
        int count = 0;
        for (const std::wstring& queued : level.GetItemMenuQueue())
            count += queued == item ? 1 : 0;
        return count;
    }
    // The pointer leads into the profile's own vector, so use it before the inventory changes. An
    // item that is not there gives nullptr.
    static const SInventoryItem* Inventory(const std::wstring& name) {
        for (const SInventoryItem& item : CurrentUser.Inventory)
            if (item.Name == name)
                return &item;
        return nullptr;
    }

    SceneTestData data;
    CLogic logic;
    // The order of these members matters: the core is built before the level and the panel that
    // take it, and the episode goes away before the level it points to.
    CBaseBack level{&data.core};
    CRunRecordingEpisod episod;
    CItemPanel panel{&data.core, nullptr};
};

TEST_F(BaseEpisodItemsTest, ItemMenuTargetQueuesThePopUpOnlyWithABackOnScreen) {
    GamePanel = &panel;
    episod.Mode = EM_Map;
    episod.AddPredmet(L"oil_can", L"PREDMET_MENU");
    EXPECT_EQ(MenuCalls(L"oil_can"), 1);
    EXPECT_EQ(panel.shown, std::vector<std::wstring>{L"oil_can"});
    EXPECT_EQ(level.GetModeType(), 6);
    EXPECT_TRUE(panel.items.empty());

    // In a cut-scene there is no scene to show the pop-up in, and the panel is not asked.
    episod.Mode = EM_Rolik;
    // The target is in lower case this time and is still taken for the menu: any other target
    // would have reached the panel even in this mode.
    episod.AddPredmet(L"oil_can", L"predmet_menu");
    // Still the one entry from the first call, since the queue is not cleared between the two.
    EXPECT_EQ(MenuCalls(L"oil_can"), 1);
    EXPECT_TRUE(panel.items.empty());
}

TEST_F(BaseEpisodItemsTest, OtherTargetsGoToThePanelWithTheirSource) {
    ASSERT_EQ(level.Load(1), 1);
    episod.Mode = EM_Level;
    // No panel: nothing to add to, and no crash.
    episod.AddPredmet(L"oil_can", L"S_brass_key");

    GamePanel = &panel;
    episod.AddPredmet(L"oil_can", L"p_menu");
    episod.AddPredmet(L"shell", L"");
    episod.Mode = EM_Rolik;
    // A cut-scene holds back only the menu target. This item goes to the panel and makes the third
    // entry below.
    episod.AddPredmet(L"shell", L"S_brass_key");
    EXPECT_EQ(panel.items, (std::vector<std::wstring>{L"oil_can/0/0", L"shell/0/0", L"shell/0/0"}));
    // The panel is told where the item comes from, as the command named it.
    EXPECT_EQ(panel.sources, (std::vector<std::wstring>{L"p_menu", L"", L"S_brass_key"}));
    EXPECT_EQ(MenuCalls(L"oil_can") + MenuCalls(L"shell"), 0);
}

TEST_F(BaseEpisodItemsTest, OnlyPushItemsAreKeptInTheProfile) {
    // AddPredmet writes to the profile by itself: there is no panel here and SavePredmet has not
    // been called yet.
    episod.AddPredmet(L"oil_can", L"predmet_menu");
    ASSERT_NE(Inventory(L"oil_can"), nullptr);
    EXPECT_EQ(Inventory(L"oil_can")->Count, 3);

    // One find item, one free item, the push item in the wrong case and a name in no list: none
    // may add an entry, so the size stays 1.
    for (const wchar_t* other : {L"anchor", L"shell", L"OIL_CAN", L"unknown"})
        episod.SavePredmet(other);
    EXPECT_EQ(CurrentUser.Inventory.size(), 1u);

    Logic = nullptr;
    // The entry saved above has to go first, or the check could not show that saving without Logic
    // adds nothing.
    CurrentUser.Inventory.clear();
    episod.SavePredmet(L"oil_can");
    EXPECT_TRUE(CurrentUser.Inventory.empty());
}

TEST_F(BaseEpisodItemsTest, UsedItemRunsItsPanelActionWithABackOnScreen) {
    episod.Mode = EM_Level;
    EXPECT_EQ(episod.OnItemUsed(L"oil_can"), 7);
    // The action's name is "gpanel_clear_p_" followed by the item. It runs with type 0, mask -1
    // and no pattern.
    EXPECT_EQ(episod.runs, std::vector<std::wstring>{L"gpanel_clear_p_oil_can/0/-1/none"});

    episod.runs.clear();
    episod.Mode = EM_MiniGame;
    EXPECT_EQ(episod.OnItemUsed(L"oil_can"), 0);
    EXPECT_TRUE(episod.runs.empty());
}

TEST_F(BaseEpisodItemsTest, PanelCombinationsComeFromTheActionStore) {
    std::wstring partner = L"stale";
    EXPECT_FALSE(episod.HasPanelActionFor(L"lamp", partner));
    EXPECT_FALSE(episod.HasPanelAction(L"lamp"));

    // The action is empty because only its name counts: the prefix "gpanel_mc_", then the two
    // items with "_" between them. Asking for either item gives the other as partner.
    CurrentUser.LogicSaveInfo.ActionStore.Actions[L"gpanel_mc_oilcan_lamp"] = SAction();
    EXPECT_TRUE(episod.HasPanelActionFor(L"lamp", partner));
    EXPECT_EQ(partner, L"oilcan");
    EXPECT_TRUE(episod.HasPanelActionFor(L"oilcan", partner));
    EXPECT_EQ(partner, L"lamp");
    EXPECT_FALSE(episod.HasPanelActionFor(L"match", partner));
    // A failed search empties the partner, so "lamp" from the call before does not linger.
    EXPECT_EQ(partner, L"");

    EXPECT_TRUE(episod.HasPanelAction(L"lamp"));
    EXPECT_FALSE(episod.HasPanelAction(L"match"));
    // An empty item never has an action.
    EXPECT_FALSE(episod.HasPanelAction(L""));
}

TEST_F(BaseEpisodItemsTest, ReplaceItemsAreTheListedOnesExactly) {
    // The search goes through the listed values and respects case. The key "rope" is only the name
    // of the list.
    logic.ReplacePredmets[L"rope"] = {L"rope_short", L"rope_long"};
    EXPECT_TRUE(episod.IsReplacePredmet(L"rope_long"));
    EXPECT_FALSE(episod.IsReplacePredmet(L"ROPE_LONG"));
    EXPECT_FALSE(episod.IsReplacePredmet(L"rope")) << "the list's own name is not listed";
    Logic = nullptr;
    EXPECT_FALSE(episod.IsReplacePredmet(L"rope_long"));
}

}  // namespace
