// The whole program on the null backends with a driven clock: start-up, frames, the
// window procedure's messages and the release paths, checked through "log.html".
#include <sched.h>

#include <atomic>
#include <set>

#include "AppHarness.h"
#include "AppSetting.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/null/NullSoundBackend.h"
#include "platform/ProfileString.h"
#include "platform/ThreadPriority.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxsound/SoundSystem.h"
#include "qmxvideo/VideoPlayer.h"

namespace {

using apptest::InOrder;
using apptest::LogMessages;

using apptest::SDrivenRun;

// The rows a run leaves when its window is closed from the main loop, in order. The game, config
// and load-progress releases are listed twice because the window's destroy path ("Release No
// Window Beg.") runs them first and the application's own release ("App Release Beg.") goes
// through them again. A change to the order of either release path has to be matched here.
const std::vector<std::string> kReleaseLines = {
    "Release No Window Beg.",  "Game Release OK.",
    "SetConfig OK.",           "LoadProgress Release OK.",
    "InputSys Release OK.",    "RenderSys Release OK.",
    "SoundSys Release OK.",    "WindowSys Release OK.",
    "TextManager Release OK.", "FileSystem Release OK.",
    "App Release Beg.",        "Game Release OK.",
    "SetConfig OK.",           "LoadProgress Release OK.",
    "WideBack Release OK.",    "AddLogInfoForBuffers OK.",
    "GameCore Release OK.",    "WinApp. OK."};

TEST(AppRun, StartsShowsTheLogosReachesTheMenuAndShutsDownInOrder) {
    // The scratch home has to exist before WinMain runs, since it redirects XDG_DATA_HOME. Being
    // declared first it is destroyed last, so the log can still be read at the end of the test.
    apptest::CScratchHome home;
    SDrivenRun run;
    std::set<std::wstring> logos;
    int menuTurns = 0;
    bool closed = false;
    run.environment.onTurn = [&](int turn) {
        // The draws are read before ClearDraws empties the recording, so each turn looks just at
        // what was drawn since the turn before. The set keeps one entry per texture name, however
        // many frames a logo stays up.
        for (const qmxnull::SDrawRecord& draw : run.device->GetDraws()) {
            if (draw.texture.find(L"Logo00") != std::wstring::npos) {
                logos.insert(draw.texture);
            }
        }
        run.device->ClearDraws();
        run.ClickThroughStartScreen(turn);
        // The count moves only on turns that find the main menu up, so the close goes out on the
        // third such turn, after the menu has had turns of its own.
        if (ScreenState == kScreenMainMenu && ++menuTurns == 3 && !closed) {
            closed = true;
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
        // Fails the test and closes the window at turn 5000, about 83 seconds of ticks at 1/60, so
        // a start that hangs on some screen still ends.
        run.Guard(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);

    EXPECT_TRUE(closed) << "the loading screen never gave way to the menu";
    EXPECT_EQ(logos.size(), 2u);
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    std::vector<std::string> expected = {
        "WinMain. Beg.",          "GameApp Constructor", "New Game Ok.",
        "New App. OK.",           "Init. Beg",           "Read info for ini. Beg",
        "Read info for ini. OK.", "FindMode. OK.",       "Init window [OK].",
        "Init render [OK].",      "Init input [OK].",    "Init sound [OK].",
        "Init video [OK].",       "Init. OK.",           "Init Load Progress. OK.",
        "Game init [OK].",        "Start game [OK]."};
    // Start-up and release are checked as one sequence, so a release row that turns up before
    // "Start game [OK]." does not satisfy it.
    expected.insert(expected.end(), kReleaseLines.begin(), kReleaseLines.end());
    EXPECT_TRUE(InOrder(lines, expected));
    // This row belongs to a start aborted during loading; a close from the main loop releases
    // through the window's destroy path instead.
    EXPECT_EQ(apptest::Count(lines, "Game Release Beg."), 0);
    // One time per loading step, for the next start's bar.
    const std::string progress = apptest::ReadFile(home.SaveFolder() / "progressInfo");
    // An empty file would also pass the multiple-of-four check below, so it is ruled out first.
    EXPECT_GT(progress.size(), 0u);
    // The file is a run of four-byte entries: 12 bytes would be three of them, 10 would mean one
    // was cut short.
    EXPECT_EQ(progress.size() % 4, 0u);
}

TEST(AppRun, FailedRenderInitStopsStartUpAndStillReleases) {
    apptest::CScratchHome home;
    SDrivenRun run;
    // This replaces the hook SDrivenRun installed, so the device pointer has to be set here again;
    // recording stays off, as no draws are looked at.
    run.environment.onCoreCreated = [&run] {
        run.device = dynamic_cast<qmxnull::CNullRenderDevice*>(mRenderSys->GetDevice());
        run.device->SetFailInit(true);
    };
    // A start that failed says so to the shell.
    EXPECT_EQ(WinMain(run.environment), 1);
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    // A step that fails logs its name without "[OK]", here "Init render.". The release rows must
    // still follow it.
    EXPECT_TRUE(InOrder(lines, {"Init window [OK].", "Init render.", "Init game app!!!",
                                "App Release Beg.", "GameCore Release OK.", "WinApp. OK."}));
    // Neither end-of-start row may appear: start-up has to stop at the failed step and not carry
    // on to the loop.
    EXPECT_EQ(apptest::Count(lines, "Init. OK."), 0);
    EXPECT_EQ(apptest::Count(lines, "Start game [OK]."), 0);
}

// The source column of a row: "Source/WinMain:123" -> "Source/WinMain".
std::string SourceOf(const std::string& html, const std::string& message) {
    // Matching the closing tags as well makes this the last cell of a row and the whole of its
    // text, so a message that merely begins the same way is not taken. The first such row wins.
    const size_t row = html.find("<td>" + message + "</td></tr>");
    if (row == std::string::npos) {
        return "(no row)";
    }
    // The source cell stands just before the message cell. Searching back from row - 1 skips the
    // message's own "<td>", and + 4 steps over the tag found. In
    // "<td>Source/WinMain:123</td><td>WinMain. Beg.</td></tr>" row is 27, start is 4 and the colon
    // is at 18, which leaves the 14 characters "Source/WinMain".
    const size_t start = html.rfind("<td>", row - 1) + 4;
    return html.substr(start, html.find(':', start) - start);
}

TEST(AppRun, LogRowsNameTheFileTheyAreWrittenIn) {
    apptest::CScratchHome home;
    SDrivenRun run;
    run.environment.onTurn = [&run](int turn) {
        // Closing on the first turn keeps the run short; the start and release rows looked up
        // below are written even so.
        if (turn == 0) {
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
        run.Guard(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    const std::string html = apptest::ReadFile(home.SaveFolder() / "log.html");
    // The sources carry no file extension, and line numbers are left out so that moving code
    // within a file does not break the test.
    const std::pair<const char*, const char*> cases[] = {
        {"WinMain. Beg.", "Source/WinMain"},
        {"WinApp. OK.", "Source/WinMain"},
        {"GameApp Constructor", "Source/GameApp"},
        {"Init. OK.", "Source/GameApp"},
        {"Start game [OK].", "Source/GameAppRun"},
        {"App Release Beg.", "Source/GameAppRelease"},
        {"Release No Window Beg.", "Source/GameAppRelease"},
    };
    for (const auto& [message, source] : cases) {
        EXPECT_EQ(SourceOf(html, message), source) << message;
    }
}

// The processors a thread may run on, as the system holds them.
struct SThreadProcessors {
    cpu_set_t set;
    // Stays false until a read succeeds. Equality needs it true on both sides, so a snapshot whose
    // hook did not run counts as different instead of passing by accident.
    bool known = false;
    bool operator==(const SThreadProcessors& other) const {
        return known && other.known && CPU_EQUAL(&set, &other.set);
    }
};
// Process id 0 means the calling thread, so this must be called on the very thread whose
// processors are wanted.
SThreadProcessors ThreadProcessors() {
    SThreadProcessors processors;
    CPU_ZERO(&processors.set);
    processors.known = sched_getaffinity(0, sizeof(processors.set), &processors.set) == 0;
    return processors;
}

// No thread of the game is pinned: the main thread keeps the processors it started with,
// through the start's pin call, the main loop and a frame timer it starts.
TEST(AppRun, NoThreadOfTheGameIsPinned) {
    // The baseline is taken before the pin call and before WinMain, so a change made by either
    // shows up against it.
    const SThreadProcessors atStart = ThreadProcessors();
    ASSERT_TRUE(atStart.known);
    // The call has to report success and yet leave the thread's processors as they were.
    EXPECT_TRUE(platform::PinCurrentThreadToFirstProcessor());
    EXPECT_TRUE(ThreadProcessors() == atStart) << "the pin call changed the thread's processors";

    apptest::CScratchHome home;
    SDrivenRun run;
    SThreadProcessors atCoreCreated;
    SThreadProcessors inMainLoop;
    SThreadProcessors timerThread;
    // Atomic because the timer's callback sets it while the test body reads it.
    std::atomic<bool> timerRead{false};
    run.environment.onCoreCreated = [&] {
        run.device = dynamic_cast<qmxnull::CNullRenderDevice*>(mRenderSys->GetDevice());
        atCoreCreated = ThreadProcessors();
    };
    run.environment.onTurn = [&](int turn) {
        if (turn == 0) {
            inMainLoop = ThreadProcessors();
            // The timer is local to this block and so is gone before the turn ends, while the
            // results it fills live in the test body. The exchange lets just the first callback
            // store its processors; later ticks leave them alone.
            CFrameTimer timer([&](int) {
                if (!timerRead.exchange(true))
                    timerThread = ThreadProcessors();
            });
            timer.SetFps(60);
            timer.WaitTick();
            timer.SetFps(0);
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
        run.Guard(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    EXPECT_TRUE(atCoreCreated == atStart);
    EXPECT_TRUE(inMainLoop == atStart) << "the main thread was pinned during the start";
    // Checked first, so that a callback that did not run is reported as such and not as a pinned
    // timer.
    ASSERT_TRUE(timerRead.load());
    EXPECT_TRUE(timerThread == atStart) << "the frame timer runs on fewer processors";
    EXPECT_TRUE(ThreadProcessors() == atStart);
}

// A game that quits through its quit screen ended as it should: no error row for it.
TEST(AppRun, NormalQuitLogsNoUpdateError) {
    apptest::CScratchHome home;
    SDrivenRun run;
    run.environment.onTurn = [&run](int turn) {
        if (turn == 0) {
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
        run.Guard(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    // Shows that the run reached its loop and its end, so the zero count below does not come from
    // a log that stopped early.
    EXPECT_TRUE(InOrder(lines, {"Start game [OK].", "Release No Window Beg.", "WinApp. OK."}));
    EXPECT_EQ(apptest::Count(lines, "Update game."), 0);
}

// No display mode found: the start fails, and game.ini keeps what the player had.
TEST(AppRun, FailedModeSearchNeverWritesAGuessIntoGameIni) {
    apptest::CScratchHome home;
    // The folder is made by hand because opening an output stream does not create missing
    // directories.
    std::filesystem::create_directories(home.SaveFolder());
    const std::string players =
        "[Video]\nAntialising=0\nFullScreen=0\nWidth=1600\nHeight=1000\nRefreshRate=75\nWide=0\n";
    {
        // The inner block closes the stream, so the settings are on disk before WinMain reads
        // them. Binary mode keeps the bytes exact for the comparison at the end.
        std::ofstream out(home.SaveFolder() / "game.ini", std::ios::binary);
        out << players;
    }
    SDrivenRun run;
    run.environment.onCoreCreated = [&run] {
        run.device = dynamic_cast<qmxnull::CNullRenderDevice*>(mRenderSys->GetDevice());
        // Only modes below the game's smallest: none is left.
        run.device->SetModes({{640, 480, {60}}});
    };
    // Reaching the main loop at all is a failure here, because start-up must end at the mode
    // search.
    run.environment.onTurn = [](int) { ADD_FAILURE() << "the main loop ran"; };
    EXPECT_EQ(WinMain(run.environment), 1);
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(InOrder(lines, {"Find global mode.", "Init game app!!!", "WinApp. OK."}));
    // The whole file is compared byte for byte, so even a rewrite with equal values in another
    // layout would fail.
    EXPECT_EQ(apptest::ReadFile(home.SaveFolder() / "game.ini"), players);
}

TEST(AppRun, SoundInitFailureIsOnlyLogged) {
    apptest::CScratchHome home;
    SDrivenRun run;
    run.environment.onCoreCreated = [&run] {
        run.device = dynamic_cast<qmxnull::CNullRenderDevice*>(mRenderSys->GetDevice());
        // The cast is unchecked and relies on the run using the null sound backend.
        static_cast<qmxsound::CNullSoundBackend*>(mSoundSys->GetBackend())->SetInitFails(true);
    };
    run.environment.onTurn = [&run](int turn) {
        if (turn == 0) {
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
        run.Guard(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    // "Init sound." is the failure row, and "Init sound [OK]." still follows: the step counts as
    // done and start-up goes on without sound.
    EXPECT_TRUE(InOrder(lines, {"Init input [OK].", "Init sound.", "Init sound [OK].", "Init. OK.",
                                "Start game [OK].", "GameCore Release OK."}));
}

TEST(AppRun, ClosingDuringLoadingAbortsStartUpAndKeepsTheWindow) {
    apptest::CScratchHome home;
    SDrivenRun run;
    // Set by any turn of the main loop, so it stays false only if the loading was aborted before
    // the loop began.
    bool destroyedBeforeEnd = false;
    run.environment.onCoreCreated = [&run] {
        run.device = dynamic_cast<qmxnull::CNullRenderDevice*>(mRenderSys->GetDevice());
        // Delivered by the first loading step's message pump.
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    };
    run.environment.onTurn = [&](int) { destroyedBeforeEnd = true; };
    // Closing while loading is the player's choice, so the exit code is 0, unlike the failed
    // render start, which returns 1.
    EXPECT_EQ(WinMain(run.environment), 0);
    EXPECT_FALSE(destroyedBeforeEnd) << "the main loop ran";
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(InOrder(lines, {"Game init [OK].", "Start game.", "Game Release Beg.",
                                "Game Release OK.", "App Release Beg.", "WinApp. OK."}));
    // The window was never closed: its destroy path did not run.
    EXPECT_EQ(apptest::Count(lines, "Release No Window Beg."), 0);
}

TEST(AppRun, FramePacingCapsSlowFramesAndStopsWhileInactive) {
    apptest::CScratchHome home;
    SDrivenRun run;
    // Stays -1 until the main menu appears; from then on it numbers the turns that the switch
    // below acts on.
    int menuTurn = -1;
    int updatesWhenPaused = 0;
    float slowDt = 0.0f;
    float backDt = 0.0f;
    bool frozenWhilePaused = false;
    bool pausedPicture = false;
    // Starts at -1, so the check for zero updates cannot pass if turn 9 is not reached.
    int updatesWhileInactive = -1;
    run.environment.onTurn = [&](int turn) {
        // Guard stands before the early return, so a run stuck ahead of the menu is ended too.
        run.Guard(turn);
        if (menuTurn < 0) {
            run.ClickThroughStartScreen(turn);
            if (ScreenState == kScreenMainMenu) {
                menuTurn = 0;
            }
            return;
        }
        // Each step acts on one turn and reads the effect on a later one: slow frame on 1 and its
        // dt on 2, deactivate on 2 and the frozen state on 3, activate on 9 and the new dt on 10.
        switch (++menuTurn) {
            case 1:
                run.clock.Advance(0.2);  // this turn's frame took 0.2 s
                break;
            case 2:
                slowDt = mGame->GetLastUpdateDt();
                mWindowSys->PostMessageWnd(qmxcore::kWmActivateApp, 0);
                break;
            case 3:
                updatesWhenPaused = mGame->GetUpdateCount();
                frozenWhilePaused = mVideoPlayer->IsFrozen();
                pausedPicture = mGame->IsPaused() != 0;
                break;
            case 9:
                // Turns 3 to 9 pass while the window is inactive, and the update count must not
                // move between them.
                updatesWhileInactive = mGame->GetUpdateCount() - updatesWhenPaused;
                mWindowSys->PostMessageWnd(qmxcore::kWmActivateApp, 1);
                break;
            case 10:
                backDt = mGame->GetLastUpdateDt();
                mWindowSys->PostMessageWnd(qmxcore::kWmClose);
                break;
            default:
                break;
        }
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    // The 0.2 s frame reaches the game as 0.05 s, the most one update may advance.
    EXPECT_FLOAT_EQ(slowDt, 0.05f);
    EXPECT_TRUE(frozenWhilePaused);
    EXPECT_TRUE(pausedPicture);
    EXPECT_EQ(updatesWhileInactive, 0);
    EXPECT_GT(backDt, 0.0f);
    // One tick is about 0.017 s and two are 0.033 s, so the bound allows just one: the time spent
    // inactive must not arrive as a jump, not even one capped at 0.05.
    EXPECT_LT(backDt, 0.03f);
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(InOrder(lines, {"Start game [OK].", "Activate. Active = 0", "Activate. Active = 1",
                                "Beg UnPause", "UnPause. Frozen", "End Correct Display setings"}));
}

TEST(AppRun, AltEnterSwitchesAFullScreenGameToAWindow) {
    apptest::CScratchHome home;
    SDrivenRun run;
    int fullScreenAfter = -1;
    int widthAfter = 0;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        if (turn == 1) {
            // 13 is the Enter key's character code, so the message stands for Alt+Enter. It is
            // posted on turn 1 and its effect read on turn 2, once the message has been handled.
            mWindowSys->PostMessageWnd(qmxcore::kWmSysCommand, qmxcore::kScKeyMenu, 13);
        } else if (turn == 2) {
            fullScreenAfter = RenderParams.FullScreen;
            widthAfter = RenderParams.Width;
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    // The headless desktop is 1280 x 960: 1024 x 768 is the largest window that fits.
    EXPECT_EQ(fullScreenAfter, 0);
    EXPECT_EQ(widthAfter, 1024);
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(
        InOrder(lines, {"Begin ChangeScreenModeForAltEnter", "End ChangeScreenModeForAltEnter"}));
}

TEST(AppRun, SecondStartLeavesTheFirstLogWholeAndAsksItToShow) {
    apptest::CScratchHome home;
    std::filesystem::create_directories(home.SaveFolder());
    // Written in the log's own row format, so that LogMessages finds it along with the rows the
    // second copy adds.
    const std::string firstLog =
        "<tr class=\"i\"><td>0.001</td><td>Info</td><td>x:1</td>"
        "<td>first copy running</td></tr>\n";
    {
        std::ofstream out(home.SaveFolder() / "log.html", std::ios::binary);
        out << firstLog;
    }
    // What the running copy holds.
    platform::CFileLock logLock;
    // The test plays the running copy: this lock and the instance below stay held until the test
    // ends, and so throughout WinMain.
    ASSERT_TRUE(logLock.TryLock((home.SaveFolder() / "log.html").wstring()));
    platform::CSingleInstance first;
    // The same folder CScratchHome put in XDG_RUNTIME_DIR, so both copies meet in one place.
    const std::wstring folder = (home.root / "run").wstring();
    ASSERT_EQ(first.Acquire(folder, InstanceKey(L"Lantern Wharf")),
              platform::CSingleInstance::kFirst);

    SDrivenRun run;
    run.environment.onTurn = [](int) { ADD_FAILURE() << "a second copy ran its loop"; };
    // Finding another copy ends the start with "Init game app!!!" in the log, yet the exit code is
    // 0.
    EXPECT_EQ(WinMain(run.environment), 0);

    const std::string log = apptest::ReadFile(home.SaveFolder() / "log.html");
    // Only the first log's own length is compared, because the second copy may add rows after it
    // but must not alter what was there.
    EXPECT_EQ(log.compare(0, firstLog.size(), firstLog), 0) << "the first log was cut";
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(
        InOrder(lines, {"first copy running", "WinMain. Beg.", "Init game app!!!", "WinApp. OK."}));
    // The request waits until the first copy polls, so it can be counted after the second one has
    // ended.
    EXPECT_EQ(first.PollShowRequests(), 1);
}

}  // namespace

namespace {

TEST(AppRun, GameIniHoldsEverySettingAfterAStartAndAQuit) {
    apptest::CScratchHome home;
    SDrivenRun run;
    int menuTurns = 0;
    run.environment.onTurn = [&](int turn) {
        // No one reads the draws here; clearing them keeps the recording from growing over the
        // run.
        run.device->ClearDraws();
        run.ClickThroughStartScreen(turn);
        if (ScreenState == kScreenMainMenu && ++menuTurns == 3)
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        run.Guard(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    const std::wstring ini = qmxcore::FromUtf8((home.SaveFolder() / "game.ini").string());
    const struct {
        const wchar_t* section;
        const wchar_t* key;
    } keys[] = {{L"Video", L"Antialising"}, {L"Video", L"FullScreen"},  {L"Video", L"Width"},
                {L"Video", L"Height"},      {L"Video", L"RefreshRate"}, {L"Video", L"Wide"},
                {L"Game", L"SoundVolume"},  {L"Game", L"MusikVolume"},  {L"Game", L"EffectVolume"},
                {L"Game", L"PlayerName"}};
    for (const auto& k : keys) {
        // The default is a marker no setting would hold, so getting it back means the key was not
        // written.
        EXPECT_NE(platform::GetPrivateProfileString(k.section, k.key, L"<missing>", 260, ini),
                  L"<missing>")
            << qmxcore::ToUtf8(k.key);
    }
    // With no game.ini beforehand the volume is the full 1, written with six decimals.
    EXPECT_EQ(platform::GetPrivateProfileString(L"Game", L"SoundVolume", L"", 260, ini),
              L"1.000000");
}

// A hand-edited game.ini with volumes outside 0-1: the game plays and writes back the
// nearest volumes it can have.
TEST(AppRun, VolumesOutsideTheirRangeInGameIniAreClampedWhenRead) {
    apptest::CScratchHome home;
    std::filesystem::create_directories(home.SaveFolder());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // WinMain starts.
    std::ofstream(home.SaveFolder() / "game.ini")
        << "[Game]\nSoundVolume=-5\nMusikVolume=7\nEffectVolume=0.25\n";
    SDrivenRun run;
    int menuTurns = 0;
    // -1 lies outside the valid range, so a volume that was not read fails its check below.
    float played[3] = {-1.0f, -1.0f, -1.0f};
    run.environment.onTurn = [&](int turn) {
        run.ClickThroughStartScreen(turn);
        if (ScreenState == kScreenMainMenu && ++menuTurns == 3) {
            // Taken while the game is running, so these are the volumes in use and not just what
            // the quit writes to the file.
            played[0] = SoundVolume;
            played[1] = MusikVolume;
            played[2] = EffectVolume;
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
        run.Guard(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    // -5 rises to 0, 7 drops to 1, and 0.25 is already in range and stays as it is.
    EXPECT_FLOAT_EQ(played[0], 0.0f);
    EXPECT_FLOAT_EQ(played[1], 1.0f);
    EXPECT_FLOAT_EQ(played[2], 0.25f);
    const std::wstring ini = qmxcore::FromUtf8((home.SaveFolder() / "game.ini").string());
    EXPECT_EQ(platform::GetPrivateProfileString(L"Game", L"SoundVolume", L"", 260, ini),
              L"0.000000");
    EXPECT_EQ(platform::GetPrivateProfileString(L"Game", L"MusikVolume", L"", 260, ini),
              L"1.000000");
    EXPECT_EQ(platform::GetPrivateProfileString(L"Game", L"EffectVolume", L"", 260, ini),
              L"0.250000");
}

}  // namespace
