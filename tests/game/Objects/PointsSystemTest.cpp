// The particle pool: emission into a fixed pool, ageing and retiring, the vertex fill (sizes,
// colour, frames, corners), one draw with the shared state put back, and Init's refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Objects/Points.h"
#include "ParticleFixture.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"

namespace points_system_test {

using particle_test::ParticleTest;
using qmxcore::SVertexXYZDiffuseTex1;

// Exercises a particle pool of fixed capacity, built on the core of the inherited fixture. Tests
// call Init and then emit; UpdateParticles ages, moves and retires particles and refills the
// vertex buffer, which is read back as typed vertices or through recorded draws. A change to a
// particle or to the pool's alpha therefore shows in the vertices after the next update. Curve
// callbacks reach the tests through two globals, one feeding a frame number in and one carrying
// the last fraction out. Vertices are copied out of the buffer, so a result keeps the state of the
// moment it was taken.
std::vector<SVertexXYZDiffuseTex1> Vertices(const PointsSystem& pool) {
    const std::vector<uint8_t>& bytes = pool.GetVertexBuffer()->GetBytes();
    std::vector<SVertexXYZDiffuseTex1> vertices(bytes.size() / sizeof(SVertexXYZDiffuseTex1));
    std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(SVertexXYZDiffuseTex1));
    return vertices;
}

// Set by a test before an update. FixedFrame returns it whatever fraction it is passed, so the
// frame under test does not depend on a particle's age.
int32_t gFrame = 0;
int32_t FixedFrame(float) {
    return gFrame;
}
// Starts at -1, which no test expects as a fraction, so a size curve that was not called cannot
// pass for one that was.
float gLastX = -1.0f;
float RecordX(float x) {
    gLastX = x;
    return 10.0f;
}

class PointsSystemTest : public ParticleTest {
protected:
    // Sets texture, size and life; the other parameters keep their defaults, among them a particle
    // size whose corners lie 5 units from the centre.
    SPointsSystemParams Params(int size, float life = 1.0f) const {
        SPointsSystemParams params;
        params.Texture = L"fx_dot.tga";
        params.Size = size;
        params.Life = life;
        return params;
    }
    // As a member of the derived fixture the pool is built after the inherited data and destroyed
    // before it, so its core pointer stays valid for its whole life.
    PointsSystem pool{&data.core};
};

