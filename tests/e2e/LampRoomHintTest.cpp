// The hint where there is nothing to do: a prepared player goes up the lighthouse path before
// the wharf's work is done, waits in the lamp room until the hint is ready and presses it. The
// work lies next door, so the hint flies to the stairs down to the wharf.
#include <gtest/gtest.h>

#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kLampRoom = L"Back_LampRoom.xml";

struct SSeen {
    bool greeting = false;
    bool inLampRoom = false;
    bool hintReady = false;
    float hintTimerAfter = -1.0f;
    bool mapOpened = false;
    int flightActive = 0;
    qmxmath::Vec3 flightTarget;
    qmxmath::Vec3 stairs{1e9f, 0.0f, 1e9f};
};

enum EChapter { kGreeting, kPath, kArrive, kWaitHint, kToPanel, kPress, kWatch, kDone };

class CLampRoomHintPlayer : public e2e::CWayIntoChapter {
public:
    SSeen seen;

private:
    void Next(EChapter chapter) {
        mChapter = chapter;
        mChapterTurn = 0;
    }

    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        switch (mChapter) {
            case kGreeting:
                if (e2e::GreetingOver(mClicker, mChapterTurn, seen.greeting) && mChapterTurn > 30 &&
                    e2e::IdleIn(kWharf)) {
                    Next(kPath);
                } else if (mChapterTurn == 600) {
                    Fail("the greeting never ended");
                }
                break;
            case kPath:
                e2e::ClickOnTopEdge(mClicker, L"TPO_lighthouse_path");
                Next(kArrive);
                break;
            case kArrive:
                if (e2e::IdleIn(kLampRoom)) {
                    seen.inLampRoom = true;
                    Next(kWaitHint);
                } else if (mChapterTurn == 1200) {
                    Fail("the lamp room never came");
                }
                break;
            case kWaitHint:
                if (CurrentUser.HintTimer > GamePanel->GetHintRecharge()) {
                    seen.hintReady = true;
                    Next(kToPanel);
                } else if (mChapterTurn == 4000) {
                    Fail("the hint never got ready");
                }
                break;
            case kToPanel: {
                // Down to the panel's edge, then onto the hint button once it has slid up.
                e2e::MoveBelowPanelButton(L"BHint");
                Next(kPress);
                break;
            }
            case kPress:
                if (mChapterTurn == 60) {
                    mClicker.Click(*GamePanel->GetChild(L"BHint"));
                    Next(kWatch);
                }
                break;
            case kWatch:
                seen.mapOpened = seen.mapOpened || episod.Mode == EM_Map || episod.Mode == EM_MapIn;
                if (GamePanel->GetHintFlight(0).active != 0 && seen.flightActive == 0) {
                    seen.flightActive = 1;
                    seen.flightTarget = GamePanel->GetHintFlight(0).target;
                    if (const qmxgame::CTriangleObject3D* stairs =
                            episod.GetCurrentBack()->GetTMesh(L"TPO_wharf_stairs")) {
                        seen.stairs = stairs->GetPosition3D();
                    }
                }
                if (mChapterTurn == 120) {
                    seen.hintTimerAfter = CurrentUser.HintTimer;
                    Next(kDone);
                    Close();
                }
                break;
            case kDone:
                break;
        }
    }

    EChapter mChapter = kGreeting;
    int mChapterTurn = 0;
};

TEST(LampRoomHint, WithTheWharfsWorkLeftTheHintShowsTheWayBack) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CLampRoomHintPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;
    EXPECT_TRUE(seen.inLampRoom);
    EXPECT_TRUE(seen.hintReady);
    EXPECT_FALSE(seen.mapOpened) << "the work lies next door: no map needed";
    ASSERT_EQ(seen.flightActive, 1) << "the hint showed nothing";
    EXPECT_NEAR(seen.flightTarget.x, seen.stairs.x, 1.0f);
    EXPECT_NEAR(seen.flightTarget.z, seen.stairs.z, 1.0f);
    // The way out costs a short wait only: the hint is ready again two seconds later.
    EXPECT_LT(seen.hintTimerAfter, 31.0f);
}

}  // namespace
