/*
 * Checks the player record: its defaults, what Clear and copying preserve, the inventory, the
 * unlock lists, and the object records of levels and regions. Played supplies a record filled with
 * values unlike the defaults, which the tests of Clear and of copying compare through the
 * SUserInfoFields base. The accessor tests go through the public calls and then look into
 * BackSaveInfos, where a level holds its own records and a map of regions. Much of what they fix
 * is creation: which calls insert a level, a region or a record, and which leave the maps as they
 * were.
 */
#include "Player/SUserInfo.h"

#include <gtest/gtest.h>

namespace {

// Values are chosen to differ from the defaults, so a field that Clear or a copy forgets shows up
// in a comparison. That is why CasualHints and MapShowActions are 0 here: both default to 1.
SUserInfo Played() {
    SUserInfo u;
    u.Name = L"Anna";
    u.StepName = L"Step_003";
    u.EpisodName = L"Ep2";
    u.LogicSaveInfo.EpisodName = L"Ep2";
    u.LogicSaveInfo.CurrentBack = L"Back_1";
    u.LogicSaveInfo.EpisodEnd = 2;
    u.SetBackVisible(L"Back_1", L"door", nullptr, 1);
    u.SetInventoryItem(L"Key", 1);
    u.Counters[L"c"] = 3;
    u.SoundVolume = 0.5f;
    u.CasualHints = 0;
    u.Width = 1024;
    u.AfterHogItem = L"lamp";
    u.Back19RolikFlag = 1;
    u.DiaryPages = {L"p1"};
    u.DiaryPosition = 1;
    u.MapLocations = {L"m1"};
    u.MapCurrentLocation = L"m1";
    u.Scrolls = {4};
    u.PendingRolik = L"r1";
    u.Difficulty = 2;
    u.GhostCount = 3;
    u.Reserved = 1;
    u.MapHintState = 2;
    u.MapOpened = 1;
    u.MapShowActions = 0;
    u.HintTimer = 10.0f;
    u.HogHintTimer = 5.0f;
    u.SkipTimer = 2.0f;
    u.BonusOpened = 1;
    u.GamePart = 1;
    u.Completions = 1;
    u.WinShown = 2;
    u.MusicIndex = 2;
    u.MusicVolume = 0.3f;
    u.MusicReplayTime = 210.0f;
    u.PassedMiniGames = {L"mg1"};
    u.SeenRoliki = {L"intro"};
    return u;
}

TEST(SUserInfo, Defaults) {
    const SUserInfo u;
    EXPECT_EQ(u.SoundVolume, 1.0f);
    EXPECT_EQ(u.EffectVolume, 1.0f);
    EXPECT_EQ(u.MusikVolume, 1.0f);
    EXPECT_EQ(u.CasualHints, 1);
    EXPECT_EQ(u.MapShowActions, 1);
    EXPECT_EQ(u.MapShowMorphs, 1);
    EXPECT_EQ(u.MusicIndex, -1);
    EXPECT_EQ(u.MusicVolume, 1.0f);
    EXPECT_EQ(u.MusicReplayTime, -1.0f);
    for (int32_t v : {u.SystemCursor, u.Width, u.Height, u.Wide, u.FullScreen, u.Back19RolikFlag,
                      u.DiaryPosition, u.Difficulty, u.GhostCount, u.Reserved, u.MapHintState,
                      u.MapOpened, u.BonusOpened, u.GamePart, u.Completions, u.WinShown})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(u.HintTimer + u.HogHintTimer + u.SkipTimer, 0.0f);
    EXPECT_FALSE(u.ExtrasOpen);
}

TEST(SUserInfo, ClearRestartsTheStoryAndKeepsThePlayer) {
    SUserInfo u = Played();
    u.ExtrasOpen = true;
    u.ReplayMiniGame = L"mg1";
    u.Clear();

    // Starts from a fresh record and adds what has to survive: the name, settings, difficulty,
    // unlocks and completion marks. Fields that Played sets and this block leaves out, such as the
    // step, inventory, diary and timers, have to return to their defaults.
    SUserInfo expected;
    expected.Name = L"Anna";
    expected.LogicSaveInfo.EpisodName = L"Ep2";  // the store's own Clear keeps it
    expected.SoundVolume = 0.5f;
    expected.CasualHints = 0;
    expected.Width = 1024;
    expected.Difficulty = 2;
    expected.MapShowActions = 0;
    expected.BonusOpened = 1;
    expected.Completions = 1;
    expected.WinShown = 2;
    expected.ExtrasOpen = true;
    expected.ReplayMiniGame = L"mg1";
    expected.PassedMiniGames = {L"mg1"};
    expected.SeenRoliki = {L"intro"};
    // The casts select the comparison defined for the base, which holds the plain fields of the
    // record.
    EXPECT_EQ(static_cast<const SUserInfoFields&>(u),
              static_cast<const SUserInfoFields&>(expected));
}

TEST(SUserInfo, CopiesNeverCarryExtrasOpen) {
    SUserInfo source = Played();
    source.ExtrasOpen = true;
    // A copy-constructed record starts with ExtrasOpen off even though the source has it on.
    const SUserInfo copy(source);
    EXPECT_FALSE(copy.ExtrasOpen);

    SUserInfo current;
    current.ExtrasOpen = true;
    SUserInfo backup = Played();
    // Assignment leaves the target's own flag alone: the backup has it off and current still has
    // it on afterwards, while the name and the other fields come across.
    current = backup;
    EXPECT_TRUE(current.ExtrasOpen);
    EXPECT_EQ(current.Name, L"Anna");
    // The flag is switched off on both sides so that it cannot decide the comparison. Both records
    // otherwise come from Played and must match.
    current.ExtrasOpen = false;
    source.ExtrasOpen = false;
    EXPECT_EQ(static_cast<const SUserInfoFields&>(current),
              static_cast<const SUserInfoFields&>(source));

    // Going through a reference avoids the compiler's warning about self-assignment. An assignment
    // that emptied its target before copying would lose the name here.
    SUserInfo& self = current;
    current = self;
    EXPECT_EQ(current.Name, L"Anna");
}

TEST(SUserInfo, Inventory) {
    SUserInfo u;
    EXPECT_EQ(u.SetInventoryItem(L"Key", 1), 1);
    // Returns 1 again although the count is now 5, so the result is not the count. The existing
    // item is updated and no second one is added.
    EXPECT_EQ(u.SetInventoryItem(L"Key", 5), 1);
    ASSERT_EQ(u.Inventory.size(), 1u);
    EXPECT_EQ(u.Inventory[0].Count, 5);
    u.SetInventoryItem(L"key", 2);
    EXPECT_EQ(u.Inventory.size(), 2u) << "names compare case-sensitively";
    EXPECT_TRUE(u.HasInventoryItem(L"key"));
    EXPECT_FALSE(u.HasInventoryItem(L"KEY"));

    // Two items share one name on purpose: a single removal takes both. The lamp stays although
    // its count is 0, since a zero count does not mean the item is gone.
    u.Inventory = {{L"Key", 1}, {L"lamp", 0}, {L"Key", 2}};
    EXPECT_TRUE(u.RemoveInventoryItem(L"Key"));
    ASSERT_EQ(u.Inventory.size(), 1u);
    EXPECT_EQ(u.Inventory[0].Name, L"lamp");
    EXPECT_FALSE(u.RemoveInventoryItem(L"Key"));
}

TEST(SUserInfo, UnlockListsCompareExactly) {
    SUserInfo u;
    u.PassedMiniGames = {L"B2_MG"};
    u.SeenRoliki = {L"Intro"};
    // Unlock names must match in case too, so a caller has to pass the spelling that was stored.
    EXPECT_FALSE(u.HasMiniGame(L"b2_mg"));
    EXPECT_TRUE(u.HasMiniGame(L"B2_MG"));
    EXPECT_FALSE(u.HasRolik(L"intro"));
    EXPECT_TRUE(u.HasRolik(L"Intro"));
}

TEST(SUserInfo, LevelAccessors) {
    SUserInfo u;
    int out = -1;
    EXPECT_FALSE(u.GetBackVisible(L"Back_1", L"door", nullptr, out));
    EXPECT_FALSE(u.HasBack(L"Back_1"));
    EXPECT_TRUE(u.SetBackVisible(L"Back_1", L"door", nullptr, 0));
    EXPECT_TRUE(u.HasBack(L"Back_1"));
    EXPECT_TRUE(u.GetBackVisible(L"Back_1", L"door", nullptr, out));
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(u.GetBackVisible(L"back_1", L"door", nullptr, out)) << "levels case-sensitive";
    // The record was stored with door as its first name, and asking for it as the second name
    // finds it as well.
    EXPECT_TRUE(u.BackHasRecord(L"Back_1", nullptr, L"door"));
    // Visibility was the single value in this record, so clearing it makes the whole record go.
    u.ClearBackVisible(L"Back_1", L"door", nullptr);
    EXPECT_FALSE(u.BackHasRecord(L"Back_1", L"door", nullptr));
    u.ClearBackVisible(L"Back_7", L"door", nullptr);
    EXPECT_FALSE(u.HasBack(L"Back_7")) << "clearers create nothing";

    EXPECT_FALSE(u.RemoveBackRecord(L"Back_4", L"door", nullptr));
    EXPECT_TRUE(u.HasBack(L"Back_4")) << "RemoveBackRecord leaves an empty level";

    // Equal addresses show that the second call returns the level made by the first and does not
    // build another.
    EXPECT_EQ(&u.FindOrCreateBack(L"Back_5"), &u.FindOrCreateBack(L"Back_5"));
}

TEST(SUserInfo, RegionAccessors) {
    SUserInfo u;
    u.SetBackState(L"Back_1", L"door", nullptr, 1);
    int out = -1;
    EXPECT_FALSE(u.GetRegionState(L"Back_1", L"Region_1", L"door", nullptr, out));
    EXPECT_TRUE(u.HasRegion(L"Back_1", L"Region_1")) << "a region query inserts the region";
    // The same query on a missing level stops before inserting anything, so just a level that
    // exists can gain a region by being asked.
    EXPECT_FALSE(u.GetRegionState(L"Back_2", L"Region_1", L"door", nullptr, out));
    EXPECT_FALSE(u.HasBack(L"Back_2")) << "but never the level";
    u.ClearRegionState(L"Back_2", L"Region_1", L"door", nullptr);
    EXPECT_FALSE(u.HasBack(L"Back_2"));

    // A setter creates both the level and the region. The value goes into the region's records and
    // the level's own stay empty, which is why the level getter below finds nothing for the box.
    EXPECT_TRUE(u.SetRegionClickable(L"Back_3", L"Region_7", L"box", nullptr, 1));
    EXPECT_TRUE(u.BackSaveInfos[L"Back_3"].OwnInfo.Records.empty());
    EXPECT_EQ(u.BackSaveInfos[L"Back_3"].RegionInfos[L"Region_7"].Records.size(), 1u);
    EXPECT_TRUE(u.GetRegionClickable(L"Back_3", L"Region_7", L"box", nullptr, out));
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(u.GetBackClickable(L"Back_3", L"box", nullptr, out));

    u.RemoveBack(L"Back_3");
    EXPECT_FALSE(u.HasBack(L"Back_3"));
    // Removing from a level that does not exist must not create it on the way.
    u.RemoveRegion(L"Back_9", L"Region_1");
    EXPECT_FALSE(u.HasBack(L"Back_9"));
    u.RemoveRegion(L"Back_1", L"Region_1");
    EXPECT_FALSE(u.HasRegion(L"Back_1", L"Region_1"));

    SBaseSaveInfo& region = u.FindOrCreateRegion(L"Back_5", L"Region_2");
    EXPECT_TRUE(u.HasRegion(L"Back_5", L"Region_2"));
    EXPECT_EQ(&region, &u.FindOrCreateRegion(L"Back_5", L"Region_2"));

    SObjectSaveInfo record;
    record.Name = L"lid";
    record.SetPosition({1, 2, 3});
    // Returns false for a record that was not there before, though it is stored, as the query
    // below shows.
    EXPECT_FALSE(u.PutRegionRecord(L"Back_6", L"R", record));
    // The query carries just the name as its key. The call fills in the rest, so it ends up equal
    // to the stored record.
    SObjectSaveInfo query;
    query.Name = L"lid";
    EXPECT_TRUE(u.GetRegionRecord(L"Back_6", L"R", query));
    EXPECT_EQ(query, record);
    EXPECT_TRUE(u.RemoveRegionRecord(L"Back_6", L"R", L"lid", nullptr));
    EXPECT_FALSE(u.RegionHasRecord(L"Back_6", L"R", L"lid", nullptr));
}

TEST(SUserInfo, AccessorsReachEveryKind) {
    SUserInfo u;
    const qmxmath::Vec3 p{1, 2, 3};
    EXPECT_TRUE(u.SetBackPosition(L"L", L"o", nullptr, p));
    EXPECT_TRUE(u.SetBackInt(L"L", L"o", nullptr, 4));
    EXPECT_TRUE(u.SetBackFloat(L"L", L"o", nullptr, 0.5f));
    EXPECT_TRUE(u.SetBackUpdate(L"L", L"o", nullptr, 1));
    EXPECT_TRUE(u.SetBackRender2D(L"L", L"o", nullptr, 1));
    EXPECT_TRUE(u.SetBackTopRender(L"L", L"o", nullptr, 1));
    EXPECT_TRUE(u.SetBackAlwaysPick(L"L", L"o", nullptr, 1));
    // Seven setters leave seven bits: 0x3DC is 0x200 + 0x100 + 0x80 + 0x40 + 0x10 + 0x8 + 0x4.
    // Each kind of value marks its own bit in the one shared record.
    EXPECT_EQ(u.BackSaveInfos[L"L"].OwnInfo.Records[0].Mask, 0x3DCu);
    qmxmath::Vec3 q;
    int i = 0;
    float f = 0;
    EXPECT_TRUE(u.GetBackPosition(L"L", L"o", nullptr, q));
    EXPECT_TRUE(u.GetBackInt(L"L", L"o", nullptr, i));
    EXPECT_TRUE(u.GetBackFloat(L"L", L"o", nullptr, f));
    EXPECT_EQ(q, p);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(f, 0.5f);
    // The clearers share one signature, so a list of member pointers can run through them.
    // Clearing the last of the seven values has to remove the record itself.
    for (auto clear :
         {&SUserInfo::ClearBackPosition, &SUserInfo::ClearBackInt, &SUserInfo::ClearBackFloat,
          &SUserInfo::ClearBackUpdate, &SUserInfo::ClearBackRender2D,
          &SUserInfo::ClearBackTopRender, &SUserInfo::ClearBackAlwaysPick})
        (u.*clear)(L"L", L"o", nullptr);
    EXPECT_TRUE(u.BackSaveInfos[L"L"].OwnInfo.Records.empty());
}

}  // namespace
