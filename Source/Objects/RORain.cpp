/*
 * Emits raindrops as particles from a random x within a range, with a sideways speed that swells
 * and fades like wind. Load reads the settings and sizes the pool; MakePool builds it, either at
 * once when the flag asks for it or from the later Load(flags). Update emits the drops that have
 * come due and moves the particles, and Render draws them. A null mPool is a normal state, in
 * which nothing is emitted or drawn.
 */
#include "Objects/RORain.h"

#include <cmath>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Random.h"
#include "qmxmath/MathConstants.h"
#include "qmxxml/XmlUpper.h"

namespace ro_rain {

constexpr const char* kSource = "Source/Objects/RORain";
constexpr float kDefaultInterval = 0.1f;
constexpr uint32_t kLoadNowFlag = 2;

float Random01() {
    return static_cast<float>(qmxcore::Rand()) / static_cast<float>(qmxcore::kRandMax);
}

// T / dt x 1.1 slots, judged before it becomes an integer: a size out of range goes to the
// pool as one it refuses (0), so the rain runs without a pool.
int PoolSize(float life, float interval) {
    // A life of 4 with an interval of 0.125 gives 32 * 1.1 = 35.2, so 35 slots: the drops alive at
    // once plus a tenth to spare. NaN fails the first comparison and ends as 0.
    const double size = double(life) / double(interval) * 1.1;
    if (!(size >= 1.0) || size > double(PointsSystem::kMaxSize))
        return size > double(PointsSystem::kMaxSize) ? PointsSystem::kMaxSize + 1 : 0;
    return static_cast<int>(size);
}

}  // namespace ro_rain

CRORain::CRORain(qmxgame::CGameCore* gameCore) : qmxgame::CBaseGeometryObject(gameCore) {}

CRORain::~CRORain() {
    CRORain::Release();
}

int CRORain::Load(TiXmlElement* properties, const wchar_t* /*modelFile*/, uint32_t flags,
                  int /*extra*/) {
    if (properties == nullptr)
        return 0;
    mParams.Texture = qmxxml::GetAttributeText(properties, "Texture", mParams.Texture);
    mParams.Life = qmxxml::GetAttributeFloat(properties, "T", mParams.Life);
    const float interval = qmxxml::GetAttributeFloat(properties, "dt", mInterval);
    // Zero or less would keep the emission loop of Update from ending.
    if (interval > 0.0f) {
        mInterval = interval;
    } else {
        qmxcore::InitError(L"RORain dt %g must be above 0, 0.1 kept.", double(interval));
        qmxcore::ErrorAddFileAndLine(ro_rain::kSource, __LINE__);
        qmxcore::AddDebugWarning();
        mInterval = ro_rain::kDefaultInterval;
    }
    mVzMin = qmxxml::GetAttributeFloat(properties, "VzMin", mVzMin);
    mVzMax = qmxxml::GetAttributeFloat(properties, "VzMax", mVzMax);
    mVxMin = qmxxml::GetAttributeFloat(properties, "VxMin", mVxMin);
    mVxMax = qmxxml::GetAttributeFloat(properties, "VxMax", mVxMax);
    mSize = qmxxml::GetAttributeFloat(properties, "Size", mSize);
    mDropAlpha = qmxxml::GetAttributeFloat(properties, "Alpha", mDropAlpha);
    mXmax = qmxxml::GetAttributeFloat(properties, "Xmax", mXmax);
    mXmin = qmxxml::GetAttributeFloat(properties, "Xmin", mXmin);
    // Needs both the life and the checked interval, so it follows their reads.
    mParams.Size = ro_rain::PoolSize(mParams.Life, mInterval);
    if ((flags & ro_rain::kLoadNowFlag) != 0)
        MakePool();
    return 0;
}

void CRORain::MakePool() {
    delete mPool;
    mPool = new PointsSystem(mGameCore);
    // Init returning 0 means failure; the pool is dropped so that Update and Render find null
    // instead of a half-made pool.
    if (mPool->Init(mParams) == 0) {
        delete mPool;
        mPool = nullptr;
        return;
    }
    // UpdateTempMatrix may have run before this pool existed, so the current matrix is handed over
    // here.
    mPool->SetWorldMatrix3D(mTemp);
}

int CRORain::Load(uint32_t /*flags*/) {
    MakePool();
    return 1;
}

// The pool is kept; Release is what frees it.
int CRORain::UnLoad(uint32_t /*flags*/) {
    return 1;
}

// Needs a pool, which Update has checked.
void CRORain::EmitDrop() {
    const float x = mXmin + (mXmax - mXmin) * ro_rain::Random01();
    const float vz = mVzMin + (mVzMax - mVzMin) * ro_rain::Random01();
    // Maps the sine from -1..1 to 0..1: phase 0 gives 0.5 and phase 0.25 gives 1, the full mVxMax.
    const float wind = (std::sin(2.0f * qmxmath::kPi * mWindPhase) + 1.0f) / 2.0f;
    // The last term pushes drops towards x = 0: at x = 100 it takes 13 off vx, at x = -100 it adds
    // 13.
    const float vx = mVxMin + (mVxMax - mVxMin) * wind - 0.13f * x;
    if (!mPool->Emit(x, 0.0f, 512.0f, vx, 0.0f, vz, 0.0f, 0.0f))
        return;
    // The last particle is the new drop only because Emit has just succeeded.
    SPointsParticle& drop = *mPool->GetLastParticle();
    drop.Width = mSize;
    drop.Height = 2.0f * mSize;
    // Alpha goes into the top byte, widened to unsigned before the shift so that values of 128 and
    // more do not reach a sign bit.
    drop.Color = uint32_t(PointsChannelByte(mObjectAlpha * mDropAlpha)) << 24;
    const qmxmath::Vec3 velocity{vx, 0.0f, vz};
    const float length = qmxmath::Length(velocity);
    // The drop is stretched along its flight; a motionless one gets a zero vector instead of a
    // division by 0.
    drop.Up = length > 0.0f ? velocity / length : qmxmath::Vec3{};
}

int CRORain::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    // One wind cycle takes 10 units of dt, and it goes on even while there is no pool.
    mWindPhase += 0.1f * dt;
    if (mWindPhase > 1.0f)
        mWindPhase -= 1.0f;
    if (mPool == nullptr)
        return 0;
    mTimer += dt;
    // At most the free slots: a full pool adds nothing, and a tiny interval would otherwise
    // stall the frame. The timer keeps only its remainder.
    int free = mPool->GetFreeSlots();
    while (mInterval < mTimer) {
        if (free == 0) {
            mTimer = std::fmod(mTimer, mInterval);
            break;
        }
        // With an interval of 0.25 and a timer of 0.8, three drops are emitted and 0.05 stays for
        // the next call.
        mTimer -= mInterval;
        EmitDrop();
        --free;
    }
    mPool->UpdateParticles(dt);
    return 0;
}

int CRORain::Render() {
    if (mPool != nullptr)
        mPool->Render();
    return 0;
}

void CRORain::SetAlpha(float alpha) {
    mAlpha = alpha;
    // EmitDrop reads this value when a drop is born, so a new alpha shows on later drops and does
    // not recolour those already in the pool here.
    mObjectAlpha = alpha;
}

void CRORain::UpdateTempMatrix() {
    qmxgame::CBaseGeometryObject::UpdateTempMatrix();
    if (mPool != nullptr)
        mPool->SetWorldMatrix3D(mTemp);
}

int CRORain::Release() {
    delete mPool;
    mPool = nullptr;
    return 0;
}
