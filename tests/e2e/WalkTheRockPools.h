#pragma once
// The rock pools played the player's way, for a chapter script that passes by: into the
// boathouse and down its slipway, the balance set after a wrong weight taken back, each pool's
// rubbish pushed off its coins and the coins set on the rim, the pile pushed off the key, each
// behind its way out of the pools, and up and out to the wharf. Every click goes to the middle
// of its click mesh wherever the scene shows it; a push presses on what covers a coin or the
// key, draws the pointer a few units away and lets go.
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "Levels/Level_41_MG25.h"
#include "Levels/Level_48_1.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlaceWalk.h"
#include "PlayerScript.h"
#include "qmxcore/Format.h"

namespace e2e {

class CWalkTheRockPools : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool weightFlying = false;    // a weight seen between its place and the pan
        bool beamSwinging = false;    // the beam seen turning, short of its rest
        bool rubbishPushed = false;   // a pool's rubbish seen sliding after a push
        bool coinCarried = false;     // a coin seen moving with the pointer
        bool flotsamSliding = false;  // a piece of the pile seen sliding
        int pushes = 0;               // pushes made in the pools and the pile
        bool poolsDone = false;
        std::vector<std::wstring> tips;  // the tips read on the way, in order
    };

    CWalkTheRockPools() : CPlaceWalk(kPools, "the rock pools") {
        Level(L"TPO_boathouse", L"Back_Boathouse.xml");
        Level(L"TPO_pools_slipway", kPools);
        Level(L"TPO_pools_balance", L"Back_41_MG25.xml");
        Add(kSetBalance, L"");
        BackIn(kPools);
        Level(L"TPO_pools_pond_west", L"Back_32_MG1.xml");
        Add(kClearPool, L"");
        BackIn(kPools);
        Level(L"TPO_pools_pond_east", L"Back_33_MG1.xml");
        Add(kClearPool, L"");
        BackIn(kPools);
        Level(L"TPO_pools_pile", L"Back_48_1.xml");
        Add(kClearPile, L"");
        BackIn(kPools);
        Add(kCheckDone, L"");
        Level(L"TPO_pools_exit", L"Back_Boathouse.xml");
        Level(L"TPO_boathouse_door", L"Back_Wharf.xml");
    }

    SSeen seen;

