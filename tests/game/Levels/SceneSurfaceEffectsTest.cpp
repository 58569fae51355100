// The effects that animate models and textures inside a scene: the models they draw are drawn
// once, by them; the Run and Stop rows reach the real classes; the scene's reset stops each as
// its kind says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Levels/BaseBack.h"
#include "Objects/AnimObject3D.h"
#include "Objects/Morfing.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/SimpleFrameAnim.h"
#include "SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/ModelAnimation3D.h"

namespace scene_surface_effects_test {

using testing_support::SceneTestData;

// Here the effects sit on rows named after one of their own models: Frame01, Picture_A, Quad and
// Ripple. The other rows are models that the frame animation and the cross-fade take over.
constexpr const char* kSurfaceScene = R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="surface_effects.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject>
    <Object NameModel="Frame01"/><Object NameModel="Frame02"/><Object NameModel="Frame03"/>
    <Object NameModel="Frame04"/><Object NameModel="Frame05"/>
    <Object NameModel="Quad"/><Object NameModel="Picture_A"/><Object NameModel="Picture_B"/>
    <Object NameModel="Ripple"/>
  </RenderObject>
</Level>
)";

constexpr const char* kSurfaceAnim = R"(<?xml version="1.0"?>
<Objects>
  <Object Type="FRAME_ANIM" NameObj="Frame01">
    <Properties TemplateModelName="Frame" NumOfFrames="5" OnStart="PlayLoop"/></Object>
  <Object Type="MORFING" NameObj="Picture_A">
    <Properties NameModel="Picture_A" NameModel2="Picture_B"/></Object>
  <Object Type="MOVE_TEXTURE" NameObj="Quad"><Properties NameModel="Quad" Vu="0.5"/></Object>
  <Object Type="ANIMATION3D" NameObj="Ripple">
    <Properties NameModel="Ripple" NameAnimXml="surface_clips.xml" NameAnim="lift"/></Object>
</Objects>
)";

// The clip lasts 1.0, so one update of 2.0 is enough to tell a single run, which has ended, from
// an endless one.
constexpr const char* kSurfaceClips = R"(<?xml version="1.0"?>
<Animations Model="surface_effects.qmxm">
  <Clip Name="lift" Mesh="Ripple" Duration="1.0"><Key Time="0" Z="0"/><Key Time="1" Z="10"/></Clip>
</Animations>
)";

// A scene of four effects on the recording null device. No Run row is needed to set them going:
// the frame loop, the clip and the moving texture already play once the scene is loaded, which the
// reset test relies on.
class SceneSurfaceEffectsTest : public ::testing::Test {
protected:
    // Models, clips and both level files are written first and the device is set up next, because
    // Load needs them all. A failed ASSERT here skips the test body.
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path models = fs::path(LW_FIXTURES_DIR) / "models";
        for (const char* file : {"surface_effects.qmxm", "red.png", "green.png", "blue.png"})
            fs::copy_file(models / file, fs::path(data.temp.Path()) / "Data/Models" / file,
                          fs::copy_options::overwrite_existing);
        data.temp.Write("Data/Animation/surface_clips.xml", kSurfaceClips);
        data.WriteLevelFile("surface_scene.xml", kSurfaceScene);
        data.WriteLevelFile("surface_scene_anim.xml", kSurfaceAnim);
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        // Null if the render system made some other device; the ASSERT stops the test before it is
        // used.
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        ASSERT_EQ(scene.Init(L"Data\\Level\\surface_scene.xml"), 1);
        ASSERT_EQ(scene.Load(1), 1);
    }
    // A null result means either an empty row or an object of another class. The name has to be in
    // the scene XML, as the index is not checked.
    template <class T>
    T* Effect(const wchar_t* name) {
        return dynamic_cast<T*>(scene.GetRenderObjects()[scene.FindObjectIndex(name)].Object);
    }
    // Counts one model's draws over both render calls after clearing the record, so 1 means drawn
    // exactly once in the two together. It does not advance time.
    int DrawsOf(const std::wstring& model) {
        device->ClearDraws();
        scene.RenderObjects(0);
        scene.RenderObjects(1);
        const std::vector<qmxnull::SDrawRecord>& draws = device->GetDraws();
        return static_cast<int>(std::count_if(draws.begin(), draws.end(),
                                              [&](const auto& d) { return d.what == model; }));
    }
    // Runs the first command of a one-row action straight on the scene. On a failed ASSERT only
    // this helper returns.
    void Execute(const std::string& xml) {
        TActionMap actions = action_test::ParseActions("<Action Name=\"a\">" + xml + "</Action>");
        ASSERT_EQ(actions.count(L"a"), 1u);
        ASSERT_FALSE(actions.at(L"a").Commands.empty());
        scene.ExecuteCommand(actions.at(L"a").Commands.front(), RUN_NORMAL, 1);
    }

    SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
    CBaseBack scene{&data.core};
};

