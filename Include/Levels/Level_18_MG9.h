/*
 * Holds the tables and state of a puzzle that permutes seven chips over seven fixed positions. The
 * arrangement maps a position to the chip lying there. A chip's mask travels with it, while ruby
 * and place masks stay with the board, so matching the two shows which rays shine. Of the private
 * steps only the input one takes the cursor; rotation, glow and finale take the time step.
 */
#pragma once
// "Back_18_MG9.xml": seven chips on a centre and a ring of six, six rubies between them.
// A click on a ruby turns the three chips of its group one step; a ray from a ruby to a place
// of its group shines when the chip there carries it. Every chip home lights all eighteen.
#include <cstdint>
#include <string>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_18_MG9 : public CBaseLevel {
public:
    struct SChip {
        qmxgame::CStaticObject3D* glowModel = nullptr;
        qmxgame::CStaticObject3D* model = nullptr;
        uint8_t mask = 0;
        uint8_t lit = 0;
        float glowAlpha = 0.7f;
    };
    struct SRuby {
        qmxgame::CStaticObject3D* glowModel = nullptr;
        qmxgame::CStaticObject3D* pressedModel = nullptr;
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        uint8_t mask = 0;
        uint8_t pressed = 0;
        uint8_t glows = 0;
        float glowAlpha = 0.7f;
    };
    struct SRay {
        qmxgame::CStaticObject3D* model = nullptr;
        uint8_t lit = 0;
    };
    struct SRotationSlot {
        qmxmath::Vec3 position{};
        // Positions run 0..6 and 0 is the centre, so the unset mark has to lie outside that range.
        uint8_t slot = 255;
    };
    static constexpr int kChips = 7;
    static constexpr int kRubies = 6;
    static constexpr int kRays = 18;
    // Positions turned by each ruby. Column order matters: column k pairs with kPlaceBits[k], so
    // reordering a row breaks the ray match.
    static constexpr int kGroups[kRubies][3] = {{2, 0, 1}, {2, 3, 0}, {3, 4, 0},
                                                {0, 4, 5}, {0, 5, 6}, {1, 0, 6}};
    static constexpr uint8_t kRubyMasks[kRubies] = {21, 42, 21, 42, 21, 42};
    static constexpr uint8_t kChipMasks[kChips] = {63, 12, 24, 48, 33, 3, 6};
    // Ruby mask & place bits leaves one bit, the one a chip must carry. Ruby 0, place 0: 21 & 24 =
    // 16, and chip 2, at home there, has mask 24, which contains 16.
    static constexpr uint8_t kPlaceBits[3] = {24, 33, 6};
    // Must stay an even permutation of 0..6: a turn cycles three chips, so swapping two entries
    // here would make the puzzle unsolvable.
    static constexpr uint8_t kStart[kChips] = {0, 5, 6, 1, 2, 3, 4};

    explicit CLevel_18_MG9(qmxgame::CGameCore* gameCore);
    ~CLevel_18_MG9() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // Advances a time accumulator of its own in 0.01 s steps; nothing else.
    virtual void UpdateFixedStep(float dt);

    uint8_t IsActive() const { return mActive; }
    uint8_t IsWon() const { return mWon; }
    uint8_t IsFinale() const { return mFinale; }
    int RotatingRuby() const { return mRotatingRuby; }
    int PressedRuby() const { return mPressedRuby; }
    float RayFade() const { return mRayFade; }
    const SRay& Ray(int index) const { return mRays[index]; }
    const SRuby& Ruby(int index) const { return mRubies[index]; }
    const SChip& Chip(int index) const { return mChips[index]; }
    // Takes a position and returns a chip number, whereas Chip() takes the chip number.
    uint8_t ChipAt(int position) const { return mArrangement[position]; }

private:
    void Bind();
    void ResetState();
    void StepInput(qmxgame::CMouseCursor* cursor);
    void StepRotation(float dt);
    void StepLight();
    void StepGlow(float dt);
    void StepFinale(float dt);
    void Complete();
    void PlaceChip(int chip, const qmxmath::Vec3& at);
    bool IsRotationSlot(int position) const;
    bool IsIdentity() const;

    int mPressedRuby = -1;
    float mGlowSpeed = 0.2f;
    float mGlowFloor = 0.7f;
    float mRotation = 0.0f;
    float mRayFade = -1.0f;
    float mRotationSpeed = 2.0f;
    // One index is enough: all groups share centre position 0, so two turns at once would move the
    // same chip.
    int mRotatingRuby = -1;
    uint8_t mActive = 0;
    uint8_t mSkipPending = 0;
    uint8_t mFinale = 0;
    uint8_t mWon = 0;
    uint8_t mInputArmed = 0;
    SRuby mRubies[kRubies];
    SChip mChips[kChips];
    uint8_t mArrangement[kChips] = {};
    SRay mRays[kRays];
    SRotationSlot mSlots[3];
    qmxmath::Vec3 mHome[kChips]{};
    qmxmath::Vec3 mFinaleStart[kChips]{};
    float mWait = 0.0f;
    float mAngle = 0.0f;
    float mFinaleSpeed = 3.0f;
    uint8_t mPhase = 0;
    float mFixedStepTime = 0.0f;
};
