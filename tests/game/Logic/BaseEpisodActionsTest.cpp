// The episode's action runner: results of branches and Ret, counted runs, the backs'
// first say, queries, the guarded runner, recursion and nesting, runs addressed to a back,
// and the conditions of its branches.
#include <gtest/gtest.h>

#include "RecordingEpisod.h"

namespace {

using episod_test::AddEpisodActions;
using episod_test::EpisodActions;
using episod_test::EpisodTest;
using episod_test::TCalls;

class BaseEpisodActions : public EpisodTest {
protected:
    // Shortens the usual call: a normal run with no pattern to match. The result is the action's
    // answer, not a count of commands.
    int Run(const std::wstring& name, int type = RUN_NORMAL,
            const SActionCommand* pattern = nullptr, int mask = -1) {
        return episod.RunAction(name, type, pattern, mask);
    }
    static std::wstring Added(const wchar_t* item) {
        return std::wstring(L"AddPredmet(") + item + L", )";
    }
};

// Each case: an action "a" (the item "key" is in the inventory); the run's answer, the
// commands that ran and whether the hook saw "a".
TEST_F(BaseEpisodActions, ResultsOfBranchesAndRet) {
    // An if without Ret answers 0 and an Action without Ret answers 1; several cases rest on these
    // defaults. A true hook means exactly one call, recorded as the action's name and the run
    // type, a/0 for a normal run.
    const struct {
        const char* xml;
        int result;
        TCalls calls;
        bool hook;
    } cases[] = {
        {R"(<Action Name="a"><Add Type="Predmet" par1="plain"/></Action>)",
         1,
         {L"AddPredmet(plain, )"},
         true},
        {R"(<Action Name="a" Ret="0"><Add Type="Predmet" par1="plain"/></Action>)",
         0,
         {L"AddPredmet(plain, )"},
         true},
        // No branch holds: the plain commands run and Ret decides.
        {R"(<Action Name="a" Ret="0"><if Ret="1"><NoExist Type="Predmet" par1="key"/>
              <Actions><Add Type="Predmet" par1="branch"/></Actions></if>
            <Add Type="Predmet" par1="plain"/></Action>)",
         0,
         {L"AddPredmet(plain, )"},
         true},
        {R"(<Action Name="a"><if Ret="1"><NoExist Type="Predmet" par1="key"/>
              <Actions><Add Type="Predmet" par1="branch"/></Actions></if>
            <Add Type="Predmet" par1="plain"/></Action>)",
         1,
         {L"AddPredmet(plain, )"},
         true},
        // A taken branch with Ret 0: 0, no plain commands, no hook.
        {R"(<Action Name="a"><if><Exist Type="Predmet" par1="key"/>
              <Actions><Add Type="Predmet" par1="branch"/></Actions></if>
            <Add Type="Predmet" par1="plain"/></Action>)",
         0,
         {L"AddPredmet(branch, )"},
         false},
        {R"(<Action Name="a" Ret="0"><if Ret="1"><Exist Type="Predmet" par1="key"/>
              <Actions><Add Type="Predmet" par1="branch"/></Actions></if>
            <Add Type="Predmet" par1="plain"/></Action>)",
         1,
         {L"AddPredmet(branch, )"},
         false},
        // Only the first branch whose conditions all hold runs.
        {R"(<Action Name="a"><if Ret="1"><Exist Type="Predmet" par1="key"/><NoExist Type="Predmet" par1="key"/>
              <Actions><Add Type="Predmet" par1="first"/></Actions></if>
            <if Ret="1"><Exist Type="Predmet" par1="key"/>
              <Actions><Add Type="Predmet" par1="second"/></Actions></if>
            <if Ret="1"><Exist Type="Predmet" par1="key"/>
              <Actions><Add Type="Predmet" par1="third"/></Actions></if></Action>)",
         1,
         {L"AddPredmet(second, )"},
         false},
    };
    // Set once for the whole table: with the key held, Exist is true and NoExist is false in every
    // case.
    CurrentUser.SetInventoryItem(L"key", 1);
    for (const auto& c : cases) {
        // Each case defines "a" anew, so the store and both recordings are emptied first;
        // otherwise an earlier case would show in the comparison.
        EpisodActions().clear();
        episod.calls.clear();
        episod.hookCalls.clear();
        AddEpisodActions(c.xml);
        EXPECT_EQ(Run(L"a"), c.result) << c.xml;
        EXPECT_EQ(episod.calls, c.calls) << c.xml;
        EXPECT_EQ(episod.hookCalls, c.hook ? TCalls{L"a/0"} : TCalls{}) << c.xml;
        // The stack of running names has to be empty again whichever path the run took, or the
        // next run of the same name would count as recursion.
        EXPECT_TRUE(episod.RunningActions.empty());
    }
}

