/*
 * Runs a group of particle emitters kept as slots in one vector, where a slot joins an emitter to
 * its id, age, lifetime, texture and removal flag. Emitters come from XML or from AddEmiter, start
 * switched on, are advanced by Update and drawn by Render with the object's matrix and alpha. A
 * slot goes away at once on a forced remove or Clear; otherwise it is marked removeWhenEmpty and
 * stays until its last particle has died. Before a slot is erased its texture is handed back to
 * the render system.
 */
#include "qmxgame/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "ParticleEngine/ParticleDraw.h"
#include "ParticleEngine/ParticleLogEntry.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace qmxgame {

namespace {

constexpr const char* kParticleSystemSource = "qmxgame/ParticleSystem";

// Absent attributes fall back to defaults, so an element with no attributes still gives usable
// parameters; an absent Kind keeps the value the struct starts with.
CBaseParamInitEmiter ReadParams(const TiXmlElement* element) {
    CBaseParamInitEmiter params;
    params.mKind = qmxxml::GetAttributeText(element, "Kind", params.mKind);
    params.mTexture = qmxxml::GetAttributeText(element, "Texture");
    params.mRenderSeting = qmxxml::GetAttributeText(element, "RenderSeting");
    params.mStartPosition = {qmxxml::GetAttributeFloat(element, "X", 0.0f),
                             qmxxml::GetAttributeFloat(element, "Y", 0.0f),
                             qmxxml::GetAttributeFloat(element, "Z", 0.0f)};
    params.mType = qmxxml::GetAttributeInt(element, "Type", kEmiterSpawnPoint);
    // HalfSize is half the side of a square around the origin: the default 8 gives a rectangle
    // from -8 to 8. A negative value is clamped to 0, which keeps the rectangle from turning
    // inside out.
    const float half =
        std::clamp(qmxxml::GetAttributeFloat(element, "HalfSize", 8.0f), 0.0f, 1.0e4f);
    params.mRect = {-half, -half, half, half};
    return params;
}

}  // namespace

CParticleSystem::CParticleSystem(CGameCore* gameCore) : CBaseGeometryObject(gameCore) {}

CParticleSystem::~CParticleSystem() {
    Clear();
}

// The pointer is nulled even when there is no render system to give it to, so a second call on the
// same slot does nothing.
void CParticleSystem::ReleaseTexture(SSlot& slot) {
    if (slot.textureObject != nullptr && mGameCore != nullptr &&
        mGameCore->GetRenderSystem() != nullptr) {
        mGameCore->GetRenderSystem()->ReleaseTexture(slot.textureObject);
    }
    slot.textureObject = nullptr;
}

int CParticleSystem::Release() {
    Clear();
    return 0;
}

// The count is a hint for reserving memory, not a limit: more emitters can be added later.
// Clamping turns -1 into 0 and stops a huge value from reserving more than 4096 slots.
int CParticleSystem::Init(int count) {
    Clear();
    mSlots.reserve(static_cast<size_t>(std::clamp(count, 0, 4096)));
    return 1;
}

// Returns 0 when at least one emitter was made and -1 otherwise, so one unknown kind among several
// does not fail the load. New emitters join those already present, as nothing is cleared here.
int CParticleSystem::Load(TiXmlElement* properties, const wchar_t* /*modelFile*/,
                          uint32_t /*flags*/, int /*extra*/) {
    if (properties == nullptr) {
        return -1;
    }
    std::vector<const TiXmlElement*> elements;
    for (const TiXmlElement* child =
             qmxxml::IterateChildrenElementUpper(properties, "Emiter", nullptr);
         child != nullptr;
         child = qmxxml::IterateChildrenElementUpper(properties, "Emiter", child)) {
        elements.push_back(child);
    }
    // With no Emiter children the properties element itself is read as the description of a single
    // emitter.
    if (elements.empty()) {
        elements.push_back(properties);
    }
    int made = 0;
    for (const TiXmlElement* element : elements) {
        const int id = AddEmiter(ReadParams(element), 0.0f);
        if (id < 0) {
            continue;
        }
        ++made;
        // AddEmiter leaves the emitter switched on, so one without a nonzero Play has to be
        // switched off again here.
        if (qmxxml::GetAttributeInt(element, "Play", 0) == 0) {
            SetEmiterState(id, kEmiterOff, 0);
        }
    }
    return made > 0 ? 0 : -1;
}

