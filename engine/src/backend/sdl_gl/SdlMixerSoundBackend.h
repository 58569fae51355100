#pragma once
// Sound on SDL2_mixer: WAV and Ogg sounds decoded into memory, streamed descriptions
// (music) decoded while they play, one mixer channel per voice; channels grow when a busy
// scene uses them all. Without an audio device everything still answers, silently.
// LIMITATIONS: positions and fade levels are reckoned on the engine clock, not read from
// the mixer; a streamed WAV is loaded whole.
#include <map>
#include <memory>
#include <vector>

#include "qmxsound/ISoundBackend.h"

struct Mix_Chunk;

namespace qmxsound {

class CSdlMixerMusicStream;

class CSdlMixerSoundBackend : public ISoundBackend {
public:
    static constexpr int kFirstChannels = 64;
    static constexpr int kMostChannels = 256;

    explicit CSdlMixerSoundBackend(TimeSource now);
    ~CSdlMixerSoundBackend() override;

    bool Init() override;
    void Release() override;
    bool HasOutput() const override { return mOpen; }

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

    // For tests: mixer channels allocated now, and the channel a voice plays on (-1 none).
    int GetChannelCount() const { return static_cast<int>(mChannelVoice.size()); }
    int GetVoiceChannel(int voice) const;
    // The mixer's own volume of a voice's channel, 0..128 (-1 without a voice).
    int GetVoiceMixerVolume(int voice) const;
    // Sample slots held now, live or free for the next load.
    int GetSampleSlotCount() const { return static_cast<int>(mSamples.size()); }

private:
    struct SSample;
    struct SVoice;

    // A handle is its slot in the low bits and the slot's use count above: a freed slot is
    // reused, and the handles of what it held before find nothing.
    static constexpr int kSampleSlotBits = 16;
    static constexpr int kMostSampleSlots = 1 << kSampleSlotBits;
    static constexpr int kSampleUseMask = 0x7FFF;
    struct SSampleSlot {
        std::unique_ptr<SSample> sample;
        int use = 0;
    };

    SSample* FindSample(int sample);
    const SSample* FindSample(int sample) const;
    // The sample's chunk from a file's bytes; false (logged) when they do not decode.
    bool DecodeChunk(SSample& sample, const std::vector<unsigned char>& bytes);
    SVoice* FindVoice(int voice);
    const SVoice* FindVoice(int voice) const;
    int FreeChannel();
    void EndVoice(int voice);
    double Now() const;
    double PlayedSeconds(const SVoice& voice) const;

    TimeSource mNow;
    bool mSdlAudio = false;
    bool mOpen = false;
    int mRate = 0;
    unsigned short mFormat = 0;
    int mChannels = 0;
    Mix_Chunk* mSilence = nullptr;
    std::vector<unsigned char> mSilenceBytes;
    std::vector<SSampleSlot> mSamples;  // null samples are free slots
    std::vector<int> mFreeSampleSlots;
    std::map<int, std::unique_ptr<SVoice>> mVoices;  // live voices by handle
    int mNextVoice = 0;
    std::vector<int> mChannelVoice;  // channel -> voice, -1 free
};

}  // namespace qmxsound
