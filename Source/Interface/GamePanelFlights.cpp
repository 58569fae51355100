// A hint on screen: sparkles fly from the hint button to the hinted spot and circle it
// while the hinted object glows; a hint on a panel item flies within the panel.
#include <algorithm>
#include <cmath>

#include "GamePanelSound.h"
#include "Interface/GamePanel.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qmxgame/StaticObject3D.h"

namespace {

constexpr float kCircleRadius = 75.0f;
constexpr float kFlightSpeed = 900.0f;
constexpr float kFlightEnd = 3.5f;
// The trail follows the lead by this much of its flight (15 degrees of the circle).
constexpr float kTrailDelay = 0.2618f;
// The second flight waits until the first is this old.
constexpr float kSecondFlightWait = 0.75f;
// A hint on an item holds its flight back this long, while the strip scrolls to it.
constexpr float kItemHintWait = 0.5f;
constexpr float kItemHintTime = 4.7f;

// Counter-clockwise in the x-z plane (z up the screen).
qmxmath::Vec3 TurnXZ(const qmxmath::Vec3& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.z * s, 0.0f, v.x * s + v.z * c};
}

}  // namespace

qmxmath::Vec3 CGamePanel::HintFlightPosition(const qmxmath::Vec3& start,
                                             const qmxmath::Vec3& target, float q) {
    const qmxmath::Vec3 v{target.x - start.x, 0.0f, target.z - start.z};
    const float d = std::hypot(v.x, v.z);
    // Straight at the target it would cross the circle: it meets it where a line from the
    // start touches it, on the side from which the clockwise circling carries straight on.
    const qmxmath::Vec3 away = d > 0.0f ? v / -d : qmxmath::Vec3{-1.0f, 0.0f, 0.0f};
    const float ratio = d > 0.0f ? kCircleRadius / d : 2.0f;
    const float alpha = ratio >= 1.0f ? 0.0f : (ratio <= -1.0f ? 3.14159265f : std::acos(ratio));
    qmxmath::Vec3 w = TurnXZ(away, -alpha);
    const qmxmath::Vec3 tangent{target.x + kCircleRadius * w.x, target.y,
                                target.z + kCircleRadius * w.z};
    const float reach = std::hypot(tangent.x - start.x, tangent.z - start.z) / kFlightSpeed;
    if (q <= reach) {
        const float k = reach > 0.0f ? std::min(1.0f, q / reach) : 1.0f;
        return start * (1.0f - k) + tangent * k;
    }
    w = TurnXZ(w, -(q - reach) * kFlightSpeed / kCircleRadius);
    return {target.x + kCircleRadius * w.x, target.y, target.z + kCircleRadius * w.z};
}

void CGamePanel::StartFlightEffects(int flight) {
    for (int i = 2 * flight; i < 2 * flight + 2; ++i) {
        ParticleEngine::CParticleEffect* effect = mHintEffects[i];
        if (effect == nullptr) {
            continue;
        }
        effect->SetPosition3D(mHintStart);
        effect->Clear();
        effect->Start(1);
        effect->Update(0.0f);
    }
}

void CGamePanel::ShowHintAt(const qmxmath::Vec3& target, qmxgame::CBaseGeometryObject* object,
                            int flight) {
    if (flight < 0 || flight > 1) {
        return;
    }
    SHintFlight& f = mHintFlights[flight];
    f.target = target;
    PlayPanelSound(mGameCore, L"I_Poyavlenie_podskazki_1");
    f.time = 0.0f;
    f.active = 1;
    mHintObject = object;
    if (object != nullptr) {
        mHintObjectPosition = object->GetPosition3D();
        // Something behind the panel band is shown just above it.
        if (mHintObjectPosition.z < -250.0f) {
            mHintObjectPosition.z = mBottom - 320.0f;
            f.target = {target.x, target.y, mBottom - 320.0f};
        }
    }
    StartFlightEffects(flight);
}