uint32_t CParticleSystem::NextSeed() {
    // Each emitter draws from its own sequence, derived from the system's seed.
    mSeed = mSeed * 1664525u + 1013904223u;
    return mSeed;
}

// Returns the id of the new emitter, or -1 when the kind is not found or there is no state manager
// to ask. The id, not a position in the vector, is what callers keep, because positions shift when
// slots are erased.
int CParticleSystem::AddEmiter(const CBaseParamInitEmiter& params, float lifeTime) {
    const ParticleEngine::CParticleStateManager* states =
        mGameCore != nullptr ? mGameCore->GetParticleStateManager() : nullptr;
    const ParticleEngine::SEmiterTemplate* settings =
        states != nullptr ? states->Find(params.mKind) : nullptr;
    if (settings == nullptr) {
        QMX_PARTICLE_WARNING(kParticleSystemSource, L"AddEmiter: unknown emiter kind %s",
                             params.mKind.c_str());
        return -1;
    }
    SSlot slot;
    slot.id = mNextId++;
    slot.emiter = std::make_unique<ParticleEngine::CEmiter>(*settings, NextSeed());
    slot.emiter->SetStartPosition(params.mStartPosition);
    slot.emiter->SetRegion(params.mRegion, params.mType == kEmiterSpawnRegion);
    slot.emiter->SetRect(params.mRect);
    // Zero means no time limit. Negative, infinite and NaN lifetimes are turned into 0 as well, so
    // Update can test for a limit with a plain comparison.
    slot.lifeTime = std::isfinite(lifeTime) && lifeTime > 0.0f ? lifeTime : 0.0f;
    // A name given in the parameters wins over the one from the emitter's template; the same goes
    // for the render setting below.
    slot.texture = params.mTexture.empty() ? settings->texture : params.mTexture;
    slot.renderSeting =
        params.mRenderSeting.empty() ? settings->renderSeting : params.mRenderSeting;
    slot.emiter->SetOn(true);
    mSlots.push_back(std::move(slot));
    return mSlots.back().id;
}

// The returned pointer holds only until mSlots next grows or loses an element, so use it at once
// and do not store it.
CParticleSystem::SSlot* CParticleSystem::FindSlot(int id) {
    for (SSlot& slot : mSlots) {
        if (slot.id == id) {
            return &slot;
        }
    }
    return nullptr;
}

// Shares the search with the non-const version, which changes nothing, so casting the const away
// has no side effect.
const CParticleSystem::SSlot* CParticleSystem::FindSlot(int id) const {
    return const_cast<CParticleSystem*>(this)->FindSlot(id);
}

// Returns 1 when the state was applied and 0 for an unknown id or state.
int CParticleSystem::SetEmiterState(int id, int state, int flag) {
    SSlot* slot = FindSlot(id);
    if (slot == nullptr) {
        return 0;
    }
    switch (state) {
        case kEmiterOff:
            slot->emiter->SetOn(false);
            break;
        case kEmiterOn:
            // Switching on cancels a pending removal; otherwise Update would still drop the slot
            // once it had no particles.
            slot->removeWhenEmpty = false;
            slot->emiter->SetOn(true);
            break;
        case kEmiterClear:
            slot->emiter->SetOn(false);
            slot->emiter->Clear();
            break;
        case kEmiterRemove:
            slot->emiter->SetOn(false);
            if (flag != 0) {
                // The texture must go first: after the erase, slot points to an element that has
                // been moved over or destroyed.
                ReleaseTexture(*slot);
                std::erase_if(mSlots, [id](const SSlot& s) { return s.id == id; });
            } else {
                // The slot stays so that live particles can finish; Update erases it when none are
                // left.
                slot->removeWhenEmpty = true;
            }
            break;
        default:
            return 0;
    }
    return 1;
}

