// The point-path interpolator on the demo's moth path and on fixtures, and the two small
// periodic motions: a model bobbing on water and one swaying about its Y axis.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "Objects/MultiPointsInterpolator.h"
#include "Objects/ROPlavaet.h"
#include "Objects/ROSimpleDerevo.h"
#include "SurfaceEffectsFixture.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/StaticObject3D.h"

namespace path_and_bobbing_test {

using qmxmath::Vec3;
using surface_effects_test::SurfaceEffectsTest;
using testing_support::LogCount;

class InterpolatorTest : public SurfaceEffectsTest {
protected:
    void SetUp() override {
        SurfaceEffectsTest::SetUp();
        namespace fs = std::filesystem;
        fs::copy_file(fs::path(LW_FIXTURES_DIR) / "models" / "path.qmxp",
                      fs::path(data.temp.Path()) / "Data/Models/path.qmxp",
                      fs::copy_options::overwrite_existing);
    }
};

TEST_F(InterpolatorTest, TheMothsPathLoadsInOrderAndAMissingModelKeepsThePoints) {
    MultiPointsInterpolator path;
    EXPECT_EQ(path.GetSegment(), -1) << "no points yet";
    ASSERT_EQ(path.LoadFromModel(L"Back_Demo.qmxp", L"P_Moth", &data.core), 1);
    ASSERT_EQ(path.GetPoints().size(), 5u);
    // Design (100, 200) at depth 20, then (400, 150).
    EXPECT_EQ(path.GetPoints()[0], (Vec3{-540.0f, 20.0f, 280.0f}));
    EXPECT_EQ(path.GetPoints()[1], (Vec3{-240.0f, 20.0f, 330.0f}));
    EXPECT_EQ(path.GetPosition(), path.GetPoints()[0]);
    EXPECT_EQ(path.GetSegment(), 0);

    for (const wchar_t* model : {L"P_Nowhere", L""}) {
        qmxcore::CoreLog().ClearEntries();
        EXPECT_EQ(path.LoadFromModel(L"Back_Demo.qmxp", model, &data.core), model[0] ? 0 : 1);
    }
    qmxcore::CoreLog().ClearEntries();
    ASSERT_EQ(path.LoadFromModel(L"Back_Demo.qmxp", L"P_Moth", &data.core), 1);
    EXPECT_EQ(path.LoadFromModel(L"nowhere.qmxp", L"P_Moth", &data.core), 0);
    EXPECT_EQ(LogCount(L"Loading P_Moth from nowhere.qmxp"), 1);
    EXPECT_EQ(path.GetPoints().size(), 5u) << "the points stay";
}

TEST_F(InterpolatorTest, TwoPointsAtSpeedTwoEndOnTheSecondAfterHalfASecond) {
    MultiPointsInterpolator path;
    path.SetPoints({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(path.Reset(), 2);
    path.SetSpeed(2.0f);
    path.Update(0.25f);
    EXPECT_EQ(path.GetPosition(), (Vec3{0, 0, 0})) << "idle until played";
    path.PlayForward();
    path.Update(0.25f);
    EXPECT_EQ(path.GetState(), MultiPointsInterpolator::kStateForward);
    EXPECT_FLOAT_EQ(path.GetPosition().x, 5.0f);
    path.Update(0.25f);
    EXPECT_EQ(path.GetState(), MultiPointsInterpolator::kStateEnd);
    EXPECT_EQ(path.GetPosition(), (Vec3{10, 0, 0}));
    path.Update(1.0f);
    EXPECT_EQ(path.GetPosition(), (Vec3{10, 0, 0})) << "ended";
    // ToStart keeps the speed, Reset does not.
    EXPECT_EQ(path.ToStart(), 2);
    EXPECT_EQ(path.GetSpeed(), 2.0f);
    EXPECT_EQ(path.GetPosition(), (Vec3{0, 0, 0}));
    path.Reset();
    EXPECT_EQ(path.GetSpeed(), 1.0f);
}

TEST_F(InterpolatorTest, AStepBeyondASegmentAdvancesOneSegmentOnly) {
    MultiPointsInterpolator path;
    path.SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    path.Reset();
    path.PlayForward();
    path.Update(1.5f);
    EXPECT_EQ(path.GetSegment(), 1);
    EXPECT_FLOAT_EQ(path.GetT(), 0.5f);
    EXPECT_FLOAT_EQ(path.GetPosition().x, 15.0f) << "beyond the point, on the segment's line";
    path.Update(0.25f);
    EXPECT_EQ(path.GetPosition(), (Vec3{10, 0, 7.5f}));
    path.Update(5.0f);
    EXPECT_EQ(path.GetSegment(), 2);
    EXPECT_EQ(path.GetState(), MultiPointsInterpolator::kStateForward) << "one segment a step";
    path.Update(5.0f);
    EXPECT_EQ(path.GetState(), MultiPointsInterpolator::kStateEnd);
    EXPECT_EQ(path.GetPosition(), (Vec3{0, 0, 10}));
    // Played again on the last segment, from its start.
    path.PlayForward();
    path.Update(0.5f);
    EXPECT_EQ(path.GetPosition(), (Vec3{5, 0, 10}));
}

TEST_F(InterpolatorTest, APathOfOnePointEndsTheRunOnIt) {
    MultiPointsInterpolator path;
    ASSERT_EQ(path.LoadFromModel(L"path.qmxp", L"P_Other", &data.core), 1);
    ASSERT_EQ(path.GetPoints().size(), 1u);
    const Vec3 only = path.GetPoints()[0];
    EXPECT_EQ(path.GetPosition(), only);
    path.PlayForward();
    path.Update(0.5f);
    EXPECT_EQ(path.GetPosition(), only);
    EXPECT_EQ(path.GetState(), MultiPointsInterpolator::kStateForward);
    path.Update(0.75f);
    EXPECT_EQ(path.GetState(), MultiPointsInterpolator::kStateEnd);
    EXPECT_EQ(path.GetPosition(), only) << "nothing read past the only point";

    MultiPointsInterpolator empty;
    empty.PlayForward();
    empty.Update(1.0f);
    EXPECT_EQ(empty.GetPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(empty.ToStart(), 0);
}

using BobbingTest = SurfaceEffectsTest;

TEST_F(BobbingTest, TheOffsetFollowsTwoWavesAndMovesTheModel) {
    auto effect = LoadEffect<CROPlavaet>(R"(NameModel="Quad")",
                                         R"(<PropertiesX Amplituda="10" Chastota="1" dAlpha="0"/>
<PropertiesZ Amplituda="2" Chastota="2" dAlpha="1.5707964"/>)");
    ASSERT_NE(effect->GetHeldModel().Get(), nullptr);
    EXPECT_EQ(effect->GetOffset(), (Vec3{0, 0, 0})) << "before the first update";
    const Vec3 rest = effect->GetHeldModel().Get()->GetPosition3D();
    EXPECT_EQ(rest, (Vec3{0, 0, 0})) << "the effect took the placement over";
    effect->Update(0.5f);
    EXPECT_NEAR(effect->GetOffset().x, 10.0f * std::sin(0.5f), 1e-4f);
    EXPECT_EQ(effect->GetOffset().y, 0.0f);
    EXPECT_NEAR(effect->GetOffset().z, 2.0f * std::sin(1.5707964f + 1.0f), 1e-4f);
    EXPECT_EQ(effect->GetHeldModel().Get()->GetPosition3D(), rest + effect->GetOffset());
    const std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    // The quad's centre (350, 325) in the design, moved by the offset.
    EXPECT_NEAR(draws[0].world(3, 0), -290.0f + effect->GetOffset().x, 1e-3f);
    EXPECT_NEAR(draws[0].world(3, 2), 155.0f + effect->GetOffset().z, 1e-3f);
}

TEST_F(BobbingTest, PhasesLoseOneTurnOnceAndAZeroFrequencyStaysFinite) {
    auto effect = LoadEffect<CROPlavaet>(R"(NameModel="Quad")",
                                         R"(<PropertiesX Amplituda="3" Chastota="0"/>
<PropertiesZ Chastota="4"/>)");
    const float drawn = effect->GetPhaseOffset().x;
    EXPECT_TRUE(std::isfinite(drawn));
    // 4 rad/s over 2 s is 8 rad: one turn lost, not two.
    effect->Update(2.0f);
    EXPECT_NEAR(effect->GetPhase().z, 8.0f - CROPlavaet::kFullTurn, 1e-4f);
    effect->Update(5.0f);
    EXPECT_NEAR(effect->GetPhase().z, 28.0f - CROPlavaet::kFullTurn * 2.0f, 1e-3f)
        << "a long frame leaves more than a turn";
    EXPECT_EQ(effect->GetPhase().x, 0.0f);
    EXPECT_EQ(effect->GetPhaseOffset().x, drawn) << "frequency 0 keeps the offset";
    EXPECT_NEAR(effect->GetOffset().x, std::sin(drawn) * 3.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(effect->GetHeldModel().Get()->GetPosition3D().x));

    // Without a model it still computes its offset.
    auto alone = LoadEffect<CROPlavaet>(R"(NameModel="Nowhere")");
    EXPECT_EQ(alone->GetHeldModel().Get(), nullptr);
    alone->Update(1.0f);
    EXPECT_NE(alone->GetOffset(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(Draws(*alone).empty());
}

TEST(SwayAmplitudeFromName, TheLastPartOfALongNameIsDegrees) {
    const struct {
        const wchar_t* name;
        bool read;
        float degrees;
    } cases[] = {{L"S_Tree_5", true, 5.0f},   {L"S_Tree", false, 0.0f}, {L"S_Big_Tree", true, 0.0f},
                 {L"S_Sign_2.5", true, 2.5f}, {L"Tree", false, 0.0f},   {L"S_Sign_", true, 0.0f}};
    for (const auto& c : cases) {
        const std::optional<float> degrees = CROSimpleDerevo::DegreesFromName(c.name);
        EXPECT_EQ(degrees.has_value(), c.read) << qmxcore::ToUtf8(c.name);
        if (degrees) {
            EXPECT_EQ(*degrees, c.degrees) << qmxcore::ToUtf8(c.name);
        }
    }
}

using SwayingTest = SurfaceEffectsTest;

TEST_F(SwayingTest, TheModelTurnsAboutYWithinItsAmplitude) {
    // The fixture's quad under three names: a copy of the model file with the names changed.
    std::string text = data.temp.Read("Data/Models/surface_effects.qmxm");
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\"Frame01\"", "\"S_Tree_5\""},
          {"\"Frame02\"", "\"S_Tree\""},
          {"\"Frame04\"", "\"S_Big_Tree\""}})
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, from.size(), to);
    data.temp.Write("Data/Models/trees.qmxm", text);
    const struct {
        const char* attributes;
        float amplitude;
    } cases[] = {{R"(NameModel="S_Tree_5")", 5.0f},
                 {R"(NameModel="S_Tree")", 1.0f},
                 {R"(NameModel="S_Big_Tree")", 0.0f},
                 {R"(NameModel="S_Tree_5" Amplituda="3")", 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        int result = -1;
        auto effect = LoadEffect<CROSimpleDerevo>(c.attributes, "", &result, L"trees.qmxm");
        EXPECT_EQ(result, 0);
        ASSERT_NE(effect->GetHeldModel().Get(), nullptr);
        EXPECT_NEAR(effect->GetAmplitude(), c.amplitude * CROSimpleDerevo::kDegree, 1e-7f);
        float widest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            effect->Update(0.05f);
            widest = std::max(widest, std::fabs(effect->GetAngle()));
            const Vec3 direction = effect->GetHeldModel().Get()->GetDirection3D();
            EXPECT_NEAR(std::atan2(direction.x, direction.z), effect->GetAngle(), 1e-4f);
        }
        EXPECT_LE(widest, c.amplitude * CROSimpleDerevo::kDegree + 1e-6f);
        if (c.amplitude > 0.0f) {
            EXPECT_GT(widest, c.amplitude * CROSimpleDerevo::kDegree * 0.95f);
        }
    }
}

TEST_F(SwayingTest, TheScenesResetPlacesTheModelOnceAsStored) {
    auto effect = LoadEffect<CROSimpleDerevo>(R"(NameModel="Quad")");
    ASSERT_NE(effect->GetHeldModel().Get(), nullptr);
    const qmxmath::Mat4 drawnAtLoad = effect->GetHeldModel().Get()->GetTempMatrix();
    effect->LoadTransformForMesh();
    effect->SetWorldMatrix3D(qmxmath::Mat4::Identity());
    EXPECT_EQ(effect->GetHeldModel().Get()->GetTempMatrix(), drawnAtLoad);
    const std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].world(3, 0), -290.0f);
}

}  // namespace path_and_bobbing_test
