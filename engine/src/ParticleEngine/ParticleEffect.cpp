/*
 * Plays a particle effect by reading its XML into mData, building one CEmiter for each entry and
 * switching these on and off along the timeline in mTime. mEmiters, mTextures and mTextureFailed
 * share their indices with mData.emiters, so MakeEmiters rebuilds all three together. LoadEffect
 * has to succeed before Start or Update do anything. Update then moves the particles and advances
 * the clock, while Render turns them into quads for DrawParticleQuads.
 */
#include "ParticleEngine/ParticleEffect.h"

#include <cmath>

#include "ParticleEngine/ParticleDraw.h"
#include "ParticleEngine/ParticleLogEntry.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace ParticleEngine {

namespace {

constexpr const char* kParticleEffectSource = "ParticleEngine/ParticleEffect";

bool EndsWithXml(const std::wstring& path) {
    // The size test must come first: for a shorter path size() - 4 would wrap round and substr
    // would throw.
    return path.size() >= 4 && qmxcore::EqualNoCase(path.substr(path.size() - 4), L".xml");
}

}  // namespace

CParticleEffect::CParticleEffect(qmxgame::CGameCore* gameCore) : CBaseGeometryObject(gameCore) {}

CParticleEffect::~CParticleEffect() {
    ReleaseTextures();
}

// Leaves both arrays empty. Render indexes them by emitter, so a caller must also clear mEmiters,
// as Release does, or refill the arrays, as MakeEmiters does.
void CParticleEffect::ReleaseTextures() {
    qmxcore::CRenderSystem* render = mGameCore ? mGameCore->GetRenderSystem() : nullptr;
    for (qmxcore::CTexture*& texture : mTextures) {
        if (texture != nullptr && render != nullptr) {
            render->ReleaseTexture(texture);
        }
        texture = nullptr;
    }
    mTextures.clear();
    mTextureFailed.clear();
}

int CParticleEffect::Release() {
    ReleaseTextures();
    mEmiters.clear();
    mLoaded = false;
    mRunning = false;
    return 0;
}

int CParticleEffect::Render() {
    if (!mVisible || mGameCore == nullptr) {
        return 0;
    }
    std::vector<SParticleVertex> quads;
    for (size_t i = 0; i < mEmiters.size(); ++i) {
        // Emptied for each emitter, because each draw uses its own texture and render setting.
        quads.clear();
        mEmiters[i]->BuildQuads(mTemp, mAlpha, quads);
        // DrawParticleQuads may set the flag through a bool reference, so a local copy goes in and
        // is written back. Without the write-back a missing texture would be tried and logged
        // again on the next draw.
        bool failed = mTextureFailed[i];
        DrawParticleQuads(mGameCore->GetRenderSystem(), mData.emiters[i].settings.texture,
                          mData.emiters[i].settings.renderSeting, mRender2D != 0, quads,
                          mTextures[i], failed);
        mTextureFailed[i] = failed;
    }
    return 0;
}

int CParticleEffect::LoadEffect(const wchar_t* path, int infinity, const qmxmath::Mat4* start,
                                int /*flags*/) {
    // Releasing first means that a failure below leaves the object unloaded and without emitters,
    // not still playing the previous effect.
    Release();
    const CParticleStateManager* states =
        mGameCore != nullptr ? mGameCore->GetParticleStateManager() : nullptr;
    mPath = path != nullptr ? path : L"";
    if (mPath.empty() || states == nullptr) {
        QMX_PARTICLE_ERROR(kParticleEffectSource, L"LoadEffect: no file or no particle states (%s)",
                           mPath.c_str());
        return 0;
    }
    // "fire" becomes "fire.xml", while "fire.XML" stays as it is because the ending is compared
    // without case.
    const std::wstring file = EndsWithXml(mPath) ? mPath : mPath + L".xml";
    TiXmlDocument document;
    if (!states->LoadXml(document, file)) {
        QMX_PARTICLE_ERROR(kParticleEffectSource, L"LoadEffect: cannot load particle effect %s",
                           file.c_str());
        return 0;
    }
    if (!ReadParticleEffect(document, *states, mData, file)) {
        return 0;
    }
    mInfinity = infinity != 0;
    if (start != nullptr) {
        SetLocationMatrix3D(*start);
    }
    // Must be set before Start, which returns at once while it is false. Start also needs the
    // emitters to exist, since its schedule pass switches on those with no delay.
    mLoaded = true;
    MakeEmiters();
    Start(1);
    return 1;
}

int CParticleEffect::Load(TiXmlElement* properties, const wchar_t* /*modelFile*/,
                          uint32_t /*flags*/, int /*extra*/) {
    if (properties == nullptr || !qmxxml::HasAttribute(properties, "Path")) {
        return -1;
    }
    const std::wstring path = qmxxml::GetAttributeText(properties, "Path");
    const int infinity = qmxxml::GetAttributeInt(properties, "Infinity", 0);
    // LoadEffect reports success as 1 and failure as 0; callers of Load get 0 and -1 instead.
    return LoadEffect(path.c_str(), infinity, nullptr, 0) != 0 ? 0 : -1;
}

