#include "StaticObjects.h"

#include "FrameTimer.h"
#include "GameApp.h"
#include "Interface/OptionsMenu.h"
#include "Levels/Level_26_MG2.h"
#include "Levels/Level_32_MG1.h"
#include "Levels/Level_33_MG1.h"
#include "Levels/Level_48_1.h"
#include "Logic/StoryLists.h"
#include "Objects/FrameAnimTextures.h"
#include "Player/SUserInfo.h"

// One translation unit, so the construction order is the order written here.
CConfigApp ConfigApp;
CFrameTimer FrameTimer;
SUserInfo CurrentUser;
SUserInfo CurrentUserBackup;
std::wstring PendingWallpaper;
// The options screen's display-mode names.
std::vector<std::wstring> DisplayModeNames;
// The frame animations' shared textures; empty again once every animation is released.
std::map<std::wstring, SFrameAnimTexture> FrameAnimTextures;
// CLogic's scene lists; CLogic::Release releases what they hold.
std::vector<CBaseLevel*> Levels;
std::vector<CBaseRegion*> Regions;
std::vector<CBaseMiniGame*> MiniGames;
std::map<std::wstring, CBaseRolik*> Roliki;

// The puzzle scenes' statics: the list is freed at exit, the records need nothing.
std::vector<CLevel_26_MG2::CPicObj*> CLevel_26_MG2::PicObjects;
qmxgame::CStaticObject3D* CLevel_26_MG2::RayModel = nullptr;
int CLevel_26_MG2::Won = 0;
int CLevel_26_MG2::WinStatesApplied = 0;
float CLevel_26_MG2::DelayTimer = 0.0f;
float CLevel_26_MG2::FadeTimer = 0.0f;
float CLevel_26_MG2::IncomingRayAngle = 1.6f;
float CLevel_26_MG2::RaySpeed = 50.0f;
float CLevel_26_MG2::MountX = 800.0f;
float CLevel_26_MG2::MountY = 200.0f;
float CLevel_26_MG2::MountZ = -300.0f;
std::array<SFloatingItem, kFloatingItemsLevel32> CLevel_32_MG1::FloatingItems;
SFloatingShared CLevel_32_MG1::Shared;
std::array<SFloatingItem, kFloatingItemsLevel33> CLevel_33_MG1::FloatingItems;
SFloatingShared CLevel_33_MG1::Shared;
std::array<SPushedItem, kFloatingItemsLevel48> CLevel_48_1::FloatingItems;
SFloatingShared CLevel_48_1::Shared;
