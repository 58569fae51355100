// Frame animation of models (the play position, its states, frame choice, placement passed to
// the frames, hit frames from an animation file) and the model animation object (its plays,
// the queued rest pose, Stop's modes and the properties it cannot do without).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Objects/AnimObject3D.h"
#include "Objects/SimpleFrameAnim.h"
#include "SurfaceEffectsFixture.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/ModelAnimation3D.h"
#include "qmxgame/StaticObject3D.h"

namespace frame_and_model_anim_test {

using qmxmath::Vec3;
using surface_effects_test::SurfaceEffectsTest;
using testing_support::LogCount;

// Tests append further attributes to this string, so whatever follows has to begin with a space.
// The template name and the count together give the numbered names Frame01 to Frame05.
constexpr const char* kFiveFrames = R"(TemplateModelName="Frame" NumOfFrames="5")";

class FrameAnimTest : public SurfaceEffectsTest {
protected:
    // The result starts at -1, so a load that never writes it fails the check for 0. EXPECT is
    // used here because the ASSERT macros need a function that returns void.
    std::unique_ptr<CSimpleFrameAnim> Frames(const std::string& attributes,
                                             const std::string& children = "") {
        int result = -1;
        auto effect = LoadEffect<CSimpleFrameAnim>(attributes, children, &result);
        EXPECT_EQ(result, 0);
        return effect;
    }
    // The name of the one model drawn.
    std::wstring Drawn(CSimpleFrameAnim& effect) {
        const std::vector<qmxnull::SDrawRecord> draws = Draws(effect);
        EXPECT_EQ(draws.size(), 1u);
        // EXPECT_EQ lets the function run on after a wrong count, so an empty list has to be
        // caught before draws[0] is read.
        return draws.empty() ? std::wstring() : draws[0].what;
    }
};

// With speed factor 1 the position moves by dt itself. Five frames leave four intervals, so the
// index is the position times 4, rounded to the nearest: 0.5 gives 2, and 0.625 gives 2.5, which
// goes up to 3.
TEST_F(FrameAnimTest, ThePositionPicksTheNearestFrameHalvesUp) {
    auto effect = Frames(std::string(kFiveFrames) + R"( SetFactorSpeed="1")");
    ASSERT_EQ(effect->GetFrames().size(), 5u);
    // Without OnStart or Infinity there is no start state, which is reported as -1. The first
    // frame is drawn all the same, before any play.
    EXPECT_EQ(effect->GetStartState(), -1);
    EXPECT_EQ(Drawn(*effect), L"Frame01");
    effect->Play();
    const struct {
        float dt;
        int frame;
        const wchar_t* model;
    } steps[] = {{0.5f, 2, L"Frame03"},
                 {0.125f, 3, L"Frame04"},
                 {0.1f, 3, L"Frame04"},
                 {0.3f, 4, L"Frame05"}};
    // The steps add up: the positions are 0.5, 0.625, 0.725 and 1.025. 0.5 and 0.125 are exact in
    // binary, so the second step really tests a tie. The last one overshoots, is held at 1 and
    // ends the play.
    for (const auto& step : steps) {
        effect->Update(step.dt);
        EXPECT_EQ(effect->GetFrameIndex(), step.frame) << effect->GetPlayPosition();
        EXPECT_EQ(Drawn(*effect), step.model);
    }
    EXPECT_EQ(effect->GetState(), CSimpleFrameAnim::kStateStopped) << "passed 1";
    EXPECT_EQ(effect->GetPlayPosition(), 1.0f);
    std::vector<std::wstring> names;
    effect->GetModelNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Frame01", L"Frame02", L"Frame03", L"Frame04",
                                                L"Frame05"}));
}

