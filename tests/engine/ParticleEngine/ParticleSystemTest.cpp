/*
 * Drives CParticleSystem with small inline templates and checks exact particle counts, emitter
 * lifetimes, vertices and draws. Add places an emitter by kind and returns the id by which the
 * tests then switch and query it; Frames moves time on in steps of 0.1 seconds. Most expected
 * numbers follow from the 'steady' template, which at 10 per second and one second of life gains
 * one particle per frame and holds at most ten. Particles appear only inside Update, so a new
 * emitter is empty until the first one.
 */
#include "qmxgame/ParticleSystem.h"

#include <gtest/gtest.h>
#include "qmxxml/XmlUpper.h"

#include "ParticleEngine/ParticleStateManager.h"
#include "backend/null/NullRenderDevice.h"
#include "engine/ParticleEngine/ParticleTestData.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"

namespace {

using qmxgame::CBaseParamInitEmiter;
using qmxgame::CParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The templates have to be there before an emitter is added, since AddEmiter refuses a
        // kind it cannot find.
        particle_test::LoadTemplates(*core.GetParticleStateManager());
        system.SetSeed(1234);
        system.Init(0);
    }

    int Add(const wchar_t* kind) {
        CBaseParamInitEmiter params;
        params.mKind = kind;
        params.mStartPosition = {100.0f, 90.0f, -50.0f};
        return system.AddEmiter(params, 0.0f);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The counts in the tests depend on this step: a one-second particle lives ten frames
            // and a half-second one five.
            system.Update(0.1f);
        }
    }

    qmxgame::CGameCore core;
    CParticleSystem system{&core};
};

TEST_F(ParticleSystemTest, EmitsAgesAndRemovesAtTheExpectedCounts) {
    const int id = Add(L"steady");
    ASSERT_GE(id, 0);
    Frames(1);
    EXPECT_EQ(system.GetParticleCount(id), 1);
    Frames(4);
    EXPECT_EQ(system.GetParticleCount(id), 5);
    Frames(5);
    EXPECT_EQ(system.GetParticleCount(id), 10);
    // From here each frame buries the one-second-old particle and spawns one.
    Frames(7);
    EXPECT_EQ(system.GetParticleCount(id), 10);
}

TEST_F(ParticleSystemTest, SwitchedOffStopsEmittingAndEmpties) {
    const int id = Add(L"steady");
    Frames(20);
    ASSERT_EQ(system.SetEmiterState(id, qmxgame::kEmiterOff, 0), 1);
    EXPECT_FALSE(system.IsEmiterOn(id));
    // Ten particles were alive at the switch, with ages one frame apart, so five frames take the
    // oldest five and five more take the rest.
    Frames(5);
    EXPECT_EQ(system.GetParticleCount(id), 5);
    Frames(5);
    EXPECT_EQ(system.GetParticleCount(id), 0);
    EXPECT_TRUE(system.HasEmiter(id));  // off is not removed
    system.SetEmiterState(id, qmxgame::kEmiterOn, 0);
    Frames(3);
    EXPECT_EQ(system.GetParticleCount(id), 3);
}

TEST_F(ParticleSystemTest, RemoveWaitsForParticlesUnlessForced) {
    const int soft = Add(L"steady");
    const int hard = Add(L"steady");
    Frames(10);
    system.SetEmiterState(soft, qmxgame::kEmiterRemove, 0);
    system.SetEmiterState(hard, qmxgame::kEmiterRemove, 1);
    EXPECT_FALSE(system.HasEmiter(hard));
    EXPECT_TRUE(system.HasEmiter(soft));
    // The youngest particle was born in the tenth frame and dies ten frames later. After nine it
    // still holds the emitter; the next frame buries it, and the emitter goes with it.
    Frames(9);
    EXPECT_TRUE(system.HasEmiter(soft));
    Frames(1);
    EXPECT_FALSE(system.HasEmiter(soft));
    // The id of a removed emitter is refused with 0, not brought back to life.
    EXPECT_EQ(system.SetEmiterState(soft, qmxgame::kEmiterOn, 0), 0);
}

