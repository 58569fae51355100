#pragma once
// A particle effect from its file: emitters that start after their delays and emit for
// the effect's running time. An endless effect starts over at the end of each run; any
// other one stops emitting then and ends when its last particle died.
#include <memory>
#include <string>
#include <vector>

#include "ParticleEngine/Emiter.h"
#include "ParticleEngine/ParticleEffectData.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxmath/Mat4.h"

namespace qmxcore {
class CTexture;
}

namespace ParticleEngine {

class CParticleEffect : public qmxgame::CBaseGeometryObject {
public:
    explicit CParticleEffect(qmxgame::CGameCore* gameCore);
    ~CParticleEffect() override;

    // path: the effect file without its ".xml" ("Data\Particles\HINT"); infinity: run
    // without end; start: the placement, or null; flags: the owner's load flags.
    // 1 on success; 0 (logged) when the file is missing or unusable. Starts the effect.
    int LoadEffect(const wchar_t* path, int infinity, const qmxmath::Mat4* start, int flags);
    // A scene's PARTICLE_EFFECT Properties without fPosT: `Path` and `Infinity`.
    // 0, or negative on failure.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    using qmxgame::CBaseGeometryObject::Load;
    bool IsLoaded() const { return mLoaded; }

    // Back to the state right after loading: not started, no particles.
    void Initialize();
    // mode 0 starts a stopped effect and leaves a running one; any other mode starts over.
    void Start(int mode);
    // mode 0 and 1: stops emitting, the particles age out; 2 and above: they vanish too.
    int Stop(int mode) override;
    void Clear();
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;

    bool IsPlaying() const;  // emitting or still showing particles
    bool IsEmitting() const { return mRunning; }
    bool IsInfinity() const { return mInfinity; }
    void SetInfinity(bool infinity) { mInfinity = infinity; }
    float GetTime() const { return mTime; }
    int GetParticleCount() const;
    // The CPU simulation always runs in step with the drawing; kept for the game's calls.
    void SetSinhronizeUpdateRender(bool on) { mSinhronize = on; }
    void SetSeed(uint32_t seed) { mSeed = seed; }

    int GetEmiterCount() const { return static_cast<int>(mEmiters.size()); }
    const SEffectEmiter& GetEmiterData(int index) const { return mData.emiters[index]; }
    void BuildVertices(int index, std::vector<SParticleVertex>& out) const;

protected:
    void MakeEmiters();
    void UpdateSchedule();
    void ReleaseTextures();

    SParticleEffectData mData;
    std::vector<std::unique_ptr<CEmiter>> mEmiters;
    std::vector<qmxcore::CTexture*> mTextures;
    std::vector<bool> mTextureFailed;
    std::wstring mPath;
    bool mLoaded = false;
    bool mInfinity = false;
    bool mRunning = false;
    bool mSinhronize = false;
    float mTime = 0.0f;
    uint32_t mSeed = 1;  // fixed: the game's own random numbers are left alone
};

}  // namespace ParticleEngine