void CGamePanel::ShowHintOnItem(const std::wstring& name) {
    PlayPanelSound(mGameCore, L"I_Poyavlenie_podskazki_1");
    mHintOnItemTarget = GetItemPosition(name, true);
    mHintOnItem = 1;
    mHintOnItemTime = 0.0f;
    for (auto* row : {&mInventory, &mHogItems, &mHog2Items}) {
        const int count = RowCount(*row);
        for (int i = 0; i < count; ++i) {
            if ((*row)[i]->name == name && (*row)[i]->state == 4) {
                // Already on the cursor: nothing to point at.
                mHintOnItem = 0;
                return;
            }
        }
    }
    SHintFlight& f = mHintFlights[0];
    f.target = mHintOnItemTarget;
    f.time = 0.0f;
    f.active = 1;
    StartFlightEffects(0);
}

void CGamePanel::UpdateHintFlights(float dt) {
    if (mHintOnItem != 0) {
        mHintOnItemTime += dt;
        if (mHintOnItemTime > kItemHintTime) {
            mHintOnItem = 0;
            mHintOnItemTime = 0.0f;
        }
    }
    for (int i = 0; i < 2; ++i) {
        SHintFlight& f = mHintFlights[i];
        if (f.active == 0) {
            continue;
        }
        if (mHintOnItem == 0 || mHintOnItemTime > kItemHintWait) {
            f.time += dt;
        }
        if (i == 1 && mHintFlights[0].active != 0 && mHintFlights[0].time < kSecondFlightWait) {
            f.time = 0.0f;
        }
        if (f.time > kFlightEnd) {
            f.active = 0;
            for (int e = 2 * i; e < 2 * i + 2; ++e) {
                if (mHintEffects[e] != nullptr) {
                    mHintEffects[e]->Stop(2);
                }
            }
            continue;
        }
        for (int e = 0; e < 2; ++e) {
            ParticleEngine::CParticleEffect* effect = mHintEffects[2 * i + e];
            const float q = f.time - (e == 0 ? 0.0f : kTrailDelay);
            if (effect == nullptr || q <= 0.0f) {
                continue;
            }
            effect->SetPosition3D(HintFlightPosition(mHintStart, f.target, q));
            if (q > 0.01f) {
                effect->Update(dt);
            }
        }
    }
}

int CGamePanel::RenderHintEffects(const qmxmath::Mat4& world) {
    for (int e = 0; e < 4; ++e) {
        if (mHintEffects[e] != nullptr) {
            // A hint on an item flies in panel space.
            const bool panelSpace = e < 2 && mHintOnItem != 0;
            mHintEffects[e]->SetWorldMatrix3D(panelSpace ? qmxmath::Mat4::Identity() : world);
        }
    }
    int flying = 0;
    for (const SHintFlight& f : mHintFlights) {
        if (f.active == 0) {
            continue;
        }
        flying = 1;
        float a = std::min(1.0f, f.time / 0.7f);
        if (f.time > 3.0f) {
            a = std::max(0.0f, 1.0f - 2.0f * (f.time - 3.0f));
        }
        a *= 0.6f;
        if (mHintObject == nullptr || a <= 0.01f) {
            continue;
        }
        const float alpha = mHintObject->GetAlpha();
        const qmxmath::Vec3 position = mHintObject->GetPosition3D();
        const qmxmath::Mat4 matrix = mHintObject->GetWorldMatrix3D();
        mHintObject->SetAlpha(a);
        mHintObject->SetPosition3D(mHintObjectPosition);
        mHintObject->SetWorldMatrix3D(world);
        mHintObject->Render();
        mHintObject->SetAlpha(alpha);
        mHintObject->SetPosition3D(position);
        mHintObject->SetWorldMatrix3D(matrix);
    }
    return flying;
}

bool CGamePanel::IsHintActive() const {
    return mHintOnItem != 0;
}

void CGamePanel::StopHintEffects() {
    for (ParticleEngine::CParticleEffect* effect : mHintEffects) {
        if (effect != nullptr) {
            effect->Stop(0);
        }
    }
    mHintOnItem = 0;
    mHintOnItemTime = 0.0f;
}

void CGamePanel::RenderHintsAndItems() {
    for (ParticleEngine::CParticleEffect* effect : mHintEffects) {
        if (effect != nullptr) {
            effect->Render();
        }
    }
    RenderFlyingItems();
}
