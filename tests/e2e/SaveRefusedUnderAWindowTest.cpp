// The save folder stops taking writes while a window is up over the play: a lesson box, a
// close-up's hint window, the item pop-up, the diary, the map or the
// intro cut-scene. The player goes on the way of the main chapter; the story's next save
// fails, and the "Progress not saved" notice shows at once, drawn over everything the game
// draws, long before the player quits. Its button lets the player play on, and the quit that
// follows tells nothing more.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>

#include "EngineGlobals.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/PredmetMenu.h"
#include "Interface/SaveFailedNotice.h"
#include "Levels/BaseLevel.h"
#include "PlayerScript.h"
#include "WalkTheMainChapter.h"
#include "backend/null/NullRenderDevice.h"
#include "game/App/AppHarness.h"
#include "platform/SafeFile.h"
#include "qmxcore/WindowSystem.h"

namespace {

const CSaveFailedNotice* UnderWindowNotice() {
    return mGame ? mGame->GetSaveFailedNotice() : nullptr;
}

bool UnderWindowNoticeShown() {
    const CSaveFailedNotice* notice = UnderWindowNotice();
    return notice && notice->IsShown();
}

CBaseEpisod* PlayingEpisod() {
    return ScreenState == kScreenGame && Logic != nullptr ? Logic->Episod : nullptr;
}

bool InEpisodWith(const std::function<bool(CBaseEpisod&)>& up) {
    CBaseEpisod* episod = PlayingEpisod();
    return episod != nullptr && Logic->State == LS_Episod && up(*episod);
}

struct SWindowUp {
    const char* name;
    std::function<bool()> up;
};

const SWindowUp kWindows[] = {
    {"LessonBox",
     [] {
         return InEpisodWith([](CBaseEpisod&) { return HintMenu && HintMenu->IsShown() != 0; });
     }},
    {"CloseUpsHintWindow",
     [] {
         return InEpisodWith(
             [](CBaseEpisod&) { return HintMenuRegion && HintMenuRegion->IsShown() != 0; });
     }},
    {"ItemPopUp",
     [] {
         return InEpisodWith([](CBaseEpisod&) {
             return GamePanel && GamePanel->GetPredmetMenu() &&
                    GamePanel->GetPredmetMenu()->GetVisible() != 0;
         });
     }},
    {"Diary", [] { return InEpisodWith([](CBaseEpisod& e) { return e.Mode == EM_Diary; }); }},
    {"Map", [] { return InEpisodWith([](CBaseEpisod& e) { return e.Mode == EM_Map; }); }},
    {"CutScene",
     [] {
         return PlayingEpisod() == nullptr && ScreenState == kScreenGame && Logic != nullptr &&
                Logic->State == LS_Rolik;
     }},
};

void PrintTo(const SWindowUp& window, std::ostream* out) {
    *out << window.name;
}

// In the frame the notice first shows: nothing but its own parts, the wide screen's bars and
// the cursor is drawn after its back.
bool NoticeDrawnOnTop(const std::vector<qmxnull::SDrawRecord>& draws) {
    size_t back = draws.size();
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].what == L"hint_back")
            back = i;
    }
    if (back == draws.size())
        return false;
    for (size_t i = back + 1; i < draws.size(); ++i) {
        const std::wstring& what = draws[i].what;
        if (!what.empty() && what.rfind(L"hint_button", 0) != 0)
            return false;
    }
    return true;
}

struct SRefused {
    int refusedFrom = -1;   // the turn writes began to fail, with the window up
    int firstRefused = -1;  // the turn of the first write refused
    int shownAt = -1;       // the turn the notice first showed
    int timesShown = 0;
    bool onTop = false;
    int closedAt = -1;
    int quitAt = -1;
    std::wstring whereAtClose;  // where the play stood as its button closed it
    std::wstring whereAtQuit;
};

