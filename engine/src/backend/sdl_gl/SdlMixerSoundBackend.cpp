/*
 * Plays sounds through SDL_mixer: a loaded sample sits in a slot, and each started voice takes one
 * mixer channel until it ends. StartVoice looks up the handle LoadSample gave, picks a channel,
 * starts it and records the voice in two tables, mVoices by handle and mChannelVoice by channel,
 * which EndVoice keeps in step. Init has to succeed before any voice can start, though samples
 * load without it. Voices that finish by themselves are noticed through IsVoiceActive and cleared
 * by Update, or by FreeChannel when it needs their channel.
 */
#include "SdlMixerSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "SdlMixerMusicStream.h"
#include "platform/Paths.h"
#include "qmxcore/WideText.h"
#include "qmxsound/SoundFileInfo.h"
#include "qmxsound/SoundLogEntry.h"

namespace qmxsound {

namespace {

constexpr const char* kSdlMixerSoundBackendSource = "backend/sdl_gl/SdlMixerSoundBackend";
constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
// At 44100 Hz, 1024 frames are about 23 ms of sound per mixer callback; the silent chunk below
// spans four of them.
constexpr int kBufferFrames = 1024;
// The silent chunk a streamed voice loops under its stream: long enough that the mixer
// does not restart it every callback.
constexpr int kSilenceFrames = 4096;

std::wstring MixerError() {
    return qmxcore::FromUtf8(Mix_GetError());
}

// Tells the container only. An Ogg file may hold another codec, so ProbeLength has the last word
// on Vorbis.
bool IsOgg(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

int ToMixerVolume(float volume) {
    // NaN would pass through the clamp and has no meaningful rounding, so it becomes silence. An
    // ordinary 0.5 gives 64 of 128.
    if (!std::isfinite(volume)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int ToMilliseconds(float seconds) {
    return static_cast<int>(std::lround(std::clamp(seconds, 0.0f, 3600.0f) * 1000.0f));
}

}  // namespace

// With a device open, a loaded sample holds one of chunk, streamBytes and pendingBytes. The first
// play turns pendingBytes into chunk, or into nothing if decoding fails. The struct does not free
// its chunk: whoever drops a sample must call Mix_FreeChunk first.
struct CSdlMixerSoundBackend::SSample {
    SSoundDescription description;
    Mix_Chunk* chunk = nullptr;
    SharedBytes streamBytes;   // Ogg file kept compressed for streamed voices
    SharedBytes pendingBytes;  // Ogg file decoded on its first play
    double length = 0.0;
};

// Times are seconds on the mNow clock. The mixer's effect holds a raw pointer to the stream, so a
// voice may be destroyed only after its channel is halted or the effect is removed.
struct CSdlMixerSoundBackend::SVoice {
    int sample = -1;
    int channel = -1;
    bool loop = false;
    float volume = 1.0f;
    std::unique_ptr<CSdlMixerMusicStream> stream;
    double startedAt = 0.0;
    double pausedAt = -1.0;  // clock time of the pause, -1 while playing
    double pausedFor = 0.0;  // seconds spent paused
    float fadeIn = 0.0f;
    double fadeOutAt = -1.0;
    float fadeOut = 0.0f;
};

CSdlMixerSoundBackend::CSdlMixerSoundBackend(TimeSource now) : mNow(std::move(now)) {}

CSdlMixerSoundBackend::~CSdlMixerSoundBackend() {
    Release();
}

double CSdlMixerSoundBackend::Now() const {
    // Without a time source the clock stands at 0, and so do the reckoned positions of decoded
    // sounds.
    return mNow ? mNow() : 0.0;
}

bool CSdlMixerSoundBackend::Init() {
    // Makes a repeated Init start from nothing instead of opening the device twice.
    Release();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        QMX_SOUND_ERROR(kSdlMixerSoundBackendSource, L"Init sound: no audio device (%s)",
                        qmxcore::FromUtf8(SDL_GetError()).c_str());
        return false;
    }
    mSdlAudio = true;
    // Not fatal: WAV still loads, and streamed music is decoded through vorbisfile rather than by
    // the mixer.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        QMX_SOUND_WARNING(kSdlMixerSoundBackendSource,
                          L"Init sound: no Ogg decoder in the mixer (%s)", MixerError().c_str());
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) < 0) {
        QMX_SOUND_ERROR(kSdlMixerSoundBackendSource, L"Init sound: no audio device (%s)",
                        MixerError().c_str());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Already undone here, so a later Release does not quit the subsystem a second time.
        mSdlAudio = false;
        return false;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with other values than those asked for. Byte sizes, lengths and the
    // streams' converters must follow the real ones.
    Mix_QuerySpec(&rate, &format, &channels);
    mRate = rate;
    mFormat = format;
    mChannels = channels;
    mOpen = true;
    // Sized by what the mixer really allocated, so an index into this table is also a valid
    // channel number.
    mChannelVoice.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), -1);
    // Silence is all zero bytes in the mixer's signed 16-bit format.
    mSilenceBytes.assign(
        static_cast<size_t>(kSilenceFrames) * size_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8),
        SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80);
    // The mixer does not copy these bytes: mSilenceBytes must stay unchanged while mSilence lives,
    // and Release therefore frees the chunk before clearing the vector. For 16-bit stereo they are
    // 4096 * 2 * 2 = 16384 bytes.
    mSilence = Mix_QuickLoad_RAW(mSilenceBytes.data(), static_cast<Uint32>(mSilenceBytes.size()));
    return true;
}

