// Drifting clouds: the start clouds and the new ones, their speed along the wind, leaving
// the area and the rewrite behind an erased cloud, particle counts, the baked alpha, frame
// offsets, one draw per cloud and the failures that leave the sky empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LightEffectsFixture.h"
#include "Objects/Oblaka.h"
#include "qmxcore/RenderSystem.h"

namespace oblaka_test {

using light_effects_test::LightEffectsTest;
using testing_support::LogCount;

// The emitter's box is 800 x 200 around scene (0, 1, 280).
std::string Clouds(const std::string& counts, const std::string& sila = "10",
                   const std::string& part = "10", const std::string& cadr = "4") {
    return "NameModel=\"CloudArea\" Texture=\"red.png\" CountCadr=\"" + cadr + "\" " + counts +
           "><Veter MinSila=\"" + sila + "\" MaxSila=\"" + sila +
           "\"><Dir x=\"1\" y=\"0\" z=\"0\"/></Veter><Oblako H=\"40\" W=\"100\" MaxCountPart=\"" +
           part + "\"/><Particle H=\"20\" W=\"30\" MinAlpha=\"1\" MaxAlpha=\"1\"/";
}

class OblakaTest : public LightEffectsTest {
protected:
    std::unique_ptr<COblaka> Sky(const std::string& attributes, int* result = nullptr) {
        // The builder's last element is left open for the closing bracket of Properties.
        const size_t split = attributes.find('>');
        return LoadEffect<COblaka>(attributes.substr(0, split), attributes.substr(split + 1) + ">",
                                   result);
    }
    static const qmxcore::SVertexXYZDiffuseTex1* Vertices(const COblaka& sky) {
        return reinterpret_cast<const qmxcore::SVertexXYZDiffuseTex1*>(
            sky.GetVertexBuffer()->GetBytes().data());
    }
};

TEST_F(OblakaTest, StartCloudsSpreadOverTheAreaAndNoneFollowWithoutAGap) {
    auto sky = Sky(Clouds("MaxCountOblaka=\"4\" BeginCountOblaka=\"3\""));
    EXPECT_EQ(sky->GetEmitter().x, 0.0f);
    EXPECT_FLOAT_EQ(sky->GetArea().Width(), 800.0f);
    ASSERT_EQ(sky->GetClouds().size(), 3u);
    bool left = false;
    bool right = false;
    for (const SCloud& cloud : sky->GetClouds()) {
        EXPECT_GE(cloud.Position.x, -400.0f);
        EXPECT_LE(cloud.Position.x, 400.0f);
        left = left || cloud.Position.x < 0.0f;
        right = right || cloud.Position.x > 0.0f;
        EXPECT_GE(cloud.Particles.size(), 5u);
        EXPECT_LE(cloud.Particles.size(), 10u);
    }
    EXPECT_TRUE(left && right) << "spread over the width, not at the emitter";
    for (int i = 0; i < 100; ++i)
        sky->Update(0.05f);
    EXPECT_EQ(sky->GetClouds().size(), 3u) << "gap 0: no cloud after the start ones";
}

TEST_F(OblakaTest, CloudsMoveAtTheFixedStrengthAndStrengthZeroNeverLeaves) {
    struct SCase {
        const char* sila;
        float moved;
    };
    for (const SCase& c : {SCase{"10", 10.0f}, SCase{"0", 0.0f}}) {
        SCOPED_TRACE(c.sila);
        auto sky = Sky(Clouds("MaxCountOblaka=\"2\" BeginCountOblaka=\"2\"", c.sila));
        ASSERT_EQ(sky->GetClouds().size(), 2u);
        const float x = sky->GetClouds()[0].Position.x;
        sky->Update(1.0f);
        EXPECT_FLOAT_EQ(sky->GetClouds()[0].Position.x, x + c.moved);
        EXPECT_EQ(sky->GetClouds()[0].Velocity.z, 0.0f);
        EXPECT_FLOAT_EQ(sky->GetClouds()[0].Matrix.m[3][0], x + c.moved);
        for (int i = 0; i < 200; ++i)
            sky->Update(5.0f);
        EXPECT_EQ(sky->GetClouds().size(), c.moved == 0.0f ? 2u : 0u);
    }
}

TEST_F(OblakaTest, ACloudLeavingOnTheRightRewritesEveryLaterCloud) {
    auto sky = Sky(Clouds("MaxCountOblaka=\"3\" BeginCountOblaka=\"3\""));
    ASSERT_EQ(sky->GetClouds().size(), 3u);
    sky->ClearWrittenVertices();
    sky->Update(0.1f);
    EXPECT_EQ(sky->GetWrittenVertices(), 0) << "no spin, nothing left: matrices only";
    const size_t later =
        sky->GetClouds()[1].Particles.size() + sky->GetClouds()[2].Particles.size();
    sky->GetClouds()[0].Position.x = 5000.0f;
    sky->Update(0.0f);
    ASSERT_EQ(sky->GetClouds().size(), 2u);
    EXPECT_EQ(sky->GetWrittenVertices(), static_cast<int>(6 * later));
    // The second cloud's vertices now start at the buffer's head.
    const SCloudParticle& first = sky->GetClouds()[0].Particles[0];
    EXPECT_FLOAT_EQ(Vertices(*sky)[0].x,
                    first.Position.x - 15.0f * first.Side.x + 10.0f * first.Up.x);
}

TEST_F(OblakaTest, ParticleCountsAndNewCloudsAtTheEmittersX) {
    struct SCase {
        const char* part;
        size_t clouds;
        int bufferMessages;
    };
    // No particles for 0 or 1; a buffer of no bytes cannot be made.
    for (const SCase& c : {SCase{"0", 0, 1}, SCase{"1", 0, 0}, SCase{"10", 1, 0}}) {
        SCOPED_TRACE(c.part);
        qmxcore::CoreLog().ClearEntries();
        auto sky =
            Sky(Clouds("MaxCountOblaka=\"2\" MinDeltaTime=\"1\" MaxDeltaTime=\"1\"", "10", c.part));
        EXPECT_EQ(LogCount(L"Create vertex buffer for particle oblaka."), c.bufferMessages);
        EXPECT_TRUE(sky->GetClouds().empty());
        sky->Update(0.5f);
        EXPECT_TRUE(sky->GetClouds().empty());
        sky->Update(0.5f);
        ASSERT_EQ(sky->GetClouds().size(), c.clouds);
        if (c.clouds == 1) {
            EXPECT_FLOAT_EQ(sky->GetClouds()[0].Position.x, 0.0f);
            EXPECT_FLOAT_EQ(sky->GetClouds()[0].Position.y, 1.0f);
        }
    }
}

TEST_F(OblakaTest, SetAlphaReachesOnlyVerticesWrittenAfterIt) {
    auto sky =
        Sky(Clouds("MaxCountOblaka=\"2\" BeginCountOblaka=\"1\" MinDeltaTime=\"1\" "
                   "MaxDeltaTime=\"1\""));
    ASSERT_EQ(sky->GetClouds().size(), 1u);
    EXPECT_EQ(Vertices(*sky)[0].diffuse, 0xFFFFFFFFu);
    sky->SetAlpha(0.5f);
    EXPECT_EQ(sky->GetAlpha(), 0.5f);
    EXPECT_EQ(Vertices(*sky)[0].diffuse, 0xFFFFFFFFu) << "written before";
    sky->Update(1.0f);
    ASSERT_EQ(sky->GetClouds().size(), 2u);
    const size_t second = 6 * sky->GetClouds()[0].Particles.size();
    EXPECT_EQ(Vertices(*sky)[second].diffuse, 0x7FFFFFFFu);
    sky->SetAlpha(7.0f);
    EXPECT_EQ(sky->GetAlpha(), 1.0f);
}

TEST_F(OblakaTest, FrameOffsetsAndOneDrawPerCloud) {
    struct SCase {
        const char* cadr;
        float width;
    };
    for (const SCase& c : {SCase{"4", 0.25f}, SCase{"0", 1.0f}, SCase{"-3", 1.0f}}) {
        SCOPED_TRACE(c.cadr);
        auto sky = Sky(Clouds("MaxCountOblaka=\"3\" BeginCountOblaka=\"2\"", "10", "10", c.cadr));
        ASSERT_EQ(sky->GetClouds().size(), 2u);
        const qmxcore::SVertexXYZDiffuseTex1* v = Vertices(*sky);
        const int vertices = 6 * static_cast<int>(sky->GetClouds()[0].Particles.size() +
                                                  sky->GetClouds()[1].Particles.size());
        for (int i = 0; i < vertices; i += 6) {
            EXPECT_FLOAT_EQ(v[i + 1].u - v[i].u, c.width);
            EXPECT_GE(v[i].u, 0.0f);
            EXPECT_LE(v[i + 1].u, 1.0f);
        }
        const auto draws = Draws(*sky);
        ASSERT_EQ(draws.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(draws[i].kind, qmxcore::EDrawKind::Primitive);
            EXPECT_EQ(draws[i].primitiveCount,
                      static_cast<int>(2 * sky->GetClouds()[i].Particles.size()));
            EXPECT_FLOAT_EQ(draws[i].world.m[3][0], sky->GetClouds()[i].Position.x);
            EXPECT_EQ(draws[i].texture, L"red.png");
        }
    }
}

TEST_F(OblakaTest, FailuresLeaveTheSkyEmpty) {
    struct SCase {
        const char* name;
        std::string attributes;
        bool refuseBuffers;
        int result;
        const wchar_t* message;
    };
    const std::vector<SCase> cases = {
        {"no NameModel", "MaxCountOblaka=\"2\"><Oblako/", false, static_cast<int>(0x80004005u),
         L"No find attribute NameModel"},
        {"no emitter", "NameModel=\"Nowhere\" MaxCountOblaka=\"2\" BeginCountOblaka=\"2\"><Oblako/",
         false, 0, L"Load oblaka emiter model."},
        {"too many particles", Clouds("MaxCountOblaka=\"7000\" BeginCountOblaka=\"2\""), false, 0,
         L"Create vertex buffer for particle oblaka."},
        {"product past 32 bits",
         Clouds("MaxCountOblaka=\"2000000000\" BeginCountOblaka=\"2\"", "10", "2000000000"), false,
         0, L"Create vertex buffer for particle oblaka."},
        {"negative counts", Clouds("MaxCountOblaka=\"-5\" BeginCountOblaka=\"2\"", "10", "-9"),
         false, 0, L"Create vertex buffer for particle oblaka."},
        {"buffer refused", Clouds("MaxCountOblaka=\"2\" BeginCountOblaka=\"2\""), true, 0,
         L"Create vertex buffer for particle oblaka."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        qmxcore::CoreLog().ClearEntries();
        data.core.GetRenderSystem()->SetRefusals({false, c.refuseBuffers, false});
        int result = 1;
        auto sky = Sky(c.attributes, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(LogCount(c.message), 1);
        EXPECT_TRUE(sky->GetClouds().empty());
        EXPECT_GE(sky->GetMaxCountPart(), 0);
        EXPECT_GE(sky->GetMaxCountOblaka(), 0);
        sky->Update(10.0f);
        EXPECT_TRUE(Draws(*sky).empty());
    }
    data.core.GetRenderSystem()->SetRefusals({});
}

}  // namespace oblaka_test
