#pragma once
// Headless sound: no device, no decoding. Each sample knows its running time (from the
// file's header, else the description's Length) and each voice keeps its position on the
// engine clock, so fades, ends and pauses happen when they would be heard.
// LIMITATIONS: nothing is mixed or heard; pan is only remembered.
#include <map>

#include "qmxsound/ISoundBackend.h"

namespace qmxsound {

class CNullSoundBackend : public ISoundBackend {
public:
    explicit CNullSoundBackend(TimeSource now);

    bool Init() override;
    void Release() override;
    bool HasOutput() const override { return mInitialised; }
    // Init fails while set (a machine without an audio device).
    void SetInitFails(bool fails) { mInitFails = fails; }

    int LoadSample(const SSoundDescription& description) override;
    void FreeSample(int sample) override;
    double GetSampleLength(int sample) const override;

    int StartVoice(int sample, const SVoiceStart& start) override;
    void StopVoice(int voice) override;
    void FadeOutVoice(int voice, float seconds) override;
    void PauseVoice(int voice) override;
    void ResumeVoice(int voice) override;
    void SetVoiceVolume(int voice, float volume) override;
    void SetVoicePan(int voice, float pan) override;

    bool IsVoiceActive(int voice) override;
    double GetVoicePosition(int voice) override;
    float GetVoiceAudibleVolume(int voice) override;

    void Update() override;

private:
    struct SVoice {
        double length = 0.0;
        bool loop = false;
        double position = 0.0;
        float volume = 1.0f;
        float pan = 0.0f;
        bool paused = false;
        double fadeIn = 0.0;
        double fadeInElapsed = 0.0;
        double fadeOut = 0.0;  // 0: not fading out
        double fadeOutElapsed = 0.0;
    };

    // Moves every voice to the clock's present; ended voices are dropped.
    void Sync();
    SVoice* FindVoice(int voice);

    TimeSource mNow;
    double mLastTime = 0.0;
    bool mInitialised = false;
    bool mInitFails = false;
    int mNextSample = 0;
    int mNextVoice = 0;
    std::map<int, double> mSamples;  // handle -> seconds
    std::map<int, SVoice> mVoices;
};

}  // namespace qmxsound
