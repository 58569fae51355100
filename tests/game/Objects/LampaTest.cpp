// Lamps on a driven clock: the load level, the first phase, switching at once or fading,
// transitions over their whole phase, several phases in one update, the values that could
// stall the cycle, drawing in 2D and 3D, and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LightEffectsFixture.h"
#include "Objects/Lampa.h"
#include "qmxcore/Mesh.h"

namespace lampa_test {

using light_effects_test::LightEffectsTest;
using testing_support::LogCount;

// The levels 0.1 and 0.9 lie 0.8 apart with 0.5 as their middle, which the fade checks rely on.
class LampaTest : public LightEffectsTest {
protected:
    std::unique_ptr<CLampa> Lamp(const std::string& attributes, int* result = nullptr) {
        return LoadEffect<CLampa>(R"(NameModel="Lamp" MinAlpha="0.1" MaxAlpha="0.9" )" + attributes,
                                  "", result);
    }
    // Reads the alpha that reached the mesh, as opposed to the level the lamp computes for itself.
    static float MeshAlpha(const CLampa& lamp) { return lamp.GetMesh()->GetSubMesh(0)->GetAlpha(); }
};

// With neither phase time given, both lengths are 0, and such a phase lasts for good instead of
// ending at once.
TEST_F(LampaTest, WithoutPhasesTheLoadLevelStays) {
    for (const char* visible : {"0", "1"}) {
        auto lamp = Lamp(std::string("TVisible=\"") + visible + "\"");
        const float level = visible[0] == '1' ? 0.9f : 0.1f;
        EXPECT_FLOAT_EQ(lamp->GetCurrentAlpha(), level);
        for (int i = 0; i < 10; ++i)
            lamp->Update(1.0f);
        EXPECT_FLOAT_EQ(lamp->GetCurrentAlpha(), level);
        EXPECT_FLOAT_EQ(MeshAlpha(*lamp), level);
    }
}

// The first phase lasts 2 - 0.5 = 1.5 s: the lamp is still on at 1.4 and off at 1.6.
TEST_F(LampaTest, VisibleOneStartsOnForTimeVisShortenedByTempTime) {
    auto lamp = Lamp(R"(TVisible="1" TimeVis="2" TimeUnVis="1" TempTime="0.5")");
    EXPECT_EQ(lamp->GetState(), CLampa::kOn);
    EXPECT_FLOAT_EQ(lamp->GetCurrentAlpha(), 0.9f);
    lamp->Update(1.4f);
    EXPECT_EQ(lamp->GetState(), CLampa::kOn);
    lamp->Update(0.2f);
    EXPECT_EQ(lamp->GetState(), CLampa::kOff);
    EXPECT_FLOAT_EQ(lamp->GetCurrentAlpha(), 0.1f);
    // The lamp's alpha multiplies the level: 0.5 times 0.1 gives 0.05 on the mesh.
    lamp->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(MeshAlpha(*lamp), 0.05f);
}

// Without the Min times the lamp goes straight from off to on. A fade of 5 s is cut to the 1 s
// phase, so each quarter second adds 0.2.
TEST_F(LampaTest, DirectPhasesSwitchAtOnceOrFadeOverAtMostThePhase) {
    struct SCase {
        const char* add;
        std::vector<float> levels;  // after 1.0, then four steps of 0.25
    };
    const std::vector<SCase> cases = {
        {"0", {0.9f, 0.9f, 0.9f, 0.9f, 0.1f}},
        {"0.5", {0.1f, 0.5f, 0.9f, 0.9f, 0.1f}},
        // Longer than the phase: over the phase.
        {"5", {0.1f, 0.3f, 0.5f, 0.7f, 0.1f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.add);
        auto lamp = Lamp(std::string(R"(TimeVis="1" TimeUnVis="1" TimeAddAlpha=")") + c.add + "\"");
        lamp->Update(1.0f);
        EXPECT_EQ(lamp->GetState(), CLampa::kOn);
        // The first value is taken exactly at the phase's entry, with no fade time spent. The last
        // step ends the phase, and without TimeSubAlpha the level drops to 0.1 at once.
        std::vector<float> levels{lamp->GetCurrentAlpha()};
        for (int i = 0; i < 4; ++i) {
            lamp->Update(0.25f);
            levels.push_back(lamp->GetCurrentAlpha());
        }
        ASSERT_EQ(levels.size(), c.levels.size());
        for (size_t i = 0; i < levels.size(); ++i)
            EXPECT_NEAR(levels[i], c.levels[i], 1e-5f) << i;
    }
    // The update runs 0.5 s into the off phase, yet the fade has not advanced and the level is
    // still 0.9. The next 0.5 s is half of the 1 s fade: 0.9 - 0.4 = 0.5.
    auto fading = Lamp(R"(TVisible="1" TimeVis="1" TimeUnVis="2" TimeSubAlpha="1")");
    fading->Update(1.5f);
    EXPECT_EQ(fading->GetState(), CLampa::kOff);
    // The fade starts with the phase's entry, in this update.
    EXPECT_NEAR(fading->GetCurrentAlpha(), 0.9f, 1e-5f);
    fading->Update(0.5f);
    EXPECT_NEAR(fading->GetCurrentAlpha(), 0.5f, 1e-5f);
}

// The Min times add a phase of their own between off and on. Turning on takes 0.4 s, so 0.2 s into
// it the level is half way, at 0.5.
TEST_F(LampaTest, TransitionsRunOverTheirWholePhase) {
    auto lamp =
        Lamp(R"(TimeVis="1" TimeUnVis="1" MinTimeVis="0.4" MinTimeUnVis="0.2" MaxTimeUnVis="0.1")");
    lamp->Update(1.0f);
    EXPECT_EQ(lamp->GetState(), CLampa::kTurningOn);
    EXPECT_NEAR(lamp->GetCurrentAlpha(), 0.1f, 1e-5f);
    lamp->Update(0.2f);
    EXPECT_NEAR(lamp->GetCurrentAlpha(), 0.5f, 1e-5f);
    lamp->Update(0.2f);
    EXPECT_EQ(lamp->GetState(), CLampa::kOn);
    EXPECT_NEAR(lamp->GetCurrentAlpha(), 0.9f, 1e-5f);
    // 1.0 s uses up the on phase and the other 0.1 s counts towards turning off, unlike in a
    // direct fade. Max 0.1 is below Min 0.2, so the phase lasts 0.2 s and is half done.
    lamp->Update(1.1f);
    EXPECT_EQ(lamp->GetState(), CLampa::kTurningOff);
    EXPECT_NEAR(lamp->GetCurrentAlpha(), 0.5f, 1e-5f) << "a Max not above the Min is the Min";
}

TEST_F(LampaTest, SeveralPhasesPassInOneLongUpdate) {
    auto lamp = Lamp(R"(TimeVis="1" TimeUnVis="1")");
    // Off, on and off use up 3 s. The remaining 0.5 s is carried into the second on phase.
    lamp->Update(3.5f);
    EXPECT_EQ(lamp->GetState(), CLampa::kOn);
    EXPECT_NEAR(lamp->GetPhaseTimer(), 0.5f, 1e-5f);
    lamp->Update(1.0f);
    EXPECT_EQ(lamp->GetState(), CLampa::kOff);
}

// Start states other than 0 and 1 are read as off, negative times as 0, and a tiny positive time
// is raised to 1 ms.
TEST_F(LampaTest, ValuesThatWouldStallTheCycleAreRead) {
    struct SCase {
        const char* name;
        const char* attributes;
        int state;
        float duration;
    };
    const std::vector<SCase> cases = {
        {"state 7", R"(TVisible="7" TimeVis="1")", CLampa::kOff, 0.0f},
        {"state -1", R"(TVisible="-1" TimeUnVis="2")", CLampa::kOff, 2.0f},
        {"negative on", R"(TVisible="1" TimeVis="-1" TimeUnVis="1")", CLampa::kOn, 0.0f},
        {"negative off", R"(TimeVis="1" TimeUnVis="-5")", CLampa::kOff, 0.0f},
        {"tiny", R"(TimeVis="0.000000001" TimeUnVis="0.000000001")", CLampa::kOff, 0.001f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto lamp = Lamp(c.attributes);
        EXPECT_EQ(lamp->GetState(), c.state);
        EXPECT_FLOAT_EQ(lamp->GetPhaseDuration(), c.duration);
        // Each ends: a phase of at least 1 ms, and a bounded number of them per update.
        lamp->Update(2.0f);
        // With 1 ms phases this would mean 1e12 phase changes, so without a bound per update the
        // test would hang. Where the cycle ends up is left open, and just the range of states is
        // checked.
        lamp->Update(1.0e9f);
        EXPECT_GE(lamp->GetState(), CLampa::kOff);
        EXPECT_LE(lamp->GetState(), CLampa::kTurningOff);
    }
}

TEST_F(LampaTest, DrawnIn2DOr3DAtItsModelsPlace) {
    auto lamp = Lamp(R"(TVisible="1")");
    lamp->SetRender2D(1);
    auto draws = Draws(*lamp);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].what, L"Lamp");
    EXPECT_TRUE(draws[0].render2D);
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.9f);
    lamp->SetRender2D(0);
    draws = Draws(*lamp);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FALSE(draws[0].render2D);
    // The sprite's centre (640, 440) at depth 6.
    EXPECT_FLOAT_EQ(draws[0].world.m[3][0], 0.0f);
    // Y is the depth in this scene. Design coordinates are measured from the centre (640, 480)
    // with Z pointing up, so the sprite's 440 gives 480 - 440 = 40.
    EXPECT_FLOAT_EQ(draws[0].world.m[3][1], 6.0f);
    EXPECT_FLOAT_EQ(draws[0].world.m[3][2], 40.0f);
}

// A missing NameModel attribute fails the load. A name that matches no model is just logged and
// the result stays 0, so Update and drawing have to work without a mesh.
TEST_F(LampaTest, FailuresAndTheirMessages) {
    int result = 0;
    auto unnamed = LoadEffect<CLampa>(R"(TimeVis="1")", "", &result);
    EXPECT_EQ(result, static_cast<int>(0x80004005u));
    EXPECT_EQ(LogCount(L"No find attribute  NameModel"), 1);
    auto missing = LoadEffect<CLampa>(R"(NameModel="Nowhere" TimeVis="1")", "", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(LogCount(L"Load lampa model."), 1);
    missing->Update(5.0f);
    EXPECT_TRUE(Draws(*missing).empty());
}

}  // namespace lampa_test
