// The skip button in the harbour master's house, the player's way: up from the quay, into the
// east chart and the compass rose, each left alone until the panel's skip button has
// recharged, the button clicked, and back in the house once the puzzle has walked the player
// out. Each skip solves its puzzle: its way in the house closes and its key is kept.
#include <gtest/gtest.h>

#include <string>

#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "PlaceWalk.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"

namespace {

const std::wstring kHouse = L"Back_HarbourMasterHouse.xml";
const std::wstring kEastChart = L"Back_33_MG2.xml";
const std::wstring kCompass = L"Back_36_MG.xml";

class CSkipInTheHouse : public e2e::CPlaceWalk {
public:
    struct SSeen {
        bool eastChartWay = true;  // the east chart's way still open after its skip
        bool compassWay = true;
        bool eastChartKey = false;
        bool compassKey = false;
    };

    CSkipInTheHouse() : CPlaceWalk(kHouse, "the harbour master's house") {
        Level(L"TPO_harbour_master_house", kHouse);
        Level(L"TPO_hm_chart_east", kEastChart);
        Add(kSkipMiniGame, kEastChart);
        Add(kWaitIdle, kHouse);
        Level(L"TPO_hm_compass", kCompass);
        Add(kSkipMiniGame, kCompass);
        Add(kWaitIdle, kHouse);
        Add(kCheckDone, L"");
    }

    SSeen seen;

private:
    void CheckDone() override {
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        seen.eastChartWay = store.GetSimpleState(L"portal", L"hm_chart_east") == 1;
        seen.compassWay = store.GetSimpleState(L"portal", L"hm_compass") == 1;
        seen.eastChartKey = CurrentUser.HasMiniGame(L"B33_MG2");
        seen.compassKey = CurrentUser.HasMiniGame(L"B36_MG");
    }
};

class CSkipPlayer : public e2e::CWayIntoChapter {
public:
    bool WaitingForSkip() const { return mHouse.WaitingForSkip(); }

    bool greeting = false;
    bool walked = false;
    CSkipInTheHouse::SSeen seen;

private:
    void ChapterTurn(CBaseEpisod& /*episod*/) override {
        ++mChapterTurn;
        if (!mGreeted) {
            mGreeted = GreetedOnWharf(mChapterTurn, greeting);
            return;
        }
        const char* failure = nullptr;
        if (mHouse.Turn(mClicker, failure)) {
            seen = mHouse.seen;
            walked = true;
            Close();
        } else if (failure != nullptr) {
            seen = mHouse.seen;
            Fail(failure);
        }
    }

    CSkipInTheHouse mHouse;
    bool mGreeted = false;
    int mChapterTurn = 0;
};

TEST(HarbourSkip, TheEastChartAndTheCompassRoseSkipOnceTheButtonHasRecharged) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CSkipPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    EXPECT_TRUE(player.greeting);
    ASSERT_TRUE(player.walked);
    EXPECT_FALSE(player.seen.eastChartWay) << "the east chart's way is closed once skipped";
    EXPECT_FALSE(player.seen.compassWay) << "the compass rose's way is closed once skipped";
    EXPECT_TRUE(player.seen.eastChartKey);
    EXPECT_TRUE(player.seen.compassKey);
}

}  // namespace
