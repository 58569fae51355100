// Glints: the staggered start, the cycle with and without its blends, the scale rules, the
// resting draw, the load rules and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LightEffectsFixture.h"
#include "Objects/Blesk.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Texture.h"

namespace blesk_test {

using light_effects_test::LightEffectsTest;
using testing_support::LogCount;

// Names the sprite model and the file and model whose points place the glints. The tests below
// expect four glints from it.
constexpr const char* kGlintModels =
    R"(NameModel="GlintStar" NamePoint="light_effects.qmxp" NameModelPoint="P_Glints")";

// The settings of one test effect. Each minimum equals its maximum, so the cycle's lengths, speeds
// and scales come out the same on each run; a test overrides only the part it is about.
struct SGlintSetup {
    std::string point = R"(BaseScale="0.5" MinScale="2" MaxScale="2" BaseAlpha="0" )"
                        R"(MinAlpha="1" MaxAlpha="1" MinDeltaTime="2" MaxDeltaTime="2")";
    std::string beginScale = "1";
    std::string endScale = "-1";

    // Joins the four child elements. Each is closed by its own "/>" and holds no other element,
    // which the failure test relies on when it cuts one out of this text.
    std::string Children() const {
        return "<Point " + point + "/><Begin Scale=\"" + beginScale +
               R"(" MinTime="1" MaxTime="1" MinSpeed="1" MaxSpeed="1"/>)"
               R"(<Center MinTime="0.5" MaxTime="0.5" MinSpeed="2" MaxSpeed="2"/>)"
               "<End Scale=\"" +
               endScale + R"(" MinTime="1" MaxTime="1" MinSpeed="1" MaxSpeed="1"/>)";
    }
};

class BleskTest : public LightEffectsTest {
protected:
    std::unique_ptr<CBlesk> Glints(const SGlintSetup& setup = {}, int* result = nullptr) {
        return LoadEffect<CBlesk>(kGlintModels, setup.Children(), result);
    }
    // The states glint 0 passes through over `frames` updates of dt, repeats dropped.
    static std::vector<int> States(CBlesk& glints, float dt, int frames) {
        // The list opens with the state before the first update, so the starting state is part of
        // the expected sequence.
        std::vector<int> seen{glints.GetGlints()[0].State};
        for (int i = 0; i < frames; ++i) {
            // The state is read once per update, so one that is entered and left inside a single
            // update does not show up in the list.
            glints.Update(dt);
            if (glints.GetGlints()[0].State != seen.back())
                seen.push_back(glints.GetGlints()[0].State);
        }
        return seen;
    }
};

// A fixed delay of 2 seconds over four glints puts their starts 0.5 seconds apart: about 0.01,
// 0.51, 1.01 and 1.51. The 200 frames of 0.01 cover all four.
TEST_F(BleskTest, AFixedDelayStaggersTheGlintsAcrossIt) {
    auto glints = Glints();
    ASSERT_EQ(glints->GetGlints().size(), 4u);
    // -1 marks a glint that has not begun. Only the first crossing is stored, so later states of
    // the same glint do not overwrite its start.
    std::vector<float> began(4, -1.0f);
    float t = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        glints->Update(0.01f);
        t += 0.01f;
        // A glint waits in state 1 before its rise, so state 2 or above counts as begun.
        for (size_t i = 0; i < 4; ++i)
            if (began[i] < 0.0f && glints->GetGlints()[i].State >= 2)
                began[i] = t;
    }
    // The tolerance is one frame of 0.01 and a little for rounding, since a start can only be
    // noticed at the end of an update.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(began[i], 0.01f + 0.5f * static_cast<float>(i), 0.0101f) << i;
}

// The begin, center and end phases last 1, 0.5 and 1 seconds. Steps of 0.01 show all the states in
// turn, while steps of 1.5 are longer than any phase, and states 3 and 6 drop out of the sequence.
TEST_F(BleskTest, TheCycleSkipsItsBlendsOnlyWhenOneFramePassesAWholePhase) {
    auto fine = Glints();
    EXPECT_EQ(States(*fine, 0.01f, 400), (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1}));
    auto coarse = Glints();
    EXPECT_EQ(States(*coarse, 1.5f, 5), (std::vector<int>{1, 2, 4, 5, 0, 1}));
}