TEST_F(BaseEpisodActions, HookAnsweringZeroMakesTheActionReportZero) {
    AddEpisodActions(R"(<Action Name="a"><Add Type="Predmet" par1="plain"/></Action>)");
    // The action would answer 1 by its default Ret. The hook's 0 replaces that answer, but it
    // comes too late to hold back the plain command.
    episod.hookAnswers[L"a"] = 0;
    EXPECT_EQ(Run(L"a"), 0);
    EXPECT_EQ(episod.calls, TCalls{L"AddPredmet(plain, )"});
    // The hook runs with the action's name on the stack.
    EXPECT_EQ(episod.hookStacks, std::vector<TCalls>{{L"a"}});
}

// While Ref is above 1 a run is a counted one: it tries the branches by their Ref conditions,
// lowers Ref by one and leaves the plain commands alone. With Ref at 1 the action runs the normal
// way and the count stays put.
TEST_F(BaseEpisodActions, CountedBranchesFollowTheRemainingCount) {
    AddEpisodActions(R"(<Action Name="a" Ref="3">
        <if><RefQual par_i1="3"/><Actions><Add Type="Predmet" par1="three"/></Actions></if>
        <if><RefQual par_i1="2"/><Actions><Add Type="Predmet" par1="two"/></Actions></if>
        <if><RefQual par_i1="2"/><Exist Type="Predmet" par1="key"/>
          <Actions><Add Type="Predmet" par1="never"/></Actions></if>
        <Add Type="Predmet" par1="plain"/></Action>)");
    // With the key held, the third branch's Exist would be true in a normal run, yet its command
    // is not run: a counted run lets only Ref conditions hold.
    CurrentUser.SetInventoryItem(L"key", 1);
    AttachLevel();

    // Ref is 3, so the branch for 3 runs and Ref drops to 2. The run answers 1 although the branch
    // has no Ret and would answer 0 in a normal run.
    EXPECT_EQ(Run(L"a"), 1);
    EXPECT_EQ(EpisodActions().at(L"a").Ref, 2);
    EXPECT_EQ(episod.calls, TCalls{L"AddPredmet(three, )"});
    EXPECT_EQ(Run(L"a"), 1);
    // The branch for 2 ran against the value before the step down, so a condition sees the count
    // as it stood when the run began.
    EXPECT_EQ(EpisodActions().at(L"a").Ref, 1);
    EXPECT_EQ(episod.calls, (TCalls{L"AddPredmet(three, )", L"AddPredmet(two, )"}));
    // Counted runs neither ask the backs nor call the hook.
    EXPECT_TRUE(level.hookCalls.empty());
    EXPECT_TRUE(episod.hookCalls.empty());

    // Ref 1: the normal path, every time.
    for (int run = 0; run < 2; ++run) {
        // Neither 3 nor 2 matches a Ref of 1, so no branch holds and the plain command runs both
        // times.
        EXPECT_EQ(Run(L"a"), 1);
        EXPECT_EQ(EpisodActions().at(L"a").Ref, 1);
    }
    EXPECT_EQ(episod.calls, (TCalls{L"AddPredmet(three, )", L"AddPredmet(two, )",
                                    L"AddPredmet(plain, )", L"AddPredmet(plain, )"}));
    // The back is asked and the hook called once for each of the two normal runs; the two counted
    // runs before them added nothing.
    EXPECT_EQ(level.hookCalls, (TCalls{L"a/0", L"a/0"}));
    EXPECT_EQ(episod.hookCalls, (TCalls{L"a/0", L"a/0"}));
}

TEST_F(BaseEpisodActions, CountedRunWithoutAHoldingBranchStillCounts) {
    AddEpisodActions(R"(<Action Name="a" Ref="2">
        <if><Exist Type="Predmet" par1="key"/><Actions><Add Type="Predmet" par1="x"/></Actions></if>
        <Add Type="Predmet" par1="plain"/></Action>)");
    // The key makes the branch's condition true for a normal run, so only the counted mode can
    // keep the branch from running here.
    CurrentUser.SetInventoryItem(L"key", 1);
    // Only Ref conditions hold in counted mode.
    EXPECT_EQ(Run(L"a"), 1);
    // The count goes from 2 to 1 though no command ran; neither the branch nor the plain commands
    // were used, and the next run would be a normal one.
    EXPECT_EQ(EpisodActions().at(L"a").Ref, 1);
    EXPECT_TRUE(episod.calls.empty());
}

