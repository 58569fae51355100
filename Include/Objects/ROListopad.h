#pragma once
// Scene effect "LISTOPAD": leaves that drift across the view on straight paths while swinging
// like a pendulum and turning. Up to ten leaf models are loaded once and shared by every leaf: a
// leaf places, turns and scales its model right before drawing it. A leaf that has crossed the
// 1024 x 768 view (plus a margin) starts again from the edge its motion comes from. The
// translation of the location matrix shifts every leaf.
#include <array>
#include <cstdint>
#include <vector>

#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
}

struct SListopadLeaf {
    qmxgame::CStaticObject3D* Model = nullptr;  // one of the effect's models
    qmxmath::Vec3 Start;
    qmxmath::Vec3 Velocity;
    qmxmath::Vec3 Position;  // without the location offset
    float SwingRadius = 0.0f;
    float SwingAmplitude = 0.0f;
    float TurnAmplitude = 0.0f;
    float Frequency = 0.0f;  // radians per second, signed
    float Time = 0.0f;
    float TurnAngle = 0.0f;
    float TimeLimit = 0.0f;
    float Scale = 1.0f;  // the model is drawn at half of it
};

class CROListopad : public qmxgame::CBaseGeometryObject {
public:
    static constexpr int kMaxModels = 10;
    // More leaves than this are not made: the count comes from a file a modder can touch.
    static constexpr int kMaxLeaves = 10000;

    explicit CROListopad(qmxgame::CGameCore* gameCore);
    ~CROListopad() override;

    // 0, or E_FAIL (negative) without a file or without a loadable first model (M1): the
    // owner then deletes the effect.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using qmxgame::CBaseGeometryObject::Load;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    void SetAlpha(float alpha) override;
    void SetWorldMatrix3D(const qmxmath::Mat4& world) override;

    void ResetLeaf(int index, bool randomStart);
    void UpdateLeaves(float dt);
    void RenderLeaves();

    int GetNum() const { return mNum; }
    int GetModelCount() const { return mModelCount; }
    qmxgame::CStaticObject3D* GetLeafModel(int index) const { return mModels[index]; }
    const std::vector<SListopadLeaf>& GetLeaves() const { return mLeaves; }
    float GetLeafAlpha() const { return mLeafAlpha; }
    const qmxmath::Vec3& GetDirectionA() const { return mDirectionA; }
    const qmxmath::Vec3& GetDirectionB() const { return mDirectionB; }

private:
    int mModelCount = 0;
    float mScaleBase = 0.7f;
    float mAddScale = 0.3f;
    float mMargin = 50.0f;
    float mR = 100.0f;
    float mAddR = 10.0f;
    float mRazmah = 0.9f;
    float mRot3D = 0.0f;
    qmxmath::Vec3 mDirectionA{-10.0f, 0.0f, -100.0f};
    qmxmath::Vec3 mDirectionB{10.0f, 0.0f, -100.0f};
    int mNum = -1;
    std::array<qmxgame::CStaticObject3D*, kMaxModels> mModels{};
    std::vector<SListopadLeaf> mLeaves;
    float mLeafAlpha = 1.0f;
};