// The order matters: channels halt first, so the audio thread has left the streams and chunks
// before they are destroyed, and the device closes after the chunks are freed. mNextVoice is not
// reset, so voice handles from before a Release do not come up again right after it.
void CSdlMixerSoundBackend::Release() {
    if (mOpen) {
        Mix_HaltChannel(-1);
    }
    mVoices.clear();
    for (SSampleSlot& slot : mSamples) {
        if (slot.sample != nullptr && slot.sample->chunk != nullptr) {
            Mix_FreeChunk(slot.sample->chunk);
        }
    }
    mSamples.clear();
    mFreeSampleSlots.clear();
    if (mSilence != nullptr) {
        Mix_FreeChunk(mSilence);
        mSilence = nullptr;
    }
    mSilenceBytes.clear();
    mChannelVoice.clear();
    if (mOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        mOpen = false;
    }
    if (mSdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mSdlAudio = false;
    }
}

int CSdlMixerSoundBackend::LoadSample(const SSoundDescription& description) {
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (!platform::ReadWholeFile(description.file, *bytes)) {
        QMX_SOUND_WARNING(kSdlMixerSoundBackendSource, L"Sound %s: cannot read %s",
                          description.name.c_str(), description.file.c_str());
        return -1;
    }
    auto sample = std::make_unique<SSample>();
    sample->description = description;
    double headerLength = 0.0;
    // The length comes from the file's header if it can be read, else from the description. A
    // positive Vorbis length or a decoded chunk's size replaces it below.
    if (ReadSoundFileLength(bytes->data(), bytes->size(), headerLength) &&
        std::isfinite(headerLength)) {
        sample->length = headerLength;
    } else {
        sample->length = description.length;
    }
    if (mOpen) {
        // Of Ogg Vorbis only the headers are read now: decoding every sound at load held
        // the start-up for most of a tenth of a second, and many are never played.
        const bool ogg = IsOgg(*bytes);
        const double length = ogg ? CSdlMixerMusicStream::ProbeLength(bytes) : -1.0;
        // Negative means not Ogg Vorbis. A streamed Ogg is then refused, while WAV, streamed or
        // not, and an unstreamed Ogg of another codec go to the mixer's loader. A length of 0
        // still counts as Vorbis but keeps the earlier value.
        if (length >= 0.0) {
            if (length > 0.0) {
                sample->length = length;
            }
            (description.streamed ? sample->streamBytes : sample->pendingBytes) = std::move(bytes);
        } else if (description.streamed && ogg) {
            QMX_SOUND_WARNING(kSdlMixerSoundBackendSource, L"Sound %s: %s is not Ogg Vorbis",
                              description.name.c_str(), description.file.c_str());
            return -1;
        } else if (!DecodeChunk(*sample, *bytes)) {
            return -1;
        }
    }
    // Without a device a sample keeps only its description and length, so the sound
    // system still knows every name and nothing is logged as missing.
    int index = 0;
    if (!mFreeSampleSlots.empty()) {
        index = mFreeSampleSlots.back();
        mFreeSampleSlots.pop_back();
    } else if (mSamples.size() < size_t(kMostSampleSlots)) {
        index = static_cast<int>(mSamples.size());
        mSamples.emplace_back();
    } else {
        QMX_SOUND_WARNING(kSdlMixerSoundBackendSource, L"Sound %s: more than %d sounds loaded",
                          description.name.c_str(), kMostSampleSlots);
        // The sample's destructor would not free the chunk.
        if (sample->chunk != nullptr) {
            Mix_FreeChunk(sample->chunk);
        }
        return -1;
    }
    SSampleSlot& slot = mSamples[static_cast<size_t>(index)];
    slot.sample = std::move(sample);
    // Slot 5 on use 3 gives 3 * 65536 + 5 = 196613. A first use gives the bare slot number, so 0
    // is a valid handle and failure is -1.
    return (slot.use << kSampleSlotBits) | index;
}

