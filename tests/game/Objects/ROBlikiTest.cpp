// Sparkles: the point model by the 'P' rules, the capacity and its bounds, a life that could
// stall the emission, the fade over a life, sizes by height, the resource Load and the draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LightEffectsFixture.h"
#include "Objects/ROBliki.h"
#include "qmxcore/MeshPoint.h"
#include "qmxcore/RenderSystem.h"

namespace robliki_test {

using light_effects_test::LightEffectsTest;
using testing_support::LogCount;

// Tests an effect that lets sparkles appear on the points of a model and draws them as quads from
// one vertex buffer. Sparkles loads an effect from XML attributes; the tests then drive it with
// Update, which emits, ages and fades, and read the result from the buffer or from recorded draws.
// Vertices and AlphaByte look straight into that buffer, six vertices to a sparkle. Most expected
// numbers rest on the test model having four points.
class ROBlikiTest : public LightEffectsTest {
protected:
    // NameModel is fixed here and the caller's attributes follow it; the space at the end of the
    // literal keeps the two apart.
    std::unique_ptr<CROBliki> Sparkles(const std::string& attributes) {
        return LoadEffect<CROBliki>(R"(NameModel="S_Spark" )" + attributes);
    }
    // Returns a view into the buffer's own bytes without copying, so the pointer must not be used
    // after the sparkles are gone.
    static const qmxcore::SVertexXYZDiffuseTex1* Vertices(const CROBliki& sparkles) {
        return reinterpret_cast<const qmxcore::SVertexXYZDiffuseTex1*>(
            sparkles.GetVertexBuffer()->GetBytes().data());
    }
    // The first of a sparkle's six vertices stands for the whole quad. The shift by 24 takes the
    // top byte of the diffuse colour, which holds the alpha.
    static uint32_t AlphaByte(const CROBliki& sparkles, int index) {
        return Vertices(sparkles)[6 * index].diffuse >> 24;
    }
};

TEST_F(ROBlikiTest, ThePointModelFollowsTheSpriteByThePRules) {
    auto sparkles = Sparkles(R"(ProcentVisible="50" T="1")");
    ASSERT_NE(sparkles->GetSpriteModel(), nullptr);
    ASSERT_NE(sparkles->GetPointModel(), nullptr);
    // The point model's name comes from the sprite's, with the leading S replaced by P; no
    // attribute gives it.
    EXPECT_EQ(sparkles->GetPointModel()->GetName(), L"P_Spark");
    EXPECT_EQ(sparkles->GetPointModel()->GetCountPoint(), 4);
    // 50 percent of the four points gives two slots.
    EXPECT_EQ(sparkles->GetCapacity(), 2);
    EXPECT_FLOAT_EQ(sparkles->GetHalfSize(), 4.0f);
    EXPECT_EQ(sparkles->GetCount(), 0);
    // u and v written once, with the buffer.
    const qmxcore::SVertexXYZDiffuseTex1* v = Vertices(*sparkles);
    const float us[6] = {0, 0, 1, 1, 1, 0};
    const float vs[6] = {0, 1, 1, 1, 0, 0};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(v[k].u, us[k % 6]);
        EXPECT_EQ(v[k].v, vs[k % 6]);
    }
    // Without NameModel there is no point model and so nowhere to put a sparkle; even a long
    // update must leave the count at 0.
    auto bare = LoadEffect<CROBliki>(R"(T="1")");
    EXPECT_EQ(bare->GetPointModel(), nullptr);
    bare->Update(5.0f);
    EXPECT_EQ(bare->GetCount(), 0);
}

TEST_F(ROBlikiTest, CapacityFromThePointsKeptInBounds) {
    struct SCase {
        const char* percent;
        int capacity;
    };
    // With four points, 100 percent gives 4. -50 would give -2 and is raised to 0, while
    // 1000000000 would give 40000000 and is cut to kMaxCapacity.
    for (const SCase& c : {SCase{"0", 0}, SCase{"100", 4}, SCase{"-50", 0},
                           SCase{"1000000000", CROBliki::kMaxCapacity}}) {
        SCOPED_TRACE(c.percent);
        auto sparkles = Sparkles(std::string("T=\"1\" ProcentVisible=\"") + c.percent + "\"");
        EXPECT_EQ(sparkles->GetCapacity(), c.capacity);
        for (int i = 0; i < 10; ++i)
            sparkles->Update(0.3f);
        EXPECT_LE(sparkles->GetCount(), c.capacity);
        // Compares two conditions at once: a pool with slots must hold live sparkles after 3 s,
        // and one without slots must hold none.
        EXPECT_EQ(sparkles->GetCount() > 0, c.capacity > 0);
    }
}

TEST_F(ROBlikiTest, ALifeOfZeroOrLessKeepsTheDefaultAndATinyOneCannotStall) {
    for (const char* life : {"0", "-2"}) {
        qmxcore::CoreLog().ClearEntries();
        auto sparkles = Sparkles(std::string("ProcentVisible=\"100\" T=\"") + life + "\"");
        EXPECT_FLOAT_EQ(sparkles->GetLife(), 0.3f) << life;
        // The log names the refused value, so the expected text is built from the same case; the
        // first character is enough to tell 0 from -2.
        EXPECT_EQ(LogCount(L"ROBliki T " + std::wstring(life[0] == '0' ? L"0" : L"-2") +
                           L" must be above 0, 0.3 kept."),
                  1);
    }
    // 1000 s hold about 1e12 lives of this length, far too many to emit one at a time. The update
    // has to return with the pool within its capacity.
    auto tiny = Sparkles(R"(ProcentVisible="100" T="0.000000001")");
    tiny->Update(1000.0f);
    EXPECT_LE(tiny->GetCount(), tiny->GetCapacity());
    EXPECT_LT(tiny->GetAccumulator(), 1e-9f) << "only the remainder is kept";
}

