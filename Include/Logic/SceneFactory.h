#pragma once
// The scene classes chosen by a scene file's name. A name is compared whole, ignoring A-Z
// case, with each entry in table order; the first equal one gives the class. A name equal
// to none has no entry and gets the plain scene (CLogic::CreateLevel, CreateRegion).
#include <span>
#include <string_view>

class CBaseLevel;
class CBaseRegion;
namespace qmxgame {
class CGameCore;
}

struct SLevelFactoryEntry {
    const wchar_t* FileName;
    CBaseLevel* (*Create)(qmxgame::CGameCore* gameCore);
};

struct SRegionFactoryEntry {
    const wchar_t* FileName;
    CBaseRegion* (*Create)(qmxgame::CGameCore* gameCore);
};

namespace scene_factory {

std::span<const SLevelFactoryEntry> LevelEntries();
std::span<const SRegionFactoryEntry> RegionEntries();
// Null when the name has no entry.
const SLevelFactoryEntry* FindLevelEntry(std::wstring_view fileName);
const SRegionFactoryEntry* FindRegionEntry(std::wstring_view fileName);

}  // namespace scene_factory