TEST_F(BaseEpisodActions, BranchesRunUnderTheirNamesAndTheSeventeenthIsIf15) {
    std::string xml = R"(<Action Name="a">)";
    // The key is held, so NoExist fails in each of these sixteen branches and the run passes on to
    // the seventeenth.
    for (int i = 0; i < 16; ++i)
        xml += R"(<if><NoExist Type="Predmet" par1="key"/><Actions/></if>)";
    // The store has no probe_name, so running it ends in the hook, which records the stack of
    // names at that moment.
    xml += R"(<if><Exist Type="Predmet" par1="key"/><Actions>
                <Run Type="Action" par1="probe_name"/></Actions></if></Action>)";
    AddEpisodActions(xml);
    // Makes sure that the parser kept all the branches; with fewer, the name checked below would
    // belong to another one.
    ASSERT_EQ(EpisodActions().at(L"a").Branches.size(), 17u);
    CurrentUser.SetInventoryItem(L"key", 1);
    // The taken branch has no Ret, so the run answers 0.
    EXPECT_EQ(Run(L"a"), 0);
    ASSERT_EQ(episod.hookStacks.size(), 1u);
    // The branch's name stands in place of the action's: "a" itself is not on the stack while the
    // branch runs. The seventeenth branch goes by the number 15, so the name does not give its
    // position.
    EXPECT_EQ(episod.hookStacks[0], (TCalls{L"a_if15", L"probe_name"}));
    EXPECT_TRUE(episod.RunningActions.empty());
}

TEST_F(BaseEpisodActions, BackRefusingStopsTheActionBeforeAnyBranch) {
    AddEpisodActions(R"(<Action Name="a" Ret="1"><if Ret="1"><Exist Type="Predmet" par1="key"/>
          <Actions><Add Type="Predmet" par1="branch"/></Actions></if>
        <Add Type="Predmet" par1="plain"/></Action>)");
    CurrentUser.SetInventoryItem(L"key", 1);
    AttachLevel();
    // The attached back is asked before the episode looks at its own branches. An answer of 0 ends
    // the run there: no branch, no plain commands and no hook.
    level.hookAnswers[L"a"] = 0;
    EXPECT_EQ(Run(L"a"), 0);
    EXPECT_EQ(level.hookCalls, TCalls{L"a/0"});
    EXPECT_TRUE(episod.calls.empty());
    EXPECT_TRUE(episod.hookCalls.empty());

    // A name the store does not know: a refusing back ends it before the hook too.
    level.hookAnswers[L"unknown"] = 0;
    EXPECT_EQ(Run(L"unknown"), 0);
    EXPECT_TRUE(episod.hookCalls.empty());

    // A back that lets the action pass.
    level.hookAnswers[L"a"] = 1;
    // Once the back answers 1 the same action goes on to its branch, whose Ret of 1 is the result.
    EXPECT_EQ(Run(L"a"), 1);
    EXPECT_EQ(episod.calls, TCalls{L"AddPredmet(branch, )"});
}

// A name without a stored action is no error: the hook gets it with the name on the stack, and the
// hook's answer is the result of the run.
TEST_F(BaseEpisodActions, UnknownActionGoesToTheHook) {
    EXPECT_EQ(Run(L"nobody_knows"), 1);
    EXPECT_EQ(episod.hookCalls, TCalls{L"nobody_knows/0"});
    EXPECT_EQ(episod.hookStacks, std::vector<TCalls>{{L"nobody_knows"}});
    episod.hookAnswers[L"refused"] = 0;
    EXPECT_EQ(Run(L"refused"), 0);
}

TEST_F(BaseEpisodActions, OpenMapHookMakesTheMapUsable) {
    // A base object is used here because the behaviour under test belongs to the base class's own
    // hook.
    CBaseEpisod plain;
    EXPECT_EQ(plain.OnAction(L"a_openmap", 0), 1);
    EXPECT_EQ(CurrentUser.MapOpened, 0);  // exact name only
    // The name is not in the store, so the run falls through to the hook, and the exact spelling
    // makes the map usable.
    EXPECT_EQ(plain.RunAction(L"a_OpenMap", RUN_NORMAL, nullptr, -1), 1);
    EXPECT_EQ(CurrentUser.MapOpened, 1);
}

