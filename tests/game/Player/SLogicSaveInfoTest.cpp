/*
 * Pins down how the progress store behaves, both in memory and as saved bytes. The tests change it
 * through its setters and counters, then read it back through the getters or straight from its
 * public maps, so the two views have to agree. For the binary form, CByteBuilder spells out the
 * expected bytes by hand, CBinaryWriter produces the real ones and CBinaryReader loads them again,
 * which fixes field order and width. SaveBytes, WithLevel and Complex supply the common input.
 * Each test builds its own stores; what they share is the core log, which has to be cleared before
 * its messages are checked.
 */
#include "Player/SLogicSaveInfo.h"

#include <gtest/gtest.h>

#include <utility>

#include "ByteBuilder.h"
#include "qmxcore/DebugLog.h"

namespace {

// Uses EXPECT_TRUE because an ASSERT can only stand in a function that returns void. A failed save
// is therefore reported, and the bytes written so far still go to the caller's comparison.
std::vector<uint8_t> SaveBytes(const SLogicSaveInfo& store) {
    qmxcore::CBinaryWriter out;
    EXPECT_TRUE(store.Save(out));
    return out.Bytes();
}

// The store holds the single level Back_1 with the single region R1, whose two counters start at 1
// whatever the arguments are. Tests count on names such as Back_9, Back_2 and R2 being absent.
// Mind the order of the arguments: WithLevel(2, 1) means End 2 and Beg 1.
SLogicSaveInfo WithLevel(int end, int beg) {
    SLogicSaveInfo store;
    SSadanieInfo info;
    info.End = end;
    info.Beg = beg;
    info.RegionEnd[L"R1"] = 1;
    info.RegionBeg[L"R1"] = 1;
    store.SadanieInfos[L"Back_1"] = info;
    return store;
}

// Pieces are numbered from 1, so Complex(L"vase", 3) holds pieces 1, 2 and 3, and 4 serves as a
// piece that does not exist. With pieces at 0 the loop does not run and the object has an empty
// piece list.
SComplexSaveInfo Complex(const std::wstring& name, int pieces) {
    SComplexSaveInfo c;
    c.Name = name;
    c.State = 1;
    c.ActiveFlag = 1;
    for (int i = 1; i <= pieces; ++i)
        c.Kusoks.push_back(SKusokSaveInfo{i, 1, i, L"tip"});
    c.Tips = L"hint";
    return c;
}

TEST(SLogicSaveInfo, Counters) {
    SLogicSaveInfo store = WithLevel(2, 1);
    EXPECT_TRUE(store.IsEndDone(L"Back_9")) << "absent counts as done";
    EXPECT_TRUE(store.HasBegCount(L"Back_9"));
    // Counting down an unknown level has to look it up without inserting it. Going through
    // operator[] would add Back_9 and make the size below 2.
    store.DecEndCount(L"Back_9");
    store.DecBegCount(L"Back_9");
    EXPECT_EQ(store.SadanieInfos.size(), 1u) << "creates nothing";

    EXPECT_FALSE(store.IsEndDone(L"Back_1"));
    // End runs 2, 1, 0, -1. The countdown does not stop at zero, so the done check has to accept
    // negative values and cannot be a comparison with 0.
    for (int i = 0; i < 3; ++i)
        store.DecEndCount(L"Back_1");
    EXPECT_EQ(store.SadanieInfos[L"Back_1"].End, -1);
    EXPECT_TRUE(store.IsEndDone(L"Back_1"));

    EXPECT_TRUE(store.HasBegCount(L"Back_1"));
    // Beg goes from 1 to 0, and a level that is present with 0 has no beg count left, while the
    // absent Back_9 above reported one.
    store.DecBegCount(L"Back_1");
    EXPECT_FALSE(store.HasBegCount(L"Back_1"));

    SSadanieInfo* entry = nullptr;
    // Level names compare case-sensitively, so back_1 is not Back_1.
    EXPECT_FALSE(store.FindSadanieInfo(L"back_1", entry));
    // ASSERT ends the test on a failed lookup, before the next line would read through a null
    // pointer.
    ASSERT_TRUE(store.FindSadanieInfo(L"Back_1", entry));
    EXPECT_EQ(entry->End, -1);
}

TEST(SLogicSaveInfo, RegionCounters) {
    const struct { int value, stored; } cases[] = {{-5, 0}, {0, 0}, {3, 3}};
    // A fresh store per row starts R1 at 1, so the row for 0 shows that 0 was really written and
    // is not left over from the row for -5, which is also stored as 0.
    for (const auto& c : cases) {
        SLogicSaveInfo store = WithLevel(1, 1);
        store.SetRegionEndCount(L"Back_1", L"R1", c.value);
        EXPECT_EQ(store.SadanieInfos[L"Back_1"].RegionEnd[L"R1"], c.stored) << c.value;
    }
    SLogicSaveInfo store = WithLevel(1, 1);
    // Setting changes counters that exist and adds none. R2 is unknown in a known level and Back_2
    // is an unknown level; both calls are dropped, so the sizes below stay at 1.
    store.SetRegionEndCount(L"Back_1", L"R2", 4);
    store.SetRegionEndCount(L"Back_2", L"R1", 4);
    EXPECT_EQ(store.SadanieInfos[L"Back_1"].RegionEnd.size(), 1u);
    EXPECT_EQ(store.SadanieInfos.size(), 1u);
    // A missing region and a missing level both count as done, the same rule as for the level
    // counters.
    EXPECT_TRUE(store.IsRegionEndDone(L"Back_1", L"R2"));
    EXPECT_TRUE(store.IsRegionEndDone(L"Back_2", L"R1"));
    EXPECT_FALSE(store.IsRegionEndDone(L"Back_1", L"R1"));
    // Two steps take R1 from 1 to -1. The clamp to 0 belongs to SetRegionEndCount and does not
    // apply when counting down.
    store.DecRegionEndCount(L"Back_1", L"R1");
    store.DecRegionEndCount(L"Back_1", L"R1");
    EXPECT_EQ(store.SadanieInfos[L"Back_1"].RegionEnd[L"R1"], -1);
    EXPECT_TRUE(store.IsRegionEndDone(L"Back_1", L"R1"));
    store.DecRegionBegCount(L"Back_1", L"R1");
    EXPECT_EQ(store.SadanieInfos[L"Back_1"].RegionBeg[L"R1"], 0);
    store.DecRegionBegCount(L"Back_1", L"R9");
    EXPECT_EQ(store.SadanieInfos[L"Back_1"].RegionBeg.size(), 1u);
}

TEST(SLogicSaveInfo, SimpleObjects) {
    SLogicSaveInfo store;
    // An absent entry reads as state 0, so the state alone cannot tell it from an entry stored
    // with 0. FindSimple can tell the two apart.
    EXPECT_EQ(store.GetSimpleState(L"find", L"x"), 0);
    EXPECT_TRUE(store.SimpleInfos.empty()) << "a lookup creates nothing";
    // The result says whether the entry was there before: false when the call appends it, true
    // when it changes an existing one.
    EXPECT_FALSE(store.SetSimpleState(L"find", L"x", 1));
    ASSERT_EQ(store.SimpleInfos[L"find"].size(), 1u);
    EXPECT_EQ(store.GetSimpleState(L"find", L"x"), 1);
    EXPECT_TRUE(store.SetSimpleState(L"find", L"x", 3));
    EXPECT_EQ(store.GetSimpleState(L"find", L"x"), 3);
    EXPECT_EQ(store.GetSimpleState(L"find", L"X"), 0);
    store.SetSimpleTips(L"find", L"x", L"tip_x");
    // Setting a tip does not create an entry, unlike setting a state, so y is still unknown in the
    // lookup below.
    store.SetSimpleTips(L"find", L"y", L"tip_y");
    SSimpleSaveInfo* entry = nullptr;
    ASSERT_TRUE(store.FindSimple(L"find", L"x", entry));
    EXPECT_EQ(entry->Tips, L"tip_x");
    EXPECT_FALSE(store.FindSimple(L"find", L"y", entry));
    EXPECT_FALSE(store.FindSimple(L"push", L"x", entry));
    // The overload that fills a copy must leave it alone on a miss. The name set here would be
    // lost if the lookup wrote to its output first.
    SSimpleSaveInfo copy{L"untouched", 0, L""};
    EXPECT_FALSE(store.FindSimple(L"find", L"y", copy));
    EXPECT_EQ(copy.Name, L"untouched");
    // Calling through a const store proves that the copying overload needs no write access to the
    // lists.
    ASSERT_TRUE(std::as_const(store).FindSimple(L"find", L"x", copy));
    EXPECT_EQ(copy.State, 3);
    EXPECT_TRUE(store.RemoveSimple(L"find", L"x"));
    EXPECT_FALSE(store.RemoveSimple(L"find", L"x"));
    EXPECT_FALSE(store.RemoveSimple(L"none", L"x"));
}

TEST(SLogicSaveInfo, LastOpenTipsFollowsOpeningOrder) {
    SLogicSaveInfo store;
    // SetSimple replaces an existing entry where it stands, so the entry is removed first to make
    // it go to the end. Opening a, b, c and then a again leaves the order b, c, a, which is why
    // the hint of a comes up as the latest.
    auto open = [&](const wchar_t* name, const wchar_t* tip) {
        store.RemoveSimple(L"tips", name);
        store.SetSimple(L"tips", SSimpleSaveInfo{name, 1, tip});
    };
    std::wstring text = L"untouched";
    // With no list under the prefix the call fails and leaves the caller's text as it was.
    EXPECT_FALSE(store.GetLastOpenTips(L"tips", text));
    EXPECT_EQ(text, L"untouched");
    open(L"a", L"ka");
    open(L"b", L"kb");
    open(L"c", L"kc");
    open(L"a", L"ka");
    ASSERT_TRUE(store.GetLastOpenTips(L"tips", text));
    EXPECT_EQ(text, L"ka");
    // State 3 no longer counts as open, so the search passes over a at the end of the list and
    // settles on c before it.
    store.SetSimpleState(L"tips", L"a", 3);
    ASSERT_TRUE(store.GetLastOpenTips(L"tips", text));
    EXPECT_EQ(text, L"kc");
    open(L"d", L"");
    ASSERT_TRUE(store.GetLastOpenTips(L"tips", text));
    EXPECT_EQ(text, L"kc") << "an entry without a hint is passed over";
}

TEST(SLogicSaveInfo, SetSimpleReplacesInPlace) {
    SLogicSaveInfo store;
    store.SetSimple(L"push", SSimpleSaveInfo{L"a", 1, L"t1"});
    store.SetSimple(L"push", SSimpleSaveInfo{L"b", 1, L""});
    // The second a takes the place of the first, so the list stays a, b with two entries.
    // Appending instead would alter the order that GetLastOpenTips depends on.
    store.SetSimple(L"push", SSimpleSaveInfo{L"a", 3, L"t2"});
    const TSimpleList& list = store.SimpleInfos[L"push"];
    ASSERT_EQ(list.size(), 2u);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators of macro arguments.
    EXPECT_EQ(list[0], (SSimpleSaveInfo{L"a", 3, L"t2"}));
}

// Entries removed one after another, with nothing else read between: each removal takes
// its own entry, and what is left keeps its order and its states.
TEST(SLogicSaveInfo, RemovalsInARowTakeTheirOwnEntries) {
    SLogicSaveInfo store;
    // The state is the code of the letter, 97 for a up to 101 for e, so an entry that answers for
    // its neighbour shows up as a wrong number.
    for (const wchar_t* name : {L"a", L"b", L"c", L"d", L"e"})
        store.SetSimpleState(L"find", name, static_cast<int>(name[0]));
    EXPECT_TRUE(store.RemoveSimple(L"find", L"b"));
    // Removing b moved d from index 3 to index 2. A position remembered from before that removal
    // would now hit e.
    EXPECT_TRUE(store.RemoveSimple(L"find", L"d"));
    EXPECT_FALSE(store.RemoveSimple(L"find", L"d"));
    for (const wchar_t* name : {L"a", L"c", L"e"})
        EXPECT_EQ(store.GetSimpleState(L"find", name), static_cast<int>(name[0])) << name;
    const TSimpleList& list = store.SimpleInfos[L"find"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Name, L"a");
    EXPECT_EQ(list[1].Name, L"c");
    EXPECT_EQ(list[2].Name, L"e");
}

TEST(SLogicSaveInfo, ComplexPieces) {
    SLogicSaveInfo store;
    // A state change on an unknown object fails and adds no entry, whereas SetSimpleState would
    // append one.
    EXPECT_FALSE(store.SetComplexState(L"hog", L"vase", 3));
    ASSERT_EQ(store.ComplexInfos.count(L"hog"), 1u) << "the prefix list is made";
    EXPECT_TRUE(store.ComplexInfos[L"hog"].empty()) << "but no entry";

    store.SetComplex(L"hog", Complex(L"vase", 3));
    EXPECT_EQ(store.CountKusoks(L"hog", L"vase"), 3);
    EXPECT_FALSE(store.IsComplexDone(L"hog", L"vase"));
    EXPECT_TRUE(store.ClearKusok(L"hog", L"vase", 1));
    EXPECT_TRUE(store.ClearKusok(L"hog", L"vase", 2));
    // Piece 4 was not among the three, so there is nothing to clear and the result is false.
    EXPECT_FALSE(store.ClearKusok(L"hog", L"vase", 4));
    EXPECT_TRUE(store.IsLastKusok(L"hog", L"vase", 3));
    // Two conditions make a piece the last one: the object holds that piece, cleared or not, and
    // exactly one piece is left uncleared. Piece 1 is cleared but still listed, so it passes here,
    // while 4 fails the first condition. Once 3 is cleared too, the count is 0 and the second
    // condition fails.
    EXPECT_TRUE(store.IsLastKusok(L"hog", L"vase", 1)) << "exists, one piece left";
    EXPECT_FALSE(store.IsLastKusok(L"hog", L"vase", 4));
    EXPECT_TRUE(store.ClearKusok(L"hog", L"vase", 3));
    EXPECT_EQ(store.CountKusoks(L"hog", L"vase"), 0);
    EXPECT_TRUE(store.IsComplexDone(L"hog", L"vase"));
    EXPECT_FALSE(store.IsLastKusok(L"hog", L"vase", 3));
    EXPECT_TRUE(store.SetComplexState(L"hog", L"vase", 3));
    EXPECT_EQ(store.GetComplexState(L"hog", L"vase"), 3);

    // An absent object is not done, while an object present without pieces is. This is the
    // opposite of the level counters, where absent means done.
    EXPECT_FALSE(store.IsComplexDone(L"hog", L"none"));
    EXPECT_EQ(store.CountKusoks(L"hog", L"none"), 0);
    EXPECT_EQ(store.GetComplexState(L"x", L"none"), 0);

    store.SetComplex(L"hog", Complex(L"empty", 0));
    EXPECT_TRUE(store.IsComplexDone(L"hog", L"empty")) << "no pieces is done";
    EXPECT_FALSE(store.IsLastKusok(L"hog", L"empty", 1));

    // The object keeps index 0 although another was added after it, and its three cleared pieces
    // give way to the single new one.
    store.SetComplex(L"hog", Complex(L"vase", 1));
    EXPECT_EQ(store.ComplexInfos[L"hog"][0].Kusoks.size(), 1u) << "pieces replaced whole";
    EXPECT_TRUE(store.RemoveComplex(L"hog", L"vase"));
    EXPECT_FALSE(store.RemoveComplex(L"hog", L"vase"));
}

TEST(SLogicSaveInfo, PieceTextIsBoundedByItsField) {
    SLogicSaveInfo store;
    store.SetComplex(L"hog", Complex(L"vase", 2));
    std::wstring text;
    EXPECT_FALSE(store.GetKusokText(L"hog", L"vase", 5, text));
    store.SetKusokText(L"hog", L"vase", 2, L"short");
    ASSERT_TRUE(store.GetKusokText(L"hog", L"vase", 2, text));
    EXPECT_EQ(text, L"short");
    // The log is shared by the whole process. A message left by an earlier cut would otherwise
    // satisfy the check below.
    qmxcore::CoreLog().ClearEntries();
    // Of the 80 letters 49 come back, with no save in between, so the limit already holds in
    // memory and the cut is logged.
    store.SetKusokText(L"hog", L"vase", 1, std::wstring(80, L'k'));
    ASSERT_TRUE(store.GetKusokText(L"hog", L"vase", 1, text));
    EXPECT_EQ(text, std::wstring(49, L'k'));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"was cut"));
    store.SetComplexTips(L"hog", L"vase", L"new");
    EXPECT_EQ(store.ComplexInfos[L"hog"][0].Tips, L"new");
}

