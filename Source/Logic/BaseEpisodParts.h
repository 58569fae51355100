#pragma once
// What one file of the episode lends another: the per-mode work of Update and Render
// (BaseEpisodPending.cpp) and the stop of the chapter's global ambient sounds
// (BaseEpisodSounds.cpp).
#include <vector>

#include "Logic/BaseEpisod.h"

namespace qmxgame {
class CMouseCursor;
}

// The work of the current mode after the common steps of Update; Update's result.
int UpdateEpisodMode(CBaseEpisod& episod, float dt, qmxgame::CMouseCursor* cursor);
// The drawing of the current mode; Render applies the requested mode after it.
void RenderEpisodMode(CBaseEpisod& episod);
// Every global ambient sound that is sounding (playing or paused) stops with the fade.
void StopSoundingGlobalAmbients(const std::vector<SGlobalAmbientSound>& sounds, float fade);
