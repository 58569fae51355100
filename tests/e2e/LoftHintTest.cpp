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

const std::wstring kBoathouse = L"Back_Boathouse.xml";
const std::wstring kLoft = L"Back_NetLoft.xml";
constexpr e2e::SDesignPoint kBoathousePortal{223.0f, 625.0f};

struct SSeen {
    bool greeting = false;
    bool inLoft = false;
};

enum EChapter { kGreeting, kClimb, kArrive, kHint, kDone };

class CLoftHintPlayer : public e2e::CChapterSteps<EChapter, e2e::CHintScript> {
public:
    CLoftHintPlayer() : CChapterSteps(L"TPO_netloft_tiles") {}

    SSeen seen;

private:
    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        switch (mChapter) {
            case kGreeting:
                if (GreetedOnWharf(mChapterTurn, seen.greeting)) {
                    e2e::ClickAt(mClicker, kBoathousePortal);
                    Next(kClimb);
                }
                break;
            case kClimb:
                if (mChapterTurn > 10 &&
                    Reached(kBoathouse, mChapterTurn, "the boathouse never came")) {
                    if (!e2e::ClickMesh(mClicker, episod.GetCurrentBack(), L"TPO_netloft"))
                        Fail("the ladder was not on screen");
                    Next(kArrive);
                }
                break;
            case kArrive:
                if (Reached(kLoft, mChapterTurn, "the net loft never came")) {
                    seen.inLoft = true;
                    Next(kHint);
                }
                break;
            case kHint:
                if (HintWatched(episod)) {
                    Next(kDone);
                    Close();
                }
                break;
            case kDone:
                break;
        }
    }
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