TEST(SLogicSaveInfo, ClearKeepsEpisodNameAndReserves) {
    SLogicSaveInfo store = WithLevel(1, 1);
    store.EpisodName = L"Ep1";
    store.CurrentBack = L"Back_1";
    store.CurrentBackHog = 1;
    store.Reserved1 = 4;
    store.Reserved2 = 1.5f;
    store.EpisodEnd = 3;
    store.SetSimpleState(L"find", L"a", 1);
    store.SetComplex(L"hog", Complex(L"v", 1));
    store.ActionStore.Actions[L"a"].Ref = 2;
    store.Clear();
    // Comparing with a fresh store that is given just the three surviving values checks the reset
    // fields together, without naming them one by one.
    SLogicSaveInfo expected;
    expected.EpisodName = L"Ep1";
    expected.Reserved1 = 4;
    expected.Reserved2 = 1.5f;
    EXPECT_EQ(store, expected);
}

TEST(SLogicSaveInfo, AssignKeepActions) {
    // Stands for an episode with its definitions: action a in the store itself and action b under
    // Back_1, each with Ref 1 and one command.
    SLogicSaveInfo episode;
    episode.EpisodName = L"Ep";
    SAction definition;
    definition.Name = L"a";
    definition.Ref = 1;
    definition.Ret = 0;
    definition.Commands.emplace_back();
    episode.ActionStore.Actions[L"a"] = definition;
    episode.ActionStore.Backs[L"Back_1"].Actions[L"b"] = definition;
    episode.EpisodEnd = 5;

    SLogicSaveInfo saved = WithLevel(1, 0);
    saved.EpisodName = L"Ep";
    saved.CurrentBack = L"Back_1";
    saved.CurrentBackHog = 1;
    saved.Reserved1 = 7;
    saved.Reserved2 = 2.0f;
    saved.EpisodEnd = 2;
    saved.SetSimpleState(L"find", L"x", 3);
    // Saved actions carry counters but no commands. One of them matches a definition of the
    // episode and one, gone, matches none.
    saved.ActionStore.Actions[L"a"] = SAction{L"a", 0, 1, {}, {}};
    saved.ActionStore.Actions[L"gone"] = SAction{L"gone", 9, 1, {}, {}};

    SLogicSaveInfo live = episode;
    EXPECT_EQ(live.EpisodEnd, 5) << "assignment copies EpisodEnd";
    live.AssignKeepActions(saved);
    EXPECT_EQ(live.CurrentBack, L"Back_1");
    EXPECT_EQ(live.CurrentBackHog, 1);
    EXPECT_EQ(live.Reserved1, 7);
    EXPECT_EQ(live.Reserved2, 2.0f);
    EXPECT_EQ(live.EpisodEnd, 2);
    EXPECT_EQ(live.SadanieInfos, saved.SadanieInfos);
    EXPECT_EQ(live.SimpleInfos, saved.SimpleInfos);
    // Counters are merged into the existing definitions: a takes Ref 0 from the save and keeps its
    // command, gone is not added, and b, which the save does not mention, stays at Ref 1.
    EXPECT_EQ(live.ActionStore.Actions.size(), 1u);
    EXPECT_EQ(live.ActionStore.Actions[L"a"].Ref, 0);
    EXPECT_EQ(live.ActionStore.Actions[L"a"].Commands.size(), 1u) << "definitions kept";
    EXPECT_EQ(live.ActionStore.Backs[L"Back_1"].Actions[L"b"].Ref, 1);
}

