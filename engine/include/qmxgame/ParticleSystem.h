#pragma once
// A set of emitters that share a world matrix and an alpha: the scene's PARTICLE objects
// and the game panel's sparkle and overlay systems. Emitters are added from templates of
// the particle state manager and addressed by the id AddEmiter returns.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ParticleEngine/Emiter.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/BaseParamInitEmiter.h"

namespace qmxcore {
class CTexture;
}

namespace qmxgame {

// SetEmiterState states.
constexpr int kEmiterOff = 0;     // stops emitting; live particles age out
constexpr int kEmiterOn = 1;      // emits (the template's burst first)
constexpr int kEmiterClear = 2;   // off, and its particles vanish now
constexpr int kEmiterRemove = 3;  // flag 0: removed once its particles aged out; else now

// Particles live in the space the system is placed in (its temporary matrix); a scene
// hands it its world matrix like any of its objects.
class CParticleSystem : public CBaseGeometryObject {
public:
    explicit CParticleSystem(CGameCore* gameCore);
    ~CParticleSystem() override;

    // count: emitters to make room for (the panel's sparkle systems take 1000). 1.
    int Init(int count);
    // Reads a PARTICLE object's Properties: the element itself, or each `Emiter` child,
    // describes one emitter (Kind, Texture, RenderSeting, X, Y, Z, Type, HalfSize, and
    // Play = 1 to start on). 0, or negative when no emitter could be made.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    using CBaseGeometryObject::Load;

    // Id >= 0 of the new emitter (switched on), -1 for an unknown kind (logged). lifeTime:
    // seconds it emits before it goes off and is removed once its particles aged out; 0
    // keeps it until SetEmiterState removes it (zone sparkles are added so and switched).
    int AddEmiter(const CBaseParamInitEmiter& params, float lifeTime);
    // 1 when the id exists.
    int SetEmiterState(int id, int state, int flag);
    bool HasEmiter(int id) const;
    bool IsEmiterOn(int id) const;

    // Every emitter on (mode is the story's number; any value plays).
    void Play(int mode);
    // (Stop below: every emitter off; mode 1 also clears the particles.)
    // Removes every emitter and particle.
    void Clear();
    int Stop(int mode) override;
    int Update(float dt, CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int Release() override;

    void SetSeed(uint32_t seed) { mSeed = seed; }
    int GetParticleCount() const;
    int GetParticleCount(int id) const;
    int GetEmiterCount() const { return static_cast<int>(mSlots.size()); }

    // The quads of one emitter in world space, faded by the system's alpha.
    void BuildVertices(int id, std::vector<ParticleEngine::SParticleVertex>& out) const;

protected:
    struct SSlot {
        int id = -1;
        std::unique_ptr<ParticleEngine::CEmiter> emiter;
        std::wstring texture;
        std::wstring renderSeting;
        bool removeWhenEmpty = false;
        float lifeTime = 0.0f;
        float age = 0.0f;
        qmxcore::CTexture* textureObject = nullptr;
        bool textureFailed = false;
    };

    SSlot* FindSlot(int id);
    const SSlot* FindSlot(int id) const;
    uint32_t NextSeed();

    void ReleaseTexture(SSlot& slot);

    std::vector<SSlot> mSlots;
    int mNextId = 0;
    // Fixed, so a run looks the same every time; it leaves the game's own random numbers alone.
    uint32_t mSeed = 1;
};

}  // namespace qmxgame
