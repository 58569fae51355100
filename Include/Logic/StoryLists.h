#pragma once
// The quest driver and the scenes it loads, behind the process-wide pointers the scenes,
// the episodes and the interface reach them by. The story loaders fill the lists; tests
// fill them by hand. Not owned here: CLogic releases what it loaded.
#include <map>
#include <string>
#include <vector>

class CBaseLevel;
class CBaseMiniGame;
class CBaseRegion;
class CBaseRolik;
class CLogic;

extern CLogic* Logic;
// Level scenes in file order.
extern std::vector<CBaseLevel*> Levels;
// Close-up regions in file order.
extern std::vector<CBaseRegion*> Regions;
extern std::vector<CBaseMiniGame*> MiniGames;
// Cut-scenes by name (exact).
extern std::map<std::wstring, CBaseRolik*> Roliki;
// The cut-scene that goes on over a level after its own mode ended; null when none.
extern CBaseRolik* LevelRolik;
