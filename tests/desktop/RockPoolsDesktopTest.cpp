// The rock pools' four games drawn through the OpenGL device and read back, each scene loaded
// from the demo's data and driven by SDL's own mouse events on the driven clock: the balance
// tipped with a weight on its pan, each pool right after a push has cleared a coin, the pile
// pushed off the key, and each pool's water inside the screen at 1280 x 800 and 1024 x 768.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <type_traits>

#include "ChangedBox.h"
#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "Levels/Level_41_MG25.h"
#include "Levels/Level_48_1.h"
#include "PanelDesktopScreen.h"
#include "PuzzleSceneDesktop.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace rock_pools_desktop_test {

using namespace panel_desktop;

struct SPixel {
    int x;
    int y;
};

// A scene point's window pixel on the 1280 x 960 window.
SPixel PoolsPixel(const qmxmath::Vec3& at) {
    return {static_cast<int>(std::lround(at.x + 640.0f)),
            static_cast<int>(std::lround(480.0f - at.z))};
}
bool Brass(uint32_t c) {
    return Red(c) > 150 && Green(c) > 110 && Blue(c) < Red(c) - 70;
}
// The coins' gold, darker at their middle.
bool Gold(uint32_t c) {
    return Red(c) > 170 && Green(c) > 130 && Blue(c) < 110;
}
// Any pixel of a square round (x, y) that passes.
template <class TTest>
bool AnyNear(const qmxsdl::SFrameImage& frame, SPixel at, int half, TTest test) {
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
            if (test(frame.At(at.x + dx, at.y + dy)))
                return true;
    return false;
}

// One game of the pools on a 1280 x 960 window, entered as the chapter enters it, the
// pointer placed by window pixels.
template <class TScene>
class PoolsGameDesktop : public desktoptest::CPuzzleSceneDesktop<TScene> {
protected:
    using Base = desktoptest::CPuzzleSceneDesktop<TScene>;
    void Open(const std::wstring& file) {
        qmxcore::SeedRandom(61);
        ASSERT_NO_FATAL_FAILURE(Base::Open(file));
    }
    void Step(SPixel at, char mouse = '-') { Base::Step(at.x, at.y, mouse); }
    void Click(SPixel at) { Base::Click(at.x, at.y); }
    void Rest(int frames) { Base::Rest(frames, 1200, 40); }
    // What covers a scene point pushed 12 pixels away from it, until nothing does; sideways
    // only when `sideways`. The count of pushes.
    template <class TItem>
    int PushAsideFrom(std::span<const TItem> items, const qmxmath::Vec3& at, bool sideways) {
        int pushes = 0;
        for (; pushes < 40 && Covering(items, at) != nullptr; ++pushes) {
            const TItem& cover = *Covering(items, at);
            float dx = cover.Position.x - at.x;
            float dz = sideways ? 0.0f : cover.Position.z - at.z;
            const float length = std::sqrt(dx * dx + dz * dz);
            dx = length < 1.0f ? 1.0f : dx / length;
            dz = length < 1.0f ? 0.0f : dz / length;
            const SPixel from = PoolsPixel(at);
            const SPixel to{from.x + static_cast<int>(std::lround(12.0f * dx)),
                            from.y - static_cast<int>(std::lround(12.0f * dz))};
            Step(from);
            if (Covering(items, at) == nullptr)
                continue;
            Step(from, 'd');
            Step(to);
            Step(to, 'u');
            Rest(8);
        }
        return pushes;
    }
    template <class TItem>
    static const TItem* Covering(std::span<const TItem> items, const qmxmath::Vec3& at) {
        for (const TItem& item : items)
            if (item.HitMesh != nullptr && item.HitMesh->PickOrthoPointY(at))
                return &item;
        return nullptr;
    }

    // Pushes off the first coin; then, right after the last push, the coin shows where rubbish
    // lay and something still slides.
    void ExpectACoinCleared(const char* before, const char* after) {
        const SCoin& coin = this->scene.Coin(1);
        const qmxmath::Vec3 at = coin.HitMesh->GetPosition3D();
        const SPixel pixel = PoolsPixel(at);
        const qmxsdl::SFrameImage covered = this->Shot(before);
        EXPECT_FALSE(AnyNear(covered, pixel, 2, Gold)) << std::hex << covered.At(pixel.x, pixel.y);
        const std::span<const SFloatingItem> items(TScene::FloatingItems);
        EXPECT_GT(PushAsideFrom(items, at, false), 0);
        const qmxsdl::SFrameImage frame = this->Shot(after);
        EXPECT_TRUE(AnyNear(frame, pixel, 2, Gold)) << std::hex << frame.At(pixel.x, pixel.y);
        bool sliding = false;
        for (const SFloatingItem& item : items)
            sliding = sliding || LengthSq(item.Velocity) > 1.0f;
        EXPECT_TRUE(sliding);
    }
    // The cleared coin taken and carried: it is drawn under the pointer, no longer on the
    // bottom.
    void ExpectTheCoinCarried(const char* shot) {
        const SCoin& coin = this->scene.Coin(1);
        const SPixel from = PoolsPixel(coin.HitMesh->GetPosition3D());
        const SPixel to{from.x + 90, from.y - 60};
        Rest(40);
        Step(from);
        Step(from, 'd');
        ASSERT_EQ(coin.State, 5) << "taken";
        for (int frame = 0; frame < 5; ++frame)
            Step(to);
        const qmxsdl::SFrameImage frame = this->Shot(shot);
        EXPECT_TRUE(AnyNear(frame, to, 3, Gold)) << std::hex << frame.At(to.x, to.y);
        EXPECT_FALSE(AnyNear(frame, from, 2, Gold)) << std::hex << frame.At(from.x, from.y);
    }
};

