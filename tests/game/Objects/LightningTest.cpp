// Lightning (the L key, the slots' limits, the flash sequence step by step) and electric
// discharges (how often bolts fire, the glow's place and its draws, alpha limits, Start and
// Stop).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Objects/MolniiElektr.h"
#include "Objects/ROMolnia.h"
#include "SkyEffectsFixture.h"
#include "qmxcore/Mesh.h"
#include "qmxgame/StaticObject3D.h"

namespace lightning_test {

using sky_effects_test::SkyEffectsTest;
using testing_support::LogCount;

// Runs a lightning sky effect and an electric discharge effect one update at a time and checks
// what they play and draw. The lightning tests feed key states through a scripted input, then call
// the effect's Update, and judge a flash by its timer returning to zero and by the logged sounds.
// The sequence test sets the timer directly instead and compares the recorded draws with a
// formula. The discharge tests need a running state, from the State attribute or Start, before an
// update can fire bolts.
constexpr const char* kSky =
    R"(<BaseProperties Time1="5" Time2="5" Alpha1="0.8" Alpha2="0.8"/>)"
    R"(<Obj Model="Sky" Type="overlay"/><Obj Model="Bolt1" IsMoln="1"/><Obj Model="Bolt2"/>)"
    R"(<Obj Model="Bolt3" Alpha="0.5" IsMoln="1"/>)";
constexpr const char* kThunder = R"(<Sound File="thunder_1"/><Sound File="thunder_2"/>)";

class LightningTest : public SkyEffectsTest {
protected:
    // The base setup runs before the input is looked up. The assert matters because a fatal
    // failure in SetUp skips the test body, so Key never runs with a null input.
    void SetUp() override {
        SkyEffectsTest::SetUp();
        input = qmxnull::GetScriptedInput(data.core.GetInputSystem());
        ASSERT_NE(input, nullptr);
    }
    // Which of the two sounds a flash plays is random, so tests count both together.
    int Thunder() const { return Plays(L"thunder_1") + Plays(L"thunder_2"); }
    // The L key pressed or released, as the next frame sees it.
    void Key(bool down) {
        if (down)
            input->PressKey(CROMolnia::kFlashKey);
        else
            input->ReleaseKey(CROMolnia::kFlashKey);
        // The input system has to be updated after each change and before the effect's Update, or
        // the effect would still see the previous key state.
        data.core.GetInputSystem()->Update();
    }
    qmxnull::CScriptedInput* input = nullptr;
};

TEST_F(LightningTest, TheLKeyFlashesOnlyWithSounds) {
    auto silent = LoadEffect<CROMolnia>("", kSky);
    auto loud = LoadEffect<CROMolnia>("", std::string(kSky) + kThunder);
    silent->SetTimer(0.5f);
    loud->SetTimer(0.5f);
    // Both key states pass before either effect is updated, so the effects meet just the release.
    // That is enough for a flash: the release triggers it, not the press.
    Key(true);
    Key(false);
    silent->Update(0.1f);
    loud->Update(0.1f);
    EXPECT_FLOAT_EQ(silent->GetTimer(), 0.6f) << "no sounds: the key does nothing";
    // A flash sets the timer to exactly 0; the 0.1 of that update is not carried over.
    EXPECT_EQ(loud->GetTimer(), 0.0f) << "a flash";
    EXPECT_EQ(Thunder(), 1);
    // Each press and release flashes again with a sound drawn afresh.
    for (int i = 0; i < 6; ++i) {
        Key(true);
        loud->Update(0.1f);
        EXPECT_FLOAT_EQ(loud->GetTimer(), 0.1f) << "held: no flash yet";
        Key(false);
        loud->Update(0.1f);
        EXPECT_EQ(loud->GetTimer(), 0.0f);
    }
    // One flash before the loop and six within it.
    EXPECT_EQ(Thunder(), 7);
    EXPECT_GT(Plays(L"thunder_1"), 0);
    EXPECT_GT(Plays(L"thunder_2"), 0);
    // Without the key the flash waits for its time.
    data.core.GetInputSystem()->Update();
    // The extra input update above lets the release pass, otherwise this call would flash again.
    // Time1 and Time2 are both 5, which fixes the wait: 4.9 is still short of it, and 4.9 + 0.2 =
    // 5.1 passes it and restarts the timer from 0.
    loud->Update(4.9f);
    EXPECT_FLOAT_EQ(loud->GetTimer(), 4.9f);
    loud->Update(0.2f);
    EXPECT_EQ(loud->GetTimer(), 0.0f);
}

TEST_F(LightningTest, AnEleventhObjOrSoundIsIgnored) {
    std::string children;
    for (int i = 0; i < 11; ++i)
        children += R"(<Obj Model="Bolt1"/><Sound File="thunder_)" + std::to_string(i) + "\"/>";
    // This model cannot be loaded, but all ten slots are taken by now, so it changes nothing.
    children += R"(<Obj Model="Nope"/>)";
    auto molnia = LoadEffect<CROMolnia>("", children);
    EXPECT_EQ(molnia->GetModelCount(), CROMolnia::kMaxModels);
    EXPECT_EQ(molnia->GetSoundCount(), CROMolnia::kMaxSounds);
    // Sounds are numbered from 0, so thunder_9 is the tenth and last one kept; thunder_10 is
    // dropped.
    EXPECT_EQ(molnia->GetSound(9), L"thunder_9");
    std::vector<std::wstring> names;
    molnia->GetModelNames(names);
    EXPECT_EQ(names.size(), 10u);
    auto holes = LoadEffect<CROMolnia>("", R"(<Obj Model="Nope"/><Obj Model="Sky"/>)");
    EXPECT_EQ(holes->GetModelCount(), 2) << "a failed model keeps its slot";
    EXPECT_EQ(holes->GetModel(0), nullptr);
    // The vector still holds ten names from the call above, so the comparison also shows that the
    // call replaces old contents. The empty slot 0 gives no name.
    holes->GetModelNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"Sky"});
}

