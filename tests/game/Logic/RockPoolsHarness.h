#pragma once
// The demo's rock pools played by the player's clicks through the episode: its scenes (the
// pools, the fishmonger's balance, the two pools and the pile of flotsam, all levels), loaded
// beside the chapter's, and the player's way through them: into the boathouse and down its
// slipway, each game played by clicks and drags where the scene shows its parts, and the way
// back up.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

#include "DemoChapterHarness.h"
#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "Levels/Level_41_MG25.h"
#include "Levels/Level_48_1.h"
#include "qmxcore/Format.h"
#include "qmxgame/TriangleObject3D.h"

namespace rock_pools {

using demo_chapter::SPoint;

const std::wstring kPools = L"Back_RockPools.xml";
const std::wstring kBalance = L"Back_41_MG25.xml";
const std::wstring kWestPool = L"Back_32_MG1.xml";
const std::wstring kEastPool = L"Back_33_MG1.xml";
const std::wstring kPile = L"Back_48_1.xml";

// The boathouse's slipway; in the pools the way back up and the ways to the four games.
constexpr SPoint kSlipway{600.0f, 670.0f};
constexpr SPoint kPoolsExit{210.0f, 220.0f};
constexpr SPoint kBalanceWay{1010.0f, 260.0f};
constexpr SPoint kWestPoolWay{290.0f, 540.0f};
constexpr SPoint kEastPoolWay{850.0f, 580.0f};
constexpr SPoint kPileWay{550.0f, 670.0f};
// Every game's way back to the pools.
constexpr SPoint kGameExit{190.0f, 455.0f};

// A level's scene point where the player sees it.
inline SPoint PoolsOnScreen(const qmxmath::Vec3& at) {
    return {at.x + 640.0f, 480.0f - at.z};
}

// The item of `items` whose click area holds the scene point, or null.
template <class TItem>
const TItem* Covering(std::span<const TItem> items, const qmxmath::Vec3& at) {
    for (const TItem& item : items)
        if (item.HitMesh != nullptr && item.HitMesh->PickOrthoPointY(at))
            return &item;
    return nullptr;
}

struct SPoolsScenes {
    explicit SPoolsScenes(qmxgame::CGameCore* core)
        : pools(core), balance(core), westPool(core), eastPool(core), pile(core) {}
    CBaseLevel pools;
    CLevel_41_MG25 balance;
    CLevel_32_MG1 westPool;
    CLevel_33_MG1 eastPool;
    CLevel_48_1 pile;
};

// TBase may be another walk of the chapter's, whose scenes TScenes holds too.
template <class TScenes, class TBase = demo_chapter::ByClicksTest<TScenes>>
class PoolsWalkTest : public TBase {
protected:
    // The pools' scenes loaded after the chapter's levels, which are listed first.
    void AddPools() {
        ASSERT_NO_FATAL_FAILURE(this->UseParticles());
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&this->pools, kPools},
                                                       {&this->balance, kBalance},
                                                       {&this->westPool, kWestPool},
                                                       {&this->eastPool, kEastPool},
                                                       {&this->pile, kPile}}));
        for (CBaseLevel* level :
             {&this->pools, static_cast<CBaseLevel*>(&this->balance),
              static_cast<CBaseLevel*>(&this->westPool), static_cast<CBaseLevel*>(&this->eastPool),
              static_cast<CBaseLevel*>(&this->pile)})
            Levels.push_back(level);
    }

    // From the wharf into the boathouse and down its slipway.
    void DownTheSlipway() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(demo_chapter::kBoathousePortal, this->boathouse));
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kSlipway, this->pools));
    }
    // Up the slipway to the boathouse and out of its door to the wharf.
    void UpToTheWharf() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kPoolsExit, this->boathouse));
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(demo_chapter::kBoathouseDoor, this->wharf));
    }
    void IntoTheBalance() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kBalanceWay, this->balance));
        // The story starts the game a moment after the level has set it up.
        for (int frame = 0; frame < 40 && this->balance.IsActive() == 0; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->balance.IsActive(), 1);
    }
    void IntoTheWestPool() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kWestPoolWay, this->westPool));
    }
    void IntoTheEastPool() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kEastPoolWay, this->eastPool));
    }
    void IntoThePile() { ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kPileWay, this->pile)); }

    // A weight or a stone clicked where its click area lies now.
    void ClickBalanceMesh(const qmxgame::CTriangleObject3D* mesh) {
        ASSERT_NE(mesh, nullptr);
        this->HoverClick(PoolsOnScreen(mesh->GetPosition3D()));
    }
    void ClickWeight(int number) {
        const SBalanceWeight& weight = this->balance.Weight(number);
        ASSERT_NO_FATAL_FAILURE(
            ClickBalanceMesh(weight.State == 1 ? weight.OnPanMesh : weight.HitMesh));
    }
    void ClickStone(int number) {
        const SBalanceMineral& stone = this->balance.Mineral(number);
        ASSERT_NO_FATAL_FAILURE(
            ClickBalanceMesh(stone.State == 1 ? stone.OnPanMesh : stone.HitMesh));
    }
    // The 15 put on and taken back, then the answer's weights and stones, each move waited out.
    void SetTheBalance() {
        ASSERT_NO_FATAL_FAILURE(ClickWeight(6));
        this->WaitFrames(8);
        EXPECT_EQ(this->balance.Weight(6).State, 1);
        EXPECT_EQ(this->balance.Beam().Left.Mass, 15.0f);
        ASSERT_NO_FATAL_FAILURE(ClickWeight(6));
        this->WaitFrames(8);
        EXPECT_EQ(this->balance.Weight(6).State, 0);
        EXPECT_EQ(this->balance.Beam().Left.Mass, 0.0f);
        for (const int number : CLevel_41_MG25::kSolutionWeights) {
            ASSERT_NO_FATAL_FAILURE(ClickWeight(number));
            this->WaitFrames(8);
        }
        EXPECT_EQ(this->balance.Beam().Left.Mass, 37.0f);
        // Left heavier, the beam tips that way.
        EXPECT_GT(this->balance.Beam().Angle, 0.05f);
        for (const int number : CLevel_41_MG25::kSolutionMinerals) {
            ASSERT_NO_FATAL_FAILURE(ClickStone(number));
            this->WaitFrames(8);
        }
        EXPECT_EQ(this->balance.Beam().Right.Mass, 37.0f);
        // Level once the beam has settled; then the story walks back to the pools.
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->pools, 400));
        EXPECT_NEAR(this->balance.Beam().Angle, 0.0f, 0.01f);
    }

    // Drags whatever covers the scene point aside (12 units away from it, sideways only when
    // `sideways`), until nothing covers it; the count of drags.
    template <class TItem>
    int DragAsideFrom(std::span<const TItem> items, const qmxmath::Vec3& at, bool sideways) {
        int drags = 0;
        for (; drags < 80 && Covering(items, at) != nullptr; ++drags) {
            const SPoint from = PoolsOnScreen(at);
            this->Frame(from);
            // What slid on from the last push may have cleared the point meanwhile (and ended
            // the pile's game).
            if (Covering(items, at) == nullptr)
                continue;
            this->Frame(from, 'd');
            const TItem* grabbed = nullptr;
            for (const TItem& item : items)
                if (item.Grabbed != 0)
                    grabbed = &item;
            // Slid off in this very frame: nothing was under the pointer after all.
            if (grabbed == nullptr) {
                this->Frame(from, 'u');
                continue;
            }
            float dx = grabbed->Position.x - at.x;
            float dz = sideways ? 0.0f : grabbed->Position.z - at.z;
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length < 1.0f) {
                dx = drags % 2 == 0 ? 1.0f : -1.0f;
                dz = 0.0f;
            } else {
                dx /= length;
                dz /= length;
            }
            const SPoint to{from.x + 12.0f * dx, from.y - 12.0f * dz};
            this->Frame(to);
            this->Frame(to, 'u');
            this->WaitFrames(10);
        }
        return drags;
    }
    // Each coin freed of the rubbish over it, taken and set in the place of its number.
    template <class TPool>
    void SetTheCoins(TPool& pool) {
        const std::span<const SFloatingItem> items(TPool::FloatingItems);
        for (int number = 1; number <= CPondLevel::kCoins; ++number) {
            const SCoin& coin = pool.Coin(number);
            ASSERT_NE(coin.HitMesh, nullptr);
            const qmxmath::Vec3 at = coin.HitMesh->GetPosition3D();
            const SPoint coinAt = PoolsOnScreen(at);
            // The coin's middle and a margin round it cleared, so that a feather drifting a
            // few units does not come over it; a press that still finds one covering it lets
            // go and clears again.
            for (int attempt = 0; attempt < 5 && pool.HeldCoin() < 0; ++attempt) {
                for (const qmxmath::Vec3& offset :
                     {qmxmath::Vec3{}, qmxmath::Vec3{8.0f, 0.0f, 0.0f},
                      qmxmath::Vec3{-8.0f, 0.0f, 0.0f}, qmxmath::Vec3{0.0f, 0.0f, 8.0f},
                      qmxmath::Vec3{0.0f, 0.0f, -8.0f}})
                    DragAsideFrom(items, at + offset, false);
                this->Frame(coinAt);
                this->Frame(coinAt, 'd');
                this->Frame(coinAt, 'u');
            }
            ASSERT_EQ(pool.HeldCoin(), number - 1) << "coin " << number;
            const SPoint place = PoolsOnScreen(pool.Place(number).Position);
            this->Frame(place);
            this->Frame(place, 'd');
            this->Frame(place, 'u');
            EXPECT_EQ(coin.State, 2) << "coin " << number;
            EXPECT_EQ(pool.Place(number).Used, 1) << "place " << number;
            if (number < CPondLevel::kCoins) {
                EXPECT_EQ(pool.IsFinished(), 0);
            }
        }
        EXPECT_EQ(pool.PlacedCount(), CPondLevel::kCoins);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->pools));
    }
    void ClearThePools() {
        ASSERT_NO_FATAL_FAILURE(IntoTheWestPool());
        ASSERT_NO_FATAL_FAILURE(SetTheCoins(this->westPool));
        ASSERT_NO_FATAL_FAILURE(IntoTheEastPool());
        ASSERT_NO_FATAL_FAILURE(SetTheCoins(this->eastPool));
    }
    // The flotsam over each of the key's points dragged sideways until the key lies free.
    void ClearTheKey() {
        const std::span<const SPushedItem> items(CLevel_48_1::FloatingItems);
        EXPECT_TRUE(this->pile.KeyCovered());
        // A piece shoved off one point may knock another onto the next: round again.
        for (int round = 0; round < 4 && this->pile.IsFinished() == 0; ++round)
            for (const qmxmath::Vec3& point : CLevel_48_1::KeyPoints())
                if (this->pile.IsFinished() == 0)
                    DragAsideFrom(items, point, true);
        EXPECT_EQ(this->pile.IsFinished(), 1);
        EXPECT_FALSE(this->pile.KeyCovered());
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->pools));
    }
};

}  // namespace rock_pools