// One object goes through every part of this test, so each block starts from the position and
// state the block before it left. Keep the order when adding steps.
TEST_F(FrameAnimTest, PlaysStopsAndWrapsFollowTheStateTable) {
    auto effect = Frames(std::string(kFiveFrames) + R"( SetFactorSpeed="1")");
    effect->PlayFromStart();
    effect->Update(0.4f);
    effect->PlayFromStart();
    EXPECT_FLOAT_EQ(effect->GetPlayPosition(), 0.4f) << "playing forward: no rewind";
    // Turning from forward to backward play does jump to the end. The second call below finds the
    // play already running backward and leaves the position at 0.7.
    effect->PlayBackFromEnd();
    EXPECT_EQ(effect->GetPlayPosition(), 1.0f);
    effect->Update(0.3f);
    effect->PlayBackFromEnd();
    EXPECT_FLOAT_EQ(effect->GetPlayPosition(), 0.7f);
    // 0.7 - 1.0 falls below 0, so the position is held at 0 and the play stops, the mirror image
    // of passing 1 in a forward play.
    effect->Update(1.0f);
    EXPECT_EQ(effect->GetState(), CSimpleFrameAnim::kStateStopped);
    EXPECT_EQ(effect->GetPlayPosition(), 0.0f);

    // The loop restarts at the first frame.
    effect->StopAnim(7);
    effect->PlayLoop();
    effect->Update(0.9f);
    // 0.9 + 0.2 passes 1. The loop goes back to exactly 0 and drops the excess of 0.1 instead of
    // carrying it into the next round.
    effect->Update(0.2f);
    EXPECT_EQ(effect->GetPlayPosition(), 0.0f);
    EXPECT_EQ(effect->GetFrameIndex(), 0);
    EXPECT_EQ(effect->GetState(), CSimpleFrameAnim::kStateLoop);

    // Up and down reflects at both ends.
    effect->PlayLoopUpDown();
    effect->Update(0.9f);
    // Here the excess is kept: 1.1 reflects to 0.9 and the direction flag becomes 0, for down. The
    // next step reaches -0.1, which reflects to 0.1 with the flag back at 1, for up.
    effect->Update(0.2f);
    EXPECT_FLOAT_EQ(effect->GetPlayPosition(), 0.9f);
    EXPECT_EQ(effect->GetUpDown(), 0);
    effect->Update(1.0f);
    EXPECT_NEAR(effect->GetPlayPosition(), 0.1f, 1e-5f);
    EXPECT_EQ(effect->GetUpDown(), 1);

    // Mode 1 stops at the end, mode 2 at the start, and mode 0 leaves the position where it was.
    const struct {
        int mode;
        float position;
    } stops[] = {{1, 1.0f}, {2, 0.0f}, {0, 0.1f}};
    for (const auto& stop : stops) {
        effect->PlayLoopUpDown();
        effect->StopAnim(stop.mode);
        EXPECT_EQ(effect->GetState(), CSimpleFrameAnim::kStateStopped) << stop.mode;
        EXPECT_NEAR(effect->GetPlayPosition(), stop.position, 1e-5f) << stop.mode;
        // This brings the position back to 0.1 for the next row. Mode 0 comes last and needs a
        // position other than 0 to show that it keeps it.
        effect->StopAtStart();
        effect->SetFactorSpeed(1.0f);
        effect->PlayLoopUpDown();
        effect->Update(0.1f);
    }
}

