// Episodes from logic.xml: the XML road, the cache road, and how they meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "EpisodFolder.h"
#include "LoadingStep.h"
#include "Logic/EpisodCache.h"
#include "Logic/EpisodCacheWriter.h"
#include "Logic/Logic.h"
#include "platform/Paths.h"
#include "qmxcore/DebugLog.h"
#include "support/ChapterStoryFiles.h"

namespace {

// Loads episodes listed in a logic.xml by two routes, from XML text and from the binary cache
// beside it, and compares the resulting records and log lines. A test fills the scratch folder
// first, may add a .dat built by BuildEpisodCache or written by hand, then loads through a new
// CLogic. The log tells which route was taken, since both are meant to give equal data. Loads use
// relative paths, so they depend on the fixture's folder being the current one.
class EpisodLoad : public ::testing::Test {
protected:
    // The log outlives a single test, so it is emptied first. A test that loads twice empties it
    // again in between, otherwise a line from the first load would answer for the second.
    void SetUp() override { qmxcore::CoreLog().ClearEntries(); }
    static bool Logged(const std::wstring& text) { return qmxcore::CoreLog().Contains(text); }
    static int Count(const std::wstring& text) { return qmxcore::CoreLog().Count(text); }

    // The demo's XML files in a scratch folder, without the cache.
    void CopyDemoXml() {
        // The list has to hold logic.xml too, because LoadOnly reads it and nothing else puts it
        // in the scratch folder for the demo tests. CopyFromSource makes no folders, so a listed
        // file in a folder that the scratch root lacks would make the copy throw.
        for (const char* file : testing_support::kChapterStoryFiles)
            folder.CopyFromSource(file);
    }
    // Builds from the XML in the current folder, so CopyDemoXml has to run first. The bytes are
    // only returned; a test that wants the loader to find them writes them to ep1_wharf.dat
    // itself.
    std::vector<uint8_t> DemoCache() {
        std::vector<uint8_t> bytes;
        std::wstring problem;
        EXPECT_TRUE(BuildEpisodCache(L"ep1_wharf.xml", bytes, problem)) << problem.size();
        return bytes;
    }
    // Returns a copy because the CLogic that the record was found in is local to this call. The
    // checks are EXPECT since ASSERT needs a void function; a name that isn't found therefore goes
    // on to the last line and gives an empty record, not a null dereference.
    SEpisodData LoadOnly(const std::wstring& name) {
        CLogic logic;
        EXPECT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        const SEpisodData* episod = logic.FindEpisodData(name);
        EXPECT_NE(episod, nullptr);
        return episod != nullptr ? *episod : SEpisodData();
    }