TEST_F(PointsSystemTest, AFullPoolIgnoresEmitAndNeverGrows) {
    ASSERT_EQ(pool.Init(Params(2)), 1);
    EXPECT_TRUE(pool.Emit(1, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(pool.Emit(2, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(pool.Emit(3, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(pool.GetCount(), 2);
    EXPECT_EQ(pool.GetLastParticle()->Position.x, 2.0f) << "the last one is unchanged";
    // Six vertices of 24 bytes make 144 bytes a particle, so two slots need 288. The size follows
    // from the capacity and not from how many emissions were tried.
    EXPECT_EQ(pool.GetVertexBuffer()->GetSize(), 2u * 144u);
    EXPECT_EQ(pool.GetVertexBuffer()->GetStride(), 24u);
    EXPECT_EQ(pool.GetVertexBuffer()->GetFvf(), 0x142u);
}

TEST_F(PointsSystemTest, AParticleAtItsLifeIsDrawnAndGoesInTheFirstUpdatePastIt) {
    ASSERT_EQ(pool.Init(Params(4, 1.0f)), 1);
    pool.Emit(0, 0, 0, 0, 0, 0, 0.5f, 0);  // dies first
    pool.Emit(1, 0, 0, 0, 0, 0, 0.0f, 0);
    // 0.5 + 0.5 is exact in binary, so the first particle's age lands on the life of 1.0 itself.
    // Retiring needs an age strictly above the life, which the next 0.01 s brings.
    pool.UpdateParticles(0.5f);
    ASSERT_EQ(pool.GetCount(), 2) << "age equals life: still live";
    auto draws = Draws(pool);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].primitiveCount, 4);
    pool.UpdateParticles(0.01f);
    ASSERT_EQ(pool.GetCount(), 1);
    // Removal fills the gap with the last particle instead of shifting the rest, so after an
    // update an index may stand for another particle than before.
    EXPECT_EQ(pool.GetParticle(0).Position.x, 1.0f) << "the last slot moved into the first";
    draws = Draws(pool);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].primitiveCount, 2) << "removed before the fill";
    const auto vertices = Vertices(pool);
    // The survivor sits at x = 1 with its left corner 5 units further left, at -4. The retired
    // particle at x = 0 would have given -5.
    EXPECT_FLOAT_EQ(vertices[0].x, 1.0f - 5.0f) << "slot 0 now holds the survivor";
}

TEST_F(PointsSystemTest, ANegativeLifeRestartsTheFractionAndNeverRetires) {
    SPointsSystemParams params = Params(1, -1.0f);
    // The size curve serves as a probe: the fill passes it the life fraction, which RecordX
    // stores.
    params.SizeCurve = RecordX;
    ASSERT_EQ(pool.Init(params), 1);
    pool.Emit(0, 0, 0, 0, 0, 0, 0, 0);
    pool.UpdateParticles(0.25f);
    EXPECT_FLOAT_EQ(gLastX, 0.25f) << "age -0.25 over life -1";
    pool.UpdateParticles(0.5f);
    EXPECT_FLOAT_EQ(gLastX, 0.75f);
    // The steps add up to 1.25 against a life of length 1. A positive life would retire the
    // particle here; a negative one starts the fraction again at 0.
    pool.UpdateParticles(0.5f);
    EXPECT_EQ(pool.GetCount(), 1);
    EXPECT_FLOAT_EQ(gLastX, 0.0f) << "past the life: back to 0";
}

TEST_F(PointsSystemTest, MotionGravityDragAndSpin) {
    SPointsSystemParams params = Params(3, 10.0f);
    params.Gravity = {0, 0, -10};
    ASSERT_EQ(pool.Init(params), 1);
    // Emit takes position, velocity, starting age and spin, in that order. This particle moves
    // along x and hardly spins; the next one stands still and spins at 1 radian per second.
    pool.Emit(0, 0, 0, 1, 0, 0, 0, 0.00001f);
    pool.Emit(0, 0, 0, 0, 0, 0, 0, 1.0f);
    pool.UpdateParticles(0.5f);
    const SPointsParticle& slow = pool.GetParticle(0);
    // Compared exactly on purpose: a turn of 0.5 × 0.00001 would leave about 0.000005 in Up.x, so
    // a tiny rotation does not pass for none.
    EXPECT_EQ(slow.Up, (qmxmath::Vec3{0, 0, 1})) << "a spin of 0.00001 keeps the up axis";
    EXPECT_FLOAT_EQ(slow.Velocity.z, -5.0f);
    EXPECT_FLOAT_EQ(slow.Position.x, 0.5f);
    // Gravity first makes the speed -10 × 0.5 = -5, and the position then moves by -5 × 0.5 =
    // -2.5. In the opposite order z would still be 0 after this first step.
    EXPECT_FLOAT_EQ(slow.Position.z, -2.5f) << "velocity first, then position";
    const SPointsParticle& turning = pool.GetParticle(1);
    // Spin 1 over 0.5 s turns the up axis by 0.5 radians from +z towards +x.
    EXPECT_NEAR(turning.Up.x, std::sin(0.5f), 1e-6);
    EXPECT_NEAR(turning.Up.z, std::cos(0.5f), 1e-6);

    // Gravity is cleared so that drag alone changes the velocity in the second half.
    params.Gravity = {};
    params.Drag = 0.5f;
    ASSERT_EQ(pool.Init(params), 1) << "Init again rebuilds an empty pool";
    EXPECT_EQ(pool.GetCount(), 0);
    pool.Emit(0, 0, 0, 4, 0, 0, 0, 0);
    pool.UpdateParticles(0.1f);
    // The loss is time × speed × drag × velocity, 0.1 × 4 × 0.5 × 4 = 0.8, which leaves 3.2.
    EXPECT_FLOAT_EQ(pool.GetParticle(0).Velocity.x, 4.0f - 0.1f * 4.0f * 0.5f * 4.0f);
}

TEST_F(PointsSystemTest, NoLiveParticleMeansNoFillAndNoDraw) {
    ASSERT_EQ(pool.Init(Params(2)), 1);
    // Taken after Init, so the buffer's first fill is already counted and a later difference can
    // come from the update alone.
    const uint32_t version = pool.GetVertexBuffer()->GetVersion();
    pool.UpdateParticles(0.1f);
    EXPECT_EQ(pool.GetVertexBuffer()->GetVersion(), version);
    EXPECT_TRUE(Draws(pool).empty());
    EXPECT_EQ(pool.Render(), 0);
    // The pre-fill: grey, and the texture's corners in the draw order of a quad.
    const auto vertices = Vertices(pool);
    const float u[6] = {0, 0, 1, 1, 1, 0};
    const float v[6] = {0, 1, 1, 1, 0, 0};
    // Twelve vertices cover both slots, which shows that the whole buffer is prepared and not just
    // the first quad.
    for (int j = 0; j < 12; ++j) {
        EXPECT_EQ(vertices[j].diffuse, 0x88888888u);
        EXPECT_EQ(vertices[j].u, u[j % 6]) << j;
        EXPECT_EQ(vertices[j].v, v[j % 6]) << j;
    }
}

TEST_F(PointsSystemTest, TheRestOrientationsSixCornersAndItsSizes) {
    ASSERT_EQ(pool.Init(Params(3, 10.0f)), 1);
    pool.Emit(100, 7, 50, 0, 0, 0, 0, 0);
    pool.Emit(0, 0, 0, 0, 0, 0, 0, 0);
    // Emit has no arguments for size or colour, so they are set on the new particle afterwards,
    // before the update that writes its vertices.
    pool.GetLastParticle()->Width = 3;
    pool.GetLastParticle()->Height = 8;
    pool.GetLastParticle()->Color = 0x80102030;
    // A step of 0 fills the buffer without moving or ageing anything, so the corners can be
    // compared with the emitted positions.
    pool.UpdateParticles(0.0f);
    const auto vertices = Vertices(pool);
    // top-left, bottom-left, bottom-right, bottom-right, top-right, top-left
    const float x[6] = {95, 95, 105, 105, 105, 95};
    const float z[6] = {55, 45, 45, 45, 55, 55};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(vertices[k].x, x[k]);
        EXPECT_FLOAT_EQ(vertices[k].y, 7.0f);
        EXPECT_FLOAT_EQ(vertices[k].z, z[k]);
        EXPECT_EQ(vertices[k].diffuse, 0x55FFFFFFu);
    }
    // Vertex 6 opens the second particle's quad. Width and Height act as distances from the
    // centre, not as full extents: x = 0 - 3 and z = 0 + 8.
    EXPECT_FLOAT_EQ(vertices[6].x, -3.0f) << "width and height above 0 replace the size";
    EXPECT_FLOAT_EQ(vertices[6].z, 8.0f);
    EXPECT_EQ(vertices[6].diffuse, 0x80102030u);
}

TEST_F(PointsSystemTest, FrameKOfFShowsItsStripOfTheTexture) {
    SPointsSystemParams params = Params(1, 10.0f);
    params.FrameCount = 4;
    params.FrameCurve = FixedFrame;
    ASSERT_EQ(pool.Init(params), 1);
    pool.Emit(0, 0, 0, 0, 0, 0, 0, 0);
    for (int k = 0; k < 4; ++k) {
        // The frame must be set before the update, because the curve is consulted during the fill.
        // Frame 2 of 4, for example, spans u from 0.5 to 0.75.
        gFrame = k;
        pool.UpdateParticles(0.01f);
        const auto vertices = Vertices(pool);
        const float u0 = k / 4.0f;
        const float u1 = (k + 1) / 4.0f;
        const float u[6] = {u0, u0, u1, u1, u1, u0};
        for (int j = 0; j < 6; ++j)
            EXPECT_FLOAT_EQ(vertices[j].u, u[j]) << "frame " << k << " vertex " << j;
    }
}

TEST_F(PointsSystemTest, AlphaZeroMakesEveryParticleTransparentFromTheNextUpdate) {
    ASSERT_EQ(pool.Init(Params(1, 10.0f)), 1);
    pool.Emit(0, 0, 0, 0, 0, 0, 0, 0);
    pool.GetLastParticle()->Color = 0xFF336699;
    pool.UpdateParticles(0.01f);
    pool.SetAlpha(0.0f);
    EXPECT_EQ(Vertices(pool)[0].diffuse, 0xFF336699u) << "not before the next fill";
    pool.UpdateParticles(0.01f);
    EXPECT_EQ(Vertices(pool)[0].diffuse, 0x00336699u);
    // Coming back from alpha 0 to a visible value shows that the pool's alpha scales the written
    // vertices and leaves the particle's own colour as it was.
    pool.SetAlpha(0.5f);
    pool.UpdateParticles(0.01f);
    EXPECT_EQ(Vertices(pool)[0].diffuse, 0x80336699u) << "127.5 + 0.5 rounds up";
    // Values outside 0 ... 1 are clamped, so a bright or negative channel cannot wrap round in its
    // byte.
    EXPECT_EQ(PointsChannelByte(1.5f), 255);
    EXPECT_EQ(PointsChannelByte(-0.2f), 0);
}

TEST_F(PointsSystemTest, OneDrawThenTheSharedStateIsPutBackEvenWhenItFails) {
    qmxgame::CCamera camera(&data.core);
    data.core.SetCamera(&camera);
    camera.Update();
    ASSERT_EQ(pool.Init(Params(2, 10.0f)), 1);
    qmxmath::Mat4 world;
    // A shift of 40 along x makes this matrix differ from the identity, so a draw that ignored the
    // pool's world matrix would be noticed.
    world.m[3][0] = 40.0f;
    pool.SetWorldMatrix3D(world);
    pool.Emit(0, 0, 0, 0, 0, 0, 0, 0);
    pool.Emit(0, 0, 0, 0, 0, 0, 0, 0);
    pool.UpdateParticles(0.0f);
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "draw fails" : "draw succeeds");
        // Lighting, blending and the view are set to values other than those expected after the
        // draw. Without this, a Render that restored nothing could still pass, above all in the
        // second round.
        render->SetRenderState(qmxcore::kRsLighting, 0);
        render->SetRenderState(qmxcore::kRsSrcBlend, qmxcore::kBlendOne);
        render->SetRenderState(qmxcore::kRsDestBlend, qmxcore::kBlendOne);
        render->SetTransform(qmxcore::kTransformView, world);
        // Cleared in each round, so the count of 1 below belongs to this round's failed draw.
        qmxcore::CoreLog().ClearEntries();
        device->SetLost(lost);
        const auto draws = Draws(pool);
        device->SetLost(false);
        if (lost) {
            EXPECT_TRUE(draws.empty());
            EXPECT_EQ(testing_support::LogCount(L"Render particle."), 1);
        } else {
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].kind, qmxcore::EDrawKind::Primitive);
            EXPECT_EQ(draws[0].primitiveType, qmxcore::kPrimTriangleList);
            EXPECT_EQ(draws[0].primitiveCount, 4);
            EXPECT_EQ(draws[0].world, world);
            EXPECT_EQ(draws[0].setting, L"MT_PARTICLE");
            EXPECT_EQ(draws[0].texture, L"fx_dot.tga");
        }
        EXPECT_EQ(render->GetTransform(qmxcore::kTransformView), camera.GetViewMatrix());
        EXPECT_EQ(render->GetTransform(qmxcore::kTransformProjection),
                  camera.GetProjectionMatrix(1));
        // Putting back means writing fixed shared values, not the ones found before the draw:
        // lighting was 0 and both blend factors were one.
        EXPECT_EQ(render->GetRenderState(qmxcore::kRsLighting), 1u);
        EXPECT_EQ(render->GetRenderState(qmxcore::kRsSrcBlend), qmxcore::kBlendSrcAlpha);
        EXPECT_EQ(render->GetRenderState(qmxcore::kRsDestBlend), qmxcore::kBlendInvSrcAlpha);
    }
    // The camera is local and ends with this body, while the core lives on in the fixture, so the
    // core must let go of it first.
    data.core.SetCamera(nullptr);
}

