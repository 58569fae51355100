#include "Logic/StoryLists.h"

CLogic* Logic = nullptr;
std::vector<CBaseLevel*> Levels;
std::vector<CBaseRegion*> Regions;
std::vector<CBaseMiniGame*> MiniGames;
std::map<std::wstring, CBaseRolik*> Roliki;
CBaseRolik* LevelRolik = nullptr;
