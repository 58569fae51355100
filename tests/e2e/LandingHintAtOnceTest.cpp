// The landing's hint lesson as an eager player takes it: the hint's box closed by its OK and
// the hint button pressed about a second later, without waiting for the scene to settle. The
// press must show the way, as it does for a player who waits.
#include <gtest/gtest.h>

#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"

namespace {

class CEagerPlayer : public e2e::CWayIntoChapter {
public:
    CEagerPlayer() { Tutorial().hintAtOnce = true; }

private:
    // The first scenes are behind once the chapter has a turn: that is all this walk needs.
    void ChapterTurn(CBaseEpisod&) override { Close(); }
};

TEST(LandingHintAtOnce, TheHintPressedRightAfterItsBoxShowsTheWay) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder(), 0);
    CEagerPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    EXPECT_FALSE(player.Tutorial().failed);
    EXPECT_TRUE(player.Tutorial().landingHintFlew) << "the press right after the box was lost";
}

}  // namespace
