#pragma once
// A player's first start, every screen reached by clicks: no profile yet, the logos, the start
// screen and the intro played out, "B_changePlayer" to the name entry, a typed name, the
// options (a slider, then Cancel), "B_play" and the play menu's "B1", the first level under
// the panel (the first scenes played lesson by lesson onto the wharf, the difficulty window
// answered casual), the panel's "BMenu", the pause menu, the options from the game and back,
// Continue, "BMenu" again and Exit to the main menu, "B_quit" and Yes. Each turn of the main
// loop the script looks at the screen and moves, presses or releases the mouse through its
// hands: the scripted input of the null backends, or events in SDL's queue on the desktop.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Game.h"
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
#include "WalkTheTutorial.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/GUIBaseObject.h"

namespace firststart {

inline const std::wstring kName = L"Mara";
inline const std::wstring kWharf = L"Back_Wharf.xml";

// What moves the pointer and types: points are in the game's 2D space (top left, y down).
class IHands {
public:
    virtual ~IHands() = default;
    virtual void MoveTo(float x, float y) = 0;
    virtual void Press() = 0;
    virtual void Release() = 0;
    virtual void Type(const std::wstring& text) = 0;
};

// The screens the script stops at, ready for the player's next click.
enum EShot {
    kShotStartScreen,
    kShotMenu,
    kShotNameEntry,
    kShotOptions,
    kShotPlayMenu,
    kShotLevel,
    kShotPause,
    kShotExit,
    kShotCount
};

// What the script saw on its way.
struct SSeen {
    std::vector<int> screens;
    std::vector<EShot> shots;
    std::wstring playerAtStart = L"-";
    std::wstring typed;
    std::wstring iniNameAfterEntry;
    bool profileAfterEntry = false;
    float musicBefore = -1.0f;
    float musicAfterSlider = -1.0f;
    float musicAfterCancel = -1.0f;
    float iniMusicAfterCancel = -1.0f;
    int gameModeAfterB1 = -1;
    std::wstring levelUnderPanel;
    // The first scenes: the difficulty window answered, the lesson boxes clicked through.
    bool difficultyAsked = false;
    int lessonBoxes = 0;
    bool landingHintFlew = false;
    bool diaryNoteInLesson = false;
    bool diaryOpeningSeen = false;
    bool crossBesideOpeningDiary = false;
    bool drawsReadable = false;
    bool counterSaidDone = false;   // the counter's closing words read back in the office
    float landingHintMiss = -1.0f;  // how far from the gate's way the landing's hint flew
    int returnStateInGameOptions = -1;
    int pauseShown = 0;
    bool resumed = false;
    bool backInMenu = false;
    bool exitMenuShown = false;
    bool handedOver = false;  // stopped in the main menu for a longer run
};

// The screens in the order the player meets them.
inline std::vector<int> ExpectedScreens() {
    return {kScreenLoading,  kScreenMainMenuAfterLoading,
            kScreenMainMenu, kScreenUserNameNoProfile,
            kScreenMainMenu, kScreenOptions,
            kScreenMainMenu, kScreenGame,
            kScreenPause,    kScreenOptions,
            kScreenPause,    kScreenGame,
            kScreenPause,    kScreenGame,
            kScreenMainMenu, kScreenQuit};
}

class CFirstStart {
public:
    CFirstStart(IHands& hands, std::filesystem::path saveFolder)
        : mHands(hands), mSaveFolder(std::move(saveFolder)) {
        // A first start takes every lesson, the map's too.
        mTutorial.withChart = true;
    }

    // Called with each screen once it is ready, before the click that leaves it.
    std::function<void(EShot)> onScreen;
    // A longer run goes on from the main menu once the options are left: the script stops
    // there, before "B_play".
    bool handOverAtPlay = false;
    SSeen seen;

    void Turn(int turn) {
        if (seen.screens.empty() || seen.screens.back() != ScreenState) {
            seen.screens.push_back(ScreenState);
        }
        ++mStageTurn;
        if (mClickStage != 0) {
            TurnClick();
            return;
        }
        if (mStageTurn > 3000 && mStage != kEnd) {
            ADD_FAILURE() << "stuck at stage " << mStage << " on screen " << ScreenState;
            Next(kEnd);
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
            return;
        }
        if (ScreenState == kScreenLoading) {
            ClickHere();
            return;
        }
        // Without sound output the main menu's first entry says so; OK closes it.
        if (NoSoundMenu != nullptr && NoSoundMenu->GetVisible()) {
            if (turn % 30 == 0) {
                if (qmxgame::CGUIBaseObject* ok = NoSoundMenu->GetChild(L"BOk")) {
                    Click(*ok);
                }
            }
            return;
        }
        MenuTurn(turn);
    }

private:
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

