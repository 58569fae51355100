// The scene and episode factories. Scenes are created on the process's game core, which
// they keep for their engine objects.
#include <new>

#include "EngineGlobals.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/SceneFactory.h"
#include "Regions/BaseRegion.h"

CBaseLevel* CLogic::CreateLevel(const std::wstring& fileName) {
    if (const SLevelFactoryEntry* entry = scene_factory::FindLevelEntry(fileName))
        return entry->Create(mGameCore);
    return new (std::nothrow) CBaseLevel(mGameCore);
}

CBaseRegion* CLogic::CreateRegion(const std::wstring& fileName) {
    if (const SRegionFactoryEntry* entry = scene_factory::FindRegionEntry(fileName))
        return entry->Create(mGameCore);
    return new (std::nothrow) CBaseRegion(mGameCore);
}

CBaseEpisod* CLogic::CreateEpisod(const std::wstring& /*name*/) {
    return new (std::nothrow) CBaseEpisod();
}
