// Start-up of the whole program on the null backends and the demo data: the stages and
// their lines, the screens from the loading screen to the main menu, the loading bar's
// timing file, a close during loading, and the choice of the current player.
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "AppHarness.h"
#include "Game.h"
#include "IniFile.h"
#include "Interface/DataWindow.h"
#include "Interface/MainMenu.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/WideText.h"

namespace {

using apptest::InOrder;
using apptest::LogMessages;
using apptest::SDrivenRun;

// Runs the game until the main menu shows, looks around there, then closes the window.
struct SMenuRun : SDrivenRun {
    std::vector<int> screens;
    std::function<void()> atMenu;
    bool reachedMenu = false;

    SMenuRun() {
        environment.onTurn = [this](int turn) {
            if (screens.empty() || screens.back() != ScreenState) {
                screens.push_back(ScreenState);
            }
            ClickThroughStartScreen(turn);
            if (ScreenState == kScreenMainMenu && !reachedMenu) {
                reachedMenu = true;
                if (atMenu) {
                    atMenu();
                }
                mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            }
            Guard(turn);
        };
    }
};

// game.ini and the profiles of the save folder, written and read as the game does.
class CSaveFolderAccess {
public:
    explicit CSaveFolderAccess(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        std::wcsncpy(SaveFolder, folder.wstring().c_str(), kAppPathChars - 1);
        std::wcscpy(IniFileName, L"game.ini");
        mFolder = folder.wstring();
    }
    ~CSaveFolderAccess() {
        SaveFolder[0] = 0;
        IniFileName[0] = 0;
    }
    void WritePlayerName(const wchar_t* name) {
        CIniFile().WriteString(L"Game", L"PlayerName", name);
    }
    std::wstring ReadPlayerName() {
        wchar_t name[CIniFile::kStringChars] = {};
        CIniFile().ReadString(L"Game", L"PlayerName", name, L"(none)");
        return name;
    }
    void AddPlayers(std::initializer_list<const wchar_t*> names) {
        CUserList list;
        list.SetSaveFolder(mFolder);
        for (const wchar_t* name : names) {
            SUserInfo player;
            player.Name = name;
            list.AddOrReplace(player);
        }
    }

private:
    std::wstring mFolder;
};

TEST(GameStart, StagesRunInOrderAndTheLoadingScreenGivesWayToTheMainMenu) {
    apptest::CScratchHome home;
    SMenuRun run;
    EXPECT_EQ(WinMain(run.environment), 0);
    ASSERT_TRUE(run.reachedMenu);
    // 99 is only ever asked for: the main menu is entered from 16; the close ends in 9.
    EXPECT_EQ(run.screens, (std::vector<int>{kScreenLoading, kScreenMainMenuAfterLoading,
                                             kScreenMainMenu, kScreenQuit}));
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(InOrder(lines, {"Game init [OK].", "Episod ep1_wharf loaded from DAT",
                                "Start game [OK].", "Game Release OK."}));
    const int levelLines = apptest::Count(lines, "All levels are loaded from DAT") +
                           apptest::Count(lines, "All levels are loaded from XML");
    const int regionLines = apptest::Count(lines, "All regions are loaded from DAT") +
                            apptest::Count(lines, "All regions are loaded from XML");
    EXPECT_GE(levelLines, 1);
    EXPECT_GE(regionLines, 1);
    // Levels, then regions, then the episodes after the interface.
    const auto first = [&lines](const char* prefix) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(prefix, 0) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    EXPECT_LT(first("All levels are loaded"), first("All regions are loaded"));
    EXPECT_LT(first("All regions are loaded"), first("Episod ep1_wharf loaded"));
}

TEST(GameStart, TheTimingFileHoldsOneTimePerStepAndPacesTheNextStart) {
    apptest::CScratchHome home;
    {
        SMenuRun first;
        EXPECT_EQ(WinMain(first.environment), 0);
    }
    const std::string firstTimes = apptest::ReadFile(home.SaveFolder() / "progressInfo");
    ASSERT_GT(firstTimes.size(), 0u);
    EXPECT_EQ(firstTimes.size() % 4, 0u);
    // The installation's default was recorded from this start-up: a first start paces by it.
    const std::string installed =
        apptest::ReadFile(std::filesystem::path(LW_SOURCE_DIR) / "Data" / "progressInfo");
    EXPECT_EQ(installed.size(), firstTimes.size())
        << "run: build/debug/tools/progressinfo/progress_info_writer .";
    EXPECT_EQ(apptest::Count(LogMessages(home.SaveFolder() / "log.html"),
                             "more load progress points detected!"),
              0);
    std::filesystem::remove(home.SaveFolder() / "log.html");
    {
        SMenuRun second;
        EXPECT_EQ(WinMain(second.environment), 0);
    }
    // The same steps again: the reference has a time for every one of them.
    const std::string secondTimes = apptest::ReadFile(home.SaveFolder() / "progressInfo");
    EXPECT_EQ(secondTimes.size(), firstTimes.size());
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    EXPECT_EQ(apptest::Count(lines, "more load progress points detected!"), 0);
}

// Reads of the clock are the only thing a loading step is sure to do: the close arrives
// once the interface stage has begun.
class CCloseDuringInterface : public qmxcore::IClock {
public:
    double Now() const override {
        if (!posted && MainMenu && mWindowSys) {
            posted = true;
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
        return clock.Now();
    }
    qmxcore::CManualClock clock;
    mutable bool posted = false;
};

TEST(GameStart, ACloseWhileLoadingStopsAtTheNextStepAndTheReleaseSkipsWhatWasNotMade) {
    apptest::CScratchHome home;
    SDrivenRun run;
    CCloseDuringInterface clock;
    run.environment.clock = &clock;
    bool looped = false;
    run.environment.onTurn = [&](int) {
        looped = true;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    EXPECT_TRUE(clock.posted);
    EXPECT_FALSE(looped) << "the main loop ran";
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(
        InOrder(lines, {"Game init [OK].", "Start game.", "Game Release OK.", "WinApp. OK."}));
    // A stop asked for by the player names no failed stage.
    EXPECT_EQ(apptest::Count(lines, "Load interface !!!"), 0);
    EXPECT_EQ(apptest::Count(lines, "Start game [OK]."), 0);
    EXPECT_EQ(MainMenu, nullptr);
}

TEST(GameStart, AFailedStageNamesItselfAndEndsStartUp) {
    apptest::CScratchHome home;
    apptest::MakeInstall(home.root / "install", "Data/Particles/Emiters.xml", "<Emiters><");
    std::filesystem::current_path(home.root / "install");
    SDrivenRun run;
    bool looped = false;
    run.environment.onTurn = [&](int) {
        looped = true;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    };
    testing::internal::CaptureStderr();
    // A start that failed while loading is a failed start, said as any other.
    EXPECT_EQ(WinMain(run.environment), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(looped);
    const auto lines = LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(InOrder(lines, {"Load particle emiter info from file", "Load particles info",
                                "Start game.", "WinApp. OK."}));
    EXPECT_NE(said.find("the game could not start: "), std::string::npos) << said;
    EXPECT_NE(said.find("Load particles info"), std::string::npos) << said;
}

// The player start-up picks from the save folder's players and game.ini's stored name:
// who is current at the main menu and what game.ini then holds.
struct SPicked {
    std::wstring current = L"(unset)";
    std::wstring stored;
};
SPicked PickAtStart(std::initializer_list<const wchar_t*> players, const wchar_t* storedName) {
    apptest::CScratchHome home;
    {
        CSaveFolderAccess folder(home.SaveFolder());
        folder.AddPlayers(players);
        folder.WritePlayerName(storedName);
    }
    SMenuRun run;
    SPicked picked;
    run.atMenu = [&] {
        picked.current = CurrentUser.Name;
        CSaveFolderAccess folder(home.SaveFolder());
        picked.stored = folder.ReadPlayerName();
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    return picked;
}

TEST(GameStart, WithNoPlayersThereIsNoCurrentPlayerAndTheStoredNameStays) {
    const SPicked picked = PickAtStart({}, L"Ghost");
    EXPECT_EQ(picked.current, L"");
    EXPECT_EQ(picked.stored, L"Ghost");
}

TEST(GameStart, AStoredNameOfADeletedPlayerFallsBackToTheFirstPlayerWrittenBack) {
    const SPicked picked = PickAtStart({L"Anna", L"Boris"}, L"Deleted");
    EXPECT_EQ(picked.current, L"Anna");
    EXPECT_EQ(picked.stored, L"Anna");
}

TEST(GameStart, AStoredNameOfAPlayerPicksThatPlayer) {
    const SPicked picked = PickAtStart({L"Anna", L"Boris"}, L"Boris");
    EXPECT_EQ(picked.current, L"Boris");
}

}  // namespace

namespace {

// A window file that cannot be read: the data and bad-window-mode windows are done
// without, any other stops start-up naming the window and the stage. So does a guide file
// that lacks a control the guide works with.
struct SBrokenWindow {
    const char* file;
    bool starts;
    const char* windowMessage;
    std::string bytes = "<Form><";
};

// The demo's guide without its page number.
std::string GuideWithoutPageNumber() {
    std::ifstream in(std::string(LW_SOURCE_DIR) + "/Data/Interface/GuideWnd.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string file = text.str();
    const size_t at = file.find("<Label Name=\"Guide_LPage\"");
    file.erase(at, file.find("/>", at) + 2 - at);
    return file;
}

TEST(GameStart, ABrokenWindowFileStopsStartUpUnlessTheGameCanDoWithout) {
    const SBrokenWindow rows[] = {
        {"Data/Interface/DataWindow.xml", true, nullptr},
        {"Data/Interface/BadWindowMode.xml", true, nullptr},
        {"Data/Interface/EscMenu.xml", false, "Load esc menu."},
        {"Data/Interface/GuideWnd.xml", false, "Load GuideWnd"},
        {"Data/Interface/GuideWnd.xml", false, "Load GuideWnd", GuideWithoutPageNumber()},
        {"Data/Interface/HintMenu.xml", false, "Load hint menu"},
    };
    for (const SBrokenWindow& row : rows) {
        SCOPED_TRACE(row.file);
        apptest::CScratchHome home;
        apptest::MakeInstall(home.root / "install", row.file, row.bytes);
        std::filesystem::current_path(home.root / "install");
        SMenuRun run;
        bool dataWindowMissing = false;
        run.atMenu = [&] { dataWindowMissing = DataWindow == nullptr; };
        WinMain(run.environment);
        EXPECT_EQ(run.reachedMenu, row.starts);
        const auto lines = LogMessages(home.SaveFolder() / "log.html");
        if (row.starts) {
            EXPECT_EQ(apptest::Count(lines, "Start game [OK]."), 1);
            EXPECT_EQ(dataWindowMissing,
                      std::string(row.file).find("DataWindow") != std::string::npos);
        } else {
            EXPECT_TRUE(InOrder(
                lines, {row.windowMessage, "Load interface !!!", "Start game.", "WinApp. OK."}));
            if (row.bytes != "<Form><") {
                EXPECT_EQ(
                    testing_support::CountContaining(lines, "GuideWnd: no control Guide_LPage"), 1);
            }
        }
    }
}

}  // namespace
