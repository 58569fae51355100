/*
 * Checks an action store that keeps records at three depths: its own map, the map of each level,
 * and the map of each region in a level. MakeAction and Put fill those maps directly, and
 * SaveBytes turns a store into bytes. The tests then look records up, search action names by their
 * parts, and compare saved bytes with ones laid out by hand. Loading brings back bare records with
 * names and counters, and MergeCounters copies the counters into a store of full definitions.
 */
#include "Player/SActionStore.h"

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "qmxcore/DebugLog.h"

namespace {

// Ret is set to 0 and a command and a branch are added so that a full record differs from a loaded
// one, which has Ret 1 and neither of the two.
SAction MakeAction(const std::wstring& name, int32_t ref) {
    SAction a;
    a.Name = name;
    a.Ref = ref;
    a.Ret = 0;
    SActionCommand command;
    command.verb = AV_Run;
    command.type = AT_MiniGame;
    command.par1 = L"mg";
    a.Commands.push_back(command);
    a.Branches.emplace_back();
    return a;
}

void Put(TActionMap& map, const std::wstring& name, int32_t ref = 1) {
    map[name] = MakeAction(name, ref);
}

std::vector<uint8_t> SaveBytes(const SActionStore& store) {
    qmxcore::CBinaryWriter out;
    EXPECT_TRUE(store.SaveStates(out));
    return out.Bytes();
}

TEST(SActionStore, LookupsCreateNothing) {
    SActionStore store;
    Put(store.Actions, L"a1");
    Put(store.Backs[L"Back_1"].Actions, L"b1");
    Put(store.Backs[L"Back_1"].Regions[L"R1"].Actions, L"r1");
    SAction* found = nullptr;
    EXPECT_TRUE(store.FindAction(L"a1", found));
    found->Ref = 7;
    EXPECT_EQ(store.Actions[L"a1"].Ref, 7) << "the stored record itself";
    EXPECT_FALSE(store.FindAction(L"A1", found));
    EXPECT_TRUE(store.FindBackAction(L"Back_1", L"b1", found));
    EXPECT_FALSE(store.FindBackAction(L"Back_2", L"b1", found));
    EXPECT_TRUE(store.FindRegionAction(L"Back_1", L"R1", L"r1", found));
    EXPECT_FALSE(store.FindRegionAction(L"Back_1", L"R2", L"r1", found));
    EXPECT_FALSE(store.FindRegionAction(L"Back_2", L"R1", L"r1", found));
    // Back_2 and R2 were asked for above, so sizes still at 1 show that a missed lookup inserts
    // neither a level nor a region.
    EXPECT_EQ(store.Backs.size(), 1u);
    EXPECT_EQ(store.Backs[L"Back_1"].Regions.size(), 1u);
}

// The prefix matches in either case, the part only in its own case and not inside a longer word,
// so keys is no key. A null part asks for the prefix alone. The name gpanel_mc_monkey_key is a
// miss for key although it ends in that part; splitting names at underscores would change that
// result.
TEST(SActionStore, HasActionForPart) {
    const struct {
        const wchar_t* action;
        const wchar_t* part;
        bool expected;
    } cases[] = {
        {L"gpanel_mc_key_chest", L"key", true},   {L"GPANEL_MC_chest_key", L"key", true},
        {L"gpanel_mc_keys_chest", L"key", false}, {L"gpanel_mc_monkey_key", L"key", false},
        {L"gpanel_mc_key_chest", L"chest", true}, {L"gpanel_mc_key_chest", L"Chest", false},
        {L"gpanel_mc_key_chest", nullptr, true},  {L"gpanel_m", nullptr, false},
        {L"other_key_chest", L"key", false},
    };
    for (const auto& c : cases) {
        SActionStore store;
        Put(store.Actions, c.action);
        EXPECT_EQ(store.HasActionForPart(L"gpanel_mc", c.part), c.expected) << c.action;
    }
}

TEST(SActionStore, HasActionForPartLooksInLevelsAndRegions) {
    SActionStore store;
    Put(store.Backs[L"Back_1"].Regions[L"R1"].Actions, L"gpanel_mc_key_box");
    EXPECT_TRUE(store.HasActionForPart(L"gpanel_mc", L"box"));
    EXPECT_FALSE(store.HasActionForPart(L"gpanel_mc", L"lid"));
}

// After the prefix there must be exactly two parts, and either one gives the other. Underscores
// may be doubled between parts, but a third part, a closing underscore or a prefix that runs
// straight into the part makes no hit.
TEST(SActionStore, FindPartnerPart) {
    const struct {
        const wchar_t* action;
        const wchar_t* name;
        const wchar_t* partner;  // null: no hit
    } cases[] = {
        {L"gpanel_mc_key_chest", L"key", L"chest"},   {L"gpanel_mc_key_chest", L"chest", L"key"},
        {L"GPANEL_MC_key_chest", L"key", L"chest"},   {L"gpanel_mc_old_key_chest", L"key", nullptr},
        {L"gpanel_mc__key__chest", L"key", L"chest"}, {L"gpanel_mc_key_chest_", L"key", nullptr},
        {L"gpanel_mc_key_chest", L"Key", nullptr},    {L"gpanel_mckey_chest", L"chest", nullptr},
    };
    for (const auto& c : cases) {
        SActionStore store;
        Put(store.Actions, c.action);
        // The junk shows that a miss empties partner rather than leaving the caller's old text.
        std::wstring partner = L"junk";
        EXPECT_EQ(store.FindPartnerPart(L"gpanel_mc", c.name, partner), c.partner != nullptr)
            << c.action;
        EXPECT_EQ(partner, c.partner ? c.partner : L"") << c.action;
    }
}

TEST(SActionStore, FindPartnerPartTakesTheFirstInSearchOrder) {
    SActionStore store;
    Put(store.Backs[L"A_level"].Actions, L"gpanel_mc_key_apple");
    Put(store.Actions, L"gpanel_mc_key_zebra");
    std::wstring partner;
    ASSERT_TRUE(store.FindPartnerPart(L"gpanel_mc", L"key", partner));
    EXPECT_EQ(partner, L"zebra") << "the episode's own actions come first";
    // This is put in after zebra into the same map yet wins, since the order is that of the keys
    // and not of insertion.
    Put(store.Actions, L"gpanel_mc_key_bee");
    ASSERT_TRUE(store.FindPartnerPart(L"gpanel_mc", L"key", partner));
    EXPECT_EQ(partner, L"bee") << "the smaller key first";
}

TEST(SActionStore, SaveOfEmptyStoreIsTwoZeros) {
    EXPECT_EQ(SaveBytes(SActionStore()), CByteBuilder().Int(0).Int(0).bytes);
}

// Each map is written as a count and then its entries. An action is its key, its Name and its Ref;
// a level is its name, its actions and then its regions. Keys sort as text, so Back_10 comes
// before Back_2, since 1 is less than 2 at the first differing character.
TEST(SActionStore, SaveLayoutAndKeyOrder) {
    SActionStore store;
    Put(store.Actions, L"b", 3);
    Put(store.Actions, L"a", -2);
    Put(store.Backs[L"Back_2"].Actions, L"x", 5);
    Put(store.Backs[L"Back_10"].Regions[L"R"].Actions, L"y", 6);
    // These names have no bytes in the expected form: they are not part of a save.
    store.FileActionNames[L"ep.xml"] = {L"a", L"b"};
    CByteBuilder expected;
    expected.Int(2)
        .Text("a", 100)
        .Text("a", 100)
        .Int(-2)
        .Text("b", 100)
        .Text("b", 100)
        .Int(3)
        .Int(2)
        .Text("Back_10", 100)
        .Int(0)
        .Int(1)
        .Text("R", 100)
        .Int(1)
        .Text("y", 100)
        .Text("y", 100)
        .Int(6)
        .Text("Back_2", 100)
        .Int(1)
        .Text("x", 100)
        .Text("x", 100)
        .Int(5)
        .Int(0);
    EXPECT_EQ(SaveBytes(store), expected.bytes);
}

TEST(SActionStore, LoadGivesBareActionsAndMergeCopiesOnlyRef) {
    SActionStore played;
    Put(played.Actions, L"a", 4);
    Put(played.Actions, L"gone", 9);
    Put(played.Backs[L"Back_1"].Actions, L"b", 0);
    Put(played.Backs[L"Back_1"].Regions[L"R1"].Actions, L"r", -1);
    Put(played.Backs[L"Back_9"].Actions, L"z", 2);
    const std::vector<uint8_t> bytes = SaveBytes(played);

    SActionStore saved;
    // Loading must replace what the store held, so two actions are expected afterwards, a and
    // gone.
    Put(saved.Actions, L"junk");
    qmxcore::CBinaryReader in(bytes);
    ASSERT_TRUE(saved.LoadStates(in));
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(saved.Actions.size(), 2u);
    const SAction& bare = saved.Actions[L"a"];
    EXPECT_EQ(bare.Name, L"a");
    EXPECT_EQ(bare.Ref, 4);
    // The saved bytes hold no Ret, and the saved record had 0, so the 1 comes from loading.
    EXPECT_EQ(bare.Ret, 1);
    EXPECT_TRUE(bare.Branches.empty());
    EXPECT_TRUE(bare.Commands.empty());

    SActionStore definitions;
    Put(definitions.Actions, L"a", 1);
    Put(definitions.Actions, L"new", 1);
    Put(definitions.Backs[L"Back_1"].Actions, L"b", 1);
    Put(definitions.Backs[L"Back_1"].Regions[L"R1"].Actions, L"r", 1);
    Put(definitions.Backs[L"Back_1"].Regions[L"R2"].Actions, L"q", 8);
    SActionStore merged = definitions;
    merged.MergeCounters(saved);
    EXPECT_EQ(merged.Actions[L"a"].Ref, 4);
    EXPECT_EQ(merged.Actions[L"new"].Ref, 1);
    // count is used because operator[] would insert the missing key and then break the closing
    // comparison with definitions.
    EXPECT_EQ(merged.Actions.count(L"gone"), 0u);
    EXPECT_EQ(merged.Backs[L"Back_1"].Actions[L"b"].Ref, 0);
    EXPECT_EQ(merged.Backs[L"Back_1"].Regions[L"R1"].Actions[L"r"].Ref, -1);
    EXPECT_EQ(merged.Backs[L"Back_1"].Regions[L"R2"].Actions[L"q"].Ref, 8);
    EXPECT_EQ(merged.Backs.count(L"Back_9"), 0u);
    // Only Ref changed: the definitions keep their commands and results.
    merged.Actions[L"a"].Ref = 1;
    merged.Backs[L"Back_1"].Actions[L"b"].Ref = 1;
    merged.Backs[L"Back_1"].Regions[L"R1"].Actions[L"r"].Ref = 1;
    EXPECT_EQ(merged, definitions);
}

TEST(SActionStore, LoadKeepsFirstOfEqualKeys) {
    // The bytes are made by hand, as a map cannot hold k twice. The Name field, separate from the
    // key, tells which entry was kept.
    CByteBuilder b;
    b.Int(2).Text("k", 100).Text("first", 100).Int(1).Text("k", 100).Text("second", 100).Int(2);
    b.Int(0);
    SActionStore store;
    qmxcore::CBinaryReader in(b.bytes);
    ASSERT_TRUE(store.LoadStates(in));
    EXPECT_EQ(store.Actions[L"k"].Name, L"first");
}

TEST(SActionStore, FailedLoadKeepsWholeEntriesOnly) {
    SActionStore played;
    Put(played.Actions, L"a", 4);
    Put(played.Backs[L"Back_1"].Actions, L"b", 2);
    Put(played.Backs[L"Back_2"].Actions, L"c", 3);
    const std::vector<uint8_t> bytes = SaveBytes(played);
    // played cannot serve for the comparison, since its actions have commands that a load does not
    // restore.
    SActionStore complete;
    qmxcore::CBinaryReader all(bytes);
    ASSERT_TRUE(complete.LoadStates(all));
    // Each cut is shorter than the full form, so each load must fail. The first level ends at byte
    // 524 (4 + 204 for the own actions, 4 for the level count, 312 for the level), so Back_1 can
    // appear whole only from there on.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SActionStore store;
        qmxcore::CBinaryReader in(std::span(bytes.data(), cut));
        EXPECT_FALSE(store.LoadStates(in)) << cut;
        for (const auto& [name, back] : store.Backs)
            EXPECT_EQ(back, complete.Backs[name]) << "a level is inserted only whole";
    }
}

