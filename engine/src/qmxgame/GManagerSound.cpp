/*
 * Plays sound effects through the sound system and remembers their names, so that Pause, Resume
 * and StopAll reach only sounds started here. Update has to run now and then to drop the names of
 * sounds that have ended.
 */
#include "qmxgame/GManagerSound.h"

#include <algorithm>

#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace qmxgame {

CGManagerSound::CGManagerSound(CGameCore* gameCore)
    : mSound(gameCore != nullptr ? gameCore->GetSoundSystem() : nullptr) {}

CGManagerSound::CGManagerSound(qmxsound::CSoundSystem* soundSystem) : mSound(soundSystem) {}

CGManagerSound::~CGManagerSound() = default;

bool CGManagerSound::PlaySound(const std::wstring& name, float volume, float pan, int restart) {
    if (mSound == nullptr) {
        return false;
    }
    qmxsound::SSoundPlay play;
    play.volume = volume;
    play.pan = pan;
    play.restart = restart;
    if (!mSound->PlayEx(name, play)) {
        return false;
    }
    // Each name is listed once, however often it is played, so a pause reaches it only once.
    if (std::find(mPlayed.begin(), mPlayed.end(), name) == mPlayed.end()) {
        mPlayed.push_back(name);
    }
    if (mPaused) {
        // A sound started while paused is held back until Resume.
        mSound->Pause(name);
    }
    return true;
}

void CGManagerSound::Stop(const std::wstring& name, float fade) {
    if (mSound != nullptr) {
        // Passed on for any name, whether or not it was played through this manager.
        mSound->Stop(name, fade);
    }
}

void CGManagerSound::StopAll(float fade) {
    if (mSound == nullptr) {
        return;
    }
    // The names stay listed, so a sound still fading out can be paused; Update drops it once it is
    // silent.
    for (const std::wstring& name : mPlayed) {
        if (mSound->IsPlaying(name)) {
            mSound->Stop(name, fade);
        }
    }
    mPaused = false;
}

void CGManagerSound::Pause() {
    mPaused = true;
    if (mSound == nullptr) {
        return;
    }
    for (const std::wstring& name : mPlayed) {
        if (mSound->IsPlaying(name)) {
            mSound->Pause(name);
        }
    }
}

void CGManagerSound::Resume() {
    mPaused = false;
    if (mSound == nullptr) {
        return;
    }
    for (const std::wstring& name : mPlayed) {
        if (mSound->IsPlaying(name)) {
            mSound->Resume(name);
        }
    }
}

bool CGManagerSound::IsPlaying(const std::wstring& name) const {
    return mSound != nullptr && mSound->IsPlaying(name);
}

void CGManagerSound::Update() {
    if (mSound == nullptr) {
        return;
    }
    std::erase_if(mPlayed, [this](const std::wstring& name) { return !mSound->IsPlaying(name); });
}

void CGManagerSound::Reset() {
    // Stops by way of the list, so this has to come before the list is cleared.
    StopAll(0.0f);
    mPlayed.clear();
}

}  // namespace qmxgame