bool CParticleSystem::HasEmiter(int id) const {
    return FindSlot(id) != nullptr;
}

bool CParticleSystem::IsEmiterOn(int id) const {
    const SSlot* slot = FindSlot(id);
    return slot != nullptr && slot->emiter->IsOn();
}

void CParticleSystem::Play(int /*mode*/) {
    for (SSlot& slot : mSlots) {
        // Slots waiting for removal are passed over, so Play does not bring back emitters that
        // were told to go.
        if (!slot.removeWhenEmpty) {
            slot.emiter->SetOn(true);
        }
    }
}

// Any mode stops new particles, and mode 1 also wipes the live ones. The slots stay in place, so
// Play can start them again.
int CParticleSystem::Stop(int mode) {
    for (SSlot& slot : mSlots) {
        slot.emiter->SetOn(false);
        if (mode == 1) {
            slot.emiter->Clear();
        }
    }
    return 0;
}

// The id counter is not reset, so an id handed out before the clear does not match an emitter
// added after it.
void CParticleSystem::Clear() {
    for (SSlot& slot : mSlots) {
        ReleaseTexture(slot);
    }
    mSlots.clear();
}

int CParticleSystem::Update(float dt, CMouseCursor* /*cursor*/) {
    for (SSlot& slot : mSlots) {
        slot.emiter->Update(dt);
        // A zero, negative or non-finite step does not touch the age. With a lifetime of 2 and
        // steps of 0.5, the fourth update brings the age to 2 and the emitter is switched off and
        // marked for removal.
        if (slot.lifeTime > 0.0f && !slot.removeWhenEmpty && std::isfinite(dt) && dt > 0.0f) {
            slot.age += dt;
            if (slot.age >= slot.lifeTime) {
                slot.emiter->SetOn(false);
                slot.removeWhenEmpty = true;
            }
        }
    }
    // Textures are released in a pass of their own before the erase. Both passes use the same
    // condition, so the slots that lose their texture are exactly those erased next.
    for (SSlot& slot : mSlots) {
        if (slot.removeWhenEmpty && slot.emiter->GetParticles().empty()) {
            ReleaseTexture(slot);
        }
    }
    std::erase_if(mSlots, [](const SSlot& slot) {
        return slot.removeWhenEmpty && slot.emiter->GetParticles().empty();
    });
    return 0;
}

int CParticleSystem::Render() {
    if (!mVisible || mGameCore == nullptr) {
        return 0;
    }
    // One buffer serves all the emitters, keeping its memory between them; it is cleared per slot
    // so that quads are not drawn twice with another texture.
    std::vector<ParticleEngine::SParticleVertex> quads;
    for (SSlot& slot : mSlots) {
        quads.clear();
        slot.emiter->BuildQuads(mTemp, mAlpha, quads);
        ParticleEngine::DrawParticleQuads(mGameCore->GetRenderSystem(), slot.texture,
                                          slot.renderSeting, mRender2D != 0, quads,
                                          slot.textureObject, slot.textureFailed);
    }
    return 0;
}

int CParticleSystem::GetParticleCount() const {
    int count = 0;
    for (const SSlot& slot : mSlots) {
        count += static_cast<int>(slot.emiter->GetParticles().size());
    }
    return count;
}

int CParticleSystem::GetParticleCount(int id) const {
    const SSlot* slot = FindSlot(id);
    return slot == nullptr ? 0 : static_cast<int>(slot->emiter->GetParticles().size());
}

// An unknown id leaves the output vector untouched.
void CParticleSystem::BuildVertices(int id,
                                    std::vector<ParticleEngine::SParticleVertex>& out) const {
    if (const SSlot* slot = FindSlot(id)) {
        slot->emiter->BuildQuads(mTemp, mAlpha, out);
    }
}

}  // namespace qmxgame