TEST_F(ROBlikiTest, ASparkleFadesInAndOutOverItsLife) {
    struct SCase {
        const char* peak;
        uint32_t middle;
        uint32_t early;  // a tenth into its life
    };
    // A peak of 0.5 gives 0.5 × 255 = 127.5, rounded to 128, in the middle. A tenth into the life
    // the fade stands at 4 × 0.1 × 0.9 = 0.36, so 45.9 becomes 46. With a peak of 4 both values
    // exceed 1 and stay at 255.
    for (const SCase& c : {SCase{"0.5", 128, 46}, SCase{"4", 255, 255}}) {
        SCOPED_TRACE(c.peak);
        // One slot, one sparkle every 4 s.
        auto sparkles =
            Sparkles(std::string(R"(ProcentVisible="25" T="1" Alpha=")") + c.peak + "\"");
        ASSERT_EQ(sparkles->GetCapacity(), 1);
        // Just past the 4 s interval, so exactly one sparkle is born. The remaining steps add up
        // to 1.01 s, well short of the next birth.
        sparkles->Update(4.01f);
        ASSERT_EQ(sparkles->GetCount(), 1);
        EXPECT_EQ(AlphaByte(*sparkles, 0), 0u) << "born transparent";
        sparkles->Update(0.1f);
        EXPECT_EQ(AlphaByte(*sparkles, 0), c.early);
        sparkles->Update(0.4f);
        EXPECT_EQ(AlphaByte(*sparkles, 0), c.middle);
        sparkles->Update(0.5f);
        ASSERT_EQ(sparkles->GetCount(), 1) << "alive until its age exceeds T";
        EXPECT_EQ(AlphaByte(*sparkles, 0), 0u);
        sparkles->Update(0.01f);
        EXPECT_EQ(sparkles->GetCount(), 0);
    }
}

TEST_F(ROBlikiTest, SizesFollowTheHeightOfThePoints) {
    // A life of 10 s is long enough for the 12 s of updates below to fill all four slots.
    auto sparkles = Sparkles(R"(ProcentVisible="100" T="10" MinScale="1" MaxScale="3")");
    for (int i = 0; i < 40; ++i)
        sparkles->Update(0.3f);
    ASSERT_EQ(sparkles->GetCount(), 4);
    const qmxcore::SVertexXYZDiffuseTex1* v = Vertices(*sparkles);
    bool lowest = false;
    bool highest = false;
    for (int i = 0; i < 4; ++i) {
        const qmxmath::Vec3& p = sparkles->GetSparkle(i).Position;
        // Depths 0 ... 20: the lowest MinScale, the highest MaxScale.
        const float h = (1.0f + 2.0f * p.y / 20.0f) * 4.0f;
        // Size grows linearly with y: half size 4 at y = 0, 8 at y = 10 and 12 at y = 20. The
        // first corner, where u is 0, lies on the +x side of the point.
        EXPECT_FLOAT_EQ(v[6 * i].x - p.x, h);
        EXPECT_FLOAT_EQ(v[6 * i + 2].z - p.z, -h);
        EXPECT_EQ(v[6 * i].y, p.y);
        lowest = lowest || p.y == 0.0f;
        highest = highest || p.y == 20.0f;
    }
    // One of the two extreme heights is enough, since the test does not demand that the sparkles
    // cover all four points.
    EXPECT_TRUE(lowest || highest);
}

TEST_F(ROBlikiTest, TheResourceLoadRestartsEmissionAndAllIsOneDraw) {
    auto sparkles = Sparkles(R"(ProcentVisible="100" T="1")");
    EXPECT_TRUE(Draws(*sparkles).empty());
    sparkles->Update(0.3f);
    EXPECT_GT(sparkles->GetAccumulator(), 0.0f);
    ASSERT_GT(sparkles->GetCount(), 0);
    // The unsigned argument selects the resource Load rather than the one that reads attributes.
    // It resets the accumulated emission time but keeps live sparkles, as the draw that follows
    // shows.
    EXPECT_EQ(sparkles->Load(0u), 1);
    EXPECT_EQ(sparkles->GetAccumulator(), 0.0f);
    const auto draws = Draws(*sparkles);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, qmxcore::EDrawKind::Primitive);
    // Two triangles a sparkle, all in a single draw, so the number of draws does not grow with the
    // number of sparkles.
    EXPECT_EQ(draws[0].primitiveCount, 2 * sparkles->GetCount());
    EXPECT_EQ(draws[0].texture, L"red.png");
    EXPECT_EQ(draws[0].world.m[3][0], 0.0f);
    EXPECT_EQ(data.core.GetRenderSystem()->GetRenderState(qmxcore::kRsLighting), 1u);
}

}  // namespace robliki_test