TEST_F(BaseEpisodActions, RecursionIsLoggedAndRefusedButSilentUnderAFlush) {
    AddEpisodActions(R"(<Action Name="loop"><Add Type="Predmet" par1="once"/>
                          <Run Type="Action" par1="loop"/></Action>
                        <Action Name="b"><if Ret="1"><Exist Type="Predmet" par1="key"/>
                          <Actions><Add Type="Predmet" par1="branch"/>
                            <Run Type="Action" par1="b"/></Actions></if></Action>)");
    CurrentUser.SetInventoryItem(L"key", 1);
    // The inner run of "loop" finds its own name on the stack and is refused. The outer run
    // carries on and answers 1, with the item added once.
    EXPECT_EQ(Run(L"loop"), 1);
    EXPECT_EQ(episod.calls, TCalls{L"AddPredmet(once, )"});
    // One refused run leaves one log entry.
    EXPECT_EQ(LogCount(L"Recursive action. EpisodName = Chapter1 ActionName = loop"), 1);
    ASSERT_FALSE(qmxcore::CoreLog().Entries().empty());
    EXPECT_EQ(qmxcore::CoreLog().Entries().back().source, "Source/Logic/BaseEpisod");
    EXPECT_EQ(qmxcore::CoreLog().Entries().back().severity, qmxcore::ELogSeverity::Error);

    // A branch met again counts as taken and runs nothing.
    EXPECT_EQ(Run(L"b"), 1);
    // For a branch the stack holds the branch's name, so the entry names b_if1 and not b.
    EXPECT_EQ(LogCount(L"Recursive action. EpisodName = Chapter1 ActionName = b_if1"), 1);
    EXPECT_EQ(episod.calls, (TCalls{L"AddPredmet(once, )", L"AddPredmet(branch, )"}));
    EXPECT_TRUE(episod.RunningActions.empty());

    // The entries of the normal runs would still match the search below, so the log is emptied
    // before the flush runs.
    qmxcore::CoreLog().ClearEntries();
    episod.calls.clear();
    for (int type : {RUN_FLUSH, RUN_FLUSH_AGAIN}) {
        EXPECT_EQ(Run(L"loop", type), 1);
        EXPECT_EQ(Run(L"b", type), 1);
    }
    EXPECT_FALSE(Logged(L"Recursive action"));
    // Two run types times two actions, each adding its item once, make four calls. The recursion
    // is still refused under a flush; only the log entry is left out.
    EXPECT_EQ(episod.calls.size(), 4u);
}

TEST_F(BaseEpisodActions, ChainTooDeepIsRefusedWithAnError) {
    // Each action runs the next one: far deeper than any story nests.
    std::string xml;
    // Action n0 runs n1 and so on up to n199, which runs n200, a name the store does not have. No
    // name comes twice, so the recursion check cannot stop the chain and only the limit on depth
    // can.
    for (int i = 0; i < 200; ++i)
        xml += "<Action Name=\"n" + std::to_string(i) + "\"><Run Type=\"Action\" par1=\"n" +
               std::to_string(i + 1) + "\"/></Action>";
    AddEpisodActions(xml);
    // The refusal happens deep in the chain and does not reach the caller: the first action still
    // answers 1.
    EXPECT_EQ(Run(L"n0"), 1);
    EXPECT_TRUE(Logged(L"Actions nested too deep. EpisodName = Chapter1"));
    // The entry names an action before n199, so the limit was met before the chain came to its
    // end.
    EXPECT_FALSE(Logged(L"ActionName = n199"));
    // All names have to be taken off the stack on the way back, after a refusal as well.
    EXPECT_TRUE(episod.RunningActions.empty());
    // A chain run to its end would call the hook 201 times, for n0 to n199 and for the unknown
    // n200. Fewer than 200 shows that the rest was not run.
    EXPECT_TRUE(episod.hookCalls.size() < 200u);
}

