/*
 * Keeps a list of ambient sounds by name and drives them through the sound system, with delayed
 * starts, pausing, and a stop that can be undone. Play adds or renews an entry, Update counts
 * delays down and drops finished sounds, and StopAll marks looping entries as suspended until
 * Restart plays them again. An entry is waiting, started or suspended, and the other methods
 * choose what to do by these flags.
 */
#include "qmxgame/GManagerAmbientSound.h"

#include <cmath>

#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace qmxgame {

namespace {

float NonNegative(float value) {
    // Negative, infinite and NaN values become 0, so a bad delay starts the sound at once instead
    // of blocking it.
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

CGManagerAmbientSound::CGManagerAmbientSound(CGameCore* gameCore)
    : mSound(gameCore != nullptr ? gameCore->GetSoundSystem() : nullptr) {}

CGManagerAmbientSound::CGManagerAmbientSound(qmxsound::CSoundSystem* soundSystem)
    : mSound(soundSystem) {}

CGManagerAmbientSound::~CGManagerAmbientSound() = default;

bool CGManagerAmbientSound::Play(const std::wstring& name, float volume, float fadeIn, int loop,
                                 float delay, float fadeOut) {
    if (mSound == nullptr) {
        return false;
    }
    if (!mSound->HasSound(name)) {
        mSound->Play(name);  // logs the unknown name
        return false;
    }
    SEntry* entry = nullptr;
    // A name has one entry at most; playing it again overwrites that entry's settings and clears
    // its suspension.
    for (SEntry& existing : mEntries) {
        if (existing.name == name) {
            entry = &existing;
        }
    }
    if (entry == nullptr) {
        mEntries.push_back(SEntry{});
        entry = &mEntries.back();
        entry->name = name;
    }
    entry->volume = volume;
    entry->fadeIn = NonNegative(fadeIn);
    entry->loop = loop;
    entry->delay = NonNegative(delay);
    entry->fadeOut = NonNegative(fadeOut);
    entry->suspended = false;
    entry->started = false;
    entry->waiting = entry->delay > 0.0f;
    if (!entry->waiting) {
        Start(*entry);
    }
    // True means the entry was taken on; a delayed sound is still silent at this point.
    return true;
}

void CGManagerAmbientSound::Start(SEntry& entry) {
    qmxsound::SSoundPlay play;
    play.volume = entry.volume;
    play.fadeIn = entry.fadeIn;
    play.loop = entry.loop != 0 ? 1 : -1;
    play.restart = 0;  // an ambience already sounding goes on without a seam
    entry.waiting = false;
    entry.started = mSound->PlayEx(entry.name, play);
    // A sound started during a pause, by Play or Restart, is paused at once and waits for Resume
    // like the others.
    if (entry.started && mPaused) {
        mSound->Pause(entry.name);
    }
}

void CGManagerAmbientSound::Update(float dt) {
    // Delays stand still during a pause.
    if (mSound == nullptr || mPaused) {
        return;
    }
    const float step = NonNegative(dt);
    for (SEntry& entry : mEntries) {
        if (entry.waiting) {
            // A delay of 0.05 with steps of 0.02 goes to 0.03, 0.01 and -0.01, so the sound starts
            // in the third update.
            entry.delay -= step;
            if (entry.delay <= 0.0f) {
                Start(entry);
            }
        }
    }
    // A sound played once is forgotten when it ends; suspended ones wait for Restart.
    std::erase_if(mEntries, [this](const SEntry& entry) {
        return entry.started && !entry.suspended && !mSound->IsPlaying(entry.name);
    });
}

void CGManagerAmbientSound::Restart() {
    if (mSound == nullptr) {
        return;
    }
    for (SEntry& entry : mEntries) {
        if (entry.suspended) {
            entry.suspended = false;
            // Goes straight to Start, so the original delay is not waited for a second time.
            Start(entry);
        }
    }
}

void CGManagerAmbientSound::Stop(const std::wstring& name, float fade) {
    if (mSound == nullptr) {
        return;
    }
    std::erase_if(mEntries, [&](const SEntry& entry) { return entry.name == name; });
    mSound->Stop(name, fade);
}

void CGManagerAmbientSound::StopAll(int fade) {
    if (mSound == nullptr) {
        return;
    }
    for (SEntry& entry : mEntries) {
        // Zero cuts the sound off; any other value only asks for a fade, whose length is the
        // entry's own fadeOut or else 1 second.
        const float seconds = fade == 0 ? 0.0f : (entry.fadeOut > 0.0f ? entry.fadeOut : 1.0f);
        if (entry.started || entry.waiting) {
            mSound->Stop(entry.name, seconds);
        }
        // Only looping sounds come back with Restart; one-shots are over.
        const qmxsound::SSoundDescription* description = mSound->GetDescription(entry.name);
        // A sound played with loop 0 still counts as looping if its description says so.
        const bool loops = entry.loop != 0 || (description != nullptr && description->loop);
        // An entry already suspended stays suspended, so a second StopAll does not lose it.
        entry.suspended = loops;
        entry.waiting = false;
        entry.started = false;
    }
    std::erase_if(mEntries, [](const SEntry& entry) { return !entry.suspended; });
    // Ends the pause, as otherwise Restart would start the sounds and pause them again.
    mPaused = false;
}

void CGManagerAmbientSound::Pause() {
    mPaused = true;
    if (mSound == nullptr) {
        return;
    }
    for (const SEntry& entry : mEntries) {
        if (entry.started) {
            mSound->Pause(entry.name);
        }
    }
}

void CGManagerAmbientSound::Resume() {
    mPaused = false;
    if (mSound == nullptr) {
        return;
    }
    for (const SEntry& entry : mEntries) {
        if (entry.started) {
            mSound->Resume(entry.name);
        }
    }
}

void CGManagerAmbientSound::Reset() {
    if (mSound != nullptr) {
        for (const SEntry& entry : mEntries) {
            if (entry.started) {
                mSound->Stop(entry.name, 0.0f);
            }
        }
    }
    // Suspended entries go as well, so unlike after StopAll, Restart has nothing to bring back.
    mEntries.clear();
    mPaused = false;
}

bool CGManagerAmbientSound::IsPlaying(const std::wstring& name) const {
    return mSound != nullptr && mSound->IsPlaying(name);
}

}  // namespace qmxgame
