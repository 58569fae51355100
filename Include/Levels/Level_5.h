#pragma once
// "Back_5.xml": five bell ropes pulled in one order. A rope pulled in its right place
// stays down; a wrong pull goes all the way down and then every rope rises again. The fifth
// right pull wins. One progress value drives every rope motion.
#include <string>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_5 : public CBaseLevel {
public:
    struct SRope {
        qmxgame::CStaticObject3D* model = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        int pulled = 0;
        int moving = 0;
        float glow = 0.0f;
        qmxmath::Vec3 up{};
        qmxmath::Vec3 down{};

        bool IsComplete() const { return model != nullptr && mesh != nullptr; }
    };
    static constexpr int kRopes = 5;
    // The demo's order; the note in the customs house gives it.
    static constexpr int kOrder[kRopes] = {3, 5, 1, 4, 2};
    static constexpr float kDrop = 49.0f;
    static constexpr float kPullSpeed = 3.5f;
    static constexpr float kSkipSpeed = 2.0f;

    explicit CLevel_5(qmxgame::CGameCore* gameCore);
    ~CLevel_5() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // Advances a time accumulator of its own in 0.01 s steps; nothing else.
    virtual void UpdateFixedStep(float dt);

    int IsActive() const { return mActive; }
    int IsRising() const { return mRising; }
    int IsSkipping() const { return mSkip; }
    float Progress() const { return mProgress; }
    // Rope 1..5.
    const SRope& Rope(int number) const { return mRopes[number - 1]; }

private:
    void Bind();
    // The ropes' rules for one frame; drawing reads only what they leave.
    void Step(float dt, qmxgame::CMouseCursor* cursor);
    void StepSkip(float dt);
    void StepPull(float dt);
    void StepHover(float dt, qmxgame::CMouseCursor* cursor);
    void StepRise(float dt);
    void Place(SRope& rope, const qmxmath::Vec3& from, const qmxmath::Vec3& to, float t);

    int mActive = 0;
    int mSkip = 0;
    int mOrder[kRopes] = {};
    int mCounter = -1;
    int mRight = 0;
    int mLast = -1;
    int mRising = 0;
    float mProgress = 0.0f;
    std::wstring mNameBuffer;
    int mRopeMoving = 0;
    int mPullSoundPending = 0;
    int mRiseSoundPending = 0;
    SRope mRopes[kRopes];
    float mFixedStepTime = 0.0f;
};
