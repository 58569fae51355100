// The story loaders on the null engine: the step list, levels, regions, mini-game windows,
// cut-scenes and personage dialogs, their lookups and what Release leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_08_MG.h"
#include "Levels/Level_1.h"
#include "Levels/Level_10_Hog.h"
#include "Levels/Level_12_MG17.h"
#include "Levels/Level_17_MG.h"
#include "Levels/Level_18_MG9.h"
#include "Levels/Level_2.h"
#include "Levels/Level_24_MG15.h"
#include "Levels/Level_25.h"
#include "Levels/Level_26_MG2.h"
#include "Levels/Level_27_MG1.h"
#include "Levels/Level_28_MG1.h"
#include "Levels/Level_2_Hog.h"
#include "Levels/Level_2_MG.h"
#include "Levels/Level_32_MG2.h"
#include "Levels/Level_33_MG2.h"
#include "Levels/Level_35.h"
#include "Levels/Level_35_1.h"
#include "Levels/Level_35_MG1.h"
#include "Levels/Level_36_MG.h"
#include "Levels/Level_37_Hog.h"
#include "Levels/Level_42MG1.h"
#include "Levels/Level_47_MG_2.h"
#include "Levels/Level_4_MG.h"
#include "Levels/Level_4_MG2.h"
#include "Levels/Level_5.h"
#include "Levels/Level_6.h"
#include "Levels/Level_9_MG.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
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
#include "Roliki/BaseRolik.h"
#include "StoryFolder.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GUIForm.h"

namespace {

using testing_support::LogCount;

// Each test gets a fresh CLogic and scratch folder, but Levels, Regions, MiniGames and Roliki are
// global lists that outlive a fixture. A test writes or removes files under the scratch Data
// folder, calls a loader on logic, then checks its return value, the lists and the log. Files must
// be changed before the loader runs.
class StoryLoaders : public ::testing::Test {
protected:
    // Empties what the loaders put in the global lists while the scratch folder and mGameCore are
    // still in place, so the next test doesn't start with pointers from this one.
    void TearDown() override { logic.Release(); }

    // Reads the global Levels in list order, so one comparison checks the names, their number and
    // their order together.
    std::vector<std::wstring> LevelNames() const {
        std::vector<std::wstring> names;
        for (CBaseLevel* level : Levels)
            names.push_back(level->GetName());
        return names;
    }

