/*
 * Checks that a scene comes out the same whether it is read from its XML or from the binary twin,
 * a .dat file of the same name beside it. The tests write or damage these files, load them through
 * CBaseBack and compare records, name indexes and logic maps, often against a reference scene read
 * by the XML road. Two global flags, AllLoadedFromDat and AllLoadedFromXml, tell which road was
 * taken: a load by one road clears the flag of the other, so they must be set to 1 before the load
 * under test. Log counts show why a twin was refused or an entry dropped, and the log is cleared
 * where one test makes several loads.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Levels/BackTwin.h"
#include "Levels/BaseBack.h"
#include "SceneTestData.h"
#include "qmxcore/BinaryStream.h"
#include "qmxcore/WideText.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

const std::wstring kWharf = L"Data\\Level\\Back_Wharf.xml";

// Built from the iterator range, so the zero bytes that fill a twin's two-byte characters are kept
// and whole files can be compared as strings.
std::string ToString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The names of every record, with the defaults a fresh record must carry.
void ExpectSameScene(const CBaseBack& actual, const CBaseBack& expected) {
    EXPECT_EQ(actual.GetFileRender(), expected.GetFileRender());
    EXPECT_EQ(actual.GetFileTriangle(), expected.GetFileTriangle());
    // A fatal check, because the loop indexes both lists by the size of the first. It leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(actual.GetRenderObjects().size(), expected.GetRenderObjects().size());
    for (size_t i = 0; i < actual.GetRenderObjects().size(); ++i) {
        const SRenderObject& a = actual.GetRenderObjects()[i];
        const SRenderObject& e = expected.GetRenderObjects()[i];
        EXPECT_EQ(a.NameModel, e.NameModel) << i;
        EXPECT_EQ(a.TriangleModel, e.TriangleModel) << i;
        // These four are compared with fixed values rather than with the other scene: neither file
        // format carries them here, so both roads must leave the defaults in place.
        EXPECT_EQ(a.Visible, 1);
        EXPECT_EQ(a.Clickable, 0);
        EXPECT_EQ(a.CreateStatic, 1);
        EXPECT_EQ(a.KeepOnUnload, 1);
    }
    EXPECT_EQ(actual.GetNameIndex(), expected.GetNameIndex());
    EXPECT_EQ(actual.GetTriangleIndex(), expected.GetTriangleIndex());
    EXPECT_EQ(actual.GetSimpleLogic(), expected.GetSimpleLogic());
    EXPECT_EQ(actual.GetComplexLogic(), expected.GetComplexLogic());
}

class BackLogicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flags are global and a load only takes them down, so a value left by an earlier test
        // would spoil the checks.
        AllLoadedFromDat = 1;
        AllLoadedFromXml = 1;
    }

    // The demo level read by the XML road only, as the reference.
    void LoadReference(CBaseBack& back) {
        ASSERT_EQ(back.LoadLogicXml(kWharf), 1);
        // Reading the XML counts against this flag. Setting it back lets the test see only what
        // its own load does to it.
        AllLoadedFromDat = 1;
    }

    // A twin whose sections the test writes itself.
    static std::string TwinOf(const std::vector<std::wstring>& objectLines, int32_t objectCount,
                              const std::vector<int32_t>& logicInts = {0, 0}) {
        // Lays out a twin in the order the reader expects: header, object count, lines, then the
        // logic numbers. The lines begin with the two scene file names, followed by two lines for
        // each record, model and triangle.
        qmxcore::CBinaryWriter out;
        out.WriteBytes(kBackTwinHeader.data(), kBackTwinHeader.size());
        // Written as given and not taken from the number of lines, so a test can claim more
        // records than it supplies.
        out.WriteInt32(objectCount);
        for (const std::wstring& line : objectLines)
            out.WriteLine(line);
        // The default pair stands for no simple prefixes and no complex prefixes, which makes an
        // empty but complete logic section.
        for (int32_t value : logicInts)
            out.WriteInt32(value);
        return ToString(out.Bytes());
    }

    // GoogleTest builds a new fixture for each test. The scenes hold a pointer to data.core and
    // are locals of the test body, so they are gone before this member is.
    SceneTestData data;
};

TEST_F(BackLogicFileTest, DemoLevelBuildsItsRecordsIndexesAndLogicMaps) {
    // With no twin beside it, the XML is the only road left, and Init clears AllLoadedFromDat.
    data.RemoveLevelFile("Back_Wharf.dat");
    CBaseBack back(&data.core);
    ASSERT_EQ(back.Init(kWharf), 1);
    EXPECT_EQ(AllLoadedFromDat, 0);
    EXPECT_EQ(AllLoadedFromXml, 1);
    EXPECT_EQ(back.GetFileRender(), L"Back_Wharf.qmxm");
    EXPECT_EQ(back.GetFileTriangle(), L"Back_Wharf.qmxt");

    // The position in this table is the record's index, and the logic maps below refer to records
    // by it. Adding a record in the middle of the level shifts every later number.
    const std::pair<const wchar_t*, const wchar_t*> records[] = {
        {L"Back_Wharf", L""},
        {L"S_brass_key", L"T_brass_key"},
        {L"S_brass_key_sel", L""},
        {L"S_lamp_room_door", L"T_lamp_room_door"},
        {L"S_net_shed", L""},
        {L"S_lighthouse_path_picture", L""},
        {L"S_lighthouse_path", L"TPO_lighthouse_path"},
        {L"", L"TPOC_lighthouse_path"},
        {L"S_harbour_gate_picture", L""},
        {L"S_harbour_gate", L"TPO_harbour_gate"},
        {L"S_crate_1", L""},
        {L"S_crate_2", L"T_crate_2"},
        {L"S_crate_3", L""},
        {L"S_rope_1", L"T_rope_1"},
        {L"S_rope_2", L"T_rope_2"},
        {L"S_seagull", L"T_seagull"},
        {L"A_lamp_glow", L""},
        {L"V_lantern_clip", L""},
        {L"V_demoSparks", L""},
        {L"S_gull_flight", L""},
        {L"A_wharf_leaves", L""},
        {L"A_wharf_rays", L""},
        {L"S_lamp_room_door_shut", L""},
        {L"S_boathouse_picture", L""},
        {L"S_boathouse", L"TPO_boathouse"},
        {L"S_scroll_wharf", L"T_scroll_wharf"},
        {L"S_crane_jib", L""},
        {L"S_crane_hook", L""},
        {L"S_crane_pennant", L""},
        {L"S_gull_takeoff", L""},
        {L"S_wharf_sea", L""},
        {L"S_wharf_buoy", L""},
        {L"S_wharf_reflection", L""},
        {L"S_Sign_5", L""},
        {L"S_brazier", L""},
        {L"A_wharf_brazier", L""},
        {L"S_drain_pipe", L""},
        {L"A_wharf_drain", L""},
        {L"S_chandlery_door_picture", L""},
        {L"S_chandlery_door", L"TPO_chandlery"},
        {L"S_sea_steps_picture", L""},
        {L"S_sea_steps", L"TPO_sea_cave"},
        {L"S_SeaSparkle", L""},
        {L"S_wharf_chapel_picture", L""},
        {L"S_wharf_chapel", L"TPO_seamens_chapel"},
        {L"S_wharf_hm_house_picture", L""},
        {L"S_wharf_hm_house", L"TPO_harbour_master_house"},
        {L"", L"T_net_shed"},
        {L"PO_lamp_room_door", L"TPO_lamp_room_door"},
    };
    ASSERT_EQ(back.GetRenderObjects().size(), std::size(records));
    for (int i = 0; i < static_cast<int>(std::size(records)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.GetRenderObjects()[i].NameModel, records[i].first);
        EXPECT_EQ(back.GetRenderObjects()[i].TriangleModel, records[i].second);
        // An empty name is not looked up. Records 7 and 47 have no model name, so 49 records give
        // 47 entries in the name index.
        if (*records[i].first) {
            EXPECT_EQ(back.FindObjectIndex(records[i].first), i);
        }
        if (*records[i].second) {
            EXPECT_EQ(back.FindTriangleIndex(records[i].second), i);
        }
    }
    EXPECT_EQ(back.GetNameIndex().size(), 47u);
    EXPECT_EQ(back.GetTriangleIndex().size(), 17u);

    // Each entry is a name, a record index and the index of its selection record, with -1 for
    // none. For brass_key under "find", 1 is S_brass_key and 2 is S_brass_key_sel; under "push"
    // the same name points at record 3, the lamp room door.
    const TSimpleLogicMap simple = {
        {L"find", {{L"brass_key", 1, 2}}},
        {L"portal",
         {{L"lighthouse_path", 6, -1},
          {L"harbour_gate", 9, -1},
          {L"boathouse", 24, -1},
          {L"chandlery", 39, -1},
          {L"sea_cave", 41, -1},
          {L"seamens_chapel", 44, -1},
          {L"harbour_master_house", 46, -1},
          {L"lamp_room_door", 48, -1}}},
        {L"mouse", {{L"seagull", 15, -1}}},
        {L"morph", {{L"scroll_wharf", 25, -1}}},
        {L"push", {{L"brass_key", 3, -1}}},
        {L"region", {{L"Region_NetShed.xml", 47, -1}}},
    };
    EXPECT_EQ(back.GetSimpleLogic(), simple);
    // A complex object holds pieces, each with its number, record index and selection index.
    // Pieces 1 and 2 of rope_coil are records 13 and 14, S_rope_1 and S_rope_2.
    const TComplexLogicMap complex = {
        {L"sfind", {{L"rope_coil", {{1, 13, -1}, {2, 14, -1}}, {}}}},
    };
    EXPECT_EQ(back.GetComplexLogic(), complex);
    EXPECT_NE(back.GetSoundManager(), nullptr);
    EXPECT_NE(back.GetAmbientManager(), nullptr);
    EXPECT_NE(back.GetMusikManager(), nullptr);
}

TEST_F(BackLogicFileTest, TwinGivesTheSameSceneAndClearsAllLoadedFromXml) {
    CBaseBack reference(&data.core);
    // Loaded first, because this helper sets AllLoadedFromDat back to 1 and would hide what the
    // Init below does to it.
    LoadReference(reference);

    CBaseBack back(&data.core);
    ASSERT_EQ(back.Init(kWharf), 1);
    EXPECT_EQ(AllLoadedFromXml, 0);
    EXPECT_EQ(AllLoadedFromDat, 1);
    // Together with the empty failure count this shows that the twin itself was read. A silent
    // fall back to the XML would give an equal scene too.
    EXPECT_EQ(back.IsForceXml(), 0);
    EXPECT_EQ(LogCount(L"Fail to load"), 0);
    ExpectSameScene(back, reference);
}

TEST_F(BackLogicFileTest, CommittedTwinIsWhatTheWriterMakesFromTheXmlNow) {
    std::vector<uint8_t> bytes;
    std::wstring problem;
    ASSERT_TRUE(BuildBackTwin(&data.core, kWharf, bytes, problem)) << qmxcore::ToUtf8(problem);
    // Compared byte for byte, so a change to the XML or to the twin format needs the twin written
    // again before this passes.
    EXPECT_EQ(ToString(bytes), data.ReadLevelFile("Back_Wharf.dat"))
        << "run: build/debug/tools/backtwin/back_twin_writer .";
}

TEST_F(BackLogicFileTest, TwinTruncatedInItsLogicSectionFallsBackToXmlForGood) {
    CBaseBack reference(&data.core);
    LoadReference(reference);
    qmxcore::CBinaryWriter objects;
    // The object section is written out only to learn its length, which gives the place where the
    // logic section starts.
    ASSERT_EQ(reference.SaveObjectsDat(&objects), 1);
    const std::string good = data.ReadLevelFile("Back_Wharf.dat");
    const size_t logicStart = kBackTwinHeader.size() + objects.Size();
    // Makes sure the cut really shortens the file; substr on a shorter one would return it whole.
    ASSERT_LT(logicStart + 10, good.size());
    // The ten bytes kept are the four-byte prefix count and three two-byte characters of the first
    // prefix name. The objects therefore read well, and the failure falls in the logic section
    // alone.
    data.WriteLevelFile("Back_Wharf.dat", good.substr(0, logicStart + 10));

    CBaseBack back(&data.core);
    ASSERT_EQ(back.Init(kWharf), 1);
    EXPECT_EQ(LogCount(L"Fail to load logic info from file Data\\Level\\Back_Wharf.dat"), 1);
    EXPECT_EQ(LogCount(L"Fail to load objects"), 0);
    EXPECT_EQ(back.IsForceXml(), 1);
    EXPECT_EQ(AllLoadedFromDat, 0);
    // The records had already been read from the twin when its logic failed. They must be replaced
    // by those of the XML, not added to them.
    ExpectSameScene(back, reference);

    // Mended twin or not, this scene now reads its XML.
    data.WriteLevelFile("Back_Wharf.dat", good);
    // The first Init took AllLoadedFromDat down. With both flags up again, the checks below speak
    // for the second Init only.
    AllLoadedFromDat = 1;
    AllLoadedFromXml = 1;
    ASSERT_EQ(back.Init(kWharf), 1);
    EXPECT_EQ(AllLoadedFromDat, 0);
    EXPECT_EQ(AllLoadedFromXml, 1);
    ExpectSameScene(back, reference);
}

TEST_F(BackLogicFileTest, DamagedTwinsFallBackToTheXml) {
    std::string longLine;
    // The <= makes the line one unit longer than kMaxLineUnits. Each unit is two bytes, and the
    // explicit length 2 keeps the zero byte, which would otherwise end the literal.
    for (size_t i = 0; i <= qmxcore::kMaxLineUnits; ++i)
        longLine += std::string("x\0", 2);
    std::string noNewline = TwinOf({L"Back_Wharf.qmxm", L"Back_Wharf.qmxt"}, 1);
    // The twin promises one record, but its model name ends with the file after two characters and
    // has no newline.
    noNewline += std::string("S\0_\0", 4);
    struct SCase {
        const char* what;
        std::string twin;
        const wchar_t* message;
    };
    // Each twin breaks one rule. The first five fail among the objects. The last has a count of 0
    // and both file lines, so its object section is complete and the huge prefix count is met in
    // the logic section, hence the other message.
    const SCase cases[] = {
        {"header cut short", std::string("LWBK\1", 5), L"Fail to load objects from file"},
        {"entry with two empty names",
         TwinOf({L"Back_Wharf.qmxm", L"Back_Wharf.qmxt", L"S_crate_1", L"", L"", L""}, 2),
         L"Fail to load objects from file"},
        {"line longer than the reader's buffer",
         TwinOf({L"Back_Wharf.qmxm", L"Back_Wharf.qmxt"}, 1) + longLine + std::string("\n\0", 2) +
             std::string("T\0\n\0", 4),
         L"Fail to load objects from file"},
        {"last line without its newline", noNewline, L"Fail to load objects from file"},
        {"object count past the end of the file",
         TwinOf({L"Back_Wharf.qmxm", L"Back_Wharf.qmxt"}, 0x7fffffff),
         L"Fail to load objects from file"},
        {"prefix count past the end of the file",
         TwinOf({L"Back_Wharf.qmxm", L"Back_Wharf.qmxt"}, 0, {0x40000000, 0}),
         L"Fail to load logic info from file"},
    };
    CBaseBack reference(&data.core);
    LoadReference(reference);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a message from an earlier case could satisfy the count of a later one.
        qmxcore::CoreLog().ClearEntries();
        data.WriteLevelFile("Back_Wharf.dat", c.twin);
        // A new scene for each case, since one that has met a bad twin keeps to its XML and would
        // not look at the next.
        CBaseBack back(&data.core);
        ASSERT_EQ(back.Init(kWharf), 1);
        EXPECT_EQ(back.IsForceXml(), 1);
        EXPECT_GE(LogCount(c.message), 1);
        ExpectSameScene(back, reference);
    }
}

TEST_F(BackLogicFileTest, SceneWithoutRecordsRoundTripsThroughItsTwin) {
    data.CopyFixture("level_without_render_object.xml");
    const std::wstring path = L"Data\\Level\\level_without_render_object.xml";
    std::vector<uint8_t> bytes;
    std::wstring problem;
    // Building the twin reads the scene from its XML, so no .dat is needed beforehand.
    ASSERT_TRUE(BuildBackTwin(&data.core, path, bytes, problem));
    // Both file lines follow the zero count: the reader reads them whatever the count.
    qmxcore::CBinaryReader reader(bytes);
    std::wstring line;
    // Starts at -1 so that a count left unread cannot pass for the expected 0.
    int32_t count = -1;
    // The header is eight bytes long, and the object count follows it.
    ASSERT_TRUE(reader.Skip(8) && reader.ReadInt32(count));
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, L"Back_Wharf.qmxm");
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, L"Back_Wharf.qmxt");

    data.WriteLevelFile("level_without_render_object.dat", ToString(bytes));
    CBaseBack back(&data.core);
    ASSERT_EQ(back.Init(path), 1);
    // Cleared only when the twin is read, so the empty scene below comes from the .dat and not
    // from the XML beside it.
    EXPECT_EQ(AllLoadedFromXml, 0);
    EXPECT_EQ(back.IsForceXml(), 0);
    EXPECT_TRUE(back.GetRenderObjects().empty());
    EXPECT_EQ(back.GetFileTriangle(), L"Back_Wharf.qmxt");
}

// Names kept inside the record and names too long for it, ASCII or not, come out the same
// on both roads, and the scene read from the twin looks its names up alike; so do the logic
// objects' names.
TEST_F(BackLogicFileTest, NamesOfEveryLengthAreTheSameOnBothRoads) {
    const size_t room = qmxcore::CSmallWString::kInlineChars;
    // The lengths sit on both sides of the inline room: exactly full, one over, and one short of
    // full plus a character outside the basic plane, which takes two units where wchar_t has 16
    // bits. The last name is one under the line limit because its triangle name gets a "T" in
    // front, which brings that line to exactly kMaxLineUnits.
    const std::vector<std::wstring> names = {
        L"S_a",
        std::wstring(room, L'n'),
        std::wstring(room + 1, L'h'),
        L"S_\u00e9t\u00e9_\u0436_\U0001F600",
        std::wstring(room - 1, L'\u0436') + L"\U0001F600",
        std::wstring(qmxcore::kMaxLineUnits - 1, L'l'),
    };
    std::string xml = R"(<Level FileRender="Back_Wharf.qmxm" FileTriangle="Back_Wharf.qmxt">)"
                      "<RenderObject>";
    for (const std::wstring& name : names)
        xml += "<Object NameModel=\"" + qmxcore::ToUtf8(name) + "\" TriangleModel=\"T" +
               qmxcore::ToUtf8(name) + "\"/>";
    xml += "</RenderObject><Info><find>";
    // Logic names of every length around the reader's short-line room, and the long ones.
    std::vector<std::wstring> logicNames = names;
    // Runs from one character to nine past the inline room, so every length near the limit is
    // covered.
    for (size_t length = 1; length <= room + 9; ++length)
        logicNames.push_back(std::wstring(length, L'f'));
    // The remainder keeps each index within the six records: entry 7 points at record 1. An index
    // out of range would have its entry dropped and upset the size checks at the end.
    for (size_t i = 0; i < logicNames.size(); ++i)
        xml += "<Object Name=\"" + qmxcore::ToUtf8(logicNames[i]) + "\" ind=\"" +
               std::to_string(i % names.size()) + "\"/>";
    xml += "</find><sfind>";
    for (const std::wstring& name : logicNames)
        xml +=
            "<Object Name=\"" + qmxcore::ToUtf8(name) + "\"><Kusok num=\"1\" ind=\"0\"/></Object>";
    xml += "</sfind></Info></Level>";
    data.WriteLevelFile("name_lengths.xml", xml);
    const std::wstring path = L"Data\\Level\\name_lengths.xml";
    std::vector<uint8_t> bytes;
    std::wstring problem;
    ASSERT_TRUE(BuildBackTwin(&data.core, path, bytes, problem)) << qmxcore::ToUtf8(problem);

    CBaseBack reference(&data.core);
    // Calls the XML loader directly, so the reference does not depend on whether a twin exists.
    ASSERT_EQ(reference.LoadLogicXml(path), 1);
    data.WriteLevelFile("name_lengths.dat", ToString(bytes));
    CBaseBack back(&data.core);
    ASSERT_EQ(back.LoadLogic(path), 1);
    EXPECT_EQ(back.IsForceXml(), 0);
    ExpectSameScene(back, reference);
    ASSERT_EQ(back.GetRenderObjects().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // Checked against the source list as well, because two roads that damaged a name in the
        // same way would still agree with each other.
        EXPECT_EQ(back.GetRenderObjects()[i].NameModel, names[i]) << i;
        EXPECT_EQ(back.FindObjectIndex(names[i]), static_cast<int>(i)) << i;
        EXPECT_EQ(back.FindTriangleIndex(L"T" + names[i]), static_cast<int>(i)) << i;
    }
    ASSERT_EQ(back.GetSimpleLogic().at(L"find").size(), logicNames.size());
    ASSERT_EQ(back.GetComplexLogic().at(L"sfind").size(), logicNames.size());
    // Entries keep their file order within a prefix, so position i must hold name i on both kinds
    // of logic.
    for (size_t i = 0; i < logicNames.size(); ++i) {
        EXPECT_EQ(back.GetSimpleLogic().at(L"find")[i].Name, logicNames[i]) << i;
        EXPECT_EQ(back.GetComplexLogic().at(L"sfind")[i].Name, logicNames[i]) << i;
    }
}

TEST_F(BackLogicFileTest, WriterRefusesNamesALineCannotCarry) {
    // One unit over the limit. The XML can hold such a name, but a twin's line cannot.
    const std::string longName(qmxcore::kMaxLineUnits + 1, 'n');
    data.WriteLevelFile("long_name.xml",
                        "<Level FileRender=\"m\" FileTriangle=\"t\"><RenderObject>"
                        "<Object NameModel=\"" +
                            longName + "\"/></RenderObject></Level>");
    std::vector<uint8_t> bytes;
    std::wstring problem;
    // The writer reports the failure and says why, instead of cutting the name and giving a twin
    // that differs from its XML.
    EXPECT_FALSE(BuildBackTwin(&data.core, L"Data\\Level\\long_name.xml", bytes, problem));
    EXPECT_FALSE(problem.empty());
}

TEST_F(BackLogicFileTest, XmlEdgeCases) {
    data.CopyFixture("level_without_render_object.xml");
    data.CopyFixture("nameless_object_takes_no_index.xml");
    data.CopyFixture("logic_entries_skipped.xml");
    data.CopyFixture("level_without_file_render.xml");
    {
        SCOPED_TRACE("no RenderObject: no records, no logic, success");
        CBaseBack back(&data.core);
        ASSERT_EQ(back.Init(L"Data\\Level\\level_without_render_object.xml"), 1);
        // A level without records is a valid one: Init returns 1 and leaves the lists empty.
        EXPECT_TRUE(back.GetRenderObjects().empty());
        EXPECT_TRUE(back.GetSimpleLogic().empty());
    }
    {
        SCOPED_TRACE("a nameless object takes no index");
        CBaseBack back(&data.core);
        ASSERT_EQ(back.Init(L"Data\\Level\\nameless_object_takes_no_index.xml"), 1);
        ASSERT_EQ(back.GetRenderObjects().size(), 2u);
        // The nameless object is skipped before it is numbered, so S_crate_2 is record 1 of the
        // two that are kept. The logic's ind counts records the same way.
        EXPECT_EQ(back.FindObjectIndex(L"S_crate_2"), 1);
        EXPECT_EQ(back.FindTriangleIndex(L"T_crate_2"), 1);
        EXPECT_EQ(back.GetSimpleLogic().at(L"find").front().ind, 1);
    }
    {
        SCOPED_TRACE("skipped entries, names kept as written");
        qmxcore::CoreLog().ClearEntries();
        CBaseBack back(&data.core);
        ASSERT_EQ(back.Init(L"Data\\Level\\logic_entries_skipped.xml"), 1);
        // Lookup is by exact case, so S_rope_1 gives -1 here. Prefixes are not folded either:
        // "Find" stays apart from "find".
        EXPECT_EQ(back.FindObjectIndex(L"S_Rope_1"), 0);
        EXPECT_EQ(back.FindObjectIndex(L"S_rope_1"), -1);
        const TSimpleLogicMap simple = {{L"Find", {{L"Rope", 0, -1}}}};
        EXPECT_EQ(back.GetSimpleLogic(), simple);
        // A piece without a number or an index is left out by itself, and one_piece_left keeps its
        // piece 2. The object no_numbers loses both of its pieces and does not appear at all.
        const TComplexLogicMap complex = {{L"sfind", {{L"one_piece_left", {{2, 1, 0}}, {}}}}};
        EXPECT_EQ(back.GetComplexLogic(), complex);
        EXPECT_EQ(LogCount(L"Empty name object. teg = Find"), 1);
        EXPECT_EQ(LogCount(L"No find attr <num> prefix = sfind object = no_numbers"), 2);
        EXPECT_EQ(LogCount(L"No find attr <ind> prefix = sfind object = one_piece_left"), 1);
    }
    {
        SCOPED_TRACE("no FileRender: Init fails");
        qmxcore::CoreLog().ClearEntries();
        CBaseBack back(&data.core);
        // FileRender is required. Its absence is logged where it is found and once more as the
        // failed load of the scene's objects.
        EXPECT_EQ(back.Init(L"Data\\Level\\level_without_file_render.xml"), 0);
        EXPECT_EQ(LogCount(L"No find attribute FileRender"), 1);
        EXPECT_EQ(LogCount(L"Load object for back"), 1);
    }
    {
        SCOPED_TRACE("no file at all");
        qmxcore::CoreLog().ClearEntries();
        CBaseBack back(&data.core);
        // With neither a twin nor an XML there is nothing to fall back to, so Init returns 0.
        EXPECT_EQ(back.Init(L"Data\\Level\\Back_Nowhere.xml"), 0);
        EXPECT_EQ(LogCount(L"No find xml file Data\\Level\\Back_Nowhere.xml."), 1);
    }
}

TEST_F(BackLogicFileTest, OutOfRangeIndexesAreDroppedOrClearedOnBothRoads) {
    data.CopyFixture("logic_index_out_of_range.xml");
    const std::wstring path = L"Data\\Level\\logic_index_out_of_range.xml";
    // With two records the valid indexes are 0 and 1. A bad record index costs the entry, while a
    // bad selection index is only set to -1, so bad_selection stays.
    const TSimpleLogicMap simple = {{L"find", {{L"bad_selection", 0, -1}, {L"good", 1, 0}}}};
    const TComplexLogicMap complex = {{L"sfind", {{L"pieces", {{2, 1, -1}}, {}}}}};

    CBaseBack fromXml(&data.core);
    ASSERT_EQ(fromXml.Init(path), 1);
    EXPECT_EQ(fromXml.GetSimpleLogic(), simple);
    EXPECT_EQ(fromXml.GetComplexLogic(), complex);
    // The four are past_the_end, negative, piece 1 of "pieces" and the single piece of
    // all_pieces_out. The two selections cleared are 7 and -3; a plain -1 means none and is not
    // logged.
    EXPECT_EQ(LogCount(L"dropped"), 4);
    EXPECT_EQ(LogCount(L"none taken"), 2);

    // A twin holding the same bad indexes (our writer never writes them) reads the same.
    qmxcore::CBinaryWriter out;
    out.WriteBytes(kBackTwinHeader.data(), kBackTwinHeader.size());
    // Two records: S_crate_1 with T_crate_2, and S_crate_2 with an empty triangle line.
    out.WriteInt32(2);
    for (const wchar_t* line :
         {L"Back_Wharf.qmxm", L"Back_Wharf.qmxt", L"S_crate_1", L"T_crate_2", L"S_crate_2", L""})
        out.WriteLine(line);
    out.WriteInt32(1);
    out.WriteLine(L"find");
    out.WriteInt32(4);
    const std::tuple<const wchar_t*, int32_t, int32_t> entries[] = {
        {L"past_the_end", 2, -1}, {L"negative", -1, -1}, {L"bad_selection", 0, 7}, {L"good", 1, 0}};
    for (const auto& [name, ind, indSel] : entries) {
        out.WriteLine(name);
        out.WriteInt32(ind);
        out.WriteInt32(indSel);
    }
    out.WriteInt32(1);
    out.WriteLine(L"sfind");
    out.WriteInt32(2);
    out.WriteLine(L"pieces");
    out.WriteInt32(2);
    // Two pieces of three numbers each. Piece 1 points at record 5 and is dropped; piece 2 points
    // at record 1, and its selection -3 becomes -1.
    for (int32_t value : {1, 5, -1, 2, 1, -3})
        out.WriteInt32(value);
    out.WriteLine(L"all_pieces_out");
    out.WriteInt32(1);
    // Its only piece points at record 9, so the object is left without pieces and must not appear
    // in the map.
    for (int32_t value : {1, 9, -1})
        out.WriteInt32(value);
    data.WriteLevelFile("logic_index_out_of_range.dat", ToString(out.Bytes()));

    qmxcore::CoreLog().ClearEntries();
    CBaseBack fromTwin(&data.core);
    ASSERT_EQ(fromTwin.Init(path), 1);
    // A bad index is not damage to the file: the entry goes, but the twin is still accepted.
    EXPECT_EQ(fromTwin.IsForceXml(), 0);
    EXPECT_EQ(fromTwin.GetSimpleLogic(), simple);
    EXPECT_EQ(fromTwin.GetComplexLogic(), complex);
    EXPECT_EQ(LogCount(L"dropped"), 4);
}

// The twin road reads each logic object in place and takes it back when it is dropped: a
// prefix that loses every object keeps no list, and a dropped name too long for the inline
// room leaves the next object's name whole, as on the XML road.
TEST_F(BackLogicFileTest, APrefixThatLosesEveryObjectKeepsNoListOnEitherRoad) {
    // Both names are too long for the inline room. The kept one is three characters shorter, so
    // anything left over from the dropped name would show in the comparison.
    const std::wstring dropped(qmxcore::CSmallWString::kInlineChars + 5, L'd');
    const std::wstring kept = std::wstring(qmxcore::CSmallWString::kInlineChars + 2, L'k');
    // One record makes 0 the only valid index. "find" and "sfind" each lose their single object,
    // while "free" loses its first and keeps its second.
    data.WriteLevelFile(
        "every_object_dropped.xml",
        R"(<Level FileRender="Back_Wharf.qmxm" FileTriangle="Back_Wharf.qmxt">)"
        R"(<RenderObject><Object NameModel="S_crate" TriangleModel="T_crate"/></RenderObject>)"
        R"(<Info><find><Object Name="gone" ind="3"/></find><free><Object Name=")" +
            qmxcore::ToUtf8(dropped) + R"(" ind="-1"/><Object Name=")" + qmxcore::ToUtf8(kept) +
            R"(" ind="0"/></free><sfind><Object Name="gone"><Kusok num="1" ind="4"/></Object>)"
            R"(</sfind></Info></Level>)");
    const std::wstring path = L"Data\\Level\\every_object_dropped.xml";
    // A prefix left with no objects must be missing from the map, not present with an empty list.
    const TSimpleLogicMap simple = {{L"free", {{kept, 0, -1}}}};

    CBaseBack fromXml(&data.core);
    ASSERT_EQ(fromXml.LoadLogicXml(path), 1);
    EXPECT_EQ(fromXml.GetSimpleLogic(), simple);
    EXPECT_TRUE(fromXml.GetComplexLogic().empty());

    // The same scene written by hand: each simple prefix has its name, an object count, then name,
    // index and selection for each object.
    qmxcore::CBinaryWriter out;
    out.WriteBytes(kBackTwinHeader.data(), kBackTwinHeader.size());
    out.WriteInt32(1);
    for (const wchar_t* line : {L"Back_Wharf.qmxm", L"Back_Wharf.qmxt", L"S_crate", L"T_crate"})
        out.WriteLine(line);
    out.WriteInt32(2);
    out.WriteLine(L"find");
    out.WriteInt32(1);
    out.WriteLine(L"gone");
    out.WriteInt32(3);
    out.WriteInt32(-1);
    out.WriteLine(L"free");
    out.WriteInt32(2);
    out.WriteLine(dropped);
    out.WriteInt32(-1);
    out.WriteInt32(-1);
    out.WriteLine(kept);
    out.WriteInt32(0);
    out.WriteInt32(-1);
    // The complex section opens with its own prefix count. Its objects carry a piece count where
    // the simple ones have their two indexes.
    out.WriteInt32(1);
    out.WriteLine(L"sfind");
    out.WriteInt32(1);
    out.WriteLine(L"gone");
    out.WriteInt32(1);
    for (int32_t value : {1, 4, -1})
        out.WriteInt32(value);
    data.WriteLevelFile("every_object_dropped.dat", ToString(out.Bytes()));

    CBaseBack fromTwin(&data.core);
    ASSERT_EQ(fromTwin.LoadLogic(path), 1);
    // Dropping objects while reading in place must not upset the position in the file; a misread
    // further on would have sent the scene to its XML.
    EXPECT_EQ(fromTwin.IsForceXml(), 0);
    EXPECT_EQ(fromTwin.GetSimpleLogic(), simple);
    EXPECT_TRUE(fromTwin.GetComplexLogic().empty());
}

TEST_F(BackLogicFileTest, NullFilesAreRefusedWithTheirMessage) {
    CBaseBack back(&data.core);
    // Each of the four returns 0 and logs the same message once, which makes the count of 4. No
    // level has to be loaded first.
    EXPECT_EQ(back.LoadObjectsDat(nullptr), 0);
    EXPECT_EQ(back.LoadLogicInfoDat(nullptr), 0);
    EXPECT_EQ(back.SaveObjectsDat(nullptr), 0);
    EXPECT_EQ(back.SaveLogicInfoDat(nullptr), 0);
    EXPECT_EQ(LogCount(L"CBaseBack. Null pointer to binary file!!!"), 4);
}

}  // namespace
