#include "StaticObjects.h"

#include "FrameTimer.h"
#include "GameApp.h"

// One translation unit, so the construction order is the order written here.
CConfigApp ConfigApp;
CFrameTimer FrameTimer;
std::wstring PendingWallpaper;
