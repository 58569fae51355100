// The wharf as a player first walks onto it, on the null backends: a prepared player, the
// logos clicked away, the start screen clicked, "B_play", the main story, the intro
// cut-scene skipped by its button. On the wharf the gulls and waves play, the beginning
// has opened the net shed and spent the wharf's beginning counter, and closing the window
// stores the spent counter in the profile, so the next visit skips the beginning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";

struct SSeen {
    bool onWharf = false;
    bool gulls = false;
    int netShed = -1;
    int begLeft = -1;
};

class CWalker : public e2e::CWayIntoChapter {
public:
    SSeen seen;

private:
    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        CBaseBack* back = episod.GetCurrentBack();
        if (back == nullptr || back->GetName() != kWharf || episod.Mode != EM_Level) {
            if (mChapterTurn == 3000) {
                Fail("the wharf was never entered");
            }
            return;
        }
        // A second on the wharf, then the player closes the window.
        if (++mWharfTurns < 60)
            return;
        seen.onWharf = true;
        seen.gulls = mGameCore->GetSoundSystem()->IsPlaying(L"1_gulls_and_waves");
        SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        seen.netShed = store.GetSimpleState(L"region", L"Region_NetShed.xml");
        const auto task = store.SadanieInfos.find(kWharf);
        seen.begLeft = task == store.SadanieInfos.end() ? -1 : task->second.Beg;
        Close();
    }

    int mChapterTurn = 0;
    int mWharfTurns = 0;
};

TEST(WharfEntry, TheFirstVisitPlaysTheGullsOpensTheShedAndStoresItsBeginningSpent) {
    apptest::CScratchHome home;
    // Her difficulty not chosen yet.
    e2e::PreparePlayer(home.SaveFolder(), 0);
    CWalker walker;
    EXPECT_EQ(e2e::PlayUntilClosed(walker), 0);

    EXPECT_TRUE(walker.seen.onWharf);
    EXPECT_TRUE(walker.seen.gulls);
    EXPECT_EQ(walker.seen.netShed, 1);
    EXPECT_EQ(walker.seen.begLeft, 0);
    e2e::CSaveFolder folder(home.SaveFolder());
    const SUserInfo stored = folder.Player(L"Tess");
    const auto task = stored.LogicSaveInfo.SadanieInfos.find(kWharf);
    ASSERT_NE(task, stored.LogicSaveInfo.SadanieInfos.end());
    EXPECT_EQ(task->second.Beg, 0);
    EXPECT_EQ(stored.LogicSaveInfo.GetSimpleState(L"region", L"Region_NetShed.xml"), 1);
}

}  // namespace
