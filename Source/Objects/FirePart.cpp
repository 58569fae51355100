/*
 * Draws a fire from up to three optional parts: a CFire model, a pool of flame particles and a
 * pool of glow particles. Load builds the parts from XML and picks the point the particles start
 * from, Update emits the particles that have come due and steps both pools, and Render draws what
 * exists. The curve functions given to the pools receive only x, so the object's scale reaches
 * them through a global that Update sets first.
 */
#include "Objects/FirePart.h"

#include <algorithm>
#include <cmath>

#include "Objects/Fire.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxmath/AABBox3.h"
#include "qmxmath/MathConstants.h"
#include "qmxxml/XmlUpper.h"

// Shared by all CFirePart objects, so it holds the scale of whichever object was updated last.
float FirePartCurveScale = 1.0f;
// Time saved up towards the next particle, [0] for flames and [1] for glow. It is global too, not
// kept per object.
float FirePartEmitTimers[2] = {0.0f, 0.0f};

namespace fire_part {

constexpr const char* kSource = "Source/Objects/Fire";
constexpr float kFireTimeScale = 1.32f;
constexpr float kFlameTimeScale = 4.42f;
constexpr float kFlameSpread = 0.3f;

float Random01() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

uint32_t Argb(float a, float r, float g, float b) {
    return (uint32_t(PointsChannelByte(a)) << 24) | (uint32_t(PointsChannelByte(r)) << 16) |
           (uint32_t(PointsChannelByte(g)) << 8) | uint32_t(PointsChannelByte(b));
}

}  // namespace fire_part

float FirePartSizeCurve(float x) {
    // Shrinks in a line from 40 at x = 0 to 20 at x = 1, before scaling.
    return (40.0f - 20.0f * x) * FirePartCurveScale;
}

// Green runs through three segments of 0.33 while alpha rises and falls as half a sine wave. For x
// = 0.5, k is 1 and t is about 0.52, so green is about 0.37 and alpha is 1.
uint32_t FirePartFlameColorCurve(float x) {
    static constexpr float kGreen[4] = {0.7f, 0.5f, 0.24f, 0.0f};
    // Out of [0, 1] only through odd data: the last segment's ends hold.
    const int k = std::clamp(static_cast<int>(x / 0.334f - 0.01f), 0, 2);
    const float t = (x - 0.33f * static_cast<float>(k)) / 0.33f;
    const float green = kGreen[k] + (kGreen[k + 1] - kGreen[k]) * t;
    return fire_part::Argb(std::sin(qmxmath::kPi * x), 1.0f, green, 0.0f);
}

int32_t FirePartFrameCurve(float x) {
    // The cast cuts towards zero, and the 0.001 holds each step back until just past a twentieth:
    // x = 0 gives 6, x = 0.5 gives 6 - (-9) = 15 and x = 1 gives 25.
    return 6 - static_cast<int32_t>(0.001f - 20.0f * x);
}

float FirePartSizeCurve2(float x) {
    return 4.0f * (10.0f - 10.0f * x) * FirePartCurveScale;
}

uint32_t FirePartGlowColorCurve(float x) {
    // Alpha climbs during the first tenth, then falls in a line to 0. With the 0.2 factor, x =
    // 0.05 gives 0.1, x = 0.1 gives the peak of 0.2 and x = 0.55 gives 0.1 again.
    float a = x < 0.1f ? x / 0.1f : 1.0f - (x - 0.1f) / 0.9f;
    a *= 0.2f;
    // The shifted alpha leaves the low 24 bits zero, so the addition sets white without a carry
    // into alpha.
    return (uint32_t(PointsChannelByte(a)) << 24) + 0xFFFFFFu;
}

