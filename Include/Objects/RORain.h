#pragma once
// Scene effect "RAIN": streaks from one particle pool, emitted at a fixed interval along a
// horizontal line. Their sideways speed follows a wind that swings once every ten seconds,
// drops further right drift more to the left, and each drop is stretched along its motion.
#include "Objects/Points.h"
#include "qmxgame/BaseGeometryObject.h"

class CRORain : public qmxgame::CBaseGeometryObject {
public:
    explicit CRORain(qmxgame::CGameCore* gameCore);
    ~CRORain() override;

    // 0 always; with flags holding 2 the pool is made now, else by the resource Load.
    using qmxgame::CBaseGeometryObject::Load;
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    int UnLoad(uint32_t flags) override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;
    void SetAlpha(float alpha) override;
    void UpdateTempMatrix() override;

    PointsSystem* GetPool() const { return mPool; }
    const SPointsSystemParams& GetParams() const { return mParams; }
    float GetInterval() const { return mInterval; }
    float GetWindPhase() const { return mWindPhase; }

private:
    void MakePool();
    void EmitDrop();

    PointsSystem* mPool = nullptr;
    float mTimer = 0.0f;
    float mWindPhase = 0.0f;
    SPointsSystemParams mParams;
    float mInterval = 0.1f;
    float mVzMin = 800.0f;
    float mVzMax = 1200.0f;
    float mVxMin = 50.0f;
    float mVxMax = 200.0f;
    float mSize = 32.0f;
    float mDropAlpha = 0.15f;
    float mObjectAlpha = 1.0f;
    float mXmin = -650.0f;
    float mXmax = 650.0f;
};
