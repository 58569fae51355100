/*
 * Plays CParticleEffect through loading, stepping, stopping, restarting and drawing, and checks
 * its state from outside. The fixture loads the emitter templates before a test loads its effect,
 * and Run then feeds in time as fixed updates of 0.05 seconds. Emitting and playing are told
 * apart: an effect may have ended its emission while its last particles still keep it playing. The
 * seed is fixed so that runs repeat.
 */
#include "ParticleEngine/ParticleEffect.h"

#include <gtest/gtest.h>

#include "ParticleEngine/ParticleStateManager.h"
#include "backend/null/NullRenderDevice.h"
#include "engine/ParticleEngine/ParticleTestData.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"

namespace {

using ParticleEngine::CParticleEffect;

class ParticleEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        particle_test::RootAtSource(files);
        core.GetParticleStateManager()->SetFileSystem(&files);
        // A fatal failure in SetUp makes gtest leave out the test body, so no test goes on without
        // templates.
        ASSERT_TRUE(core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        effect.SetSeed(99);
    }

    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient just under a
        // whole number loses no frame: 0.9 seconds gives 18 updates.
        for (int frames = static_cast<int>(seconds / 0.05f + 0.5f); frames > 0; --frames) {
            effect.Update(0.05f, 0);
        }
    }

    // Members are destroyed in reverse order: the effect goes before the core it points to, and
    // the core before the file system its state manager was handed.
    qmxfile::CFileSystem files;
    qmxgame::CGameCore core;
    CParticleEffect effect{&core};
};

TEST_F(ParticleEffectTest, InfinityKeepsRunning) {
    ASSERT_EQ(effect.LoadEffect(L"Data\\Particles\\V_demoSparks", 1, nullptr, 11), 1);
    EXPECT_EQ(effect.GetEmiterCount(), 2);
    Run(5.0f);
    EXPECT_TRUE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_GT(effect.GetParticleCount(), 0);
}

TEST_F(ParticleEffectTest, WithoutInfinityItEnds) {
    ASSERT_EQ(effect.LoadEffect(L"Data\\Particles\\V_demoSparks", 0, nullptr, 11), 1);
    // 18 updates reach 0.9 seconds and four more reach 1.1, so the emission has to end between the
    // two checks.
    Run(0.9f);
    EXPECT_TRUE(effect.IsEmitting());
    Run(0.2f);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsPlaying());  // the last particles still live
    Run(1.0f);                        // the longest life in the file is one second
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.GetParticleCount(), 0);
}

TEST_F(ParticleEffectTest, DelayedEmiterStartsLate) {
    ASSERT_EQ(effect.LoadEffect(L"Data\\Particles\\V_demoSparks", 0, nullptr, 11), 1);
    std::vector<ParticleEngine::SParticleVertex> glow;
    // Nine updates reach 0.45 seconds, just short of the half second the second emitter waits; six
    // more reach 0.75.
    Run(0.45f);
    effect.BuildVertices(1, glow);
    EXPECT_TRUE(glow.empty());
    Run(0.3f);
    effect.BuildVertices(1, glow);
    EXPECT_FALSE(glow.empty());
}

TEST_F(ParticleEffectTest, MissingFileReturnsZeroAndLogs) {
    qmxcore::CoreLog().ClearEntries();
    EXPECT_EQ(effect.LoadEffect(L"Data\\Particles\\NoSuchEffect", 0, nullptr, 11), 0);
    EXPECT_FALSE(effect.IsLoaded());
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"NoSuchEffect"));
    effect.Start(1);
    effect.Update(0.1f, 0);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, StopModesAndRestart) {
    ASSERT_EQ(effect.LoadEffect(L"Data\\Particles\\V_demoSparks", 1, nullptr, 11), 1);
    Run(0.5f);
    effect.Stop(0);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_GT(effect.GetParticleCount(), 0);
    // After a stop, Start(0) begins anew with the clock at zero. On the running effect below, the
    // same call must leave the clock at about 0.5.
    effect.Start(0);
    EXPECT_TRUE(effect.IsEmitting());
    EXPECT_FLOAT_EQ(effect.GetTime(), 0.0f);
    Run(0.5f);
    effect.Start(0);  // a running effect goes on
    EXPECT_GT(effect.GetTime(), 0.4f);
    // Stop(2) drops the live particles at once, where Stop(0) above left them to live out.
    effect.Stop(2);
    EXPECT_EQ(effect.GetParticleCount(), 0);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, LoadedAndStoppedWithoutAnUpdateLeavesNothingToDraw) {
    // The panel's hint trail: a burst at its start, loaded at the screen's centre and
    // stopped until a hint flies; it is drawn every frame but only updated in flight.
    ASSERT_EQ(effect.LoadEffect(L"Data\\Particles\\HINT", 0, nullptr, 11), 1);
    EXPECT_EQ(effect.GetParticleCount(), 0);
    effect.Stop(0);
    Run(0.5f);
    EXPECT_EQ(effect.GetParticleCount(), 0);
    effect.Start(1);
    // One update is enough, because the burst held back by the stop comes with the first update
    // after the start.
    Run(0.05f);
    EXPECT_GT(effect.GetParticleCount(), 0);
}

TEST_F(ParticleEffectTest, StartMatrixPlacesTheEffect) {
    const qmxmath::Mat4 start = qmxmath::Mat4::Translation(300.0f, 0.0f, -200.0f);
    ASSERT_EQ(effect.LoadEffect(L"Data\\Particles\\V_demoSparks", 0, &start, 11), 1);
    EXPECT_EQ(effect.GetPosition3D(), qmxmath::Vec3(300.0f, 0.0f, -200.0f));
}

TEST_F(ParticleEffectTest, InitializeReturnsToTheLoadedState) {
    ASSERT_EQ(effect.LoadEffect(L"Data\\Particles\\V_demoSparks", 1, nullptr, 11), 1);
    Run(0.5f);
    effect.Initialize();
    EXPECT_FALSE(effect.IsPlaying());
    effect.Start(1);
    EXPECT_TRUE(effect.IsEmitting());
}

TEST_F(ParticleEffectTest, RendersEachEmiterWithParticles) {
    auto& device = *static_cast<qmxnull::CNullRenderDevice*>(core.GetRenderSystem()->GetDevice());
    device.SetRecording(true);
    ASSERT_EQ(effect.LoadEffect(L"Data\\Particles\\V_demoSparks", 0, nullptr, 11), 1);
    Run(0.2f);  // only the sparks so far; the glow waits half a second
    device.ClearDraws();
    effect.Render();
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_EQ(device.GetDraws()[0].kind, qmxcore::EDrawKind::PrimitiveUP);
    // 19 updates in all, 0.95 seconds, so both emitters now hold particles and each makes its own
    // draw.
    Run(0.75f);  // the glow has emitted four per second for almost half a second
    device.ClearDraws();
    effect.Render();
    EXPECT_EQ(device.GetDraws().size(), 2u);
}

}  // namespace