CFirePart::CFirePart(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

CFirePart::~CFirePart() {
    CFirePart::Release();
}

// The emitter's present values serve as the fallbacks, so an attribute left out of the XML changes
// nothing. Only DTime has its fallback passed in, because flames and glow use different ones.
void CFirePart::ReadEmitter(TiXmlElement* element, SFirePartEmitter& emitter, std::wstring& texture,
                            float defaultDTime) {
    texture = qmxxml::GetAttributeText(element, "Texture", texture);
    emitter.Dx = qmxxml::GetAttributeFloat(element, "Dx", emitter.Dx);
    emitter.Dz = qmxxml::GetAttributeFloat(element, "Dz", emitter.Dz);
    emitter.DVx = qmxxml::GetAttributeFloat(element, "DVx", emitter.DVx);
    emitter.DVz = qmxxml::GetAttributeFloat(element, "DVz", emitter.DVz);
    const float dTime = qmxxml::GetAttributeFloat(element, "DTime", defaultDTime);
    // Zero or less would keep the emission loop from ending.
    if (dTime > 0.0f) {
        emitter.DTime = dTime;
    } else {
        // A DTime that is not a number fails the comparison as well and ends up here.
        qmxcore::InitError(L"FirePart DTime %g must be above 0, %g kept.", double(dTime),
                           double(defaultDTime));
        qmxcore::ErrorAddFileAndLine(fire_part::kSource, __LINE__);
        qmxcore::AddDebugWarning();
        emitter.DTime = defaultDTime;
    }
}

int CFirePart::Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
                    int /*extra*/) {
    // Frees the parts of an earlier Load, whose pointers would otherwise be overwritten below.
    Release();
    if (properties == nullptr)
        return 0;
    mPartScale = qmxxml::GetAttributeFloat(properties, "Scale", 1.0f);
    if (TiXmlElement* fire = qmxxml::FirstChildElementUpper(properties, "Fire")) {
        mFire = new CFire(mGameCore);
        // CFire reports failure with a negative result, while PointsSystem::Init below reports it
        // with 0. Either way the part is deleted and its pointer nulled, and the rest of the
        // object works without it.
        if (mFire->Load(fire, modelFile, flags, 0) < 0) {
            delete mFire;
            mFire = nullptr;
        } else {
            mCentre = mFire->GetCenter();
        }
    }
    if (TiXmlElement* part = qmxxml::FirstChildElementUpper(properties, "FirePart")) {
        if (TiXmlElement* f = qmxxml::FirstChildElementUpper(part, "F")) {
            mGravity = {qmxxml::GetAttributeFloat(f, "x", mGravity.x),
                        qmxxml::GetAttributeFloat(f, "y", mGravity.y),
                        qmxxml::GetAttributeFloat(f, "z", mGravity.z)};
            mKs = qmxxml::GetAttributeFloat(f, "Ks", mKs);
        }
        if (TiXmlElement* flame = qmxxml::FirstChildElementUpper(part, "Fire")) {
            ReadEmitter(flame, mFlame, mFlameTexture, 0.1f);
            mFlameParams = SPointsSystemParams{};
            mFlameParams.Texture = mFlameTexture;
            mFlameParams.Size = kFlamePoolSize;
            mFlameParams.Life = 2.0f;
            mFlameParams.Gravity = mGravity;
            mFlameParams.Drag = mKs;
            mFlameParams.FrameCount = kFlameFrames;
            mFlameParams.SizeCurve = FirePartSizeCurve;
            mFlameParams.ColorCurve = FirePartFlameColorCurve;
            mFlameParams.FrameCurve = FirePartFrameCurve;
            mFlamePool = new PointsSystem(mGameCore);
            if (mFlamePool->Init(mFlameParams) == 0) {
                delete mFlamePool;
                mFlamePool = nullptr;
            }
        }
        if (TiXmlElement* overlay = qmxxml::FirstChildElementUpper(part, "Overlay")) {
            ReadEmitter(overlay, mGlow, mGlowTexture, 0.15f);
            SPointsSystemParams glow;
            glow.Texture = mGlowTexture;
            glow.Size = kGlowPoolSize;
            glow.Life = 1.0f;
            glow.Gravity = mGravity;
            glow.Drag = mKs;
            glow.FrameCount = 1;
            glow.SizeCurve = FirePartSizeCurve2;
            glow.ColorCurve = FirePartGlowColorCurve;
            mGlowPool = new PointsSystem(mGameCore);
            if (mGlowPool->Init(glow) == 0) {
                delete mGlowPool;
                mGlowPool = nullptr;
            } else if (qmxcore::CRenderSystem* render = mGameCore->GetRenderSystem()) {
                mGlowPool->mRenderSeting = render->GetRenderSetingID(L"MT_PARTICLE_OVERLAY");
            }
        }
        if (TiXmlElement* pos = qmxxml::FirstChildElementUpper(part, "Pos")) {
            const std::wstring name = qmxxml::GetAttributeText(pos, "NameModel");
            qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
            qmxmath::Mat4 transform;
            qmxmath::AABBox3 box;
            // Both lookups must succeed before the centre is replaced; otherwise the one taken
            // from the CFire model, or the earlier value, stays.
            if (render != nullptr && modelFile != nullptr && !name.empty() &&
                render->GetMatrixTransform(L"", transform, modelFile, name.c_str()) >= 0 &&
                render->GetAABBox(L"", box, modelFile, name.c_str()) >= 0) {
                const qmxmath::Vec3 t = transform.GetTranslation();
                // The middle of the box in x and its lower edge in z, moved by the model's
                // translation. With t = (10, 0, 5), box x from -2 to 4 and box min z of -3, the
                // centre is (11, 0, 2).
                mCentre = {t.x + (box.min.x + box.max.x) / 2.0f, t.y, t.z + box.min.z};
            }
        }
    }
    // A step of zero adds no time but already publishes this object's scale for the curves.
    Update(0.0f);
    return 0;
}

