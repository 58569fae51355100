#pragma once
// What the files of the cut-scene player share: the clip's making and the source name of
// its log lines.
#include "Roliki/BaseRolik.h"

namespace rolik_parts {

inline constexpr const char* kLogSource = "Source/Roliki/BaseRolik";

// A clip side in whole units; any ratio a file gives (huge, infinite, not a number) stays
// a number the clip can refuse.
int ClipSide(float size);

// Makes the clip of (width x height) on the cut-scene's game core, drawn as a 3D quad;
// null (nothing kept) when the clip cannot be made.
qmxgame::CVideoObject3D* CreateVideo(CBaseRolik& rolik, int width, int height);
void DeleteVideo(CBaseRolik& rolik);

}  // namespace rolik_parts
