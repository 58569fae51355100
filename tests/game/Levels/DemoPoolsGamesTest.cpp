// The rock pools' four game scenes as the demo ships them: each read from Data into its class,
// entered, every part the class binds found, and played by clicks and drags on the scene
// points of its click meshes (a cursor without a camera: the scene point (x, z) is the 2D
// point (x, -z)). The pools' rubbish, pushed hard towards the edge, stays in its pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "DemoSceneFixture.h"
#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "Levels/Level_41_MG25.h"
#include "Levels/Level_48_1.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace demo_pools_games_test {

using qmxmath::Vec3;

// True when the point lies inside the closed outline (X-Z plane).
bool InsideOutline(const std::vector<Vec3>& outline, const Vec3& at) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec3& a = outline[i];
        const Vec3& b = outline[j];
        if ((a.z > at.z) != (b.z > at.z) && at.x < (b.x - a.x) * (at.z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

class DemoPoolsGames : public demo_scene::DemoSceneTest {
public:
    DemoPoolsGames() {
        CurrentUser = SUserInfo();
        qmxcore::SeedRandom(61);
    }
    ~DemoPoolsGames() override { CurrentUser = SUserInfo(); }
};

TEST_F(DemoPoolsGames, TheBalanceTipsAndSettlesLevelWithTheDemoSets) {
    CLevel_41_MG25 balance(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(balance, L"Data\\Level\\Back_41_MG25.xml"));
    const SBalanceBeam& beam = balance.Beam();
    EXPECT_TRUE(beam.Model && beam.Needle && beam.Left.Model && beam.Left.Second &&
                beam.Left.HitMesh && beam.Right.Model && beam.Right.Second && beam.Right.HitMesh);
    for (int i = 1; i <= CLevel_41_MG25::kWeights; ++i) {
        const SBalanceWeight& weight = balance.Weight(i);
        EXPECT_TRUE(weight.Model && weight.OnPanModel && weight.Shadow && weight.HitMesh &&
                    weight.OnPanMesh)
            << "weight " << i;
    }
    for (int n = 1; n <= CLevel_41_MG25::kMinerals; ++n) {
        const SBalanceMineral& stone = balance.Mineral(n);
        EXPECT_TRUE(stone.Model && stone.OnPanModel && stone.Shadow && stone.HitMesh &&
                    stone.OnPanMesh)
            << "stone " << n;
    }
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NE(balance.GetObject(qmxcore::FormatWide(L"A_Kamen_%.2d", k)), nullptr);
        EXPECT_NE(balance.GetObject(qmxcore::FormatWide(L"A_puziriplace_effect%d", k)), nullptr);
    }
    balance.OnAction(L"a_activate_minigame_b41mg25", 0);
    // The weights first: the constant difference tips the beam to its full ten degrees.
    for (const int i : CLevel_41_MG25::kSolutionWeights) {
        Click(balance, balance.Weight(i).HitMesh->GetPosition3D());
        Wait(balance, 0.3f);
    }
    Wait(balance, 6.0f);
    EXPECT_NEAR(beam.Angle, SBalanceBeam::kTilt, 0.01f);
    for (const int n : CLevel_41_MG25::kSolutionMinerals) {
        Click(balance, balance.Mineral(n).HitMesh->GetPosition3D());
        Wait(balance, 0.3f);
    }
    EXPECT_EQ(beam.Right.Mass, 37.0f);
    Wait(balance, 8.0f);
    EXPECT_EQ(balance.IsActive(), 0) << "settled and won";
    EXPECT_NEAR(beam.Angle, 0.0f, 0.01f);
}

// Both pools: every piece bound, the edge read from its model, then every piece dragged hard
// away from the pool's middle; none ends outside the edge.
template <class TPool>
void ExpectRubbishStaysIn(DemoPoolsGames& test, TPool& pool, const std::wstring& path,
                          size_t bound) {
    ASSERT_NO_FATAL_FAILURE(test.Enter(pool, path));
    size_t models = 0;
    for (const SFloatingItem& item : TPool::FloatingItems)
        models += item.Model != nullptr && item.HitMesh != nullptr ? 1 : 0;
    EXPECT_EQ(models, bound);
    for (int n = 1; n <= CPondLevel::kCoins; ++n) {
        EXPECT_TRUE(pool.Coin(n).Model && pool.Coin(n).HitMesh) << "coin " << n;
        EXPECT_NE(pool.Place(n).Model, nullptr) << "place " << n;
    }
    const std::vector<Vec3> outline = pool.BoundaryPoints();
    ASSERT_EQ(outline.size(), 384u);
    Vec3 middle{};
    for (const Vec3& point : outline)
        middle += point * (1.0f / static_cast<float>(outline.size()));
    for (const SFloatingItem& item : TPool::FloatingItems) {
        if (item.Model == nullptr)
            continue;
        const Vec3 at = item.HitMesh->GetPosition3D();
        Vec3 away = at - middle;
        away *= 20.0f / std::max(1.0f, std::sqrt(LengthSq(away)));
        test.Frame(pool, at);
        test.Frame(pool, at, 'd');
        test.Frame(pool, at + away);
        test.Frame(pool, at + away, 'u');
    }
    test.Wait(pool, 4.0f);
    for (const SFloatingItem& item : TPool::FloatingItems) {
        if (item.Model == nullptr)
            continue;
        const Vec3 at = item.Model->GetPosition3D();
        EXPECT_TRUE(InsideOutline(outline, at)) << at.x << "," << at.z;
    }
}

TEST_F(DemoPoolsGames, TheFirstPoolsRubbishStaysInIt) {
    CLevel_32_MG1 pool(&data.core);
    ExpectRubbishStaysIn(*this, pool, L"Data\\Level\\Back_32_MG1.xml", 57u + 6u);
}

TEST_F(DemoPoolsGames, TheSecondPoolsRubbishStaysInIt) {
    CLevel_33_MG1 pool(&data.core);
    ExpectRubbishStaysIn(*this, pool, L"Data\\Level\\Back_33_MG1.xml", 63u + 9u + 1u);
}

// Each pool lets rubbish drift untested in its rectangles (x from, x to, z from, z to); its
// water holds every one of them, so nothing untested crosses the edge.
template <class TPool>
void ExpectSafeRectanglesInTheWater(DemoPoolsGames& test, TPool& pool, const std::wstring& path,
                                    const std::vector<SPondSafeRect>& expected) {
    ASSERT_NO_FATAL_FAILURE(test.Enter(pool, path));
    const std::vector<SPondSafeRect>& rects = pool.Setup().rules.safeRects;
    ASSERT_EQ(rects.size(), expected.size());
    const std::vector<Vec3> outline = pool.BoundaryPoints();
    for (size_t n = 0; n < rects.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(rects[n].minX, expected[n].minX);
        EXPECT_EQ(rects[n].maxX, expected[n].maxX);
        EXPECT_EQ(rects[n].minZ, expected[n].minZ);
        EXPECT_EQ(rects[n].maxZ, expected[n].maxZ);
        for (const float x : {rects[n].minX, rects[n].maxX})
            for (const float z : {rects[n].minZ, rects[n].maxZ})
                EXPECT_TRUE(InsideOutline(outline, Vec3{x, 0.0f, z})) << x << "," << z;
    }
}

TEST_F(DemoPoolsGames, EachPoolsWaterHoldsItsSafeRectangles) {
    {
        CLevel_32_MG1 pool(&data.core);
        ExpectSafeRectanglesInTheWater(*this, pool, L"Data\\Level\\Back_32_MG1.xml",
                                       {{-317.0f, 325.0f, -207.0f, 100.0f}});
    }
    CLevel_33_MG1 pool(&data.core);
    ExpectSafeRectanglesInTheWater(*this, pool, L"Data\\Level\\Back_33_MG1.xml",
                                   {{-345.0f, 302.0f, -320.0f, 9.0f},
                                    {-415.0f, -155.0f, -290.0f, 84.0f},
                                    {302.0f, 470.0f, -178.0f, 190.0f}});
}

TEST_F(DemoPoolsGames, ThePileLiesOverTheKeyAndSkipsApart) {
    CLevel_48_1 pile(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(pile, L"Data\\Level\\Back_48_1.xml"));
    for (const SPushedItem& item : CLevel_48_1::FloatingItems)
        EXPECT_TRUE(item.Model && item.HitMesh);
    Frame(pile, demo_scene::kAway);
    EXPECT_TRUE(pile.KeyCovered());
    EXPECT_EQ(pile.IsFinished(), 0);
    pile.OnAction(L"a_skip", 0);
    Wait(pile, 2.0f);
    EXPECT_FALSE(pile.KeyCovered());
}

}  // namespace demo_pools_games_test
