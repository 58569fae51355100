// What the level hands to its open region while a region mode runs: its sounds, videos and
// ambience, the item pop-up and the idle answers; the level's own part comes first. And
// the level's unload, which unloads every region with it.
#include "Levels/BaseLevel.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

// Keeps the open region in step with the level. The pause, resume, stop and fade calls act on the
// level and then, if InRegionMode() holds, on mOpenRegion, which is used without a null test; that
// mode must therefore never be reported while the pointer is null. The item menu and volume
// questions test mode 4 and the pointer themselves, because they need an answer of the level's own
// otherwise. UnLoad goes to all regions, open or not.
void CBaseLevel::PauseScene() {
    CBaseBack::PauseScene();
    if (InRegionMode())
        mOpenRegion->PauseScene();
}

void CBaseLevel::ResumeScene() {
    CBaseBack::ResumeScene();
    if (InRegionMode())
        mOpenRegion->ResumeScene();
}

void CBaseLevel::StopScene() {
    CBaseBack::StopScene();
    if (InRegionMode())
        mOpenRegion->StopScene();
}

void CBaseLevel::PauseAmbientSounds() {
    CBaseBack::PauseAmbientSounds();
    if (InRegionMode())
        mOpenRegion->PauseAmbientSounds();
}

void CBaseLevel::ResumeAmbientSounds() {
    CBaseBack::ResumeAmbientSounds();
    if (InRegionMode())
        mOpenRegion->ResumeAmbientSounds();
}

void CBaseLevel::StopAmbientSounds() {
    CBaseBack::StopAmbientSounds();
    if (InRegionMode())
        mOpenRegion->StopAmbientSounds();
}

void CBaseLevel::StopAllMusik() {
    CBaseBack::StopAllMusik();
    if (InRegionMode())
        mOpenRegion->StopAllMusik();
}

void CBaseLevel::FadeOutAmbientSounds() {
    CBaseBack::FadeOutAmbientSounds();
    if (InRegionMode())
        mOpenRegion->FadeOutAmbientSounds();
}

void CBaseLevel::FadeOutMusik() {
    CBaseBack::FadeOutMusik();
    if (InRegionMode())
        mOpenRegion->FadeOutMusik();
}

void CBaseLevel::PauseVideoObjects() {
    CBaseBack::PauseVideoObjects();
    if (InRegionMode())
        mOpenRegion->PauseVideoObjects();
}

void CBaseLevel::ResumeVideoObjects() {
    CBaseBack::ResumeVideoObjects();
    if (InRegionMode())
        mOpenRegion->ResumeVideoObjects();
}

// Here the region is updated first, and the level then updates its sound groups and its music.
void CBaseLevel::UpdateAmbient(float dt) {
    if (InRegionMode())
        mOpenRegion->UpdateAmbient(dt);
    UpdateAmbientSoundGroups(dt);
    UpdateMusik(dt);
}

// In mode 4 the region's answer is final: a false from it is not followed by an attempt on the
// level.
bool CBaseLevel::QueueItemMenu(const std::wstring& item) {
    if (GetModeType() == 4 && mOpenRegion != nullptr)
        return mOpenRegion->QueueItemMenu(item);
    return CBaseBack::QueueItemMenu(item);
}

// The level's own item menu is mode 6. In mode 4 the question belongs to the region, and without
// one the answer is false.
bool CBaseLevel::IsItemMenuMode() const {
    const int mode = GetModeType();
    if (mode == 4)
        return mOpenRegion != nullptr && mOpenRegion->IsItemMenuMode();
    return mode == 6;
}

float CBaseLevel::GetGlobalAmbientVolume(const std::wstring& name) {
    if (GetModeType() == 4 && mOpenRegion != nullptr) {
        const float volume = mOpenRegion->GetGlobalAmbientVolume(name);
        // A negative volume such as -1 means the region has no value for this name, so the level's
        // is used. A volume of 0 is a real answer and is returned, which keeps a region able to
        // silence the sound.
        if (volume > -0.5f)
            return volume;
    }
    return CBaseBack::GetGlobalAmbientVolume(name);
}

// Regions are unloaded with a fixed 3, whatever flags the level was given; the caller's flags
// reach only the base. mRegions itself stays filled, since Release is what clears it.
int CBaseLevel::UnLoad(uint32_t flags) {
    for (auto& [name, region] : mRegions)
        if (region != nullptr)
            region->UnLoad(3);
    // Without a game core or a sound system the pointer is null and the two named sounds are left
    // alone.
    if (qmxsound::CSoundSystem* sounds = mGameCore ? mGameCore->GetSoundSystem() : nullptr) {
        sounds->Stop(L"I_Vzyatie_prizrachnogo_obekta");
        sounds->Stop(L"I_Tablichka");
    }
    return CBaseBack::UnLoad(flags);
}
