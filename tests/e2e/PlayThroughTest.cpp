// The demo played the player's way on the null backends: a prepared player, the logos
// clicked away, the start screen clicked, the intro video skipped by a click, "B_play", the
// play menu's main story, the step engine's fade, the intro cut-scene skipped by its button,
// the first chapter on the wharf, the window closed. Each turn of the main loop the script
// looks at the screen and moves, presses or releases the scripted mouse; nothing else is
// driven from outside.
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
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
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

// Clicks a control as the player does: onto it, press on the next turn, release on the one
// after. Busy while a click is under way.
class CClicker {
public:
    void Click(const qmxgame::CGUIBaseObject& control) {
        CScript::MoveOnto(control);
        mStage = 1;
    }
    void ClickHere() { mStage = 1; }
    bool Busy() const { return mStage != 0; }
    void Turn() {
        if (mStage == 1) {
            CScript::Input()->PressButton(0);
            mStage = 2;
        } else if (mStage == 2) {
            CScript::Input()->ReleaseButton(0);
            mStage = 0;
        }
    }

private:
    int mStage = 0;
};

// What the script saw on its way.
struct SSeen {
    int logoClicks = 0;
    int firstIntroTurn = -1;
    int menuTurn = -1;
    std::wstring playerAtMenu;
    int gamePartAfterB1 = -1;
    float fadeAtStart = 0.0f;
    bool fadeSeen = false;
    bool rolikOnScreen = false;
    bool skipClicked = false;
    int rolikTurns = 0;
    std::wstring chapterBack;
    std::wstring stepInChapter;
};

enum EStage { kToMenu, kToPlayMenu, kToStory, kInStory, kClosed };

TEST(PlayThrough, PreparedPlayerClicksThroughTheMenusIntoTheFirstChapterAndIsStoredOnClose) {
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
    run.guardTurns = 20000;
    std::vector<int> screens;
    CClicker clicker;
    SSeen seen;
    EStage stage = kToMenu;
    int stageTurn = 0;
    int chapterTurns = 0;
    run.environment.onTurn = [&](int turn) {
        if (screens.empty() || screens.back() != ScreenState) {
            screens.push_back(ScreenState);
        }
        run.Guard(turn);
        ++stageTurn;
        if (clicker.Busy()) {
            clicker.Turn();
            return;
        }
        if (ScreenState == kScreenLoading) {
            // A click on each logo.
            clicker.ClickHere();
            ++seen.logoClicks;
            return;
        }
        if (ScreenState == kScreenMainMenuAfterLoading) {
            // The start screen waits for a click; another one skips the intro video.
            if (seen.firstIntroTurn < 0) {
                seen.firstIntroTurn = turn;
            }
            if (turn % 8 == 0) {
                clicker.ClickHere();
            }
            return;
        }
        switch (stage) {
            case kToMenu:
                if (ScreenState == kScreenMainMenu) {
                    seen.menuTurn = turn;
                    seen.playerAtMenu = CurrentUser.Name;
                    stage = kToPlayMenu;
                    stageTurn = 0;
                }
                break;
            case kToPlayMenu:
                // The menu fades in over 1.5 s after the intro.
                if (stageTurn == 120) {
                    clicker.Click(*MainMenu->GetChild(L"B_play"));
                    stage = kToStory;
                    stageTurn = 0;
                }
                break;
            case kToStory:
                if (PlayMenu->GetVisible() && !PlayMenu->GetFrame().IsAnimating()) {
                    clicker.Click(*PlayMenu->GetChild(L"B1"));
                    stage = kInStory;
                    stageTurn = 0;
                } else {
                    EXPECT_LT(stageTurn, 300) << "the play menu never opened";
                }
                break;
            case kInStory:
                if (seen.gamePartAfterB1 < 0) {
                    seen.gamePartAfterB1 = CurrentUser.GamePart;
                }
                if (ScreenState != kScreenGame || Logic == nullptr) {
                    break;
                }
                if (Logic->State == LS_Starting) {
                    seen.fadeSeen = seen.fadeSeen || Logic->FaderAlpha > 0.5f;
                    if (seen.fadeAtStart == 0.0f) {
                        seen.fadeAtStart = Logic->FaderAlpha + 1e-6f;
                    }
                } else if (Logic->State == LS_Rolik && Logic->Rolik != nullptr) {
                    seen.rolikOnScreen = seen.rolikOnScreen || RolikInterfaceMenu->GetVisible();
                    ++seen.rolikTurns;
                    // The cut-scene skipped by its button once it shows.
                    if (!seen.skipClicked && seen.rolikTurns == 60) {
                        seen.skipClicked = true;
                        clicker.Click(*RolikInterfaceMenu->GetChild(L"BSkip"));
                    }
                } else if (Logic->State == LS_Episod && Logic->Episod != nullptr) {
                    if (CBaseBack* back = Logic->Episod->GetCurrentBack()) {
                        seen.chapterBack = back->GetName();
                    }
                    seen.stepInChapter = CurrentUser.StepName;
                    if (++chapterTurns == 60) {
                        stage = kClosed;
                        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
                    }
                }
                break;
            case kClosed:
                break;
        }
    };
    EXPECT_EQ(WinMain(run.environment), 0);

    EXPECT_GT(seen.logoClicks, 0);
    ASSERT_GE(screens.size(), 4u);
    EXPECT_EQ(screens[0], kScreenLoading);
    EXPECT_EQ(screens[1], kScreenMainMenuAfterLoading);
    EXPECT_EQ(screens[2], kScreenMainMenu);
    EXPECT_EQ(screens[3], kScreenGame);
    EXPECT_EQ(screens.back(), kScreenQuit);
    // The start screen and the 11.7 s intro gone by clicks, well before the video's end.
    ASSERT_GE(seen.menuTurn, 0) << "the main menu never came";
    EXPECT_LT(seen.menuTurn - seen.firstIntroTurn, 300);
    EXPECT_EQ(seen.playerAtMenu, L"Tess");
    // "B1" chose the main story; the step engine faded out the menu into the cut-scene.
    EXPECT_EQ(seen.gamePartAfterB1, 1);
    EXPECT_LT(seen.fadeAtStart, 0.1f);
    EXPECT_TRUE(seen.fadeSeen);
    EXPECT_TRUE(seen.rolikOnScreen);
    EXPECT_TRUE(seen.skipClicked);
    // The clip runs 5 s (300 turns): the skip ended it after its fade to black.
    EXPECT_LT(seen.rolikTurns, 200);
    // Then the first chapter on the wharf.
    EXPECT_EQ(seen.chapterBack, L"Back_Wharf.xml");
    EXPECT_EQ(seen.stepInChapter, L"Step_003");

    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_EQ(apptest::Count(lines, "CBaseRolik::LoadFromXML Start"), 1);
    CSaveFolder folder(home.SaveFolder());
    EXPECT_EQ(folder.PlayerName(), L"Tess");
    const SUserInfo stored = folder.Player(L"Tess");
    EXPECT_EQ(stored.GamePart, 1);
    EXPECT_EQ(stored.Difficulty, 1);
    EXPECT_EQ(stored.StepName, L"Step_003");
}

}  // namespace