TEST(SLogicSaveInfo, EmptyStoreBinaryForm) {
    CByteBuilder expected;
    // The fixed head is two text fields and four numbers. Five zero counts follow: levels, simple
    // lists, complex lists, and two for the action store.
    expected.Text("", 100).Text("", 100).Int(0).Int(0).Float(0).Int(0);
    expected.Int(0).Int(0).Int(0).Int(0).Int(0);
    EXPECT_EQ(SaveBytes(SLogicSaveInfo()), expected.bytes);
}

TEST(SLogicSaveInfo, BinaryFormOfEachPart) {
    SLogicSaveInfo store;
    store.EpisodName = L"E";
    store.CurrentBack = L"B";
    store.CurrentBackHog = 1;
    store.Reserved1 = 2;
    store.Reserved2 = 0.25f;
    store.EpisodEnd = -1;
    SSadanieInfo level;
    level.End = 3;
    level.Beg = 1;
    level.RegionEnd[L"r"] = 2;
    level.RegionBeg[L"r"] = 0;
    level.SourceFile = L"ep.xml";
    store.SadanieInfos[L"Back_2"] = level;
    // The map sorts names character by character, so Back_10 is written before Back_2 although it
    // is added later.
    store.SadanieInfos[L"Back_10"] = SSadanieInfo();
    store.SetSimple(L"tips", SSimpleSaveInfo{L"s", 1, L"t"});
    SComplexSaveInfo c;
    c.Name = L"c";
    c.State = 1;
    c.ActiveFlag = 1;
    c.Kusoks.push_back(SKusokSaveInfo{7, 1, 2, L"k"});
    c.Tips = L"ct";
    store.SetComplex(L"hog", c);
    store.ActionStore.Actions[L"a"] = SAction{L"a", 4, 1, {}, {}};

    CByteBuilder expected;
    expected.Text("E", 100).Text("B", 100).Int(1).Int(2).Float(0.25f).Int(-1);
    expected.Int(2);
    expected.Text("Back_10", 100).Int(0).Int(0).Int(0).Int(0);
    // End and Beg come first, then the RegionEnd map and the RegionBeg map, each as a count
    // followed by pairs of name and number.
    expected.Text("Back_2", 100)
        .Int(3)
        .Int(1)
        .Int(1)
        .Text("r", 100)
        .Int(2)
        .Int(1)
        .Text("r", 100)
        .Int(0);
    expected.Int(1).Text("tips", 100).Int(1).Text("s", 100).Int(1).Text("t", 100);
    // The third 1 after the name c is the number of pieces; State and ActiveFlag come before it.
    // The object's own tip follows its pieces.
    expected.Int(1).Text("hog", 100).Int(1).Text("c", 100).Int(1).Int(1).Int(1);
    expected.Int(7).Int(1).Int(2).Text("k", 100).Text("ct", 100);
    // The name appears twice because the map key and the action's own Name are both written. Ref
    // follows, and the closing 0 is the count of levels with actions.
    expected.Int(1).Text("a", 100).Text("a", 100).Int(4).Int(0);
    const std::vector<uint8_t> bytes = SaveBytes(store);
    EXPECT_EQ(bytes, expected.bytes);

    SLogicSaveInfo loaded;
    qmxcore::CBinaryReader in(bytes);
    ASSERT_TRUE(loaded.Load(in));
    // Reaching the end exactly shows that reading takes up as many bytes as writing produced.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(loaded.SadanieInfos[L"Back_2"].SourceFile.empty()) << "SourceFile is not saved";
    store.SadanieInfos[L"Back_2"].SourceFile.clear();
    EXPECT_EQ(loaded, store);
}

