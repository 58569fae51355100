#pragma once
// The demo chapter's story ready to play: its files in the scratch folder, its logic loaded, and
// a fresh player whose store stands where the chapter starts.
#include <gtest/gtest.h>

#include "EpisodFolder.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "support/ChapterStoryFiles.h"

namespace testing_support {

inline void LoadChapterStory(CEpisodFolder& folder, CLogic& logic) {
    for (const char* file : kChapterStoryFiles)
        folder.CopyFromSource(file);
    ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    Logic = &logic;
    const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
    ASSERT_NE(chapter, nullptr);
    CurrentUser = SUserInfo();
    CurrentUser.LogicSaveInfo = chapter->State;
}

}  // namespace testing_support
