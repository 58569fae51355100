#pragma once
// One-shot interface sounds of the panel's parts.
#include <string>

#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

inline void PlayPanelSound(qmxgame::CGameCore* core, const std::wstring& name) {
    qmxsound::CSoundSystem* sound = core != nullptr ? core->GetSoundSystem() : nullptr;
    if (sound != nullptr) {
        sound->Play(name, 0.0f, 1);
    }
}
