// The scene's action runner on a level with a store: results, branches, counted runs,
// queries and probes, the recursion guard and the hook.
#include <gtest/gtest.h>

#include "ActionTestScene.h"

namespace {

using action_test::ActionSceneTest;
using action_test::AddActions;
using action_test::LevelActions;

class BaseBackActions : public ActionSceneTest {
protected:
    void SetUp() override { level.SetEpisodForTest(&episod); }
    bool PageAdded(const std::wstring& page) const {
        for (const std::wstring& p : CurrentUser.DiaryPages)
            if (p == page)
                return true;
        return false;
    }
};

// Each case: an action "a" (and the item "key" in the inventory); the run's answer and
// whether the plain commands (page "plain") and the branch (page "branch") ran.
TEST_F(BaseBackActions, ResultsOfBranchesAndRet) {
    const struct {
        const char* xml;
        int result;
        bool plain, branch;
    } cases[] = {
        {R"(<Action Name="a"><Open Type="Page" par1="plain"/></Action>)", 1, true, false},
        {R"(<Action Name="a" Ret="0"><Open Type="Page" par1="plain"/></Action>)", 0, true, false},
        // A taken branch without Ret: 0, and the plain commands are skipped.
        {R"(<Action Name="a"><if><Exist Type="Predmet" par1="key"/>
              <Actions><Open Type="Page" par1="branch"/></Actions></if>
            <Open Type="Page" par1="plain"/></Action>)",
         0, false, true},
        {R"(<Action Name="a" Ret="0"><if Ret="1"><Exist Type="Predmet" par1="key"/>
              <Actions><Open Type="Page" par1="branch"/></Actions></if>
            <Open Type="Page" par1="plain"/></Action>)",
         1, false, true},
        // Ret -1: the branch ran, but counts as not taken; the action's Ret decides.
        {R"(<Action Name="a" Ret="0"><if Ret="-1"><Exist Type="Predmet" par1="key"/>
              <Actions><Open Type="Page" par1="branch"/></Actions></if>
            <Open Type="Page" par1="plain"/></Action>)",
         0, true, true},
        // A branch whose condition fails is not taken.
        {R"(<Action Name="a"><if><NoExist Type="Predmet" par1="key"/>
              <Actions><Open Type="Page" par1="branch"/></Actions></if>
            <Open Type="Page" par1="plain"/></Action>)",
         1, true, false},
        // Only the first branch whose conditions all hold runs.
        {R"(<Action Name="a"><if><Exist Type="Predmet" par1="key"/><NoExist Type="Predmet" par1="key"/>
              <Actions><Open Type="Page" par1="plain"/></Actions></if>
            <if Ret="1"><Exist Type="Predmet" par1="key"/>
              <Actions><Open Type="Page" par1="branch"/></Actions></if>
            <if><Exist Type="Predmet" par1="key"/>
              <Actions><Open Type="Page" par1="plain"/></Actions></if></Action>)",
         1, false, true},
    };
    CurrentUser.SetInventoryItem(L"key", 1);
    for (const auto& c : cases) {
        LevelActions().clear();
        CurrentUser.DiaryPages.clear();
        AddActions(c.xml);
        EXPECT_EQ(Run(L"a"), c.result) << c.xml;
        EXPECT_EQ(PageAdded(L"plain"), c.plain) << c.xml;
        EXPECT_EQ(PageAdded(L"branch"), c.branch) << c.xml;
        EXPECT_TRUE(level.GetRunningActions().empty());
    }
}