// OnStart is matched with its exact case and wins over Infinity: once it is present, even an
// unknown value such as "Other" leaves no start state. Infinity alone knows 1 for the loop and 2
// for up and down, and 3 selects nothing.
TEST_F(FrameAnimTest, OnStartAndInfinityChooseTheStartStateThatStopReturnsTo) {
    const struct {
        const char* attributes;
        int start;
        int state;
        float position;
    } cases[] = {
        {R"(OnStart="Play")", 1, 1, 0.0f},
        {R"(OnStart="play")", -1, 0, 0.0f},
        {R"(OnStart="PlayBack")", 2, 2, 1.0f},
        {R"(OnStart="PlayLoop")", 3, 3, 0.0f},
        {R"(OnStart="PlayLoopUpDown")", 4, 4, 0.0f},
        {R"(Infinity="1")", 3, 3, 0.0f},
        {R"(Infinity="2")", 4, 4, 0.0f},
        {R"(Infinity="3")", -1, 0, 0.0f},
        {R"(OnStart="Other" Infinity="1")", -1, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto effect = Frames(std::string(kFiveFrames) + " " + c.attributes);
        EXPECT_EQ(effect->GetStartState(), c.start);
        EXPECT_EQ(effect->GetState(), c.state);
        EXPECT_EQ(effect->GetPlayPosition(), c.position);
        // A different play is run first, so that the state after Stop must come from the stored
        // start state and not from what was already running.
        effect->PlayLoopUpDown();
        effect->Update(0.5f);
        effect->Stop(0);
        // A start state of -1 means that Stop ends in state 0, stopped. Otherwise the start play
        // runs again.
        EXPECT_EQ(effect->GetState(), c.start < 0 ? 0 : c.start);
        // This holds for PlayBack too: loading places it at 1, but Stop puts it at 0 with its
        // backward state set.
        EXPECT_EQ(effect->GetPlayPosition(), 0.0f);
        EXPECT_EQ(effect->GetFrameIndex(), 0);
    }
}

// The children of Frames may have different tag names; ModelName is what counts. The entry with an
// unknown model and the one without ModelName are dropped, so three of five remain.
TEST_F(FrameAnimTest, ListedFramesMirrorAndTakeThePlacement) {
    auto effect = Frames("", R"(<Frames FileName="surface_effects.qmxm">
<a ModelName="Frame01"/><b ModelName="Frame02" FlipX=""/><c ModelName="Frame04"/>
<d ModelName="Missing"/><e Other="Frame05"/></Frames>)");
    ASSERT_EQ(effect->GetFrames().size(), 3u);
    EXPECT_EQ(effect->GetFrames()[1]->GetScale().x, -1.0f);
    // X and Z are taken over and Y is ignored. The mirrored frame keeps its negative sign, so an X
    // of 2 becomes -2 there.
    effect->SetScale({2.0f, 5.0f, 3.0f});
    const float expected[] = {2.0f, -2.0f, 2.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(effect->GetFrames()[i]->GetScale().x, expected[i]);
        EXPECT_EQ(effect->GetFrames()[i]->GetScale().y, 1.0f) << "Y untouched";
        EXPECT_EQ(effect->GetFrames()[i]->GetScale().z, 3.0f);
    }
    // The frame scale replaces X and does not multiply it: -2 becomes -0.5, where a product would
    // give -1. The mirror sign survives this call as well.
    effect->SetFrameScale(0.5f);
    EXPECT_EQ(effect->GetFrames()[1]->GetScale().x, -0.5f);
    effect->SetPosition3D({1.0f, 2.0f, 3.0f});
    for (const qmxgame::CStaticObject3D* frame : effect->GetFrames())
        EXPECT_EQ(frame->GetPosition3D(), (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(effect->GetPosition3D(), (Vec3{1.0f, 2.0f, 3.0f}));
    // The object reports its first frame's scale as its own, so a mirrored first frame would show
    // up here with a negative X.
    EXPECT_EQ(effect->GetScale(), effect->GetFrames()[0]->GetScale());

    // Names inside <Frames> are matched exactly.
    auto lower = Frames("", R"(<Frames filename="surface_effects.qmxm"><a ModelName="Frame01"/>
</Frames>)");
    EXPECT_TRUE(lower->GetFrames().empty());
    EXPECT_TRUE(Draws(*lower).empty()) << "no frames draw nothing";
    // A template that matches no model still loads with result 0. With no first frame to ask,
    // position and scale fall back to zero and one.
    auto none = Frames(R"(TemplateModelName="Nothing" NumOfFrames="3")");
    EXPECT_TRUE(none->GetFrames().empty());
    EXPECT_EQ(none->GetPosition3D(), (Vec3{0, 0, 0}));
    EXPECT_EQ(none->GetScale(), (Vec3{1, 1, 1}));
}

// A single frame leaves no interval between frames, so the index must stay 0 wherever the up and
// down loop moves the position.
TEST_F(FrameAnimTest, OneFrameIsAlwaysDrawnAndOverlayIsClamped) {
    auto one = Frames(R"(TemplateModelName="Frame" NumOfFrames="1" Infinity="2")");
    for (int i = 0; i < 10; ++i) {
        one->Update(0.37f);
        EXPECT_EQ(Drawn(*one), L"Frame01");
    }
    // Overlay is held to the range 0 to 1 and NaN is read as 0. The equality check would fail on a
    // NaN that got through, since NaN equals nothing. The overlay draw setting is used just for
    // values above 0.
    const struct {
        const char* overlay;
        float clamped;
    } cases[] = {{"0.5", 0.5f}, {"3", 1.0f}, {"-2", 0.0f}, {"nan", 0.0f}};
    for (const auto& c : cases) {
        auto effect = Frames(std::string(kFiveFrames) + " Overlay=\"" + c.overlay + "\"");
        EXPECT_EQ(effect->GetOverlay(), c.clamped) << c.overlay;
        const std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].setting == qmxcore::kSetingOverlay, c.clamped > 0.0f) << c.overlay;
    }
}

// The cap limits how many numbered names are considered, while the frame count is what was found:
// 999 allowed, five loaded. Clearing the log first makes the count of one warning exact.
TEST_F(FrameAnimTest, AHugeFrameCountIsCutWithAWarning) {
    qmxcore::CoreLog().ClearEntries();
    auto effect = Frames(R"(TemplateModelName="Frame" NumOfFrames="2000000000")");
    EXPECT_EQ(effect->GetFrames().size(), 5u);
    EXPECT_EQ(LogCount(L"CSimpleFrameAnim NumOfFrames 2000000000 cut to 999"), 1);
}

// Drawn frames and hit frames are separate lists in the file. The current frame index selects the
// hit frame, so the hit area can differ from the picture: the second frame draws Frame02 but is
// hit on the quad.
TEST_F(FrameAnimTest, AnAnimationFilesHitFramesPickTheCurrentFrame) {
    data.WriteLevelFile("frames_anim.xml", R"(<?xml version="1.0"?>
<Animation>
  <Frames FileName="surface_effects.qmxm"><a ModelName="Frame01"/><b ModelName="Frame02"/></Frames>
  <hitFrames FileName="surface_effects.qmxm"><a ModelName="Frame01"/><b ModelName="Quad" FlipX="1"/>
  <c ModelName="Missing"/></hitFrames>
</Animation>
)");
    auto effect = Frames(std::string(kFiveFrames) + R"( OnStart="Play")");
    ASSERT_TRUE(effect->LoadAnimationFile(L"Data\\Level\\frames_anim.xml"));
    // The file's two frames replace the five from the attributes; they are not added to them.
    EXPECT_EQ(effect->GetFrames().size(), 2u);
    ASSERT_EQ(effect->GetHitFrames().size(), 2u);
    // Loading an animation file leaves the play stopped even though OnStart asked for Play.
    EXPECT_EQ(effect->GetState(), CSimpleFrameAnim::kStateStopped);
    // Frame01 covers design x 100-140, y 100-140: scene (-520, 360) is its centre.
    EXPECT_EQ(effect->HitTest({-520.0f, 0.0f, 360.0f}), 1);
    EXPECT_EQ(effect->HitTest({0.0f, 0.0f, 0.0f}), 0);
    // At the end position the second of the two frames is current, so the same point that was hit
    // before now misses.
    effect->StopAtEnd();
    effect->Update(0.0f);
    EXPECT_EQ(effect->HitTest({-520.0f, 0.0f, 360.0f}), 0) << "the quad's hit frame now";
    EXPECT_EQ(effect->HitTest({-290.0f, 0.0f, 155.0f}), 1);

    qmxcore::CoreLog().ClearEntries();
    EXPECT_FALSE(effect->LoadAnimationFile(L"Data\\Level\\nowhere.xml"));
    EXPECT_EQ(LogCount(L"Load Data\\Level\\nowhere.xml"), 1);
    EXPECT_EQ(effect->HitTest({-520.0f, 0.0f, 360.0f}), 0);
}

// A clip of one second on the fixture's quad, 10 up at its end.
constexpr const char* kClips = R"(<?xml version="1.0"?>
<Animations Model="surface_effects.qmxm">
  <Clip Name="lift" Mesh="Quad" Duration="1.0"><Key Time="0" Z="0"/><Key Time="1" Z="10"/></Clip>
</Animations>
)";

