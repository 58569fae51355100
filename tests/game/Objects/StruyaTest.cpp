// The water stream: its states from off through growing, widening, running and thinning, the
// ways in (State, SetState) and out (Stop, Time), its fades, and one draw per layer.
#include <gtest/gtest.h>

#include <string>

#include "Objects/Struya.h"
#include "ParticleFixture.h"
#include "qmxcore/Mesh.h"

namespace struya_test {

using particle_test::ParticleTest;
using testing_support::LogCount;

// Drives a water stream through its life and checks state, length, width and alpha after each
// step. Update moves the stream from growing to widening, running, thinning and off, with the Time
// attributes setting how long each stage takes. SetState enters that chain at a chosen stage, and
// Stop leaves it at once or lets the run finish. The layers only scroll a texture, and each adds
// one draw of the same mesh with the stream's common scales and alpha.
class StruyaTest : public ParticleTest {
protected:
    // With a null result the helper itself expects Load to return 0; a caller that passes a
    // pointer gets the code and must check it.
    std::unique_ptr<CStruya> Stream(const std::string& attributes, const std::string& layers = "",
                                    int* result = nullptr) {
        auto stream = std::make_unique<CStruya>(&data.core);
        const int loaded = stream->Load(Xml(R"(<Properties NameModel="S_crate_1" )" + attributes +
                                            ">" + layers + "</Properties>"),
                                        L"Back_Wharf.qmxm", 0, 0);
        if (result != nullptr)
            *result = loaded;
        else
            EXPECT_EQ(loaded, 0);
        return stream;
    }
};

TEST_F(StruyaTest, WithoutAStateTheStreamIsOffAndDrawsNothing) {
    auto stream = Stream("", R"(<Struya Speed="1"/>)");
    EXPECT_TRUE(stream->IsOff());
    stream->Update(1.0f);
    EXPECT_TRUE(stream->IsOff());
    EXPECT_TRUE(Draws(*stream).empty());
    for (const char* outOfRange : {R"(State="-2")", R"(State="3")"})
        EXPECT_TRUE(Stream(outOfRange)->IsOff()) << outOfRange;
}

TEST_F(StruyaTest, LoadFailures) {
    // One object takes the three loads in turn. A missing attribute or element is an error, but a
    // mesh that cannot be found is only logged and Load still returns 0, so a result of 0 does not
    // prove that the stream can draw.
    auto stream = std::make_unique<CStruya>(&data.core);
    EXPECT_LT(stream->Load(Xml("<Properties/>"), L"Back_Wharf.qmxm", 0, 0), 0);
    EXPECT_EQ(LogCount(L"No find attribute  NameModel"), 1);
    EXPECT_LT(stream->Load(nullptr, L"Back_Wharf.qmxm", 0, 0), 0);
    EXPECT_EQ(LogCount(L"Null xml element."), 1);
    EXPECT_EQ(stream->Load(Xml(R"(<Properties NameModel="S_nowhere" State="2"/>)"),
                           L"Back_Wharf.qmxm", 0, 0),
              0);
    EXPECT_EQ(LogCount(L"Load struya model."), 1);
    EXPECT_TRUE(stream->IsOff()) << "a stream without its mesh stays off";
    // Even an immediate request to run must not make a stream without a mesh draw.
    stream->SetState(1, 2, 1);
    stream->Update(0.1f);
    EXPECT_TRUE(Draws(*stream).empty());
}

TEST_F(StruyaTest, State2StartsGrownAndRunningAndKeepsRunning) {
    auto stream = Stream(R"(State="2" Time="1")");
    EXPECT_EQ(stream->GetState(), CStruya::kRunning);
    EXPECT_EQ(stream->GetKeepRunning(), 1);
    EXPECT_FLOAT_EQ(stream->GetLengthScale(), 1.0f);
    EXPECT_FLOAT_EQ(stream->GetWidthScale(), 1.0f);
    EXPECT_FLOAT_EQ(stream->GetStreamAlpha(), 1.0f);
    // Fifty steps make 5 seconds, five times the Time of 1, so only the keep-running mark holds
    // the state.
    for (int i = 0; i < 50; ++i)
        stream->Update(0.1f);
    EXPECT_EQ(stream->GetState(), CStruya::kRunning);
}

TEST_F(StruyaTest, StatesOfAStreamStep) {
    // An immediate type 0 starts at length 0.2, width 0.5; type 1 starts at full length and width
    // 0.5. "growing" gives 0.2 + 0.1 / 1 = 0.3 in length and 5 x 0.1 = 0.5 in alpha; "widening"
    // gives 0.5 + 0.5 / 2 = 0.75 in width. Time left over in a step is not passed on: "grown"
    // needs 0.8 of its 0.9 seconds, yet the width is still 0.5.
    struct {
        const char* name;
        const char* attributes;
        int type;
        float dt;
        int state;
        float length;
        float width;
        float alpha;
    } rows[] = {
        // TimeBegin 0 with TimeScale 0: straight from growing to running.
        {"jump", R"(TimeBegin="0" TimeScale="0")", 0, 0.01f, CStruya::kRunning, 1, 1, 1},
        {"jump to widening", R"(TimeBegin="0" TimeScale="1")", 0, 0.01f, CStruya::kWidening, 1,
         0.5f, 1},
        // Fades in five times faster than it lengthens.
        {"growing", R"(TimeBegin="1" TimeScale="1")", 0, 0.1f, CStruya::kGrowing, 0.3f, 0.5f, 0.5f},
        {"growing and widening", R"(TimeBegin="1" TimeScale="0")", 0, 0.1f, CStruya::kGrowing, 0.3f,
         0.6f, 0.5f},
        {"grown", R"(TimeBegin="1" TimeScale="1")", 0, 0.9f, CStruya::kWidening, 1, 0.5f, 1},
        {"widening", R"(TimeScale="2")", 1, 0.5f, CStruya::kWidening, 1, 0.75f, 1},
        {"widened", R"(TimeScale="2")", 1, 1.0f, CStruya::kRunning, 1, 1, 1},
        {"no widening time", R"(TimeScale="0")", 1, 0.01f, CStruya::kRunning, 1, 1, 1},
        // Time 0 without keep-running: it thins out right after it starts running.
        {"Time 0", R"(Time="0" TimeEnd="1")", 2, 0.01f, CStruya::kThinning, 1, 1, 1},
        {"no thinning time", R"(TimeEnd="0")", 3, 0.01f, CStruya::kOff, 1, 0.1f, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto stream = Stream(row.attributes);
        // The middle argument picks the stage (0 growing, 1 widening, 2 running, 3 thinning) and
        // the last one enters it immediately, which an off stream needs for type 3.
        stream->SetState(0, row.type, 1);
        stream->Update(row.dt);
        EXPECT_EQ(stream->GetState(), row.state);
        EXPECT_NEAR(stream->GetLengthScale(), row.length, 1e-5);
        EXPECT_NEAR(stream->GetWidthScale(), row.width, 1e-5);
        EXPECT_NEAR(stream->GetStreamAlpha(), row.alpha, 1e-5);
    }
}

// With TimeEnd 1 the width falls by 1 a second. From 0.2 down to 0.1 the alpha runs from 1 to 0,
// so width 0.15 means alpha 0.5, and at 0.1 the stream goes off.
TEST_F(StruyaTest, ThinningStaysOpaqueToWidth02ThenFadesTenTimesFaster) {
    auto stream = Stream(R"(TimeEnd="1")");
    stream->SetState(0, 3, 0);
    EXPECT_TRUE(stream->IsOff()) << "type 3 on an off stream does nothing";
    stream->SetState(0, 3, 1);
    EXPECT_EQ(stream->GetState(), CStruya::kThinning) << "immediately: whole, then thinning";
    EXPECT_FLOAT_EQ(stream->GetWidthScale(), 1.0f);
    stream->Update(0.8f);
    EXPECT_NEAR(stream->GetWidthScale(), 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(stream->GetStreamAlpha(), 1.0f);
    stream->Update(0.05f);
    EXPECT_NEAR(stream->GetStreamAlpha(), 0.5f, 1e-5);
    EXPECT_NEAR(stream->GetWidthScale(), 0.15f, 1e-5);
    stream->Update(0.05f);
    EXPECT_TRUE(stream->IsOff());
    EXPECT_FLOAT_EQ(stream->GetStreamAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(stream->GetWidthScale(), 0.1f);

    // A thinning stream asked to grow again goes back to growing with what it has.
    stream->SetState(0, 3, 1);
    stream->Update(0.5f);
    // Without the immediate flag type 1 does not jump to widening: the stream goes through growing
    // first and keeps the width of 0.5 that half a second of thinning left.
    stream->SetState(0, 1, 0);
    EXPECT_EQ(stream->GetState(), CStruya::kGrowing);
    EXPECT_NEAR(stream->GetWidthScale(), 0.5f, 1e-5);
}

TEST_F(StruyaTest, StopSwitchesOffAtOnceOrLetsTheRunEnd) {
    auto stream = Stream(R"(State="2" Time="1" TimeEnd="1")");
    stream->Stop(1);
    EXPECT_EQ(stream->GetKeepRunning(), 0);
    stream->Update(0.5f);
    EXPECT_EQ(stream->GetState(), CStruya::kRunning) << "the run goes on to its Time";
    // The run has now lasted 0.5 + 0.6 = 1.1 seconds, past its Time of 1.
    stream->Update(0.6f);
    EXPECT_EQ(stream->GetState(), CStruya::kThinning);
    stream->Stop(0);
    EXPECT_TRUE(stream->IsOff());
    EXPECT_TRUE(Draws(*stream).empty());
}

TEST_F(StruyaTest, OneDrawPerLayerWithItsScrollScalesAndAlpha) {
    // The second child is written in lower case and must still count as a layer.
    auto stream = Stream(R"(State="2")", R"(<Struya dv="0.25" Speed="0.5"/><struya Speed="2"/>)");
    ASSERT_EQ(stream->GetLayers().size(), 2u);
    EXPECT_FLOAT_EQ(stream->GetLayers()[0].TextureMatrix.m[2][1], 0.25f);
    stream->SetAlpha(0.5f);
    stream->Update(0.5f);
    // The offset starts at dv and falls by Speed x dt: 0.25 - 0.5 x 0.5 = 0 for the first layer,
    // and 0 - 2 x 0.5 = -1 for the second, which wraps. The next quarter second takes off 0.125
    // and 0.5.
    EXPECT_FLOAT_EQ(stream->GetLayers()[0].VOffset, 0.0f);
    EXPECT_FLOAT_EQ(stream->GetLayers()[1].VOffset, 0.0f) << "-1 wraps to 0";
    stream->Update(0.25f);
    EXPECT_FLOAT_EQ(stream->GetLayers()[0].VOffset, -0.125f);
    EXPECT_FLOAT_EQ(stream->GetLayers()[1].VOffset, -0.5f);
    const auto draws = Draws(*stream);
    ASSERT_EQ(draws.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].what, L"S_crate_1");
        EXPECT_EQ(draws[i].setting, L"MT_STRUYA");
        EXPECT_EQ(draws[i].textureTransformFlags, 2u);
        EXPECT_FLOAT_EQ(draws[i].textureTransform.m[2][1], stream->GetLayers()[i].VOffset);
        EXPECT_FLOAT_EQ(draws[i].alpha, 0.5f) << "the effect's alpha times the stream's";
        EXPECT_EQ(draws[i].world.GetTranslation(), (qmxmath::Vec3{92, 9, -112}));
    }
    // Rendering must put the transform flags back, or whatever is drawn next with this stage would
    // be scrolled too.
    EXPECT_EQ(render->GetTextureStageState(0, qmxcore::kTssTextureTransformFlags), 0u);
    EXPECT_FLOAT_EQ(stream->GetMesh()->GetD3DMaterial(0).diffuse.a, 0.5f);

    // Growing scales the mesh's own axes: X by the width, Z by the length.
    stream->SetState(0, 0, 1);
    // The matrix already holds the starting scales, 0.5 and 0.2, without an Update in between, and
    // scaling leaves the translation as it was.
    const qmxmath::Mat4& draw = stream->GetDrawMatrix();
    EXPECT_FLOAT_EQ(draw.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(draw.m[2][2], 0.2f);
    EXPECT_EQ(draw.GetTranslation(), (qmxmath::Vec3{92, 9, -112}));
    EXPECT_TRUE(Stream(R"(State="2")")->GetLayers().empty());
    EXPECT_TRUE(Draws(*Stream(R"(State="2")")).empty()) << "no layers, no draws";
}

}  // namespace struya_test
