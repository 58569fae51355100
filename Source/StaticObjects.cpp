#include "StaticObjects.h"

#include "FrameTimer.h"
#include "GameApp.h"
#include "Levels/Level_26_MG2.h"
#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "Levels/Level_48_1.h"

// One translation unit, so the construction order is the order written here.
CConfigApp ConfigApp;
CFrameTimer FrameTimer;
std::wstring PendingWallpaper;

// The puzzle scenes' statics: the list is freed at exit, the records need nothing.
std::vector<CLevel_26_MG2::CPicObj*> CLevel_26_MG2::PicObjects;
std::array<SFloatingItem, kFloatingItemsLevel32> CLevel_32_MG1::FloatingItems;
std::array<SFloatingItem, kFloatingItemsLevel33> CLevel_33_MG1::FloatingItems;
std::array<SPushedItem, kFloatingItemsLevel48> CLevel_48_1::FloatingItems;
