#pragma once
// "Back_41_MG25.xml": a fishmonger's balance. A click moves a weight between its place and
// the left pan or a mineral between its place and the right pan; the beam swings as a damped
// spring towards the heavier side. Won when each pan carries 37 and the beam is at rest.
#include <string>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

struct SBalancePan {
    qmxgame::CStaticObject3D* Model = nullptr;
    qmxgame::CStaticObject3D* Second = nullptr;  // moves with the pan
    qmxgame::CTriangleObject3D* HitMesh = nullptr;
    qmxmath::Vec3 Base;        // the pan model's position at load
    qmxmath::Vec3 MeshOffset;  // hit mesh minus pan model at load
    float Mass = 0.0f;         // what lies on it

    void PlaceAt(const qmxmath::Vec3& at);
};

struct SBalanceWeight {
    qmxgame::CStaticObject3D* OnPanModel = nullptr;  // how it lies on the pan
    qmxgame::CStaticObject3D* Shadow = nullptr;
    qmxgame::CStaticObject3D* Model = nullptr;  // at home and in flight
    qmxgame::CTriangleObject3D* HitMesh = nullptr;
    qmxgame::CTriangleObject3D* OnPanMesh = nullptr;
    qmxmath::Vec3 MoveTarget;
    qmxmath::Vec3 MoveStart;
    qmxmath::Vec3 Home;
    qmxmath::Vec3 PanPlace;
    SBalancePan* Pan = nullptr;
    int State = 0;  // 0 at home, 1 on the pan, 3 moving
    int Hover = 0;
    float MoveTime = 0.0f;
    float Mass = 0.0f;
};

struct SBalanceMineral {
    qmxgame::CStaticObject3D* Model = nullptr;  // the stone at home and in flight
    qmxgame::CStaticObject3D* Shadow = nullptr;
    qmxgame::CStaticObject3D* OnPanModel = nullptr;
    qmxmath::Vec3 MoveTarget;
    qmxmath::Vec3 MoveStart;
    qmxgame::CTriangleObject3D* HitMesh = nullptr;
    qmxgame::CTriangleObject3D* OnPanMesh = nullptr;
    int State = 0;  // 0 at home, 1 on the pan, 3 moving
    int Hidden = 0;
    qmxmath::Vec3 Home;
    qmxmath::Vec3 PanPlace;
    SBalancePan* Pan = nullptr;
    int Hover = 0;
    float MoveTime = 0.0f;
    float Mass = 3.0f;
};

struct SBalanceBeam {
    static constexpr float kTilt = 0.17453294f;  // ten degrees
    static constexpr float kArm = 215.0f;

    qmxgame::CStaticObject3D* Model = nullptr;
    qmxgame::CStaticObject3D* Needle = nullptr;
    SBalancePan Left;
    SBalancePan Right;
    float Angle = 0.0f;
    float Target = 0.0f;
    float Difference = 0.0f;  // left minus right
    float PreviousDifference = 0.0f;
    SBalanceWeight* Weights = nullptr;
    SBalanceMineral* Minerals = nullptr;
    float Acceleration = 0.0f;
    float Velocity = 0.0f;

    void Reset();
    // The spring's step, the pans and what lies on them following the beam.
    void Update(float dt);
    // Resting level or tipped, and 37 on each pan.
    bool Settled() const;
};

struct SBalanceShadow {
    qmxgame::CStaticObject3D* Beam = nullptr;
    qmxgame::CStaticObject3D* Left = nullptr;
    qmxgame::CStaticObject3D* Right = nullptr;
    qmxmath::Vec3 LeftPosition;
    qmxmath::Vec3 RightPosition;
    float Radius = 100.0f;

    void Update(float angle);
};

class CLevel_41_MG25 : public CBaseLevel {
public:
    static constexpr int kWeights = 7;
    static constexpr int kMinerals = 10;
    static constexpr float kWeightMasses[kWeights] = {1, 2, 3, 5, 10, 15, 20};
    static constexpr float kMineralMasses[kMinerals] = {8, 19, 17, 7, 13, 14, 11, 9, 9, 11};
    // The demo's answer: weights 2, 5, 10, 20 and minerals 1, 4, 7, 10 (numbers from 1).
    static constexpr int kSolutionWeights[4] = {2, 4, 5, 7};
    static constexpr int kSolutionMinerals[4] = {1, 4, 7, 10};

    explicit CLevel_41_MG25(qmxgame::CGameCore* gameCore);
    ~CLevel_41_MG25() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    int IsActive() const { return mActive; }
    int IsSkipping() const { return mSkipping; }
    int BubblesOn() const { return mBubbles; }
    const SBalanceBeam& Beam() const { return mBeam; }
    // Numbered from 1.
    const SBalanceWeight& Weight(int number) const { return mWeights[number - 1]; }
    const SBalanceMineral& Mineral(int number) const { return mMinerals[number - 1]; }

private:
    void BindScene();
    void Skip();
    void Complete();
    void PlayStep(qmxgame::CMouseCursor* cursor);
    void FollowStones();
    void DrawWeight(SBalanceWeight& weight);
    void DrawMineral(SBalanceMineral& mineral);

    SBalanceWeight mWeights[kWeights];
    SBalanceMineral mMinerals[kMinerals];
    SBalanceBeam mBeam;
    SBalanceShadow mShadows[2];
    int mActive = 0;
    int mSkipping = 0;
    int mBubbles = 0;
    // The completion ran in this visit: a later skip must not run it again.
    int mCompleted = 0;
};
