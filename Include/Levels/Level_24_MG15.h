#pragma once
// "Back_24_MG15.xml": ten stone skulls on a ring of ten places, each two places on from its
// own. A lifted skull hovers and is put back or swapped with a skull four places away on
// either side; the game is won when every skull stands on its own place.
#include <string>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace ParticleEngine {
class CParticleEffect;
}
namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_24_MG15 : public CBaseLevel {
public:
    static constexpr int kSkulls = 10;
    static constexpr float kLift = 50.0f;

    // One skull; its position is its glow model's.
    struct SSkull {
        int state = 0;  // 0 resting, 1 rising, 3 hovering, 4 lowering
        qmxgame::CStaticObject3D* glow = nullptr;
        qmxgame::CStaticObject3D* stone = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        ParticleEngine::CParticleEffect* effect = nullptr;
        SSkull* links[2] = {nullptr, nullptr};
        qmxmath::Vec3 home{};
        qmxmath::Vec3 hover{};
        qmxmath::Vec3 moveStart{};
        qmxmath::Vec3 moveEnd{};
        float t = 0.0f;
        float bobDuration = 0.7f;
        float flickerMin = 0.7f;
        float flickerMax = 1.0f;
        float flickerTarget = 1.0f;
        float flickerCurrent = 1.0f;
        float flickerSpeed = 7.0f;
        int bobUp = 1;

        qmxmath::Vec3 Position() const;
        void PlaceAt(const qmxmath::Vec3& point);
    };

    explicit CLevel_24_MG15(qmxgame::CGameCore* gameCore);
    ~CLevel_24_MG15() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int IsActive() const { return mActive; }
    int LiftedSlot() const { return mLifted; }
    float PauseTimer() const { return mPause; }
    float PauseLimit() const { return mPauseLimit; }
    int Slot(int s) const { return mSlots[s]; }
    // Skull 1..10.
    const SSkull& Skull(int number) const { return mSkulls[number - 1]; }

private:
    void SetupSkulls();
    void ApplyStartLayout();
    void Skip();
    void UpdateSkull(SSkull& skull, float dt);
    void Lift(SSkull& skull);
    void StartBob(SSkull& skull);
    void Lower(SSkull& skull, const qmxmath::Vec3& to);
    bool Clicked(SSkull& skull, qmxgame::CMouseCursor* cursor);
    bool AllHome() const;
    bool AnyMoving() const;
    void GameStep(float dt, qmxgame::CMouseCursor* cursor);

    int mActive = 0;
    SSkull mSkulls[kSkulls];
    int mLifted = -1;
    float mPause = 0.0f;
    // Before any swap or skip a pause is as long as every later one.
    float mPauseLimit = 1.0f;
    int mSlots[kSkulls] = {};
};