TEST_F(BleskTest, ScaleRulesOfBeginAndEnd) {
    // The base scale is 0.5 and the drawn scale is 2. Begin "1" grows to 2, while "0" and "-1"
    // stay at 0.5; End "-1" goes back to 0.5, and "0" keeps what the peak had, so "1" with "0"
    // rests at 2.
    struct SCase {
        const char* begin;
        const char* end;
        float peak;
        float rest;  // after the cycle
    };
    for (const SCase& c : {SCase{"0", "0", 0.5f, 0.5f}, SCase{"1", "-1", 2.0f, 0.5f},
                           SCase{"1", "0", 2.0f, 2.0f}, SCase{"-1", "0", 0.5f, 0.5f}}) {
        SCOPED_TRACE(std::string(c.begin) + "/" + c.end);
        SGlintSetup setup;
        setup.beginScale = c.begin;
        setup.endScale = c.end;
        auto glints = Glints(setup);
        // A reference, not a copy: the loop below reads glint 0 through it after each update.
        const SBleskGlint& g = glints->GetGlints()[0];
        // Frames that pass whole phases: no blend holds a scale midway.
        float peak = -1.0f;
        // State 0 ends the loop only once a peak has been seen. The cap of 10 updates makes a
        // cycle that does not finish fail the checks below instead of hanging the test.
        for (int i = 0; i < 10 && !(g.State == 0 && peak > 0.0f); ++i) {
            glints->Update(1.5f);
            if (g.State == 4)
                peak = g.Scale;
        }
        EXPECT_FLOAT_EQ(peak, c.peak);
        EXPECT_EQ(g.State, 0);
        EXPECT_FLOAT_EQ(g.Scale, c.rest);
    }
}

TEST_F(BleskTest, RestingGlintsAreDrawnOnlyWithABaseAlpha) {
    for (const char* base : {"0", "0.3"}) {
        SCOPED_TRACE(base);
        SGlintSetup setup;
        // The two delay limits differ here, so the delays are random and the glints start in state
        // 0; with equal limits glint 0 starts in state 1.
        setup.point = std::string("BaseAlpha=\"") + base +
                      R"(" MinAlpha="1" MaxAlpha="1" MinDeltaTime="1" MaxDeltaTime="2")";
        auto glints = Glints(setup);
        ASSERT_EQ(glints->GetGlints().size(), 4u);
        EXPECT_EQ(glints->GetGlints()[0].State, 0) << "random delays: every glint draws one";
        const auto draws = Draws(*glints);
        if (std::string(base) == "0") {
            EXPECT_TRUE(draws.empty());
        } else {
            ASSERT_EQ(draws.size(), 4u);
            // The effect's alpha multiplies the resting one: 0.3 * 0.5 = 0.15.
            glints->SetAlpha(0.5f);
            for (const auto& draw : Draws(*glints)) {
                EXPECT_EQ(draw.what, L"GlintStar");
                EXPECT_FLOAT_EQ(draw.alpha, 0.15f);
            }
        }
    }
}

TEST_F(BleskTest, APeakGlintIsDrawnAtItsPointAtFullAlpha) {
    auto glints = Glints();
    // Glint 0 is the first to start, so it is at its peak while the others may still be waiting at
    // alpha 0.
    while (glints->GetGlints()[0].State != 4)
        glints->Update(0.01f);
    // Every glint draws, the ones at alpha 0 too when every draw is sent.
    data.core.GetRenderSystem()->SetSkipInvisibleDraws(false);
    // Draws come in glint order, so draws[0] belongs to glint 0, the one brought to its peak
    // above.
    const auto draws = Draws(*glints);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_FLOAT_EQ(draws[0].alpha, 1.0f);
    // The point (100, 100) of the design at the sprite's depth.
    EXPECT_FLOAT_EQ(draws[0].world.m[3][0], -540.0f);
    EXPECT_FLOAT_EQ(draws[0].world.m[3][1], 20.0f);
    EXPECT_FLOAT_EQ(draws[0].world.m[3][2], 380.0f);
    const float scale = glints->GetGlints()[0].Scale;
    // The sprite is turned by some angle in the XZ plane, so these two entries are the scale times
    // its cosine and sine. Their squares add up to the scale squared whatever the angle is: 4 for
    // a scale of 2.
    EXPECT_NEAR(draws[0].world.m[0][0] * draws[0].world.m[0][0] +
                    draws[0].world.m[0][2] * draws[0].world.m[0][2],
                scale * scale, 1e-4f);
}