TEST_F(BaseEpisodActions, QueriesAnswerWithoutExecutingQueueingOrCounting) {
    AddEpisodActions(R"(<Action Name="plain"><Run Type="MiniGame" par1="mg"/>
                          <Add Type="Predmet" par1="later" time="2"/></Action>
        <Action Name="other"><Run Type="Sound" par1="s"/></Action>
        <Action Name="branch" Ret="0">
          <if Ret="1"><Exist Type="Predmet" par1="key"/><Actions><Run Type="MiniGame" par1="mg"/></Actions></if>
          <Run Type="Sound" par1="s"/></Action>
        <Action Name="branch_ret0">
          <if><Exist Type="Predmet" par1="key"/><Actions><Run Type="MiniGame" par1="mg"/></Actions></if></Action>
        <Action Name="counted" Ref="2">
          <if><RefQual par_i1="2"/><Actions><Run Type="MiniGame" par1="mg"/></Actions></if></Action>)");
    // With the key held, the branches of branch and branch_ret0 are the ones that count, not the
    // plain commands after them.
    CurrentUser.SetInventoryItem(L"key", 1);
    // Only the verb and the type are filled in, and the mask limits the comparison to these two,
    // so the par1 of the MiniGame command does not matter.
    SActionCommand pattern;
    pattern.verb = AV_Run;
    pattern.type = AT_MiniGame;
    const int mask = MATCH_VERB | MATCH_TYPE;
    // The answer column is for RunAction and answerE for RunActionE. With a pattern, a match
    // decides: branch_ret0 answers 1 because its branch holds a MiniGame command, though the
    // branch's Ret is 0. Without a pattern that Ret decides and the answer is 0. The action
    // "other" holds only a Sound command, so the pattern finds nothing.
    const struct {
        const wchar_t* name;
        const SActionCommand* pattern;
        int answer, answerE;
    } cases[] = {
        {L"plain", &pattern, 1, 1},
        {L"other", &pattern, 0, 0},
        {L"branch", &pattern, 1, 1},
        {L"branch_ret0", &pattern, 1, 1},
        // The guarded runner tries counted branches without the pattern: the branch's Ret
        // (0 here) answers.
        {L"counted", &pattern, 1, 0},
        {L"plain", nullptr, 1, 1},
        {L"branch", nullptr, 1, 1},
        {L"branch_ret0", nullptr, 0, 0},
        {L"counted", nullptr, 1, 1},
    };
    for (const auto& c : cases) {
        // Both runners get the same question. Their answers part only for "counted" with a
        // pattern.
        EXPECT_EQ(Run(c.name, RUN_QUERY, c.pattern, mask), c.answer) << c.name;
        EXPECT_EQ(episod.RunActionE(c.name, RUN_QUERY, c.pattern, mask), c.answerE) << c.name;
    }
    // Each case was asked twice, so eighteen queries have passed without running a command or
    // putting one in the queue.
    EXPECT_TRUE(episod.calls.empty());
    EXPECT_TRUE(episod.DelayedCommands.empty());
    // Even the queries on the counted action leave its Ref at 2, so asking does not use up a run.
    EXPECT_EQ(EpisodActions().at(L"counted").Ref, 2);
    // The command with time 2 still has a delay of 0: a query does not start its waiting time.
    EXPECT_EQ(EpisodActions().at(L"plain").Commands[1].delay, 0.0f);
}

TEST_F(BaseEpisodActions, PatternQueryEndsAtTheFirstBackThatAnswers) {
    // The only command is a Sound, so the episode's own commands would answer 0 to the MiniGame
    // pattern. The 1 below can therefore come only from the level's hook.
    AddEpisodActions(R"(<Action Name="a"><Run Type="Sound" par1="s"/></Action>)");
    AttachLevel();
    SActionCommand pattern;
    pattern.verb = AV_Run;
    pattern.type = AT_MiniGame;
    // The level's hook answers for an action it has not: the episode's own commands are
    // not looked at.
    EXPECT_EQ(Run(L"a", RUN_QUERY, &pattern, MATCH_VERB | MATCH_TYPE), 1);
    // Now the level answers 0 and the query ends with that.
    level.hookAnswers[L"a"] = 0;
    EXPECT_EQ(Run(L"a", RUN_QUERY, &pattern, MATCH_VERB | MATCH_TYPE), 0);
    EXPECT_TRUE(episod.calls.empty());
}

