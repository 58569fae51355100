// The model flip-book loop (frame names, a pass and its pause, backwards, Stop, overlays, a
// change of direction mid-pass) and the clip list (random and click clips, the resting model
// between clips, Stop's modes, the clip table's limit).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "SkyEffectsFixture.h"
#include "qmxgame/ModelAnimation3D.h"

namespace model_loop_and_clip_list_test {

using sky_effects_test::SkyEffectsTest;
using testing_support::LogCount;

// Tests the flip-book on the numbered fan models. Most loops here have four frames, and at four
// frames a second a pass takes one second.
class ModelLoopTest : public SkyEffectsTest {
protected:
    std::unique_ptr<CROAnimModelLoop> Loop(const std::string& attributes) {
        return LoadEffect<CROAnimModelLoop>(R"(NameModel="Fan" )" + attributes);
    }
};

TEST_F(ModelLoopTest, OneFrameIsTheModelItselfMoreAreNumbered) {
    // The vector is used again for the second call, which must replace its contents rather than
    // add to them.
    std::vector<std::wstring> names;
    Loop(R"(CountKadr="1")")->GetModelNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"Fan"});
    Loop(R"(CountKadr="4")")->GetModelNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Fan01", L"Fan02", L"Fan03", L"Fan04"}));
    // The count is cut to the limit, but it still includes frames whose model was not found; those
    // stay in the table as null.
    auto capped = Loop(R"(CountKadr="90")");
    EXPECT_EQ(capped->GetFrameCount(), CROAnimModelLoop::kMaxFrames);
    EXPECT_EQ(capped->GetFrame(4), nullptr) << "Fan05 is not in the file";
}

TEST_F(ModelLoopTest, APassTakesItsTimeThenThePauseShowsNothingUnlessStopRender) {
    for (const int stopRender : {0, 1}) {
        auto loop = Loop(R"(CountKadr="4" CountKadrSek="4" TimeStop="0.5" StopRender=")" +
                         std::to_string(stopRender) + "\"");
        // A pass lasts 4 / 4 = 1 s and the pause 0.5 s. The times add up to 0.3, 0.9, 1.2, 1.45
        // and 1.55 s: frame 1 (0.3 * 4 = 1.2), frame 3, twice in the pause, then frame 0 of the
        // next pass. Frame -1 means that nothing is shown; StopRender keeps frame 3 through the
        // pause instead.
        const struct {
            float dt;
            int frame;
            int frameWhileStopRender;
        } steps[] = {{0.3f, 1, 1}, {0.6f, 3, 3}, {0.3f, -1, 3}, {0.25f, -1, 3}, {0.1f, 0, 0}};
        for (const auto& step : steps) {
            loop->Update(step.dt);
            const int expected = stopRender != 0 ? step.frameWhileStopRender : step.frame;
            EXPECT_EQ(loop->GetCurrentFrame(), expected) << stopRender << " " << loop->GetPhase();
            const std::vector<std::wstring> drawn = DrawnNames(*loop);
            // Frame indices start at 0 and model names at 01, hence the + 1 below.
            if (expected < 0)
                EXPECT_TRUE(drawn.empty());
            else
                EXPECT_EQ(drawn,
                          std::vector<std::wstring>{L"Fan0" + std::to_wstring(expected + 1)});
        }
    }
}