bool CSdlMixerSoundBackend::DecodeChunk(SSample& sample, const std::vector<unsigned char>& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close the source, whether or not loading works. The chunk gets its own
    // converted copy, so the file's bytes may go afterwards.
    sample.chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (sample.chunk == nullptr) {
        QMX_SOUND_WARNING(kSdlMixerSoundBackendSource, L"Sound %s: cannot decode %s (%s)",
                          sample.description.name.c_str(), sample.description.file.c_str(),
                          MixerError().c_str());
        return false;
    }
    const int frameBytes = mChannels * static_cast<int>(SDL_AUDIO_BITSIZE(mFormat) / 8);
    if (frameBytes > 0 && mRate > 0) {
        // The chunk is already in the device's format: 176400 bytes / 4 per frame / 44100 frames a
        // second = 1 s.
        sample.length = double(sample.chunk->alen) / frameBytes / mRate;
    }
    return true;
}

const CSdlMixerSoundBackend::SSample* CSdlMixerSoundBackend::FindSample(int sample) const {
    if (sample < 0) {
        return nullptr;
    }
    // Splits the handle again: 196613 is slot 5, use 3. Once that sample is freed the slot stands
    // at use 4, so the old handle finds nothing even when the slot holds a new sample.
    const size_t index = static_cast<size_t>(sample & (kMostSampleSlots - 1));
    if (index >= mSamples.size() || mSamples[index].use != (sample >> kSampleSlotBits)) {
        return nullptr;
    }
    return mSamples[index].sample.get();
}

CSdlMixerSoundBackend::SSample* CSdlMixerSoundBackend::FindSample(int sample) {
    return const_cast<SSample*>(std::as_const(*this).FindSample(sample));
}

void CSdlMixerSoundBackend::FreeSample(int sample) {
    SSample* found = FindSample(sample);
    if (found == nullptr) {
        return;
    }
    // Voices of the sample end first: the mixer must not read a freed chunk.
    std::vector<int> ending;
    for (const auto& [handle, voice] : mVoices) {
        if (voice->sample == sample) {
            ending.push_back(handle);
        }
    }
    for (int handle : ending) {
        StopVoice(handle);
    }
    if (found->chunk != nullptr) {
        Mix_FreeChunk(found->chunk);
    }
    const int index = sample & (kMostSampleSlots - 1);
    SSampleSlot& slot = mSamples[static_cast<size_t>(index)];
    slot.sample.reset();
    // The mask keeps the count within 15 bits, so a handle never turns negative; after 32768 uses
    // of a slot the count starts again at 0.
    slot.use = (slot.use + 1) & kSampleUseMask;
    mFreeSampleSlots.push_back(index);
}

