// The hint in the net loft, the player's way: into the boathouse at the quay's end and up its
// ladder, a wait until the hint is ready, and the hint button pressed. Nothing is left to do
// in the loft itself, so the hint flies to the way to its first unsolved puzzle, the tile
// floor.
#include <gtest/gtest.h>

#include <string>

#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "PlaceWalk.h"
#include "PlayerScript.h"
#include "PressTheHint.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kBoathouse = L"Back_Boathouse.xml";
const std::wstring kLoft = L"Back_NetLoft.xml";
constexpr e2e::SDesignPoint kBoathousePortal{223.0f, 625.0f};

struct SSeen {
    bool greeting = false;
    bool inLoft = false;
};

enum EChapter { kGreeting, kClimb, kArrive, kHint, kDone };

class CLoftHintPlayer : public e2e::CWayIntoChapter {
public:
    SSeen seen;
    e2e::CPressTheHint hint{L"TPO_netloft_tiles"};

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
                    if (!e2e::ClickMesh(mClicker, episod.GetCurrentBack(), L"TPO_netloft"))
                        Fail("the ladder was not on screen");
                    Next(kArrive);
                } else if (mChapterTurn == 1200) {
                    Fail("the boathouse never came");
                }
                break;
            case kArrive:
                if (e2e::IdleIn(kLoft)) {
                    seen.inLoft = true;
                    Next(kHint);
                } else if (mChapterTurn == 1200) {
                    Fail("the net loft never came");
                }
                break;
            case kHint:
                switch (hint.Turn(mClicker, episod)) {
                    case e2e::CPressTheHint::kNeverReady:
                        Fail("the hint never got ready");
                        break;
                    case e2e::CPressTheHint::kWatched:
                        Next(kDone);
                        Close();
                        break;
                    case e2e::CPressTheHint::kBusy:
                        break;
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
    e2e::ExpectTheHintFlewToTheWay(player.hint.seen);
}

}  // namespace