TEST_F(ParticleSystemTest, BurstIsCappedByThePoolAndComesWithTheFirstUpdate) {
    const int id = Add(L"burst");
    EXPECT_EQ(system.GetParticleCount(id), 0) << "nothing is emitted outside an update";
    Frames(1);
    // The template asks for a burst of 5 but its pool has room for 3. The rate is 0, so nothing
    // replaces them when they die after half a second.
    EXPECT_EQ(system.GetParticleCount(id), 3);
    Frames(5);
    EXPECT_EQ(system.GetParticleCount(id), 0);
}

TEST_F(ParticleSystemTest, AnEmiterSwitchedOffBeforeItsFirstUpdateEmitsNothing) {
    // A zone's sparkle is added switched off until the zone asks for it.
    const int id = Add(L"burst");
    system.SetEmiterState(id, qmxgame::kEmiterOff, 0);
    Frames(3);
    EXPECT_EQ(system.GetParticleCount(id), 0);
    // Updates made while the emitter is off must not use up the burst: it is still due when the
    // emitter is switched on.
    system.SetEmiterState(id, qmxgame::kEmiterOn, 0);
    Frames(1);
    EXPECT_EQ(system.GetParticleCount(id), 3);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    CParticleSystem other(&core);
    other.SetSeed(1234);
    CBaseParamInitEmiter params;
    params.mKind = L"wide";
    const int a = system.AddEmiter(params, 0.0f);
    const int b = other.AddEmiter(params, 0.0f);
    // Five updates at 100 per second give 25 particles, each with its own random spread in x and
    // z.
    for (int i = 0; i < 5; ++i) {
        system.Update(0.05f);
        other.Update(0.05f);
    }
    std::vector<ParticleEngine::SParticleVertex> va, vb;
    system.BuildVertices(a, va);
    other.BuildVertices(b, vb);
    ASSERT_EQ(va.size(), vb.size());
    ASSERT_FALSE(va.empty());
    for (size_t i = 0; i < va.size(); ++i) {
        // Compared exactly, not within a tolerance: both systems must draw the same random numbers
        // in the same order.
        EXPECT_EQ(va[i].x, vb[i].x);
        EXPECT_EQ(va[i].z, vb[i].z);
    }
}

TEST_F(ParticleSystemTest, RegionSpreadsSpawnsOverItsFootprint) {
    CBaseParamInitEmiter params;
    params.mKind = L"dense";
    params.mType = qmxgame::kEmiterSpawnRegion;
    params.mStartPosition = {0.0f, 90.0f, 0.0f};
    params.mRegion = qmxmath::AABBox3({-200.0f, 0.0f, 300.0f}, {-100.0f, 5.0f, 400.0f});
    params.mRect = {0.0f, 0.0f, 0.0f, 0.0f};  // quads collapse onto the particle centres
    const int id = system.AddEmiter(params, 0.0f);
    system.Update(0.1f);
    std::vector<ParticleEngine::SParticleVertex> quads;
    system.BuildVertices(id, quads);
    // 50 per second for 0.1 seconds is five particles, each written as two separate triangles of
    // three vertices.
    ASSERT_EQ(quads.size(), 5u * 6u);  // fifty per second
    for (const auto& v : quads) {
        EXPECT_GE(v.x, -200.0f);
        EXPECT_LE(v.x, -100.0f);
        EXPECT_GE(v.z, 300.0f + 1.0f - 1.0f);
        EXPECT_LE(v.z, 400.0f + 1.0f);  // moved up by one frame of 10 units per second
        // The height comes from the start position, not from the region, whose box only reaches
        // from 0 to 5.
        EXPECT_FLOAT_EQ(v.y, 90.0f);
    }
}

TEST_F(ParticleSystemTest, LifeTimeEndsAnEmiterAndRemovesItWhenEmpty) {
    CBaseParamInitEmiter params;
    params.mKind = L"steady";
    const int once = system.AddEmiter(params, 0.5f);  // a found-object flash
    const int kept = system.AddEmiter(params, 0.0f);  // a zone sparkle, switched by hand
    // Five frames use up the 0.5 seconds of the first emitter, which then switches itself off. A
    // lifetime of 0 means no end, so the second keeps running.
    Frames(5);
    EXPECT_EQ(system.GetParticleCount(once), 5);
    EXPECT_FALSE(system.IsEmiterOn(once));
    // The last particle of the first emitter dies in frame 15. These nine frames stop at 14, where
    // it must still keep its emitter.
    Frames(9);
    EXPECT_TRUE(system.HasEmiter(once));
    Frames(1);
    EXPECT_FALSE(system.HasEmiter(once));
    EXPECT_TRUE(system.IsEmiterOn(kept));
}