TEST_F(SceneSurfaceEffectsTest, ModelsOfFramesAndCrossFadesAreDrawnOnceByTheEffect) {
    ASSERT_NE(Effect<CSimpleFrameAnim>(L"Frame01"), nullptr);
    ASSERT_NE(Effect<CMorfing>(L"Picture_A"), nullptr);
    // The models after the first have no object of their own, which leaves their drawing to the
    // effects on Frame01 and Picture_A.
    for (const wchar_t* name : {L"Frame02", L"Frame03", L"Frame04", L"Frame05", L"Picture_B"}) {
        EXPECT_EQ(scene.GetRenderObjects()[scene.FindObjectIndex(name)].Object, nullptr)
            << qmxcore::ToUtf8(name);
    }
    EXPECT_EQ(DrawsOf(L"Frame01"), 1);
    EXPECT_EQ(DrawsOf(L"Picture_A"), 1);
    // The cross-fade's second picture is at alpha 0: only sent when every draw is.
    EXPECT_EQ(DrawsOf(L"Picture_B"), 0);
    // Recording every draw shows that the effect does hold Picture_B and sends it once; the switch
    // is put back so the later counts skip invisible draws again.
    data.core.GetRenderSystem()->SetSkipInvisibleDraws(false);
    EXPECT_EQ(DrawsOf(L"Picture_B"), 1);
    data.core.GetRenderSystem()->SetSkipInvisibleDraws(true);
    // The loop moves on to the third frame; only it is drawn.
    scene.UpdateObjects(0.5f / 0.66f);
    // Halfway through five frames is the third one. Checking Frame01 as well shows that the old
    // frame is replaced, not drawn along with the new one.
    EXPECT_EQ(DrawsOf(L"Frame01"), 0);
    EXPECT_EQ(DrawsOf(L"Frame03"), 1);
}

