// A player's first start on the null backends, every screen reached by clicks: no profile
// yet, the logos, the start screen and the intro played out, "B_changePlayer" to the name
// entry, a typed name, the options (a slider, then Cancel), "B_play" and the play menu's
// "B1", the first level under the panel, the panel's "BMenu", the pause menu, the options
// from the game and back, Continue, "BMenu" again and Exit to the main menu, "B_quit" and
// Yes. Each turn the script looks at the screen and moves, presses or releases the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "IniFile.h"
#include "Interface/EscMenu.h"
#include "Interface/ExitMenu.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Interface/NoSoundMenu.h"
#include "Interface/OptionsMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Interface/UserNameMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "PlayerScript.h"
#include "game/App/AppHarness.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/GUIBaseObject.h"

namespace {

const std::wstring kName = L"Mara";
const std::wstring kWharf = L"Back_Wharf.xml";

// What the script saw on its way.
struct SSeen {
    std::vector<int> screens;
    std::wstring playerAtStart = L"-";
    std::wstring typed;
    std::wstring iniNameAfterEntry;
    bool profileAfterEntry = false;
    float musicBefore = -1.0f;
    float musicAfterSlider = -1.0f;
    float musicAfterCancel = -1.0f;
    float iniMusicAfterCancel = -1.0f;
    int optionsFromMenuState = 0;
    int optionsFromGameState = 0;
    int gameModeAfterB1 = -1;
    std::wstring levelUnderPanel;
    int returnStateInGameOptions = -1;
    int pauseShown = 0;
    bool resumed = false;
    bool backInMenu = false;
    bool exitMenuShown = false;
};

enum EStage {
    kStartScreen,
    kChangePlayer,
    kTypeName,
    kNameOk,
    kOptions,
    kSlider,
    kCancel,
    kPlay,
    kPlayB1,
    kIntoLevel,
    kMenuButton,
    kPauseOptions,
    kGameOptionsCancel,
    kContinue,
    kMenuButtonAgain,
    kPauseExit,
    kQuit,
    kYes,
    kEnd
};

bool Idle(const CMenuFrame& frame) {
    return !frame.IsAnimating();
}

// Onto a point of a control: fx of its width from the left, half its height.
void MoveOntoAt(const qmxgame::CGUIBaseObject& control, float fx) {
    const qmxmath::Rect2 r = control.GetRectRender2D(1, 1);
    const float w2d = mRenderSys->Get2DWidth();
    const float h2d = mRenderSys->Get2DHeight();
    const float x = (r.x0 + (r.x1 - r.x0) * fx + w2d * 0.5f) * mWindowSys->GetWidth() / w2d;
    const float y = (h2d * 0.5f - (r.y0 + r.y1) * 0.5f) * mWindowSys->GetHeight() / h2d;
    e2e::CScript::Input()->MoveMouse(static_cast<int>(x), static_cast<int>(y));
}

class CFirstStart {
public:
    explicit CFirstStart(std::filesystem::path saveFolder) : mSaveFolder(std::move(saveFolder)) {}

