// The demo's wharf entered by the episode through its LevelIn mode, headless: the entry
// actions run in their order, the gulls and waves come up, the beginning runs once and its
// counter is saved at 0, so a second entry skips it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoChapterHarness.h"
#include "EpisodSoundWorld.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"
#include "support/StartOnWharf.h"

namespace {

using demo_chapter::CopyChapterFiles;
using demo_chapter::InitBacks;
using demo_chapter::kWharf;
using demo_chapter::StartChapter;
using episod_sound_test::CEpisodSoundWorld;
using TNames = std::vector<std::wstring>;

// The wharf, writing down the entry actions it runs.
class CEntryWatchedLevel : public CBaseLevel {
public:
    using CBaseLevel::CBaseLevel;
    int RunActionE(const std::wstring& name, int type, const SActionCommand* pattern,
                   int mask) override {
        if (name.rfind(L"a_", 0) == 0)
            entryActions.push_back(name);
        return CBaseLevel::RunActionE(name, type, pattern, mask);
    }
    TNames entryActions;
};

class DemoWharfEntry : public ::testing::Test {
protected:
    void SetUp() override {
        CopyChapterFiles(folder);
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        CurrentUser = SUserInfo();
        ASSERT_NO_FATAL_FAILURE(StartChapter(logic));
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Level\\", {{&wharf, kWharf}}));
        Levels = {&wharf};
    }
    void TearDown() override {
        Levels.clear();
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    // Frames until the episode plays the level.
    void PlayUntilLevel() {
        for (int frame = 0; frame < 200 && episod.Mode != EM_Level; ++frame) {
            world.Advance(0.05f);
            episod.Update(0.05f, nullptr);
            episod.Render();
        }
        ASSERT_EQ(episod.Mode, EM_Level);
    }
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }

    CEpisodSoundWorld world;
    CEpisodFolder folder;
    CLogic logic;
    CEntryWatchedLevel wharf{&world.data.core};
    CBaseEpisod episod;
};

TEST_F(DemoWharfEntry, TheBeginningRunsOnceAndIsSavedSpent) {
    ASSERT_EQ(Store().SadanieInfos[kWharf].Beg, 1);
    EXPECT_EQ(Store().GetSimpleState(L"region", L"Region_NetShed.xml"), 0);
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    // (the episode asks the next back's global ambience before it enters it)
    wharf.entryActions.clear();
    ASSERT_TRUE(episod.Start());
    PlayUntilLevel();
    EXPECT_EQ(episod.CurrentBack, &wharf);
    const TNames firstEntry = {L"a_global_ambient", L"a_back_start", L"a_back_beg"};
    ASSERT_GE(wharf.entryActions.size(), firstEntry.size());
    EXPECT_EQ(TNames(wharf.entryActions.begin(), wharf.entryActions.begin() + 3), firstEntry);
    EXPECT_TRUE(world.Sound().IsPlaying(L"1_gulls_and_waves"));
    // The beginning opened the net shed's door and spent the counter in the player's record.
    EXPECT_EQ(Store().GetSimpleState(L"region", L"Region_NetShed.xml"), 1);
    EXPECT_EQ(Store().SadanieInfos[kWharf].Beg, 0);
    // Nothing lies on the planks that looks takeable and is not: the rope coil's pieces (the
    // coil is the player's from the start) are not drawn.
    for (const wchar_t* rope : {L"S_rope_1", L"S_rope_2"})
        EXPECT_EQ(wharf.GetRenderObjects()[wharf.FindObjectIndex(rope)].Visible, 0)
            << qmxcore::ToUtf8(rope);

    // The player comes back: the episode enters the wharf again, without its beginning.
    wharf.entryActions.clear();
    episod.NextBack = &wharf;
    episod.RequestedMode = EM_LevelIn;
    EXPECT_EQ(episod.ApplyMode(), 1);
    EXPECT_EQ(episod.Mode, EM_LevelIn);
    const TNames again = {L"a_global_ambient", L"a_back_start"};
    ASSERT_GE(wharf.entryActions.size(), again.size());
    EXPECT_EQ(TNames(wharf.entryActions.begin(), wharf.entryActions.begin() + 2), again);
    EXPECT_EQ(std::count(wharf.entryActions.begin(), wharf.entryActions.end(), L"a_back_beg"), 0);
    EXPECT_EQ(Store().SadanieInfos[kWharf].Beg, 0);
    episod.Stop();
}

}  // namespace