using BalanceDesktop = PoolsGameDesktop<CLevel_41_MG25>;
using WestPoolDesktop = PoolsGameDesktop<CLevel_32_MG1>;
using EastPoolDesktop = PoolsGameDesktop<CLevel_33_MG1>;
using PileDesktop = PoolsGameDesktop<CLevel_48_1>;

TEST_F(BalanceDesktop, AWeightOnItsPanTipsTheBeam) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_41_MG25.xml"));
    for (const float mass : CLevel_41_MG25::kWeightMasses) {
        const int m = static_cast<int>(mass);
        Hide(qmxcore::FormatWide(L"S_Girya_%d", m));
        Hide(qmxcore::FormatWide(L"S_TenGiri_%d", m));
        Hide(qmxcore::FormatWide(L"S_GiryaPlace_%d", m));
    }
    for (int n = 1; n <= CLevel_41_MG25::kMinerals; ++n) {
        Hide(qmxcore::FormatWide(L"S_Kamen_%.2d", n));
        Hide(qmxcore::FormatWide(L"S_TenKamen_%.2d", n));
        Hide(qmxcore::FormatWide(L"S_KamenChasha_%.2d", n));
    }
    Hide(L"S_MebelLeft");
    Hide(L"S_MebelRight");
    scene.OnAction(L"a_activate_minigame_b41mg25", 0);
    const SBalanceWeight& weight = scene.Weight(7);  // the 20
    const SPixel home = PoolsPixel(weight.HitMesh->GetPosition3D());
    const qmxsdl::SFrameImage before = Shot("rock_pools_balance_level");
    Click(home);
    Rest(60);
    ASSERT_EQ(weight.State, 1);
    ASSERT_GT(scene.Beam().Angle, 0.1f);
    const qmxsdl::SFrameImage frame = Shot("rock_pools_balance_tipped");
    // The weight stands on the sunken left pan and no longer at home.
    const SPixel onPan = PoolsPixel(weight.OnPanModel->GetPosition3D());
    EXPECT_GT(onPan.y, 342 + 20) << "the left pan went down";
    EXPECT_TRUE(AnyNear(frame, onPan, 4, Brass)) << std::hex << frame.At(onPan.x, onPan.y);
    EXPECT_TRUE(AnyNear(before, home, 4, Brass)) << std::hex << before.At(home.x, home.y);
    EXPECT_FALSE(AnyNear(frame, home, 4, Brass)) << std::hex << frame.At(home.x, home.y);
    // The beam's ends follow the pans: its left end low, its right end high.
    const float lift = 200.0f * std::sin(scene.Beam().Angle);
    const auto beamAt = [&](int x, float dy) {
        return SPixel{x, static_cast<int>(std::lround(258.0f + dy))};
    };
    EXPECT_TRUE(AnyNear(frame, beamAt(440, lift), 4, Brass)) << "left end";
    EXPECT_TRUE(AnyNear(frame, beamAt(840, -lift), 4, Brass)) << "right end";
    EXPECT_FALSE(AnyNear(before, beamAt(440, lift), 4, Brass));
}

TEST_F(WestPoolDesktop, APushClearsACoin) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_32_MG1.xml"));
    ExpectACoinCleared("rock_pools_west_covered", "rock_pools_west_pushed");
    ExpectTheCoinCarried("rock_pools_west_carried");
}

TEST_F(EastPoolDesktop, APushClearsACoin) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_33_MG1.xml"));
    for (int n = 1; n <= CPondLevel::kCoins; ++n)
        Hide(qmxcore::FormatWide(L"SF_B33MGMoneta%d", n));
    ExpectACoinCleared("rock_pools_east_covered", "rock_pools_east_pushed");
    ExpectTheCoinCarried("rock_pools_east_carried");
}

TEST_F(PileDesktop, ThePilePushedOffTheKey) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_48_1.xml"));
    const qmxsdl::SFrameImage before = Shot("rock_pools_pile_heaped");
    // The key's points the level tests.
    const std::span<const qmxmath::Vec3> points = CLevel_48_1::KeyPoints();
    const std::span<const SPushedItem> items(CLevel_48_1::FloatingItems);
    for (int round = 0; round < 4 && scene.IsFinished() == 0; ++round)
        for (const qmxmath::Vec3& point : points)
            if (scene.IsFinished() == 0)
                PushAsideFrom(items, point, true);
    ASSERT_EQ(scene.IsFinished(), 1);
    Rest(30);
    const qmxsdl::SFrameImage frame = Shot("rock_pools_pile_key_free");
    // The key's shaft shows at the middle points; under the heap it did not.
    int bare = 0;
    for (const qmxmath::Vec3& point : points) {
        const SPixel pixel = PoolsPixel(point);
        bare += AnyNear(frame, pixel, 2, Brass) ? 1 : 0;
        EXPECT_FALSE(AnyNear(before, pixel, 1, Brass)) << pixel.x << "," << pixel.y;
    }
    EXPECT_GE(bare, 3);
}