double CSdlMixerSoundBackend::GetSampleLength(int sample) const {
    const SSample* found = FindSample(sample);
    return found != nullptr ? found->length : 0.0;
}

// Finds a channel in two steps: the first one that is idle, ending a finished voice that still
// holds it, and otherwise by growing the mixer. Growth doubles, 64 to 128 to 256, and returns the
// first new channel, for example 64. At kMostChannels, or if the mixer gives no more, the result
// is -1.
int CSdlMixerSoundBackend::FreeChannel() {
    for (size_t channel = 0; channel < mChannelVoice.size(); ++channel) {
        const int owner = mChannelVoice[channel];
        if (owner >= 0 && !IsVoiceActive(owner)) {
            EndVoice(owner);
        }
        if (mChannelVoice[channel] < 0 && Mix_Playing(static_cast<int>(channel)) == 0) {
            return static_cast<int>(channel);
        }
    }
    const int had = static_cast<int>(mChannelVoice.size());
    if (had >= kMostChannels) {
        return -1;
    }
    const int now = Mix_AllocateChannels(std::min(had * 2, kMostChannels));
    mChannelVoice.resize(static_cast<size_t>(std::max(now, had)), -1);
    return now > had ? had : -1;
}

int CSdlMixerSoundBackend::StartVoice(int sample, const SVoiceStart& start) {
    SSample* source = FindSample(sample);
    if (source != nullptr && mOpen && source->pendingBytes) {
        // Decoded once; a file that fails stays silent without trying again.
        const SharedBytes bytes = std::move(source->pendingBytes);
        const double length = source->length;
        DecodeChunk(*source, *bytes);
        source->length = length;  // the length the game was told stands
    }
    if (!mOpen || source == nullptr || (source->chunk == nullptr && !source->streamBytes)) {
        return -1;
    }
    const int channel = FreeChannel();
    if (channel < 0) {
        QMX_SOUND_WARNING(kSdlMixerSoundBackendSource, L"Sound %s: all %d channels busy",
                          source->description.name.c_str(), GetChannelCount());
        return -1;
    }
    auto voice = std::make_unique<SVoice>();
    voice->sample = sample;
    voice->channel = channel;
    voice->loop = start.loop;
    voice->volume = start.volume;
    voice->fadeIn = std::isfinite(start.fadeIn) ? std::max(start.fadeIn, 0.0f) : 0.0f;
    voice->startedAt = Now();

    Mix_Chunk* chunk = source->chunk;
    // The mixer counts repeats: -1 plays without end, 0 plays once.
    int loops = start.loop ? -1 : 0;
    if (source->streamBytes) {
        voice->stream = std::make_unique<CSdlMixerMusicStream>(source->streamBytes, start.loop);
        // The stream must convert to the device's real format, because its bytes go straight into
        // the channel's buffer.
        if (!voice->stream->Open(mRate, mFormat, mChannels)) {
            QMX_SOUND_WARNING(kSdlMixerSoundBackendSource, L"Sound %s: cannot stream its file",
                              source->description.name.c_str());
            return -1;
        }
        chunk = mSilence;
        loops = -1;  // the stream decides when it ends
    }
    // The mixer applies effects in the order they were registered: the stream writes its
    // samples first, the pan then weighs them.
    Mix_UnregisterAllEffects(channel);
    if (voice->stream != nullptr && Mix_RegisterEffect(channel, CSdlMixerMusicStream::Effect,
                                                       nullptr, voice->stream.get()) == 0) {
        QMX_SOUND_WARNING(kSdlMixerSoundBackendSource, L"Sound %s: %s",
                          source->description.name.c_str(), MixerError().c_str());
        return -1;
    }
    // Set before playing, because a fade-in climbs to the volume the channel has when it starts.
    Mix_Volume(channel, ToMixerVolume(start.volume));
    // A centred voice needs no panning effect. A pan of 0.5 gives left 128 and right 255.
    if (start.pan != 0.0f) {
        const float pan = std::clamp(start.pan, -1.0f, 1.0f);
        Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan))),
                       static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan))));
    }
    const int played = voice->fadeIn > 0.0f
                           ? Mix_FadeInChannel(channel, chunk, loops, ToMilliseconds(voice->fadeIn))
                           : Mix_PlayChannel(channel, chunk, loops);
    if (played < 0) {
        QMX_SOUND_WARNING(kSdlMixerSoundBackendSource, L"Sound %s: %s",
                          source->description.name.c_str(), MixerError().c_str());
        // The voice and its stream are destroyed on return, so the channel must not keep an effect
        // pointing at them.
        Mix_UnregisterAllEffects(channel);
        return -1;
    }
    // The voice is entered in both tables only once it plays; the failures above leave nothing to
    // undo there.
    const int handle = mNextVoice++;
    mChannelVoice[static_cast<size_t>(channel)] = handle;
    mVoices.emplace(handle, std::move(voice));
    return handle;
}

