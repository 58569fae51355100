// The scene factories: which class a scene file's name selects.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "EngineGlobals.h"
#include "Levels/BaseLevel.h"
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
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/SceneFactory.h"
#include "Regions/BaseRegion.h"
#include "Regions/Region_15_4.h"
#include "Regions/Region_1_1.h"
#include "Regions/Region_2_2.h"
#include "Regions/Region_30_2.h"
#include "Regions/Region_35_1.h"
#include "Regions/Region_35_2.h"
#include "Regions/Region_37_1.h"
#include "Regions/Region_45_1.h"
#include "Regions/Region_55_2.h"
#include "qmxgame/GameCore.h"

namespace {

// One expected row of a factory table: a scene file name and the exact class that should be
// created for it. The type is kept as a reference because std::type_info cannot be copied; what
// typeid returns lives until the program ends, so a table at namespace scope can safely refer to
// it.
struct SNamedClass {
    const wchar_t* fileName;
    const std::type_info& type;
};

// The tables in their order, as the scene-class list names them.
const SNamedClass kLevelClasses[] = {
    {L"Back_1.xml", typeid(CLevel_1)},
    {L"Back_2_MG.xml", typeid(CLevel_2_MG)},
    {L"Back_2_Hog.xml", typeid(CLevel_2_Hog)},
    {L"Back_2.xml", typeid(CLevel_2)},
    {L"Back_4_MG2.xml", typeid(CLevel_4_MG2)},
    {L"Back_4_MG.xml", typeid(CLevel_4_MG)},
    {L"Back_5.xml", typeid(CLevel_5)},
    {L"Back_6.xml", typeid(CLevel_6)},
    {L"Back_7.xml", typeid(CLevel_7)},
    {L"Back_08_MG.xml", typeid(CLevel_08_MG)},
    {L"Back_9_MG.xml", typeid(CLevel_9_MG)},
    {L"Back_10_MG.xml", typeid(CLevel_10_MG)},
    {L"Back_10_Hog.xml", typeid(CLevel_10_Hog)},
    {L"Back_12_MG17.xml", typeid(CLevel_12_MG17)},
    {L"Back_14_MG.xml", typeid(CLevel_14_MG)},
    {L"Back_17_MG.xml", typeid(CLevel_17_MG)},
    {L"Back_18_MG9.xml", typeid(CLevel_18_MG9)},
    {L"Back_19.xml", typeid(CLevel_19)},
    {L"Back_24_MG11.xml", typeid(CLevel_24_MG11)},
    {L"Back_24_MG15.xml", typeid(CLevel_24_MG15)},
    {L"Back_25.xml", typeid(CLevel_25)},
    {L"Back_26_MG.xml", typeid(CLevel_26_MG)},
    {L"Back_26_MG2.xml", typeid(CLevel_26_MG2)},
    {L"Back_27_MG1.xml", typeid(CLevel_27_MG1)},
    {L"Back_28_MG1.xml", typeid(CLevel_28_MG1)},
    {L"Back_32_MG1.xml", typeid(CLevel_32_MG1)},
    {L"Back_32_MG2.xml", typeid(CLevel_32_MG2)},
    {L"Back_33_MG1.xml", typeid(CLevel_33_MG1)},
    {L"Back_33_MG2.xml", typeid(CLevel_33_MG2)},
    {L"Back_34.xml", typeid(CLevel_34)},
    {L"Back_35.xml", typeid(CLevel_35)},
    {L"Back_35_MG1.xml", typeid(CLevel_35_MG1)},
    {L"Back_35_1.xml", typeid(CLevel_35_1)},
    {L"Back_36_MG.xml", typeid(CLevel_36_MG)},
    {L"Back_37_Hog.xml", typeid(CLevel_37_Hog)},
    {L"Back_39_MG.xml", typeid(CLevel_39_MG)},
    {L"Back_41_MG25.xml", typeid(CLevel_41_MG25)},
    {L"Back_42MG1.xml", typeid(CLevel_42MG1)},
    {L"Back_47_MG_2.xml", typeid(CLevel_47_MG_2)},
    {L"Back_48_1.xml", typeid(CLevel_48_1)},
    {L"Back_50_MG1.xml", typeid(CLevel_50_MG1)},
    {L"Back_55_MG7.xml", typeid(CLevel_55_MG7)},
};

// The numbers in a file name and in its class need not agree, as Back_2_1_reg_2.xml goes with
// CRegion_2_2, so each pair is spelled out rather than derived. The row order matters too, since
// it is compared with the region factory's own order.
const SNamedClass kRegionClasses[] = {
    {L"Back_1_reg_1.xml", typeid(CRegion_1_1)},   {L"Back_2_1_reg_2.xml", typeid(CRegion_2_2)},
    {L"Back_15_reg_4.xml", typeid(CRegion_15_4)}, {L"Back_30_reg_2.xml", typeid(CRegion_30_2)},
    {L"Back_35_reg_1.xml", typeid(CRegion_35_1)}, {L"Back_35_reg_2.xml", typeid(CRegion_35_2)},
    {L"Back_37_reg_1.xml", typeid(CRegion_37_1)}, {L"Back_45_reg_1.xml", typeid(CRegion_45_1)},
    {L"Back_55_reg_2.xml", typeid(CRegion_55_2)},
};

// The dynamic class of a scene, read through a reference.
template <class T>
const std::type_info& TypeOf(const T& object) {
    // For a class with virtual functions typeid looks at the object itself, so a CBaseLevel
    // reference to a CLevel_2 gives CLevel_2. Without virtual functions it would give only the
    // declared type T.
    return typeid(object);
}

// Changes its own copy, so the table's name stays as it was. Only a to z are shifted; digits,
// underscores and dots pass through, so "Back_2_MG.xml" becomes "BACK_2_MG.XML".
std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

// The counterpart of Upper, shifting only A to Z: "Back_2_MG.xml" becomes "back_2_mg.xml".
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

// The scenes are made on the process's game core, as at start-up.
class SceneFactory : public ::testing::Test {
protected:
    // The create calls take only a file name, so the core has to be in the global before a test
    // body makes its first scene.
    void SetUp() override { mGameCore = &core; }
    // Runs after the test body, whose unique_ptrs have deleted their scenes by then, and before
    // the fixture's core is destroyed, so the global does not outlive what it points to.
    void TearDown() override { mGameCore = nullptr; }