TEST(SLogicSaveInfo, LoadKeepsFirstKeyAndWholeEntries) {
    CByteBuilder b;
    b.Text("", 100).Text("", 100).Int(0).Int(0).Float(0).Int(0);
    // The same key L is written twice, with End 1 and then End 2. Loading keeps the first.
    b.Int(2).Text("L", 100).Int(1).Int(1).Int(0).Int(0).Text("L", 100).Int(2).Int(2).Int(0).Int(0);
    b.Int(0).Int(0).Int(0).Int(0);
    SLogicSaveInfo store;
    qmxcore::CBinaryReader in(b.bytes);
    ASSERT_TRUE(store.Load(in));
    EXPECT_EQ(store.SadanieInfos[L"L"].End, 1);

    // Every length short of the full one must make Load fail, whichever field the cut falls in.
    for (size_t cut = 0; cut < b.bytes.size(); ++cut) {
        SLogicSaveInfo partial;
        qmxcore::CBinaryReader part(std::span(b.bytes.data(), cut));
        EXPECT_FALSE(partial.Load(part)) << cut;
        // A failed load may leave levels behind, but whole ones. A level inserted before its
        // numbers were read would show End 0, the default, and the second L would show 2.
        for (const auto& [name, info] : partial.SadanieInfos)
            EXPECT_EQ(info.End, 1) << cut;
    }
}

