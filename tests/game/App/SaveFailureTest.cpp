// A profile that cannot be written (a full disk: every write call fails with ENOSPC) while
// the game runs: the player is told once with the message box, the game keeps running, a
// quit the failed save was part of is called off, and the old file keeps its bytes.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "AppHarness.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "Interface/SaveFailedNotice.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "game/Player/SampleProfiles.h"
#include "platform/SafeFile.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"

namespace {

namespace fs = std::filesystem;

std::string AnnasProfile() {
    SUserInfo anna = MakePopulatedProfile();
    anna.Name = L"Anna";
    qmxcore::CBinaryWriter out;
    CUserList::WriteUser(anna, out);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

void FillTheDisk() {
    platform::SetWriteCallForTests([](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    });
}

bool NoticeShown() {
    const CSaveFailedNotice* notice = mGame ? mGame->GetSaveFailedNotice() : nullptr;
    return notice && notice->IsShown();
}

struct SFailedSave {
    const char* what;
    bool atQuit;  // else a save while playing (a step, a menu)
};

class SaveFailure : public ::testing::TestWithParam<SFailedSave> {
protected:
    void TearDown() override { platform::SetWriteCallForTests(nullptr); }
};

TEST_P(SaveFailure, IsToldOnceAndTheGameRunsOnWithTheOldFile) {
    apptest::CScratchHome home;
    const fs::path profile = home.SaveFolder() / "Users" / "Anna.dat";
    fs::create_directories(profile.parent_path());
    const std::string before = AnnasProfile();
    std::ofstream(profile, std::ios::binary) << before;

    apptest::SDrivenRun run;
    int menuTurns = 0;
    int failedAt = -1;
    int shownTurns = 0;
    int timesShown = 0;
    bool wasShown = false;
    int screenWhileShown = -1;
    std::wstring text;
    run.environment.onTurn = [&](int turn) {
        run.ClickThroughStartScreen(turn);
        const bool shown = NoticeShown();
        if (shown) {
            ++shownTurns;
            // The screen under the message until the player quits.
            if (turn < failedAt + 60)
                screenWhileShown = ScreenState;
            text = mGame->GetSaveFailedNotice()->GetText();
        }
        timesShown += shown && !wasShown ? 1 : 0;
        wasShown = shown;
        if (ScreenState == kScreenMainMenu && ++menuTurns == 3) {
            // Progress made since the last save, then the disk is full.
            CurrentUser.GhostCount += 7;
            FillTheDisk();
            failedAt = turn;
            if (GetParam().atQuit)
                mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            else
                SaveAndStoreCurrentUser();
        }
        // The player reads the message a while, then quits (and is not told again).
        if (failedAt >= 0 && turn == failedAt + 60)
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        run.Guard(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    platform::SetWriteCallForTests(nullptr);

    ASSERT_GE(failedAt, 0) << "the menu never came";
    EXPECT_EQ(timesShown, 1);
    EXPECT_GE(shownTurns, 50) << "the game did not run on with the message";
    EXPECT_EQ(screenWhileShown, kScreenMainMenu);
    EXPECT_NE(text.find(L"could not be saved"), std::wstring::npos) << qmxcore::ToUtf8(text);
    EXPECT_TRUE(apptest::ReadFile(profile) == before) << "the old profile changed";
    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_GE(testing_support::CountContaining(lines, "Failed to write profile Anna"), 1);
    EXPECT_EQ(apptest::Count(lines, "WinApp. OK."), 1);
}

const SFailedSave kFailedSaves[] = {{"while playing", false}, {"at quit", true}};

INSTANTIATE_TEST_SUITE_P(Saves, SaveFailure, ::testing::ValuesIn(kFailedSaves),
                         [](const ::testing::TestParamInfo<SFailedSave>& info) {
                             return std::string(info.param.atQuit ? "AtQuit" : "WhilePlaying");
                         });

// Start-up asks the save folder for a write: a full disk allows every file to be made and
// takes no byte, so being allowed to write says nothing.
TEST(SaveFailureAtStart, AFullSaveFolderIsToldOnStandardError) {
    apptest::CScratchHome home;
    apptest::SDrivenRun run;
    run.environment.onTurn = [&](int turn) {
        run.ClickThroughStartScreen(turn);
        if (ScreenState == kScreenMainMenu)
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        run.Guard(turn);
    };
    FillTheDisk();
    testing::internal::CaptureStderr();
    const int result = WinMain(run.environment);
    const std::string said = testing::internal::GetCapturedStderr();
    platform::SetWriteCallForTests(nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_NE(said.find("cannot be written"), std::string::npos) << said;
}

}  // namespace
