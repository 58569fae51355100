#include "ParticleEngine/Emiter.h"

#include <algorithm>
#include <cmath>

namespace ParticleEngine {

namespace {

uint32_t ToByte(float value) {
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

qmxmath::Vec3 Transform(const qmxmath::Vec3& p, const qmxmath::Mat4& m) {
    return {p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
            p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
            p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2)};
}

}  // namespace

CEmiter::CEmiter(const SEmiterTemplate& settings, uint32_t seed)
    : mSettings(settings), mRandom(seed == 0 ? 1u : seed) {
    mParticles.reserve(static_cast<size_t>(std::min(mSettings.maxParticles, 256)));
}

void CEmiter::SetRegion(const qmxmath::AABBox3& region, bool useRegion) {
    mRegion = region;
    mUseRegion = useRegion && !region.IsEmpty();
}

float CEmiter::Random01() {
    return static_cast<float>(mRandom() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void CEmiter::SetOn(bool on) {
    // The burst waits for the next update and is dropped when the emitter is turned off
    // before it: an effect loaded (and so started) and stopped at once, or a sparkle added
    // switched off, must not leave particles on the screen that nothing ever moves again.
    if (on && !mOn) {
        mOnTime = 0.0;
        mAccumulated = 0.0;
        mBurstDue = true;
    } else if (!on) {
        mBurstDue = false;
    }
    mOn = on;
}

void CEmiter::Spawn() {
    if (static_cast<int>(mParticles.size()) >= mSettings.maxParticles) {
        return;
    }
    SParticle particle;
    qmxmath::Vec3 origin = mStart;
    if (mUseRegion) {
        origin.x = RandomRange(mRegion.min.x, mRegion.max.x);
        origin.z = RandomRange(mRegion.min.z, mRegion.max.z);
    }
    const qmxmath::Vec3& area = mSettings.area;
    particle.position =
        origin + qmxmath::Vec3{RandomRange(-area.x, area.x), RandomRange(-area.y, area.y),
                               RandomRange(-area.z, area.z)};
    const qmxmath::Vec3& spread = mSettings.spread;
    particle.velocity = mSettings.velocity + qmxmath::Vec3{RandomRange(-spread.x, spread.x),
                                                           RandomRange(-spread.y, spread.y),
                                                           RandomRange(-spread.z, spread.z)};
    particle.life = RandomRange(mSettings.lifeMin, mSettings.lifeMax);
    particle.spin = RandomRange(mSettings.spinMin, mSettings.spinMax);
    particle.angle = RandomRange(0.0f, 6.2831853f) * (particle.spin != 0.0f ? 1.0f : 0.0f);
    mParticles.push_back(particle);
}

void CEmiter::Update(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    // Age first, bury, then spawn: a particle spawned this frame has age 0.
    for (SParticle& p : mParticles) {
        p.age += dt;
        p.velocity += mSettings.acceleration * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    // Ages are float sums of frame times; a hair of slack keeps exact lives exact.
    std::erase_if(mParticles, [](const SParticle& p) { return p.age >= p.life - 1e-5f; });
    if (!mOn) {
        return;
    }
    if (mBurstDue) {
        mBurstDue = false;
        for (int i = 0; i < mSettings.burst; ++i) {
            Spawn();
        }
    }
    double emitting = dt;
    if (mSettings.duration > 0.0f) {
        emitting = std::min<double>(dt, mSettings.duration - mOnTime);
    }
    mOnTime += dt;
    if (emitting > 0.0) {
        mAccumulated += double(mSettings.rate) * emitting;
        // Same slack as for ages: ten frames of 0.1 s at 10 per second are ten particles.
        int count = static_cast<int>(std::floor(mAccumulated + 1e-6));
        mAccumulated = std::max(0.0, mAccumulated - count);
        count = std::min(count, mSettings.maxParticles);
        for (int i = 0; i < count; ++i) {
            Spawn();
        }
    }
    if (mSettings.duration > 0.0f && mOnTime >= mSettings.duration) {
        mOn = false;
    }
}

void CEmiter::BuildQuads(const qmxmath::Mat4& world, float alpha,
                         std::vector<SParticleVertex>& out) const {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    for (const SParticle& p : mParticles) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float size = mSettings.sizeStart + (mSettings.sizeEnd - mSettings.sizeStart) * t;
        const float pa =
            (mSettings.alphaStart + (mSettings.alphaEnd - mSettings.alphaStart) * t) * a;
        const uint32_t color = (ToByte(pa) << 24) | (ToByte(mSettings.color.x) << 16) |
                               (ToByte(mSettings.color.y) << 8) | ToByte(mSettings.color.z);
        const float c = std::cos(p.angle);
        const float s = std::sin(p.angle);
        // Quads lie on the x/z plane the scene is seen across; rect y runs along z.
        const float xs[4] = {mRect.x0, mRect.x1, mRect.x1, mRect.x0};
        const float zs[4] = {mRect.y0, mRect.y0, mRect.y1, mRect.y1};
        const float us[4] = {0.0f, 1.0f, 1.0f, 0.0f};
        const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        SParticleVertex corners[4];
        for (int i = 0; i < 4; ++i) {
            const float x = xs[i] * size;
            const float z = zs[i] * size;
            const qmxmath::Vec3 local =
                p.position + qmxmath::Vec3{x * c - z * s, 0.0f, x * s + z * c};
            const qmxmath::Vec3 w = Transform(local, world);
            corners[i] = {w.x, w.y, w.z, color, us[i], vs[i]};
        }
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i : order) {
            out.push_back(corners[i]);
        }
    }
}

}  // namespace ParticleEngine