TEST_F(ModelLoopTest, BackwardsRunsTheFramesDown) {
    // Napr -1 reverses the order. Steps of 0.2 s land once in each quarter-second frame: forwards
    // they would give 0, 1, 2, 3.
    auto loop = Loop(R"(CountKadr="4" CountKadrSek="4" Napr="-1")");
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        loop->Update(0.2f);
        frames.push_back(loop->GetCurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(ModelLoopTest, StopAndInfinityFollowTheStateTable) {
    // Mode 1 stops at once. Mode 0 stops only a loop with Infinity 0; the default one goes on
    // playing. In all three cases the phase starts again from 0.
    const struct {
        const char* attributes;
        int mode;
        int stateAfter;
    } cases[] = {{"", 1, CROAnimModelLoop::kStateStopped},
                 {"", 0, CROAnimModelLoop::kStatePlaying},
                 {R"(Infinity="0")", 0, CROAnimModelLoop::kStateStopped}};
    for (const auto& c : cases) {
        auto loop = Loop(std::string(R"(CountKadr="4" )") + c.attributes);
        // Needed for the Infinity 0 case, which starts out stopped.
        loop->Play(0);
        loop->Update(0.3f);
        loop->Stop(c.mode);
        EXPECT_EQ(loop->GetPlayState(), c.stateAfter) << c.attributes << c.mode;
        EXPECT_EQ(loop->GetPhase(), 0.0f);
    }
    auto loop = Loop(R"(CountKadr="4" Infinity="0")");
    EXPECT_EQ(loop->GetPlayState(), CROAnimModelLoop::kStateStopped) << "starts stopped";
    loop->Pause();
    EXPECT_EQ(loop->GetPlayState(), CROAnimModelLoop::kStatePaused);
}

TEST_F(ModelLoopTest, OverlayFramesAreDrawnTwice) {
    auto loop = Loop(R"(CountKadr="4" Overlay="1" Alpha="0.5")");
    // Both passes draw the same model, so it is the number of draws that tells an overlay from a
    // plain loop.
    EXPECT_EQ(DrawnNames(*loop), (std::vector<std::wstring>{L"Fan01", L"Fan01"}));
    EXPECT_EQ(DrawnNames(*Loop(R"(CountKadr="4")")), std::vector<std::wstring>{L"Fan01"});
}

TEST_F(ModelLoopTest, TheIndexStaysInTheFramesWhateverThePhaseOrRate) {
    // Backwards half a pass, then forwards: the phase is negative with direction 1.
    auto loop = Loop(R"(CountKadr="4" CountKadrSek="4")");
    // Play(1) runs backwards and Play(0) forwards. Changing direction keeps the phase, so it is
    // still below zero when the forward run begins, and a frame worked out from it directly would
    // fall before the table.
    loop->Play(1);
    loop->Update(0.5f);
    loop->Play(0);
    EXPECT_LT(loop->GetPhase(), 0.0f);
    for (int i = 0; i < 6; ++i) {
        const int frame = loop->GetCurrentFrame();
        EXPECT_GE(frame, 0);
        EXPECT_LT(frame, 4);
        EXPECT_EQ(DrawnNames(*loop).size(), 1u);
        loop->Update(0.1f);
    }
    // A negative rate must not give a negative index either; the loop rests on frame 0.
    auto negative = Loop(R"(CountKadr="4" CountKadrSek="-8")");
    for (int i = 0; i < 5; ++i) {
        negative->Update(0.3f);
        EXPECT_EQ(negative->GetCurrentFrame(), 0);
    }
}

// Three clips of half a second on the bird; the resting model is a fan frame.
constexpr const char* kGullClips = R"(<?xml version="1.0"?>
<Animations Model="sky_effects.qmxm">
  <Clip Name="peck" Mesh="Gull" Duration="0.5"><Key Time="0" Z="0"/><Key Time="0.5" Z="4"/></Clip>
  <Clip Name="squawk" Mesh="Gull" Duration="0.5"><Key Time="0" Z="0"/><Key Time="0.5" Z="8"/></Clip>
  <Clip Name="preen" Mesh="Gull" Duration="0.5"><Key Time="0" Z="0"/><Key Time="0.5" Z="2"/></Clip>
</Animations>
)";

// Tests the list on three clips of half a second each, with a pause of exactly 1 s because T1 and
// T2 are equal. The resting model is a fan and the clips use the gull, so the name drawn tells
// which of the two is showing.
class ClipListTest : public SkyEffectsTest {
protected:
    void SetUp() override {
        SkyEffectsTest::SetUp();
        data.temp.Write("Data/Animation/sky_clips.xml", kGullClips);
    }
    // Slot 1 is the click clip. The second and third entries give no File, yet find their clips in
    // sky_clips.xml. A name that is not there leaves slot 1 empty without moving the others.
    std::unique_ptr<CROModelAnimatoinList> List(int click, const std::string& second = "squawk") {
        return LoadEffect<CROModelAnimatoinList>(
            "", R"(<Model NameModel="Fan" T1="1" T2="1"/><Anim Name="peck" File="sky_clips.xml"/>)"
                R"(<Anim Name=")" +
                    second + R"(" Click=")" + std::to_string(click) + R"("/><Anim Name="preen"/>)");
    }
    // The clips chosen at random over many pauses.
    static std::set<int> RandomChoices(CROModelAnimatoinList& list) {
        // Each round first outlasts the 1 s pause, which starts a clip, and then outlasts the 0.5
        // s clip, which brings the rest back. With 200 rounds, even one clip out of ten has almost
        // no chance of being missed if the choice is even.
        std::set<int> chosen;
        for (int i = 0; i < 200; ++i) {
            list.Update(1.01f);
            if (list.GetCurrentClip() >= 0)
                chosen.insert(list.GetCurrentClip());
            list.Update(0.6f);
        }
        return chosen;
    }
};