// Lookups of logic objects by name follow every change of their lists: removals that move
// later entries, a list emptied from outside, copies, and a store read from a file.
TEST(SLogicSaveInfo, LookupsByNameFollowEveryChangeOfTheLists) {
    SLogicSaveInfo store;
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"})
        store.SetSimpleState(L"find", name, 1);
    EXPECT_TRUE(store.RemoveSimple(L"find", L"b"));
    const struct {
        const wchar_t* name;
        int state;
    } afterRemove[] = {{L"a", 1}, {L"b", 0}, {L"c", 1}, {L"d", 1}};
    for (const auto& row : afterRemove)
        EXPECT_EQ(store.GetSimpleState(L"find", row.name), row.state) << row.name;
    // The list is now a, c, d, b, so d sits at index 2, where the check two lines down expects it.
    EXPECT_FALSE(store.SetSimpleState(L"find", L"b", 2)) << "appended again";
    EXPECT_TRUE(store.SetSimpleState(L"find", L"d", 3));
    EXPECT_EQ(store.SimpleInfos[L"find"][2].State, 3);

    // Emptied from outside and filled again to the same length with other names.
    store.SimpleInfos[L"find"].clear();
    for (const wchar_t* name : {L"w", L"x", L"y", L"z"})
        store.SetSimpleState(L"find", name, 1);
    // The old list also had four entries, with a at index 0. A name lookup that noticed nothing
    // but a change of length would still answer 1 here.
    EXPECT_EQ(store.GetSimpleState(L"find", L"a"), 0);
    EXPECT_EQ(store.GetSimpleState(L"find", L"y"), 1);

    // The copy is taken after lookups were made in the original, so anything remembered for them
    // must not tie the two stores together.
    SLogicSaveInfo copy = store;
    copy.SetSimpleState(L"find", L"only_in_copy", 1);
    EXPECT_EQ(copy.GetSimpleState(L"find", L"only_in_copy"), 1);
    EXPECT_EQ(store.GetSimpleState(L"find", L"only_in_copy"), 0);

    SComplexSaveInfo hog;
    hog.Name = L"hog_list";
    hog.Kusoks.push_back({1, 1, 1, L"k"});
    copy.SetComplex(L"hog", hog);
    qmxcore::CBinaryWriter out;
    ASSERT_TRUE(copy.Save(out));
    qmxcore::CBinaryReader in(out.Bytes());
    // Loading goes into a store that is already in use. What it knew about its old lists has to
    // give way to what was read.
    ASSERT_TRUE(store.Load(in));
    EXPECT_EQ(store.GetSimpleState(L"find", L"only_in_copy"), 1);
    EXPECT_EQ(store.CountKusoks(L"hog", L"hog_list"), 1);
    EXPECT_TRUE(store.RemoveComplex(L"hog", L"hog_list"));
    EXPECT_EQ(store.CountKusoks(L"hog", L"hog_list"), 0);
}

