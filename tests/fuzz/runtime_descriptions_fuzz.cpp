// The readers of the runtime services' data on hostile bytes: sound descriptions, emitter
// templates, particle effects, group paths and animation clips (all XML), and the sound and
// video header parsers. The first byte picks the reader; the rest is its input. Whatever a
// reader accepts must also be safe to run: particles and paths are simulated a few frames.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ParticleEngine/Emiter.h"
#include "ParticleEngine/ParticleEffectData.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxgame/GroupPathData.h"
#include "qmxgame/ModelAnimationData.h"
#include "qmxsound/SoundDescription.h"
#include "qmxsound/SoundFileInfo.h"
#include "qmxvideo/VideoFileInfo.h"
#include "qmxxml/XmlUpper.h"

namespace {

// Aborts by hand instead of using assert, so the checks also hold in a build that defines NDEBUG.
void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Templates the effect files of the corpus refer to.
const ParticleEngine::CParticleStateManager& Templates() {
    // Built on the first call and shared by later inputs. It is never deleted, and the static
    // pointer keeps it reachable until the process ends.
    static ParticleEngine::CParticleStateManager* states = [] {
        auto* made = new ParticleEngine::CParticleStateManager;
        TiXmlDocument document;
        const std::string text =
            "<Emiters><Emiter Kind='TBaseEmiter' Rate='50' Burst='5' Life='0.1 2' "
            "Spread='5 5 5' Spin='-1 1'/><Emiter Kind='spark' Rate='100'/></Emiters>";
        qmxxml::ParseDocument(document, text.data(), text.size(), L"templates");
        made->LoadFromDocument(document, L"fuzz");
        return made;
    }();
    return *states;
}

// Runs one emitter for four steps of 0.25, one unit of time in all, and holds it to its own
// particle limit after each step. The quads are built once, from the particles left after the last
// step.
void Simulate(const ParticleEngine::SEmiterTemplate& settings) {
    ParticleEngine::CEmiter emiter(settings, 7);
    emiter.SetOn(true);
    std::vector<ParticleEngine::SParticleVertex> quads;
    for (int frame = 0; frame < 4; ++frame) {
        emiter.Update(0.25f);
        Check(static_cast<int>(emiter.GetParticles().size()) <= settings.maxParticles);
    }
    emiter.BuildQuads(qmxmath::Mat4::Identity(), 1.0f, quads);
    // Each live particle takes six vertices, so 3 particles must give 18, and none must give an
    // empty list.
    Check(quads.size() == emiter.GetParticles().size() * 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // Values 0 to 4 pick the XML readers, 5 and 6 the header parsers; a byte of 12 gives 12 % 7 =
    // 5, the sound header. The size check above makes this read valid, and length may still be 0.
    const uint8_t which = data[0] % 7;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    // The two header parsers take raw bytes, so they run and return before the XML parse that the
    // other readers share.
    if (which == 5) {
        // Starts negative, so a reader that reports success without setting the length fails the
        // check below.
        double seconds = -1.0;
        if (qmxsound::ReadSoundFileLength(data + 1, length, seconds)) {
            Check(seconds >= 0.0);
        }
        return 0;
    }
    if (which == 6) {
        qmxvideo::SVideoInfo info;
        if (qmxvideo::ReadTheoraInfo(data + 1, length, info)) {
            // A clip may have length 0, but an accepted one needs a real picture size and frame
            // rate.
            Check(info.width > 0 && info.height > 0 && info.fps > 0.0 && info.length >= 0.0);
        }
        return 0;
    }
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, text, length, L"fuzz")) {
        return 0;
    }
    switch (which) {
        case 0: {
            std::vector<qmxsound::SSoundDescription> sounds;
            qmxsound::ReadSoundDescriptions(document, L"DataLoc\\Sounds\\", sounds);
            for (const auto& sound : sounds) {
                Check(!sound.name.empty() && !sound.file.empty());
                Check(sound.group >= 0 && sound.group < qmxsound::kSoundGroupCount);
                Check(sound.volume >= 0.0f && sound.volume <= 1.0f);
                // The test for finite is needed beside the lower bound, since infinity also passes
                // >= 0. The volume needs no such test: its two bounds already turn away infinity
                // and NaN.
                Check(std::isfinite(sound.length) && sound.length >= 0.0f);
            }
            break;
        }
        case 1: {
            // A manager of its own for each input, so templates read here never reach the shared
            // set that case 2 uses.
            ParticleEngine::CParticleStateManager states;
            if (states.LoadFromDocument(document, L"fuzz")) {
                const ParticleEngine::SEmiterTemplate* first = states.Find(L"TBaseEmiter");
                if (first != nullptr) {
                    Simulate(*first);
                }
            }
            break;
        }
        case 2: {
            ParticleEngine::SParticleEffectData effect;
            if (ParticleEngine::ReadParticleEffect(document, Templates(), effect, L"fuzz")) {
                // Must come before the simulation, because front() on an empty list is undefined.
                // Only the first emitter of the effect is run.
                Check(!effect.emiters.empty() && effect.duration > 0.0f);
                Simulate(effect.emiters.front().settings);
            }
            break;
        }
        case 3: {
            qmxgame::SGroupPathData path;
            if (qmxgame::ReadGroupPath(document.RootElement(), path)) {
                for (int track = 0; track < static_cast<int>(path.tracks.size()); ++track) {
                    // Samples each track from before its start to past its end, where Sample must
                    // still give finite positions. A duration of 2 gives nine times, from -1 to 3
                    // in steps of 0.5.
                    for (float t = -1.0f; t <= path.duration + 1.0f; t += 0.5f) {
                        const qmxmath::Vec3 at = path.Sample(track, t);
                        Check(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
                    }
                }
            }
            break;
        }
        case 4: {
            std::vector<qmxgame::SAnimationClip> clips;
            qmxgame::ReadAnimationClips(document, L"fuzz", clips);
            for (const auto& clip : clips) {
                Check(!clip.keys.empty());
                // The pose halfway through the clip; a clip of duration 3 is sampled at 1.5. The
                // check for keys comes first, so Sample always has at least one to work from.
                const qmxgame::SAnimationKey pose = clip.Sample(clip.duration * 0.5f);
                Check(std::isfinite(pose.position.x) && pose.alpha >= 0.0f && pose.alpha <= 1.0f);
            }
            break;
        }
        // Not reached: 5 and 6 have already returned, and the remainder is never above 6.
        default:
            break;
    }
    return 0;
}
