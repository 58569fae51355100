// The episode's delayed-command queue, driven by calling its update with frame times:
// drawn delays, lateness carried into chained commands, due order, and the flush.
#include <gtest/gtest.h>

#include "RecordingEpisod.h"

namespace {

using episod_test::AddEpisodActions;
using episod_test::EpisodActions;
using episod_test::EpisodTest;
using episod_test::TCalls;

class BaseEpisodDelayed : public EpisodTest {
protected:
    int Run(const std::wstring& name, int type = RUN_NORMAL) {
        return episod.RunAction(name, type, nullptr, -1);
    }
    // Hook calls of the actions the queue ran (the store does not know them).
    TCalls& Hooks() { return episod.hookCalls; }
};

TEST_F(BaseEpisodDelayed, OvershootCarriesIntoTheCommandsADueCommandQueues) {
    AddEpisodActions(R"(<Action Name="a"><Run Type="Action" par1="b" time="2"/></Action>
                        <Action Name="b"><Run Type="Action" par1="c" time="1"/></Action>)");
    Run(L"a");
    Hooks().clear();
    ASSERT_EQ(episod.DelayedCommands.size(), 1u);
    episod.UpdateDelayedCommands(1.0f);
    EXPECT_TRUE(Hooks().empty());
    // This frame ends 0.3 s after "b" was due: "c" waits 0.7 s more, not 1 s.
    episod.UpdateDelayedCommands(1.3f);
    EXPECT_EQ(Hooks(), TCalls{L"b/0"});
    ASSERT_EQ(episod.DelayedCommands.size(), 1u);
    EXPECT_NEAR(episod.DelayedCommands[0].Command.delay, 0.7f, 1e-5f);
    episod.UpdateDelayedCommands(0.69f);
    EXPECT_EQ(Hooks(), TCalls{L"b/0"});
    episod.UpdateDelayedCommands(0.02f);
    EXPECT_EQ(Hooks(), (TCalls{L"b/0", L"c/0"}));
    EXPECT_TRUE(episod.DelayedCommands.empty());
}

TEST_F(BaseEpisodDelayed, ChainedCommandsAlreadyDueRunInTheSameFrame) {
    AddEpisodActions(R"(<Action Name="one"><Run Type="Action" par1="two" time="1"/></Action>
                        <Action Name="two"><Run Type="Action" par1="three" time="0.5"/></Action>)");
    Run(L"one");
    Hooks().clear();
    episod.UpdateDelayedCommands(2.0f);
    EXPECT_EQ(Hooks(), (TCalls{L"two/0", L"three/0"}));
    EXPECT_TRUE(episod.DelayedCommands.empty());
}

TEST_F(BaseEpisodDelayed, DueCommandsRunMostOverdueFirstAndEqualOnesInQueueOrder) {
    AddEpisodActions(R"(<Action Name="a"><Run Type="Action" par1="first_queued" time="1"/>
                    <Run Type="Action" par1="second_queued" time="0.5"/>
                    <Run Type="Action" par1="third_queued" time="1"/>
                    <Run Type="Action" par1="not_yet" time="3"/></Action>)");
    Run(L"a");
    Hooks().clear();
    episod.UpdateDelayedCommands(1.0f);
    EXPECT_EQ(Hooks(), (TCalls{L"second_queued/0", L"first_queued/0", L"third_queued/0"}));
    ASSERT_EQ(episod.DelayedCommands.size(), 1u);
    EXPECT_EQ(episod.DelayedCommands[0].Command.par1, L"not_yet");
}

TEST_F(BaseEpisodDelayed, RandomDelayIsDrawnOverItsRangeAndKeptInTheAction) {
    // time2 in the file is the end of the range: here 1 to 3 seconds.
    AddEpisodActions(
        R"(<Action Name="a"><Run Type="Action" par1="later" time="1" time2="3"/></Action>)");
    qmxcore::SeedRandom(11);
    const float expected = 2.0f * (static_cast<float>(qmxcore::Rand()) / 32767.0f) + 1.0f;
    qmxcore::SeedRandom(11);
    Run(L"a");
    ASSERT_EQ(episod.DelayedCommands.size(), 1u);
    const float drawn = episod.DelayedCommands[0].Command.delay;
    EXPECT_FLOAT_EQ(drawn, expected);
    EXPECT_FLOAT_EQ(EpisodActions().at(L"a").Commands[0].delay, drawn);
    episod.UpdateDelayedCommands(drawn - 0.01f);
    EXPECT_EQ(Hooks(), TCalls{L"a/0"});
    episod.UpdateDelayedCommands(0.02f);
    EXPECT_EQ(Hooks(), (TCalls{L"a/0", L"later/0"}));
}

TEST_F(BaseEpisodDelayed, RunTypesThatQueueAndThoseThatDoNot) {
    SActionCommand command = episod_test::ParseCommand(R"(<Run Type="Action" par1="x" time="1"/>)");
    // A query does nothing, not even draw a delay.
    EXPECT_EQ(episod.ExecuteCommand(command, RUN_QUERY, 1), 1);
    EXPECT_EQ(command.delay, 0.0f);
    for (int type : {RUN_NORMAL, RUN_FLUSH}) {
        EXPECT_EQ(episod.ExecuteCommand(command, type, 1), 1);
        EXPECT_EQ(command.delay, 1.0f);
    }
    EXPECT_EQ(episod.DelayedCommands.size(), 2u);
    EXPECT_TRUE(Hooks().empty());
    for (int type : {RUN_PROBE, RUN_FLUSH_AGAIN})
        episod.ExecuteCommand(command, type, 1);
    EXPECT_EQ(Hooks(), (TCalls{L"x/4", L"x/8"}));
    EXPECT_EQ(episod.DelayedCommands.size(), 2u);
    // From the queue (first run 0) the drawn delay stays: 0 executes now.
    command.delay = 0.0f;
    episod.ExecuteCommand(command, RUN_NORMAL, 0);
    EXPECT_EQ(Hooks().back(), L"x/0");
}

TEST_F(BaseEpisodDelayed, FlushRunsSmallestDelayFirstAndRepeatedActionsWithType8) {
    AddEpisodActions(R"(<Action Name="a"><Run Type="Action" par1="x" time="3"/>
                    <Run Type="Action" par1="y" time="1"/>
                    <Run Type="ActionE" par1="x" time="2"/>
                    <Run Type="Action" par1="far" time="10000"/>
                    <Run Type="Action" par1="b" time="1.5"/></Action>
                  <Action Name="b"><Run Type="Action" par1="c" time="1"/></Action>)");
    Run(L"a");
    Hooks().clear();
    ASSERT_EQ(episod.DelayedCommands.size(), 5u);
    episod.FlushDelayedCommands();
    // "c", queued by "b" during the flush, is run by the same flush; the second "x" is a
    // repetition (ActionE asks its query first); the 10000 s command is dropped.
    EXPECT_EQ(Hooks(), (TCalls{L"y/2", L"b/2", L"c/2", L"x/1", L"x/2", L"x/8"}));
    EXPECT_TRUE(episod.DelayedCommands.empty());
    // The copies ran; the stored commands keep their drawn delays.
    EXPECT_EQ(EpisodActions().at(L"a").Commands[0].delay, 3.0f);
}

TEST_F(BaseEpisodDelayed, ChainsThatNeverCatchUpWaitForTheNextFrame) {
    // A delay too small to change a float's lateness would chain within one frame forever.
    AddEpisodActions(
        R"(<Action Name="spin"><Run Type="Action" par1="spin" time="0.000000001"/></Action>)");
    Run(L"spin");
    episod.UpdateDelayedCommands(0.05f);
    EXPECT_FALSE(episod.DelayedCommands.empty());
    EXPECT_GT(Hooks().size(), 2u);
    EXPECT_TRUE(episod.RunningActions.empty());
}

}  // namespace