CSdlMixerSoundBackend::SVoice* CSdlMixerSoundBackend::FindVoice(int voice) {
    auto it = mVoices.find(voice);
    return it == mVoices.end() ? nullptr : it->second.get();
}

const CSdlMixerSoundBackend::SVoice* CSdlMixerSoundBackend::FindVoice(int voice) const {
    auto it = mVoices.find(voice);
    return it == mVoices.end() ? nullptr : it->second.get();
}

void CSdlMixerSoundBackend::EndVoice(int voice) {
    auto it = mVoices.find(voice);
    if (it == mVoices.end()) {
        return;
    }
    const int channel = it->second->channel;
    // The halt applies only while the channel is still this voice's, so it cannot cut off another
    // one. The stream goes with the erase below, which must stay after the halt.
    if (mChannelVoice[static_cast<size_t>(channel)] == voice) {
        // Halting takes the mixer's lock and removes the channel's effects: once it
        // returns, the audio thread no longer reads the voice's stream.
        Mix_HaltChannel(channel);
        mChannelVoice[static_cast<size_t>(channel)] = -1;
    }
    mVoices.erase(it);
}

void CSdlMixerSoundBackend::StopVoice(int voice) {
    EndVoice(voice);
}

void CSdlMixerSoundBackend::FadeOutVoice(int voice, float seconds) {
    SVoice* v = FindVoice(voice);
    if (v == nullptr) {
        return;
    }
    // Written as a negation so that NaN also lands here, with zero, negative and infinite times:
    // the voice ends at once.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        EndVoice(voice);
        return;
    }
    // A second fade never makes the first one longer.
    const double now = Now();
    // A fade begun at 10 s for 2 s ends at 12. A request at 11 for 3 s would end at 14 and is
    // ignored; one for 0.5 s ends at 11.5 and takes over.
    if (v->fadeOutAt >= 0.0 && v->fadeOutAt + v->fadeOut <= now + seconds) {
        return;
    }
    v->fadeOutAt = now;
    v->fadeOut = seconds;
    // The mixer halts the channel when the fade is done; IsVoiceActive then turns false and Update
    // clears the voice.
    Mix_FadeOutChannel(v->channel, ToMilliseconds(seconds));
}

void CSdlMixerSoundBackend::PauseVoice(int voice) {
    SVoice* v = FindVoice(voice);
    // A second pause must not move pausedAt, or the time between the two would count as played.
    if (v == nullptr || v->pausedAt >= 0.0) {
        return;
    }
    v->pausedAt = Now();
    Mix_Pause(v->channel);
}

void CSdlMixerSoundBackend::ResumeVoice(int voice) {
    SVoice* v = FindVoice(voice);
    if (v == nullptr || v->pausedAt < 0.0) {
        return;
    }
    // Pauses add up over the voice's life; a clock that ran backwards adds nothing.
    v->pausedFor += std::max(0.0, Now() - v->pausedAt);
    v->pausedAt = -1.0;
    Mix_Resume(v->channel);
}