// Starts one particle at a random place around mCentre, moving in the XZ plane. k shifts the z
// range: with k = 1 it is even, from -Dz to +Dz, and with 0.3 it runs from -0.3 to 1.7 Dz, each
// times the scale.
void CFirePart::Emit(PointsSystem& pool, const SFirePartEmitter& e, float k) {
    using fire_part::Random01;
    const float s = mPartScale;
    // Drawn into locals one by one, since the order in which call arguments are evaluated is not
    // fixed.
    const float r1 = Random01();
    const float r2 = Random01();
    const float r3 = Random01();
    const float r4 = Random01();
    const float r5 = Random01();
    const float x = mCentre.x - e.Dx * s + 2.0f * e.Dx * s * r1;
    const float z = mCentre.z - k * e.Dz * s + 2.0f * e.Dz * s * r2;
    const float vx = s * (2.0f * e.DVx * r3 - e.DVx);
    // Unlike vx, which goes both ways, this speed runs from 0 to DVz, so its sign is that of DVz.
    const float vz = s * e.DVz * r4;
    float spin = 0.8f - 0.4f * r5;
    if (qmxcore::Rand() % 2 == 1)
        spin = -spin;
    const float r6 = Random01();
    // Up may be set only after a successful Emit, as otherwise the last particle is not the one
    // meant here. It becomes a random unit vector in the XZ plane.
    if (pool.Emit(x, mCentre.y, z, vx, 0.0f, vz, 0.0f, spin)) {
        const float a = 2.0f * qmxmath::kPi * r6;
        pool.GetLastParticle()->Up = {std::cos(a), 0.0f, std::sin(a)};
    }
}

void CFirePart::EmitDue(PointsSystem* pool, const SFirePartEmitter& emitter, float& timer,
                        float k) {
    if (pool == nullptr)
        return;
    // At most the free slots: a full pool would drop the rest, and a tiny interval would
    // otherwise stall the frame. The timer keeps only its remainder.
    int free = pool->GetFreeSlots();
    // One particle for each full interval: a timer of 0.35 with a DTime of 0.1 emits three and
    // leaves 0.05. With a single free slot it emits one, and the remainder of 0.25 is cut to 0.05.
    while (timer > emitter.DTime) {
        if (free == 0) {
            timer = std::fmod(timer, emitter.DTime);
            break;
        }
        timer -= emitter.DTime;
        Emit(*pool, emitter, k);
        --free;
    }
}

int CFirePart::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    FirePartCurveScale = mPartScale;
    if (mFire != nullptr)
        mFire->Update(dt * fire_part::kFireTimeScale);
    if (mFlamePool != nullptr) {
        // The timer runs at twice dt, so a DTime of 0.1 gives about 20 particles per unit of dt.
        // Emission comes before UpdateParticles, so new particles are in the pool for this step.
        FirePartEmitTimers[0] += 2.0f * dt;
        EmitDue(mFlamePool, mFlame, FirePartEmitTimers[0], fire_part::kFlameSpread);
        mFlamePool->UpdateParticles(dt * fire_part::kFlameTimeScale);
    }
    if (mGlowPool != nullptr) {
        FirePartEmitTimers[1] += 2.0f * dt;
        EmitDue(mGlowPool, mGlow, FirePartEmitTimers[1], 1.0f);
        mGlowPool->UpdateParticles(2.0f * dt);
    }
    return 0;
}

int CFirePart::Render() {
    if (mFlamePool != nullptr)
        mFlamePool->Render();
    if (mFire != nullptr)
        mFire->Render();
    // The glow comes last, on top of what the flames and the model have drawn.
    if (mGlowPool != nullptr)
        mGlowPool->Render();
    return 0;
}

void CFirePart::SetAlpha(float alpha) {
    mAlpha = alpha;
    if (mFire != nullptr)
        mFire->SetAlpha(alpha);
    if (mFlamePool != nullptr)
        mFlamePool->SetAlpha(alpha);
    if (mGlowPool != nullptr)
        mGlowPool->SetAlpha(alpha);
}

void CFirePart::UpdateTempMatrix() {
    // The base call has to come first, because mTemp is handed on to the parts right after it.
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    if (mFire != nullptr)
        mFire->SetWorldMatrix3D(mTemp);
    if (mFlamePool != nullptr)
        mFlamePool->SetWorldMatrix3D(mTemp);
    if (mGlowPool != nullptr)
        mGlowPool->SetWorldMatrix3D(mTemp);
}

int CFirePart::LoadTransformForMesh() {
    qmxgame::CBaseGeometryObject::LoadTransformForMesh();
    if (mFire != nullptr)
        mFire->LoadTransformForMesh();
    return 0;
}

int CFirePart::Load(uint32_t /*flags*/) {
    return 1;
}

int CFirePart::UnLoad(uint32_t flags) {
    return mFire != nullptr ? mFire->UnLoad(flags) : 1;
}

// Deleting null does nothing and each pointer is cleared, so repeated calls from Load and the
// destructor do no harm.
int CFirePart::Release() {
    delete mFire;
    mFire = nullptr;
    delete mGlowPool;
    mGlowPool = nullptr;
    delete mFlamePool;
    mFlamePool = nullptr;
    return 0;
}
