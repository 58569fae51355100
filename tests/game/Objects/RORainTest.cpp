// Rain: its pool's size from the drops' life and interval, drops emitted in a swinging wind,
// stretched along their motion, and the sizes and intervals a file may get wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Objects/RORain.h"
#include "ParticleFixture.h"
#include "qmxmath/MathConstants.h"

namespace ro_rain_test {

using particle_test::ParticleTest;
using testing_support::LogCount;

// Checks falling drops by loading the effect from a properties string, stepping it with Update and
// reading back its particle pool, interval, wind phase and log. The pool's size follows from drop
// life over interval, and Update then emits, moves and retires drops in it. Drops emitted in one
// frame share one wind value, while each start position shifts its own drop's sideways speed. The
// last case follows a drop into the vertex buffer and the draw call.
class RORainTest : public ParticleTest {
protected:
    // The default flag 2 makes the pool during this Load; with 0 it stays null until the resource
    // Load is called.
    std::unique_ptr<CRORain> Rain(const std::string& attributes, uint32_t flags = 2) {
        auto rain = std::make_unique<CRORain>(&data.core);
        EXPECT_EQ(rain->Load(Xml(R"(<Properties Texture="fx_dot.tga" )" + attributes + "/>"),
                             L"Back_Wharf.qmxm", flags, 0),
                  0);
        return rain;
    }
};

TEST_F(RORainTest, PoolSizeFromLifeAndIntervalMadeNowOrByTheResourceLoad) {
    auto now = Rain(R"(T="1" dt="0.1")");
    ASSERT_NE(now->GetPool(), nullptr);
    EXPECT_EQ(now->GetPool()->GetSize(), 10) << "1 / 0.1 x 1.1 just below 11";
    // 1 / 0.05 x 1.1 is nominally 22, but float rounding leaves it just below, and the cut to a
    // whole number gives 21.
    auto later = Rain(R"(T="1" dt="0.05")", 0);
    EXPECT_EQ(later->GetPool(), nullptr);
    EXPECT_EQ(later->Load(0u), 1);
    ASSERT_NE(later->GetPool(), nullptr);
    EXPECT_EQ(later->GetPool()->GetSize(), 21);
    EXPECT_EQ(later->UnLoad(0u), 1);
}

TEST_F(RORainTest, SizesAndIntervalsOutOfRange) {
    // An interval not above 0 falls back to 0.1, while 1e-30 is positive and is kept. There the
    // size goes wrong instead: a negative life gives 0, and a huge quotient arrives as 65537, one
    // past the limit, so no pool is made.
    struct {
        const char* attributes;
        bool pool;
        float interval;
        const wchar_t* logged;
    } rows[] = {
        {R"(T="1" dt="0")", true, 0.1f, L"RORain dt 0 must be above 0, 0.1 kept."},
        {R"(T="1" dt="-3")", true, 0.1f, L"RORain dt -3 must be above 0, 0.1 kept."},
        {R"(T="0" dt="0.1")", false, 0.1f, L"PointsSystem size 0 is out of 1 ... 65536."},
        {R"(T="-5" dt="0.1")", false, 0.1f, L"PointsSystem size 0 is out of 1 ... 65536."},
        {R"(T="1" dt="1e-30")", false, 1e-30f, L"PointsSystem size 65537 is out of 1 ... 65536."},
        {R"(T="1e30" dt="1")", false, 1.0f, L"PointsSystem size 65537 is out of 1 ... 65536."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.attributes);
        // Some rows expect the same message, so entries left by an earlier row would spoil the
        // count of 1.
        qmxcore::CoreLog().ClearEntries();
        auto rain = Rain(row.attributes);
        EXPECT_EQ(rain->GetPool() != nullptr, row.pool);
        EXPECT_FLOAT_EQ(rain->GetInterval(), row.interval);
        EXPECT_EQ(LogCount(row.logged), 1);
        rain->Update(1.0f);
        EXPECT_EQ(rain->Render(), 0);
    }
}

TEST_F(RORainTest, ATinyIntervalFillsOnlyTheFreeSlots) {
    // 1 / 0.0001 x 1.1 asks for about 11000 slots, and one second emits about 10000 drops. The
    // second update finds some 1000 slots free, and once the first 10000 outlive their second only
    // those late drops remain.
    auto rain = Rain(R"(T="1" dt="0.0001")");
    ASSERT_NE(rain->GetPool(), nullptr);
    const int size = rain->GetPool()->GetSize();
    rain->Update(1.0f);
    const int first = rain->GetPool()->GetCount();
    EXPECT_NEAR(first, 10000, 1);
    // Another second's worth: only the free slots take drops, then the first ones retire.
    rain->Update(1.0f);
    EXPECT_EQ(rain->GetPool()->GetCount(), size - first);
}

TEST_F(RORainTest, ALongFrameEmitsSeveralDropsInOneWindAndTheWindSwingsEveryTenSeconds) {
    auto rain = Rain(R"(T="5" dt="0.1" VxMin="0" VxMax="100")");
    // 2.45 / 0.1 holds 24 whole intervals, and 2.45 of 10 seconds puts the phase near a quarter,
    // where the sine is almost 1.
    rain->Update(2.45f);
    PointsSystem& pool = *rain->GetPool();
    ASSERT_EQ(pool.GetCount(), 24);
    const float wind =
        100.0f * (std::sin(2.0f * qmxmath::kPi * rain->GetWindPhase()) + 1.0f) / 2.0f;
    for (int i = 0; i < pool.GetCount(); ++i) {
        const SPointsParticle& drop = pool.GetParticle(i);
        // The wind's part of the sideways speed, once the drift by x is taken out.
        const float startX = drop.Position.x - drop.Velocity.x * 2.45f;
        EXPECT_NEAR(drop.Velocity.x + 0.13f * startX, wind, 0.01f) << i;
    }
    EXPECT_GT(wind, 99.0f) << "a quarter swing in: the strongest wind";
    // 755 x 0.01 adds 7.55 seconds to reach 10. A sine near 0 would also fit half a swing, so the
    // cosine near 1 tells them apart.
    for (int i = 0; i < 755; ++i)
        rain->Update(0.01f);
    const float phase = rain->GetWindPhase();
    EXPECT_NEAR(std::sin(2.0f * qmxmath::kPi * phase), 0.0f, 1e-3) << "a full swing in 10 s";
    EXPECT_GT(std::cos(2.0f * qmxmath::kPi * phase), 0.999f);
}

TEST_F(RORainTest, DropsFurtherRightDriftMoreToTheLeft) {
    // Equal limits fix the wind at 60 and the start x at -100 or 100, which leaves a drift of
    // -0.13 x: +13 on the left, -13 on the right.
    auto left = Rain(R"(T="1" dt="0.1" VxMin="60" VxMax="60" Xmin="-100" Xmax="-100")");
    auto right = Rain(R"(T="1" dt="0.1" VxMin="60" VxMax="60" Xmin="100" Xmax="100")");
    left->Update(0.15f);
    right->Update(0.15f);
    EXPECT_FLOAT_EQ(left->GetPool()->GetParticle(0).Velocity.x, 60.0f + 13.0f);
    EXPECT_FLOAT_EQ(right->GetPool()->GetParticle(0).Velocity.x, 60.0f - 13.0f);
}

TEST_F(RORainTest, ADropIsABlackStreakAlongItsMotionAndAlphaReachesOnlyLaterDrops) {
    auto rain = Rain(R"(T="1" dt="0.1" Size="4" Alpha="0.5" VxMin="30" VxMax="30" VzMin="-40" )"
                     R"(VzMax="-40" Xmin="0" Xmax="0")");
    // Starting at x 0 removes the drift, so the velocity is (30, -40) with length 50, and Up
    // becomes (0.6, -0.8).
    rain->Update(0.15f);
    PointsSystem& pool = *rain->GetPool();
    ASSERT_EQ(pool.GetCount(), 1);
    const SPointsParticle drop = pool.GetParticle(0);
    EXPECT_FLOAT_EQ(drop.Width, 4.0f);
    EXPECT_FLOAT_EQ(drop.Height, 8.0f);
    EXPECT_EQ(drop.Color, 0x80000000u);
    EXPECT_FLOAT_EQ(drop.Up.x, 0.6f);
    EXPECT_FLOAT_EQ(drop.Up.z, -0.8f);
    // Its quad: half-length 8 along (0.6, -0.8), half-width 4 across.
    const auto& bytes = pool.GetVertexBuffer()->GetBytes();
    qmxcore::SVertexXYZDiffuseTex1 corner;
    std::memcpy(&corner, bytes.data(), sizeof(corner));
    const qmxmath::Vec3 centre = drop.Position;
    // The direction across is (0.8, 0.6), at right angles to Up, so this corner lies 3.2 + 4.8 = 8
    // away in x and 2.4 - 6.4 = -4 in z.
    EXPECT_NEAR(corner.x - centre.x, 4.0f * 0.8f + 8.0f * 0.6f, 1e-4);
    EXPECT_NEAR(corner.z - centre.z, 4.0f * 0.6f - 8.0f * 0.8f, 1e-4);
    EXPECT_EQ(corner.diffuse, 0x80000000u);

    rain->SetAlpha(0.0f);
    rain->Update(0.1f);
    ASSERT_EQ(pool.GetCount(), 2);
    EXPECT_EQ(pool.GetParticle(0).Color, 0x80000000u) << "the earlier drop keeps its alpha";
    EXPECT_EQ(pool.GetParticle(1).Color, 0x00000000u);
    const auto draws = Draws(*rain);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].primitiveCount, 4);
}

}  // namespace ro_rain_test
