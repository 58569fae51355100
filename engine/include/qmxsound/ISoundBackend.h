#pragma once
// What the sound system needs from an audio device. The sound system keeps names, groups
// and volumes; a backend keeps samples and voices (one playing instance of a sample).
// Voices end by themselves when a sound runs out or a fade completes; the sound system
// learns of it by asking IsVoiceActive.
#include <functional>
#include <memory>

#include "qmxsound/SoundDescription.h"

namespace qmxsound {

struct SVoiceStart {
    bool loop = false;
    float volume = 1.0f;  // final volume 0..1 (description x play x group)
    float pan = 0.0f;     // -1 left .. 1 right
    float fadeIn = 0.0f;  // seconds
};

class ISoundBackend {
public:
    virtual ~ISoundBackend() = default;

    // false: no device; the sound system still answers queries but plays nothing.
    virtual bool Init() = 0;
    virtual void Release() = 0;
    virtual bool HasOutput() const = 0;

    // A handle >= 0, or -1 when the file cannot be used. Streamed descriptions may be
    // opened lazily by the backend.
    virtual int LoadSample(const SSoundDescription& description) = 0;
    virtual void FreeSample(int sample) = 0;
    // Seconds; 0 when unknown.
    virtual double GetSampleLength(int sample) const = 0;

    // A voice handle >= 0, or -1 when nothing could start.
    virtual int StartVoice(int sample, const SVoiceStart& start) = 0;
    virtual void StopVoice(int voice) = 0;
    // Fades to silence over the seconds and ends the voice; 0 or less stops at once.
    virtual void FadeOutVoice(int voice, float seconds) = 0;
    virtual void PauseVoice(int voice) = 0;
    virtual void ResumeVoice(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual void SetVoicePan(int voice, float pan) = 0;

    // False once the voice ended, was stopped, or never existed.
    virtual bool IsVoiceActive(int voice) = 0;
    // Seconds into the sample (wraps when looping).
    virtual double GetVoicePosition(int voice) = 0;
    // What is heard now: the voice's volume times its fade; 0 while paused or ended.
    virtual float GetVoiceAudibleVolume(int voice) = 0;

    // Once per frame; lets backends without their own thread retire ended voices.
    virtual void Update() = 0;
};

// Seconds of the engine clock; backends that have no audio clock of their own keep time
// with it.
using TimeSource = std::function<double()>;

// Defined by the linked backend library (null or SDL).
std::unique_ptr<ISoundBackend> CreateSoundBackend(TimeSource now);

}  // namespace qmxsound