class AnimObjectTest : public SurfaceEffectsTest {
protected:
    // GoogleTest calls just this override, so the base SetUp must be called by hand. The clip file
    // has to exist before any Load, in the folder where the bare NameAnimXml name is looked up.
    void SetUp() override {
        SurfaceEffectsTest::SetUp();
        data.temp.Write("Data/Animation/surface_clips.xml", kClips);
    }
    // NameAnim is left to the caller, because its absence is a case of its own. Later attributes
    // are appended to a string that already ends in a space.
    std::unique_ptr<CAnimObject3D> Anim(const std::string& more, int* result = nullptr) {
        return LoadEffect<CAnimObject3D>(
            R"(NameModel="Quad" NameAnimXml="surface_clips.xml" )" + more, "", result);
    }
};

TEST_F(AnimObjectTest, APlayOnceEndsInTheRestPoseAndStopsByMode) {
    int result = -1;
    auto once = Anim(R"(NameAnim="lift" Infinity="0")", &result);
    ASSERT_EQ(result, 0);
    qmxgame::CModelAnimation3D* animation = once->GetAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(once->IsState(), qmxgame::kAnimationPlaying) << "started by Load";
    EXPECT_EQ(animation->GetRender2D(), 1);
    // Z runs linearly between the keys, so half of the one second clip gives 5. The next update
    // reaches 1.1 s, past the end, where the queued empty clip takes over and Z returns to 0.
    once->Update(0.5f);
    EXPECT_FLOAT_EQ(animation->GetPose().position.z, 5.0f);
    once->Update(0.6f);
    EXPECT_EQ(animation->GetCurrentClip(), L"") << "the queued empty clip";
    EXPECT_EQ(animation->GetPose().position.z, 0.0f);
    EXPECT_EQ(once->IsState(), qmxgame::kAnimationEnded);

    // Leaving out Infinity gives a loop. After 2.5 s it is half way through its third round, so Z
    // is 5 again.
    auto loop = Anim(R"(NameAnim="lift")");
    loop->Update(2.5f);
    EXPECT_EQ(loop->IsState(), qmxgame::kAnimationPlaying);
    EXPECT_NEAR(loop->GetAnimation()->GetPose().position.z, 5.0f, 1e-4f);
    // Mode 1 stops both kinds of play, mode 2 stops neither, and mode 0 stops a play that runs
    // once but lets a loop go on.
    const struct {
        int mode;
        int infinite;
        int state;
    } stops[] = {{0, 1, qmxgame::kAnimationPlaying},
                 {2, 1, qmxgame::kAnimationPlaying},
                 {1, 1, qmxgame::kAnimationStopped},
                 {0, 0, qmxgame::kAnimationStopped},
                 {2, 0, qmxgame::kAnimationPlaying}};
    for (const auto& stop : stops) {
        // Each row loads its own object, so a stop in one row can't affect the next.
        auto effect = Anim(R"(NameAnim="lift" Infinity=")" + std::to_string(stop.infinite) + "\"");
        effect->Stop(stop.mode);
        EXPECT_EQ(effect->IsState(), stop.state) << stop.mode << " " << stop.infinite;
    }
}