    static bool Idle(const CMenuFrame& frame) { return !frame.IsAnimating(); }
    static bool MenuShown() {
        return ScreenState == kScreenMainMenu && MainMenu->GetMenuAlpha() >= 1.0f;
    }

    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
    }
    void Shot(EShot shot) {
        seen.shots.push_back(shot);
        if (onScreen) {
            onScreen(shot);
        }
    }

    // Onto a point of a control (fx of its width from the left, half its height); the press
    // follows on the next turn and the release on the one after.
    void Click(const qmxgame::CGUIBaseObject& control, float fx = 0.5f) {
        const qmxmath::Rect2 r = control.GetRectRender2D(1, 1);
        mHands.MoveTo(r.x0 + (r.x1 - r.x0) * fx + mRenderSys->Get2DWidth() * 0.5f,
                      mRenderSys->Get2DHeight() * 0.5f - (r.y0 + r.y1) * 0.5f);
        mClickStage = 1;
    }
    void ClickHere() { mClickStage = 1; }
    void TurnClick() {
        if (mClickStage == 1) {
            mHands.Press();
            mClickStage = 2;
        } else {
            mHands.Release();
            mClickStage = 0;
        }
    }

    void MenuTurn(int turn) {
        switch (mStage) {
            case kStartScreen:
                // One click starts the intro; without a player it cannot be skipped.
                if (ScreenState == kScreenMainMenuAfterLoading) {
                    if (seen.playerAtStart == L"-") {
                        seen.playerAtStart = CurrentUser.Name;
                    }
                    if (turn % 8 == 0 && MainMenu->GetIntroPhase() == 1) {
                        if (mStartShot++ == 0) {
                            Shot(kShotStartScreen);
                        }
                        mHands.MoveTo(640.0f, 480.0f);
                        ClickHere();
                    }
                } else if (ScreenState == kScreenMainMenu) {
                    Next(kChangePlayer);
                }
                break;
            case kChangePlayer:
                if (MenuShown()) {
                    Shot(kShotMenu);
                    Click(*MainMenu->GetChild(L"B_changePlayer"));
                    Next(kTypeName);
                }
                break;
            case kTypeName:
                if (ScreenState == kScreenUserNameNoProfile && UserNameMenu->GetVisible() &&
                    Idle(UserNameMenu->GetFrame())) {
                    mHands.Type(kName);
                    Next(kNameOk);
                }
                break;
            case kNameOk:
                if (mStageTurn == 3) {
                    seen.typed = UserNameMenu->GetChild(L"EditName")->GetText();
                    Shot(kShotNameEntry);
                    Click(*UserNameMenu->GetChild(L"BOk"));
                    Next(kOptions);
                }
                break;
            case kOptions:
                if (MenuShown()) {
                    ReadTheNewPlayer();
                    seen.musicBefore = MusikVolume;
                    Click(*MainMenu->GetChild(L"B_options"));
                    Next(kSlider);
                }
                break;
            case kSlider:
                if (ScreenState == kScreenOptions && Idle(OptionsMenu->GetFrame())) {
                    Shot(kShotOptions);
                    // A quarter of the way along the music track.
                    Click(*OptionsMenu->GetChild(L"SlayderMusik"), 0.25f);
                    Next(kCancel);
                }
                break;
            case kCancel:
                if (mStageTurn == 3) {
                    seen.musicAfterSlider = MusikVolume;
                    Click(*OptionsMenu->GetChild(L"BCancel"));
                    Next(kPlay);
                }
                break;
            case kPlay:
                if (MenuShown()) {
                    seen.musicAfterCancel = MusikVolume;
                    seen.iniMusicAfterCancel = CIniFile().ReadFloat(L"Game", L"MusikVolume", -1.0f);
                    if (handOverAtPlay) {
                        seen.handedOver = true;
                        Next(kEnd);
                        break;
                    }
                    Click(*MainMenu->GetChild(L"B_play"));
                    Next(kPlayB1);
                }
                break;
            case kPlayB1:
                if (PlayMenu->GetVisible() && Idle(PlayMenu->GetFrame())) {
                    Shot(kShotPlayMenu);
                    Click(*PlayMenu->GetChild(L"B1"));
                    Next(kIntoLevel);
                }
                break;
            case kIntoLevel:
                IntoLevel();
                break;
            case kMenuButton:
            case kMenuButtonAgain:
                if (ScreenState == kScreenGame && IdleInWharf()) {
                    if (mStage == kMenuButton) {
                        seen.levelUnderPanel = Logic->Episod->GetCurrentBack()->GetName();
                        Shot(kShotLevel);
                    } else {
                        seen.resumed = true;
                    }
                    Click(*GamePanel->GetChild(L"BMenu"));
                    Next(mStage == kMenuButton ? kPauseOptions : kPauseExit);
                }
                break;
            case kPauseOptions:
            case kPauseExit:
                if (ScreenState == kScreenPause && Idle(EscMenu->GetFrame())) {
                    ++seen.pauseShown;
                    if (mStage == kPauseOptions) {
                        Shot(kShotPause);
                        Click(*EscMenu->GetChild(L"BOptions"));
                        Next(kGameOptionsCancel);
                    } else {
                        Click(*EscMenu->GetChild(L"BExit"));
                        Next(kQuit);
                    }
                }
                break;
            case kGameOptionsCancel:
                if (ScreenState == kScreenOptions && Idle(OptionsMenu->GetFrame())) {
                    seen.returnStateInGameOptions = ReturnState;
                    Click(*OptionsMenu->GetChild(L"BCancel"));
                    Next(kContinue);
                }
                break;
            case kContinue:
                if (ScreenState == kScreenPause && Idle(EscMenu->GetFrame())) {
                    ++seen.pauseShown;
                    Click(*EscMenu->GetChild(L"BContinue"));
                    Next(kMenuButtonAgain);
                }
                break;
            case kQuit:
                if (MenuShown()) {
                    seen.backInMenu = true;
                    Click(*MainMenu->GetChild(L"B_quit"));
                    Next(kYes);
                }
                break;
            case kYes:
                if (ExitMenuShown != 0 && ExitMenu->GetVisible() && Idle(ExitMenu->GetFrame())) {
                    seen.exitMenuShown = true;
                    Shot(kShotExit);
                    Click(*ExitMenu->GetChild(L"BYes"));
                    Next(kEnd);
                }
                break;
            case kEnd:
                break;
        }
    }

