/*
 * Drives CModelAnimation3D through playing once, looping, blending and drawing, and reads back its
 * state, its pose and the recorded draw call. The fixture points the core's file system at the
 * source folder, fills the core's animation store from the demo XML and then loads one clip by
 * name, in that order. Tests start clips, step time and compare; drawing goes to a null device
 * that records it.
 */
#include "qmxgame/ModelAnimation3D.h"

#include <gtest/gtest.h>
#include "qmxxml/XmlUpper.h"

#include "backend/null/NullRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ModelAnimationStore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using qmxgame::CModelAnimation3D;

class ModelAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The core's file system finds the demo's models and animations.
        core.GetFileSystem()->SetRootFolder(L"" LW_SOURCE_DIR);
        core.GetFileSystem()->InsertPath(L"Data\\Models", 0, qmxfile::FILE_TYPE_MODEL);
        ASSERT_TRUE(store().Load(L"Data\\Animation\\DemoAnim.xml"));
        // The store must hold the clip by now, since loading an unknown name gives 0, as
        // UnknownClipsFail shows.
        ASSERT_EQ(animation.LoadAnimation(L"demo_bob", 3, 0), 1);
    }

    qmxgame::CModelAnimationStore& store() { return *core.GetModelAnimationStore(); }

    void Run(float seconds) {
        for (int i = static_cast<int>(seconds / 0.1f + 0.5f); i > 0; --i) {
            animation.Update(0.1f);
        }
    }

    qmxgame::CGameCore core;
    CModelAnimation3D animation{&core};
};

// The end callback is a plain function and cannot carry test state, so it counts in a global that
// a test must zero before use.
int gEnded = 0;
void CountEnd(CModelAnimation3D*) {
    ++gEnded;
}

TEST_F(ModelAnimationTest, PlayOnceThenRestEndsInStateTwo) {
    gEnded = 0;
    EXPECT_EQ(animation.IsState(), qmxgame::kAnimationStopped);
    animation.Play(L"demo_bob", true, false, 0.0f, nullptr, CountEnd);
    // The false makes this call wait for the running clip instead of cutting it off; the empty
    // name stands for the rest pose, taken once demo_bob is over.
    animation.Play(L"", false, false, 0.0f, nullptr, nullptr);
    Run(0.5f);
    EXPECT_EQ(animation.IsState(), qmxgame::kAnimationPlaying);
    EXPECT_NEAR(animation.GetPose().position.z, 20.0f, 1e-3f);
    Run(0.6f);
    EXPECT_EQ(animation.IsState(), qmxgame::kAnimationEnded);
    EXPECT_EQ(gEnded, 1);
    EXPECT_TRUE(animation.GetCurrentClip().empty());  // back at rest
    EXPECT_FLOAT_EQ(animation.GetPose().position.z, 0.0f);
}

TEST_F(ModelAnimationTest, LoopNeverEnds) {
    animation.PlayLoop(L"demo_bob");
    // Run rounds 5.25 seconds to 53 steps, or 5.3 seconds; five rounds of a one-second clip leave
    // the 0.3 expected below.
    Run(5.25f);
    EXPECT_EQ(animation.IsState(), qmxgame::kAnimationPlaying);
    EXPECT_NEAR(animation.GetClipTime(), 0.3f, 1e-3f);
    animation.Stop(0);
    EXPECT_EQ(animation.IsState(), qmxgame::kAnimationStopped);
}

TEST_F(ModelAnimationTest, BlendStartsFromTheCurrentPose) {
    animation.Play(L"demo_bob");
    Run(0.5f);  // z = 20
    animation.PlayBlend(L"demo_turn_fade");
    EXPECT_NEAR(animation.GetPose().position.z, 20.0f, 1e-3f);
    Run(0.3f);
    EXPECT_NEAR(animation.GetPose().position.z, 0.0f, 1e-3f);
    // The height has blended from 20 to 0 by now, while alpha has dropped by 0.3 / 2 = 0.15 to
    // 0.85.
    EXPECT_NEAR(animation.GetPose().alpha, 1.0f - 0.3f / 2.0f, 1e-3f);
}

TEST_F(ModelAnimationTest, UnknownClipsFail) {
    EXPECT_EQ(animation.Play(L"no_such_clip"), 0);
    CModelAnimation3D other(&core);
    EXPECT_EQ(other.LoadAnimation(L"no_such_clip", 3, 0), 0);
    EXPECT_FALSE(store().Load(L"Data\\Animation\\NoSuchFile.xml"));
}

TEST_F(ModelAnimationTest, DrawsItsModelAtThePose) {
    CModelAnimation3D lantern(&core);
    ASSERT_EQ(lantern.LoadAnimation(L"demo_lantern_bob", 8, 0), 1);
    ASSERT_NE(lantern.GetModel(), nullptr);
    // The cast is unchecked and holds as long as the core runs on the null render device.
    auto& device = *static_cast<qmxnull::CNullRenderDevice*>(core.GetRenderSystem()->GetDevice());
    device.SetRecording(true);
    lantern.PlayLoop(L"demo_lantern_bob");
    lantern.Update(1.0f);
    // Cleared just before drawing, so the last recorded draw belongs to this Render.
    device.ClearDraws();
    lantern.SetAlpha(0.5f);
    lantern.Render();
    ASSERT_FALSE(device.GetDraws().empty());
    const auto& draw = device.GetDraws().back();
    const qmxmath::Vec3 rest = lantern.GetModel()->GetPosition3D();
    // The pose is added to the model's own rest position and does not replace it.
    EXPECT_NEAR(draw.world.GetTranslation().z, rest.z + 12.0f, 1e-3f);
    EXPECT_NEAR(draw.world.GetTranslation().x, rest.x, 1e-3f);  // turned about itself
    EXPECT_NEAR(draw.alpha, 0.5f, 1e-4f);
    lantern.SetVisible(0);
    // Without this the earlier draws would still be recorded and hide whether the invisible model
    // drew anything.
    device.ClearDraws();
    lantern.Render();
    EXPECT_TRUE(device.GetDraws().empty());
}

}  // namespace