    void Turn(int turn) {
        if (seen.screens.empty() || seen.screens.back() != ScreenState) {
            seen.screens.push_back(ScreenState);
        }
        ++mStageTurn;
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        if (mStageTurn > 3000 && mStage != kEnd) {
            ADD_FAILURE() << "stuck at stage " << mStage << " on screen " << ScreenState;
            Next(kEnd);
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            return;
        }
        if (ScreenState == kScreenLoading) {
            mClicker.ClickHere();
            return;
        }
        // Without sound output the main menu's first entry says so; OK closes it.
        if (NoSoundMenu != nullptr && NoSoundMenu->GetVisible()) {
            if (turn % 30 == 0) {
                if (qmxgame::CGUIBaseObject* ok = NoSoundMenu->GetChild(L"BOk")) {
                    mClicker.Click(*ok);
                }
            }
            return;
        }
        switch (mStage) {
            case kStartScreen:
                // One click starts the intro; without a player it cannot be skipped.
                if (ScreenState == kScreenMainMenuAfterLoading) {
                    if (seen.playerAtStart == L"-") {
                        seen.playerAtStart = CurrentUser.Name;
                    }
                    if (turn % 8 == 0 && MainMenu->GetIntroPhase() == 1) {
                        mClicker.ClickHere();
                    }
                } else if (ScreenState == kScreenMainMenu) {
                    Next(kChangePlayer);
                }
                break;
            case kChangePlayer:
                if (MainMenu->GetMenuAlpha() >= 1.0f) {
                    mClicker.Click(*MainMenu->GetChild(L"B_changePlayer"));
                    Next(kTypeName);
                }
                break;
            case kTypeName:
                if (ScreenState == kScreenUserNameNoProfile && UserNameMenu->GetVisible() &&
                    Idle(UserNameMenu->GetFrame())) {
                    e2e::CScript::Input()->TypeText(kName);
                    Next(kNameOk);
                }
                break;
            case kNameOk:
                if (mStageTurn == 3) {
                    seen.typed = UserNameMenu->GetChild(L"EditName")->GetText();
                    mClicker.Click(*UserNameMenu->GetChild(L"BOk"));
                    Next(kOptions);
                }
                break;
            case kOptions:
                if (ScreenState == kScreenMainMenu && MainMenu->GetMenuAlpha() >= 1.0f) {
                    // Read as the game reads them: its own save folder is set.
                    wchar_t name[CIniFile::kStringChars] = {};
                    CIniFile().ReadString(L"Game", L"PlayerName", name, L"");
                    seen.iniNameAfterEntry = name;
                    CUserList list;
                    list.SetSaveFolder(mSaveFolder.wstring());
                    list.Reload();
                    SUserInfo stored;
                    seen.profileAfterEntry = list.FindByName(kName, stored) >= 0;
                    seen.musicBefore = MusikVolume;
                    mClicker.Click(*MainMenu->GetChild(L"B_options"));
                    Next(kSlider);
                }
                break;
            case kSlider:
                if (ScreenState == kScreenOptions && Idle(OptionsMenu->GetFrame())) {
                    seen.optionsFromMenuState = OptionsMenu->GetFrame().GetState();
                    // A quarter of the way along the music track.
                    MoveOntoAt(*OptionsMenu->GetChild(L"SlayderMusik"), 0.25f);
                    mClicker.ClickHere();
                    Next(kCancel);
                }
                break;
            case kCancel:
                if (mStageTurn == 3) {
                    seen.musicAfterSlider = MusikVolume;
                    mClicker.Click(*OptionsMenu->GetChild(L"BCancel"));
                    Next(kPlay);
                }
                break;
            case kPlay:
                if (ScreenState == kScreenMainMenu && MainMenu->GetMenuAlpha() >= 1.0f) {
                    seen.musicAfterCancel = MusikVolume;
                    seen.iniMusicAfterCancel = CIniFile().ReadFloat(L"Game", L"MusikVolume", -1.0f);
                    mClicker.Click(*MainMenu->GetChild(L"B_play"));
                    Next(kPlayB1);
                }
                break;
            case kPlayB1:
                if (PlayMenu->GetVisible() && Idle(PlayMenu->GetFrame())) {
                    mClicker.Click(*PlayMenu->GetChild(L"B1"));
                    Next(kIntoLevel);
                }
                break;
            case kIntoLevel:
                IntoLevel();
                break;
            case kMenuButton:
            case kMenuButtonAgain:
                if (ScreenState == kScreenGame && e2e::IdleIn(kWharf)) {
                    if (seen.levelUnderPanel.empty()) {
                        seen.levelUnderPanel = Logic->Episod->GetCurrentBack()->GetName();
                    }
                    seen.resumed = seen.resumed || mStage == kMenuButtonAgain;
                    mClicker.Click(*GamePanel->GetChild(L"BMenu"));
                    Next(mStage == kMenuButton ? kPauseOptions : kPauseExit);
                }
                break;
            case kPauseOptions:
            case kPauseExit:
                if (ScreenState == kScreenPause && Idle(EscMenu->GetFrame())) {
                    ++seen.pauseShown;
                    if (mStage == kPauseOptions) {
                        mClicker.Click(*EscMenu->GetChild(L"BOptions"));
                        Next(kGameOptionsCancel);
                    } else {
                        mClicker.Click(*EscMenu->GetChild(L"BExit"));
                        Next(kQuit);
                    }
                }
                break;
            case kGameOptionsCancel:
                if (ScreenState == kScreenOptions && Idle(OptionsMenu->GetFrame())) {
                    seen.returnStateInGameOptions = ReturnState;
                    mClicker.Click(*OptionsMenu->GetChild(L"BCancel"));
                    Next(kContinue);
                }
                break;
            case kContinue:
                if (ScreenState == kScreenPause && Idle(EscMenu->GetFrame())) {
                    ++seen.pauseShown;
                    mClicker.Click(*EscMenu->GetChild(L"BContinue"));
                    Next(kMenuButtonAgain);
                }
                break;
            case kQuit:
                if (ScreenState == kScreenMainMenu && MainMenu->GetMenuAlpha() >= 1.0f) {
                    seen.backInMenu = true;
                    mClicker.Click(*MainMenu->GetChild(L"B_quit"));
                    Next(kYes);
                }
                break;
            case kYes:
                if (ExitMenuShown != 0 && ExitMenu->GetVisible() && Idle(ExitMenu->GetFrame())) {
                    seen.exitMenuShown = true;
                    mClicker.Click(*ExitMenu->GetChild(L"BYes"));
                    Next(kEnd);
                }
                break;
            case kEnd:
                break;
        }
    }

