// The demo's story data read by the loaders and started by the step engine: after the
// opening fade the intro passes (no cut-scene of that name is loaded here), the first chapter
// is initialised on the wharf and then runs.
#include <gtest/gtest.h>

#include <algorithm>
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
        // The episode holds the chapter's backs, every level but the bonus chapter's isle,
        // ordered by file name.
        ASSERT_GE(Levels.size(), 30u);
        EXPECT_EQ(Levels[5]->GetName(), L"Back_GullIsle.xml");
        std::vector<CBaseBack*> chapter;
        for (CBaseBack* level : Levels)
            if (level->GetName() != L"Back_GullIsle.xml")
                chapter.push_back(level);
        std::sort(chapter.begin(), chapter.end(),
                  [](CBaseBack* a, CBaseBack* b) { return a->GetName() < b->GetName(); });
        EXPECT_EQ(logic.Episod->Backs, chapter);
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
