#pragma once
// What one file of the episode lends another: the per-mode work of Update and Render
// (BaseEpisodModeUpdate.cpp, BaseEpisodModeRender.cpp), the diary, map and library over a
// level (BaseEpisodWindows.cpp) and the stop of the chapter's global ambient sounds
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

// The three windows that open over a level, each with its opening, open and closing mode.
enum class EEpisodWindow { Diary, Map, Library };
enum class EWindowStage { Opening, Shown, Closing };
// The window and stage a mode shows; false for a mode that shows none of them.
bool FindWindowMode(int mode, EEpisodWindow& window, EWindowStage& stage);
// The window opens for the episode (entering its opening mode); skipped when it is missing.
void OpenEpisodWindow(EEpisodWindow window, CBaseEpisod& episod);
// The update of a window mode; always 0.
int UpdateWindowMode(CBaseEpisod& episod, EEpisodWindow window, EWindowStage stage, float dt,
                     qmxgame::CMouseCursor* cursor);
// The drawing of a window mode: while it opens or closes the level lies under it.
void RenderWindowMode(CBaseEpisod& episod, EEpisodWindow window, EWindowStage stage);
// The game panel with its hint effects, items and the item on the cursor.
void RenderEpisodPanel();
