// The pause menu, the quit question, the message window and the OK notices, driven by clicks
// and keys on their demo window files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/GameMsgWnd.h"
#include "Interface/NoSoundMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Interface/WallpaperMenu.h"
#include "MenuWindowHarness.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using interface_test::MenuWindowTest;

// The constructor puts the menu in the global EscMenu, and the destructor takes it out again, so
// no test leaves a pointer to a destroyed menu behind.
class PauseMenuTest : public MenuWindowTest {
protected:
    PauseMenuTest() {
        Load(pause, L"Data\\Interface\\EscMenu.xml");
        EscMenu = &pause;
        // Both states start on the pause screen, so a different RequestedState later on is the
        // menu's doing.
        ScreenState = RequestedState = kScreenPause;
    }
    ~PauseMenuTest() override { EscMenu = nullptr; }

    CEscMenu pause{&engine.core, nullptr};
};

// Input counts only in the open state. Escape during the opening is dropped, not kept for later,
// and Escape on the settled menu starts a closing that requests the resume at its end.
TEST_F(PauseMenuTest, EscDuringTheSlideInIsLostAndAfterItResumesOnceClosed) {
    pause.Show();
    EXPECT_EQ(pause.GetVisible(), 1);
    Key(pause, qmxcore::kVkEscape);
    EXPECT_EQ(pause.GetFrame().GetState(), CMenuFrame::kOpening);
    Settle(pause);
    // The opening has run out and nothing was requested, so the early key was not queued.
    EXPECT_EQ(RequestedState, kScreenPause);

    // The key is pressed by hand with a single frame before the release, so that the loop below
    // can count the closing from its start.
    input->PressKey(qmxcore::kVkEscape);
    Frame(pause);
    input->ReleaseKey(qmxcore::kVkEscape);
    EXPECT_EQ(pause.GetFrame().GetState(), CMenuFrame::kClosing);
    int frames = 0;
    while (pause.GetFrame().IsAnimating()) {
        // The request is checked before each step, so only the last frame of the closing may
        // change it.
        EXPECT_EQ(RequestedState, kScreenPause) << "not before the closing ends";
        Frame(pause);
        ++frames;
    }
    EXPECT_EQ(frames, 9) << "0.45 s at 0.05 s a frame";
    EXPECT_EQ(RequestedState, kScreenResumeGame);
}

// Each case ends with the menu closed and the next one opens it afresh, so the rows also show that
// the menu can be used again.
TEST_F(PauseMenuTest, ButtonsLeadToTheirScreens) {
    struct SCase {
        const wchar_t* button;
        int next;
        int returnState;
    } const cases[] = {
        {L"BContinue", kScreenResumeGame, 0},
        {L"BOptions", kScreenOptions, kScreenPause},
        {L"BExit", kScreenEndGame, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.button));
        ScreenState = RequestedState = kScreenPause;
        // Without this reset the kScreenPause written by BOptions would still be there in the
        // BExit case, which expects 0.
        ReturnState = 0;
        pause.Show();
        Settle(pause);
        Click(pause, c.button);
        EXPECT_EQ(Leave(pause), c.next);
        EXPECT_EQ(ReturnState, c.returnState);
    }
}

// ShowOpened has to restore everything a closing changes, since no opening animation follows to do
// it.
TEST_F(PauseMenuTest, ShowOpenedGivesTheWholeOpenPoseAfterAClosing) {
    pause.Show();
    Settle(pause);
    // Leaving through a button fades the menu out, which gives the alpha of 0 that ShowOpened must
    // undo.
    Click(pause, L"BOptions");
    Settle(pause);
    EXPECT_EQ(pause.GetAlpha(), 0.0f);

    pause.ShowOpened();
    EXPECT_FALSE(pause.GetFrame().IsAnimating());
    EXPECT_EQ(pause.GetAlpha(), 1.0f) << "a transparent menu would not be seen";
    const qmxmath::Vec3 at = pause.GetPosition3D();
    EXPECT_EQ(at.x, 4.0f);
    EXPECT_EQ(at.z, 4.0f);
    // The click on BOptions left its own screen request behind, so it is reset before the next
    // button is tried.
    ScreenState = RequestedState = kScreenPause;
    Click(pause, L"BContinue");
    EXPECT_EQ(Leave(pause), kScreenResumeGame) << "it takes input at once";
}

class ExitMenuTest : public MenuWindowTest {
protected:
    ExitMenuTest() {
        Load(exitMenu, L"Data\\Interface\\ExitMenu.xml");
        ExitMenu = &exitMenu;
    }
    ~ExitMenuTest() override { ExitMenu = nullptr; }

    // Opened over a screen as the game controller opens it.
    void OpenOver(int screen) {
        // The two states are equal at the start, so an answer that keeps the screen shows as an
        // unchanged request.
        ScreenState = RequestedState = screen;
        PendingMenuState = kScreenMainMenu;
        // The opener sets this flag, not the menu. The menu's part is to clear it when its closing
        // ends.
        ExitMenuShown = 1;
        exitMenu.Show();
        Settle(exitMenu);
    }

