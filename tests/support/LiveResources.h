#pragma once
// The engine's own counts of what is alive now: textures (loaded and made), parsed model
// files, model-animation clips, particle templates, sounding voices. A round of play that
// leaves nothing behind leaves them as they were.
#include <ostream>

#include "EngineGlobals.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/ModelAnimationStore.h"
#include "qmxsound/SoundSystem.h"

namespace livetest {

struct SLiveResources {
    int textures = 0;
    int createdTextures = 0;
    int modelFiles = 0;
    int animationClips = 0;
    int particleTemplates = 0;
    int voices = 0;
    bool operator==(const SLiveResources&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SLiveResources& live) {
    return out << "{textures " << live.textures << ", made " << live.createdTextures
               << ", model files " << live.modelFiles << ", clips " << live.animationClips
               << ", particle templates " << live.particleTemplates << ", voices " << live.voices
               << "}";
}

inline SLiveResources CountLiveResources() {
    SLiveResources live;
    live.textures = mRenderSys->GetTextureCount();
    live.createdTextures = mRenderSys->GetCreatedTextureCount();
    live.modelFiles = mRenderSys->GetModelFileCount();
    live.animationClips = mGameCore->GetModelAnimationStore()->GetClipCount();
    live.particleTemplates = static_cast<int>(mGameCore->GetParticleStateManager()->GetCount());
    live.voices = mGameCore->GetSoundSystem()->GetLiveVoiceCount();
    return live;
}

}  // namespace livetest
