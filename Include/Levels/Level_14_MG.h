#pragma once
// "Back_14_MG.xml": a magnet taken with a click and carried over the board until it touches
// the nail; the nail jumps onto it and the game is won. A second click area runs the scene's
// tips while a certain item is on the cursor.
#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace ParticleEngine {
class CParticleEffect;
}
namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_14_MG : public CBaseLevel {
public:
    enum EState { kInactive = 0, kPlaying = 1, kSkipFlight = 2, kDone = 3 };

    struct SNail {
        qmxgame::CStaticObject3D* models[3] = {nullptr, nullptr, nullptr};
        qmxgame::CTriangleObject3D* mesh = nullptr;
        int drawn = 0;
        qmxmath::Vec3 stick{};
        float t = 0.0f;
        float effectOffsetZ = 0.0f;
        float effectOffsetX = 0.0f;
        int jumping = 0;
        int stuck = 0;
        ParticleEngine::CParticleEffect* spark = nullptr;

        void PlaceAt(const qmxmath::Vec3& point);
    };

    struct SMagnet {
        qmxgame::CStaticObject3D* models[3] = {nullptr, nullptr, nullptr};
        qmxgame::CTriangleObject3D* mesh = nullptr;
        SNail nail;
        int state = kInactive;
        qmxmath::Vec3 carried{};
        qmxmath::Vec3 flightStart{};
        qmxmath::Vec3 flightEnd{};
        float t = 0.0f;
        int isCarried = 0;
        int solvedSignalled = 0;
        float grabX = 0.0f;
        float grabZ = 0.0f;

        void PlaceAt(const qmxmath::Vec3& point);
        qmxmath::Vec3 Position() const;
    };

    explicit CLevel_14_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_14_MG() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // Advances a time accumulator of its own in 0.01 s steps; nothing else.
    virtual void UpdateFixedStep(float dt);

    const SMagnet& Magnet() const { return mMagnet; }

private:
    void UpdateMagnet(float dt, qmxgame::CMouseCursor* cursor);
    void StickNail(const qmxmath::Vec3& at);
    void NailFollows(const qmxmath::Vec3& at, float dt);
    void WatchTips(qmxgame::CMouseCursor* cursor);
    void KeepOnScreen();

    qmxgame::CTriangleObject3D* mTipArea = nullptr;
    SMagnet mMagnet;
    float mFixedStepTime = 0.0f;
};
