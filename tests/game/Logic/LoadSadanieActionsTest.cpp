// Action lists in their XML form: what is stored, what is dropped, and what is logged.
#include <gtest/gtest.h>
#include <string>

#include "Logic/Logic.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace {

// The actions are keyed by action name; the files map a file name to the names of the actions
// stored from it.
struct SParsed {
    TActionMap actions;
    TFileActionNames files;
};

// Reads `<Episod><Actions>body</Actions></Episod>` as the actions of file "f.xml".
SParsed Parse(const std::string& body) {
    // The body may hold several Action elements, or none that is stored.
    const std::string text = "<Episod><Actions>" + body + "</Actions></Episod>";
    TiXmlDocument document;
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(qmxxml::ParseDocument(document, text.data(), text.size(), L"test"));
    SParsed parsed;
    // A local CLogic is enough, since the results go to the caller's maps and outlive it.
    CLogic logic;
    logic.LoadSadanieActions(document.RootElement(), parsed.actions, L"f.xml", true, &parsed.files);
    return parsed;
}

// The log is shared by the whole program, so it is emptied before each test; otherwise a message
// from an earlier test could satisfy Logged.
class LoadSadanieActions : public ::testing::Test {
protected:
    void SetUp() override { qmxcore::CoreLog().ClearEntries(); }
    bool Logged(const std::wstring& text) { return qmxcore::CoreLog().Contains(text); }
};

TEST_F(LoadSadanieActions, WhichActionsAreStored) {
    // An action is stored when it keeps a command or a branch with a condition, or when its Ret is
    // 0. Run without a Type, for instance, loses its only command, and the action then goes as if
    // it had been empty.
    const struct {
        const char* xml;
        bool stored;
    } cases[] = {
        {R"(<Action Name="a"/>)", false},         // nothing it could do
        {R"(<Action Name="a" Ret="0"/>)", true},  // it still answers 0
        {R"(<Action Name="a" Ret="2"/>)", false},
        {R"(<Action Name="a"><Run Type="Sound" par1="s"/></Action>)", true},
        {R"(<Action Name="a"><if><Exist Type="Obj"/></if></Action>)", true},
        // A branch without a condition is dropped with its commands.
        {R"(<Action Name="a"><if><Actions><Run Type="Sound"/></Actions></if></Action>)", false},
        {R"(<Action Name="a"><Run par1="s"/></Action>)", false},  // no Type
        {R"(<Action Name="a"><Run Type="Nope"/></Action>)", false},
        {R"(<Action Name="a"><Exist Type="Obj"/></Action>)", false},
    };
    for (const auto& c : cases) {
        const SParsed parsed = Parse(c.xml);
        EXPECT_EQ(parsed.actions.count(L"a"), c.stored ? 1u : 0u) << c.xml;
        // Dropping the only action leaves no entry for the file either, not an entry with an empty
        // list.
        EXPECT_EQ(parsed.files.count(L"f.xml"), c.stored ? 1u : 0u) << c.xml;
    }
}

TEST_F(LoadSadanieActions, RefAndRetDefaults) {
    // Ref is raised to at least 1, so 0 and -3 both give 1, while Ret is taken as written, even
    // -1. The last row shows that the case of attribute names doesn't matter.
    const struct {
        const char* attributes;
        int ref, ret;
    } cases[] = {
        {R"(Name="a")", 1, 1},
        {R"(Name="a" Ref="0")", 1, 1},
        {R"(Name="a" Ref="-3")", 1, 1},
        {R"(Name="a" Ref="4" Ret="7")", 4, 7},
        {R"(NAME="a" ref="2" RET="-1")", 2, -1},
    };
    for (const auto& c : cases) {
        // The Run command keeps the action stored; with the default Ret and no content it would be
        // dropped and there would be nothing to check.
        const SParsed parsed =
            Parse(std::string("<Action ") + c.attributes + R"(><Run Type="Sound"/></Action>)");
        ASSERT_EQ(parsed.actions.count(L"a"), 1u) << c.attributes;
        EXPECT_EQ(parsed.actions.at(L"a").Ref, c.ref) << c.attributes;
        EXPECT_EQ(parsed.actions.at(L"a").Ret, c.ret) << c.attributes;
    }
}