    SSeen seen;

private:
    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
    }

    // The story's intro cut-scene skipped by its button, the greeting on the wharf clicked
    // through; then the level waits for clicks under the panel.
    void IntoLevel() {
        if (ScreenState != kScreenGame || Logic == nullptr) {
            return;
        }
        if (seen.gameModeAfterB1 < 0) {
            seen.gameModeAfterB1 = CurrentUser.GamePart;
        }
        if (Logic->State == LS_Rolik) {
            if (RolikInterfaceMenu->GetVisible() && ++mRolikTurns == 60) {
                mClicker.Click(*RolikInterfaceMenu->GetChild(L"BSkip"));
            }
        } else if (Logic->State == LS_Episod && GamePanel->GetMode() == GPM_DIALOG) {
            mGreeting = true;
            if (mStageTurn % 20 == 0) {
                e2e::CScript::MoveToDesign(640.0f, 480.0f);
                mClicker.ClickHere();
            }
        } else if (mGreeting && Logic->State == LS_Episod && e2e::IdleIn(kWharf)) {
            Next(kMenuButton);
        }
    }

    std::filesystem::path mSaveFolder;
    e2e::CClicker mClicker;
    EStage mStage = kStartScreen;
    int mStageTurn = 0;
    int mRolikTurns = 0;
    bool mGreeting = false;
};

TEST(FirstStart, FromNoProfileThroughTheMenusIntoTheLevelAndOutByTheExitMenu) {
    apptest::CScratchHome home;
    apptest::SDrivenRun run;
    run.guardTurns = 20000;
    CFirstStart player(home.SaveFolder());
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.Turn(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    const SSeen& seen = player.seen;

    // The screens in the order the player met them.
    const std::vector<int> expected = {kScreenLoading,  kScreenMainMenuAfterLoading,
                                       kScreenMainMenu, kScreenUserNameNoProfile,
                                       kScreenMainMenu, kScreenOptions,
                                       kScreenMainMenu, kScreenGame,
                                       kScreenPause,    kScreenOptions,
                                       kScreenPause,    kScreenGame,
                                       kScreenPause,    kScreenGame,
                                       kScreenMainMenu, kScreenQuit};
    EXPECT_EQ(seen.screens, expected);
    EXPECT_EQ(seen.playerAtStart, L"") << "no profile at the first start";
    // The typed name became the player, in game.ini and in its profile file.
    EXPECT_EQ(seen.typed, kName);
    EXPECT_EQ(seen.iniNameAfterEntry, kName);
    EXPECT_TRUE(seen.profileAfterEntry);
    // The slider changed the music at once; Cancel put the profile's volume back, and
    // game.ini holds it.
    EXPECT_FLOAT_EQ(seen.musicBefore, 1.0f);
    EXPECT_NEAR(seen.musicAfterSlider, 0.25f, 0.05f);
    EXPECT_FLOAT_EQ(seen.musicAfterCancel, 1.0f);
    EXPECT_FLOAT_EQ(seen.iniMusicAfterCancel, 1.0f);
    // "B1" chose the main story; the wharf came under the panel.
    EXPECT_EQ(seen.gameModeAfterB1, 1);
    EXPECT_EQ(seen.levelUnderPanel, kWharf);
    // The pause menu three times: before the options, after them, and before Exit.
    EXPECT_EQ(seen.returnStateInGameOptions, kScreenPause);
    EXPECT_EQ(seen.pauseShown, 3);
    EXPECT_TRUE(seen.resumed);
    EXPECT_TRUE(seen.backInMenu);
    EXPECT_TRUE(seen.exitMenuShown);

    // The process ended through the quit screen and released everything.
    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_TRUE(apptest::InOrder(
        lines, {"Start game [OK].", "Release No Window Beg.", "Game Release OK.", "SetConfig OK.",
                "App Release Beg.", "GameCore Release OK.", "WinApp. OK."}));
    EXPECT_EQ(apptest::Count(lines, "Update game."), 0);
    e2e::CSaveFolder folder(home.SaveFolder());
    EXPECT_EQ(folder.PlayerName(), kName);
    const SUserInfo stored = folder.Player(kName);
    EXPECT_EQ(stored.Name, kName);
    EXPECT_EQ(stored.GamePart, 1);
    EXPECT_FLOAT_EQ(stored.MusikVolume, 1.0f);
    EXPECT_EQ(stored.LogicSaveInfo.CurrentBack, kWharf);
}

}  // namespace
