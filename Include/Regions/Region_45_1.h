#pragma once
// "Back_45_reg_1.xml": a harmonium of seven keys that opens when they are played in one
// order. A key springs back after a moment; a wrong key resets the order. Before the note
// with the tune is found, every key answers with a text.
#include <string>

#include "Regions/BaseRegion.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CRegion_45_1 : public CBaseRegion {
public:
    struct SKey {
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        std::wstring sound;
        int pressed = 0;

        bool IsComplete() const { return model != nullptr && mesh != nullptr; }
    };
    static constexpr int kKeys = 7;
    // The demo's tune; the note in the customs house gives it.
    static constexpr int kOrder[kKeys] = {2, 5, 1, 7, 4, 6, 3};
    static constexpr float kSpringBack = 0.3f;
    static constexpr float kResetDelay = 0.5f;
    static constexpr float kWinDelay = 0.3f;
    // The skip plays the tune's first six steps 0.3 s apart and wins after 1.6 s.
    static constexpr float kSkipStep = 0.3f;
    static constexpr float kSkipLength = 1.6f;

    explicit CRegion_45_1(qmxgame::CGameCore* gameCore);
    ~CRegion_45_1() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int IsActive() const { return mActive; }
    int KnowsOrder() const { return mNote; }
    int IsResetPending() const { return mResetPending; }
    int IsSkipping() const { return mSkip; }
    // Key 1..7.
    const SKey& Key(int number) const { return mKeys[number - 1]; }

private:
    void Bind();
    // The lock's rules for one frame; drawing reads only what they leave.
    void Step(float dt, qmxgame::CMouseCursor* cursor);
    void StepSkip(float dt);
    void StepKeys(float dt, qmxgame::CMouseCursor* cursor);
    void Judge();

    int mActive = 0;
    int mSkip = 0;
    int mNote = 0;
    int mWon = 0;
    int mOrder[kKeys] = {};
    int mCounter = -1;
    int mRight = 0;
    int mLast = -1;
    int mResetPending = 0;
    int mStepSound[kKeys] = {};
    float mTimer = 0.0f;
    SKey mKeys[kKeys];
};
