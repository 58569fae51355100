#pragma once
// "Back_27_MG1.xml": a clock lock of eight chips on eight slots and three crosses, each
// carrying four slots and turned a quarter by its gear; neighbouring crosses share two slots.
// Solved when the slots 1-2, 3-4, 5-6 and 7-8 each hold the two chips of a pair. The middle
// gear is brought by the player: until it is in place the lock waits, then the gear fades in.
#include <cstdint>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

struct SGearChip {
    qmxgame::CStaticObject3D* glow = nullptr;
    qmxgame::CStaticObject3D* model = nullptr;
    uint8_t pair = 0;
};

struct SGearCross {
    qmxgame::CStaticObject3D* cross = nullptr;
    qmxgame::CStaticObject3D* crossShadow = nullptr;
    qmxgame::CStaticObject3D* gear = nullptr;
    qmxgame::CStaticObject3D* gearShadow = nullptr;
    qmxgame::CStaticObject3D* centreGlow = nullptr;
    qmxgame::CTriangleObject3D* gearMesh = nullptr;
    uint8_t quarterTurns = 0;
};

class CLevel_27_MG1 : public CBaseLevel {
public:
    static constexpr int kChips = 8;
    static constexpr int kCrosses = 3;

    explicit CLevel_27_MG1(qmxgame::CGameCore* gameCore);
    ~CLevel_27_MG1() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // A time accumulator of its own in 0.01 s steps; nothing else.
    virtual void UpdateFixedStep(float dt);

    // Slot k (1..4 in cyclic order) of cross c (1..3).
    static int CrossSlot(int c, int k);
    bool IsSolved() const;

    // Chip on slot s (1..8).
    int ChipOn(int slot) const { return mSlotMap[slot - 1]; }
    const SGearChip& Chip(int number) const { return mChips[number - 1]; }
    const SGearCross& Cross(int number) const { return mCrosses[number - 1]; }
    qmxmath::Vec3 SlotPosition(int slot) const { return mSlotPositions[slot - 1]; }
    qmxmath::Vec3 ChipPosition(int number) const;
    int TurningCross() const { return mTurning; }
    int IsActive() const { return mActive; }
    float Fade() const { return mFade; }
    float Progress() const { return mProgress; }
    int IsSkipping() const { return mSkipping; }
    int SkipStage() const { return mSkipStage; }
    int IsWon() const { return mWon; }

private:
    struct SEntry {
        qmxmath::Vec3 position{};
        uint8_t slot = 0;
    };

    void StartPuzzle();
    void Skip();
    void LoadEntries(int c);
    void InstantTurnBack(int c);
    void StepTurn(float dt);
    void EndTurn();
    void StepClick(qmxgame::CMouseCursor* cursor);
    void StepSkip(float dt);
    void Win();
    void PlaceChip(int number, const qmxmath::Vec3& at);
    void DrawParts(qmxgame::CStaticObject3D* model, qmxgame::CStaticObject3D* shadow, float alpha);

    int mTurning = -1;
    int mActive = 0;
    float mFade = -1.0f;
    float mTurnRate = 2.0f;
    float mBulge = 0.2f;
    float mProgress = 0.0f;
    uint8_t mSkipPending = 0;
    uint8_t mSkipping = 0;
    uint8_t mWon = 0;
    SGearChip mChips[kChips];
    uint8_t mSlotMap[kChips] = {};
    qmxmath::Vec3 mSlotPositions[kChips];
    qmxmath::Vec3 mSaved[kChips];
    float mPause = 0.0f;
    float mPhase = 0.0f;
    float mSkipRate = 2.0f;
    uint8_t mSkipStage = 0;
    SGearCross mCrosses[kCrosses];
    SEntry mEntries[4];
    float mFixedStepTime = 0.0f;
};