TEST_F(LightningTest, TheFlashSequenceStepByStep) {
    auto molnia = LoadEffect<CROMolnia>("", kSky);
    // Alpha1 equals Alpha2, so the intensity is 0.8 whatever random number is drawn, and the
    // expected alphas below can be exact.
    const float intensity = molnia->GetIntensity();
    ASSERT_FLOAT_EQ(intensity, 0.8f);
    // A parabola over the first 0.43 seconds: zero at both ends and 1 in the middle. Slot 3 gets
    // twice the value, capped at 1. At t = 0.3 the curve gives about 0.844, so slots 0 to 2 draw
    // at 0.844 * 0.8 = 0.675 and slot 3 at 0.5 * 1 * 0.8 = 0.4.
    const auto rise = [](float t, int slot) {
        const float e = t / 0.43f;
        return std::min(4.0f * e * (1.0f - e) * (slot == 3 ? 2.0f : 1.0f), 1.0f);
    };
    const float alphas[] = {1.0f, 1.0f, 1.0f, 0.5f};
    const struct {
        float t;
        std::vector<std::wstring> drawn;
    } steps[] = {
        {0.1f, {L"Sky", L"Bolt1", L"Bolt2", L"Bolt3", L"Sky", L"Bolt1", L"Bolt2", L"Bolt3"}},
        {0.3f, {L"Sky", L"Bolt1", L"Bolt2", L"Bolt3"}},
        {0.43f, {}},
        {0.5f, {L"Sky", L"Bolt1", L"Bolt2", L"Bolt3"}},
        {0.57f, {}},
        {0.7f, {L"Bolt1", L"Bolt3"}},
        {0.9f, {}},
    };
    for (const auto& step : steps) {
        molnia->SetTimer(step.t);
        const std::vector<qmxnull::SDrawRecord> draws = Draws(*molnia);
        std::vector<std::wstring> names;
        for (const qmxnull::SDrawRecord& draw : draws)
            names.push_back(draw.what);
        EXPECT_EQ(names, step.drawn) << step.t;
        // The name check above does not stop the test, so the size is tested again before indexing
        // the draws.
        if (step.t == 0.3f && draws.size() == 4u) {
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(draws[static_cast<size_t>(i)].alpha,
                            alphas[i] * rise(0.3f, i) * intensity, 1e-4f)
                    << i;
        }
        if (step.t == 0.7f && draws.size() == 2u) {
            // The last phase draws just the two models marked IsMoln and fades over 0.23 seconds
            // from 0.57. For Bolt3 at 0.7 that is its own alpha 0.5, the phase's 0.5, 1 - 0.13 /
            // 0.23 = 0.435 and the intensity 0.8, about 0.087.
            EXPECT_NEAR(draws[1].alpha, 0.5f * 0.5f * (1.0f - 0.13f / 0.23f) * intensity, 1e-4f);
        }
    }
}

