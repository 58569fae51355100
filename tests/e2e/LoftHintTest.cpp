// The hint in the net loft, the player's way: into the boathouse at the quay's end and up its
// ladder, a wait until the hint is ready, and the hint button pressed. Nothing is left to do
// in the loft itself, so the hint flies to the way to its first unsolved puzzle, the tile
// floor.
#include <gtest/gtest.h>

#include <string>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "PlaceWalk.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kBoathouse = L"Back_Boathouse.xml";
const std::wstring kLoft = L"Back_NetLoft.xml";
constexpr e2e::SDesignPoint kBoathousePortal{130.0f, 625.0f};

struct SSeen {
    bool greeting = false;
    bool inLoft = false;
    bool hintReady = false;
    int flightActive = 0;
    qmxmath::Vec3 flightTarget;
    qmxmath::Vec3 tilesWay{1e9f, 0.0f, 1e9f};
};

enum EChapter { kGreeting, kClimb, kArrive, kWaitHint, kToPanel, kPress, kWatch, kDone };

class CLoftHintPlayer : public e2e::CWayIntoChapter {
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
                    e2e::ClickAt(mClicker, kBoathousePortal);
                    Next(kClimb);
                } else if (mChapterTurn == 600) {
                    Fail("the greeting never ended");
                }
                break;
            case kClimb:
                if (e2e::IdleIn(kBoathouse) && mChapterTurn > 10) {
                    if (!e2e::ClickMesh(mClicker, episod.GetCurrentBack(), L"TPO_netloft_ladder"))
                        Fail("the ladder was not on screen");
                    Next(kArrive);
                } else if (mChapterTurn == 1200) {
                    Fail("the boathouse never came");
                }
                break;
            case kArrive:
                if (e2e::IdleIn(kLoft)) {
                    seen.inLoft = true;
                    Next(kWaitHint);
                } else if (mChapterTurn == 1200) {
                    Fail("the net loft never came");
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
            case kToPanel:
                e2e::MoveBelowPanelButton(L"BHint");
                Next(kPress);
                break;
            case kPress:
                if (mChapterTurn == 60) {
                    mClicker.Click(*GamePanel->GetChild(L"BHint"));
                    Next(kWatch);
                }
                break;
            case kWatch:
                if (GamePanel->GetHintFlight(0).active != 0 && seen.flightActive == 0) {
                    seen.flightActive = 1;
                    seen.flightTarget = GamePanel->GetHintFlight(0).target;
                    if (const qmxgame::CTriangleObject3D* way =
                            episod.GetCurrentBack()->GetTMesh(L"TPO_netloft_tiles"))
                        seen.tilesWay = way->GetPosition3D();
                }
                if (mChapterTurn == 120) {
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

TEST(LoftHint, WithTheLoftsPuzzlesLeftTheHintShowsTheWayToTheFirst) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CLoftHintPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;
    EXPECT_TRUE(seen.inLoft);
    EXPECT_TRUE(seen.hintReady);
    ASSERT_EQ(seen.flightActive, 1) << "the hint showed nothing";
    EXPECT_NEAR(seen.flightTarget.x, seen.tilesWay.x, 1.0f);
    EXPECT_NEAR(seen.flightTarget.z, seen.tilesWay.z, 1.0f);
}

}  // namespace
