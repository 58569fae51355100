// The hint where there is nothing to do: a prepared player goes up the lighthouse path before
// the wharf's work is done, waits in the lamp room until the hint is ready and presses it. The
// work lies next door, so the hint flies to the stairs down to the wharf.
#include <gtest/gtest.h>

#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "PressTheHint.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"

namespace {

const std::wstring kLampRoom = L"Back_LampRoom.xml";

struct SSeen {
    bool greeting = false;
    bool inLampRoom = false;
    float hintTimerAfter = -1.0f;
    bool mapOpened = false;
};

enum EChapter { kGreeting, kPath, kArrive, kHint, kDone };

class CLampRoomHintPlayer : public e2e::CChapterSteps<EChapter, e2e::CHintScript> {
public:
    CLampRoomHintPlayer() : CChapterSteps(L"TPO_wharf_stairs") {}

    SSeen seen;

private:
    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        switch (mChapter) {
            case kGreeting:
                if (GreetedOnWharf(mChapterTurn, seen.greeting))
                    Next(kPath);
                break;
            case kPath:
                e2e::ClickOnTopEdge(mClicker, L"TPO_lighthouse_path");
                Next(kArrive);
                break;
            case kArrive:
                if (Reached(kLampRoom, mChapterTurn, "the lamp room never came")) {
                    seen.inLampRoom = true;
                    Next(kHint);
                }
                break;
            case kHint:
                seen.mapOpened = seen.mapOpened || episod.Mode == EM_Map || episod.Mode == EM_MapIn;
                if (HintWatched(episod)) {
                    seen.hintTimerAfter = CurrentUser.HintTimer;
                    Next(kDone);
                    Close();
                }
                break;
            case kDone:
                break;
        }
    }
};

TEST(LampRoomHint, WithTheWharfsWorkLeftTheHintShowsTheWayBack) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CLampRoomHintPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;
    EXPECT_TRUE(seen.inLampRoom);
    EXPECT_FALSE(seen.mapOpened) << "the work lies next door: no map needed";
    e2e::ExpectTheHintFlewToTheWay(player.hint.seen);
    // The way out costs a short wait only: the hint is ready again two seconds later.
    EXPECT_LT(seen.hintTimerAfter, 31.0f);
}

}  // namespace