private:
    enum EGame : int { kSetBalance = kPlaceSteps, kClearPool, kClearPile };
    inline static const std::wstring kPools = L"Back_RockPools.xml";

    template <class TLevel>
    static TLevel* Current() {
        return dynamic_cast<TLevel*>(Logic->Episod->GetCurrentBack());
    }
    template <class TItem>
    static const TItem* Covering(std::span<const TItem> items, const qmxmath::Vec3& at) {
        for (const TItem& item : items)
            if (item.HitMesh != nullptr && item.HitMesh->PickOrthoPointY(at))
                return &item;
        return nullptr;
    }

    void CheckDone() override {
        seen.poolsDone = CurrentUser.LogicSaveInfo.IsEndDone(kPools);
        seen.tips = TipsRead();
    }

    void PlaceStep(const SStep& step, CClicker& clicker, const char*& failure) override {
        if (StepTurn() == 1) {
            mPhase = 0;
            mTarget = 0;
            // The balance starts a moment after the entry.
            mWait = 30;
            if (step.kind == kSetBalance)
                mClicks.Start(PlanBalance(), 30);
        }
        if (mWait > 0 || clicker.Busy()) {
            --mWait;
            return;
        }
        if (StepTurn() > 6000) {
            failure = "a game of the rock pools was never done";
            return;
        }
        switch (step.kind) {
            case kSetBalance:
                // Every click made, the game's end walks back to the pools.
                if (mClicks.Turn(clicker, failure,
                                 "a weight or stone of the balance was not on "
                                 "screen"))
                    Next();
                break;
            case kClearPool:
                if (auto* pool = Current<CPondLevel>())
                    PoolTurn(*pool, clicker);
                else
                    Next();
                break;
            default:
                if (auto* pile = Current<CLevel_48_1>())
                    PileTurn(*pile);
                else
                    Next();
                break;
        }
    }

    // The 15 on and off again, then the answer's weights and stones.
    static std::vector<CPlannedClicks::SClick> PlanBalance() {
        std::vector<CPlannedClicks::SClick> clicks{{L"T_Girya15", 20}, {L"T_GiryaPlace_15", 20}};
        for (const int number : CLevel_41_MG25::kSolutionWeights) {
            const int mass = static_cast<int>(CLevel_41_MG25::kWeightMasses[number - 1]);
            clicks.push_back({qmxcore::FormatWide(L"T_Girya%d", mass), 20});
        }
        for (const int number : CLevel_41_MG25::kSolutionMinerals)
            clicks.push_back({qmxcore::FormatWide(L"T_Kamen_%.2d", number), 20});
        return clicks;
    }

    // One turn of a push: onto the point, press, draw the pointer away, let go, wait.
    // `dx`, `dz` point away; true once let go.
    bool PushTurn(const qmxmath::Vec3& at, float dx, float dz) {
        switch (mPhase) {
            case 0:
                CScript::MoveToCentred(at.x, at.z);
                mPhase = 1;
                return false;
            case 1:
                CScript::Input()->PressButton(0);
                mPhase = 2;
                return false;
            case 2:
                CScript::MoveToCentred(at.x + 12.0f * dx, at.z + 12.0f * dz);
                mPhase = 3;
                return false;
            default:
                CScript::Input()->ReleaseButton(0);
                mPhase = 0;
                mWait = 10;
                ++seen.pushes;
                return true;
        }
    }
    // Coin by coin: what covers it pushed away from it, then the coin taken and set in the
    // place of its number.
    void PoolTurn(CPondLevel& pool, CClicker& clicker) {
        if (pool.IsFinished() != 0 || mTarget >= CPondLevel::kCoins) {
            Next();
            return;
        }
        const SCoin& coin = pool.Coin(mTarget + 1);
        const qmxmath::Vec3 at =
            coin.HitMesh != nullptr ? coin.HitMesh->GetPosition3D() : qmxmath::Vec3{};
        // A press meant as a push lands on the coin itself once the rubbish has drifted off
        // it: the coin is then on the pointer, and goes to its place.
        if (mPhase == 0 && pool.HeldCoin() >= 0) {
            mTarget = pool.HeldCoin();
            mPhase = 10;
            return;
        }
        auto* west = dynamic_cast<CLevel_32_MG1*>(&pool);
        const std::span<const SFloatingItem> items =
            west != nullptr ? std::span<const SFloatingItem>(CLevel_32_MG1::FloatingItems)
                            : std::span<const SFloatingItem>(CLevel_33_MG1::FloatingItems);
        if (mPhase >= 10 || (mPhase == 0 && Covering(items, at) == nullptr)) {
            // Taken by a click, carried to its place and set there by another.
            if (mPhase < 10) {
                CScript::MoveToCentred(at.x, at.z);
                clicker.ClickHere();
                mPhase = 10;
            } else if (mPhase == 10) {
                const qmxmath::Vec3 place = pool.Place(mTarget + 1).Position;
                CScript::MoveToCentred((at.x + place.x) * 0.5f, (at.z + place.z) * 0.5f);
                mPhase = 11;
            } else if (mPhase == 11) {
                const qmxmath::Vec3 place = pool.Place(mTarget + 1).Position;
                CScript::MoveToCentred(place.x, place.z);
                clicker.ClickHere();
                mPhase = 12;
            } else {
                // Set, or still held (back to its place), or never taken (a feather drifted
                // over it): cleared and taken again.
                mPhase = coin.State == 2 ? 0 : pool.HeldCoin() >= 0 ? 10 : 0;
                mWait = 4;
                mTarget += coin.State == 2 ? 1 : 0;
            }
            return;
        }
        if (mPhase == 0) {
            const SFloatingItem* cover = Covering(items, at);
            mDx = cover->Position.x - at.x;
            mDz = cover->Position.z - at.z;
            const float length = std::sqrt(mDx * mDx + mDz * mDz);
            mDx = length < 1.0f ? 1.0f : mDx / length;
            mDz = length < 1.0f ? 0.0f : mDz / length;
        }
        PushTurn(at, mDx, mDz);
    }
    // The key's points one by one, each pushed clear sideways, round again until the level
    // has seen the key free.
    void PileTurn(CLevel_48_1& pile) {
        if (pile.IsFinished() != 0) {
            // Freed by what slid on from the last push: a press made is let go.
            if (mPhase >= 2)
                CScript::Input()->ReleaseButton(0);
            mPhase = 0;
            Next();
            return;
        }
        const std::span<const SPushedItem> items(CLevel_48_1::FloatingItems);
        const std::span<const qmxmath::Vec3> points = CLevel_48_1::KeyPoints();
        const qmxmath::Vec3& at = points[mTarget % points.size()];
        if (mPhase == 0) {
            const SPushedItem* cover = Covering(items, at);
            if (cover == nullptr) {
                ++mTarget;
                return;
            }
            mDx = cover->Position.x >= at.x ? 1.0f : -1.0f;
        }
        PushTurn(at, mDx, 0.0f);
    }

    void Watch() override {
        if (const auto* balance = Current<CLevel_41_MG25>()) {
            for (int number = 1; number <= CLevel_41_MG25::kWeights; ++number)
                seen.weightFlying = seen.weightFlying || balance->Weight(number).State == 3;
            const SBalanceBeam& beam = balance->Beam();
            seen.beamSwinging =
                seen.beamSwinging ||
                (std::fabs(beam.Velocity) > 0.01f && std::fabs(beam.Angle) > 0.01f &&
                 std::fabs(beam.Angle) < SBalanceBeam::kTilt - 0.01f);
        }
        if (const auto* pool = Current<CPondLevel>()) {
            const bool west = dynamic_cast<const CLevel_32_MG1*>(pool) != nullptr;
            const std::span<const SFloatingItem> items =
                west ? std::span<const SFloatingItem>(CLevel_32_MG1::FloatingItems)
                     : std::span<const SFloatingItem>(CLevel_33_MG1::FloatingItems);
            for (const SFloatingItem& item : items)
                seen.rubbishPushed = seen.rubbishPushed || LengthSq(item.Velocity) > 100.0f;
            if (pool->HeldCoin() >= 0) {
                const SCoin& coin = pool->Coin(pool->HeldCoin() + 1);
                const qmxmath::Vec3 at = coin.Model->GetPosition3D();
                seen.coinCarried = seen.coinCarried || (mCoinSeen && at != mCoinAt);
                mCoinAt = at;
                mCoinSeen = true;
            }
        }
        if (Current<CLevel_48_1>() != nullptr)
            for (const SPushedItem& item : CLevel_48_1::FloatingItems)
                seen.flotsamSliding = seen.flotsamSliding || std::fabs(item.Velocity.x) > 10.0f;
    }

    CPlannedClicks mClicks;
    int mWait = 0;
    int mPhase = 0;
    int mTarget = 0;
    float mDx = 1.0f;
    float mDz = 0.0f;
    qmxmath::Vec3 mCoinAt{};
    bool mCoinSeen = false;
};

}  // namespace e2e
