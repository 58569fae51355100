// The luggage's key found as hurried players find it, its pop-up's OK clicked as soon as the
// pop-up shows: one clicks the key and the pop-up while it still grows; the other holds the
// press on the key while the pop-up grows and lets go once it has. The find's own press must
// not close the pop-up, and the first click on it must.
#include <gtest/gtest.h>

#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"

namespace {

class CHurriedPlayer : public e2e::CWayIntoChapter {
public:
    explicit CHurriedPlayer(bool findHeld) {
        Tutorial().findHeld = findHeld;
        Tutorial().popUpAtOnce = true;
    }

private:
    // The first scenes are behind once the chapter has a turn: that is all this walk needs.
    void ChapterTurn(CBaseEpisod&) override { Close(); }
};

TEST(ItemPopUpClick, TheFindsPressIsNotTakenAndTheFirstClickOnThePopUpIs) {
    for (const bool findHeld : {false, true}) {
        SCOPED_TRACE(findHeld ? "the find's press held" : "the find clicked");
        apptest::CScratchHome home;
        e2e::PreparePlayer(home.SaveFolder(), 0);
        CHurriedPlayer player(findHeld);
        EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
        const e2e::CTutorialWalk& walk = player.Tutorial();
        EXPECT_FALSE(walk.failed);
        if (findHeld) {
            EXPECT_TRUE(walk.popUpOutlivedTheFindsPress)
                << "the press that made the find closed its pop-up";
        } else {
            EXPECT_TRUE(walk.popUpClickedGrowing) << "the pop-up was not clicked at once";
        }
        EXPECT_EQ(walk.popUpClicks, 1) << "the first click on the pop-up was lost";
    }
}

}  // namespace
