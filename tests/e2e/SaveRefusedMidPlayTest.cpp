// The save folder stops taking writes in the middle of play (a disk filling up): the player
// walks the main chapter's first steps, and from the moment the key is on the cursor every
// write fails. The story's next save fails; the player is told by the "Progress not saved"
// notice at once, over whatever is on the screen, clicks its button and plays on; the quit
// that follows tells nothing more.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "EngineGlobals.h"
#include "Game.h"
#include "Interface/SaveFailedNotice.h"
#include "PlayerScript.h"
#include "WalkTheMainChapter.h"
#include "game/App/AppHarness.h"
#include "platform/SafeFile.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "support/LogLines.h"

namespace {

const CSaveFailedNotice* Notice() {
    return mGame ? mGame->GetSaveFailedNotice() : nullptr;
}

bool NoticeShown() {
    const CSaveFailedNotice* notice = Notice();
    return notice && notice->IsShown();
}

struct SRefusedSave {
    int refusedFrom = -1;   // the turn writes began to fail
    int firstRefused = -1;  // the turn of the first write refused
    int shownAt = -1;       // the turn the notice first showed
    int timesShown = 0;
    int closedAt = -1;        // the turn its button closed it
    int stepAfterClose = -1;  // the chapter's step some while after
    std::wstring text;
};

class CRefusedSavePlayer : public e2e::mainchapter::CMainChapterPlayer {
public:
    explicit CRefusedSavePlayer(std::wstring saveFolder)
        : CMainChapterPlayer(e2e::mainchapter::kBackInTheMainMenu, std::move(saveFolder)) {}

    SRefusedSave refused;

    void PlayerTurn(int turn) {
        mTurn = turn;
        const bool shown = NoticeShown();
        if (shown && !mWasShown) {
            ++refused.timesShown;
            if (refused.shownAt < 0)
                refused.shownAt = turn;
            refused.text = Notice()->GetText();
        }
        if (!shown && mWasShown && refused.closedAt < 0)
            refused.closedAt = turn;
        mWasShown = shown;
        if (mNoticeClicker.Busy()) {
            mNoticeClicker.Turn();
            return;
        }
        if (shown) {
            // The player reads it a moment, then clicks its button.
            if (++mReading == 30 && Notice()->GetButton() != nullptr)
                mNoticeClicker.Click(*Notice()->GetButton());
            return;
        }
        if (refused.refusedFrom < 0 && seen.lastStep == e2e::mainchapter::kDoor) {
            refused.refusedFrom = turn;
            platform::SetWriteCallForTests([this](int, const void*, size_t) -> ssize_t {
                if (refused.firstRefused < 0)
                    refused.firstRefused = mTurn;
                errno = ENOSPC;
                return -1;
            });
        }
        if (refused.closedAt >= 0 && turn == refused.closedAt + 600) {
            refused.stepAfterClose = seen.lastStep;
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            return;
        }
        Turn(turn);
    }

private:
    e2e::CClicker mNoticeClicker;
    int mTurn = 0;
    int mReading = 0;
    bool mWasShown = false;
};

class SaveRefusedMidPlay : public ::testing::Test {
protected:
    void TearDown() override { platform::SetWriteCallForTests(nullptr); }
};

TEST_F(SaveRefusedMidPlay, TheNoticeShowsAtOnceAndThePlayerPlaysOn) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder(), 1);
    CRefusedSavePlayer player(home.SaveFolder().wstring());

    apptest::SDrivenRun run;
    run.guardTurns = 20000;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.PlayerTurn(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    platform::SetWriteCallForTests(nullptr);

    const SRefusedSave& r = player.refused;
    ASSERT_GE(r.refusedFrom, 0) << "the walk never reached the lamp room's door";
    ASSERT_GE(r.firstRefused, 0) << "the story saved nothing after the door";
    ASSERT_GE(r.shownAt, 0) << "the player was never told";
    EXPECT_LE(r.shownAt - r.firstRefused, 2)
        << "the notice waited from turn " << r.firstRefused << " to turn " << r.shownAt;
    EXPECT_EQ(r.timesShown, 1);
    EXPECT_NE(r.text.find(L"could not be saved"), std::wstring::npos) << qmxcore::ToUtf8(r.text);
    ASSERT_GE(r.closedAt, 0) << "its button did not close it";
    EXPECT_GT(r.stepAfterClose, e2e::mainchapter::kDoor)
        << "the chapter did not go on after the notice";
    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_GE(testing_support::CountContaining(lines, "Failed to write profile Tess"), 1);
}

}  // namespace