TEST_F(ClipListTest, ClickModeTwoKeepsTheClickClipForClicks) {
    auto list = List(2);
    ASSERT_EQ(list->GetClipCount(), 3);
    EXPECT_EQ(list->GetClickMode(), 2);
    EXPECT_EQ(list->GetClickClip(), 1);
    // In mode 2 slot 1 is left out of the random choice and plays only on a click; in mode 1,
    // checked last, it takes part in both.
    EXPECT_EQ(RandomChoices(*list), (std::set<int>{0, 2}));
    list->PlayClickAnim();
    EXPECT_EQ(list->GetCurrentClip(), 1);
    EXPECT_EQ(list->GetClip(1)->GetCurrentClip(), L"squawk");
    EXPECT_EQ(RandomChoices(*List(1)), (std::set<int>{0, 1, 2}));
}

TEST_F(ClipListTest, AClipsEndBringsBackTheRestingModel) {
    auto list = List(2);
    EXPECT_EQ(DrawnNames(*list), std::vector<std::wstring>{L"Fan"});
    list->PlayClickAnim();
    EXPECT_EQ(DrawnNames(*list), std::vector<std::wstring>{L"Gull"});
    // 0.3 s is still inside the 0.5 s clip; the second step takes it to 0.6 s and ends it.
    list->Update(0.3f);
    EXPECT_EQ(list->GetCurrentClip(), 1);
    list->Update(0.3f);
    EXPECT_EQ(list->GetCurrentClip(), -1) << "IsState 2";
    EXPECT_EQ(DrawnNames(*list), std::vector<std::wstring>{L"Fan"});
}

TEST_F(ClipListTest, AnEmptyClickSlotNeverBecomesCurrent) {
    auto list = List(2, "missing");
    ASSERT_EQ(list->GetClip(1), nullptr);
    // Uses up half of the pause, so that a restart to the full 1 s can be told from a timer left
    // alone.
    list->Update(0.5f);
    list->PlayClickAnim();
    EXPECT_EQ(list->GetCurrentClip(), -1);
    EXPECT_FLOAT_EQ(list->GetPauseTimer(), 1.0f) << "the pause starts again";
    EXPECT_EQ(DrawnNames(*list), std::vector<std::wstring>{L"Fan"});
    // One more update with the empty slot; reaching the end of the test is the check.
    list->Update(0.2f);
}

TEST_F(ClipListTest, StopOneDoesNothingStopTwoFreezes) {
    auto list = List(2);
    list->PlayClickAnim();
    list->Stop(1);
    list->Update(0.2f);
    EXPECT_FALSE(list->IsStopped());
    EXPECT_NEAR(list->GetClip(1)->GetClipTime(), 0.2f, 1e-5f);
    list->Stop(2);
    EXPECT_TRUE(list->IsStopped());
    // The time is compared exactly, since a frozen clip must not advance even slightly.
    const float frozen = list->GetClip(1)->GetClipTime();
    list->Update(0.2f);
    EXPECT_EQ(list->GetClip(1)->GetClipTime(), frozen);
}

TEST_F(ClipListTest, ClipsPastTheTenthAreLoggedAndLeftOut) {
    std::string anims;
    // Two more than the table holds, so two log lines are expected. The entries are all the same
    // clip and differ only by slot, which is why the random choices are counted by index.
    for (int i = 0; i < 12; ++i)
        anims += R"(<Anim Name="peck" File="sky_clips.xml"/>)";
    auto list = LoadEffect<CROModelAnimatoinList>("", anims);
    EXPECT_EQ(list->GetClipCount(), CROModelAnimatoinList::kMaxClips);
    EXPECT_EQ(LogCount(L"More than 10 clips"), 2);
    EXPECT_EQ(RandomChoices(*list).size(), 10u);
}

}  // namespace model_loop_and_clip_list_test
