#pragma once
// Scene effect "FIRE_PART": a procedural fire with two particle pools around its base, flames
// (a 32-frame strip, shrinking and cooling from yellow to red) and a soft glow added on top.
// The pools' life curves are plain functions that read the instance's Scale through a
// program-wide value; the emission timers are program-wide too, shared by every fire part.
#include <cstdint>
#include <string>

#include "Objects/Points.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Vec3.h"

class CFire;

// The Scale of the fire part being updated, read by the size curves.
extern float FirePartCurveScale;
// Emission accumulators of all flame pools (0) and all glow pools (1).
extern float FirePartEmitTimers[2];

float FirePartSizeCurve(float x);
uint32_t FirePartFlameColorCurve(float x);
int32_t FirePartFrameCurve(float x);
float FirePartSizeCurve2(float x);
uint32_t FirePartGlowColorCurve(float x);

// Where and how fast one pool's particles start, and how often.
struct SFirePartEmitter {
    float Dx = 0.0f;
    float Dz = 0.0f;
    float DVx = 0.0f;
    float DVz = 0.0f;
    float DTime = 0.1f;
};

class CFirePart : public qmxgame::CBaseGeometryObject {
public:
    static constexpr int kFlamePoolSize = 200;
    static constexpr int kGlowPoolSize = 50;
    static constexpr int kFlameFrames = 32;

    explicit CFirePart(qmxgame::CGameCore* gameCore);
    ~CFirePart() override;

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
    int LoadTransformForMesh() override;

    CFire* GetFire() const { return mFire; }
    PointsSystem* GetGlowPool() const { return mGlowPool; }
    PointsSystem* GetFlamePool() const { return mFlamePool; }
    const qmxmath::Vec3& GetCentre() const { return mCentre; }
    float GetPartScale() const { return mPartScale; }
    const SFirePartEmitter& GetFlame() const { return mFlame; }
    const SFirePartEmitter& GetGlow() const { return mGlow; }

private:
    void ReadEmitter(TiXmlElement* element, SFirePartEmitter& emitter, std::wstring& texture,
                     float defaultDTime);
    void Emit(PointsSystem& pool, const SFirePartEmitter& emitter, float k);
    void EmitDue(PointsSystem* pool, const SFirePartEmitter& emitter, float& timer, float k);

    CFire* mFire = nullptr;
    PointsSystem* mGlowPool = nullptr;
    PointsSystem* mFlamePool = nullptr;
    SPointsSystemParams mFlameParams;
    qmxmath::Vec3 mGravity{0.0f, 0.0f, 20.0f};
    float mKs = 0.01f;
    std::wstring mFlameTexture = L"FX_part_fire_x32_2.tga";
    std::wstring mGlowTexture = L"spot_part.tga";
    SFirePartEmitter mFlame{20.0f, 10.0f, 5.0f, 20.0f, 0.1f};
    SFirePartEmitter mGlow{12.0f, 0.0f, 20.0f, 50.0f, 0.15f};
    qmxmath::Vec3 mCentre;
    float mPartScale = 1.0f;
};
