// The demo's story data read by the loaders and started by the step engine: after the
// opening fade the intro passes (no cut-scene of that name is loaded here), the first chapter
// is initialised on the wharf and then runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "StoryFolder.h"
#include "support/ChapterStoryFiles.h"

namespace {

TEST(DemoStorySteps, TheFirstChapterStartsOnTheWharfAfterTheOpeningFade) {
    story_test::CStoryFolder folder;
    for (const char* file : testing_support::kChapterStoryFiles)
        folder.CopyFromSource(file);
    folder.CopyFromSource("DataLoc/Episodes/ep1_wharf.dat");
    CurrentUser.ExtrasOpen = false;
    CurrentUser.Name = L"Tester";
    CurrentUser.GamePart = 1;
    {
        CLogic logic;
        ASSERT_TRUE(logic.LoadSteps(L"Data\\Logic\\Steps.xml"));
        ASSERT_TRUE(logic.LoadLevels());
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        ASSERT_TRUE(logic.Begin());
        for (int frame = 0; frame < 4; ++frame)
            logic.Update(0.25f, nullptr);
        EXPECT_EQ(logic.Playing, 1);
        EXPECT_EQ(logic.StepIndex, 2);
        EXPECT_EQ(CurrentUser.StepName, L"Step_003");
        EXPECT_EQ(CurrentUser.EpisodName, L"ep1_wharf");
        ASSERT_NE(logic.Episod, nullptr);
        EXPECT_EQ(logic.State, LS_Episod);
        // The chapter's backs by name: the signal stones, the peg board, the ruby lamp, the
        // lift's gallery, the skull ring, the column hall, the mirror grotto, the zither, the
        // lift's cellar, the strip lock, the chapel's paintings, the carved vine, the signal
        // box, the charm, the bell ropes, the chapel's panel and window, the lift's cage, the
        // board room, boathouse, chandler's shop, customs house, lamp room, sea cave, seamen's
        // chapel, tavern, warehouse, wharf. The bonus chapter's isle is none of them.
        ASSERT_EQ(Levels.size(), 29u);
        EXPECT_EQ(Levels[5]->GetName(), L"Back_GullIsle.xml");
        EXPECT_EQ(logic.Episod->Backs,
                  (std::vector<CBaseBack*>{
                      Levels[7],  Levels[14], Levels[15], Levels[19], Levels[22], Levels[23],
                      Levels[24], Levels[17], Levels[20], Levels[11], Levels[26], Levels[8],
                      Levels[12], Levels[16], Levels[9],  Levels[27], Levels[28], Levels[18],
                      Levels[3],  Levels[4],  Levels[10], Levels[6],  Levels[1],  Levels[21],
                      Levels[25], Levels[13], Levels[2],  Levels[0]}));
        EXPECT_EQ(testing_support::LogCount(L"Init episod Name"), 0);
        EXPECT_EQ(testing_support::LogCount(L"Start episod"), 0);
    }
    EXPECT_TRUE(Levels.empty());
}

// Cut-scenes are found by exact name: a step naming one in another letter case plays nothing.
TEST(DemoStorySteps, EveryCutSceneStepNamesALoadedCutScene) {
    story_test::CStoryFolder folder;
    folder.CopyFromSource("Data/Roliki/Roliki.xml");
    CLogic logic;
    ASSERT_TRUE(logic.LoadSteps(L"Data\\Logic\\Steps.xml"));
    ASSERT_TRUE(logic.LoadRoliki());
    int cutScenes = 0;
    for (const SLogicStep& step : logic.Steps) {
        if (step.Type != ST_Rolik)
            continue;
        ++cutScenes;
        EXPECT_EQ(Roliki.count(step.Value), 1u)
            << "step " << std::string(step.NameStep.begin(), step.NameStep.end());
    }
    EXPECT_GT(cutScenes, 0);
}

}  // namespace
