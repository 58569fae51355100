// The scene factory tables: file name -> scene class.
#include "Logic/SceneFactory.h"

#include <array>
#include <new>

#include "Levels/Level_08_MG.h"
#include "Levels/Level_1.h"
#include "Levels/Level_10_Hog.h"
#include "Levels/Level_10_MG.h"
#include "Levels/Level_12_MG17.h"
#include "Levels/Level_14_MG.h"
#include "Levels/Level_17_MG.h"
#include "Levels/Level_18_MG9.h"
#include "Levels/Level_19.h"
#include "Levels/Level_2.h"
#include "Levels/Level_24_MG11.h"
#include "Levels/Level_24_MG15.h"
#include "Levels/Level_25.h"
#include "Levels/Level_26_MG.h"
#include "Levels/Level_26_MG2.h"
#include "Levels/Level_27_MG1.h"
#include "Levels/Level_28_MG1.h"
#include "Levels/Level_2_Hog.h"
#include "Levels/Level_2_MG.h"
#include "Levels/Level_32_MG1.h"
#include "Levels/Level_32_MG2.h"
#include "Levels/Level_33_MG1.h"
#include "Levels/Level_33_MG2.h"
#include "Levels/Level_34.h"
#include "Levels/Level_35.h"
#include "Levels/Level_35_1.h"
#include "Levels/Level_35_MG1.h"
#include "Levels/Level_36_MG.h"
#include "Levels/Level_37_Hog.h"
#include "Levels/Level_39_MG.h"
#include "Levels/Level_41_MG25.h"
#include "Levels/Level_42MG1.h"
#include "Levels/Level_47_MG_2.h"
#include "Levels/Level_48_1.h"
#include "Levels/Level_4_MG.h"
#include "Levels/Level_4_MG2.h"
#include "Levels/Level_5.h"
#include "Levels/Level_50_MG1.h"
#include "Levels/Level_55_MG7.h"
#include "Levels/Level_6.h"
#include "Levels/Level_7.h"
#include "Levels/Level_9_MG.h"
#include "Regions/Region_15_4.h"
#include "Regions/Region_1_1.h"
#include "Regions/Region_2_2.h"
#include "Regions/Region_30_2.h"
#include "Regions/Region_35_1.h"
#include "Regions/Region_35_2.h"
#include "Regions/Region_37_1.h"
#include "Regions/Region_45_1.h"
#include "Regions/Region_55_2.h"
#include "qmxcore/WideText.h"