TEST_F(AnimObjectTest, EachPlayStartsTheClipItsWay) {
    auto effect = Anim(R"(NameAnim="lift" Blend="1" Infinity="0")");
    qmxgame::CModelAnimation3D* animation = effect->GetAnimation();
    EXPECT_EQ(animation->GetRender2D(), 0) << "a blended play is drawn in 3D";
    // The four named plays ignore the loaded attributes, while Play follows them. With Infinity 0
    // it runs once, so its row expects an end.
    const struct {
        int (CAnimObject3D::*play)();
        bool loops;
    } plays[] = {{&CAnimObject3D::PlayOnce, false},
                 {&CAnimObject3D::PlayLoop, true},
                 {&CAnimObject3D::PlayBlend, false},
                 {&CAnimObject3D::PlayBlendLoop, true},
                 {&CAnimObject3D::Play, false}};
    for (const auto& play : plays) {
        effect->Stop(1);
        (effect.get()->*play.play)();
        EXPECT_EQ(animation->GetCurrentClip(), L"lift");
        // 1.5 s is longer than the clip: a single play has ended by then, while a loop is half way
        // through its second round.
        effect->Update(1.5f);
        EXPECT_EQ(effect->IsState(),
                  play.loops ? qmxgame::kAnimationPlaying : qmxgame::kAnimationEnded);
    }
    // Drawn where the model file puts the quad, once.
    EXPECT_EQ(effect->GetLocationMatrix3D().GetTranslation(), (Vec3{-290.0f, 5.0f, 155.0f}));
    // Half a second of the clip adds 5 to the quad's resting Z of 155, hence the 160 below. Row 3
    // of the world matrix holds the translation.
    effect->PlayLoop();
    effect->Update(0.5f);
    const std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].world(3, 0), -290.0f, 1e-3f);
    EXPECT_NEAR(draws[0].world(3, 2), 160.0f, 1e-3f);
}

