// The scene's sounds: its effects player, its ambience and music players, the numbered
// ambient groups, and the videos paused with the scene.
#include <cstdlib>

#include "Levels/BaseBack.h"
#include "MiniGame/BaseMiniGame.h"
#include "qmxcore/Format.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"

namespace {

// The C library's RAND_MAX of the platform the data was tuned on; intervals are drawn
// over it, so a larger RAND_MAX here must be folded into it.
constexpr int kRandMax = 32767;

// Folds the C library's value into 0 to 32767 with both ends included, which keeps the quotient
// taken in UpdateAmbientSoundGroups within 0 to 1.
int DrawRandom() {
    return std::rand() % (kRandMax + 1);
}

}  // namespace

// Without an ambience player the group timers stand still too, although the groups' own sounds go
// out through the effects player.
void CBaseBack::UpdateAmbientSoundGroups(float dt) {
    if (mAmbientManager == nullptr)
        return;
    mAmbientManager->Update(dt);
    for (SAmbientSoundGroup& group : mAmbientSoundGroups) {
        // Countdown runs upward from 0 until it passes Interval. The comparison is strict: with
        // Interval 5 and steps of 0.5, the tenth update reaches 5.0 and waits, and the eleventh
        // fires at 5.5.
        group.Countdown += dt;
        if (!(group.Interval < group.Countdown))
            continue;
        // The next wait lies between MinTime and MaxTime, both reachable. With 4 and 10, a draw of
        // 0 gives 4, 32767 gives 10 and 16384 gives about 7.
        group.Interval = group.MinTime + (group.MaxTime - group.MinTime) *
                                             static_cast<float>(DrawRandom()) /
                                             static_cast<float>(kRandMax);
        // The overshoot is dropped, so one long step plays a group at most once.
        group.Countdown = 0.0f;
        // The test on Count also keeps the modulo below from dividing by zero. An empty group
        // still draws a new interval.
        if (group.Count != 0 && mSoundManager != nullptr) {
            // Numbers start at 1 and are padded to two digits: Count 3 and a draw of 7 give 7 % 3
            // + 1 = 2, hence the suffix "_02".
            const int number = DrawRandom() % group.Count + 1;
            mSoundManager->PlaySound(group.Name + qmxcore::FormatWide(L"_%.2d", number),
                                     group.Volume, 0.0f, 1);
        }
    }
}

void CBaseBack::UpdateMusik(float dt) {
    if (mMusikManager != nullptr)
        mMusikManager->Update(dt);
}

void CBaseBack::UpdateSounds() {
    if (mSoundManager != nullptr)
        mSoundManager->Update();
}

void CBaseBack::PlaySound(const std::wstring& name, float volume, float pan, int restart) {
    if (mSoundManager != nullptr)
        mSoundManager->PlaySound(name, volume, pan, restart);
}

void CBaseBack::PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int loop,
                                 float delay, float fadeOut) {
    if (mAmbientManager != nullptr)
        mAmbientManager->Play(name, volume, fadeIn, loop, delay, fadeOut);
}

void CBaseBack::PlayMusik(const std::wstring& name, float volume, float fadeIn, int loop,
                          float delay, float fadeOut) {
    if (mMusikManager != nullptr)
        mMusikManager->Play(name, volume, fadeIn, loop, delay, fadeOut);
}

void CBaseBack::RestartAmbientSounds() {
    if (mAmbientManager != nullptr)
        mAmbientManager->Restart();
}

void CBaseBack::RestartMusik() {
    if (mMusikManager != nullptr)
        mMusikManager->Restart();
}

void CBaseBack::StopAmbientSound(const std::wstring& name, float fade) {
    if (mAmbientManager != nullptr)
        mAmbientManager->Stop(name, fade);
}

void CBaseBack::StopMusik(const std::wstring& name, float fade) {
    if (mMusikManager != nullptr)
        mMusikManager->Stop(name, fade);
}

// Reaches the effects player alone. Ambience and videos have their own pause calls, so pausing
// everything takes all of them.
void CBaseBack::PauseScene() {
    if (mSoundManager != nullptr)
        mSoundManager->Pause();
}

void CBaseBack::ResumeScene() {
    if (mSoundManager != nullptr)
        mSoundManager->Resume();
}

void CBaseBack::StopScene() {
    if (mSoundManager != nullptr)
        mSoundManager->StopAll(0.0f);
}

void CBaseBack::PauseAmbientSounds() {
    if (mAmbientManager != nullptr)
        mAmbientManager->Pause();
}

void CBaseBack::ResumeAmbientSounds() {
    if (mAmbientManager != nullptr)
        mAmbientManager->Resume();
}

void CBaseBack::StopAmbientSounds() {
    if (mAmbientManager != nullptr)
        mAmbientManager->StopAll(0);
}

void CBaseBack::StopAllMusik() {
    if (mMusikManager != nullptr)
        mMusikManager->StopAll(0);
}

void CBaseBack::FadeOutAmbientSounds() {
    if (mAmbientManager != nullptr)
        mAmbientManager->StopAll(1);
}

void CBaseBack::FadeOutMusik() {
    if (mMusikManager != nullptr)
        mMusikManager->StopAll(1);
}

// Silences the three players first, then shuts the mini-game down. Close and UnLoad both need the
// pointer, so it is cleared last, and a second call then skips the block.
void CBaseBack::StopAll() {
    StopScene();
    StopAmbientSounds();
    StopAllMusik();
    if (mMiniGame != nullptr) {
        mMiniGame->Close();
        mMiniGame->UnLoad(3);
        mMiniGame = nullptr;
    }
}

// Records whose model is missing keep a null Object, hence the second test.
void CBaseBack::PauseVideoObjects() {
    for (SRenderObject& record : mRenderObjects)
        if (record.Video != 0 && record.Object != nullptr)
            record.Object->Pause();
}

void CBaseBack::ResumeVideoObjects() {
    for (SRenderObject& record : mRenderObjects)
        if (record.Video != 0 && record.Object != nullptr)
            record.Object->UnPause();
}

void CBaseBack::UpdateAmbient(float /*dt*/) {}
