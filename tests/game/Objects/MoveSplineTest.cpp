// Motion along a path: the eased step speed across segments of different lengths, a closed
// path without pauses, the scale by height, the run kinds, the carried object, Stop's modes,
// the default path file, the ends of the path and the values that would break the motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Objects/ROMoveSpline.h"
#include "SkyEffectsFixture.h"
#include "qmxgame/StaticObject3D.h"

namespace move_spline_test {

using qmxmath::Vec3;
using sky_effects_test::SkyEffectsTest;
using testing_support::LogCount;

class MoveSplineTest : public SkyEffectsTest {
protected:
    std::unique_ptr<CROMoveSpline> Spline(const std::string& path, const std::string& move,
                                          const std::string& model = "", int* result = nullptr) {
        return LoadEffect<CROMoveSpline>(
            "",
            R"(<Model Model="Gull" FileSpline="sky_effects.qmxp" Spline=")" + path + "\" " + model +
                R"(/><Move Rand="0" TimeStop1="0" TimeStop2="0" )" + move + "/>",
            result);
    }
};

TEST_F(MoveSplineTest, TheStepSpeedEasesFromTheOldSegmentsPaceOverFortyPercent) {
    auto spline = Spline("Short", R"(TimeMove="1")");
    ASSERT_TRUE(spline->HasPath());
    spline->Play(1);
    spline->Update(0.5f);
    EXPECT_FLOAT_EQ(spline->GetStepSpeed(), 1.0f) << "the first segment at its own pace";
    spline->Update(0.5001f);
    ASSERT_EQ(spline->GetPointIndex(), 1);
    spline->Update(0.0f);
    EXPECT_NEAR(spline->GetStepSpeed(), 2.0f, 1e-3f) << "10 long, then 5";
    while (spline->GetProgress() < 0.2f)
        spline->Update(0.01f);
    spline->Update(0.0f);
    EXPECT_NEAR(spline->GetStepSpeed(), 2.0f - spline->GetProgress() / 0.4f, 1e-4f);
    while (spline->GetProgress() < 0.4f)
        spline->Update(0.01f);
    spline->Update(0.0f);
    EXPECT_FLOAT_EQ(spline->GetStepSpeed(), 1.0f);
}

TEST_F(MoveSplineTest, AClosedPathNeverPausesAndRunsOnFromTheLastPoint) {
    auto spline = Spline("Short", R"(TimeMove="0.5" Loop="1")");
    std::vector<int> indices;
    for (int i = 0; i < 80; ++i) {
        spline->Update(0.1f);
        EXPECT_FALSE(spline->IsPausing());
        EXPECT_EQ(DrawnNames(*spline).size(), 1u);
        if (indices.empty() || indices.back() != spline->GetPointIndex())
            indices.push_back(spline->GetPointIndex());
    }
    ASSERT_GE(indices.size(), 4u);
    for (size_t i = 1; i < indices.size(); ++i)
        EXPECT_EQ(indices[i], (indices[i - 1] + 1) % 3);
    EXPECT_EQ(spline->GetRunState(), CROMoveSpline::kRunFree);
}