namespace {

// Gives each level class a plain function of one common signature, so the table can hold it as a
// pointer. T must derive from CBaseLevel and have a constructor that takes the game core. The
// caller receives a new object and has to delete it.
template <class T>
CBaseLevel* MakeLevel(qmxgame::CGameCore* gameCore) {
    // With nothrow, a failed allocation of the object itself comes back as null instead of an
    // exception, so the result needs a null check. Exceptions thrown inside T's constructor still
    // pass through.
    return new (std::nothrow) T(gameCore);
}

// The region counterpart of MakeLevel: T must derive from CBaseRegion, and the same rules on
// ownership and null hold.
template <class T>
CBaseRegion* MakeRegion(qmxgame::CGameCore* gameCore) {
    // The implicit conversion to the base pointer makes an entry with a class of the wrong family
    // fail to compile, so a level cannot slip into the region table.
    return new (std::nothrow) T(gameCore);
}

// Order matters only where names could meet; every comparison is of the whole name, so
// "Back_2.xml" and "Back_2_MG.xml" never take each other's entry.
constexpr std::array kLevels{
    SLevelFactoryEntry{L"Back_1.xml", MakeLevel<CLevel_1>},
    SLevelFactoryEntry{L"Back_2_MG.xml", MakeLevel<CLevel_2_MG>},
    SLevelFactoryEntry{L"Back_2_Hog.xml", MakeLevel<CLevel_2_Hog>},
    SLevelFactoryEntry{L"Back_2.xml", MakeLevel<CLevel_2>},
    SLevelFactoryEntry{L"Back_4_MG2.xml", MakeLevel<CLevel_4_MG2>},
    SLevelFactoryEntry{L"Back_4_MG.xml", MakeLevel<CLevel_4_MG>},
    SLevelFactoryEntry{L"Back_5.xml", MakeLevel<CLevel_5>},
    SLevelFactoryEntry{L"Back_6.xml", MakeLevel<CLevel_6>},
    SLevelFactoryEntry{L"Back_7.xml", MakeLevel<CLevel_7>},
    SLevelFactoryEntry{L"Back_08_MG.xml", MakeLevel<CLevel_08_MG>},
    SLevelFactoryEntry{L"Back_9_MG.xml", MakeLevel<CLevel_9_MG>},
    SLevelFactoryEntry{L"Back_10_MG.xml", MakeLevel<CLevel_10_MG>},
    SLevelFactoryEntry{L"Back_10_Hog.xml", MakeLevel<CLevel_10_Hog>},
    SLevelFactoryEntry{L"Back_12_MG17.xml", MakeLevel<CLevel_12_MG17>},
    SLevelFactoryEntry{L"Back_14_MG.xml", MakeLevel<CLevel_14_MG>},
    SLevelFactoryEntry{L"Back_17_MG.xml", MakeLevel<CLevel_17_MG>},
    SLevelFactoryEntry{L"Back_18_MG9.xml", MakeLevel<CLevel_18_MG9>},
    SLevelFactoryEntry{L"Back_19.xml", MakeLevel<CLevel_19>},
    SLevelFactoryEntry{L"Back_24_MG11.xml", MakeLevel<CLevel_24_MG11>},
    SLevelFactoryEntry{L"Back_24_MG15.xml", MakeLevel<CLevel_24_MG15>},
    SLevelFactoryEntry{L"Back_25.xml", MakeLevel<CLevel_25>},
    SLevelFactoryEntry{L"Back_26_MG.xml", MakeLevel<CLevel_26_MG>},
    SLevelFactoryEntry{L"Back_26_MG2.xml", MakeLevel<CLevel_26_MG2>},
    SLevelFactoryEntry{L"Back_27_MG1.xml", MakeLevel<CLevel_27_MG1>},
    SLevelFactoryEntry{L"Back_28_MG1.xml", MakeLevel<CLevel_28_MG1>},
    SLevelFactoryEntry{L"Back_32_MG1.xml", MakeLevel<CLevel_32_MG1>},
    SLevelFactoryEntry{L"Back_32_MG2.xml", MakeLevel<CLevel_32_MG2>},
    SLevelFactoryEntry{L"Back_33_MG1.xml", MakeLevel<CLevel_33_MG1>},
    SLevelFactoryEntry{L"Back_33_MG2.xml", MakeLevel<CLevel_33_MG2>},
    SLevelFactoryEntry{L"Back_34.xml", MakeLevel<CLevel_34>},
    SLevelFactoryEntry{L"Back_35.xml", MakeLevel<CLevel_35>},
    SLevelFactoryEntry{L"Back_35_MG1.xml", MakeLevel<CLevel_35_MG1>},
    SLevelFactoryEntry{L"Back_35_1.xml", MakeLevel<CLevel_35_1>},
    SLevelFactoryEntry{L"Back_36_MG.xml", MakeLevel<CLevel_36_MG>},
    SLevelFactoryEntry{L"Back_37_Hog.xml", MakeLevel<CLevel_37_Hog>},
    SLevelFactoryEntry{L"Back_39_MG.xml", MakeLevel<CLevel_39_MG>},
    SLevelFactoryEntry{L"Back_41_MG25.xml", MakeLevel<CLevel_41_MG25>},
    SLevelFactoryEntry{L"Back_42MG1.xml", MakeLevel<CLevel_42MG1>},
    SLevelFactoryEntry{L"Back_47_MG_2.xml", MakeLevel<CLevel_47_MG_2>},
    SLevelFactoryEntry{L"Back_48_1.xml", MakeLevel<CLevel_48_1>},
    SLevelFactoryEntry{L"Back_50_MG1.xml", MakeLevel<CLevel_50_MG1>},
    SLevelFactoryEntry{L"Back_55_MG7.xml", MakeLevel<CLevel_55_MG7>},
};

// The class cannot be worked out from the file name by a rule: "Back_2_1_reg_2.xml" makes
// CRegion_2_2, while "Back_15_reg_4.xml" makes CRegion_15_4. A new region class therefore needs
// its own line here. The array's size follows from the number of lines, and as a compile-time
// constant the table is ready before any static initialiser runs.
constexpr std::array kRegions{
    SRegionFactoryEntry{L"Back_1_reg_1.xml", MakeRegion<CRegion_1_1>},
    SRegionFactoryEntry{L"Back_2_1_reg_2.xml", MakeRegion<CRegion_2_2>},
    SRegionFactoryEntry{L"Back_15_reg_4.xml", MakeRegion<CRegion_15_4>},
    SRegionFactoryEntry{L"Back_30_reg_2.xml", MakeRegion<CRegion_30_2>},
    SRegionFactoryEntry{L"Back_35_reg_1.xml", MakeRegion<CRegion_35_1>},
    SRegionFactoryEntry{L"Back_35_reg_2.xml", MakeRegion<CRegion_35_2>},
    SRegionFactoryEntry{L"Back_37_reg_1.xml", MakeRegion<CRegion_37_1>},
    SRegionFactoryEntry{L"Back_45_reg_1.xml", MakeRegion<CRegion_45_1>},
    SRegionFactoryEntry{L"Back_55_reg_2.xml", MakeRegion<CRegion_55_2>},
};

// One search for both tables, whatever their entry type and length; an entry only needs a
// FileName. The result points into the table that was passed in, so that table has to outlive it,
// which the two constant tables above do.
template <class TEntry, size_t N>
const TEntry* FindEntry(const std::array<TEntry, N>& table, std::wstring_view fileName) {
    // The loop variable must stay a reference: its address is returned, and a copy would be gone
    // once the function ends. For "back_2.xml" the scan passes over "Back_1.xml", "Back_2_MG.xml"
    // and "Back_2_Hog.xml" and stops at the fourth entry, "Back_2.xml".
    for (const TEntry& entry : table)
        if (qmxcore::EqualNoCase(entry.FileName, fileName))
            return &entry;
    // Null means only that the table has no class for this file; nothing is logged, and the caller
    // decides what follows.
    return nullptr;
}

}  // namespace

namespace scene_factory {

// The whole level table in its written order, for callers that walk it instead of looking up one
// name.
std::span<const SLevelFactoryEntry> LevelEntries() {
    // The span is a view without a copy. It stays valid for the whole run because the table is
    // static, and it hides the array's length, so added entries do not change this signature.
    return kLevels;
}

// The same kind of view over the region table, also valid for the whole run.
std::span<const SRegionFactoryEntry> RegionEntries() {
    return kRegions;
}

// Expects the bare file name as it stands in the table: a name with a folder in front, such as
// "Data\Level\Back_1.xml", matches nothing and gives null.
const SLevelFactoryEntry* FindLevelEntry(std::wstring_view fileName) {
    return FindEntry(kLevels, fileName);
}

// Searches the region table alone, so a level's file name gives null here even though
// FindLevelEntry knows it.
const SRegionFactoryEntry* FindRegionEntry(std::wstring_view fileName) {
    return FindEntry(kRegions, fileName);
}

}  // namespace scene_factory