    CExitMenu exitMenu{&engine.core, nullptr};
};

// Only BYes requests a new screen. For BNo and Escape the expected next screen equals the one
// below, whichever that is.
TEST_F(ExitMenuTest, YesQuitsAndNoOrEscKeepsTheScreenBelow) {
    struct SCase {
        const char* name;
        const wchar_t* button;  // null: Esc
        int screen;
        int next;
    } const cases[] = {
        {"yes", L"BYes", kScreenMainMenu, kScreenQuit},
        {"no over the menu", L"BNo", kScreenMainMenu, kScreenMainMenu},
        {"no over the pause", L"BNo", kScreenPause, kScreenPause},
        {"esc over the profile list", nullptr, kScreenUserMenu, kScreenUserMenu},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOver(c.screen);
        if (c.button != nullptr) {
            Click(exitMenu, c.button);
        } else {
            Key(exitMenu, qmxcore::kVkEscape);
        }
        EXPECT_EQ(ExitMenuShown, 1) << "until the closing ends";
        EXPECT_EQ(Leave(exitMenu), c.next);
        EXPECT_EQ(ExitMenuShown, 0);
    }
}

TEST_F(ExitMenuTest, DimsTheScreenBelowWhileOpen) {
    // The layer is dereferenced below, so a missing one has to stop the test here.
    ASSERT_NE(exitMenu.GetFrame().GetDimming(), nullptr);
    OpenOver(kScreenMainMenu);
    EXPECT_NEAR(exitMenu.GetFrame().GetDimming()->GetAlpha(), 0.7f, 1e-6f);
    // Earlier draws are dropped so that front() is the first draw of this one Render, the one that
    // lies beneath the others.
    engine.Device().ClearDraws();
    exitMenu.Render();
    ASSERT_FALSE(engine.Device().GetDraws().empty());
    EXPECT_EQ(engine.Device().GetDraws().front().what, L"Alpha_ekran") << "drawn under the form";
    Click(exitMenu, L"BNo");
    Settle(exitMenu);
    EXPECT_NEAR(exitMenu.GetFrame().GetDimming()->GetAlpha(), 0.0f, 1e-6f);
}

class MessageWindowTest : public MenuWindowTest {
protected:
    MessageWindowTest() {
        Load(message, L"Data\\Interface\\GameMessageWindow.xml");
        GameMsgWnd = &message;
    }
    ~MessageWindowTest() override { GameMsgWnd = nullptr; }

    // Steps frames until the window is neither opening nor closing and returns how many it took.
    // The limit of 100 turns a window that never settles into a wrong count instead of an endless
    // loop. Inside this class the name hides the harness's Settle that takes a window.
    int Settle() {
        int steps = 0;
        while ((message.GetState() == CGameMsgWnd::kOpening ||
                message.GetState() == CGameMsgWnd::kClosing) &&
               steps < 100) {
            Frame(message);
            ++steps;
        }
        return steps;
    }

    CGameMsgWnd message{&engine.core, nullptr};
};

TEST_F(MessageWindowTest, ShowsTextsByKeyAndClosesWithItsButton) {
    EXPECT_EQ(message.GetState(), CGameMsgWnd::kHidden);
    EXPECT_EQ(
        message.ShowDefault(L"t_gmsgwnd_title_confirm", L"t_gmsgwnd_msg_wallpaper_on_desctop"), 1);
    EXPECT_EQ(message.GetTitle()->GetText(), L"Done");
    EXPECT_EQ(message.GetMessage()->GetText(),
              L"The wallpaper is on your desktop and saved in your documents folder.");
    EXPECT_EQ(message.GetState(), CGameMsgWnd::kOpening);
    // Thirteen frames of 0.05 s make an opening of 0.65 s, against nine frames or 0.45 s for the
    // closing.
    EXPECT_EQ(Settle(), 13);
    EXPECT_EQ(message.GetState(), CGameMsgWnd::kShown);
    Click(message, L"BClose");
    EXPECT_EQ(message.GetState(), CGameMsgWnd::kClosing);
    EXPECT_EQ(Settle(), 9);
    EXPECT_EQ(message.GetState(), CGameMsgWnd::kHidden);
    EXPECT_EQ(message.GetVisible(), 0);
    EXPECT_EQ(message.ReturnTrue(), 1);
}

// The window is still fully shown when the second call comes. It must take the new title and text
// and run the whole opening again, not stay in the shown state.
TEST_F(MessageWindowTest, SecondShowRereadsBothTextsAndRestarts) {
    message.ShowDefault(L"t_gmsgwnd_title_confirm", L"t_gmsgwnd_msg_wallpaper_on_desctop");
    Settle();
    message.Show(L"k_game_msg_wnd", L"t_gmsgwnd_ok", L"t_gmsgwnd_msg_save_in_mdoc_suc");
    EXPECT_EQ(message.GetTitle()->GetText(), L"OK");
    EXPECT_EQ(message.GetMessage()->GetText(), L"The picture was saved in your documents folder.");
    EXPECT_EQ(message.GetState(), CGameMsgWnd::kOpening);
    EXPECT_EQ(message.GetAlpha(), 0.0f) << "the opening starts over";
    EXPECT_EQ(Settle(), 13);
}