    // Its constructor makes the scratch root the current folder and its destructor goes back, so
    // each test starts with a root of its own and no files in it.
    CEpisodFolder folder;
};

// The order matters: the first load runs while no .dat exists and so has to take the XML route,
// and only then is the cache written for the second.
TEST_F(EpisodLoad, DemoXmlAndCacheGiveEqualData) {
    CopyDemoXml();
    const SEpisodData fromXml = LoadOnly(L"ep1_wharf");
    EXPECT_TRUE(Logged(L"Episod ep1_wharf loaded from XML"));
    EXPECT_FALSE(Logged(L"loaded from DAT"));

    folder.WriteBytes("DataLoc/Episodes/ep1_wharf.dat", DemoCache());
    qmxcore::CoreLog().ClearEntries();
    const SEpisodData fromDat = LoadOnly(L"ep1_wharf");
    EXPECT_TRUE(Logged(L"Episod ep1_wharf loaded from DAT"));
    EXPECT_FALSE(Logged(L"Episod ep1_wharf loaded from XML"));
    EXPECT_EQ(fromDat, fromXml);

    // What the demo holds, so the comparison above is not of two empty records.
    const SLogicSaveInfo& state = fromXml.State;
    EXPECT_EQ(state.EpisodName, L"ep1_wharf");
    EXPECT_EQ(state.EpisodEnd, 1);
    EXPECT_EQ(state.ActionStore.Actions.count(L"gpanel_mc_rope_hook"), 1u);
    // FileActionNames is keyed by the file an action came from, so this separates the one action
    // of the shared include from the 16 of the main file. The counts here follow the demo's own
    // XML and change with it.
    EXPECT_EQ(state.ActionStore.FileActionNames.at(L"wharf_common.xml"),
              std::vector<std::wstring>{L"gpanel_mc_rope_hook"});
    EXPECT_EQ(state.ActionStore.FileActionNames.at(L"ep1_wharf.xml").size(), 16u);
    // The customs house comes from its own file.
    EXPECT_EQ(state.SadanieInfos.at(L"Back_CustomsHouse.xml").SourceFile, L"customs_house.xml");
    EXPECT_EQ(state.SadanieInfos.at(L"Back_CustomsHouse.xml").End, 6);
    // So does the chandler's shop.
    EXPECT_EQ(state.SadanieInfos.at(L"Back_Chandlery.xml").SourceFile, L"chandlery.xml");
    EXPECT_EQ(state.SadanieInfos.at(L"Back_Chandlery.xml").End, 4);
    // And the sea cave, whose three puzzles are its work.
    EXPECT_EQ(state.SadanieInfos.at(L"Back_SeaCave.xml").SourceFile, L"sea_cave.xml");
    EXPECT_EQ(state.SadanieInfos.at(L"Back_SeaCave.xml").End, 3);
    // And the seamen's chapel, whose three puzzles are its work.
    EXPECT_EQ(state.SadanieInfos.at(L"Back_SeamensChapel.xml").SourceFile, L"seamens_chapel.xml");
    EXPECT_EQ(state.SadanieInfos.at(L"Back_SeamensChapel.xml").End, 3);
    // And the harbour master's house, whose six puzzles are its work.
    EXPECT_EQ(state.SadanieInfos.at(L"Back_HarbourMasterHouse.xml").SourceFile,
              L"harbour_master_house.xml");
    EXPECT_EQ(state.SadanieInfos.at(L"Back_HarbourMasterHouse.xml").End, 6);
    const SSadanieInfo& wharf = state.SadanieInfos.at(L"Back_Wharf.xml");
    EXPECT_EQ(wharf.SourceFile, L"ep1_wharf.xml");
    EXPECT_EQ(wharf.End, 1);
    EXPECT_EQ(wharf.Beg, 1);
    // A region's counters are present even at 0: at() throws for a missing key, so this line
    // checks the entry as well as its value.
    EXPECT_EQ(wharf.RegionEnd.at(L"Region_NetShed.xml"), 0);
    EXPECT_EQ(wharf.RegionBeg.at(L"Region_NetShed.xml"), 1);
    const SBackActionStore& back = state.ActionStore.Backs.at(L"Back_Wharf.xml");
    EXPECT_EQ(back.Actions.size(), 29u);
    EXPECT_EQ(back.Regions.at(L"Region_NetShed.xml").Actions.size(), 4u);
    // The lamp room's two pieces of work: the end cut-scene and the bench's scroll.
    EXPECT_EQ(state.SadanieInfos.at(L"Back_LampRoom.xml").End, 2);
    EXPECT_EQ(state.SadanieInfos.at(L"Back_Boathouse.xml").End, 1);
    // Its actions, the scroll's tip after the cut-scene, the lift put on the map and the check
    // that the rest of the chapter is done among them.
    EXPECT_EQ(state.ActionStore.Backs.at(L"Back_LampRoom.xml").Actions.size(), 16u);
    // The lift's scenes come from their own file.
    EXPECT_EQ(state.SadanieInfos.at(L"Back_7.xml").SourceFile, L"lighthouse_lift.xml");
    EXPECT_EQ(state.SadanieInfos.at(L"Back_7.xml").End, 2);
}

// Compares the .dat kept in the repository with one built now from the repository's XML. Any
// change to the demo's episode files that alters the cache bytes fails here until the .dat is
// written again.
TEST_F(EpisodLoad, CommittedDemoCacheIsWhatTheToolWritesNow) {
    const std::filesystem::path source(LW_SOURCE_DIR);
    std::vector<uint8_t> committed;
    ASSERT_TRUE(
        platform::ReadWholeFile((source / "DataLoc/Episodes/ep1_wharf.dat").wstring(), committed));
    // The builder is given a bare file name and looks for it from the current folder, so the
    // repository has to be current while it runs. The scratch folder is restored before the
    // assert, so a failed build leaves the test in the same place as a good one.
    std::filesystem::current_path(source);
    std::vector<uint8_t> now;
    std::wstring problem;
    const bool built = BuildEpisodCache(L"ep1_wharf.xml", now, problem);
    std::filesystem::current_path(folder.Root());
    ASSERT_TRUE(built);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both byte vectors on a mismatch;
    // the message says what to do instead.
    EXPECT_TRUE(committed == now)
        << "DataLoc/Episodes/ep1_wharf.dat is stale: run episode_cache_writer on the repository";
}

TEST_F(EpisodLoad, CacheShorterThanItsHeaderFallsBackQuietly) {
    CopyDemoXml();
    // Seven bytes, one short of the eight that the handwritten cache in
    // SceneCountersFromCacheAreKeptExceptTheRegions starts with. Such a file counts as no cache at
    // all: no failure message, straight to XML.
    folder.WriteBytes("DataLoc/Episodes/ep1_wharf.dat", {'L', 'W', 'E', 'P', 1, 0, 0});
    LoadOnly(L"ep1_wharf");
    EXPECT_FALSE(Logged(L"Fail to load objects from file"));
    EXPECT_TRUE(Logged(L"Episod ep1_wharf loaded from XML"));
}

TEST_F(EpisodLoad, CacheEndingInsideAnActionFallsBackWithItsMessage) {
    CopyDemoXml();
    const SEpisodData fromXml = LoadOnly(L"ep1_wharf");
    std::vector<uint8_t> bytes = DemoCache();
    bytes.resize(bytes.size() / 2);  // well inside the back's action records
    folder.WriteBytes("DataLoc/Episodes/ep1_wharf.dat", bytes);
    qmxcore::CoreLog().ClearEntries();
    EXPECT_EQ(LoadOnly(L"ep1_wharf"), fromXml);  // nothing of the half read is left
    EXPECT_EQ(Count(L"Fail to load objects from file DataLoc\\Episodes\\ep1_wharf.dat"), 1);
    EXPECT_TRUE(Logged(L"Episod ep1_wharf loaded from XML"));
}

// Every cut of the cache's first records, then some five hundred cuts an odd stride apart
// through the rest: each cut reads the cache up to it, so cutting a whole chapter's cache at
// every byte costs the square of its size, and the chapter grows.
TEST_F(EpisodLoad, EveryCutOfTheCacheFails) {
    CopyDemoXml();
    const std::vector<uint8_t> whole = DemoCache();
    CLogic logic;
    constexpr size_t kEveryByteUpTo = 8192;
    // The "| 1" applies after the division and keeps the stride odd and at least 1. For a cache of
    // 108192 bytes it is 100000 / 500 = 200, made 201, which gives about 498 cuts past the first
    // 8192 bytes.
    const size_t stride =
        whole.size() > kEveryByteUpTo ? (whole.size() - kEveryByteUpTo) / 500 | 1 : 1;
    // Starts with a complete header and no records, and stops one byte short of the whole cache at
    // the latest, since the whole would load.
    for (size_t size = kEpisodCacheHeaderBytes; size < whole.size();
         size += size < kEveryByteUpTo ? 1 : stride) {
        // The reader is given a view of the first size bytes, so no cut is copied and whole has to
        // outlive it. LoadEpisodDat is called directly and expects the header to be passed
        // already, hence the Skip.
        qmxcore::CBinaryReader file(std::span<const uint8_t>(whole.data(), size));
        ASSERT_TRUE(file.Skip(kEpisodCacheHeaderBytes));
        SEpisodData episod;
        ASSERT_FALSE(logic.LoadEpisodDat(&file, &episod)) << size;
    }
}

TEST_F(EpisodLoad, CutCachesFallBackToTheSameData) {
    CopyDemoXml();
    const SEpisodData fromXml = LoadOnly(L"ep1_wharf");
    const std::vector<uint8_t> whole = DemoCache();
    // Each cut falls back to loading the whole chapter from XML, slow under the sanitizers: some
    // sixty cuts an odd stride apart fall at varied offsets within the records (that every cut
    // fails, far finer, is EveryCutOfTheCacheFails).
    const size_t stride = whole.size() / 60 | 1;
    for (size_t size = 0; size < whole.size(); size += stride) {
        folder.WriteBytes("DataLoc/Episodes/ep1_wharf.dat",
                          std::vector<uint8_t>(whole.begin(), whole.begin() + size));
        qmxcore::CoreLog().ClearEntries();
        ASSERT_EQ(LoadOnly(L"ep1_wharf"), fromXml) << size;
        // A cut inside the header is passed over without a message; any longer cut is tried, fails
        // and is reported once. Exactly one message also shows that the failed cache isn't tried
        // again before the XML is read.
        ASSERT_EQ(Count(L"Fail to load objects from file"), size < kEpisodCacheHeaderBytes ? 0 : 1)
            << size;
    }
}

// Leading dots are dropped, then the name is cut at the next dot and given .dat: "..ep2.xml"
// becomes ep2.dat and "a.b.xml" becomes a.dat. A subfolder stays in the path, and a name with
// nothing but dots gives an empty result. Two files that differ only after the first dot share one
// cache name.
TEST_F(EpisodLoad, CacheNames) {
    const struct {
        const wchar_t* xml;
        const wchar_t* cache;
    } cases[] = {
        {L"ep1.xml", L"DataLoc\\Episodes\\ep1.dat"},
        {L"a.b.xml", L"DataLoc\\Episodes\\a.dat"},
        {L"..ep2.xml", L"DataLoc\\Episodes\\ep2.dat"},
        {L"noext", L"DataLoc\\Episodes\\noext.dat"},
        {L"sub\\ep3.XML", L"DataLoc\\Episodes\\sub\\ep3.dat"},
        {L"...", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetEpisodCacheName(c.xml), c.cache) << c.xml;
}

// The loader has to look under the same shortened name. Had it looked for a.b.dat, it would have
// found nothing and logged the XML route.
TEST_F(EpisodLoad, CacheIsFoundByTheNameBeforeTheFirstDot) {
    folder.Logic({"a.b.xml"});
    folder.Episode("a.b.xml", R"(<E Name="ab"><Back Name="B1"/></E>)");
    std::vector<uint8_t> bytes;
    std::wstring problem;
    ASSERT_TRUE(BuildEpisodCache(L"a.b.xml", bytes, problem));
    folder.WriteBytes("DataLoc/Episodes/a.dat", bytes);
    LoadOnly(L"ab");
    EXPECT_TRUE(Logged(L"Episod ab loaded from DAT"));
}

// From XML a negative End becomes 0 and a positive one stays, while Beg turns into a flag: 7 and
// -1 both give 1, and a missing one gives 0. The region with an empty name is skipped whole, so
// its End of 4 shows in neither map. R2 has no counters and still gets zeros.
TEST_F(EpisodLoad, SceneCountersFromXml) {
    folder.Logic({"c.xml"});
    folder.Episode("c.xml", R"(<E Name="c"><End Value="-2"/>
        <Back Name="B1"><End Value="-5"/><Beg Value="7"/>
          <Region Name="R1"><End Value="3"/><Beg Value="-1"/></Region>
          <Region Name=""><End Value="4"/><Actions><Action Name="x" Ret="0"/></Actions></Region>
          <Region Name="R2"><Actions><Action Name="y" Ret="0"/></Actions></Region>
        </Back>
        <Back Name="B2"/></E>)");
    const SEpisodData episod = LoadOnly(L"c");
    EXPECT_EQ(episod.State.EpisodEnd, 0);
    const SSadanieInfo& b1 = episod.State.SadanieInfos.at(L"B1");
    EXPECT_EQ(b1.End, 0);
    EXPECT_EQ(b1.Beg, 1);
    EXPECT_EQ(b1.RegionEnd, (std::map<std::wstring, int32_t>{{L"R1", 3}, {L"R2", 0}}));
    EXPECT_EQ(b1.RegionBeg, (std::map<std::wstring, int32_t>{{L"R1", 1}, {L"R2", 0}}));
    const SBackActionStore& store = episod.State.ActionStore.Backs.at(L"B1");
    EXPECT_EQ(store.Regions.count(L"R1"), 0u);  // counters, but no actions: no store
    EXPECT_EQ(store.Regions.at(L"R2").Actions.count(L"y"), 1u);
    const SSadanieInfo& b2 = episod.State.SadanieInfos.at(L"B2");  // End and Beg absent
    EXPECT_EQ(b2.End, 0);
    EXPECT_EQ(b2.Beg, 0);
    EXPECT_EQ(episod.State.ActionStore.Backs.count(L"B2"), 1u);  // every back has a store
}

// The cache route treats counters differently: a back's Beg 7 and End -5 come through unchanged,
// while the episode's -4 becomes 0. Regions follow the XML rules, so R1's 7 and -2 become 1 and 0,
// and R2's End 6 stays.
TEST_F(EpisodLoad, SceneCountersFromCacheAreKeptExceptTheRegions) {
    folder.Logic({"c.xml"});
    // Named differently from the cache's "c", so falling back to this XML would leave
    // LoadOnly(L"c") with nothing to find.
    folder.Episode("c.xml", R"(<E Name="fromxml"><Back Name="B1"/></E>)");
    qmxcore::CBinaryWriter out;
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    out.WriteBytes("LWEP\1\0\0\0", 8);
    out.WriteLine(L"c");
    out.WriteInt32(-4);  // EpisodEnd
    out.WriteInt32(0);   // no own actions
    out.WriteInt32(1);   // one back
    out.WriteLine(L"c.xml");
    out.WriteBytes("\0\0\0\0\0\0\0\0", 8);
    out.WriteLine(L"B1");
    // Beg is written before End, for the back and for each region below. Swapping the two would
    // still read without an error and only put the values in the wrong counters.
    out.WriteInt32(7);   // Beg, kept
    out.WriteInt32(-5);  // End, kept
    out.WriteInt32(0);   // no actions
    out.WriteInt32(2);   // regions
    out.WriteLine(L"R1");
    out.WriteInt32(7);
    out.WriteInt32(-2);
    out.WriteInt32(0);
    out.WriteLine(L"R2");
    out.WriteInt32(0);
    out.WriteInt32(6);
    out.WriteInt32(0);
    folder.WriteBytes("DataLoc/Episodes/c.dat", out.Bytes());
    const SEpisodData episod = LoadOnly(L"c");
    EXPECT_TRUE(Logged(L"Episod c loaded from DAT"));
    EXPECT_EQ(episod.State.EpisodEnd, 0);
    const SSadanieInfo& b1 = episod.State.SadanieInfos.at(L"B1");
    EXPECT_EQ(b1.SourceFile, L"c.xml");
    EXPECT_EQ(b1.Beg, 7);
    EXPECT_EQ(b1.End, -5);
    EXPECT_EQ(b1.RegionBeg, (std::map<std::wstring, int32_t>{{L"R1", 1}, {L"R2", 0}}));
    EXPECT_EQ(b1.RegionEnd, (std::map<std::wstring, int32_t>{{L"R1", 0}, {L"R2", 6}}));
    EXPECT_TRUE(episod.State.ActionStore.Backs.at(L"B1").Regions.empty());
}

// LoadLogic succeeds although three of the four files give no episode: one doesn't exist, one has
// no Name, and one has only a Back without a name. Only the first two are logged as failures.
TEST_F(EpisodLoad, EpisodesThatAreDropped) {
    folder.Logic({"none.xml", "noname.xml", "noback.xml", "ok.xml"});
    folder.Episode("noname.xml", R"(<E><Back Name="B1"/></E>)");
    folder.Episode("noback.xml", R"(<E Name="noback"><Actions><Action Name="a" Ret="0"/>
                                     </Actions><Back/></E>)");
    folder.Episode("ok.xml", R"(<E Name="ok"><Back Name="B1"/></E>)");
    CLogic logic;
    ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    EXPECT_TRUE(Logged(L"Load episodes file DataLoc\\Episodes\\none.xml"));
    EXPECT_TRUE(Logged(L"Load episodes from file xml none.xml"));
    EXPECT_TRUE(Logged(L"Load episodes from file xml noname.xml"));
    EXPECT_FALSE(Logged(L"Load episodes from file xml noback.xml"));  // read, then dropped
    ASSERT_EQ(logic.EpisodData.size(), 1u);
    EXPECT_EQ(logic.EpisodData.begin()->first, L"ok");
}

// The second file is dropped whole, not merged: its End doesn't replace the first one's and its
// back B2 is absent.
TEST_F(EpisodLoad, TheFirstEpisodeOfANameStays) {
    folder.Logic({"one.xml", "two.xml"});
    folder.Episode("one.xml", R"(<E Name="same"><End Value="1"/><Back Name="B1"/></E>)");
    folder.Episode("two.xml", R"(<E Name="same"><End Value="2"/><Back Name="B2"/></E>)");
    const SEpisodData episod = LoadOnly(L"same");
    EXPECT_EQ(episod.State.EpisodEnd, 1);
    EXPECT_EQ(episod.State.SadanieInfos.count(L"B2"), 0u);
}

// Reading order decides the winner. The main file's End and actions come first, then its includes,
// then its backs, wherever Level stands in the text. Actions and backs keep the first of a name,
// so "shared" stays the main file's and B1 is the include's with End 9. End keeps the last, so 3
// replaces 1.
TEST_F(EpisodLoad, IncludedFilesComeBeforeTheBacksOfTheirIncluder) {
    folder.Logic({"main.xml"});
    folder.Episode("main.xml", R"(<E Name="m"><End Value="1"/>
        <Actions><Action Name="shared" Ret="0"><Run Type="Sound" par1="main"/></Action></Actions>
        <Back Name="B1"><End Value="1"/></Back>
        <Level File="inc.xml"/><Level/><Level File="missing.xml"/></E>)");
    folder.Episode("inc.xml", R"(<Inc Name="ignored"><End Value="3"/>
        <Actions><Action Name="shared"><Run Type="Sound" par1="inc"/></Action>
                 <Action Name="own" Ret="0"/></Actions>
        <Back Name="B1"><End Value="9"/></Back><Back Name="B2"/></Inc>)");
    const SEpisodData episod = LoadOnly(L"m");
    EXPECT_EQ(episod.Name, L"m");
    EXPECT_EQ(episod.State.EpisodEnd, 3);  // the included End replaces the main one
    EXPECT_EQ(episod.State.SadanieInfos.at(L"B1").End, 9);  // the include's back came first
    EXPECT_EQ(episod.State.SadanieInfos.at(L"B1").SourceFile, L"inc.xml");
    EXPECT_EQ(episod.State.SadanieInfos.count(L"B2"), 1u);
    const SActionStore& store = episod.State.ActionStore;
    EXPECT_EQ(store.Actions.at(L"shared").Commands.at(0).par1, L"main");
    // The file's list names "shared" too, although the stored action of that name is the main
    // file's.
    EXPECT_EQ(store.FileActionNames.at(L"inc.xml"), (std::vector<std::wstring>{L"shared", L"own"}));
    EXPECT_TRUE(Logged(L"Load episodes file DataLoc\\Episodes\\missing.xml"));
    EXPECT_FALSE(Logged(L"Load episodes from file xml"));  // a broken include is no failure
}

// Names are compared without regard to case, so SELF.xml counts as self.xml. Only the include that
// closes the circle is refused; the files on the way still give their backs, and both episodes
// load.
TEST_F(EpisodLoad, IncludeCyclesAreRefused) {
    folder.Logic({"self.xml", "ring_a.xml"});
    folder.Episode("self.xml", R"(<E Name="self"><Level File="SELF.xml"/><Back Name="S"/></E>)");
    folder.Episode("ring_a.xml", R"(<E Name="ring"><Level File="ring_b.xml"/>
                                     <Back Name="A"/></E>)");
    folder.Episode("ring_b.xml", R"(<E><Level File="ring_a.xml"/><Back Name="B"/></E>)");
    CLogic logic;
    ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    EXPECT_TRUE(Logged(L"Episode file self.xml includes SELF.xml, which is already being read"));
    EXPECT_TRUE(
        Logged(L"Episode file ring_b.xml includes ring_a.xml, which is already being read"));
    ASSERT_NE(logic.FindEpisodData(L"self"), nullptr);
    std::vector<std::wstring> backs;
    logic.GetEpisodBackNames(L"ring", backs);
    // Key order, not reading order: ring_b.xml is an include, so its back B was read before A.
    EXPECT_EQ(backs, (std::vector<std::wstring>{L"A", L"B"}));
}

// A repeat beside the first include isn't a cycle, so it gets another message. The single "a" in
// the file's list shows that its actions were added once.
TEST_F(EpisodLoad, AFileIncludedTwiceSideBySideIsReadOnce) {
    folder.Logic({"main.xml"});
    folder.Episode("main.xml", R"(<E Name="m"><Level File="x.xml"/><Level File="x.xml"/>
                                   <Back Name="B"/></E>)");
    folder.Episode("x.xml", R"(<X><Actions><Action Name="a" Ret="0"/></Actions></X>)");
    const SEpisodData episod = LoadOnly(L"m");
    EXPECT_FALSE(Logged(L"already being read"));
    EXPECT_TRUE(
        Logged(L"Episode file main.xml includes x.xml, which was already read; include "
               L"skipped."));
    EXPECT_EQ(episod.State.ActionStore.FileActionNames.at(L"x.xml"),
              (std::vector<std::wstring>{L"a"}));
}

// The main file counts as a level. Were the limit 16, 20 files would be written, d0 to d15 read
// with their 16 backs, and the include of d16 refused. The chain ends there, so the message comes
// once.
TEST_F(EpisodLoad, IncludesNestOnlySoDeep) {
    const int files = CLogic::kMaxIncludeDepth + 4;
    folder.Logic({"d0.xml"});
    for (int i = 0; i < files; ++i) {
        const std::string next = "<Level File=\"d" + std::to_string(i + 1) + ".xml\"/>";
        folder.Episode("d" + std::to_string(i) + ".xml",
                       std::string(i == 0 ? "<E Name=\"deep\">" : "<E>") + next + "<Back Name=\"B" +
                           std::to_string(i) + "\"/></E>");
    }
    CLogic logic;
    ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    EXPECT_EQ(Count(L"deeper than"), 1);
    std::vector<std::wstring> backs;
    logic.GetEpisodBackNames(L"deep", backs);
    EXPECT_EQ(backs.size(), static_cast<size_t>(CLogic::kMaxIncludeDepth));
}

// Names are ordered as text, so Back_10 comes before Back_2 because '1' sorts before '2'. The call
// adds to what the vector already holds, and an unknown episode adds nothing.
TEST_F(EpisodLoad, BackNamesInKeyOrderAppended) {
    folder.Logic({"e.xml"});
    folder.Episode("e.xml", R"(<E Name="e"><Back Name="Back_2"/><Back Name="Back_10"/></E>)");
    CLogic logic;
    ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    std::vector<std::wstring> backs = {L"kept"};
    logic.GetEpisodBackNames(L"e", backs);
    logic.GetEpisodBackNames(L"unknown", backs);
    EXPECT_EQ(backs, (std::vector<std::wstring>{L"kept", L"Back_10", L"Back_2"}));
}

// One CLogic goes through every stage, so the last one can show leftovers. Only a missing file is
// a failure; a file with another root or without episodes loads as empty. Element and attribute
// names match in any case, and an Episode without its XML attribute is skipped.
TEST_F(EpisodLoad, LogicFileItself) {
    CLogic logic;
    EXPECT_FALSE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    EXPECT_TRUE(Logged(L"Load file xml Data\\Logic\\logic.xml info sadanies."));
    folder.Write("Data/Logic/logic.xml", "<Other/>");
    EXPECT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    folder.Write("Data/Logic/logic.xml",
                 "<LOGIC><episodes><episode xml=\"e.xml\"/><Episode/>"
                 "</episodes></LOGIC>");
    folder.Episode("e.xml", R"(<E Name="e"><Back Name="B"/></E>)");
    EXPECT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    EXPECT_EQ(logic.EpisodData.size(), 1u);
    folder.Write("Data/Logic/logic.xml", "<Logic/>");
    EXPECT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    EXPECT_TRUE(logic.EpisodData.empty());  // emptied before every load
}

TEST_F(EpisodLoad, LoadingStepsBetweenEpisodesAndStopWhenAsked) {
    folder.Write("Data/Logic/logic.xml",
                 "<Logic><Episodes><Episode XML=\"a.xml\"/><Episode/>"
                 "<Episode XML=\"none.xml\"/><Episode XML=\"b.xml\"/></Episodes></Logic>");
    folder.Episode("a.xml", R"(<E Name="a"><Back Name="B"/></E>)");
    folder.Episode("b.xml", R"(<E Name="b"><Back Name="B"/></E>)");
    const struct {
        int stopAt;  // the step that answers 0; 0 for none
        bool result;
        size_t episodes;
        int steps;
    } cases[] = {
        {0, true, 2, 4},  // one before the episodes, one after each with an XML name
        {1, false, 0, 1},
        {2, false, 1, 2},
        {4, false, 2, 4},
    };
    for (const auto& c : cases) {
        int steps = 0;
        // steps is raised before the comparison, so it starts at 1 and a stopAt of 0 matches no
        // step.
        SetLoadingStepHandler([&] { return ++steps == c.stopAt ? 0 : 1; });
        CLogic logic;
        EXPECT_EQ(logic.LoadLogic(L"Data\\Logic\\logic.xml"), c.result) << c.stopAt;
        EXPECT_EQ(logic.EpisodData.size(), c.episodes) << c.stopAt;
        EXPECT_EQ(steps, c.steps) << c.stopAt;
    }
    // The handler is set globally and holds references to the loop's variables, so it has to be
    // cleared before another test loads anything.
    SetLoadingStepHandler(nullptr);
}

}  // namespace
