// The volumes this scene wants for the episode's global ambient sounds; the episode fades
// each sound towards what its current scene answers.
#include <algorithm>

#include "Levels/BaseBack.h"

void CBaseBack::SetGlobalAmbientVolume(const std::wstring& name, float volume) {
    for (SGlobalAmbientVolume& entry : mGlobalAmbientVolumes)
        if (entry.Name == name) {
            entry.Volume = volume;
            return;
        }
    mGlobalAmbientVolumes.push_back({name, volume});
}

void CBaseBack::RemoveGlobalAmbient(const std::wstring& name) {
    std::erase_if(mGlobalAmbientVolumes,
                  [&name](const SGlobalAmbientVolume& entry) { return entry.Name == name; });
}

float CBaseBack::GetGlobalAmbientVolume(const std::wstring& name) {
    for (const SGlobalAmbientVolume& entry : mGlobalAmbientVolumes)
        if (entry.Name == name)
            return entry.Volume;
    return -1.0f;
}
