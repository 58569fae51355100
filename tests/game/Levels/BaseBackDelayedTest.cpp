// The scene's delayed-command queue, driven by calling the queue's update with a frame
// time: delays, random extra delays, lateness carried into chained commands, flushes.
#include <gtest/gtest.h>

#include "ActionTestScene.h"

namespace {

using action_test::ActionSceneTest;
using action_test::AddActions;
using action_test::CTestLevel;

// A level whose hook can flush the queue or queue a command while the queue runs.
class CQueueLevel : public CTestLevel {
public:
    using CTestLevel::CTestLevel;
    int OnAction(const std::wstring& name, int type) override {
        if (name == L"saver")
            FlushDelayedCommands();
        if (name == L"queuer") {
            SActionCommand later;
            later.verb = AV_Run;
            later.type = AT_ActionE;
            later.par1 = L"queued";
            later.time = 0.25f;
            ExecuteCommand(later, RUN_NORMAL, 1);
        }
        return CTestLevel::OnAction(name, type);
    }
};

class BaseBackDelayed : public ActionSceneTest {
protected:
    int Run(const std::wstring& name, int type = RUN_NORMAL) {
        return queueLevel.RunAction(name, type, nullptr, -1);
    }
    std::vector<std::wstring>& Hooks() { return queueLevel.hookCalls; }
    CQueueLevel queueLevel{&core};
};

using TNames = std::vector<std::wstring>;

TEST_F(BaseBackDelayed, DelayedCommandRunsLaterWithTypeZero) {
    AddActions(R"(<Action Name="a"><Run Type="ActionE" par1="now"/>
                    <Run Type="ActionE" par1="later" time="1.5"/></Action>)");
    Run(L"a", RUN_FLUSH);
    EXPECT_EQ(Hooks(), (TNames{L"now/2", L"a/2"}));
    ASSERT_EQ(queueLevel.GetDelayedCommands().size(), 1u);
    EXPECT_EQ(queueLevel.GetDelayedCommands()[0].Command.delay, 1.5f);
    EXPECT_FALSE(queueLevel.IsDelayedQueueEmpty());
    // The level's frame update drives the queue.
    queueLevel.Update(1.0f);
    EXPECT_EQ(Hooks().size(), 2u);
    queueLevel.Update(0.5f);
    EXPECT_EQ(Hooks(), (TNames{L"now/2", L"a/2", L"later/0"}));
    EXPECT_TRUE(queueLevel.IsDelayedQueueEmpty());
}

TEST_F(BaseBackDelayed, RandomDelayIsDrawnOverItsRangeAndKeptInTheAction) {
    // time2 in the file is the end of the range: here 1 to 3 seconds.
    AddActions(
        R"(<Action Name="a"><Run Type="ActionE" par1="later" time="1" time2="3"/></Action>)");
    qmxcore::SeedRandom(11);
    const float expected = 2.0f * (static_cast<float>(qmxcore::Rand()) / 32767.0f) + 1.0f;
    qmxcore::SeedRandom(11);
    Run(L"a");
    ASSERT_EQ(queueLevel.GetDelayedCommands().size(), 1u);
    const float drawn = queueLevel.GetDelayedCommands()[0].Command.delay;
    EXPECT_FLOAT_EQ(drawn, expected);
    EXPECT_GE(drawn, 1.0f);
    EXPECT_LE(drawn, 3.0f);
    // The stored command keeps the delay drawn last.
    EXPECT_FLOAT_EQ(action_test::LevelActions().at(L"a").Commands[0].delay, drawn);
    queueLevel.UpdateDelayedCommands(drawn - 0.01f);
    EXPECT_EQ(Hooks(), TNames{L"a/0"});
    queueLevel.UpdateDelayedCommands(0.02f);
    EXPECT_EQ(Hooks(), (TNames{L"a/0", L"later/0"}));
}

TEST_F(BaseBackDelayed, DueCommandsRunInOrderOfLateness) {
    AddActions(R"(<Action Name="a"><Run Type="ActionE" par1="first_queued" time="1"/>
                    <Run Type="ActionE" par1="second_queued" time="0.5"/>
                    <Run Type="ActionE" par1="third_queued" time="1"/></Action>)");
    Run(L"a");
    Hooks().clear();
    queueLevel.UpdateDelayedCommands(1.0f);
    EXPECT_EQ(Hooks(), (TNames{L"second_queued/0", L"first_queued/0", L"third_queued/0"}));
}

TEST_F(BaseBackDelayed, LatenessCarriesIntoChainedCommands) {
    AddActions(R"(<Action Name="one"><Run Type="ActionE" par1="two" time="1"/></Action>
                  <Action Name="two"><Run Type="ActionE" par1="three" time="0.5"/></Action>)");
    Run(L"one");
    Hooks().clear();
    // 1 s late: "two" queues "three" half a second after it, already due.
    queueLevel.UpdateDelayedCommands(2.0f);
    EXPECT_EQ(Hooks(), (TNames{L"two/0", L"three/0"}));
    EXPECT_TRUE(queueLevel.IsDelayedQueueEmpty());

    Run(L"one");
    Hooks().clear();
    queueLevel.UpdateDelayedCommands(1.25f);
    EXPECT_EQ(Hooks(), TNames{L"two/0"});
    ASSERT_EQ(queueLevel.GetDelayedCommands().size(), 1u);
    EXPECT_FLOAT_EQ(queueLevel.GetDelayedCommands()[0].Command.delay, 0.25f);
}

TEST_F(BaseBackDelayed, ChainsThatNeverCatchUpWaitForTheNextFrame) {
    // A delay too small to change a float's lateness would chain within one frame forever.
    AddActions(
        R"(<Action Name="spin"><Run Type="ActionE" par1="spin" time="0.000000001"/></Action>)");
    Run(L"spin");
    queueLevel.UpdateDelayedCommands(0.05f);
    EXPECT_FALSE(queueLevel.IsDelayedQueueEmpty());
    EXPECT_GT(Hooks().size(), 2u);
}

TEST_F(BaseBackDelayed, FlushRunsEverythingNowExceptTheFarFuture) {
    queueLevel.MakeSoundPlayers();
    qmxsound::SoundLog().ClearEntries();
    AddActions(R"(<Action Name="a">
        <Run Type="Sound" par1="bell" time="1"/>
        <Run Type="ActionE" par1="x" time="3"/>
        <Run Type="ActionE" par1="never" time="20000"/>
        <Run Type="ActionE" par1="x" time="2"/>
        <Run Type="ActionE" par1="y" time="9999"/></Action>)");
    Run(L"a");
    Hooks().clear();
    queueLevel.FlushDelayedCommands();
    // Smallest delay first; the second run of a name is a repeated flush.
    EXPECT_EQ(Hooks(), (TNames{L"x/2", L"x/8", L"y/2"}));
    EXPECT_EQ(qmxsound::SoundLog().Count(L"bell"), 0);
    EXPECT_TRUE(queueLevel.IsDelayedQueueEmpty());
}

TEST_F(BaseBackDelayed, CommandsQueuedDuringAFlushRunInTheSameFlush) {
    AddActions(R"(<Action Name="a"><Run Type="ActionE" par1="b" time="1"/></Action>
                  <Action Name="b"><Run Type="ActionE" par1="c" time="5"/>
                    <Run Type="ActionE" par1="far" time="10000"/></Action>)");
    Run(L"a");
    Hooks().clear();
    queueLevel.FlushDelayedCommands();
    // "b" runs as a flush: its delayed command is queued again and picked up; the far
    // one is queued too and dropped at the end.
    EXPECT_EQ(Hooks(), (TNames{L"b/2", L"c/2"}));
    EXPECT_TRUE(queueLevel.IsDelayedQueueEmpty());

    // In a repeated flush delayed commands run at once.
    Hooks().clear();
    Run(L"b", RUN_FLUSH_AGAIN);
    EXPECT_EQ(Hooks(), (TNames{L"c/8", L"far/8", L"b/8"}));
    EXPECT_TRUE(queueLevel.IsDelayedQueueEmpty());
}

TEST_F(BaseBackDelayed, AFlushWhileTheQueueRunsLosesNothingAndRunsNothingTwice) {
    AddActions(R"(<Action Name="a"><Run Type="ActionE" par1="saver" time="1"/>
                    <Run Type="ActionE" par1="b" time="1"/>
                    <Run Type="ActionE" par1="c" time="5"/></Action>)");
    Run(L"a");
    Hooks().clear();
    queueLevel.UpdateDelayedCommands(1.0f);
    // "saver" flushes: only "c" is still queued then; "b" was due already and runs after.
    EXPECT_EQ(Hooks(), (TNames{L"c/2", L"saver/0", L"b/0"}));
    EXPECT_TRUE(queueLevel.IsDelayedQueueEmpty());
    queueLevel.UpdateDelayedCommands(10.0f);
    EXPECT_EQ(Hooks().size(), 3u);
}

TEST_F(BaseBackDelayed, ACommandQueuedWhileTheQueueRunsKeepsItsPlace) {
    AddActions(R"(<Action Name="a"><Run Type="ActionE" par1="queuer" time="1"/>
                    <Run Type="ActionE" par1="b" time="2"/></Action>)");
    Run(L"a");
    Hooks().clear();
    queueLevel.UpdateDelayedCommands(1.125f);
    EXPECT_EQ(Hooks(), TNames{L"queuer/0"});
    // "queued" waits 0.25 s from when "queuer" was due: 0.125 s more.
    ASSERT_EQ(queueLevel.GetDelayedCommands().size(), 2u);
    EXPECT_FLOAT_EQ(queueLevel.GetDelayedCommands()[0].Command.delay, 0.875f);
    EXPECT_FLOAT_EQ(queueLevel.GetDelayedCommands()[1].Command.delay, 0.125f);
    queueLevel.UpdateDelayedCommands(0.125f);
    EXPECT_EQ(Hooks(), (TNames{L"queuer/0", L"queued/0"}));
    queueLevel.UpdateDelayedCommands(1.0f);
    EXPECT_EQ(Hooks(), (TNames{L"queuer/0", L"queued/0", L"b/0"}));
}

}  // namespace
