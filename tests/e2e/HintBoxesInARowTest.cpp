// Two lesson boxes in a row at the harbour office's counter: the red names' box closed by its
// OK, and the knife's box opening a moment later. The player's next click goes on at once: on
// the new box's OK as soon as it shows, which closes it; or, before it shows, on the knife,
// which takes it.
#include <gtest/gtest.h>

#include <string>

#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxgame/GUIMessageBox.h"

namespace {

// Where the knife lies on the counter, in the scene's 1280 x 960 picture.
constexpr e2e::SDesignPoint kKnife{394.0f, 396.0f};

struct SRowSeen {
    bool redClosed = false;
    // The next box's OK: clicked while the box still faded in, and the clicks it took.
    bool clickedFading = false;
    int okClicks = 0;
    bool nextBoxGone = false;
    // The knife clicked between the boxes: what the cursor then held.
    std::wstring cursorItem;
};

class CRowPlayer : public e2e::CWayIntoChapter {
public:
    enum ENext { kNextBoxOk, kKnifeBetween };
    explicit CRowPlayer(ENext next) : mNext(next) { Tutorial().stopAtRedBox = true; }
    SRowSeen seen;

private:
    void ChapterTurn(CBaseEpisod&) override {
        if (mPhase != kDone)
            Fail("the walk went past the counter");
    }

    static bool BoxUp(CBaseBack& scene, const wchar_t* hint) {
        return scene.IsHintWindowMode() && scene.GetHintName() == hint;
    }
    static const SHintQueueEntry* FrontBox(const wchar_t* hint) {
        const auto& queue = HintMenu->GetQueue();
        return !queue.empty() && queue.front().Name == hint ? &queue.front() : nullptr;
    }

    void OnStoryTurn() override {
        if (Over() || Logic == nullptr || Logic->Episod == nullptr)
            return;
        CBaseBack* scene = Logic->Episod->GetCurrentBack();
        if (scene == nullptr || scene->GetName() != L"Back_2_Hog.xml")
            return;
        ++mTurn;
        switch (mPhase) {
            case kWaitRed:
                // The red box faded in and its first second over: its OK.
                if (const SHintQueueEntry* box = FrontBox(L"HintRed");
                    box != nullptr && BoxUp(*scene, L"HintRed") && box->State == 1) {
                    if (++mShownTurns == 70) {
                        mClicker.Click(*HintMenu->GetMessageBox()->GetChild(L"BOk"));
                        Go(kRedClosing);
                    }
                }
                break;
            case kRedClosing:
                if (!BoxUp(*scene, L"HintRed")) {
                    seen.redClosed = true;
                    if (mNext == kKnifeBetween) {
                        // Straight on to the knife, before the next box comes.
                        e2e::CScript::MoveToCentred(kKnife.x - 640.0f, 480.0f - kKnife.y);
                        mClicker.ClickHere();
                        Go(kKnifeClicked);
                    } else {
                        Go(kWaitNext);
                    }
                } else if (mTurn == 120) {
                    End("the red box's OK did not close it");
                }
                break;
            case kWaitNext:
                // The knife's box as soon as it can be seen, still fading in.
                if (const SHintQueueEntry* box = FrontBox(L"HintNoj");
                    box != nullptr && box->State >= 0 && box->Fade >= 0.25f) {
                    seen.clickedFading = box->State == 0;
                    ClickNextOk();
                    Go(kNextClicked);
                } else if (mTurn == 300) {
                    End("the knife's box never came");
                }
                break;
            case kNextClicked:
                if (!BoxUp(*scene, L"HintNoj") && FrontBox(L"HintNoj") == nullptr) {
                    seen.nextBoxGone = true;
                    End(nullptr);
                } else if (mTurn % 60 == 0 && mTurn < 600) {
                    ClickNextOk();
                } else if (mTurn == 600) {
                    End("the knife's box never went");
                }
                break;
            case kKnifeClicked:
                if (mTurn == 60) {
                    seen.cursorItem = GamePanel->GetCursorItemName();
                    End(nullptr);
                }
                break;
            case kDone:
                break;
        }
    }

    void ClickNextOk() {
        mClicker.Click(*HintMenu->GetMessageBox()->GetChild(L"BOk"));
        ++seen.okClicks;
    }
    void End(const char* failure) {
        if (failure != nullptr)
            ADD_FAILURE() << failure;
        Go(kDone);
        Close();
    }

    enum EPhase { kWaitRed, kRedClosing, kWaitNext, kNextClicked, kKnifeClicked, kDone };
    void Go(EPhase phase) {
        mPhase = phase;
        mTurn = 0;
    }

    ENext mNext;
    EPhase mPhase = kWaitRed;
    int mTurn = 0;
    int mShownTurns = 0;
};

TEST(HintBoxesInARow, TheFirstClickOnTheNextBoxsOkClosesIt) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder(), 0);
    CRowPlayer player(CRowPlayer::kNextBoxOk);
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    EXPECT_FALSE(player.Tutorial().failed);
    EXPECT_TRUE(player.seen.redClosed);
    EXPECT_TRUE(player.seen.clickedFading) << "the box was not clicked while it faded in";
    EXPECT_TRUE(player.seen.nextBoxGone);
    EXPECT_EQ(player.seen.okClicks, 1) << "the first click on the box's OK was lost";
}

TEST(HintBoxesInARow, AClickBeforeTheNextBoxShowsGoesToTheScene) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder(), 0);
    CRowPlayer player(CRowPlayer::kKnifeBetween);
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    EXPECT_FALSE(player.Tutorial().failed);
    EXPECT_TRUE(player.seen.redClosed);
    EXPECT_EQ(player.seen.cursorItem, L"H2Noj") << "the click on the knife was lost";
}

}  // namespace
