#pragma once
// One emitter on the CPU: spawns particles from its template while on, ages and moves
// them, drops the dead ones, and builds their quads. Its random numbers come from its own
// generator, so a fixed seed gives the same particles every run.
#include <random>
#include <vector>

#include "ParticleEngine/EmiterTemplate.h"
#include "ParticleEngine/Particle.h"
#include "qmxmath/AABBox3.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Rect2.h"

namespace ParticleEngine {

class CEmiter {
public:
    CEmiter(const SEmiterTemplate& settings, uint32_t seed);

    // The spawn point in the owner's space; with a region its x/z extent is covered too.
    void SetStartPosition(const qmxmath::Vec3& position) { mStart = position; }
    const qmxmath::Vec3& GetStartPosition() const { return mStart; }
    void SetRegion(const qmxmath::AABBox3& region, bool useRegion);
    // The quad of one particle at size factor 1, around its centre on the x/z plane.
    void SetRect(const qmxmath::Rect2& rect) { mRect = rect; }

    // On: emits (the burst first, at the next update) until its duration runs out; off:
    // stops emitting and the live particles age out. Nothing is emitted outside an update,
    // nor while off.
    void SetOn(bool on);
    bool IsOn() const { return mOn; }
    // Drops the live particles and a burst not emitted yet.
    void Clear() {
        mParticles.clear();
        mBurstDue = false;
    }
    void Update(float dt);

    bool IsAlive() const { return mOn || !mParticles.empty(); }
    const std::vector<SParticle>& GetParticles() const { return mParticles; }
    const SEmiterTemplate& GetTemplate() const { return mSettings; }

    // Appends two triangles per particle, placed by `world`, faded by `alpha`.
    void BuildQuads(const qmxmath::Mat4& world, float alpha,
                    std::vector<SParticleVertex>& out) const;

private:
    float Random01();
    float RandomRange(float lo, float hi) { return lo + (hi - lo) * Random01(); }
    void Spawn();

    SEmiterTemplate mSettings;
    std::minstd_rand mRandom;
    qmxmath::Vec3 mStart;
    qmxmath::AABBox3 mRegion;
    bool mUseRegion = false;
    qmxmath::Rect2 mRect{-8.0f, -8.0f, 8.0f, 8.0f};
    bool mOn = false;
    bool mBurstDue = false;
    double mOnTime = 0.0;
    double mAccumulated = 0.0;
    std::vector<SParticle> mParticles;
};

}  // namespace ParticleEngine