// The pool's water as drawn, its shallows or its deep middle; the rock round it is grey.
bool Water(uint32_t c) {
    return Blue(c) > Red(c) + 40;
}

template <class TScene, int W, int H>
class CPoolOnScreen : public desktoptest::CPuzzleSceneDesktop<TScene> {
public:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;

protected:
    CPoolOnScreen() : desktoptest::CPuzzleSceneDesktop<TScene>(W, H) {}
};

struct SPoolNames {
    template <class T>
    static std::string GetName(int) {
        return std::string(std::is_same_v<typename T::Scene, CLevel_32_MG1> ? "West" : "East") +
               std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};

template <class T>
class PoolWaterDesktop : public T {};

template <class TScene, int W, int H>
struct SPoolCase : CPoolOnScreen<TScene, W, H> {
    using Scene = TScene;
};
using PoolScreens =
    ::testing::Types<SPoolCase<CLevel_32_MG1, 1280, 800>, SPoolCase<CLevel_32_MG1, 1024, 768>,
                     SPoolCase<CLevel_33_MG1, 1280, 800>, SPoolCase<CLevel_33_MG1, 1024, 768>>;
TYPED_TEST_SUITE(PoolWaterDesktop, PoolScreens, SPoolNames);

// All the water things float on lies inside the screen: across the pool's middle rows rock
// shows between each side of the screen and the water, and the water in between.
TYPED_TEST(PoolWaterDesktop, ThePoolsWaterLiesInsideTheScreen) {
    LW_REQUIRE_DISPLAY();
    const bool west = std::is_same_v<typename TypeParam::Scene, CLevel_32_MG1>;
    ASSERT_NO_FATAL_FAILURE(this->Open(west ? L"Back_32_MG1.xml" : L"Back_33_MG1.xml"));
    const qmxsdl::SFrameImage frame =
        this->Shot(west ? "rock_pools_west_water" : "rock_pools_east_water");
    const int top = (960 - TypeParam::kHeight) / 2;
    for (const int row : {430, 475, 520}) {
        SCOPED_TRACE(row);
        const int y = row - top;
        // The water's first and last columns on the row, in window pixels.
        int first = -1;
        int last = -1;
        for (int x = 0; x < TypeParam::kWidth; ++x) {
            if (!Water(frame.At(x, y)))
                continue;
            if (first < 0)
                first = x;
            last = x;
        }
        ASSERT_GE(first, 0) << "no water on the row";
        EXPECT_GT(first, 4) << "the water runs off the screen's left side";
        EXPECT_LT(last, TypeParam::kWidth - 5) << "the water runs off the screen's right side";
    }
}

// The grate of the way out lies whole on the screen and on the rock beside the pool, clear of
// its edge: no water under it or close round it.
TYPED_TEST(PoolWaterDesktop, TheWayOutsGrateLiesOnTheRock) {
    LW_REQUIRE_DISPLAY();
    const bool west = std::is_same_v<typename TypeParam::Scene, CLevel_32_MG1>;
    ASSERT_NO_FATAL_FAILURE(this->Open(west ? L"Back_32_MG1.xml" : L"Back_33_MG1.xml"));
    const std::wstring sign = west ? L"S_b32_exit" : L"S_b33_exit";
    const std::wstring picture = sign + L"_picture";
    const qmxsdl::SFrameImage with =
        this->Shot(west ? "rock_pools_west_grate" : "rock_pools_east_grate");
    this->Hide(picture);
    this->Hide(sign);
    const qmxsdl::SFrameImage without =
        this->Shot(west ? "rock_pools_west_no_grate" : "rock_pools_east_no_grate");
    [[maybe_unused]] const auto [left, top, right, bottom, changed] =
        desktoptest::ChangedBox(with, without);
    ASSERT_GT(right - left, 40) << "the grate drawn";
    EXPECT_GT(left, 0);
    EXPECT_GT(top, 0);
    EXPECT_LT(right, with.width - 1);
    EXPECT_LT(bottom, with.height - 1);
    constexpr int kClear = 8;
    int water = 0;
    for (int y = std::max(0, top - kClear); y <= std::min(with.height - 1, bottom + kClear); ++y)
        for (int x = std::max(0, left - kClear); x <= std::min(with.width - 1, right + kClear); ++x)
            water += Water(without.At(x, y)) ? 1 : 0;
    EXPECT_EQ(water, 0) << "water under or beside the grate at " << left << "," << top << " - "
                        << right << "," << bottom;
}

}  // namespace rock_pools_desktop_test