// Room asked for ahead makes no list and writes nothing: a store given room saves the same
// bytes as one without, before and after the same entries go in, and keeps them in order.
TEST(SLogicSaveInfo, RoomForSimpleObjectsChangesNoSavedByte) {
    SLogicSaveInfo plain;
    // With this entry the room is asked for in both situations: open has a list already, find has
    // none.
    plain.SetSimpleState(L"open", L"first", 1);
    SLogicSaveInfo roomy = plain;
    roomy.ReserveSimple(L"find", 500);
    roomy.ReserveSimple(L"open", 500);
    // Uses count because operator[] would insert the list whose absence is being checked, and the
    // saved bytes would then differ.
    EXPECT_EQ(roomy.SimpleInfos.count(L"find"), 0u);
    EXPECT_EQ(SaveBytes(roomy), SaveBytes(plain));

    for (SLogicSaveInfo* store : {&plain, &roomy}) {
        for (int i = 0; i < 300; ++i)
            store->SetSimpleState(L"find", L"obj_" + std::to_wstring(i), i % 3);
        store->SetSimpleState(L"open", L"second", 2);
        store->RemoveSimple(L"find", L"obj_7");
    }
    EXPECT_EQ(roomy, plain);
    EXPECT_EQ(SaveBytes(roomy), SaveBytes(plain));
    // 299 % 3 is 2. With obj_7 removed, the entries after it move down by one, so index 7 holds
    // obj_8.
    EXPECT_EQ(roomy.GetSimpleState(L"find", L"obj_299"), 2);
    EXPECT_EQ(roomy.SimpleInfos.at(L"find")[7].Name, L"obj_8");

    // Clearing also drops the requests for room, not just the entries.
    roomy.Clear();
    EXPECT_TRUE(roomy.SimpleRoom.Counts.empty());
}

}  // namespace