    // game.ini and the profile read as the game reads them: its own save folder is set.
    void ReadTheNewPlayer() {
        wchar_t name[CIniFile::kStringChars] = {};
        CIniFile().ReadString(L"Game", L"PlayerName", name, L"");
        seen.iniNameAfterEntry = name;
        CUserList list;
        list.SetSaveFolder(mSaveFolder.wstring());
        list.Reload();
        SUserInfo stored;
        seen.profileAfterEntry = list.FindByName(kName, stored) >= 0;
    }

    // The wharf on screen takes clicks: entered, its modes and blocks gone.
    static bool IdleInWharf() {
        CBaseEpisod* episod = Logic != nullptr ? Logic->Episod : nullptr;
        CBaseBack* back = episod != nullptr ? episod->GetCurrentBack() : nullptr;
        return back != nullptr && back->GetName() == kWharf && episod->Mode == EM_Level &&
               back->GetModes().empty();
    }

    // The story's intro cut-scene skipped by its button, the first scenes played onto the
    // wharf, the greeting there clicked through; then the level waits for clicks under the
    // panel.
    void IntoLevel() {
        if (ScreenState != kScreenGame || Logic == nullptr) {
            return;
        }
        if (seen.gameModeAfterB1 < 0) {
            seen.gameModeAfterB1 = CurrentUser.GamePart;
        }
        if (Logic->State == LS_Rolik) {
            if (RolikInterfaceMenu->GetVisible() && ++mRolikTurns == 60) {
                Click(*RolikInterfaceMenu->GetChild(L"BSkip"));
            }
        } else if (Logic->State == LS_Episod && !mTutorial.Turn(*Logic->Episod, mTutorialHands)) {
            // Each lesson done gives the way a fresh while.
            if (mTutorial.Step() != mTutorialStep) {
                mTutorialStep = mTutorial.Step();
                mStageTurn = 0;
            }
        } else if (Logic->State == LS_Episod && GamePanel->GetMode() == GPM_DIALOG) {
            mGreeting = true;
            if (mStageTurn % 20 == 0) {
                mHands.MoveTo(640.0f, 480.0f);
                ClickHere();
            }
        } else if (mGreeting && Logic->State == LS_Episod && IdleInWharf()) {
            seen.difficultyAsked = mTutorial.difficultyAsked;
            seen.lessonBoxes = mTutorial.boxesSeen;
            seen.landingHintFlew = mTutorial.landingHintFlew;
            seen.diaryNoteInLesson = mTutorial.diaryNoteShown;
            seen.diaryOpeningSeen = mTutorial.diaryOpeningSeen;
            seen.crossBesideOpeningDiary = mTutorial.crossBesideOpeningDiary;
            seen.drawsReadable = mTutorial.drawsReadable;
            seen.counterSaidDone = mTutorial.words.ReadIn(L"list is found", L"Back_2.xml");
            seen.landingHintMiss =
                std::hypot(mTutorial.landingHintTarget.x - mTutorial.landingGate.x,
                           mTutorial.landingHintTarget.z - mTutorial.landingGate.z);
            Next(kMenuButton);
        }
    }

