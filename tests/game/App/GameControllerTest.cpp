// The controller's state table headless: windows are recording doubles, the story is the
// logic's present body, and each frame is one Update and one Render as the main loop runs
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "AppSetting.h"
#include "DisplayModes.h"
#include "Game.h"
#include "IniFile.h"
#include "Interface/CreditsMenu.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/HintMenu.h"
#include "Interface/MainMenu.h"
#include "Interface/SaveOptionsMenu.h"
#include "Interface/UserMenu.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "qmxcore/DebugLog.h"
#include "support/TempFolder.h"

namespace {

// The journal shared by all the window doubles, in call order. SetUp empties it, and tests empty
// it again before a frame whose calls they want to see alone.
std::vector<std::string> Calls;

// The doubles write "Window Method" strings, which Has later looks up word for word.
void Record(const std::string& call) {
    Calls.push_back(call);
}

// Stands in for the main menu behind the global base pointer, so the controller's virtual calls
// land in the journal. Its two public fields let a test steer what the controller sees.
class CMainMenuDouble : public CMainMenu {
public:
    CMainMenuDouble() : CMainMenu(nullptr, nullptr) {}
    void Enter() override { Record("MainMenu Enter"); }
    int UpdateIntro(float, qmxgame::CMouseCursor*) override {
        Record("MainMenu UpdateIntro");
        // 1 means the opening is still running and keeps the controller in its state; 0 lets it go
        // on to the main menu.
        return introResult;
    }
    void ResetIntro() override { Record("MainMenu ResetIntro"); }
    int Update(float, qmxgame::CMouseCursor*) override {
        // The player's name is part of the entry, so a test can tell who was current during the
        // update. Without a player the entry ends in a blank: "MainMenu Update ". Copying
        // character by character suits the plain ASCII names used here.
        Record("MainMenu Update " + std::string(CurrentUser.Name.begin(), CurrentUser.Name.end()));
        // Runs inside the controller's Update, where a real window would request a state. It is a
        // plain function pointer, so only a lambda without captures fits.
        if (onUpdate) {
            onUpdate();
        }
        return 0;
    }
    int Render() override {
        Record("MainMenu Render");
        return 1;
    }
    int introResult = 0;
    void (*onUpdate)() = nullptr;
};

class CExitMenuDouble : public CExitMenu {
public:
    CExitMenuDouble() : CExitMenu(nullptr, nullptr) {}
    void Show() override { Record("ExitMenu Show"); }
    int Update(float, qmxgame::CMouseCursor*) override {
        Record("ExitMenu Update");
        // The default of -1 keeps the window open; any other value is the state it asks for as it
        // closes.
        if (closeWith >= 0) {
            // The end of its closing, as the window does it.
            PendingMenuState = closeWith;
            RequestedState = PendingMenuState;
            // Clearing the flag lets the controller apply the request in the Render of the same
            // frame, because nothing is applied while the exit menu is shown.
            ExitMenuShown = 0;
        }
        return 0;
    }
    int Render() override {
        Record("ExitMenu Render");
        return 1;
    }
    int closeWith = -1;
};

class CEscMenuDouble : public CEscMenu {
public:
    CEscMenuDouble() : CEscMenu(nullptr, nullptr) {}
    void Show() override { Record("EscMenu Show"); }
    void ShowOpened() override { Record("EscMenu ShowOpened"); }
    int Update(float, qmxgame::CMouseCursor*) override {
        Record("EscMenu Update");
        return 0;
    }
    int Render() override {
        Record("EscMenu Render");
        return 1;
    }
    // Fails on purpose: -1 is the answer the controller logs as an error, and the ReInit tests
    // below count on it.
    int ReInit() override {
        Record("EscMenu ReInit");
        return -1;
    }
};

class CCreditsDouble : public CCreditsMenu {
public:
    CCreditsDouble() : CCreditsMenu(nullptr, nullptr) {}
    void Show() override { Record("Credits Show"); }
    int ReInit() override {
        Record("Credits ReInit");
        // 1 reports success, so the credits add no error to the log.
        return 1;
    }
    int Render() override {
        Record("Credits Render");
        return 1;
    }
};

// Only Show is replaced, since the tests need to know just that the window was opened; the other
// methods remain those of the base class.
class CSaveOptionsDouble : public CSaveOptionsMenu {
public:
    CSaveOptionsDouble() : CSaveOptionsMenu(nullptr, nullptr) {}
    void Show() override { Record("SaveOptions Show"); }
};

class CUserMenuDouble : public CUserMenu {
public:
    CUserMenuDouble() : CUserMenu(nullptr, nullptr) {}
    void Show() override { Record("UserMenu Show"); }
};

// Compares whole entries, not beginnings, so "MainMenu Update " matches only an update without a
// named player.
bool Has(const std::string& call) {
    return std::find(Calls.begin(), Calls.end(), call) != Calls.end();
}

SUserInfo Player(const wchar_t* name) {
    SUserInfo player;
    player.Name = name;
    return player;
}

// Builds the game's globals around recording windows and a temporary save folder, then drives
// CGame through Frame and Request. The windows and lists belong to the game once stored in the
// globals, and its Release deletes them.
class GameController : public ::testing::Test {
protected:
    void SetUp() override {
        Calls.clear();
        // Settings and profiles go into the temporary folder, so storing a player never touches a
        // real save folder.
        std::wcsncpy(SaveFolder, mTemp.WPath().c_str(), kAppPathChars - 1);
        std::wcscpy(IniFileName, L"game.ini");
        UserList = new CUserList();
        UserList->SetSaveFolder(mTemp.WPath());
        Logic = new CLogic();
        // The same object is kept twice: the global is what the controller calls, and the typed
        // member gives tests access to introResult and onUpdate.
        MainMenu = mainMenu = new CMainMenuDouble();
        ExitMenu = exitMenu = new CExitMenuDouble();
        EscMenu = new CEscMenuDouble();
        CreditsMenu = new CCreditsDouble();
        SaveOptionsMenu = new CSaveOptionsDouble();
        UserMenu = new CUserMenuDouble();
        ExtrasMenuExt = new CExtrasMenuExt(nullptr, nullptr);
        CurrentUser = SUserInfo{};
        CurrentUserBackup = SUserInfo{};
        // Equal values mean that no change is waiting, so the first frame stays where it is unless
        // a test requests something.
        ScreenState = RequestedState = kScreenMainMenu;
        PendingMenuState = ReturnState = kScreenMainMenu;
        ExitMenuShown = QuitRequest = 0;
        DisplayChange = DisplayChangeResult = 0;
        RenderParams = NewRenderParams = OldRenderParams = qmxcore::SDevInitParams();
    }
    // Runs before the members are destroyed, so the temporary folder still exists when Release
    // stores the profiles. One test has already called Release itself, so a second call must do no
    // harm. The typed window pointers must not be used afterwards.
    void TearDown() override {
        // The game's release deletes every window and the lists.
        game.Release();
        CurrentUser = SUserInfo{};
        CurrentUserBackup = SUserInfo{};
        ScreenState = RequestedState = kScreenLoading;
        ExitMenuShown = QuitRequest = 0;
        DisplayChange = DisplayChangeResult = 0;
        DisplayModes.clear();
        RenderParams = NewRenderParams = OldRenderParams = qmxcore::SDevInitParams();
        // The buffers are global and would otherwise still name the deleted folder in later tests.
        SaveFolder[0] = 0;
        IniFileName[0] = 0;
    }
    // One turn of the main loop. The result is that of Update, taken before Render applies a
    // waiting state, so a request to quit shows as false only in the next frame.
    bool Frame() {
        const bool goOn = game.Update(1.0f / 60.0f);
        game.Render();
        return goOn;
    }
    // Requests a state and applies it after a frame, as a window would.
    void Request(int state) {
        RequestedState = state;
        // Only Render runs: that is where a waiting state is applied, and no window gets an update
        // in between.
        game.Render();
    }
    std::filesystem::path ProfileFolder() const {
        return std::filesystem::path(UserList->GetUsersFolder());
    }

