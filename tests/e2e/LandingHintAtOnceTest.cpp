// The landing's hint lesson as eager players take it: the hint's box closed by its OK and the
// hint button pressed about a second later, without waiting for the scene to settle; or the
// button pressed while the box still points at it. Each press must show the way, as it does
// for a player who waits.
#include <gtest/gtest.h>

#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"

namespace {

class CEagerPlayer : public e2e::CWayIntoChapter {
public:
    enum EPress { kRightAfterTheBox, kUnderTheBox };
    explicit CEagerPlayer(EPress press) {
        (press == kRightAfterTheBox ? Tutorial().hintAtOnce : Tutorial().lanternUnderItsBox) = true;
    }

private:
    // The first scenes are behind once the chapter has a turn: that is all this walk needs.
    void ChapterTurn(CBaseEpisod&) override { Close(); }
};

TEST(LandingHintAtOnce, TheHintPressedRightAfterItsBoxShowsTheWay) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder(), 0);
    CEagerPlayer player(CEagerPlayer::kRightAfterTheBox);
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    EXPECT_FALSE(player.Tutorial().failed);
    EXPECT_TRUE(player.Tutorial().landingHintFlew) << "the press right after the box was lost";
}

// The box points at the lantern and says it shows the way: pressing it then closes the box and
// shows the way at once.
TEST(LandingHintAtOnce, TheLanternPressedUnderItsBoxClosesTheBoxAndShowsTheWay) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder(), 0);
    CEagerPlayer player(CEagerPlayer::kUnderTheBox);
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    EXPECT_FALSE(player.Tutorial().failed);
    EXPECT_TRUE(player.Tutorial().landingHintFlew) << "the press under the box was lost";
}

}  // namespace