TEST_F(BaseBackActions, BranchesRunUnderTheirNamesAndTheSeventeenthIsIf15) {
    // Seventeen branches; only the last one holds. It asks whether its own name runs.
    std::string xml = R"(<Action Name="a">)";
    for (int i = 0; i < 16; ++i)
        xml += R"(<if><NoExist Type="Predmet" par1="key"/><Actions/></if>)";
    xml += R"(<if><Exist Type="Predmet" par1="key"/><Actions>
                <Run Type="ActionE" par1="probe_name"/></Actions></if></Action>
              <Action Name="probe_name"><Open Type="Page" par1="x"/></Action>)";
    AddActions(xml);
    ASSERT_EQ(LevelActions().at(L"a").Branches.size(), 17u);
    CurrentUser.SetInventoryItem(L"key", 1);
    level.hookAnswers[L"probe_name"] = 1;

    // The hook sees the stack; record it from there.
    struct CStackLevel : action_test::CTestLevel {
        using CTestLevel::CTestLevel;
        int OnAction(const std::wstring& name, int type) override {
            if (name == L"probe_name")
                seen = GetRunningActions();
            return CTestLevel::OnAction(name, type);
        }
        std::vector<std::wstring> seen;
    } stackLevel(&core);
    EXPECT_EQ(stackLevel.RunAction(L"a", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_EQ(stackLevel.seen, (std::vector<std::wstring>{L"a_if15", L"probe_name"}));
}

TEST_F(BaseBackActions, CountedRunsCountDownThenRunAsPlain) {
    AddActions(R"(<Action Name="a" Ref="2"><Open Type="Page" par1="plain"/></Action>)");
    EXPECT_EQ(Run(L"a"), 0);
    EXPECT_EQ(LevelActions().at(L"a").Ref, 1);
    EXPECT_FALSE(PageAdded(L"plain"));
    EXPECT_TRUE(level.hookCalls.empty());  // no hook in counted mode
    EXPECT_EQ(Run(L"a"), 1);
    EXPECT_TRUE(PageAdded(L"plain"));
    EXPECT_EQ(LevelActions().at(L"a").Ref, 1);
}

TEST_F(BaseBackActions, CountedBranchesFollowTheRemainingCount) {
    AddActions(R"(<Action Name="a" Ref="3">
        <if><RefQual par_i1="3"/><Actions><Open Type="Page" par1="three"/></Actions></if>
        <if><RefQual par_i1="2"/><Actions><Open Type="Page" par1="two"/></Actions></if>
        <if><RefQual par_i1="2"/><Exist Type="Predmet" par1="key"/>
          <Actions><Open Type="Page" par1="never"/></Actions></if>
        <Open Type="Page" par1="plain"/></Action>)");
    CurrentUser.SetInventoryItem(L"key", 1);
    EXPECT_EQ(Run(L"a"), 0);
    EXPECT_EQ(CurrentUser.DiaryPages, std::vector<std::wstring>{L"three"});
    EXPECT_EQ(Run(L"a"), 0);
    EXPECT_EQ(CurrentUser.DiaryPages, (std::vector<std::wstring>{L"three", L"two"}));
    EXPECT_EQ(Run(L"a"), 1);  // Ref 1: a plain action now
    EXPECT_EQ(CurrentUser.DiaryPages, (std::vector<std::wstring>{L"three", L"two", L"plain"}));
}

TEST_F(BaseBackActions, QueriesAnswerWithoutExecutingOrCounting) {
    AddActions(R"(<Action Name="plain"><Run Type="MiniGame" par1="mg"/></Action>
        <Action Name="other"><Run Type="Sound" par1="s"/></Action>
        <Action Name="branch" Ret="0">
          <if><Exist Type="Predmet" par1="key"/><Actions><Run Type="MiniGame" par1="mg"/></Actions></if>
          <Run Type="Sound" par1="s"/></Action>
        <Action Name="counted" Ref="2">
          <if><RefQual par_i1="2"/><Actions><Run Type="MiniGame" par1="mg"/></Actions></if></Action>)");
    SActionCommand pattern;
    pattern.verb = AV_Run;
    pattern.type = AT_MiniGame;
    const int mask = MATCH_VERB | MATCH_TYPE;
    CurrentUser.SetInventoryItem(L"key", 1);

    EXPECT_EQ(Run(L"plain", RUN_QUERY, &pattern, mask), 1);
    EXPECT_EQ(Run(L"other", RUN_QUERY, &pattern, mask), 0);
    EXPECT_EQ(Run(L"branch", RUN_QUERY, &pattern, mask), 1);
    EXPECT_EQ(Run(L"counted", RUN_QUERY, &pattern, mask), 1);
    // A level asks its hook about an action it does not have, queries included.
    EXPECT_EQ(Run(L"missing", RUN_QUERY, &pattern, mask), 1);
    CurrentUser.RemoveInventoryItem(L"key");
    EXPECT_EQ(Run(L"branch", RUN_QUERY, &pattern, mask), 0);  // the plain list has none

    EXPECT_EQ(LevelActions().at(L"counted").Ref, 2);
    EXPECT_TRUE(level.GetRecordedCalls().empty());  // no mini-game was looked for
    EXPECT_EQ(level.hookCalls, std::vector<std::wstring>{L"missing/1"});
    // A query without a pattern executes nothing either, but asks the hook.
    EXPECT_EQ(Run(L"plain", RUN_QUERY), 1);
    EXPECT_TRUE(level.GetRecordedCalls().empty());
    EXPECT_EQ(level.hookCalls, (std::vector<std::wstring>{L"missing/1", L"plain/1"}));
}

TEST_F(BaseBackActions, ProbesExecuteNothing) {
    AddActions(
        R"(<Action Name="a"><Run Type="MiniGame" par1="mg"/><Open Type="Page" par1="p"/></Action>
        <Action Name="counted" Ref="2"><if><RefQual par_i1="2"/>
          <Actions><Run Type="MiniGame" par1="mg"/></Actions></if></Action>)");
    EXPECT_EQ(Run(L"a", RUN_PROBE), 1);
    EXPECT_EQ(Run(L"counted", RUN_PROBE), 0);
    EXPECT_TRUE(CurrentUser.DiaryPages.empty());
    EXPECT_TRUE(level.GetRecordedCalls().empty());
    // The hint search's probe does not use up a count.
    EXPECT_EQ(LevelActions().at(L"counted").Ref, 2);
}

TEST_F(BaseBackActions, SelfCallingActionIsRefusedOncePerAttempt) {
    AddActions(R"(<Action Name="loop"><Run Type="ActionE" par1="loop"/>
                    <Open Type="Page" par1="after"/></Action>
                  <Action Name="outer"><Run Type="ActionE" par1="inner"/></Action>
                  <Action Name="inner" Ret="0"><Run Type="ActionE" par1="outer"/></Action>)");
    const std::wstring message = L"Recursive action. BackName = Back_Test ActionName = loop";
    EXPECT_EQ(Run(L"loop"), 1);
    EXPECT_EQ(LogCount(message), 1);
    EXPECT_EQ(CurrentUser.DiaryPages, std::vector<std::wstring>{L"after"});
    EXPECT_EQ(Run(L"loop"), 1);
    EXPECT_EQ(LogCount(message), 2);
    EXPECT_EQ(Run(L"outer"), 1);
    EXPECT_EQ(LogCount(L"Recursive action. BackName = Back_Test ActionName = outer"), 1);
    EXPECT_TRUE(level.GetRunningActions().empty());

    // The inner run's answer is 0: a self call as the only command of a branch...
    struct CAnswerLevel : action_test::CTestLevel {
        using CTestLevel::CTestLevel;
        int RunActionE(const std::wstring& name, int type, const SActionCommand* pattern,
                       int mask) override {
            const int result = CTestLevel::RunActionE(name, type, pattern, mask);
            answers.push_back(result);
            return result;
        }
        std::vector<int> answers;
    } answerLevel(&core);
    EXPECT_EQ(answerLevel.RunActionE(L"loop", RUN_NORMAL, nullptr, -1), 1);
    EXPECT_EQ(answerLevel.answers, (std::vector<int>{0, 1}));
}

TEST_F(BaseBackActions, RecursionIsSilentInFlushRuns) {
    AddActions(R"(<Action Name="loop"><Run Type="ActionE" par1="loop"/></Action>)");
    EXPECT_EQ(Run(L"loop", RUN_FLUSH), 1);
    EXPECT_EQ(Run(L"loop", RUN_FLUSH_AGAIN), 1);
    EXPECT_FALSE(Logged(L"Recursive action"));
}

TEST_F(BaseBackActions, AnEndlessChainOfActionsIsCutOff) {
    // Each action runs the next one: far deeper than any story, and no action repeats.
    std::string xml;
    for (int i = 0; i < 3000; ++i)
        xml += "<Action Name=\"c" + std::to_string(i) + "\"><Run Type=\"ActionE\" par1=\"c" +
               std::to_string(i + 1) + "\"/></Action>";
    AddActions(xml);
    EXPECT_EQ(Run(L"c0"), 1);
    EXPECT_EQ(LogCount(L"Actions nested too deep. BackName = Back_Test"), 1);
    EXPECT_TRUE(level.GetRunningActions().empty());
}

TEST_F(BaseBackActions, MissingActionsGoToTheHook) {
    EXPECT_EQ(Run(L"nothing"), 1);
    level.hookAnswers[L"puzzle_start"] = 0;
    EXPECT_EQ(Run(L"puzzle_start"), 0);
    EXPECT_EQ(level.hookCalls, (std::vector<std::wstring>{L"nothing/0", L"puzzle_start/0"}));
    // The hook runs after the plain commands, and its 0 is the action's answer.
    AddActions(R"(<Action Name="puzzle_start"><Open Type="Page" par1="p"/></Action>)");
    EXPECT_EQ(Run(L"puzzle_start"), 0);
    EXPECT_EQ(CurrentUser.DiaryPages, std::vector<std::wstring>{L"p"});
    // The level asks its hook in probe runs too.
    level.hookCalls.clear();
    EXPECT_EQ(Run(L"puzzle_start", RUN_PROBE), 0);
    EXPECT_EQ(level.hookCalls, std::vector<std::wstring>{L"puzzle_start/4"});
}

TEST_F(BaseBackActions, BaseSceneHasNoActions) {
    CBaseBack back(&core);
    back.SetName(action_test::kLevelName);
    AddActions(R"(<Action Name="a" Ret="0"><Open Type="Page" par1="p"/></Action>)");
    EXPECT_FALSE(back.HasAction(L"a"));
    EXPECT_EQ(back.RunAction(L"a", RUN_NORMAL, nullptr, -1), 1);  // the base hook's answer
    EXPECT_EQ(back.RunAction(L"a", RUN_PROBE, nullptr, -1), 1);
    SActionCommand pattern;
    EXPECT_EQ(back.RunAction(L"a", RUN_QUERY, &pattern, 0), 0);
    EXPECT_EQ(back.RunActionInRegion(L"", L"a", RUN_NORMAL, nullptr, -1), 0);  // no parent
    EXPECT_TRUE(CurrentUser.DiaryPages.empty());
    EXPECT_TRUE(level.HasAction(L"a"));
}

}  // namespace