    // Declared before the game, so it is destroyed after it.
    testing_support::TempFolder mTemp;
    CGame game;
    CMainMenuDouble* mainMenu = nullptr;
    CExitMenuDouble* exitMenu = nullptr;
};

TEST_F(GameController, AChangeRequestedInAnUpdateShowsFromTheNextFrame) {
    mainMenu->onUpdate = [] { RequestedState = kScreenCredits; };
    // Update and Render are called apart here to look at the state between them: the request is
    // already made but not yet applied.
    game.Update(0.016f);
    EXPECT_EQ(ScreenState, kScreenMainMenu);
    EXPECT_FALSE(Has("Credits Show"));
    game.Render();
    // This frame still drew the main menu; the credits were entered after it.
    EXPECT_TRUE(Has("MainMenu Render"));
    EXPECT_FALSE(Has("Credits Render"));
    EXPECT_TRUE(Has("Credits Show"));
    EXPECT_EQ(ScreenState, kScreenCredits);
    mainMenu->onUpdate = nullptr;
    Calls.clear();
    Frame();
    EXPECT_TRUE(Has("Credits Render"));
}

TEST_F(GameController, EscInPlayOpensThePauseMenuAndResumingDoesNotRestartTheStory) {
    // Setting both values directly places the controller in play without entering the state, so no
    // story is begun. A Request for kScreenGame would try to begin one.
    ScreenState = RequestedState = kScreenGame;
    Request(kScreenPause);
    EXPECT_EQ(ScreenState, kScreenPause);
    EXPECT_TRUE(Has("EscMenu Show"));
    Calls.clear();
    Frame();
    EXPECT_TRUE(Has("EscMenu Update"));
    EXPECT_TRUE(Has("EscMenu Render"));
    // 96 resumes: no Begin (which, failing in the logic's present body, would leave for
    // the main menu).
    Request(kScreenResumeGame);
    EXPECT_EQ(ScreenState, kScreenGame);
    EXPECT_FALSE(Has("MainMenu Enter"));
    // 95 hands the end to the logic and stays in play until it asks for the main menu.
    Request(kScreenEndGame);
    EXPECT_EQ(ScreenState, kScreenGame);
    // 20 shows the pause menu already open and lands in 10 without sliding it in again.
    Calls.clear();
    Request(kScreenPauseOpened);
    EXPECT_EQ(ScreenState, kScreenPause);
    EXPECT_TRUE(Has("EscMenu ShowOpened"));
    EXPECT_FALSE(Has("EscMenu Show"));
}

TEST_F(GameController, AStoryThatCannotBeginReturnsToTheMainMenu) {
    // Entering play fails to begin the story, and the way back to the main menu is completed
    // within the same Render.
    Request(kScreenGame);
    EXPECT_EQ(ScreenState, kScreenMainMenu);
    EXPECT_TRUE(Has("MainMenu Enter"));
}

TEST_F(GameController, AWindowCloseInPlaySavesThePlayerAndEndsThroughState9) {
    ScreenState = RequestedState = kScreenGame;
    CurrentUser = Player(L"Ada");
    CurrentUser.StepName = L"Step_002";
    // True means the controller has taken over the close: the window must stay until the player is
    // stored and the quit state is reached.
    EXPECT_TRUE(game.RequestExit());
    // This frame still reports true because its Update ran before Render applied the quit state.
    // The Update at the end of the test is the first to return false.
    EXPECT_TRUE(Frame());
    EXPECT_EQ(ScreenState, kScreenQuit);
    SUserInfo stored;
    // FindByName answers a negative index for an unknown name and otherwise fills the second
    // argument. Ada was never added by the test, so the controller must have stored her.
    ASSERT_GE(UserList->FindByName(L"Ada", stored), 0);
    EXPECT_EQ(stored.StepName, L"Step_002");
    // Exactly one entry: the player is saved into a single profile, with nothing left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ProfileFolder()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(game.Update(0.016f));
}

TEST_F(GameController, WithTheExitMenuOpenNothingIsAppliedAndTheScreenBehindAnimates) {
    // The next frame turns this request into an open exit menu and notes the screen it was opened
    // over.
    QuitRequest = 2;
    Frame();
    EXPECT_EQ(ExitMenuShown, 1);
    EXPECT_EQ(ExitMenuFromState, kScreenMainMenu);
    EXPECT_TRUE(Has("ExitMenu Show"));
    Calls.clear();
    // A request made while the menu is open has to wait, so the state stays at the main menu
    // through the whole frame.
    RequestedState = kScreenCredits;
    Frame();
    EXPECT_EQ(ScreenState, kScreenMainMenu);
    EXPECT_TRUE(Has("ExitMenu Update"));
    EXPECT_TRUE(Has("ExitMenu Render"));
    EXPECT_TRUE(Has("MainMenu UpdateIntro"));
    // The entry with the trailing blank is what a full update would record here, as no player is
    // current. Only the opening's animation may run behind the menu.
    EXPECT_FALSE(Has("MainMenu Update "));
    // A close of the window now is the menu's answer: the window may go.
    EXPECT_FALSE(game.RequestExit());
    EXPECT_EQ(ExitMenuShown, 0);
}

TEST_F(GameController, TheExitMenusYesQuitsAndStoresThePlayer) {
    CurrentUser = Player(L"Bo");
    QuitRequest = 2;
    Frame();
    // The double now closes itself in its next Update, as if Yes had been pressed, and that same
    // frame ends in the quit state.
    exitMenu->closeWith = kScreenQuit;
    Frame();
    EXPECT_EQ(ScreenState, kScreenQuit);
    EXPECT_FALSE(game.Update(0.016f));
    SUserInfo stored;
    EXPECT_GE(UserList->FindByName(L"Bo", stored), 0);
}

TEST_F(GameController, TheReplayRestoreComesFirstInTheMainMenu) {
    CurrentUserBackup = Player(L"Owner");
    CurrentUser = Player(L"Owner");
    // Both records bear the same name, so this field is what tells them apart: the backup has no
    // replay set, and an empty value afterwards proves that the backup was put back.
    CurrentUser.ReplayMiniGame = L"MG_Chips";
    ExtrasMenuExt->SetVisible(0);
    Frame();
    // The menu's own update already sees the restored player.
    EXPECT_TRUE(Has("MainMenu Update Owner"));
    EXPECT_TRUE(CurrentUser.ReplayMiniGame.empty());
    // The extras window was hidden during the replay and has to be visible again after it.
    EXPECT_EQ(ExtrasMenuExt->GetVisible(), 1);
}

TEST_F(GameController, LoadingEndsInTheMainMenuThroughItsOpening) {
    ScreenState = RequestedState = kScreenLoading;
    Request(kScreenMainMenuAfterLoading);
    EXPECT_EQ(ScreenState, kScreenMainMenuAfterLoading);
    EXPECT_TRUE(Has("MainMenu ResetIntro"));
    // While the opening reports 1, frames may pass without leaving the state; the change to 0
    // below is what ends it.
    mainMenu->introResult = 1;
    Frame();
    EXPECT_EQ(ScreenState, kScreenMainMenuAfterLoading);
    mainMenu->introResult = 0;
    // Set before the last frame because entering the main menu copies the machine's mode into the
    // player's record, which the check of CurrentUser.Width reads.
    RenderParams.FullScreen = 1;
    RenderParams.Width = 1024;
    RenderParams.Height = 768;
    Calls.clear();
    Frame();
    EXPECT_EQ(ScreenState, kScreenMainMenu);
    EXPECT_TRUE(Has("MainMenu Enter"));
    EXPECT_EQ(CurrentUser.Width, 1024);
}

// Short form for the tables below; wide stays 0 unless a row is about the interface space.
qmxcore::SDevInitParams Mode(int fullScreen, int width, int height, int wide = 0) {
    qmxcore::SDevInitParams params;
    params.FullScreen = fullScreen;
    params.Width = width;
    params.Height = height;
    params.Wide = wide;
    return params;
}

TEST_F(GameController, AnInterfaceSpaceChangeGoesThrough12BackToTheReturnState) {
    ReturnState = kScreenMainMenu;
    ScreenState = RequestedState = kScreenOptions;
    NewRenderParams = Mode(1, 1280, 1024, 1);
    Request(kScreenChangeInterface);
    EXPECT_EQ(ScreenState, kScreenInterfaceChanged);
    // 2 asks the main loop for an interface change. The test plays the main loop by setting the
    // request back to 0, after which the next frame completes the change.
    EXPECT_EQ(DisplayChange, 2);
    DisplayChange = 0;  // the main loop's part
    Frame();
    EXPECT_EQ(ScreenState, kScreenMainMenu);
    // The new value must reach both the active parameters and the player's record, or the next
    // start would lose it.
    EXPECT_EQ(RenderParams.Wide, 1);
    EXPECT_EQ(CurrentUser.Wide, 1);
}

// One row: what the main loop reports after the change and after a revert, and what the
// player answers in the keep-settings window.
struct SDisplayRow {
    const char* name;
    int changeResult;  // 0 applied, 1 failed
    int keep;          // 1 kept, 0 refused or timed out
    int endState;
    int endWidth;
};

class DisplayChangeRows : public GameController,
                          public ::testing::WithParamInterface<SDisplayRow> {};

// DisplayChange carries the controller's request to the main loop, 1 for the new mode and 3 for
// the way back, and DisplayChangeResult carries the answer. The test acts as the main loop: it
// clears the request, sets an answer and runs a frame. The mode goes from 1024 to 1280 and, unless
// kept, back to 1024.
TEST_P(DisplayChangeRows, EndInTheReturnStateWithTheRightMode) {
    const SDisplayRow& row = GetParam();
    ReturnState = kScreenPause;
    ScreenState = RequestedState = kScreenOptions;
    RenderParams = Mode(1, 1024, 768);
    NewRenderParams = Mode(1, 1280, 1024);
    Request(kScreenChangeDisplay);
    EXPECT_EQ(ScreenState, kScreenDisplayChanged);
    EXPECT_EQ(DisplayChange, 1);
    DisplayChange = 0;
    DisplayChangeResult = row.changeResult;
    Frame();
    // A failed change is reverted at once without asking the player, so this branch never reads
    // row.keep.
    if (row.changeResult == 1) {
        EXPECT_EQ(ScreenState, kScreenDisplayChanged);
        EXPECT_EQ(DisplayChange, 3);
        EXPECT_EQ(NewRenderParams.Width, 1024);
        DisplayChange = 0;
        // 2 is the answer for a finished revert; anything short of it would not lead back to the
        // return state.
        DisplayChangeResult = 2;
        Frame();
    } else {
        EXPECT_EQ(ScreenState, kScreenKeepSettings);
        EXPECT_TRUE(Has("SaveOptions Show"));
        // The former mode is remembered before the new one becomes active, since a refusal needs
        // it for the way back.
        EXPECT_EQ(OldRenderParams.Width, 1024);
        EXPECT_EQ(RenderParams.Width, 1280);
        if (row.keep) {
            // Keeping the mode takes no further display change: the window just requests the state
            // the options were opened from.
            Request(ReturnState);
        } else {
            Request(kScreenRestoreDisplay);
            EXPECT_EQ(ScreenState, kScreenDisplayReverted);
            EXPECT_EQ(DisplayChange, 3);
            EXPECT_EQ(NewRenderParams.Width, 1024);
            DisplayChange = 0;
            DisplayChangeResult = 2;
            Frame();
        }
    }
    EXPECT_EQ(ScreenState, row.endState);
    EXPECT_EQ(RenderParams.Width, row.endWidth);
}

// The last argument turns each row's name into the test's suffix, where googletest accepts only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, DisplayChangeRows,
                         ::testing::Values(SDisplayRow{"kept", 0, 1, kScreenPause, 1280},
                                           SDisplayRow{"refused", 0, 0, kScreenPause, 1024},
                                           SDisplayRow{"failed_and_reverted", 1, 0, kScreenPause,
                                                       1024}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameController, ARevertThatDidNotFinishQuits) {
    ScreenState = RequestedState = kScreenKeepSettings;
    Request(kScreenRestoreDisplay);
    DisplayChange = 0;
    // 0 instead of 2 after a revert: no working display mode is assured, so the game ends rather
    // than go on.
    DisplayChangeResult = 0;
    Frame();
    EXPECT_EQ(ScreenState, kScreenQuit);
}

// Leaving the player list applies the chosen player's stored mode.
struct SModeRow {
    const char* name;
    qmxcore::SDevInitParams player;
    // The state the controller is expected to request on its own. It is not observed directly,
    // because the change is carried on within the same Render; the test translates it into the
    // state reached.
    int expectRequest;
    int expectPlayerWidth;
};

class PlayerModeRows : public GameController, public ::testing::WithParamInterface<SModeRow> {};

TEST_P(PlayerModeRows, LeavingThePlayerMenu) {
    const SModeRow& row = GetParam();
    // A player's fullscreen size counts as usable only if it is in this list; the machine itself
    // runs at 1024 by 768.
    DisplayModes = {{1024, 768, {60}}, {1280, 1024, {60}}};
    RenderParams = Mode(1, 1024, 768);
    ScreenState = RequestedState = kScreenUserMenu;
    CurrentUser = Player(L"Cy");
    CurrentUser.FullScreen = row.player.FullScreen;
    CurrentUser.Width = row.player.Width;
    CurrentUser.Height = row.player.Height;
    CurrentUser.Wide = row.player.Wide;
    Request(kScreenMainMenu);
    // Both change states pass on at once to the state that waits for the main loop, so that
    // following state is the one to compare with.
    const int expectState = row.expectRequest == kScreenChangeDisplay     ? kScreenDisplayChanged
                            : row.expectRequest == kScreenChangeInterface ? kScreenInterfaceChanged
                                                                          : kScreenMainMenu;
    EXPECT_EQ(ScreenState, expectState);
    EXPECT_EQ(CurrentUser.Width, row.expectPlayerWidth);
    if (row.expectRequest == kScreenMainMenu) {
        EXPECT_EQ(DisplayChange, 0);
    } else {
        // After the change the controller must come back to the main menu, where the player was
        // heading.
        EXPECT_EQ(ReturnState, kScreenMainMenu);
    }
}

// The windowed player keeps a width of 0, as a window needs no listed size. 1600 by 1200 is in
// neither listed mode, so nothing changes on screen and the record becomes 1024. A difference in
// Wide alone asks for the interface change, not a display change.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerModeRows,
    ::testing::Values(
        SModeRow{"same_mode", Mode(1, 1024, 768), kScreenMainMenu, 1024},
        SModeRow{"windowed_player", Mode(0, 0, 0), kScreenChangeDisplay, 0},
        SModeRow{"size_among_the_modes", Mode(1, 1280, 1024), kScreenChangeDisplay, 1280},
        // The machine's mode stays and the record is corrected.
        SModeRow{"size_not_among_the_modes", Mode(1, 1600, 1200), kScreenMainMenu, 1024},
        SModeRow{"wide_differs", Mode(1, 1024, 768, 1), kScreenChangeInterface, 1024}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameController, ASizeNotAmongTheModesIsCorrectedInTheStoredProfile) {
    DisplayModes = {{1024, 768, {60}}};
    RenderParams = Mode(1, 1024, 768);
    ScreenState = RequestedState = kScreenUserMenu;
    CurrentUser = Player(L"Di");
    CurrentUser.FullScreen = 1;
    CurrentUser.Width = 1600;
    CurrentUser.Height = 1200;
    Request(kScreenMainMenu);
    SUserInfo stored;
    // Di was never added to the list, so finding the name proves that the corrected record was
    // stored and not merely changed in CurrentUser.
    ASSERT_GE(UserList->FindByName(L"Di", stored), 0);
    EXPECT_EQ(stored.Width, 1024);
    EXPECT_EQ(stored.Height, 768);
}

TEST_F(GameController, ExitWritesTheVolumesThePlayerNameAndEveryProfile) {
    UserList->Add(Player(L"Eve"));
    UserList->Add(Player(L"Fay"));
    CurrentUser = Player(L"Fay");
    SoundVolume = 0.25f;
    MusikVolume = 0.5f;
    EffectVolume = 0.75f;
    // Called here rather than left to TearDown, because what it writes and clears is the subject
    // of the test.
    game.Release();
    EXPECT_EQ(UserList, nullptr);
    EXPECT_EQ(MainMenu, nullptr);
    CIniFile ini;
    // The defaults of 1.0 differ from all three volumes, so a key that was never written cannot
    // pass for a stored one.
    EXPECT_FLOAT_EQ(ini.ReadFloat(L"Game", L"SoundVolume", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(ini.ReadFloat(L"Game", L"MusikVolume", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ini.ReadFloat(L"Game", L"EffectVolume", 1.0f), 0.75f);
    wchar_t name[CIniFile::kStringChars] = {};
    ini.ReadString(L"Game", L"PlayerName", name, L"");
    EXPECT_STREQ(name, L"Fay");
    // A new list has to read the folder again, since the old one was deleted. Two profiles are
    // expected: storing Fay as the current player must not add a third.
    CUserList reread;
    reread.SetSaveFolder(mTemp.WPath());
    reread.Reload();
    EXPECT_EQ(reread.Count(), 2);
    // TearDown does not reset the volumes, so the test puts them back itself.
    SoundVolume = MusikVolume = EffectVolume = 1.0f;
}

TEST_F(GameController, AFailedReInitIsLoggedAndTheOthersStillReInit) {
    qmxcore::CoreLog().ClearEntries();
    // The result is 1 although the pause menu fails: a failure is logged and does not stop the
    // pass.
    EXPECT_EQ(game.ReInitInterface(), 1);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"EscMenu ReInit."), 1);
    // The pause menu comes before the credits.
    EXPECT_TRUE(Has("EscMenu ReInit"));
    EXPECT_TRUE(Has("Credits ReInit"));
}

// The hint windows answer 0, which is no failure: a display change logs no error for them,
// and the row of a real failure names the file that logged it.
TEST_F(GameController, HintWindowsReInitWithoutAnError) {
    // SetUp makes no hint windows, so this test adds real ones; as globals they go to the game,
    // whose Release deletes them.
    HintMenu = new CHintMenu(nullptr);
    HintMenuRegion = new CHintMenu(nullptr);
    HintMenuMiniGame = new CHintMenu(nullptr);
    qmxcore::CoreLog().ClearEntries();
    EXPECT_EQ(game.ReInitInterface(), 1);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"HintMenu ReInit."), 0);
    // All error entries are checked one by one and counted, so an unexpected error fails the test
    // whatever window it names.
    int errors = 0;
    for (const qmxcore::SLogEntry& entry : qmxcore::CoreLog().Entries()) {
        if (entry.severity == qmxcore::ELogSeverity::Error) {
            ++errors;
            EXPECT_EQ(entry.message, L"EscMenu ReInit.") << "only the failing pause menu";
            EXPECT_EQ(entry.source, "Source/GameInterface");
        }
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(GameController, PauseAppliesAWaitingChangeInPlayAndUnPauseClearsIt) {
    // Two different values stand for a change that no frame has applied yet. Pause has to apply it
    // by itself, as neither Update nor Render is called here.
    ScreenState = kScreenGame;
    RequestedState = kScreenPause;
    game.Pause();
    EXPECT_EQ(ScreenState, kScreenPause);
    EXPECT_EQ(game.IsPaused(), 1);
    game.UnPause();
    EXPECT_EQ(game.IsPaused(), 0);
}

}  // namespace
