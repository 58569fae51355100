// A level attaches exactly the regions its task record counts, with itself as parent, and
// enters them with itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Regions/BaseRegion.h"

namespace {

using action_test::CRecordingEpisod;
using action_test::CTestLevel;
using action_test::kLevelName;
using TNames = std::vector<std::wstring>;

// Notes the flags of each entry and then goes on into the real one, so the region still behaves as
// a CBaseRegion.
class CWatchedRegion : public CBaseRegion {
public:
    CWatchedRegion(qmxgame::CGameCore* core, const std::wstring& name) : CBaseRegion(core) {
        SetName(name);
    }
    int EnterBack(int flags) override {
        entries.push_back(flags);
        return CBaseRegion::EnterBack(flags);
    }
    std::vector<int> entries;
};

class LevelEntryTest : public ::testing::Test {
protected:
    LevelEntryTest() {
        CurrentUser = SUserInfo();
        qmxcore::CoreLog().ClearEntries();
        Logic = &logic;
        // The global list holds plain pointers to this fixture's members, so the destructor has to
        // empty it before they go.
        Regions = {&cellar, &loft};
    }
    ~LevelEntryTest() override {
        Regions.clear();
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    // These are the keys the level filed its regions under, which may differ in case from the
    // names the regions carry themselves.
    std::vector<std::wstring> RegionNames() {
        std::vector<std::wstring> names;
        for (const auto& entry : level.GetRegions())
            names.push_back(entry.first);
        return names;
    }

    qmxgame::CGameCore core;
    CLogic logic;
    CWatchedRegion cellar{&core, L"cellar"};
    CWatchedRegion loft{&core, L"Loft"};
    CTestLevel level{&core};
    CRecordingEpisod episod;
};

TEST_F(LevelEntryTest, AttachingListsTheCountedRegionsOnly) {
    auto& record = CurrentUser.LogicSaveInfo.SadanieInfos[kLevelName];
    // "LOFT" has to find the region named "Loft", "cellar" counts although its number is 0, and
    // "ghost_room" has no region in the list.
    record.RegionEnd = {{L"LOFT", 1}, {L"cellar", 0}, {L"ghost_room", 2}};
    // Both ways of giving the level its episode must leave the same regions, parent and episode
    // behind.
    for (bool attach : {true, false}) {
        SCOPED_TRACE(attach);
        CBaseBack& back = level;
        EXPECT_EQ(attach ? back.AttachEpisode(&episod, nullptr) : back.SetEpisode(&episod, nullptr),
                  1);
        // Unknown names are skipped silently; the store's spelling names the entry.
        EXPECT_EQ(RegionNames(), (TNames{L"LOFT", L"cellar"}));
        for (CWatchedRegion* region : {&cellar, &loft}) {
            EXPECT_EQ(region->GetParent(), &level);
            EXPECT_EQ(region->GetEpisod(), &episod);
        }
        EXPECT_FALSE(qmxcore::CoreLog().Contains(L"ghost_room"));
    }
    EXPECT_EQ(level.EnterBack(1), 1);
    // The level is entered with 1 but its regions with 0, and once each, although the level was
    // attached twice before.
    EXPECT_EQ(cellar.entries, std::vector<int>{0});
    EXPECT_EQ(loft.entries, std::vector<int>{0});
    EXPECT_EQ(level.GetRolikFade(), 1.0f);
}

TEST_F(LevelEntryTest, ALevelWithoutATaskRecordIsRefused) {
    EXPECT_EQ(level.AttachEpisode(&episod, nullptr), 0);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"No find info sadanies back Back_Test"));
    EXPECT_TRUE(level.GetRegions().empty());
    // So a chapter whose record names the level in another spelling (the chapter finds its
    // levels ignoring case, the level its record exactly) cannot start.
    CurrentUser.LogicSaveInfo.SadanieInfos[L"BACK_TEST"];
    CurrentUser.LogicSaveInfo.EpisodEnd = 1;
    Levels = {&level};
    // The first refusal left the same message in the log; without clearing it the last check would
    // pass whatever the chapter did.
    qmxcore::CoreLog().ClearEntries();
    CBaseEpisod chapter;
    EXPECT_FALSE(chapter.Init());
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"No find info sadanies back Back_Test"));
    // Levels is global and points at the fixture's level, which dies with this test.
    Levels.clear();
}

}  // namespace