TEST_F(ParticleSystemTest, QuadsFollowTheWorldMatrixAndFade) {
    CBaseParamInitEmiter params;
    params.mKind = L"steady";
    params.mRect = {-16.0f, -16.0f, 16.0f, 16.0f};
    const int id = system.AddEmiter(params, 0.0f);
    system.SetWorldMatrix3D(qmxmath::Mat4::Translation(1000.0f, 0.0f, 0.0f));
    system.SetAlpha(0.5f);
    system.Update(0.1f);
    std::vector<ParticleEngine::SParticleVertex> quads;
    system.BuildVertices(id, quads);
    ASSERT_EQ(quads.size(), 6u);
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& v : quads) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        // Half of 255 is 127.5, which has to round up to 128; the alpha sits in the top byte of
        // the colour.
        EXPECT_EQ(v.diffuse >> 24, 128u);  // age 0: template alpha 1 x system alpha 0.5
    }
    EXPECT_FLOAT_EQ(minX, 1000.0f - 16.0f);
    EXPECT_FLOAT_EQ(maxX, 1000.0f + 16.0f);
}

TEST_F(ParticleSystemTest, UnknownKindIsLoggedAndRefused) {
    qmxcore::CoreLog().ClearEntries();
    EXPECT_EQ(Add(L"no_such_kind"), -1);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"no_such_kind"));
    EXPECT_EQ(system.GetEmiterCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopSwitchEveryEmiter) {
    const int a = Add(L"steady");
    const int b = Add(L"steady");
    // Stop(0) only switches the emitters off; Stop(1) further down must also empty them without
    // another update.
    system.Stop(0);
    EXPECT_FALSE(system.IsEmiterOn(a));
    EXPECT_FALSE(system.IsEmiterOn(b));
    system.Play(1);
    Frames(2);
    EXPECT_EQ(system.GetParticleCount(), 4);
    system.Stop(1);
    EXPECT_EQ(system.GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, LoadFromProperties) {
    TiXmlDocument document;
    document.Parse(
        "<Properties><Emiter Kind='steady' X='5' Play='1'/><Emiter Kind='steady'/>"
        "<Emiter Kind='missing'/></Properties>");
    // An unknown kind among the children is left out without failing the load, so two of the three
    // emitters are added.
    EXPECT_EQ(system.Load(document.RootElement(), L"", 0, 0), 0);
    ASSERT_EQ(system.GetEmiterCount(), 2);
    Frames(1);
    EXPECT_EQ(system.GetParticleCount(), 1);  // only the one with Play

    CParticleSystem none(&core);
    TiXmlDocument missing;
    missing.Parse("<Properties Kind='missing'/>");
    // Here the only kind named is unknown, and the load reports it with a negative result.
    EXPECT_LT(none.Load(missing.RootElement(), L"", 0, 0), 0);
}

TEST_F(ParticleSystemTest, RendersOneTexturedQuadListPerEmiter) {
    auto* device = dynamic_cast<qmxnull::CNullRenderDevice*>(core.GetRenderSystem()->GetDevice());
    ASSERT_NE(device, nullptr);
    device->SetRecording(true);
    CBaseParamInitEmiter params;
    params.mKind = L"steady";
    // A texture that cannot be found must not keep the quads from being drawn.
    params.mTexture = L"no_such_texture.tga";
    const int a = system.AddEmiter(params, 0.0f);
    system.AddEmiter(params, 0.0f);
    Frames(3);
    device->ClearDraws();
    system.Render();
    ASSERT_EQ(device->GetDraws().size(), 2u);
    for (const auto& draw : device->GetDraws()) {
        EXPECT_EQ(draw.kind, qmxcore::EDrawKind::PrimitiveUP);
        EXPECT_EQ(draw.primitiveType, qmxcore::kPrimTriangleList);
        EXPECT_EQ(draw.primitiveCount, 3 * 2);  // three particles, two triangles each
    }
    system.SetEmiterState(a, qmxgame::kEmiterClear, 0);
    device->ClearDraws();
    // The second emitter still has its particles, so the empty list below comes from hiding the
    // system, not from the clear.
    system.SetVisible(0);
    system.Render();
    EXPECT_TRUE(device->GetDraws().empty());
}

}  // namespace