void CSdlMixerSoundBackend::SetVoiceVolume(int voice, float volume) {
    SVoice* v = FindVoice(voice);
    if (v == nullptr) {
        return;
    }
    v->volume = volume;
    // While the mixer fades it owns the channel volume; it ends at the new one.
    if (Mix_FadingChannel(v->channel) == MIX_NO_FADING) {
        Mix_Volume(v->channel, ToMixerVolume(volume));
    }
}

void CSdlMixerSoundBackend::SetVoicePan(int voice, float pan) {
    SVoice* v = FindVoice(voice);
    if (v == nullptr || !std::isfinite(pan)) {
        return;
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Pan weakens the side it turns away from and leaves the other at full: -0.5 gives left 255
    // and right 128. On a streamed voice a pan first set here still runs after the stream's
    // effect, as it is registered later.
    Mix_SetPanning(v->channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - pan))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + pan))));
}

bool CSdlMixerSoundBackend::IsVoiceActive(int voice) {
    const SVoice* v = FindVoice(voice);
    if (v == nullptr) {
        return false;
    }
    const bool mine = mChannelVoice[static_cast<size_t>(v->channel)] == voice;
    // A streamed voice loops silence without end, so Mix_Playing alone would never report it
    // finished. A paused channel still counts as playing, which keeps paused voices alive.
    const bool streamEnded = v->stream != nullptr && v->stream->Ended();
    return mine && Mix_Playing(v->channel) != 0 && !streamEnded;
}

double CSdlMixerSoundBackend::PlayedSeconds(const SVoice& voice) const {
    // The clock stops at pausedAt during a pause. A voice started at 10 and paused from 12 to 15
    // has played 2 s throughout the pause and 16 - 10 - 3 = 3 s at 16.
    const double until = voice.pausedAt >= 0.0 ? voice.pausedAt : Now();
    return std::max(0.0, until - voice.startedAt - voice.pausedFor);
}

double CSdlMixerSoundBackend::GetVoicePosition(int voice) {
    const SVoice* v = FindVoice(voice);
    if (v == nullptr) {
        return 0.0;
    }
    if (v->stream != nullptr) {
        return v->stream->Position();
    }
    const double length = GetSampleLength(v->sample);
    const double played = PlayedSeconds(*v);
    if (length <= 0.0) {
        return played;
    }
    // With a 2 s sound and 5 s played, a loop stands at 1 and a single play stays at 2.
    return v->loop ? std::fmod(played, length) : std::min(played, length);
}

float CSdlMixerSoundBackend::GetVoiceAudibleVolume(int voice) {
    const SVoice* v = FindVoice(voice);
    if (v == nullptr || v->pausedAt >= 0.0 || !IsVoiceActive(voice)) {
        return 0.0f;
    }
    // Both fades are reckoned as straight lines and multiply if they overlap. Volume 0.8, 0.5 s
    // into a 2 s fade-in, gives 0.8 * 0.25 = 0.2.
    double factor = 1.0;
    const double played = PlayedSeconds(*v);
    if (v->fadeIn > 0.0f && played < v->fadeIn) {
        factor *= played / v->fadeIn;
    }
    if (v->fadeOutAt >= 0.0 && v->fadeOut > 0.0f) {
        factor *= std::max(0.0, 1.0 - (Now() - v->fadeOutAt) / v->fadeOut);
    }
    return static_cast<float>(v->volume * factor);
}

void CSdlMixerSoundBackend::Update() {
    // Ended voices are listed first, since EndVoice erases from the map being walked.
    std::vector<int> ended;
    for (const auto& [handle, voice] : mVoices) {
        if (!IsVoiceActive(handle)) {
            ended.push_back(handle);
        }
    }
    for (int handle : ended) {
        EndVoice(handle);
    }
}

int CSdlMixerSoundBackend::GetVoiceChannel(int voice) const {
    const SVoice* v = FindVoice(voice);
    return v == nullptr ? -1 : v->channel;
}

int CSdlMixerSoundBackend::GetVoiceMixerVolume(int voice) const {
    const SVoice* v = FindVoice(voice);
    // A volume of -1 asks the mixer for the current value without changing it.
    return v == nullptr ? -1 : Mix_Volume(v->channel, -1);
}

}  // namespace qmxsound