class OkNoticeTest : public MenuWindowTest {};

TEST_F(OkNoticeTest, OnlyTheButtonClosesANotice) {
    CNoSoundMenu noSound(&engine.core, nullptr);
    CWallpaperMenu wallpaper(&engine.core, nullptr);
    struct SCase {
        const char* name;
        // Both notices are driven through their common base, so one loop checks the same behaviour
        // for each.
        COkPopup* notice;
        const wchar_t* file;
    } const cases[] = {
        {"no sound", &noSound, L"Data\\Interface\\NoSound.xml"},
        {"wallpaper", &wallpaper, L"Data\\Interface\\WallpaperOkMenu.xml"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(*c.notice, c.file);
        EXPECT_EQ(c.notice->GetVisible(), 0);
        c.notice->Show();
        EXPECT_EQ(c.notice->GetVisible(), 1);
        EXPECT_EQ(Settle(*c.notice), 13);
        Key(*c.notice, qmxcore::kVkEscape);
        Key(*c.notice, qmxcore::kVkReturn);
        // A key that closed the notice would have started an animation by now.
        EXPECT_FALSE(c.notice->GetFrame().IsAnimating());
        Click(*c.notice, L"BOk");
        EXPECT_EQ(Settle(*c.notice), 9);
        EXPECT_EQ(c.notice->GetVisible(), 0);
        EXPECT_EQ(RequestedState, kScreenMainMenu) << "no screen change";
    }
}

}  // namespace

namespace {

// A data folder that has the windows and their parts but not the dimming plane's model.
TEST(DimmedWindowsWithoutTheirLayer, LogAndStillOpenAndClose) {
    // Declared before the engine and the windows, so the folder is destroyed after them.
    testing_support::TempFolder root;
    const std::filesystem::path source(LW_SOURCE_DIR);
    for (const char* file : {"Data/Interface/ExitMenu.xml",
                             "Data/Interface/SelectDifficultyMenu.xml", "Data/Models/Menus.qmxm"}) {
        // copy_file does not create folders, so the target's parent must exist first.
        std::filesystem::create_directories(
            (std::filesystem::path(root.Path()) / file).parent_path());
        std::filesystem::copy_file(source / file, std::filesystem::path(root.Path()) / file);
    }
    interface_test::CDemoEngine engine(root.WPath());
    struct SCase {
        const char* source;
        std::unique_ptr<qmxgame::CGUIForm> window;
        const wchar_t* file;
    };
    // The windows hold a pointer to the engine's core. They are declared after the engine and so
    // are destroyed before it.
    SCase cases[] = {
        {"Source/Interface/ExitMenu", std::make_unique<CExitMenu>(&engine.core, nullptr),
         L"Data\\Interface\\ExitMenu.xml"},
        {"Source/Interface/SelectDifficulty",
         std::make_unique<CSelectDifficultyMenu>(&engine.core, nullptr),
         L"Data\\Interface\\SelectDifficultyMenu.xml"},
    };
    for (SCase& c : cases) {
        SCOPED_TRACE(c.source);
        // Emptied for each window, so that an entry logged for the first cannot count for the
        // second.
        qmxcore::CoreLog().ClearEntries();
        ASSERT_GE(c.window->Load(c.file, 9, 0), 0);
        bool logged = false;
        for (const qmxcore::SLogEntry& entry : qmxcore::CoreLog().Entries()) {
            // Text, source and severity must all match on the same entry; one such entry is
            // enough.
            logged |= entry.message.find(L"Load game panel Alpha_ekran") != std::wstring::npos &&
                      entry.source == c.source && entry.severity == qmxcore::ELogSeverity::Error;
        }
        EXPECT_TRUE(logged);
    }
    ScreenState = RequestedState = kScreenMainMenu;
    ExitMenuShown = 1;
    // The cast is unchecked and relies on the exit menu being the first row of the table.
    auto& exitMenu = static_cast<CExitMenu&>(*cases[0].window);
    ExitMenu = &exitMenu;
    exitMenu.Show();
    int steps = 0;
    while (exitMenu.GetFrame().IsAnimating() && steps < 100) {
        // No cursor is passed, so no click can be made here and the answer is given by calling
        // OnNo directly.
        exitMenu.Update(0.05f, nullptr);
        ++steps;
    }
    EXPECT_EQ(steps, 13) << "the same timing without the layer";
    CExitMenu::OnNo();
    // The step count runs on from the opening, so the total is 13 + 9 = 22, and the limit of 100
    // covers both loops.
    while (exitMenu.GetFrame().IsAnimating() && steps < 100) {
        exitMenu.Update(0.05f, nullptr);
        ++steps;
    }
    EXPECT_EQ(steps, 13 + 9);
    EXPECT_EQ(ExitMenuShown, 0);
    exitMenu.Render();
    ExitMenu = nullptr;
    // These globals outlive the test, so they are not left on the main menu for the next one.
    ScreenState = RequestedState = kScreenLoading;
}

}  // namespace