// Leaving out NameAnim is a valid load without an animation, so plays, Update and drawing must all
// cope with a null one. A missing model or clip file name, or a name that can't be found, is a
// failure.
TEST_F(AnimObjectTest, RequiredPropertiesFailAndNoClipDrawsNothing) {
    int result = -1;
    auto empty = Anim("", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(empty->GetAnimation(), nullptr);
    for (auto play : {&CAnimObject3D::Play, &CAnimObject3D::PlayOnce, &CAnimObject3D::PlayLoop,
                      &CAnimObject3D::PlayBlend, &CAnimObject3D::PlayBlendLoop})
        EXPECT_EQ((empty.get()->*play)(), 0);
    empty->Update(1.0f);
    EXPECT_TRUE(Draws(*empty).empty());
    EXPECT_EQ(empty->GetAlpha(), 1.0f);
    EXPECT_EQ(empty->IsState(), 0);

    // Just the last row, where model and file are present but the clip name is unknown, gets as
    // far as the logged message.
    const struct {
        const char* attributes;
        bool logged;
    } failures[] = {
        {R"(NameAnimXml="surface_clips.xml" NameAnim="lift")", false},
        {R"(NameModel="" NameAnimXml="surface_clips.xml" NameAnim="lift")", false},
        {R"(NameModel="Quad" NameAnim="lift")", false},
        {R"(NameModel="Quad" NameAnimXml="nowhere.xml" NameAnim="lift")", false},
        {R"(NameModel="Quad" NameAnimXml="surface_clips.xml" NameAnim="drop")", true},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.attributes);
        qmxcore::CoreLog().ClearEntries();
        auto effect = LoadEffect<CAnimObject3D>(c.attributes, "", &result);
        // 0x80004005 is E_FAIL. The literal is unsigned, so it is cast to compare with the int
        // result. The object is returned even after a failure, which lets the next line query it.
        EXPECT_EQ(result, static_cast<int>(0x80004005u));
        EXPECT_EQ(effect->GetAnimation(), nullptr);
        EXPECT_EQ(LogCount(L"Load object anim 3d name = Quad"), c.logged ? 1 : 0);
    }
}

}  // namespace frame_and_model_anim_test