void CParticleEffect::MakeEmiters() {
    ReleaseTextures();
    mEmiters.clear();
    mTextures.assign(mData.emiters.size(), nullptr);
    mTextureFailed.assign(mData.emiters.size(), false);
    // Each emitter gets the next value of a number sequence that wraps at 32 bits. mSeed itself is
    // not changed here, so a rebuild with the same mSeed repeats the same seeds.
    uint32_t seed = mSeed;
    for (const SEffectEmiter& data : mData.emiters) {
        // Only this copy loses its duration; UpdateSchedule still reads the original from mData.
        SEmiterTemplate settings = data.settings;
        settings.duration = 0.0f;  // the effect's schedule switches it
        seed = seed * 1664525u + 1013904223u;
        auto emiter = std::make_unique<CEmiter>(settings, seed);
        emiter->SetStartPosition(data.offset);
        emiter->SetRect(data.rect);
        mEmiters.push_back(std::move(emiter));
    }
}

// Rewinds and leaves the effect stopped until Start. New emitters replace the old ones, and their
// textures are fetched again at the next draw that has quads.
void CParticleEffect::Initialize() {
    mRunning = false;
    mTime = 0.0f;
    if (mLoaded) {
        MakeEmiters();
    }
}

// Mode 0 leaves a running effect alone, and other modes restart it from time 0. The emitters are
// switched off first because UpdateSchedule calls SetOn only on a change, so one that was still on
// would not be started afresh.
void CParticleEffect::Start(int mode) {
    if (!mLoaded || (mode == 0 && mRunning)) {
        return;
    }
    mRunning = true;
    mTime = 0.0f;
    for (auto& emiter : mEmiters) {
        emiter->SetOn(false);
    }
    UpdateSchedule();
}

// Below mode 2 the live particles stay and play out, since Update keeps moving them while mRunning
// is false; from mode 2 on they are removed at once.
int CParticleEffect::Stop(int mode) {
    mRunning = false;
    for (auto& emiter : mEmiters) {
        emiter->SetOn(false);
        if (mode >= 2) {
            emiter->Clear();
        }
    }
    return 0;
}

void CParticleEffect::Clear() {
    for (auto& emiter : mEmiters) {
        emiter->Clear();
    }
}

// Each emitter emits from its delay to the end of the run (or its own duration).
void CParticleEffect::UpdateSchedule() {
    for (size_t i = 0; i < mEmiters.size(); ++i) {
        const SEffectEmiter& data = mData.emiters[i];
        float end = mData.duration;
        if (data.settings.duration > 0.0f) {
            // With a run of 5 s, a delay of 2 and an own duration of 1 emit from 2 up to but not
            // including 3. A delay of 4.5 is cut off at 5.
            end = std::min(end, data.delay + data.settings.duration);
        }
        const bool on = mRunning && mTime >= data.delay && mTime < end;
        if (on != mEmiters[i]->IsOn()) {
            mEmiters[i]->SetOn(on);
        }
    }
}

int CParticleEffect::Update(float dt, qmxgame::CMouseCursor* /*cursor*/) {
    // A step that is zero, negative or not finite is ignored, so it cannot spoil mTime.
    if (!mLoaded || !std::isfinite(dt) || dt <= 0.0f) {
        return 0;
    }
    // Particles move first, then the schedule decides who emits in this frame.
    for (auto& emiter : mEmiters) {
        emiter->Update(dt);
    }
    if (mRunning) {
        mTime += dt;
        if (mTime >= mData.duration) {
            if (mInfinity) {
                // Keeps the overshoot so that loops stay in time: 2.2 s into a 2 s run continues
                // at 0.2. The reader keeps the duration at 0.01 or more, so the divisor is not
                // zero.
                mTime = std::fmod(mTime, mData.duration);
                for (auto& emiter : mEmiters) {
                    emiter->SetOn(false);  // re-armed by the schedule, bursts included
                }
            } else {
                mRunning = false;
            }
        }
        // Also runs on the step that ends the effect, where mRunning is already false and so each
        // emitter is switched off.
        UpdateSchedule();
    }
    return 0;
}

bool CParticleEffect::IsPlaying() const {
    if (mRunning) {
        return true;
    }
    // A stopped effect still counts as playing until its last particle is gone.
    for (const auto& emiter : mEmiters) {
        if (!emiter->GetParticles().empty()) {
            return true;
        }
    }
    return false;
}

int CParticleEffect::GetParticleCount() const {
    int count = 0;
    for (const auto& emiter : mEmiters) {
        count += static_cast<int>(emiter->GetParticles().size());
    }
    return count;
}

void CParticleEffect::BuildVertices(int index, std::vector<SParticleVertex>& out) const {
    // An index outside the list leaves the output untouched.
    if (index >= 0 && index < static_cast<int>(mEmiters.size())) {
        mEmiters[static_cast<size_t>(index)]->BuildQuads(mTemp, mAlpha, out);
    }
}

}  // namespace ParticleEngine