constexpr const char* kSparks = R"(<Molniya NameModel="Spark1"/><Zasvet NameModel="Glow" )"
                                R"(CountRender="3"/><Molniya NameModel="Spark2"/>)";

class DischargeTest : public SkyEffectsTest {};

// At koef_rand 0 both bolts fire in each of the five updates, hence 10 plays; at 1 and above none
// fire and the glow stays dark too. The glow is drawn CountRender times at its place between the
// bolts.
TEST_F(DischargeTest, KoefRandDecidesHowOftenBoltsFire) {
    const struct {
        const char* koef;
        int plays;
        std::vector<std::wstring> drawn;
    } cases[] = {
        {"1", 0, {}},
        {"0", 10, {L"Spark1", L"Glow", L"Glow", L"Glow", L"Spark2"}},
        {"1.5", 0, {}},
    };
    for (const auto& c : cases) {
        // The sound log is shared by the cases, so it is emptied before each one to keep the
        // counts apart.
        qmxsound::SoundLog().ClearEntries();
        auto sparks = LoadEffect<CMolniiElektr>(
            std::string(R"(State="1" NameSound="spark_zap" koef_rand=")") + c.koef + "\"", kSparks);
        for (int i = 0; i < 5; ++i)
            sparks->Update(0.1f);
        EXPECT_EQ(Plays(L"spark_zap"), c.plays) << c.koef;
        EXPECT_EQ(DrawnNames(*sparks), c.drawn) << c.koef;
    }
}

TEST_F(DischargeTest, ABoltFadesAndTheGlowFollows) {
    auto sparks =
        LoadEffect<CMolniiElektr>(R"(koef_rand="0" speed_unv="2" speed_unv_zasv="4")", kSparks);
    EXPECT_EQ(sparks->GetState(), 0);
    sparks->Update(0.1f);
    EXPECT_TRUE(DrawnNames(*sparks).empty()) << "dark until started";
    sparks->Start(false);
    sparks->Update(0.1f);
    ASSERT_EQ(sparks->GetElements().size(), 3u);
    // The glow's element in the list is a marker that fixes when it is drawn; its model is reached
    // through GetGlow.
    EXPECT_EQ(sparks->GetElements()[1].glowMarker, 1);
    EXPECT_FLOAT_EQ(sparks->GetElements()[0].alpha, 1.0f);
    EXPECT_TRUE(sparks->IsGlowActive());
    sparks->SetAlpha(2.0f);
    EXPECT_EQ(sparks->GetAlpha(), 1.0f);
    // SetAlpha reaches the submesh at once, without another Update: the bolt's 1.0 times 0.5.
    sparks->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(sparks->GetElements()[0].model->GetMesh()->GetSubMesh(0)->GetAlpha(), 0.5f);
    // Stopping takes effect without an Update: the glow and the bolts go dark immediately.
    sparks->Stop(0);
    EXPECT_EQ(sparks->GetState(), 0);
    EXPECT_FALSE(sparks->IsGlowActive());
    EXPECT_EQ(sparks->GetElements()[0].active, 0);
    EXPECT_TRUE(DrawnNames(*sparks).empty());
    std::vector<std::wstring> names;
    sparks->GetModelNames(names);
    // Names list the bolts first and the glow last, unlike the draw order.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Spark1", L"Spark2", L"Glow"}));
}

TEST_F(DischargeTest, AFailedGlowKeepsItsPlaceButDrawsNothing) {
    auto sparks = LoadEffect<CMolniiElektr>(
        R"(State="1" koef_rand="0")",
        R"(<Molniya NameModel="Spark1"/><Zasvet NameModel="Nope"/><Molniya NameModel="Gone"/>)"
        R"(<molniya NameModel="Spark2"/>)");
    // A bolt that fails to load leaves no element, while a failed glow still leaves its marker, so
    // code using GetGlow must expect null.
    ASSERT_EQ(sparks->GetElements().size(), 2u) << "the failed bolt and the lower-case tag drop";
    EXPECT_EQ(sparks->GetElements()[1].glowMarker, 1);
    EXPECT_EQ(sparks->GetGlow(), nullptr);
    sparks->Update(0.1f);
    EXPECT_EQ(DrawnNames(*sparks), std::vector<std::wstring>{L"Spark1"});
    CMolniiElektr none(&data.core);
    EXPECT_NE(none.Load(nullptr, sky_effects_test::kSkyModelFile, 0, 0), 0);
    EXPECT_EQ(LogCount(L"Null xml element."), 1);
}

}  // namespace lightning_test
