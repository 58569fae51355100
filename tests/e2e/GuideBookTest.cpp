// The strategy guide played the player's way on the null backends: a prepared player through
// the menus and the intro into the chapter, the greeting clicked through, the panel's guide
// button clicked; the game pauses under the guide's contents, chapter 1 opens its first page,
// a click on the page's screenshot grows it to the big view and another shrinks it back,
// "Continue game" closes the guide, and the game goes on where it was: the panel's map button
// opens the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Interface/GuideWnd.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxgame/StaticObject3D.h"

namespace {

const std::wstring kGuideWharf = L"Back_Wharf.xml";

struct SGuideSeen {
    bool greeting = false;
    bool paused = false;
    int modeUnder = -1;
    bool contentsFirst = false;
    int page = 0;
    bool shotShown = false;
    std::vector<float> opening;
    std::vector<float> closing;
    bool darkened = false;
    bool hidden = false;
    bool resumed = false;
    bool mapOpened = false;
};

enum EGuideStep {
    kGuideGreeting,
    kGuideToPanel,
    kGuideButton,
    kGuideOpens,
    kGuideChapter,
    kGuideShot,
    kGuideGrowing,
    kGuideShrinking,
    kGuideClose,
    kGuideResume,
    kGuideMap,
    kGuideDone,
};

class CGuidePlayer : public e2e::CWayIntoChapter {
public:
    SGuideSeen seen;

private:
    void Next(EGuideStep step) {
        mStep = step;
        mStepTurn = 0;
    }

    // While the guide is up the game is paused: the guide's own turns come here.
    void OnStoryTurn() override {
        if (GuideWnd == nullptr || GuideWnd->GetVisible() == 0 || Logic == nullptr ||
            Logic->State != LS_Paused) {
            return;
        }
        ++mStepTurn;
        switch (mStep) {
            case kGuideOpens:
                seen.paused = true;
                seen.modeUnder = Logic->Episod != nullptr ? Logic->Episod->Mode : -1;
                seen.contentsFirst = GuideWnd->GetChild(L"Guide_BtChapter1")->GetVisible() != 0 &&
                                     GuideWnd->GetChild(L"Guide_LGuideText")->GetVisible() == 0;
                mClicker.Click(*GuideWnd->GetChild(L"Guide_BtChapter1"));
                Next(kGuideChapter);
                break;
            case kGuideChapter:
                if (GuideWnd->GetPage() != 0) {
                    seen.page = GuideWnd->GetPage();
                    seen.shotShown = GuideWnd->GetSmallPic(0)->GetVisible() != 0;
                    mClicker.Click(*GuideWnd->GetChild(L"Guide_LSmallPic1"));
                    Next(kGuideShot);
                } else if (mStepTurn == 60) {
                    Fail("chapter 1 never opened");
                }
                break;
            case kGuideShot:
                if (GuideWnd->GetOpened() == 0) {
                    Next(kGuideGrowing);
                } else if (mStepTurn == 60) {
                    Fail("the screenshot never opened");
                }
                break;
            case kGuideGrowing:
                seen.opening.push_back(GuideWnd->GetProgress());
                seen.darkened =
                    seen.darkened || GuideWnd->GetChild(L"Guide_BkgBlackModel")->GetAlpha() > 0.5f;
                if (GuideWnd->GetProgress() >= 1.0f) {
                    // The pointer is still over the view: a click there closes it.
                    mClicker.ClickHere();
                    Next(kGuideShrinking);
                } else if (mStepTurn == 300) {
                    Fail("the big view never grew");
                }
                break;
            case kGuideShrinking:
                seen.closing.push_back(GuideWnd->GetProgress());
                if (GuideWnd->GetOpened() < 0) {
                    mClicker.Click(*GuideWnd->GetChild(L"Guide_BtMenu"));
                    Next(kGuideClose);
                } else if (mStepTurn == 300) {
                    Fail("the big view never closed");
                }
                break;
            default:
                break;
        }
    }

    void ChapterTurn(CBaseEpisod& episod) override {
        ++mStepTurn;
        switch (mStep) {
            case kGuideGreeting:
                if (GreetedOnWharf(mStepTurn, seen.greeting))
                    Next(kGuideToPanel);
                break;
            case kGuideToPanel:
                e2e::MoveBelowPanelButton(L"BStrategy");
                Next(kGuideButton);
                break;
            case kGuideButton:
                if (mStepTurn == 60) {
                    mClicker.Click(*GamePanel->GetChild(L"BStrategy"));
                    Next(kGuideOpens);
                }
                break;
            case kGuideOpens:
                if (mStepTurn == 300) {
                    Fail("the guide never opened");
                }
                break;
            case kGuideClose:
                seen.hidden = GuideWnd->GetVisible() == 0;
                Next(kGuideResume);
                break;
            case kGuideResume:
                if (e2e::IdleIn(kGuideWharf)) {
                    seen.resumed = true;
                    e2e::MoveBelowPanelButton(L"BMap");
                    Next(kGuideMap);
                } else if (mStepTurn == 300) {
                    Fail("the wharf never came back");
                }
                break;
            case kGuideMap:
                if (mStepTurn == 60) {
                    mClicker.Click(*GamePanel->GetChild(L"BMap"));
                } else if (mStepTurn > 60 && episod.Mode == EM_Map) {
                    seen.mapOpened = true;
                    Next(kGuideDone);
                    Close();
                } else if (mStepTurn == 400) {
                    Fail("the map never opened after the guide");
                }
                break;
            default:
                break;
        }
    }

    EGuideStep mStep = kGuideGreeting;
    int mStepTurn = 0;
};

bool Rising(const std::vector<float>& values) {
    for (size_t i = 1; i < values.size(); ++i) {
        if (values[i] < values[i - 1]) {
            return false;
        }
    }
    return true;
}

TEST(GuideBook, ThePanelsGuideButtonPausesTheGameUnderTheGuideUntilItsClosed) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CGuidePlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SGuideSeen& seen = player.seen;

    EXPECT_TRUE(seen.greeting);
    EXPECT_TRUE(seen.paused);
    // The story waits paused, its level in its own mode under the guide.
    EXPECT_EQ(seen.modeUnder, EM_Level);
    EXPECT_TRUE(seen.contentsFirst);
    EXPECT_EQ(seen.page, 3) << "chapter 1, the wharf, starts on page 3";
    EXPECT_TRUE(seen.shotShown);
    // The view grew over several frames, darkening the page, then shrank faster.
    ASSERT_GE(seen.opening.size(), 4u);
    EXPECT_TRUE(Rising(seen.opening));
    EXPECT_GT(seen.opening[seen.opening.size() / 2], 0.0f);
    EXPECT_LT(seen.opening[seen.opening.size() / 2], 1.0f);
    EXPECT_TRUE(seen.darkened);
    ASSERT_GE(seen.closing.size(), 2u);
    std::vector<float> shrinking(seen.closing.rbegin(), seen.closing.rend());
    EXPECT_TRUE(Rising(shrinking));
    EXPECT_LT(seen.closing.size(), seen.opening.size());
    EXPECT_TRUE(seen.hidden);
    EXPECT_TRUE(seen.resumed);
    EXPECT_TRUE(seen.mapOpened);
}

}  // namespace
