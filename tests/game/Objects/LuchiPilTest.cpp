// Ray dust: the level that stays or wanders to random targets at its speed, the dust layers'
// scrolling, the draw list of the rays and their dust passes, and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LightEffectsFixture.h"
#include "Objects/LuchiPil.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"

namespace luchi_pil_test {

using light_effects_test::LightEffectsTest;
using testing_support::LogCount;

// Updates the ray dust effect in small time steps and checks its brightness level, the scrolling
// of its dust layers and the draws it records. Each update can move the level towards a target and
// shifts the layers' texture offsets; rendering then draws the rays once and repeats them per
// layer with that layer's matrix on texture stage 1. The three shared layers scroll forwards,
// stand still and scroll backwards.
constexpr const char* kLayers =
    R"(<Pil du="0.25" su="2" sv="3" Speed="0.5"/><Pil Speed="0"/><Pil Speed="-0.3"/>)";

class LuchiPilTest : public LightEffectsTest {
protected:
    std::unique_ptr<CLuchiPil> Rays(const std::string& luchi, const std::string& layers = kLayers) {
        return LoadEffect<CLuchiPil>(R"(NameModel="Rays" TexturePil="green.png")", layers + luchi);
    }
};

TEST_F(LuchiPilTest, EqualLevelsOrEqualTimesKeepTheLevelAndOnlyDustMoves) {
    // The level wanders when both the time range and the alpha range have some width. Fifty
    // updates make 5 seconds, longer than the largest MaxDTime here, so a wandering level would
    // have had time to change.
    for (const char* luchi :
         {R"(<Luchi MinDTime="1" MaxDTime="2" MinAlpha="0.4" MaxAlpha="0.4"/>)",
          R"(<Luchi MinDTime="1" MaxDTime="1" MinAlpha="0.2" MaxAlpha="0.6"/>)", ""}) {
        SCOPED_TRACE(luchi);
        auto rays = Rays(luchi);
        const float level = rays->GetCurrent();
        EXPECT_FLOAT_EQ(level, 1.0f) << "the part's own diffuse alpha";
        for (int i = 0; i < 50; ++i)
            rays->Update(0.1f);
        EXPECT_FLOAT_EQ(rays->GetCurrent(), level);
        EXPECT_NE(rays->GetLayers()[0].VOffset, 0.0f);
    }
}

TEST_F(LuchiPilTest, TheLevelMovesAtItsSpeedToARandomTargetAndHolds) {
    auto rays =
        Rays(R"(<Luchi MinDTime="100" MaxDTime="200" MinAlpha="0.2" MaxAlpha="0.6" Speed="0.5"/>)");
    rays->Update(0.1f);
    const float target = rays->GetTarget();
    EXPECT_GE(target, 0.2f);
    EXPECT_LE(target, 0.6f);
    EXPECT_EQ(rays->GetDirection(), -1.0f) << "the first update picks a target";
    // The same update that picks the target also takes the first step: 1.0 - 0.5 * 0.1 = 0.95. The
    // direction is -1 because any target up to 0.6 lies below the starting 1.0.
    EXPECT_FLOAT_EQ(rays->GetCurrent(), 0.95f);
    EXPECT_GE(rays->GetNextChange(), 100.0f);
    // At most 0.75 is left to go, which takes 1.5 seconds at speed 0.5, so 3 seconds are ample.
    // The level must land on the target without overshooting, and the long MinDTime keeps a new
    // target from being picked meanwhile.
    for (int i = 0; i < 30; ++i)
        rays->Update(0.1f);
    EXPECT_FLOAT_EQ(rays->GetCurrent(), target);
    EXPECT_EQ(rays->GetDirection(), 0.0f);
    EXPECT_FLOAT_EQ(rays->GetMesh()->GetD3DMaterial(0).diffuse.a, target);
    rays->SetAlpha(0.5f);
    // The material alpha is the effect's alpha times the current level, written by SetAlpha itself
    // with no Update between.
    EXPECT_FLOAT_EQ(rays->GetMesh()->GetD3DMaterial(0).diffuse.a, 0.5f * target);
    EXPECT_FLOAT_EQ(rays->GetMesh()->GetD3DMaterial(0).ambient.a, 0.5f * target);
    rays->SetAlpha(3.0f);
    EXPECT_EQ(rays->GetAlpha(), 1.0f);
}

TEST_F(LuchiPilTest, LayersScrollWrapOrStay) {
    auto rays = Rays("");
    ASSERT_EQ(rays->GetLayers().size(), 3u);
    for (int i = 0; i < 30; ++i)
        rays->Update(0.1f);
    const SDustLayer& moving = rays->GetLayers()[0];
    // Speed is subtracted: 3 seconds at 0.5 give -1.5, and wrapping leaves the fraction -0.5.
    EXPECT_NEAR(moving.VOffset, -0.5f, 1e-4f) << "-1.5 wrapped";
    EXPECT_FLOAT_EQ(moving.TextureMatrix.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(moving.TextureMatrix.m[1][1], 3.0f);
    // The third row holds the shift: du across and the scrolling offset down, while su and sv
    // scale on the diagonal.
    EXPECT_FLOAT_EQ(moving.TextureMatrix.m[2][0], 0.25f);
    EXPECT_FLOAT_EQ(moving.TextureMatrix.m[2][1], moving.VOffset);
    EXPECT_EQ(rays->GetLayers()[1].VOffset, 0.0f);
    EXPECT_NEAR(rays->GetLayers()[2].VOffset, 0.9f, 1e-4f);
    for (int i = 0; i < 100; ++i)
        rays->Update(0.1f);
    // A negative speed counts upwards, 13 seconds * 0.3 = 3.9, and is not wrapped. The tolerance
    // is wider because rounding adds up over 130 steps.
    EXPECT_NEAR(rays->GetLayers()[2].VOffset, 3.9f, 1e-3f) << "grows, unwrapped";
}

TEST_F(LuchiPilTest, TheRaysOnceThenOneDustPassPerLayer) {
    auto rays = Rays("");
    rays->Update(0.4f);
    const auto draws = Draws(*rays);
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].what, L"Rays");
    EXPECT_EQ(draws[0].texCoordIndex1, 0u);
    // Draw 0 is the rays themselves, so dust draw i belongs to layer i - 1.
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].what, L"Rays");
        EXPECT_EQ(draws[i].texture, draws[0].texture) << "the rays' own texture stays";
        EXPECT_EQ(draws[i].texture1, L"green.png");
        EXPECT_EQ(draws[i].setting, L"MT_LUCHI_PIL");
        EXPECT_EQ(draws[i].texCoordIndex1, CLuchiPil::kCameraSpacePosition);
        EXPECT_EQ(draws[i].textureTransformFlags1, 2u);
        EXPECT_FLOAT_EQ(draws[i].textureTransform1.m[2][1],
                        rays->GetLayers()[i - 1].TextureMatrix.m[2][1]);
    }
    const qmxcore::CRenderSystem* render = data.core.GetRenderSystem();
    // Rendering must put stage 1 back to its own coordinate set with no transform, or whatever is
    // drawn next would inherit the dust's generated coordinates.
    EXPECT_EQ(render->GetTextureStageState(1, qmxcore::kTssTexCoordIndex), 1u);
    EXPECT_EQ(render->GetTextureStageState(1, qmxcore::kTssTextureTransformFlags), 0u);
}

TEST_F(LuchiPilTest, FailuresAndTheirMessages) {
    int result = 0;
    auto unnamed = LoadEffect<CLuchiPil>(R"(TexturePil="green.png")", "", &result);
    EXPECT_EQ(result, static_cast<int>(0x80004005u));
    EXPECT_EQ(LogCount(L"No find attribute  NameModel"), 1);
    auto missing = LoadEffect<CLuchiPil>(R"(NameModel="Nowhere")", kLayers, &result);
    // A model that cannot be loaded still gives result 0 and just leaves a log message, unlike a
    // missing NameModel attribute. Update and Render must therefore cope with having no model.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(LogCount(L"Load luchi model."), 1);
    missing->Update(1.0f);
    EXPECT_TRUE(Draws(*missing).empty());
}

}  // namespace luchi_pil_test
