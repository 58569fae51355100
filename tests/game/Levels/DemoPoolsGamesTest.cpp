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
#include "qmxcore/WideText.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "support/PictureBox.h"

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

// Design-space boxes of the balance's pieces: a weighing is remembered by the stone's place and
// look, so no piece at rest may hide another, and a piece on a pan keeps its own place there.
testing_support::SScreenBox BoxOf(const qmxgame::CBaseObject* model) {
    testing_support::SScreenBox box{};
    EXPECT_TRUE(testing_support::PictureBoxOf(model, 1280.0f, 960.0f, 0.0f, box));
    return box;
}

float Overlap(const testing_support::SScreenBox& a, const testing_support::SScreenBox& b) {
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

float Area(const testing_support::SScreenBox& a) {
    return (a.right - a.left) * (a.bottom - a.top);
}

TEST_F(DemoPoolsGames, TheBalancesPiecesStandApartAtHomeAndOnThePans) {
    CLevel_41_MG25 balance(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(balance, L"Data\\Level\\Back_41_MG25.xml"));
    std::vector<testing_support::SScreenBox> home;
    for (int i = 1; i <= CLevel_41_MG25::kWeights; ++i)
        home.push_back(BoxOf(balance.Weight(i).Model));
    for (int n = 1; n <= CLevel_41_MG25::kMinerals; ++n)
        home.push_back(BoxOf(balance.Mineral(n).Model));
    for (size_t a = 0; a < home.size(); ++a)
        for (size_t b = a + 1; b < home.size(); ++b)
            EXPECT_EQ(Overlap(home[a], home[b]), 0.0f) << "pieces " << a + 1 << " and " << b + 1;
    // On the left pan no two weights cover each other.
    for (int i = 1; i <= CLevel_41_MG25::kWeights; ++i)
        for (int j = i + 1; j <= CLevel_41_MG25::kWeights; ++j)
            EXPECT_EQ(
                Overlap(BoxOf(balance.Weight(i).OnPanModel), BoxOf(balance.Weight(j).OnPanModel)),
                0.0f)
                << "weights " << i << " and " << j;
    // All ten stones on the right pan: each shows at least two thirds of itself past the
    // stones drawn in front of it (a higher number is drawn later).
    for (int n = 1; n <= CLevel_41_MG25::kMinerals; ++n) {
        const testing_support::SScreenBox own = BoxOf(balance.Mineral(n).OnPanModel);
        float covered = 0.0f;
        for (int m = n + 1; m <= CLevel_41_MG25::kMinerals; ++m)
            covered += Overlap(own, BoxOf(balance.Mineral(m).OnPanModel));
        EXPECT_LT(covered, Area(own) / 3.0f) << "stone " << n;
    }
    // The beam tipped full: its shadows and the pans' swing on the rock behind, above every
    // piece at home on the counter (a tilted bar reaches half its width times the sine).
    float counter = 960.0f;
    for (const testing_support::SScreenBox& box : home)
        counter = std::min(counter, box.top);
    balance.OnAction(L"a_activate_minigame_b41mg25", 0);
    Click(balance, balance.Weight(7).HitMesh->GetPosition3D());
    Wait(balance, 6.0f);
    ASSERT_NEAR(balance.Beam().Angle, SBalanceBeam::kTilt, 0.01f);
    for (const wchar_t* name : {L"S_TenPerekl_01", L"S_TenPerekl_02", L"S_TenChashaL_01",
                                L"S_TenChashaL_02", L"S_TenChashaR_01", L"S_TenChashaR_02"}) {
        const testing_support::SScreenBox box = BoxOf(balance.GetObject(name));
        const bool bar = std::wstring(name).find(L"Perekl") != std::wstring::npos;
        const float swing =
            bar ? (box.right - box.left) / 2.0f * std::sin(SBalanceBeam::kTilt) : 0.0f;
        EXPECT_LT(box.bottom + swing, counter) << qmxcore::ToUtf8(name);
    }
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

// The first pool's second look of a filled place lies on the set coin itself: beside it, it
// read as a stray faded copy of the coin on the rim.
TEST_F(DemoPoolsGames, TheFirstPoolsCoinGleamsLieOnTheirPlaces) {
    CLevel_32_MG1 pool(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(pool, L"Data\\Level\\Back_32_MG1.xml"));
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        qmxgame::CStaticObject3D* place =
            pool.GetStaticObject(qmxcore::FormatWide(L"S_MonetaPlace_%.2d", k));
        qmxgame::CStaticObject3D* gleam =
            pool.GetStaticObject(qmxcore::FormatWide(L"A_OtrajenieMonet_%.2d", k));
        ASSERT_NE(place, nullptr);
        ASSERT_NE(gleam, nullptr);
        const Vec3 apart = gleam->GetPosition3D() - place->GetPosition3D();
        EXPECT_LT(std::hypot(apart.x, apart.z), 4.0f) << apart.x << "," << apart.z;
    }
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