// RunActionE asks a query first and runs the action only if the query does not answer 0.
// RunAction, by contrast, runs the plain commands of an action with Ret 0 and then reports the 0.
TEST_F(BaseEpisodActions, GuardedRunnerRunsOnlyWhatAQueryAllows) {
    AddEpisodActions(R"(<Action Name="quiet" Ret="0"><Add Type="Predmet" par1="quiet"/></Action>
        <Action Name="taken0"><if><Exist Type="Predmet" par1="key"/>
          <Actions><Add Type="Predmet" par1="branch"/></Actions></if></Action>
        <Action Name="open"><Add Type="Predmet" par1="open"/></Action>)");
    CurrentUser.SetInventoryItem(L"key", 1);
    AttachLevel();
    // The query answers 0 from the action's Ret, so its command is not run.
    EXPECT_EQ(episod.RunActionE(L"quiet", RUN_NORMAL, nullptr, -1), 0);
    // Here the 0 comes from the taken branch, which has no Ret; the branch's command stays unrun
    // as well.
    EXPECT_EQ(episod.RunActionE(L"taken0", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_TRUE(episod.calls.empty());
    EXPECT_EQ(episod.RunActionE(L"open", RUN_NORMAL, nullptr, -1), 1);
    EXPECT_EQ(episod.calls, TCalls{L"AddPredmet(open, )"});
    // The hook saw the query first, then the run; the backs were never asked.
    EXPECT_EQ(episod.hookCalls, (TCalls{L"quiet/1", L"open/1", L"open/0"}));
    EXPECT_TRUE(level.hookCalls.empty());

    episod.hookAnswers[L"unknown"] = 0;
    EXPECT_EQ(episod.RunActionE(L"unknown", RUN_NORMAL, nullptr, -1), 0);
    // The last hook call is the query, so a refused name gets no normal run after it.
    EXPECT_EQ(episod.hookCalls.back(), L"unknown/1");
}

TEST_F(BaseEpisodActions, GuardedRunnerCountsDown) {
    AddEpisodActions(R"(<Action Name="a" Ref="2">
        <if><RefQual par_i1="2"/><Actions><Add Type="Predmet" par1="two"/></Actions></if>
        <Add Type="Predmet" par1="plain"/></Action>)");
    // The query that goes first does not count, so one guarded run takes Ref from 2 to 1 and not
    // further. The answer is 1 although the counted branch has no Ret.
    EXPECT_EQ(episod.RunActionE(L"a", RUN_NORMAL, nullptr, -1), 1);
    EXPECT_EQ(EpisodActions().at(L"a").Ref, 1);
    // Ref is 1 now, so this run takes the normal path to the plain command.
    EXPECT_EQ(episod.RunActionE(L"a", RUN_NORMAL, nullptr, -1), 1);
    EXPECT_EQ(episod.calls, (TCalls{L"AddPredmet(two, )", L"AddPredmet(plain, )"}));
}

TEST_F(BaseEpisodActions, RunsAddressedToABack) {
    AddEpisodActions(R"(<Action Name="own"><Add Type="Predmet" par1="own"/></Action>)");
    // The level counts as a back of the episode from here on, but it is not yet the current back.
    AttachLevel();
    // An empty back name: the episode's own runners.
    EXPECT_EQ(episod.RunBackAction(L"", L"", L"own", RUN_NORMAL, nullptr, -1), 1);
    EXPECT_EQ(episod.RunBackActionE(L"", L"", L"own", RUN_NORMAL, nullptr, -1), 1);
    // Both runners reached the episode's own action, so its item was added twice.
    EXPECT_EQ(episod.calls.size(), 2u);
    EXPECT_EQ(level.hookCalls, TCalls{L"own/0"});  // offered by RunAction only

    // A back by name, ignoring case; its answer is the run's.
    level.hookAnswers[L"scene_act"] = 0;
    EXPECT_EQ(episod.RunBackAction(L"BACK_TEST", L"", L"scene_act", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_EQ(episod.RunBackActionE(L"Back_Test", L"", L"other", RUN_NORMAL, nullptr, -1), 1);
    EXPECT_EQ(level.hookCalls, (TCalls{L"own/0", L"scene_act/0", L"other/0"}));
    // A back the chapter does not have answers 0. The episode's own action "own" is not tried in
    // its place, so the number of calls below stays at 2.
    EXPECT_EQ(episod.RunBackAction(L"Back_None", L"", L"own", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_EQ(episod.RunBackActionE(L"Back_None", L"", L"own", RUN_NORMAL, nullptr, -1), 0);
    EXPECT_EQ(episod.calls.size(), 2u);

    // The current back alone.
    EXPECT_EQ(episod.RunCurrentBackAction(L"scene_act", RUN_NORMAL, nullptr, -1), 1);
    // Up to here there was no current back: the run above answered 1, although the attached level
    // refuses scene_act. From now on the level is asked.
    episod.CurrentBack = &level;
    EXPECT_EQ(episod.RunCurrentBackAction(L"scene_act", RUN_NORMAL, nullptr, -1), 0);
    // The back's answer comes out as 1 or 0: an answer of 5 is reported as 1.
    level.hookAnswers[L"scene_act"] = 5;
    EXPECT_EQ(episod.RunCurrentBackAction(L"scene_act", RUN_NORMAL, nullptr, -1), 1);
}

TEST_F(BaseEpisodActions, HasActionAsksTheStoreAndEveryBack) {
    AddEpisodActions(R"(<Action Name="own"><Add Type="Predmet" par1="x"/></Action>)");
    // The episode finds scene_act only after the level is attached, so the name is reached through
    // the back and not through the episode's own store.
    action_test::AddActions(R"(<Action Name="scene_act"><Add Type="Predmet" par1="x"/></Action>)");
    EXPECT_TRUE(episod.HasAction(L"own"));
    EXPECT_FALSE(episod.HasAction(L"scene_act"));
    AttachLevel();
    EXPECT_TRUE(episod.HasAction(L"scene_act"));
    // Names of actions are compared with their case, unlike the names of backs.
    EXPECT_FALSE(episod.HasAction(L"OWN"));
}

TEST_F(BaseEpisodActions, ConditionTable) {
    // The arguments of a query do not follow the order of the attributes: for objects the back
    // (par2) comes first, then par3, then the object (par1). A negated verb asks the same query as
    // its plain form and turns the answer round.
    const struct {
        const char* xml;           // one condition
        const wchar_t* query;      // the query it asks; empty: none
        bool whenTrue, whenFalse;  // the answer when the query answers true / false
    } cases[] = {
        {R"(<Visible Type="ObjTri" par1="o" par2="B" par3="r"/>)", L"IsObjTriVisible(B, r, o)",
         true, false},
        {R"(<NoVisible Type="ObjTri" par1="o" par2="B" par3="r"/>)", L"IsObjTriVisible(B, r, o)",
         false, true},
        {R"(<Visible Type="Obj" par1="o" par2="B"/>)", L"IsObjVisible(B, , o)", true, false},
        {R"(<NoVisible Type="Obj" par1="o" par2="B"/>)", L"IsObjVisible(B, , o)", false, true},
        {R"(<Visible Type="Sadanie_simple" par1="find" par2="t"/>)",
         L"IsSimpleObjectVisible(find, t)", true, false},
        {R"(<NoVisible Type="Sadanie_complex" par1="hog" par2="t"/>)",
         L"IsComplexObjectVisible(hog, t)", false, true},
        {R"(<Open Type="Sadanie_simple" par1="find" par2="t"/>)", L"IsSimpleObjectOpen(find, t)",
         true, false},
        {R"(<NoOpen Type="Sadanie_complex" par1="find" par2="t"/>)",
         L"IsComplexObjectOpen(find, t)", false, true},
        {R"(<Delete Type="Sadanie_complex" par1="find" par2="t"/>)",
         L"IsComplexObjectDeleted(find, t)", true, false},
        {R"(<NoDelete Type="Sadanie_simple" par1="find" par2="t"/>)",
         L"IsSimpleObjectDeleted(find, t)", false, true},
        {R"(<CountRestKus Type="Sadanie_complex" par1="hog" par2="t" par_i1="2"/>)",
         L"CheckComplexRestCount(hog, t, 2)", true, false},
        {R"(<Update Type="Obj" par1="o" par2="B" par3="r"/>)", L"IsObjUpdate(B, r, o)", true,
         false},
        {R"(<NoUpdate Type="Obj" par1="o" par2="B" par3="r"/>)", L"IsObjUpdate(B, r, o)", false,
         true},
        // Pairs outside the table hold, negated or not.
        {R"(<Visible Type="Predmet" par1="o"/>)", L"", true, true},
        {R"(<NoVisible Type="Predmet" par1="o"/>)", L"", true, true},
        {R"(<NoOpen Type="Obj" par1="o"/>)", L"", true, true},
        {R"(<NoDelete Type="ObjTri" par1="o"/>)", L"", true, true},
        {R"(<NoExist Type="Obj" par1="o"/>)", L"", true, true},
        {R"(<CountRestKus Type="Sadanie_simple" par1="o"/>)", L"", true, true},
        {R"(<NoUpdate Type="ObjTri" par1="o"/>)", L"", true, true},
        {R"(<Cursor Type="Obj" par1="o"/>)", L"", true, true},
    };
    // Task and object queries that answer a fixed value.
    action_test::CRecordingEpisod answering;
    for (const auto& c : cases) {
        // Wraps the one condition in the smallest action that can hold it, a single branch with no
        // commands.
        const std::string xml =
            std::string(R"(<Action Name="a"><if>)") + c.xml + "<Actions/></if></Action>";
        // The condition below is a reference into this map, so the map has to live through both
        // checks.
        const TActionMap actions = action_test::ParseActions(xml);
        // Pairs that have no meaning in the table are parsed and kept too; they are not dropped on
        // loading.
        ASSERT_EQ(actions.at(L"a").Branches.at(0).Conditions.size(), 1u) << c.xml;
        const SActionCondition& condition = actions.at(L"a").Branches[0].Conditions[0];
        // Each condition is checked with both answers. A pair that asks no query has to give true
        // both times, which shows that the answer has no part in it.
        for (bool answer : {true, false}) {
            answering.answer = answer;
            answering.calls.clear();
            EXPECT_EQ(answering.CheckCondition(condition, actions.at(L"a")),
                      answer ? c.whenTrue : c.whenFalse)
                << c.xml << " " << answer;
            // Exactly one query is expected, with its arguments, so a condition that asked twice
            // or asked another back would fail here.
            EXPECT_EQ(answering.calls, std::wstring(c.query).empty() ? TCalls{} : TCalls{c.query})
                << c.xml;
        }
    }
}

// The conditions are taken by their place in the branch: 0 and 1 ask the inventory, 2 and 3 the
// count, 4 to 6 the cursor.
TEST_F(BaseEpisodActions, InventoryRefAndCursorConditions) {
    const TActionMap actions = action_test::ParseActions(R"(<Action Name="a" Ref="3"><if>
        <Exist Type="Predmet" par1="key"/><NoExist Type="Predmet" par1="key"/>
        <RefQual par_i1="3"/><RefNoQual par_i1="3"/>
        <Cursor Type="Predmet" par1="lamp"/><Cursor Type="Predmet" par1="EMPTY"/>
        <Cursor Type="Predmet"/><Actions/></if></Action>)");
    const SAction& action = actions.at(L"a");
    const std::vector<SActionCondition>& c = action.Branches.at(0).Conditions;
    ASSERT_EQ(c.size(), 7u);
    // The action is passed along with the condition because the Ref conditions compare par_i1 with
    // the Ref of that action.
    const auto check = [&](size_t i) { return episod.CheckCondition(c[i], action); };

    // The key is not in the inventory yet, so Exist fails and NoExist holds; both turn round once
    // it is set.
    EXPECT_FALSE(check(0));
    EXPECT_TRUE(check(1));
    CurrentUser.SetInventoryItem(L"key", 1);
    EXPECT_TRUE(check(0));
    EXPECT_FALSE(check(1));
    // The action's Ref is 3 and so is par_i1, so RefQual holds and RefNoQual does not.
    EXPECT_TRUE(check(2));
    EXPECT_FALSE(check(3));
    // This is the narrower check for Ref conditions. The Exist condition at place 0 is true now
    // that the key is held, yet this check answers false for it.
    EXPECT_TRUE(episod.CheckRefCondition(c[2], action));
    EXPECT_FALSE(episod.CheckRefCondition(c[0], action));  // any other verb

    // Without a game panel every cursor condition holds.
    for (size_t i = 4; i < 7; ++i)
        EXPECT_TRUE(check(i)) << i;
    // The panel starts with no item on the cursor: the condition for the lamp fails, while EMPTY
    // and the condition without par1 both hold.
    InstallPanel();
    EXPECT_FALSE(check(4));
    EXPECT_TRUE(check(5));
    EXPECT_TRUE(check(6));
    // With the lamp on the cursor all three turn round, so leaving out par1 means the same as
    // EMPTY.
    panel.cursorItem = L"lamp";
    EXPECT_TRUE(check(4));
    EXPECT_FALSE(check(5));
    EXPECT_FALSE(check(6));
}

TEST_F(BaseEpisodActions, ObjectQueriesForwardToTheNamedBack) {
    // The object and its triangle have separate names: visibility and update are asked by the
    // object's name, triangle visibility by the other.
    level.AddObject(L"lamp", L"lamp_tri");
    AttachLevel();
    // Both values are tried, so a query with a fixed answer would fail in one of the two rounds.
    for (int value : {1, 0}) {
        level.SetObjVisible(L"lamp", value, L"", 0);
        level.SetObjTriVisible(L"lamp_tri", value);
        level.SetObjUpdate(L"lamp", value);
        // The name of the back is written here in another case than in the next two queries, and
        // it still finds the level.
        EXPECT_EQ(episod.IsObjVisible(L"back_test", L"", L"lamp"), value == 1);
        EXPECT_EQ(episod.IsObjTriVisible(L"Back_Test", L"", L"lamp_tri"), value == 1);
        EXPECT_EQ(episod.IsObjUpdate(L"Back_Test", L"", L"lamp"), value == 1);
    }
    // The loop ended with everything at 0. Setting it all back to 1 makes sure that a false below
    // comes from the name of the back and not from the state of the object.
    level.SetObjVisible(L"lamp", 1, L"", 0);
    level.SetObjTriVisible(L"lamp_tri", 1);
    level.SetObjUpdate(L"lamp", 1);
    // No back, or one the chapter does not have: false.
    for (const wchar_t* back : {L"", L"Back_None"}) {
        EXPECT_FALSE(episod.IsObjVisible(back, L"", L"lamp"));
        EXPECT_FALSE(episod.IsObjTriVisible(back, L"", L"lamp_tri"));
        EXPECT_FALSE(episod.IsObjUpdate(back, L"", L"lamp"));
    }
}

}  // namespace
