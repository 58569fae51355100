/*
 * Imitates sound playback with numbers alone: a sample is a length in seconds, and a voice is a
 * position with fades that move with the clock. Each call on a voice first runs Sync, which brings
 * all voices up to the present and drops those that ended, so answers are current even if Update
 * has not run. Handles come from counters that Release does not reset, so an old handle finds
 * nothing instead of reaching a newer voice. LoadSample has to come before StartVoice.
 */
#include "NullSoundBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Paths.h"
#include "qmxsound/SoundFileInfo.h"

namespace qmxsound {

CNullSoundBackend::CNullSoundBackend(TimeSource now) : mNow(std::move(now)) {
    mLastTime = mNow ? mNow() : 0.0;
}

bool CNullSoundBackend::Init() {
    if (mInitFails) {
        return false;
    }
    mInitialised = true;
    // Takes the time afresh, so that the wait between construction and Init is not counted as
    // playing time.
    mLastTime = mNow ? mNow() : 0.0;
    return true;
}

void CNullSoundBackend::Release() {
    mVoices.clear();
    mSamples.clear();
    mInitialised = false;
}

int CNullSoundBackend::LoadSample(const SSoundDescription& description) {
    std::vector<unsigned char> bytes;
    if (!platform::ReadWholeFile(description.file, bytes)) {
        return -1;
    }
    double length = 0.0;
    // A header length that is not finite is treated like an unreadable one. An unknown length
    // therefore does not fail the load; only an unreadable file does.
    if (!ReadSoundFileLength(bytes.data(), bytes.size(), length) || !std::isfinite(length)) {
        length = description.length;
    }
    const int handle = mNextSample++;
    mSamples[handle] = std::max(length, 0.0);
    return handle;
}

void CNullSoundBackend::FreeSample(int sample) {
    // Voices already playing go on, because StartVoice copied the length into them.
    mSamples.erase(sample);
}

double CNullSoundBackend::GetSampleLength(int sample) const {
    auto it = mSamples.find(sample);
    return it == mSamples.end() ? 0.0 : it->second;
}

int CNullSoundBackend::StartVoice(int sample, const SVoiceStart& start) {
    // Must run before the voice is added, or the voice would be charged for time before its start.
    // With the last sync at 10.0 and a start at 10.5, a sync at 11.0 moves it by 0.5, not 1.0.
    Sync();
    auto it = mSamples.find(sample);
    if (it == mSamples.end()) {
        return -1;
    }
    SVoice voice;
    voice.length = it->second;
    voice.loop = start.loop;
    voice.volume = start.volume;
    voice.pan = start.pan;
    voice.fadeIn = std::max(0.0, double(start.fadeIn));
    const int handle = mNextVoice++;
    mVoices[handle] = voice;
    return handle;
}

void CNullSoundBackend::StopVoice(int voice) {
    Sync();
    mVoices.erase(voice);
}

void CNullSoundBackend::FadeOutVoice(int voice, float seconds) {
    Sync();
    SVoice* v = FindVoice(voice);
    if (v == nullptr) {
        return;
    }
    // Written as a negation so that NaN, like zero or less, stops the voice at once.
    if (!(seconds > 0.0f)) {
        mVoices.erase(voice);
        return;
    }
    // A second fade never makes the first one longer.
    const double remaining = v->fadeOut > 0.0 ? v->fadeOut - v->fadeOutElapsed : seconds;
    if (v->fadeOut <= 0.0 || seconds < remaining) {
        v->fadeOut = seconds;
        v->fadeOutElapsed = 0.0;
    }
}

void CNullSoundBackend::PauseVoice(int voice) {
    Sync();
    if (SVoice* v = FindVoice(voice)) {
        v->paused = true;
    }
}

void CNullSoundBackend::ResumeVoice(int voice) {
    Sync();
    if (SVoice* v = FindVoice(voice)) {
        v->paused = false;
    }
}

void CNullSoundBackend::SetVoiceVolume(int voice, float volume) {
    Sync();
    if (SVoice* v = FindVoice(voice)) {
        v->volume = volume;
    }
}

void CNullSoundBackend::SetVoicePan(int voice, float pan) {
    Sync();
    if (SVoice* v = FindVoice(voice)) {
        v->pan = pan;
    }
}

bool CNullSoundBackend::IsVoiceActive(int voice) {
    Sync();
    return FindVoice(voice) != nullptr;
}

double CNullSoundBackend::GetVoicePosition(int voice) {
    Sync();
    SVoice* v = FindVoice(voice);
    return v == nullptr ? 0.0 : v->position;
}

// The two fades multiply. Volume 0.8, halfway through the fade-in and a quarter through the
// fade-out, gives 0.8 * 0.5 * 0.75 = 0.3. A paused voice is silent but keeps its own volume.
float CNullSoundBackend::GetVoiceAudibleVolume(int voice) {
    Sync();
    SVoice* v = FindVoice(voice);
    if (v == nullptr || v->paused) {
        return 0.0f;
    }
    double factor = 1.0;
    if (v->fadeIn > 0.0 && v->fadeInElapsed < v->fadeIn) {
        factor *= v->fadeInElapsed / v->fadeIn;
    }
    if (v->fadeOut > 0.0) {
        factor *= std::max(0.0, 1.0 - v->fadeOutElapsed / v->fadeOut);
    }
    return float(v->volume * factor);
}

void CNullSoundBackend::Update() {
    Sync();
}

CNullSoundBackend::SVoice* CNullSoundBackend::FindVoice(int voice) {
    auto it = mVoices.find(voice);
    return it == mVoices.end() ? nullptr : &it->second;
}

void CNullSoundBackend::Sync() {
    // Without a clock the time stands still, so voices neither advance nor end by themselves.
    const double now = mNow ? mNow() : mLastTime;
    const double dt = now - mLastTime;
    // The negation also catches NaN, which returns without touching mLastTime or the voices.
    if (!(dt > 0.0)) {
        if (dt < 0.0) {
            mLastTime = now;  // another clock was handed in: carry on from its time
        }
        return;
    }
    mLastTime = now;
    for (auto it = mVoices.begin(); it != mVoices.end();) {
        SVoice& v = it->second;
        bool ended = false;
        // A pause freezes the fades together with the position, so both resume where they stopped.
        if (!v.paused) {
            v.fadeInElapsed = std::min(v.fadeIn, v.fadeInElapsed + dt);
            if (v.fadeOut > 0.0) {
                v.fadeOutElapsed += dt;
                ended = v.fadeOutElapsed >= v.fadeOut;
            }
            v.position += dt;
            if (v.position >= v.length) {
                // A looping 3 s sample at 3.3 s continues at 0.3. A length of zero cannot be
                // wrapped, so such a voice ends even when it loops.
                if (v.loop && v.length > 0.0) {
                    v.position = std::fmod(v.position, v.length);
                } else {
                    ended = true;
                }
            }
        }
        // erase hands back the next valid iterator, which is why the loop header does not advance
        // it.
        it = ended ? mVoices.erase(it) : std::next(it);
    }
}

std::unique_ptr<ISoundBackend> CreateSoundBackend(TimeSource now) {
    return std::make_unique<CNullSoundBackend>(std::move(now));
}

}  // namespace qmxsound