    // Must stay declared before logic. Members are built in declaration order and destroyed in
    // reverse, so the current folder and mGameCore are set before CLogic is constructed and stay
    // valid until it is destroyed.
    story_test::CStoryFolder folder;
    CLogic logic;
};

// Pins the demo's data to fixed positions. Adding, removing or moving an entry in the step, level
// or region list shifts the indices below, so the data and this test have to change together.
TEST_F(StoryLoaders, DemoFilesLoad) {
    ASSERT_TRUE(logic.LoadSteps(L"Data\\Logic\\Steps.xml"));
    // An ASSERT, because the lines below index up to Steps[7]; a shorter list has to end the test
    // here.
    ASSERT_EQ(logic.Steps.size(), 8u);
    EXPECT_EQ(logic.Steps[0].Type, ST_Rolik);
    EXPECT_EQ(logic.Steps[0].NameStep, L"Step_001");
    // An episode takes two steps carrying the same Value: InitEpisod at index 1 opens ep1_wharf
    // and CalculateEpisod at index 2 names it again. The pairs at 3 and 4 and at 6 and 7 follow
    // the same pattern.
    EXPECT_EQ(logic.Steps[1].NameState, L"InitEpisod");
    EXPECT_EQ(logic.Steps[1].Value, L"ep1_wharf");
    EXPECT_EQ(logic.Steps[2].NameState, L"CalculateEpisod");
    EXPECT_EQ(logic.Steps[2].Value, L"ep1_wharf");
    // The main story ends where the bonus chapter's first step stands.
    EXPECT_EQ(logic.Steps[3].NameStep, L"Step_004");
    // The bonus chapter: its episode, its closing cut-scene, and the step at index 6 where it
    // ends (where the extras' replay chapter starts).
    EXPECT_EQ(logic.Steps[3].Value, L"ep2_bonus");
    EXPECT_EQ(logic.Steps[4].NameState, L"CalculateEpisod");
    EXPECT_EQ(logic.Steps[4].Value, L"ep2_bonus");
    EXPECT_EQ(logic.Steps[5].Type, ST_Rolik);
    EXPECT_EQ(logic.Steps[5].Value, L"rolik_bonus_end");
    EXPECT_EQ(logic.Steps[6].NameStep, L"Step_007");
    EXPECT_EQ(logic.Steps[6].NameState, L"InitEpisod");
    EXPECT_EQ(logic.Steps[6].Value, L"ep3_replay");
    EXPECT_EQ(logic.Steps[7].NameStep, L"Step_008");
    EXPECT_EQ(logic.Steps[7].NameState, L"CalculateEpisod");
    EXPECT_EQ(logic.Steps[7].Value, L"ep3_replay");

    ASSERT_TRUE(logic.LoadLevels());
    // Compares all 55 names, so the order is checked as well as the content. The index checks
    // further down rely on this order: Back_9_MG.xml is entry 3, Back_27_MG1.xml entry 50 and
    // Back_10_Hog.xml entry 54.
    EXPECT_EQ(LevelNames(), (std::vector<std::wstring>{L"Back_Wharf.xml",
                                                       L"Back_LampRoom.xml",
                                                       L"Back_Warehouse.xml",
                                                       L"Back_9_MG.xml",
                                                       L"Back_Boathouse.xml",
                                                       L"Back_GullIsle.xml",
                                                       L"Back_CustomsHouse.xml",
                                                       L"Back_08_MG.xml",
                                                       L"Back_42MG1.xml",
                                                       L"Back_5.xml",
                                                       L"Back_Chandlery.xml",
                                                       L"Back_35_MG1.xml",
                                                       L"Back_47_MG_2.xml",
                                                       L"Back_Tavern.xml",
                                                       L"Back_17_MG.xml",
                                                       L"Back_18_MG9.xml",
                                                       L"Back_4_MG.xml",
                                                       L"Back_2_MG.xml",
                                                       L"Back_7.xml",
                                                       L"Back_19.xml",
                                                       L"Back_34.xml",
                                                       L"Back_SeaCave.xml",
                                                       L"Back_24_MG15.xml",
                                                       L"Back_25.xml",
                                                       L"Back_26_MG2.xml",
                                                       L"Back_6.xml",
                                                       L"Back_37_Hog.xml",
                                                       L"Back_4_MG2.xml",
                                                       L"Back_35.xml",
                                                       L"Back_35_1.xml",
                                                       L"Back_NetLoft.xml",
                                                       L"Back_10_MG.xml",
                                                       L"Back_14_MG.xml",
                                                       L"Back_26_MG.xml",
                                                       L"Back_24_MG11.xml",
                                                       L"Back_SeamensChapel.xml",
                                                       L"Back_39_MG.xml",
                                                       L"Back_50_MG1.xml",
                                                       L"Back_55_MG7.xml",
                                                       L"Back_RockPools.xml",
                                                       L"Back_41_MG25.xml",
                                                       L"Back_32_MG1.xml",
                                                       L"Back_33_MG1.xml",
                                                       L"Back_48_1.xml",
                                                       L"Back_HarbourMasterHouse.xml",
                                                       L"Back_32_MG2.xml",
                                                       L"Back_33_MG2.xml",
                                                       L"Back_12_MG17.xml",
                                                       L"Back_28_MG1.xml",
                                                       L"Back_36_MG.xml",
                                                       L"Back_27_MG1.xml",
                                                       L"Back_1.xml",
                                                       L"Back_2.xml",
                                                       L"Back_2_Hog.xml",
                                                       L"Back_10_Hog.xml"}));
    // The puzzle levels' file names give their classes.
    EXPECT_NE(dynamic_cast<CLevel_9_MG*>(Levels[3]), nullptr);
    // Levels holds base class pointers, so dynamic_cast gives null when the loader made an object
    // of another class for this file name. Each index is the name's place in the list above:
    // Back_08_MG.xml stands at 7, Back_42MG1.xml at 8.
    EXPECT_NE(dynamic_cast<CLevel_08_MG*>(Levels[7]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_42MG1*>(Levels[8]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_5*>(Levels[9]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_35_MG1*>(Levels[11]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_47_MG_2*>(Levels[12]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_17_MG*>(Levels[14]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_18_MG9*>(Levels[15]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_4_MG*>(Levels[16]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_2_MG*>(Levels[17]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_24_MG15*>(Levels[22]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_25*>(Levels[23]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_26_MG2*>(Levels[24]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_6*>(Levels[25]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_37_Hog*>(Levels[26]), nullptr);
    // The first scenes, by their names.
    const size_t first = Levels.size() - 4;
    // Counted from the end, so entries added earlier in the list don't move these four: with 55
    // levels, first is 51, where Back_1.xml stands. A level appended after them would shift the
    // count.
    EXPECT_NE(dynamic_cast<CLevel_1*>(Levels[first]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_2*>(Levels[first + 1]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_2_Hog*>(Levels[first + 2]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_10_Hog*>(Levels[first + 3]), nullptr);
    // Back to fixed positions: Back_4_MG2.xml, Back_35.xml and Back_35_1.xml are entries 27 to 29.
    EXPECT_NE(dynamic_cast<CLevel_4_MG2*>(Levels[27]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_35*>(Levels[28]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_35_1*>(Levels[29]), nullptr);
    // The harbour master's house's six puzzles, just before the first scenes.
    const size_t house = Levels.size() - 4 - 6;
    // With 55 levels house is 55 - 4 - 6 = 45, the place of Back_32_MG2.xml. The last of the six,
    // at house + 5 = 50, is directly followed by first at 51.
    EXPECT_NE(dynamic_cast<CLevel_32_MG2*>(Levels[house]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_33_MG2*>(Levels[house + 1]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_12_MG17*>(Levels[house + 2]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_28_MG1*>(Levels[house + 3]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_36_MG*>(Levels[house + 4]), nullptr);
    EXPECT_NE(dynamic_cast<CLevel_27_MG1*>(Levels[house + 5]), nullptr);
    // The path is the level folder, with backslashes, followed by the name from the list.
    EXPECT_EQ(Levels[0]->GetXmlPath(), L"Data\\Level\\Back_Wharf.xml");

    ASSERT_TRUE(logic.LoadRegions());
    ASSERT_EQ(Regions.size(), 10u);
    EXPECT_EQ(Regions[0]->GetName(), L"Region_NetShed.xml");
    // The name in the list and the class don't have to look alike: Back_35_reg_2.xml gives a
    // CRegion_35_2.
    EXPECT_EQ(Regions[1]->GetName(), L"Back_35_reg_2.xml");
    EXPECT_NE(dynamic_cast<CRegion_35_2*>(Regions[1]), nullptr);
    EXPECT_NE(dynamic_cast<CRegion_30_2*>(Regions[2]), nullptr);
    EXPECT_NE(dynamic_cast<CRegion_45_1*>(Regions[3]), nullptr);
    EXPECT_NE(dynamic_cast<CRegion_55_2*>(Regions[4]), nullptr);
    EXPECT_NE(dynamic_cast<CRegion_35_1*>(Regions[5]), nullptr);
    EXPECT_NE(dynamic_cast<CRegion_37_1*>(Regions[6]), nullptr);
    EXPECT_NE(dynamic_cast<CRegion_15_4*>(Regions[7]), nullptr);
    EXPECT_NE(dynamic_cast<CRegion_1_1*>(Regions[8]), nullptr);
    EXPECT_NE(dynamic_cast<CRegion_2_2*>(Regions[9]), nullptr);

    ASSERT_TRUE(logic.LoadMiniGames());
    ASSERT_EQ(MiniGames.size(), 1u);
    // The window keeps no name of the data.
    EXPECT_EQ(logic.FindMiniGame(L"mg_lamp_lens"), nullptr);

    ASSERT_TRUE(logic.LoadGamePanelDialogs());
    ASSERT_NE(GamePanelDialogs, nullptr);
    EXPECT_NE(GamePanelDialogs->GetDialogForm(L"tips_gp"), nullptr);
    // LogCount is given only the start of the message here, so a report about any scene name would
    // count. None of the demo's level or region names may be over the profile's limit.
    EXPECT_EQ(LogCount(L"Scene file name"), 0);
}

// One row of the step table: the XML to load and the exact list LoadSteps must make of it.
struct SStepsCase {
    const char* what;
    std::string body;  // inside <Steps>
    // The initialisers follow the order Type, NameStep, Name, NameState, Value, Value2; the "every
    // attribute" row fills all six. An attribute absent from the XML is expected as an empty
    // string.
    std::vector<SLogicStep> steps;
};

// A tag becomes a step only if it is Rolik, Level, MiniGame or Map in any letter case and has a
// NameStep. Others are skipped without failing the load: in the "no NameStep" row the Rolik is
// dropped and the Map after it still gives a step.
TEST_F(StoryLoaders, StepsKeepTheFourTagsWithANameStep) {
    const SStepsCase cases[] = {
        {"a Map step",
         R"(<Map NameStep="S1" Value="harbour"/>)",
         {{ST_Map, L"S1", L"", L"", L"harbour", L""}}},
        {"tags ignore case",
         R"(<rolik NameStep="S1" Value="R"/><LEVEL NameStep="S2" NameState="InitEpisod" Value="E"/><minigame NameStep="S3"/>)",
         {{ST_Rolik, L"S1", L"", L"", L"R", L""},
          {ST_Level, L"S2", L"", L"InitEpisod", L"E", L""},
          {ST_MiniGame, L"S3", L"", L"", L"", L""}}},
        {"an unknown tag",
         R"(<Cutscene NameStep="S1"/><Map NameStep="S2"/>)",
         {{ST_Map, L"S2", L"", L"", L"", L""}}},
        {"no NameStep",
         R"(<Rolik Value="R"/><Map NameStep="S2"/>)",
         {{ST_Map, L"S2", L"", L"", L"", L""}}},
        {"every attribute",
         R"(<Level NameStep="S" Name="N" NameState="CalculateEpisod" Value="V" Value2="W"/>)",
         {{ST_Level, L"S", L"N", L"CalculateEpisod", L"V", L"W"}}},
    };
    // The same CLogic loads every row with no Release between them, so each LoadSteps has to
    // replace the earlier list rather than add to it.
    for (const SStepsCase& c : cases) {
        folder.Write("Data/Logic/Steps.xml", "<Steps>" + c.body + "</Steps>");
        // The row's name is streamed into the message because all rows fail on the same source
        // line.
        EXPECT_TRUE(logic.LoadSteps(L"Data\\Logic\\Steps.xml")) << c.what;
        EXPECT_EQ(logic.Steps, c.steps) << c.what;
    }
    // Without the root there is nothing to play, but the file was read.
    folder.Write("Data/Logic/Steps.xml", "<Story/>");
    // A missing root isn't an error for the steps, unlike for the levels, regions, mini-games and
    // roliki. The load returns true, and the list left by the last row must be gone.
    EXPECT_TRUE(logic.LoadSteps(L"Data\\Logic\\Steps.xml"));
    EXPECT_TRUE(logic.Steps.empty());
}

TEST_F(StoryLoaders, RolikiNeedANameAndAFile) {
    folder.Write("Data/Roliki/Roliki.xml",
                 R"(<Roliki><Rolik Name="Rolik_Intro" File="intro.xml"/>
                    <Rolik Name="Rolik_NoFile" File=""/><Rolik File="nameless.xml"/>
                    <Rolik Name="Rolik_Intro" File="again.xml"/></Roliki>)");
    ASSERT_TRUE(logic.LoadRoliki());
    // Of four entries one remains: the second has an empty File, the third has no Name, and the
    // fourth repeats the first one's name.
    ASSERT_EQ(Roliki.size(), 1u);
    CBaseRolik* intro = Roliki.at(L"Rolik_Intro");
    EXPECT_EQ(intro->GetName(), L"Rolik_Intro");
    // intro.xml rather than again.xml shows that a duplicate name doesn't overwrite the entry
    // already there.
    EXPECT_EQ(intro->File, L"intro.xml");
    // Read when it plays, not now.
    EXPECT_EQ(intro->IsLoaded(), 0);
    EXPECT_EQ(LogCount(L"Rolik Rolik_Intro is listed twice; the first is kept."), 1);
}

// Each loader's missing file and missing root, with the message it gives.
TEST_F(StoryLoaders, MissingFilesAndRootsFail) {
    // A row sets up one file, runs one loader and names the one message expected from it.
    struct SCase {
        const char* file;
        const char* text;  // null: the file is absent
        // Wraps the call in a function because the loaders differ: LoadSteps takes a path and the
        // others take nothing.
        std::function<bool(CLogic&)> load;
        // Compared with the logged text as it is spelled in the loader, so a change of wording
        // there has to be made here too.
        const wchar_t* message;
    };
    // The steps have no wrong-root row, since LoadSteps succeeds without its root. The rolik row
    // uses <Rolik/>, a valid entry tag, to show that an entry at the top doesn't stand in for the
    // <Roliki> list.
    const SCase cases[] = {
        {"Data/Logic/Steps.xml", nullptr,
         [](CLogic& l) { return l.LoadSteps(L"Data\\Logic\\Steps.xml"); },
         L"Load file xml Data\\Logic\\Steps.xml info steps logic."},
        {"Data/Level/Levels.xml", nullptr, [](CLogic& l) { return l.LoadLevels(); },
         L"No load file for info levels."},
        {"Data/Level/Levels.xml", "<Scenes/>", [](CLogic& l) { return l.LoadLevels(); },
         L"No find teg levels."},
        {"Data/Regions/Regions.xml", nullptr, [](CLogic& l) { return l.LoadRegions(); },
         L"No load file for info regions."},
        {"Data/Regions/Regions.xml", "<Scenes/>", [](CLogic& l) { return l.LoadRegions(); },
         L"No find teg Regions."},
        {"Data/MiniGame/MiniGames.xml", nullptr, [](CLogic& l) { return l.LoadMiniGames(); },
         L"No load file for info mini games."},
        {"Data/MiniGame/MiniGames.xml", "<Games/>", [](CLogic& l) { return l.LoadMiniGames(); },
         L"No find teg MiniGame."},
        {"Data/Roliki/Roliki.xml", nullptr, [](CLogic& l) { return l.LoadRoliki(); },
         L"No load file for info roliki."},
        {"Data/Roliki/Roliki.xml", "<Rolik/>", [](CLogic& l) { return l.LoadRoliki(); },
         L"No find teg Roliki."},
        {"Data/Interface/GPDialogs.xml", nullptr,
         [](CLogic& l) { return l.LoadGamePanelDialogs(); },
         L"No load dialog for gamepanel personages."},
    };
    // LoadRegions needs the form before the region list. With the form present, the two region
    // rows fail on Regions.xml itself and give the messages listed.
    folder.Write("Data/Regions/FormRegion.xml", "<FormRegion/>");
    for (const SCase& c : cases) {
        if (c.text != nullptr)
            folder.Write(c.file, c.text);
        else
            folder.Remove(c.file);
        // Several rows share a file, and the log would otherwise carry over. Clearing it makes the
        // count of 1 below belong to this row alone.
        qmxcore::CoreLog().ClearEntries();
        EXPECT_FALSE(c.load(logic)) << c.file;
        EXPECT_EQ(LogCount(c.message), 1) << c.file;
    }
}

// List order decides the order of Levels. The <Level/> without an Xml attribute is skipped, and
// the lower-case <level> counts like the others, so three tags give two levels.
TEST_F(StoryLoaders, LevelsAreNamedByTheirFileInFileOrder) {
    // Gives Back_Quay.xml real scene files. Otherwise its load would fail as that of Back_Gone.xml
    // does below.
    folder.CopyWharfAs("Data/Level", "Back_Quay.xml");
    folder.Write(
        "Data/Level/Levels.xml",
        R"(<Levels><Level Xml="Back_Quay.xml"/><Level/><level Xml="Back_Wharf.xml"/></Levels>)");
    ASSERT_TRUE(logic.LoadLevels());
    EXPECT_EQ(LevelNames(), (std::vector<std::wstring>{L"Back_Quay.xml", L"Back_Wharf.xml"}));

    // A scene that fails ends the loading; those before it stay.
    folder.Write("Data/Level/Levels.xml",
                 R"(<Levels><Level Xml="Back_Wharf.xml"/><Level Xml="Back_Gone.xml"/>
                    <Level Xml="Back_Quay.xml"/></Levels>)");
    EXPECT_FALSE(logic.LoadLevels());
    EXPECT_EQ(LogCount(L"Load level Back_Gone.xml"), 1);
    // Back_Quay.xml has its files but stands after the failing entry, so it is never reached. The
    // two levels of the first load are gone as well: a new LoadLevels starts from an empty list.
    EXPECT_EQ(LevelNames(), std::vector<std::wstring>{L"Back_Wharf.xml"});
}

// The profile keeps a scene's saved state under at most 29 characters of its name.
TEST_F(StoryLoaders, ANameLongerThanTheProfileKeepsIsReported) {
    // Sits exactly on the limit, so it must load without a report; the other name has 31
    // characters. CopyWharfAs cuts a name at its last dot, so the copies are called
    // Back_Twenty_Nine_Characters.xml and so on, while the list keeps the .x ending.
    const std::string fits = "Back_Twenty_Nine_Characters.x";  // 29
    const std::string tooLong = "Back_Thirty_Characters_Long.xml";
    ASSERT_EQ(fits.size(), 29u);
    folder.CopyWharfAs("Data/Level", fits);
    folder.CopyWharfAs("Data/Level", tooLong);
    folder.Write("Data/Level/Levels.xml",
                 "<Levels><Level Xml=\"" + fits + "\"/><Level Xml=\"" + tooLong + "\"/></Levels>");
    ASSERT_TRUE(logic.LoadLevels());
    // A name over the limit is only reported; its level is loaded all the same.
    EXPECT_EQ(Levels.size(), 2u);
    // The short prefix matches a report about either name, so a count of 1 means the 29-character
    // name caused none. The next check shows that the one report is about the long name.
    EXPECT_EQ(LogCount(L"Scene file name"), 1);
    EXPECT_EQ(LogCount(L"Scene file name Back_Thirty_Characters_Long.xml is longer than the 29 "
                       L"characters a profile keeps of it."),
              1);

    folder.Write("Data/Regions/FormRegion.xml", "<FormRegion/>");
    folder.CopyWharfAs("Data/Regions", tooLong);
    folder.Write("Data/Regions/Regions.xml",
                 "<Regions><Region Xml=\"" + tooLong + "\"/></Regions>");
    ASSERT_TRUE(logic.LoadRegions());
    // The log isn't cleared between the loads, so 2 is one report from LoadLevels plus one from
    // LoadRegions. Regions go through the same length check as levels.
    EXPECT_EQ(LogCount(L"Scene file name Back_Thirty_Characters_Long.xml"), 2);
}

TEST_F(StoryLoaders, RegionsNeedTheirFormFirst) {
    // Regions.xml is still in place, so the failure below can only come from the form.
    folder.Remove("Data/Regions/FormRegion.xml");
    EXPECT_FALSE(logic.LoadRegions());
    EXPECT_EQ(LogCount(L"Load form for regions"), 1);
    EXPECT_EQ(RegionForm, nullptr);
    EXPECT_TRUE(Regions.empty());

    folder.Write("Data/Regions/FormRegion.xml", "<FormRegion/>");
    folder.CopyWharfAs("Data/Regions", "Region_Shed.xml");
    folder.Write("Data/Regions/Regions.xml",
                 R"(<Regions><Region Xml="Region_Shed.xml"/></Regions>)");
    // Succeeds on the same CLogic after the failed attempt, so a failure leaves nothing that
    // blocks a later load.
    ASSERT_TRUE(logic.LoadRegions());
    EXPECT_NE(RegionForm, nullptr);
    ASSERT_EQ(Regions.size(), 1u);
    EXPECT_EQ(Regions[0]->GetName(), L"Region_Shed.xml");
    EXPECT_EQ(Regions[0]->GetXmlPath(), L"Data\\Regions\\Region_Shed.xml");
    // The lookup ignores case but needs the whole file name: without the .xml ending, the next
    // line finds nothing.
    EXPECT_EQ(logic.FindRegion(L"REGION_shed.xml"), Regions[0]);
    EXPECT_EQ(logic.FindRegion(L"Region_Shed"), nullptr);
}

TEST_F(StoryLoaders, AStopFromTheLoadingScreenEndsTheLoader) {
    folder.CopyWharfAs("Data/Level", "Back_Quay.xml");
    folder.Write("Data/Level/Levels.xml",
                 R"(<Levels><Level Xml="Back_Wharf.xml"/><Level Xml="Back_Quay.xml"/></Levels>)");
    folder.Write("Data/MiniGame/MiniGames.xml",
                 R"(<MiniGame><Game Name="a"/><Game Name="b"/></MiniGame>)");
    // Counts the handler's calls. The handler returns 1 to go on and 0 to stop: the first call
    // makes steps 1 and goes on, the second makes it 2 and stops.
    int steps = 0;
    // The scene's own load takes a step too: stop at the first step after it.
    SetLoadingStepHandler([&steps] { return ++steps < 2 ? 1 : 0; });
    EXPECT_FALSE(logic.LoadLevels());
    // The scene's own load uses up the first call and the loader's step after it gets the 0.
    // Back_Wharf.xml is already in the list by then and stays; Back_Quay.xml is never loaded.
    EXPECT_EQ(Levels.size(), 1u);
    // Puts the counter one short of the stop, so the very next call returns 0. The window for "a"
    // is in the list before that step is asked for, which leaves one window and no "b".
    steps = 1;
    EXPECT_FALSE(logic.LoadMiniGames());
    EXPECT_EQ(MiniGames.size(), 1u);
}

// FindMiniGame compares object names ignoring case; a scene's Run MiniGame asks it.
TEST_F(StoryLoaders, MiniGameWindowsAreFoundByObjectNameIgnoringCase) {
    ASSERT_TRUE(logic.LoadMiniGames());
    ASSERT_EQ(MiniGames.size(), 1u);
    // A freshly loaded window doesn't carry the name from the data, so the test asks the object
    // for its name before giving it one of its own.
    const std::wstring defaultName = MiniGames[0]->GetName();
    EXPECT_EQ(logic.FindMiniGame(defaultName), MiniGames[0]);
    MiniGames[0]->SetName(L"MG_Locks");
    EXPECT_EQ(logic.FindMiniGame(L"mg_LOCKS"), MiniGames[0]);
    // The whole name has to match; a longer name that merely begins with the window's name finds
    // nothing.
    EXPECT_EQ(logic.FindMiniGame(L"mg_locks2"), nullptr);

    CBaseLevel scene(&folder.data.core);
    // Without the quest logic a scene finds no window.
    Logic = nullptr;
    EXPECT_EQ(scene.FindMiniGame(L"mg_locks"), nullptr);
    // The scene reaches the window list through the global Logic pointer, so the test points it at
    // the fixture's object.
    Logic = &logic;
    EXPECT_EQ(scene.FindMiniGame(L"mg_locks"), MiniGames[0]);
    // Logic points at a fixture member that ends with this test, so it is reset before the next
    // one runs.
    Logic = nullptr;
}

// Runs ReInit twice: with levels, regions and panel dialogs loaded, then after Release with the
// lists empty. Both must return true.
TEST_F(StoryLoaders, ReInitReachesTheLoadedObjects) {
    folder.Write("Data/Regions/FormRegion.xml", "<FormRegion/>");
    ASSERT_TRUE(logic.LoadLevels());
    ASSERT_TRUE(logic.LoadRegions());
    ASSERT_TRUE(logic.LoadGamePanelDialogs());
    EXPECT_TRUE(logic.ReInit());
    // Nothing loaded at all is fine too.
    logic.Release();
    EXPECT_TRUE(logic.ReInit());
}

// Release deletes what the loaders made and leaves lists a test filled by hand.
TEST_F(StoryLoaders, ReleaseDeletesOnlyWhatItLoaded) {
    folder.Write("Data/Regions/FormRegion.xml", "<FormRegion/>");
    folder.Write("Data/Roliki/Roliki.xml", R"(<Roliki><Rolik Name="R" File="r.xml"/></Roliki>)");
    ASSERT_TRUE(logic.LoadSteps(L"Data\\Logic\\Steps.xml"));
    ASSERT_TRUE(logic.LoadLevels());
    ASSERT_TRUE(logic.LoadRegions());
    ASSERT_TRUE(logic.LoadMiniGames());
    ASSERT_TRUE(logic.LoadRoliki());
    ASSERT_TRUE(logic.LoadGamePanelDialogs());
    // LevelRolik only borrows an object that Roliki's loader made. Release deletes that object, so
    // it also has to null this pointer; the check after Release covers that.
    LevelRolik = Roliki.at(L"R");
    logic.Release();
    EXPECT_TRUE(logic.Steps.empty());
    EXPECT_TRUE(Levels.empty());
    EXPECT_TRUE(Regions.empty());
    EXPECT_TRUE(MiniGames.empty());
    EXPECT_TRUE(Roliki.empty());
    EXPECT_EQ(RegionForm, nullptr);
    EXPECT_EQ(GamePanelDialogs, nullptr);
    EXPECT_EQ(LevelRolik, nullptr);

    // A level on the stack, which nobody may delete. The CLogic built and destroyed below has
    // loaded nothing, so its end must leave the entry in Levels alone.
    CBaseLevel handMade(&folder.data.core);
    Levels = {&handMade};
    { CLogic other; }
    EXPECT_EQ(Levels, std::vector<CBaseLevel*>{&handMade});
    // handMade ends with this block, so its address is taken out of the global list before
    // TearDown calls Release.
    Levels.clear();
}

}  // namespace
