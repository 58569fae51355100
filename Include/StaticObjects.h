#pragma once
// Objects that exist before the entry starts and after it returns, constructed in the
// order of Source/StaticObjects.cpp and destroyed in reverse: ConfigApp, FrameTimer,
// CurrentUser, CurrentUserBackup, PendingWallpaper, the options screen's display-mode
// names, the frame animations' shared textures, CLogic's scene lists, and the puzzle scenes'
// statics (the picture-object list of CLevel_26_MG2 and the floating-item arrays below).
#include "AppConfig.h"

extern CConfigApp ConfigApp;

// Sizes of the floating-item arrays the pond and pile mini-games keep as statics.
constexpr int kFloatingItemsLevel32 = 65;
constexpr int kFloatingItemsLevel33 = 73;
constexpr int kFloatingItemsLevel48 = 37;
