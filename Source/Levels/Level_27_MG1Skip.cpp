// The skip: the chips gather on the middle gear in two moves, come back sorted in pairs the
// same two moves backwards, and the lock is won.
#include <cmath>
#include <numbers>

#include "Levels/Level_27_MG1.h"
#include "qmxgame/StaticObject3D.h"

using qmxmath::Vec3;

namespace level_27_mg1_skip {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFirstStart = 3.0f * kPi / 2.0f;
constexpr float kFirstEnd = 11.0f * kPi / 6.0f;
constexpr float kSecondEnd = 2.0f * kPi;

// The outer chips' first move: slot 1 to 3, 2 to 4, 7 to 5, 8 to 6, with their bulges.
struct SOuterMove {
    int from;
    int to;
    float bulge;
};
constexpr SOuterMove kOuter[4] = {{1, 3, 0.2f}, {2, 4, -0.2f}, {7, 5, -0.2f}, {8, 6, 0.2f}};

Vec3 SkipArc(const Vec3& a, const Vec3& b, float t, float bulge) {
    const Vec3 d = b - a;
    return a + d * t - Vec3{-d.z, 0.0f, d.x} * (bulge * std::sin(kPi * t));
}

}  // namespace level_27_mg1_skip

void CLevel_27_MG1::StepSkip(float dt) {
    namespace skip = level_27_mg1_skip;
    const Vec3 middle = mCrosses[1].gear != nullptr ? mCrosses[1].gear->GetPosition3D() : Vec3{};
    // The first move: the inner four straight to the middle gear, the outer four on arcs to
    // the inner slots; the second: the outer four on from the inner slots to the gear.
    auto firstMove = [&](float x) {
        for (int slot = 3; slot <= 6; ++slot)
            PlaceChip(ChipOn(slot), mSaved[slot - 1] + (middle - mSaved[slot - 1]) * x);
        for (const skip::SOuterMove& move : skip::kOuter)
            PlaceChip(ChipOn(move.from),
                      skip::SkipArc(mSaved[move.from - 1], mSaved[move.to - 1], x, move.bulge));
    };
    auto secondMove = [&](float x) {
        for (const skip::SOuterMove& move : skip::kOuter)
            PlaceChip(ChipOn(move.from), mSaved[move.to - 1] + (middle - mSaved[move.to - 1]) * x);
    };
    switch (mSkipStage) {
        case 0:
            for (int slot = 1; slot <= kChips; ++slot)
                mSaved[slot - 1] = ChipPosition(ChipOn(slot));
            mPhase = skip::kFirstStart;
            mSkipStage = 1;
            break;
        case 1:
            mPhase += mSkipRate * dt;
            if (mPhase >= skip::kFirstEnd) {
                mPhase = skip::kFirstEnd;
                mSkipStage = 2;
            }
            firstMove(2.0f * (std::sin(mPhase) + 1.0f));
            break;
        case 2:
            mPhase += mSkipRate * dt;
            if (mPhase >= skip::kSecondEnd) {
                mPhase = skip::kSecondEnd;
                mSkipStage = 3;
                mPause = 0.0f;
            }
            secondMove(2.0f * std::sin(mPhase) + 1.0f);
            if (mSkipStage == 3)
                for (int slot = 1; slot <= kChips; ++slot)
                    mSlotMap[slot - 1] = static_cast<uint8_t>(slot);
            break;
        case 3:
            mPause += dt;
            if (mPause >= 0.5f)
                mSkipStage = 4;
            break;
        case 4:
            mPhase -= mSkipRate * dt;
            if (mPhase <= skip::kFirstEnd) {
                mPhase = skip::kFirstEnd;
                mSkipStage = 5;
            }
            secondMove(2.0f * std::sin(mPhase) + 1.0f);
            break;
        case 5:
            mPhase -= mSkipRate * dt;
            if (mPhase > skip::kFirstStart) {
                firstMove(2.0f * (std::sin(mPhase) + 1.0f));
                break;
            }
            mSkipStage = 0;
            for (int slot = 1; slot <= kChips; ++slot)
                PlaceChip(ChipOn(slot), mSlotPositions[slot - 1]);
            mSkipping = 0;
            Win();
            break;
        default:
            break;
    }
}