TEST_F(SceneSurfaceEffectsTest, RunAndStopRowsReachTheRealEffects) {
    auto* frames = Effect<CSimpleFrameAnim>(L"Frame01");
    ASSERT_NE(frames, nullptr);
    // One row for each par_i1 value of Run, with the state and position expected right after it.
    // Runs 0 and 1 jump to the start and the end; runs 2 to 6 keep the position 0.5 they find.
    const struct {
        int run;
        int state;
        float position;
    } frameRows[] = {
        {0, CSimpleFrameAnim::kStateForward, 0.0f}, {1, CSimpleFrameAnim::kStateBackward, 1.0f},
        {2, CSimpleFrameAnim::kStateLoop, 0.5f},    {3, CSimpleFrameAnim::kStateUpDown, 0.5f},
        {4, CSimpleFrameAnim::kStateForward, 0.5f}, {5, CSimpleFrameAnim::kStateLoop, 0.5f},
        {6, CSimpleFrameAnim::kStateStopped, 0.5f}};
    for (const auto& row : frameRows) {
        // Puts the animation halfway before each row, whatever the row before left: at speed 1 an
        // update of 0.5 from the start gives 0.5, and StopAnim(0) halts it there.
        frames->StopAtStart();
        frames->SetFactorSpeed(1.0f);
        frames->PlayLoop();
        frames->Update(0.5f);
        frames->StopAnim(0);
        Execute("<Run Type=\"FrameAnim\" par1=\"Frame01\" par_i1=\"" + std::to_string(row.run) +
                "\"/>");
        EXPECT_EQ(frames->GetState(), row.state) << row.run;
        // Nothing updates between the command and the check, and 0, 0.5 and 1 are exact as floats,
        // so plain equality holds.
        EXPECT_EQ(frames->GetPlayPosition(), row.position) << row.run;
    }
    // The last row left the animation stopped at 0.5, so the 1.0 below comes from this Stop:
    // par_i1 of 1 sends it to the end.
    Execute(R"(<Stop Type="FrameAnim" par1="Frame01" par_i1="1"/>)");
    EXPECT_EQ(frames->GetState(), CSimpleFrameAnim::kStateStopped);
    EXPECT_EQ(frames->GetPlayPosition(), 1.0f);

    auto* lift = Effect<CAnimObject3D>(L"Ripple");
    ASSERT_NE(lift, nullptr);
    // A reference to the scene's own row, so the test can hide the object and see whether a
    // command shows it again.
    SRenderObject& record = scene.GetRenderObjects()[scene.FindObjectIndex(L"Ripple")];
    // Runs 1 and 3 play once and have ended after 2.0; runs 0, 2 and 4 are endless and still play.
    const struct {
        int run;
        int stateAfterTwoSeconds;
    } animRows[] = {{0, qmxgame::kAnimationPlaying},
                    {1, qmxgame::kAnimationEnded},
                    {2, qmxgame::kAnimationPlaying},
                    {3, qmxgame::kAnimationEnded},
                    {4, qmxgame::kAnimationPlaying}};
    for (const auto& row : animRows) {
        // Each row starts stopped and hidden, so both the playing and the visibility must come
        // from the command.
        lift->Stop(1);
        record.Visible = 0;
        Execute("<Run Type=\"Animation\" par1=\"Ripple\" par_i1=\"" + std::to_string(row.run) +
                "\"/>");
        EXPECT_EQ(record.Visible, 1) << row.run;
        lift->Update(2.0f);
        EXPECT_EQ(lift->IsState(), row.stateAfterTwoSeconds) << row.run;
    }
    // The last row left an endless run going. Even a Stop row makes the object visible, so it is
    // hidden again first.
    record.Visible = 0;
    Execute(R"(<Stop Type="Animation" par1="Ripple" par_i1="0"/>)");
    EXPECT_EQ(record.Visible, 1);
    EXPECT_EQ(lift->IsState(), qmxgame::kAnimationPlaying) << "an endless clip goes on";
    Execute(R"(<Stop Type="Animation" par1="Ripple" par_i1="1"/>)");
    EXPECT_EQ(lift->IsState(), qmxgame::kAnimationStopped);

    auto* sea = Effect<CROMoveTexture>(L"Quad");
    ASSERT_NE(sea, nullptr);
    // Moves the offset away from zero, so the first row's 0.0 shows that Run starts the movement
    // over.
    sea->Update(0.5f);
    // The rows build on each other through the update of 0.5 that ends each turn. Run with par_i1
    // of 1 starts at 0 with direction -1; the update makes it -0.25, which Stop with 0 leaves
    // moving; the next makes it -0.5, where Stop with 1 holds it. A plain Run starts again at 0
    // going forward, and at 0.25 a FrameAnim row aimed at this object changes nothing.
    const struct {
        const char* xml;
        int state;
        int direction;
        float offset;
    } seaRows[] = {
        {R"(<Run Type="MoveTexture" par1="Quad" par_i1="1"/>)", CROMoveTexture::kStatePlaying, -1,
         0.0f},
        {R"(<Stop Type="MoveTexture" par1="Quad" par_i1="0"/>)", CROMoveTexture::kStatePlaying, -1,
         -0.25f},
        {R"(<Stop Type="MoveTexture" par1="Quad" par_i1="1"/>)", CROMoveTexture::kStateStopped, -1,
         -0.5f},
        {R"(<Run Type="MoveTexture" par1="Quad"/>)", CROMoveTexture::kStatePlaying, 1, 0.0f},
        {R"(<Run Type="FrameAnim" par1="Quad"/>)", CROMoveTexture::kStatePlaying, 1, 0.25f},
    };
    for (const auto& row : seaRows) {
        Execute(row.xml);
        EXPECT_EQ(sea->GetPlayState(), row.state) << row.xml;
        EXPECT_EQ(sea->GetDirection(), row.direction) << row.xml;
        EXPECT_FLOAT_EQ(sea->GetOffsetU(), row.offset) << row.xml;
        sea->Update(0.5f);
    }
}

TEST_F(SceneSurfaceEffectsTest, TheScenesResetStopsEachAsItsKindSays) {
    auto* frames = Effect<CSimpleFrameAnim>(L"Frame01");
    auto* lift = Effect<CAnimObject3D>(L"Ripple");
    auto* sea = Effect<CROMoveTexture>(L"Quad");
    ASSERT_NE(frames, nullptr);
    ASSERT_NE(lift, nullptr);
    ASSERT_NE(sea, nullptr);
    // Takes the frames out of their start state, so finding the loop at position 0 afterwards is
    // the work of the reset.
    frames->PlayBackFromEnd();
    scene.UpdateObjects(0.3f);
    scene.ResetObjects();
    EXPECT_EQ(frames->GetState(), CSimpleFrameAnim::kStateLoop) << "back to its start state";
    EXPECT_EQ(frames->GetPlayPosition(), 0.0f);
    EXPECT_EQ(lift->IsState(), qmxgame::kAnimationPlaying) << "Stop(0) leaves an endless clip";
    EXPECT_EQ(sea->GetPlayState(), CROMoveTexture::kStatePlaying);
    // The first frame is drawn again, so the reset reaches the picture and not just the state.
    EXPECT_EQ(DrawsOf(L"Frame01"), 1);
}

}  // namespace scene_surface_effects_test