TEST_F(MoveSplineTest, TheScaleFollowsTheHeight) {
    auto spline = Spline("Climb", R"(TimeMove="1" MinScale="0.5" MaxScale="1.5")");
    spline->Play(1);
    const struct {
        float dt;
        float scale;
    } steps[] = {{0.0f, 0.5f}, {0.5f, 0.75f}, {0.5f, 1.0f}};
    for (const auto& step : steps) {
        spline->Update(step.dt);
        EXPECT_EQ(spline->GetCurrentScale(), (Vec3{step.scale, 1.0f, step.scale}))
            << spline->GetPosition().y;
    }
    EXPECT_EQ(spline->GetFrame(0)->GetScale(), (Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(MoveSplineTest, RunKindsRestartContinueOrRunThenRestart) {
    const struct {
        int kind;
        int index;
    } kinds[] = {{1, 0}, {2, 1}, {0, 0}, {5, 0}};
    for (const auto& k : kinds) {
        auto spline = Spline("Climb", R"(TimeMove="1")");
        spline->Play(1);
        spline->Update(1.2f);
        ASSERT_EQ(spline->GetPointIndex(), 1);
        spline->Stop(1);
        spline->Play(k.kind);
        EXPECT_EQ(spline->GetRunState(), CROMoveSpline::kRunOnce) << k.kind;
        EXPECT_EQ(spline->GetPointIndex(), k.index) << k.kind;
    }
    // A single run stops at the path's end.
    auto spline = Spline("Climb", R"(TimeMove="1")");
    spline->Play(1);
    for (int i = 0; i < 5; ++i)
        spline->Update(0.6f);
    EXPECT_EQ(spline->GetRunState(), CROMoveSpline::kRunStopped);
    EXPECT_EQ(DrawnNames(*spline), std::vector<std::wstring>{L"Gull"}) << "drawn where it stands";
}

TEST_F(MoveSplineTest, ACarriedObjectIsDrawnInTheModelsPlace) {
    auto spline = Spline("Climb", R"(TimeMove="1")");
    qmxgame::CStaticObject3D fan(&data.core);
    ASSERT_NE(fan.LoadModel(sky_effects_test::kSkyModelFile, L"Fan", 8, 0), 0);
    spline->SetModel(nullptr);
    EXPECT_EQ(spline->GetCarried(), nullptr) << "naming nothing changes nothing";
    spline->SetModel(spline.get());
    EXPECT_EQ(spline->GetCarried(), nullptr) << "never itself";
    spline->SetModel(&fan);
    spline->SetModel(nullptr);
    EXPECT_EQ(spline->GetCarried(), &fan);
    spline->Play(1);
    spline->Update(0.5f);
    EXPECT_EQ(DrawnNames(*spline), std::vector<std::wstring>{L"Fan"});
    EXPECT_EQ(fan.GetPosition3D(), spline->GetPosition());
}

TEST_F(MoveSplineTest, StopModesAndInfinity) {
    const struct {
        const char* move;
        int mode;
        int state;
    } cases[] = {{"", 1, CROMoveSpline::kRunStopped},
                 {"", 0, CROMoveSpline::kRunFree},
                 {"", 2, CROMoveSpline::kRunFree},
                 {R"(Infinity="0")", 0, CROMoveSpline::kRunStopped},
                 {R"(Infinity="0")", 2, CROMoveSpline::kRunStopped}};
    for (const auto& c : cases) {
        auto spline = Spline("Climb", c.move);
        spline->Stop(c.mode);
        EXPECT_EQ(spline->GetRunState(), c.state) << c.move << c.mode;
    }
}

TEST_F(MoveSplineTest, ThePathFileDefaultsFromTheModelFile) {
    EXPECT_EQ(CROMoveSpline::DefaultPathFile(L"Back_GullIsle.qmxm"), L"Back_GullIsle.qmxp");
    EXPECT_EQ(CROMoveSpline::DefaultPathFile(L""), L"");
    int result = -1;
    auto spline = LoadEffect<CROMoveSpline>("", R"(<Model Model="Gull" Spline="Climb"/>)", &result);
    EXPECT_EQ(spline->GetPathFile(), L"sky_effects.qmxp");
    EXPECT_TRUE(spline->HasPath());
    EXPECT_EQ(result, 0);
    auto none =
        LoadEffect<CROMoveSpline>("", R"(<Model Model="Gull" Spline="Climb"/>)", &result, L"");
    EXPECT_FALSE(none->HasPath()) << "an empty model file gives no path";
    EXPECT_EQ(result, 1);
    none->Update(0.5f);
    EXPECT_EQ(none->GetPosition(), Vec3{});
}

TEST_F(MoveSplineTest, TheNextPointPastEitherEnd) {
    auto open = Spline("Short", R"(TimeMove="1")");
    open->Play(1);
    EXPECT_EQ(open->GetNextPoint(), (Vec3{10.0f, 0.0f, 0.0f}));
    for (int i = 0; i < 4; ++i)
        open->Update(0.6f);
    ASSERT_EQ(open->GetPointIndex(), 2);
    const Vec3 beyond = open->GetNextPoint();
    EXPECT_EQ(beyond, (open->GetCurrentPoint() + open->GetHeading()));
    EXPECT_GT(beyond.x, 15.0f) << "on past the last point";
    auto closed = Spline("Short", R"(TimeMove="1" Loop="1")");
    closed->Play(1);
    closed->Update(1.5f);
    closed->Update(0.6f);
    ASSERT_EQ(closed->GetPointIndex(), 2);
    EXPECT_EQ(closed->GetNextPoint(), (closed->GetCurrentPoint() - Vec3{15.0f, 0.0f, 0.0f}));
    // Round to the first point: a single run ends there.
    for (int i = 0; i < 5; ++i)
        closed->Update(1.0f);
    EXPECT_EQ(closed->GetPointIndex(), 0);
    EXPECT_EQ(closed->GetRunState(), CROMoveSpline::kRunStopped);
}

TEST_F(MoveSplineTest, ValuesThatWouldBreakTheMotionKeepTheirDefaults) {
    int result = -1;
    auto lonely = Spline("Lonely", "", "", &result);
    EXPECT_FALSE(lonely->HasPath()) << "one point is no path";
    EXPECT_EQ(result, 1);
    lonely->Play(1);
    lonely->Update(0.3f);
    EXPECT_EQ(lonely->GetNextPoint(), lonely->GetPosition());

    auto many = Spline("Climb", "", R"(CountKadr="55")");
    EXPECT_EQ(many->GetFrameCount(), CROMoveSpline::kMaxFrames);
    EXPECT_EQ(LogCount(L"CountKadr 55 cut to 40"), 1);

    const struct {
        const char* model;
        const char* move;
        float rate;
        float speed;
    } cases[] = {{R"(TimeAnim="0")", R"(TimeMove="0")", 1.0f, 5.0f},
                 {R"(TimeAnim="-2")", R"(TimeMove="-1")", 1.0f, 5.0f},
                 {R"(TimeAnim="0.5")", R"(TimeMove="0.5")", 2.0f, 2.0f}};
    for (const auto& c : cases) {
        auto spline = Spline("Climb", c.move, c.model);
        EXPECT_FLOAT_EQ(spline->GetRate(), c.rate) << c.model;
        EXPECT_FLOAT_EQ(spline->GetSpeed(), c.speed) << c.move;
        for (int i = 0; i < 20; ++i) {
            spline->Update(0.37f);
            EXPECT_GE(spline->GetFrameIndex(), 0);
            EXPECT_LE(spline->GetProgress(), 1.0f);
        }
    }
    EXPECT_EQ(LogCount(L"is not positive"), 4);
}

}  // namespace move_spline_test
