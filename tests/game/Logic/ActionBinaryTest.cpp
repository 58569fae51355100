// Action records in the episode cache: round trips, what the readers keep as stored, and
// the failures that climb to the whole cache.
#include "Logic/ActionBinary.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "Logic/Logic.h"

using qmxcore::CBinaryReader;
using qmxcore::CBinaryWriter;

namespace {

// Some fields get unusual values (negative, large, fractional, non-ASCII) and the others keep
// their defaults, so a round trip shows a field that is lost or swapped with another.
SActionCommand MakeCommand(int verb, int type, const std::wstring& par1) {
    SActionCommand command;
    command.verb = verb;
    command.type = type;
    command.par1 = par1;
    command.par2 = L"Back_Wharf.xml";
    command.par4 = L"Лампа";  // wide text survives the UTF-16 lines
    command.par_i1 = -7;
    command.par_i4 = 1 << 30;
    command.par_f2 = 0.25f;
    command.delay = 3.5f;
    command.time = -1.0f;  // binary keeps what it is given
    command.time2 = 2.0f;
    command.key_tips = L"tip";
    return command;
}

// Covers the shapes a record can take: a filled command and a default one, a branch with
// conditions and commands, and a branch with a condition but no commands. Ret is 5 so that tests
// on duplicate names can tell which action was kept.
SAction MakeAction(const std::wstring& name) {
    SAction action;
    action.Name = name;
    action.Ref = 0;
    action.Ret = 5;
    action.Commands.push_back(MakeCommand(AV_Run, AT_Sound, L"1_gulls"));
    action.Commands.push_back(SActionCommand());
    SActionBranch branch;
    branch.Ret = -2;
    SActionCondition condition;
    condition.verb = CV_NoExist;
    condition.type = CT_Predmet;
    condition.par1 = L"brass_key";
    condition.par_i1 = 9;
    branch.Conditions.push_back(condition);
    branch.Conditions.push_back(SActionCondition());
    // A verb that stands for no keyword has to come through the cache unchanged too.
    branch.Commands.push_back(MakeCommand(kNoKeyword, AT_TopText, L"tip_locked"));
    action.Branches.push_back(branch);
    action.Branches.push_back(SActionBranch{{condition}, {}, 0});
    return action;
}

// The span does not own the bytes: the writer must outlive each reader built on it and take no
// further writes while one is in use.
std::span<const uint8_t> Bytes(const CBinaryWriter& out) {
    return std::span<const uint8_t>(out.Bytes().data(), out.Size());
}

// Writes a line by hand, without the writer's checks, so that tests can build lines the writer
// would refuse. Units go low byte first: 'a' becomes 61 00 and the newline 0A 00.
std::vector<uint8_t> Utf16Line(const std::wstring& text, bool newline) {
    std::vector<uint8_t> bytes;
    for (wchar_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    if (newline) {
        bytes.push_back(0x0A);
        bytes.push_back(0);
    }
    return bytes;
}

TEST(ActionBinary, ActionRoundTripsWithRefAndTimesAsStored) {
    const SAction original = MakeAction(L"mc_lamp_room_door");
    CBinaryWriter out;
    ASSERT_TRUE(SaveBinary(out, original));
    CBinaryReader in(Bytes(out));
    SAction read;
    ASSERT_TRUE(LoadBinary(in, read));
    EXPECT_EQ(read, original);
    EXPECT_EQ(read.Ref, 0);  // not raised to 1 as the XML would
    EXPECT_EQ(read.Commands[0].time, -1.0f);
    // Reaching the end shows that the reader takes exactly the bytes the writer put out; a
    // leftover would shift whatever record comes next in a block.
    EXPECT_TRUE(in.AtEnd());
}

TEST(ActionBinary, EveryCutInsideAnActionFails) {
    CBinaryWriter out;
    ASSERT_TRUE(SaveBinary(out, MakeAction(L"a")));
    // The loop runs from no bytes at all up to one byte short of the whole record, so the cut
    // falls inside every field and count once.
    for (size_t size = 0; size < out.Size(); ++size) {
        CBinaryReader in(Bytes(out).first(size));
        SAction read;
        EXPECT_FALSE(LoadBinary(in, read)) << size;
    }
}

TEST(ActionBinary, LinesThatDoNotFitFail) {
    // The bytes stand for the action's name, the first line of a record. 258 units before the
    // newline is the longest that is read; one more fails.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"258 units", Utf16Line(std::wstring(258, L'x'), true), true},
        {"259 units", Utf16Line(std::wstring(259, L'x'), true), false},
        {"no newline", Utf16Line(L"a_back_beg", false), false},
        {"odd byte", {0x61}, false},
        {"empty", Utf16Line(L"", true), true},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        // These sixteen zero bytes complete the record, so a good name line loads. They hold no
        // newline, so the unended name stays unended, and after the single odd byte the whole
        // input is 17 bytes long.
        for (int i = 0; i < 4; ++i)  // Ref, Ret, and two counts of none
            bytes.insert(bytes.end(), {0, 0, 0, 0});
        CBinaryReader in(bytes);
        SAction read;
        EXPECT_EQ(LoadBinary(in, read), c.ok) << c.what;
    }
}

TEST(ActionBinary, WriterRefusesTextsThatWouldNotReadBackEqual) {
    // One text is a unit over the 258 that a line may hold, one would be split by its own newline,
    // and one ends in a carriage return.
    const std::wstring texts[] = {std::wstring(259, L'x'), L"two\nlines", L"ends in\r"};
    for (const std::wstring& text : texts) {
        SAction action = MakeAction(L"a");
        // The bad text sits in a command inside the action, so the refusal has to climb from the
        // command to the whole save.
        action.Commands[0].key_tips = text;
        CBinaryWriter out;
        EXPECT_FALSE(SaveBinary(out, action)) << text.size();
    }
}

TEST(ActionBinary, ActionMapBlockKeepsOnlyActionsThatCanDoSomething) {
    SAction idle;  // nothing to run, Ret 1
    idle.Name = L"idle";
    idle.Ret = 1;
    SAction answers = idle;  // nothing to run, but it answers 0
    answers.Name = L"answers";
    answers.Ret = 0;
    SAction first = MakeAction(L"dup");
    SAction second = MakeAction(L"dup");
    second.Ret = 99;

    CBinaryWriter out;
    // The count covers the idle action as well: it is read in full to reach the record after it,
    // and only then left out of the map.
    out.WriteInt32(4);
    for (const SAction* action : {&idle, &answers, &first, &second})
        ASSERT_TRUE(SaveBinary(out, *action));
    CBinaryReader in(Bytes(out));
    TActionMap actions;
    ASSERT_TRUE(LoadActionMapBinary(in, actions));
    EXPECT_EQ(actions.count(L"idle"), 0u);
    EXPECT_EQ(actions.count(L"answers"), 1u);
    EXPECT_EQ(actions.at(L"dup").Ret, 5);  // the first of a name stays
}

TEST(ActionBinary, CountsOfNoneAndHostileCounts) {
    // Nothing follows the count in the data. Zero and negative counts mean no records and succeed,
    // while 1 and INT32_MAX fail because the first record is already missing.
    const struct {
        int32_t count;
        bool ok;
    } cases[] = {{0, true}, {-1, true}, {INT32_MIN, true}, {1, false}, {INT32_MAX, false}};
    for (const auto& c : cases) {
        CBinaryWriter out;
        out.WriteInt32(c.count);
        CBinaryReader in(Bytes(out));
        TActionMap actions;
        EXPECT_EQ(LoadActionMapBinary(in, actions), c.ok) << c.count;
        EXPECT_TRUE(actions.empty());
    }
}

TEST(ActionBinary, GlobalBlockStoresEveryActionAndItsFileLists) {
    SAction idle;
    idle.Name = L"idle";
    idle.Ret = 1;
    CBinaryWriter out;
    // Three file lists follow. Each one is a file name line, a count and that many actions.
    out.WriteInt32(3);
    out.WriteLine(L"main.xml");
    out.WriteInt32(2);
    SaveBinary(out, idle);
    SaveBinary(out, MakeAction(L"shared"));
    out.WriteLine(L"common.xml");
    out.WriteInt32(1);
    SAction other = MakeAction(L"shared");
    // This second action of the name loses to the one from main.xml, whose Ret is 5, yet its name
    // is still listed under common.xml.
    other.Ret = 42;
    SaveBinary(out, other);
    out.WriteLine(L"main.xml");  // a second list under a key: the first stays
    out.WriteInt32(0);

    CBinaryReader in(Bytes(out));
    TActionMap actions;
    TFileActionNames files;
    CLogic logic;
    ASSERT_TRUE(logic.LoadActionsDat(&in, actions, files));
    EXPECT_EQ(actions.count(L"idle"), 1u);  // no storing rule for the episode's own
    EXPECT_EQ(actions.at(L"shared").Ret, 5);
    EXPECT_EQ(files.at(L"main.xml"), (std::vector<std::wstring>{L"idle", L"shared"}));
    EXPECT_EQ(files.at(L"common.xml"), (std::vector<std::wstring>{L"shared"}));

    // Even a cut within the last count, which is zero, fails the load. Each cut starts with empty
    // maps, so no load builds on an earlier one.
    for (size_t size = 0; size < out.Size(); ++size) {
        CBinaryReader cut(Bytes(out).first(size));
        TActionMap a;
        TFileActionNames f;
        EXPECT_FALSE(logic.LoadActionsDat(&cut, a, f)) << size;
    }
}

}  // namespace
