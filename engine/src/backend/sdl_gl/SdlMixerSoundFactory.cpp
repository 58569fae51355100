// Linking the desktop backends gives the sound system SDL2_mixer. A file of its own, so a
// program that links the null backend's factory can still use the mixer class directly.
#include "SdlMixerSoundBackend.h"

namespace qmxsound {

std::unique_ptr<ISoundBackend> CreateSoundBackend(TimeSource now) {
    return std::make_unique<CSdlMixerSoundBackend>(std::move(now));
}

}  // namespace qmxsound