TEST(SActionStore, NegativeCountsReadAsEmpty) {
    // A count below zero is taken as no entries, and the load still succeeds.
    const std::vector<uint8_t> bytes = CByteBuilder().Int(-3).Int(-1).bytes;
    SActionStore store;
    qmxcore::CBinaryReader in(bytes);
    EXPECT_TRUE(store.LoadStates(in));
    EXPECT_TRUE(store.Actions.empty());
    EXPECT_TRUE(store.Backs.empty());
}

TEST(SActionStore, AssignmentIsDeepAndClearEmptiesAll) {
    SActionStore source;
    Put(source.Actions, L"a");
    Put(source.Backs[L"Back_1"].Regions[L"R1"].Actions, L"r");
    source.FileActionNames[L"f.xml"] = {L"a"};
    SActionStore copy;
    Put(copy.Actions, L"old");
    copy = source;
    source.Clear();
    EXPECT_TRUE(source.Actions.empty());
    EXPECT_TRUE(source.Backs.empty());
    EXPECT_TRUE(source.FileActionNames.empty());
    EXPECT_EQ(copy.Actions.count(L"old"), 0u);
    EXPECT_EQ(copy.Backs[L"Back_1"].Regions[L"R1"].Actions.count(L"r"), 1u);
    EXPECT_EQ(copy.FileActionNames[L"f.xml"].size(), 1u);
}

TEST(SActionStore, LongNamesAreCutAndLogged) {
    SActionStore store;
    const std::wstring longName(60, L'n');
    Put(store.Actions, longName);
    const std::vector<uint8_t> bytes = SaveBytes(store);
    // One action count, one entry of 100 bytes for the key, 100 for the name and 4 for Ref, and
    // one level count. A 100-byte field has room for 50 two-byte units, the last a closing zero,
    // so 49 of the 60 letters remain.
    EXPECT_EQ(bytes.size(), 4u + 204u + 4u);
    SActionStore back;
    qmxcore::CBinaryReader in(bytes);
    ASSERT_TRUE(back.LoadStates(in));
    EXPECT_EQ(back.Actions.begin()->first, std::wstring(49, L'n'));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"was cut"));
}

}  // namespace