// Where the player's way stands: the scene, the walk's step and the first scenes' lesson.
std::wstring WayPoint(const e2e::mainchapter::CMainChapterPlayer& player) {
    CBaseEpisod* episod = PlayingEpisod();
    const CBaseBack* back = episod != nullptr ? episod->GetCurrentBack() : nullptr;
    return (back != nullptr ? back->GetName() : std::wstring(L"-")) + L"/" +
           std::to_wstring(player.seen.lastStep) + L"/" + std::to_wstring(player.Tutorial().Step());
}

class SaveRefusedUnderAWindow : public ::testing::TestWithParam<SWindowUp> {
protected:
    void TearDown() override { platform::SetWriteCallForTests(nullptr); }
};

TEST_P(SaveRefusedUnderAWindow, TheNoticeShowsAtTheNextSaveOverEverything) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder(), 1);
    e2e::mainchapter::CMainChapterPlayer player(e2e::mainchapter::kBackInTheMainMenu,
                                                home.SaveFolder().wstring());
    SRefused r;
    int turnNow = 0;
    int reading = 0;
    bool wasShown = false;
    e2e::CClicker noticeClicker;
    apptest::SDrivenRun run;
    run.guardTurns = 40000;
    const auto playerTurn = [&](int turn) {
        const bool shown = UnderWindowNoticeShown();
        if (shown && !wasShown) {
            ++r.timesShown;
            if (r.shownAt < 0) {
                r.shownAt = turn;
                r.onTop = run.device && NoticeDrawnOnTop(run.device->GetDraws());
            }
        }
        if (!shown && wasShown && r.closedAt < 0) {
            r.closedAt = turn;
            r.whereAtClose = WayPoint(player);
        }
        wasShown = shown;
        if (noticeClicker.Busy()) {
            noticeClicker.Turn();
            return;
        }
        if (shown) {
            if (++reading == 30 && UnderWindowNotice()->GetButton() != nullptr)
                noticeClicker.Click(*UnderWindowNotice()->GetButton());
            return;
        }
        if (r.refusedFrom < 0 && GetParam().up()) {
            r.refusedFrom = turn;
            platform::SetWriteCallForTests([&](int, const void*, size_t) -> ssize_t {
                if (r.firstRefused < 0)
                    r.firstRefused = turnNow;
                errno = ENOSPC;
                return -1;
            });
        }
        if (r.quitAt < 0 &&
            ((r.closedAt >= 0 && turn == r.closedAt + 900) ||
             (r.firstRefused >= 0 && r.shownAt < 0 && turn == r.firstRefused + 600))) {
            r.whereAtQuit = WayPoint(player);
            r.quitAt = turn;
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            return;
        }
        player.Turn(turn);
    };
    run.environment.onTurn = [&](int turn) {
        turnNow = turn;
        run.Guard(turn);
        playerTurn(turn);
        // The next frame's draws alone, whatever the walk did with the record.
        if (run.device) {
            run.device->ClearDraws();
            run.device->SetRecording(true);
        }
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    platform::SetWriteCallForTests(nullptr);

    ASSERT_GE(r.refusedFrom, 0) << "the window never came up on the walk";
    ASSERT_GE(r.firstRefused, 0) << "the story saved nothing after the window";
    ASSERT_GE(r.shownAt, 0) << "the player was never told";
    EXPECT_TRUE(r.quitAt < 0 || r.shownAt < r.quitAt) << "the notice waited for the quit";
    EXPECT_LE(r.shownAt - r.firstRefused, 2)
        << "the notice waited from turn " << r.firstRefused << " to turn " << r.shownAt;
    EXPECT_TRUE(r.onTop) << "something of the game was drawn over the notice";
    EXPECT_EQ(r.timesShown, 1);
    ASSERT_GE(r.closedAt, 0) << "its button did not close it";
    EXPECT_NE(r.whereAtQuit, r.whereAtClose) << "the way did not go on after the notice";
    EXPECT_EQ(ScreenState, kScreenQuit);
}

INSTANTIATE_TEST_SUITE_P(Windows, SaveRefusedUnderAWindow, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<SWindowUp>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