    // GoogleTest builds a new fixture for each test, so no test sees a core that another one used.
    qmxgame::CGameCore core;
};

// Compares whole vectors, so a missing, extra, misspelled or moved entry fails. A scene class
// added to a factory table therefore needs its row at the same position in the table above.
TEST_F(SceneFactory, TablesHoldEveryNameInOrder) {
    std::vector<std::wstring> levels;
    for (const SLevelFactoryEntry& entry : scene_factory::LevelEntries())
        levels.push_back(entry.FileName);
    std::vector<std::wstring> expected;
    for (const SNamedClass& named : kLevelClasses)
        expected.push_back(named.fileName);
    EXPECT_EQ(levels, expected);

    std::vector<std::wstring> regions;
    for (const SRegionFactoryEntry& entry : scene_factory::RegionEntries())
        regions.push_back(entry.FileName);
    // The vector still holds the level names; without clearing, the region names would be appended
    // to them and the comparison would fail.
    expected.clear();
    for (const SNamedClass& named : kRegionClasses)
        expected.push_back(named.fileName);
    EXPECT_EQ(regions, expected);
}

// Each name is tried as written, in capitals and in small letters, which pins down that letter
// case plays no part in the choice of class.
TEST_F(SceneFactory, EveryNameInAnyLetterCaseCreatesItsClass) {
    for (const SNamedClass& named : kLevelClasses) {
        for (const std::wstring& name :
             {std::wstring(named.fileName), Upper(named.fileName), Lower(named.fileName)}) {
            // The test owns the created scene, and the unique_ptr deletes it before the next
            // spelling is tried.
            std::unique_ptr<CBaseLevel> level(CLogic::CreateLevel(name));
            // An ASSERT rather than an EXPECT, because the next check dereferences the pointer.
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(TypeOf(*level), named.type) << std::string(name.begin(), name.end());
            // Compares entry addresses, not contents: all three spellings must lead to the very
            // same table row.
            EXPECT_EQ(scene_factory::FindLevelEntry(name),
                      scene_factory::FindLevelEntry(named.fileName));
        }
    }
    for (const SNamedClass& named : kRegionClasses) {
        for (const std::wstring& name :
             {std::wstring(named.fileName), Upper(named.fileName), Lower(named.fileName)}) {
            std::unique_ptr<CBaseRegion> region(CLogic::CreateRegion(name));
            ASSERT_NE(region, nullptr);
            EXPECT_EQ(TypeOf(*region), named.type) << std::string(name.begin(), name.end());
        }
    }
}

// An unknown name is no error: the lookup returns null, yet the create call still gives a scene,
// of the plain base class. The level and region tables are also separate, so a name known to one
// is unknown to the other.
TEST_F(SceneFactory, NamesOutsideTheTableGiveThePlainScene) {
    struct SCase {
        const wchar_t* name;
        bool level;  // asked of the level factory, else of the region factory
    };
    const SCase cases[] = {
        {L"Back_2.xml ", true},     // a trailing blank: the whole name must match
        {L" Back_2.xml", true},     // a leading one too
        {L"Back_2", true},          // no extension
        {L"Back_2.xml.bak", true},  // longer
        {L"Level\\Back_2.xml", true},
        {L"Back_Wharf.xml", true},
        {L"", true},
        {L"Back_1_reg_1.xml", true},  // a region's name asked of the level factory
        {L"Back_35_reg_2.xml", true},
        {L"Back_1.xml", false},  // and the reverse
        {L"Back_35_1.xml", false},
        {L"Back_1_reg_1.xml ", false},
        {L"Region_NetShed.xml", false},
    };
    for (const SCase& c : cases) {
        // Adds the row's name to any failure message within this pass of the loop. The string is
        // built from the range up to the terminator, which for the empty name is simply an empty
        // range.
        SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
        if (c.level) {
            EXPECT_EQ(scene_factory::FindLevelEntry(c.name), nullptr);
            std::unique_ptr<CBaseLevel> level(CLogic::CreateLevel(c.name));
            ASSERT_NE(level, nullptr);
            // Type equality is exact, so a scene of any class derived from CBaseLevel would fail
            // here.
            EXPECT_EQ(TypeOf(*level), typeid(CBaseLevel));
        } else {
            EXPECT_EQ(scene_factory::FindRegionEntry(c.name), nullptr);
            std::unique_ptr<CBaseRegion> region(CLogic::CreateRegion(c.name));
            ASSERT_NE(region, nullptr);
            EXPECT_EQ(TypeOf(*region), typeid(CBaseRegion));
        }
    }
}

// Guards against matching by prefix: a lookup that stopped after "Back_2" could not tell these
// three names apart.
TEST_F(SceneFactory, NamesThatShareABeginningSelectDifferentEntries) {
    const auto* plain = scene_factory::FindLevelEntry(L"Back_2.xml");
    const auto* minigame = scene_factory::FindLevelEntry(L"Back_2_MG.xml");
    const auto* hog = scene_factory::FindLevelEntry(L"Back_2_Hog.xml");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(minigame, nullptr);
    EXPECT_NE(plain, minigame);
    EXPECT_NE(plain, hog);
    // Distinct entries alone would not show that each makes its own class, so two of them are also
    // created and their types checked.
    std::unique_ptr<CBaseLevel> a(CLogic::CreateLevel(L"Back_2.xml"));
    std::unique_ptr<CBaseLevel> b(CLogic::CreateLevel(L"Back_2_MG.xml"));
    EXPECT_EQ(TypeOf(*a), typeid(CLevel_2));
    EXPECT_EQ(TypeOf(*b), typeid(CLevel_2_MG));
    // Here one name without its extension is the whole beginning of the other: "Back_35" of
    // "Back_35_1", and below "Back_4_MG" of "Back_4_MG2".
    EXPECT_NE(scene_factory::FindLevelEntry(L"Back_35.xml"),
              scene_factory::FindLevelEntry(L"Back_35_1.xml"));
    EXPECT_NE(scene_factory::FindLevelEntry(L"Back_4_MG.xml"),
              scene_factory::FindLevelEntry(L"Back_4_MG2.xml"));
}

// Unlike the scene factories, the name selects nothing here: an empty, a plausible and an unknown
// name all give a plain CBaseEpisod.
TEST_F(SceneFactory, EpisodeIsAFreshDefaultOneWhateverTheName) {
    for (const wchar_t* name : {L"", L"ep1_wharf", L"no such chapter"}) {
        std::unique_ptr<CBaseEpisod> episod(CLogic::CreateEpisod(name));
        ASSERT_NE(episod, nullptr);
        EXPECT_EQ(TypeOf(*episod), typeid(CBaseEpisod));
        // No mode and no current scene: creating the episode has not started or entered anything
        // yet.
        EXPECT_EQ(episod->Mode, EM_None);
        EXPECT_EQ(episod->CurrentBack, nullptr);
    }
}

}  // namespace
