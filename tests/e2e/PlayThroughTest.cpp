// The demo played the player's way on the null backends: a prepared player, the logos
// clicked away, the loading screen, the main menu, the play menu's main story, the window
// closed. Each turn of the main loop the script looks at the screen and moves, presses or
// releases the scripted mouse; nothing else is driven from outside except where a window
// that has not landed yet would route the input (said where it happens).
//
// Where it stops today: the main menu's start screen and its "B_play" button are not built
// yet (the main menu is a frame), so the play menu is opened and given its updates by the
// script, as the main menu will; and the story's step engine does not begin yet, so "B1"
// returns to the main menu instead of fading into the intro cut-scene.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "IniFile.h"
#include "Interface/PlayMenu.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "backend/null/ScriptedInput.h"
#include "game/App/AppHarness.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/GUIBaseObject.h"

namespace {

constexpr float kScriptDt = 1.0f / 60.0f;

// The save folder's game.ini and profiles, reached as the game reaches them.
class CSaveFolder {
public:
    explicit CSaveFolder(const std::filesystem::path& folder) : mFolder(folder.wstring()) {
        std::filesystem::create_directories(folder);
        std::wcsncpy(SaveFolder, mFolder.c_str(), kAppPathChars - 1);
        std::wcscpy(IniFileName, L"game.ini");
    }
    ~CSaveFolder() {
        SaveFolder[0] = 0;
        IniFileName[0] = 0;
    }
    std::wstring PlayerName() const {
        wchar_t name[CIniFile::kStringChars] = {};
        CIniFile().ReadString(L"Game", L"PlayerName", name, L"");
        return name;
    }
    SUserInfo Player(const std::wstring& name) const {
        CUserList list;
        list.SetSaveFolder(mFolder);
        list.Reload();
        SUserInfo player;
        list.FindByName(name, player);
        return player;
    }

    std::wstring mFolder;
};

// One step of the script per turn, each waiting for its screen.
class CScript {
public:
    // The design-space centre of a control, as window pixels for the scripted mouse.
    static void MoveOnto(const qmxgame::CGUIBaseObject& control) {
        const qmxmath::Rect2 r = control.GetRectRender2D(1, 1);
        const float w2d = mRenderSys->Get2DWidth();
        const float h2d = mRenderSys->Get2DHeight();
        const float x = ((r.x0 + r.x1) * 0.5f + w2d * 0.5f) * mWindowSys->GetWidth() / w2d;
        const float y = (h2d * 0.5f - (r.y0 + r.y1) * 0.5f) * mWindowSys->GetHeight() / h2d;
        Input()->MoveMouse(static_cast<int>(x), static_cast<int>(y));
    }
    static qmxnull::CScriptedInput* Input() { return qmxnull::GetScriptedInput(mInputSys); }
};

TEST(PlayThrough, PreparedPlayerReachesTheMainMenuChoosesTheMainStoryAndIsStoredOnClose) {
    apptest::CScratchHome home;
    {
        CSaveFolder folder(home.SaveFolder());
        CUserList list;
        list.SetSaveFolder(folder.mFolder);
        SUserInfo tess;
        tess.Name = L"Tess";
        tess.Difficulty = 1;
        list.AddOrReplace(tess);
        CIniFile().WriteString(L"Game", L"PlayerName", L"Tess");
    }
    apptest::SDrivenRun run;
    std::vector<int> screens;
    int logoClicks = 0;
    int menuTurn = -1;
    std::wstring playerAtMenu;
    int gamePartAfterB1 = -1;
    int screenAfterB1 = -1;
    bool closed = false;
    int clickAt = -1;
    run.environment.onTurn = [&](int turn) {
        if (screens.empty() || screens.back() != ScreenState) {
            screens.push_back(ScreenState);
        }
        run.Guard(turn);
        qmxnull::CScriptedInput* input = CScript::Input();
        if (ScreenState == kScreenLoading) {
            // A click on each logo: press on one turn, release on the next.
            if (turn % 2 == 0) {
                input->PressButton(0);
            } else {
                input->ReleaseButton(0);
                ++logoClicks;
            }
            return;
        }
        if (closed) {
            return;
        }
        if (clickAt >= 0) {
            // After "B1" the screen is whatever the story makes of it: the script only
            // counts turns.
            ++menuTurn;
        } else if (ScreenState != kScreenMainMenu) {
            return;
        } else if (++menuTurn == 0) {
            input->ReleaseButton(0);
            playerAtMenu = CurrentUser.Name;
            // The main menu's "B_play", until the main menu has it.
            PlayMenu->Show();
        }
        // The main menu routes its updates to its open pop-up; until it does, the script.
        if (ScreenState == kScreenMainMenu && PlayMenu->GetVisible()) {
            PlayMenu->Update(kScriptDt, mMouseCursor);
        }
        if (clickAt < 0) {
            if (!PlayMenu->GetFrame().IsAnimating()) {
                clickAt = menuTurn;
                CScript::MoveOnto(*PlayMenu->GetChild(L"B1"));
            }
        } else if (menuTurn == clickAt + 2) {
            input->PressButton(0);
        } else if (menuTurn == clickAt + 3) {
            input->ReleaseButton(0);
        } else if (menuTurn == clickAt + 6) {
            gamePartAfterB1 = CurrentUser.GamePart;
            screenAfterB1 = ScreenState;
            closed = true;
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
        }
    };
    EXPECT_EQ(WinMain(run.environment), 0);

    EXPECT_GT(logoClicks, 0);
    ASSERT_GE(screens.size(), 3u);
    EXPECT_EQ(screens[0], kScreenLoading);
    EXPECT_EQ(screens[1], kScreenMainMenuAfterLoading);
    EXPECT_EQ(screens[2], kScreenMainMenu);
    EXPECT_EQ(playerAtMenu, L"Tess");
    // "B1" chose the main story; the step engine could not begin it yet, so the game is
    // back in the main menu (in play once it can), and quits through 9.
    EXPECT_EQ(gamePartAfterB1, 1);
    EXPECT_TRUE(screenAfterB1 == kScreenMainMenu || screenAfterB1 == kScreenGame) << screenAfterB1;
    EXPECT_EQ(screens.back(), kScreenQuit);
    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_EQ(apptest::Count(lines, "Update game."), 0);
    CSaveFolder folder(home.SaveFolder());
    EXPECT_EQ(folder.PlayerName(), L"Tess");
    const SUserInfo stored = folder.Player(L"Tess");
    EXPECT_EQ(stored.GamePart, 1);
    EXPECT_EQ(stored.Difficulty, 1);
}

}  // namespace