TEST_F(LoadSadanieActions, DelayTimes) {
    // A positive time2 is stored less the start: 5 - 2 = 3, and 1 - 2 = -1. A zero or negative
    // time2 gives 0, so 1.5 with 0 doesn't become -1.5. A negative start is set to 0 first, which
    // is why -1 and 3 give 3 and not 4.
    const struct {
        const char* attributes;
        float time, time2;
    } cases[] = {
        {R"(time="2" time2="5")", 2.0f, 3.0f},   // the end of the range becomes its width
        {R"(time="2" time2="1")", 2.0f, -1.0f},  // an end before the start is kept as given
        {R"(time2="-4")", 0.0f, 0.0f},           {R"(time="-1")", 0.0f, 0.0f},
        {R"(time="-1" time2="3")", 0.0f, 3.0f},  // measured from the corrected start
        {R"(time="1.5" time2="0")", 1.5f, 0.0f}, {"", 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const SParsed parsed = Parse(std::string(R"(<Action Name="a"><Run Type="Sound" )") +
                                     c.attributes + "/></Action>");
        ASSERT_EQ(parsed.actions.count(L"a"), 1u) << c.attributes;
        const SActionCommand& command = parsed.actions.at(L"a").Commands.at(0);
        EXPECT_EQ(command.time, c.time) << c.attributes;
        EXPECT_EQ(command.time2, c.time2) << c.attributes;
        // Loading leaves delay at 0 even when a time range is given.
        EXPECT_EQ(command.delay, 0.0f) << c.attributes;
    }
}

TEST_F(LoadSadanieActions, CommandFieldsAndMissingOnesStayReset) {
    const SParsed parsed =
        Parse(R"(<Action Name="a"><Visible Type="Obj" par1="S_door" par2="alpha-_2" par3="r" )"
              R"(par4="x" par_i1="1" par_i2="-2" par_i3="3" par_i4="4" par_f1="0.5" par_f2="1.25" )"
              R"(par_f3="-3" key_tips="tip_door"/><play type="Sound"/></Action>)");
    const SAction& action = parsed.actions.at(L"a");
    // Commands keep their document order, so index 0 is Visible and index 1 is play.
    ASSERT_EQ(action.Commands.size(), 2u);
    const SActionCommand& full = action.Commands[0];
    EXPECT_EQ(full.verb, AV_Visible);
    EXPECT_EQ(full.type, AT_Obj);
    EXPECT_EQ(full.par1, L"S_door");
    EXPECT_EQ(full.par2, L"alpha-_2");
    EXPECT_EQ(full.par3, L"r");
    EXPECT_EQ(full.par4, L"x");
    EXPECT_EQ(full.par_i1, 1);
    EXPECT_EQ(full.par_i2, -2);
    EXPECT_EQ(full.par_i3, 3);
    EXPECT_EQ(full.par_i4, 4);
    EXPECT_EQ(full.par_f1, 0.5f);
    EXPECT_EQ(full.par_f2, 1.25f);
    EXPECT_EQ(full.par_f3, -3.0f);
    EXPECT_EQ(full.key_tips, L"tip_door");
    // Starts from the default values and sets only verb and type. Comparing the whole command then
    // shows that each compared field missing from the XML stays at its default, and that the tag
    // play gives the same verb as Run.
    SActionCommand expected;
    expected.verb = AV_Run;
    expected.type = AT_Sound;
    EXPECT_EQ(action.Commands[1], expected);
}

TEST_F(LoadSadanieActions, ExistIsAConditionOnlyInsideIf) {
    // Ret="0" keeps the first action stored although its only child is refused, so its empty
    // command list can be examined. The mixed case of IF and actions shows that these tags are
    // matched without regard to case.
    const SParsed parsed =
        Parse(R"(<Action Name="top" Ret="0"><Exist Type="Obj" par1="x"/></Action>)"
              R"(<Action Name="cond"><IF Ret="3"><Exist Type="Predmet" par1="key" par_i1="2"/>)"
              R"(<actions><Exist Type="Obj" par1="y"/><Open Type="Level" par1="B"/></actions>)"
              R"(</IF></Action>)");
    EXPECT_TRUE(Logged(L"Invalid action name"));
    EXPECT_TRUE(parsed.actions.at(L"top").Commands.empty());

    const SAction& action = parsed.actions.at(L"cond");
    // The two Exist tags of this action end up in different lists: the one directly under IF is a
    // condition, the one under actions a command.
    ASSERT_EQ(action.Branches.size(), 1u);
    const SActionBranch& branch = action.Branches[0];
    EXPECT_EQ(branch.Ret, 3);
    ASSERT_EQ(branch.Conditions.size(), 1u);
    EXPECT_EQ(branch.Conditions[0].verb, CV_Exist);
    EXPECT_EQ(branch.Conditions[0].type, CT_Predmet);
    EXPECT_EQ(branch.Conditions[0].par1, L"key");
    EXPECT_EQ(branch.Conditions[0].par_i1, 2);
    // Inside the branch's Actions a tag that is no verb is kept as no keyword.
    ASSERT_EQ(branch.Commands.size(), 2u);
    EXPECT_EQ(branch.Commands[0].verb, kNoKeyword);
    EXPECT_EQ(branch.Commands[0].type, AT_Obj);
    EXPECT_EQ(branch.Commands[1].verb, AV_Open);
    EXPECT_EQ(branch.Commands[1].type, AT_Level);
}

TEST_F(LoadSadanieActions, BranchConditions) {
    const SParsed parsed = Parse(
        R"(<Action Name="a"><if><Mystery par1="m"/><NoOpen Type="Nope"/><Visible Type="Obj"/>)"
        R"(<Actions><Run Type="Sound"/></Actions><Actions><Run Type="Music"/></Actions></if>)"
        R"(<if Ret="1"><Actions><Run Type="End"/></Actions></if></Action>)");
    EXPECT_TRUE(Logged(L"Invalid action if type = Nope file f.xml"));
    // An unknown type costs a condition its place, while a missing type doesn't: NoOpen with Nope
    // is dropped, Mystery stays, and Visible therefore comes second.
    const SAction& action = parsed.actions.at(L"a");
    ASSERT_EQ(action.Branches.size(), 1u);  // the second has no condition
    const SActionBranch& branch = action.Branches[0];
    // A branch without a Ret answers 0, unlike an action, whose default is 1.
    EXPECT_EQ(branch.Ret, 0);
    ASSERT_EQ(branch.Conditions.size(), 2u);
    EXPECT_EQ(branch.Conditions[0].verb, kNoKeyword);  // unknown tag, kept silently
    EXPECT_EQ(branch.Conditions[0].type, kNoKeyword);  // no Type
    EXPECT_EQ(branch.Conditions[0].par1, L"m");
    EXPECT_EQ(branch.Conditions[1].verb, CV_Visible);
    ASSERT_EQ(branch.Commands.size(), 2u);  // both Actions children, in order
    EXPECT_EQ(branch.Commands[0].type, AT_Sound);
    EXPECT_EQ(branch.Commands[1].type, AT_Music);
}

TEST_F(LoadSadanieActions, Messages) {
    const struct {
        const char* xml;
        const wchar_t* message;
    } cases[] = {
        {R"(<Action><Run Type="Sound"/></Action>)",
         L"LoadSadanieActions. No find attribute Name for teg Action."},
        {R"(<Action Name="a"><Run/></Action>)", L"No find Type action"},
        {R"(<Action Name="a"><Run Type="Noise"/></Action>)",
         L"Invalid action type = Noise file f.xml"},
        {R"(<Action Name="a"><if><Exist/><Actions><Run Type="Noise"/></Actions></if></Action>)",
         L"Invalid action type = Noise file f.xml"},
        {R"(<Action Name="a"><Jump Type="Obj"/></Action>)", L"Invalid action name"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so the message must come from this row's XML.
        qmxcore::CoreLog().ClearEntries();
        // The parsed result is ignored; only the log matters here.
        Parse(c.xml);
        EXPECT_TRUE(Logged(c.message)) << c.xml;
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(qmxcore::CoreLog().Entries().empty());
        EXPECT_EQ(qmxcore::CoreLog().Entries().back().source, "Source/Logic/Logic");
        EXPECT_EQ(qmxcore::CoreLog().Entries().back().severity, qmxcore::ELogSeverity::Error);
    }
}

TEST_F(LoadSadanieActions, FirstOfTwoNamesStaysAndBothAreListed) {
    const SParsed parsed = Parse(R"(<Action Name="a"><Run Type="Sound" par1="first"/></Action>)"
                                 R"(<Action Name="b" Ret="0"/>)"
                                 R"(<Action Name="a"><Run Type="Sound" par1="second"/></Action>)");
    // A later action of the same name doesn't replace the stored one.
    EXPECT_EQ(parsed.actions.at(L"a").Commands.at(0).par1, L"first");
    const std::vector<std::wstring> listed = {L"a", L"b", L"a"};
    // The list for the file follows the document and keeps the repeat, so it can be longer than
    // the action map.
    EXPECT_EQ(parsed.files.at(L"f.xml"), listed);
}

TEST_F(LoadSadanieActions, OnlyTheFirstActionsListCountsAndClearFlag) {
    // Parse can't be used here, as it wraps its body in a single Actions element and starts from
    // an empty map. This root is Back instead of Episod, and the loader accepts both.
    const std::string text = R"(<Back><Actions><Action Name="a" Ret="0"/></Actions>)"
                             R"(<Actions><Action Name="b" Ret="0"/></Actions></Back>)";
    TiXmlDocument document;
    ASSERT_TRUE(qmxxml::ParseDocument(document, text.data(), text.size(), L"test"));
    CLogic logic;
    TActionMap actions;
    // Put in beforehand to show whether a load empties the map first.
    actions.emplace(L"old", SAction());
    // With false the loaded actions join those already there. The file list is left out, which the
    // loader allows.
    logic.LoadSadanieActions(document.RootElement(), actions, L"f.xml", false);
    EXPECT_EQ(actions.size(), 2u);  // old kept, a added, b not read
    EXPECT_EQ(actions.count(L"b"), 0u);
    // With true the map is emptied before reading, so old disappears and a is read in again.
    logic.LoadSadanieActions(document.RootElement(), actions, L"f.xml", true);
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions.count(L"a"), 1u);
}

}  // namespace