// One way for Init to fail. The first refusal flag blocks the vertex declaration and the second
// the vertex buffer; message is the text expected once in the log.
struct SInitCase {
    const char* name;
    int size;
    const wchar_t* texture;
    qmxcore::CRenderSystem::SRefusals refusals;
    bool withoutParticleSeting;
    const wchar_t* message;
};

TEST_F(PointsSystemTest, EveryInitFailureSaysWhyAndReturns0) {
    // The sizes 0 and 65537 lie one step outside either end of the accepted range.
    const std::vector<SInitCase> cases = {
        {"no slots", 0, L"fx_dot.tga", {}, false, L"PointsSystem size 0 is out of 1 ... 65536."},
        {"too many slots",
         65537,
         L"fx_dot.tga",
         {},
         false,
         L"PointsSystem size 65537 is out of 1 ... 65536."},
        {"texture", 4, L"nowhere.tga", {}, false, L"No find texture for PointsSystem"},
        {"declaration",
         4,
         L"fx_dot.tga",
         {true, false, false},
         false,
         L"No find declaration XYZDiffuseTex1"},
        {"setting", 4, L"fx_dot.tga", {}, true, L"No find render seting MT_PARTICLE"},
        {"buffer",
         4,
         L"fx_dot.tga",
         {false, true, false},
         false,
         L"reate vertex buffer for particle."},
    };
    for (const SInitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new core for each case keeps refusals and render settings from leaking into the next.
        // The texture file and the setting are supplied here, so a case fails for its own reason
        // alone.
        testing_support::SceneTestData fresh;
        fresh.core.GetRenderSystem()->Init(fresh.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        fresh.temp.Write("Data/Textures/fx_dot.tga", particle_test::Tga(2, 2, {0xFFFFFFFF}, true));
        fresh.WriteLevelFile("s.xml", c.withoutParticleSeting
                                          ? "<RenderSetings/>"
                                          : "<RenderSetings><Seting Name=\"MT_PARTICLE\"/>"
                                            "</RenderSetings>");
        fresh.core.GetRenderSystem()->LoadSetingsFromXml(L"Data\\Level\\s.xml", 1);
        fresh.core.GetRenderSystem()->SetRefusals(c.refusals);
        qmxcore::CoreLog().ClearEntries();
        PointsSystem refused(&fresh.core);
        SPointsSystemParams params;
        params.Texture = c.texture;
        params.Size = c.size;
        EXPECT_EQ(refused.Init(params), 0);
        EXPECT_EQ(testing_support::LogCount(c.message), 1);
        // Without a usable buffer the pool still runs: nothing is filled or drawn.
        refused.Emit(0, 0, 0, 0, 0, 0, 0, 0);
        refused.UpdateParticles(0.1f);
        EXPECT_EQ(refused.Render(), 0);
    }
}

}  // namespace points_system_test