// The glints' sprite is unloaded and loaded again through the effect, and glints drawn while
// it is unloaded still show it.
TEST_F(BleskTest, TheSpriteIsUnloadedAndLoadedAgainThroughTheGlints) {
    auto glints = Glints();
    // The same texture object is watched through the whole test; unloading drops its contents, not
    // the object or the mesh that holds it.
    qmxcore::CTexture* sprite = glints->GetMesh()->GetSubMesh(0)->GetTexture(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsLoaded());
    EXPECT_EQ(glints->UnLoad(3), 1);
    EXPECT_FALSE(sprite->IsLoaded());
    EXPECT_EQ(glints->Load(1), 1);
    EXPECT_TRUE(sprite->IsLoaded());

    // The glints keep running through their cycle while the sprite is unloaded, so the loop still
    // reaches the peak.
    glints->UnLoad(3);
    while (glints->GetGlints()[0].State != 4)
        glints->Update(0.01f);
    data.core.GetRenderSystem()->SetSkipInvisibleDraws(false);
    const auto draws = Draws(*glints);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_NE(draws[0].texture.find(L"red.png"), std::wstring::npos);
    EXPECT_TRUE(sprite->IsLoaded());
}

TEST_F(BleskTest, LoadRulesOfThePointElement) {
    SGlintSetup setup;
    // Out-of-range values give way to usable ones: base scale -2 becomes 0.1, both scale limits
    // become 1, base alpha 3 becomes 1 and the delays of -1 become 0 to 1.
    setup.point = R"(BaseScale="-2" MinScale="0" MaxScale="-1" BaseAlpha="3" MinAlpha="0.5" )"
                  R"(MaxAlpha="-1" MinDeltaTime="-1" MaxDeltaTime="-1")";
    auto glints = Glints(setup);
    EXPECT_FLOAT_EQ(glints->GetBaseScale(), 0.1f);
    EXPECT_FLOAT_EQ(glints->GetScaleRange().Min, 1.0f);
    EXPECT_FLOAT_EQ(glints->GetScaleRange().Max, 1.0f);
    // A range is random only if its ends differ: 1 to 1 is fixed, while the delay of 0 to 1 below
    // is random.
    EXPECT_EQ(glints->GetScaleRange().Random, 0);
    EXPECT_FLOAT_EQ(glints->GetBaseAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(glints->GetDelayRange().Min, 0.0f);
    EXPECT_FLOAT_EQ(glints->GetDelayRange().Max, 1.0f);
    EXPECT_EQ(glints->GetDelayRange().Random, 1);
}

TEST_F(BleskTest, FailuresAndTheirMessages) {
    const std::string all = SGlintSetup{}.Children();
    // Cuts one element out of the full text, from its opening bracket through the first "/>" after
    // it.
    const auto without = [&all](const std::string& tag) {
        const size_t from = all.find("<" + tag);
        return all.substr(0, from) + all.substr(all.find("/>", from) + 2);
    };
    struct SCase {
        const char* name;
        std::string attributes;
        std::string children;
        int result;
        const wchar_t* message;
    };
    constexpr int kFail = static_cast<int>(0x80004005u);
    // A missing attribute or element makes the load fail. A model that is named but cannot be
    // found is only reported, and the load still returns 0, with no glints.
    const std::vector<SCase> cases = {
        {"no NameModel", R"(NamePoint="light_effects.qmxp")", all, kFail,
         L"No find attribute  NameModel"},
        {"no NamePoint", R"(NameModel="GlintStar")", all, kFail, L"No find attribute  NamePoint"},
        {"no mesh", R"(NameModel="Nowhere" NamePoint="light_effects.qmxp")", all, 0,
         L"Load blesk model."},
        {"no point model", R"(NameModel="GlintStar" NamePoint="nowhere.qmxp")", all, 0,
         L"Load blesk point model."},
        {"no Point", kGlintModels, without("Point"), kFail, L"No find teg Point"},
        {"no Begin", kGlintModels, without("Begin"), kFail, L"No find teg Begin"},
        {"no Center", kGlintModels, without("Center"), kFail, L"No find teg Center"},
        {"no End", kGlintModels, without("End"), kFail, L"No find teg End"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the whole program, so it is emptied for each case; otherwise the
        // count of 1 would include messages of earlier cases.
        qmxcore::CoreLog().ClearEntries();
        // Starts at 1, which no case expects, so the load has to write its own result.
        int result = 1;
        auto glints = LoadEffect<CBlesk>(c.attributes, c.children, &result);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(LogCount(c.message), 1);
        EXPECT_TRUE(glints->GetGlints().empty());
        // An effect without glints has to bear being updated and drawn, whether its load failed or
        // not.
        glints->Update(1.0f);
        EXPECT_TRUE(Draws(*glints).empty());
    }
}

}  // namespace blesk_test