    // The script's hands for the first scenes' walk.
    class CTutorialHands : public e2e::ITutorialHands {
    public:
        explicit CTutorialHands(CFirstStart& script) : mScript(script) {}
        void MoveTo(float x, float y) override { mScript.mHands.MoveTo(x, y); }
        void ClickHere() override { mScript.ClickHere(); }
        void Press() override { mScript.mHands.Press(); }
        void Release() override { mScript.mHands.Release(); }

    private:
        CFirstStart& mScript;
    };

    IHands& mHands;
    std::filesystem::path mSaveFolder;
    CTutorialHands mTutorialHands{*this};
    e2e::CTutorialWalk mTutorial;
    size_t mTutorialStep = 0;
    int mClickStage = 0;
    EStage mStage = kStartScreen;
    int mStageTurn = 0;
    int mStartShot = 0;
    int mRolikTurns = 0;
    bool mGreeting = false;
};

// What the whole way leaves behind, the same on every backend: the screens in order, the
// new player in game.ini and its profile, the volumes, the story and the pause menu.
inline void ExpectTheWay(const SSeen& seen) {
    EXPECT_EQ(seen.screens, ExpectedScreens());
    EXPECT_EQ(seen.playerAtStart, L"") << "no profile at the first start";
    EXPECT_EQ(seen.typed, kName);
    EXPECT_EQ(seen.iniNameAfterEntry, kName);
    EXPECT_TRUE(seen.profileAfterEntry);
    // The slider changed the music at once; Cancel put the profile's volume back, and
    // game.ini holds it.
    EXPECT_FLOAT_EQ(seen.musicBefore, 1.0f);
    EXPECT_NEAR(seen.musicAfterSlider, 0.25f, 0.05f);
    EXPECT_FLOAT_EQ(seen.musicAfterCancel, 1.0f);
    EXPECT_FLOAT_EQ(seen.iniMusicAfterCancel, 1.0f);
    // "B1" chose the main story; the first scenes asked the difficulty and showed their
    // seventeen lesson boxes (the map's too), then the wharf came under the panel.
    EXPECT_EQ(seen.gameModeAfterB1, 1);
    EXPECT_TRUE(seen.difficultyAsked);
    EXPECT_EQ(seen.lessonBoxes, 17);
    // The hint's lesson on the landing, with only the gate left: the hint shows the way.
    EXPECT_TRUE(seen.landingHintFlew) << "the landing's hint showed nothing";
    EXPECT_LT(seen.landingHintMiss, 1.0f);
    EXPECT_TRUE(seen.diaryNoteInLesson) << "the diary's lesson opened an empty diary";
    // The diary opening over the luggage close-up hides the close-up's cross.
    EXPECT_TRUE(seen.diaryOpeningSeen || !seen.drawsReadable);
    EXPECT_FALSE(seen.crossBesideOpeningDiary) << "the close-up's cross showed by the diary";
    // The counter's search says it is done once the player is back in the office, long enough
    // to be read.
    EXPECT_TRUE(seen.counterSaidDone) << "the counter's search ended without a word";
    EXPECT_EQ(seen.levelUnderPanel, kWharf);
    // The pause menu three times: before the options, after them, and before Exit.
    EXPECT_EQ(seen.returnStateInGameOptions, kScreenPause);
    EXPECT_EQ(seen.pauseShown, 3);
    EXPECT_TRUE(seen.resumed);
    EXPECT_TRUE(seen.backInMenu);
    EXPECT_TRUE(seen.exitMenuShown);
    const std::vector<EShot> shots = {kShotStartScreen, kShotMenu,  kShotNameEntry, kShotOptions,
                                      kShotPlayMenu,    kShotLevel, kShotPause,     kShotExit};
    EXPECT_EQ(seen.shots, shots);
}

}  // namespace firststart
