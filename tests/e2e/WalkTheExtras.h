/*
 * Runs as a state machine: each call of Turn moves at most one stage on, and a stage either waits
 * for the screen to be ready or starts one click and hands over to the next stage. What the
 * screens showed is gathered in the collector's seen record, to be read once Over returns true.
 * Stages share one clicker and one turn counter, so a stage does nothing until the click that led
 * to it has finished. The mini-game, replay, pause and back-in-menu stages are gone through twice,
 * with mReplay choosing the record to fill.
 */
#pragma once
// The extras the player's way, from the main menu: "B_extras", a wallpaper and a concept
// picture saved into the documents folder, a cut-scene watched again and ended with Esc, track
// 2 played with its bar moving, and replays of the board room's chips ("B9_MG") and the
// chapel's window symbols ("B55_MG7"), each left through the pause menu back to the extras,
// then the extras left. The profile file is read before the replays and after them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Interface/EscMenu.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/GameMsgWnd.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "game/App/AppHarness.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace e2e::extras {

// Filled in two goes: ReplayTurn writes the first three fields once the level is up, and the
// back-in-menu stage writes the rest. An empty back doubles as the sign that this replay has not
// been recorded yet.
struct SReplay {
    std::wstring back;          // the scene the replay showed
    std::wstring stepInGame;    // the player's step while it ran
    bool markerInGame = false;  // the replay's marker was set while it ran
    bool backOnPage = false;    // the extras came back on the mini-game page
    std::wstring stepAfter;     // the player's step once back
    // Starts true, so a run that stops before coming back cannot look as if the marker had been
    // cleared.
    bool markerAfter = true;
};

// The starting values stand for "not seen": -1 can be neither a count of films nor a value read
// from the bar, so a stage that was never reached shows up in the checks.
struct SExtrasSeen {
    bool wallpaperMessage = false;
    bool conceptMessage = false;
    int lockedFilms = -1;  // films of the page the player has not seen
    bool cutscene = false;
    bool cutsceneEndedByEsc = false;
    bool menuSoundsBack = false;
    float trackProgressEarly = -1.0f;
    float trackProgressLate = -1.0f;
    bool trackSoundPlaying = false;
    SReplay replays[2];
    std::string profileBeforeReplays;
    std::string profileAfterReplays;
    SUserInfo playerBeforeReplays;
    SUserInfo playerAfterReplays;
};

// Null until there is a game core, which is why the callers test the result before asking what is
// playing.
inline qmxsound::CSoundSystem* Sounds() {
    return mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
}

class CCollector {
public:
    explicit CCollector(std::filesystem::path profile) : mProfile(std::move(profile)) {}

    SExtrasSeen seen;
    // Whether the script closes the window at its end, or leaves the main menu to a longer run
    // (a failure closes it anyway).
    bool closeAtEnd = true;
    // The extras left, back in the main menu (or the window closed).
    bool Over() const { return mStage == kClosed; }

    // The turn passed in serves only the start screens' clicker; the script's own waits run on
    // mStageTurn and mMenuTurns.
    void Turn(int turn) {
        mStartClicks.Turn(turn);
        // Counted before the busy check, so the turns a click takes belong to the stage it leads
        // to. The stages that test for an exact turn, such as 20 or 60, need that click finished
        // by then, or the test is passed over and the stage runs into the limit below.
        ++mStageTurn;
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        // The limit covers a whole stage, including its repeated clicks and, in the first stage,
        // the wait for the main menu.
        if (mStageTurn > 2500) {
            Fail("a stage never ended");
            return;
        }
        switch (mStage) {
            case kMenu:
                // The counter comes last in the condition, so only turns with the main menu up are
                // counted, and the click falls on the 120th of them.
                if (ScreenState == kScreenMainMenu && MainMenu != nullptr && ++mMenuTurns == 120)
                    ClickThen(*MainMenu->GetChild(L"B_extras"), kWallpaper);
                break;
            case kWallpaper:
                if (Settled(4))
                    ClickThen(Extras(L"ExtrMExt_BtSetSaveEtc"), kWallpaperMessage);
                break;
            case kWallpaperMessage:
                if (MessageShown()) {
                    seen.wallpaperMessage = MessageIs(L"t_gmsgwnd_msg_save_in_mdoc_suc");
                    ClickThen(*GameMsgWnd->GetChild(L"BClose"), kConcept);
                }
                break;
            case kConcept:
                // The message must be gone before the page beneath is clicked; the settled turns
                // alone run from the start of the click on its close button and do not prove that.
                if (!GameMsgWnd->GetVisible() && Settled(4)) {
                    mClicker.Click(Extras(L"ExtrMExt_BtConcept"));
                    Next(kConceptNext);
                }
                break;
            case kConceptNext:
                if (Settled(4))
                    ClickThen(Extras(L"ExtrMExt_BtNext"), kConceptSave);
                break;
            case kConceptSave:
                if (Settled(4))
                    ClickThen(Extras(L"ExtrMExt_BtSetSaveEtc"), kConceptMessage);
                break;
            case kConceptMessage:
                if (MessageShown()) {
                    seen.conceptMessage = MessageIs(L"t_gmsgwnd_msg_save_in_mdoc_suc");
                    ClickThen(*GameMsgWnd->GetChild(L"BClose"), kVideo);
                }
                break;
            case kVideo:
                if (!GameMsgWnd->GetVisible() && Settled(4))
                    ClickThen(Extras(L"ExtrMExt_BtVideo"), kVideoPlay);
                break;
            case kVideoPlay:
                if (Settled(4)) {
                    // Read before the film is started, so that watching it cannot change the
                    // count.
                    seen.lockedFilms = LockedFilms();
                    ClickThen(Extras(L"ExtrMExt_BtSetSaveEtc"), kVideoWatch);
                }
                break;
            case kVideoWatch:
                seen.cutscene = seen.cutscene || ExtrasMenuExt->IsCutscenePlaying();
                // A while of the film, then Esc.
                if (mStageTurn == 60) {
                    // Checked just before the key goes down: a film that had ended by itself would
                    // otherwise pass as one ended by Esc.
                    CheckCutsceneRuns();
                    CScript::Input()->PressKey(qmxcore::kVkEscape);
                } else if (mStageTurn == 61) {
                    // The key is held for one turn, and the result is read three turns after the
                    // release.
                    CScript::Input()->ReleaseKey(qmxcore::kVkEscape);
                } else if (mStageTurn == 64) {
                    seen.cutsceneEndedByEsc = !ExtrasMenuExt->IsCutscenePlaying();
                    seen.menuSoundsBack = Sounds() && Sounds()->IsPlaying(L"AS_Wind_in_MM") &&
                                          Sounds()->IsPlaying(L"MainMenu");
                    ClickThen(Extras(L"ExtrMExt_BtMusic"), kMusicRow);
                }
                break;
            case kMusicRow:
                // Row 1 is the second row, counted from 0, so the page must have filled at least
                // two rows first.
                if (Settled(4) && ExtrasMenuExt->GetMusicRowCount() >= 2) {
                    ClickRow(1, L"ExtrMExt_BtPlay");
                    Next(kMusicPlays);
                }
                break;
            case kMusicPlays:
                if (mStageTurn == 20) {
                    // Two readings 60 turns apart, at turns 20 and 80, let the test tell a moving
                    // bar from a still one.
                    seen.trackProgressEarly = Track2().Progress;
                } else if (mStageTurn == 80) {
                    seen.trackProgressLate = Track2().Progress;
                    seen.trackSoundPlaying = Sounds() && Sounds()->IsPlaying(L"Music_Track_2");
                    ClickThen(Extras(L"ExtrMExt_BtMinigames"), kMiniGameNext);
                }
                break;
            case kMiniGameNext:
                // B9_MG is the third item, B55_MG7 the fifteenth: back past the first.
                if (Settled(4)) {
                    const bool first = mReplay == 0;
                    const int target = first ? 3 : 15;
                    // One click a visit until the wanted item is shown. These clicks do not reset
                    // the stage's counter, so after the first wait the pace is set by the clicker
                    // alone: the item is looked at again when the click is over.
                    if (ExtrasMenuExt->GetShownItem(CExtrasMenuExt::kMinigames) == target) {
                        // Taken only ahead of the first replay, so the before and after pairs span
                        // both replays together.
                        if (first) {
                            seen.profileBeforeReplays = apptest::ReadFile(mProfile);
                            seen.playerBeforeReplays = CurrentUser;
                        }
                        ClickThen(Extras(L"ExtrMExt_BtSetSaveEtc"), kReplay);
                    } else {
                        mClicker.Click(Extras(first ? L"ExtrMExt_BtNext" : L"ExtrMExt_BtPrev"));
                    }
                }
                break;
            case kReplay:
                ReplayTurn();
                break;
            case kPause:
                // A click on a frame still moving could miss its button, so the animation must be
                // over as well as the wait.
                if (ScreenState == kScreenPause && !EscMenu->GetFrame().IsAnimating() &&
                    Settled(10))
                    ClickThen(*EscMenu->GetChild(L"BExit"), kBackInMenu);
                break;
            case kBackInMenu:
                if (ScreenState == kScreenMainMenu && ExtrasMenuExt->GetVisible() && Settled(30)) {
                    SReplay& replay = seen.replays[mReplay];
                    replay.backOnPage = ExtrasMenuExt->GetPage() == CExtrasMenuExt::kMinigames;
                    replay.stepAfter = CurrentUser.StepName;
                    replay.markerAfter = !CurrentUser.ReplayMiniGame.empty();
                    // Goes from 0 to 1 for the second round and from 1 to 2 at the end. The stages
                    // after that must not index seen.replays, which holds two.
                    if (++mReplay < 2) {
                        Next(kMiniGameNext);
                    } else {
                        // Read before the extras are left, so nothing that leaving them may write
                        // gets into the comparison.
                        seen.profileAfterReplays = apptest::ReadFile(mProfile);
                        seen.playerAfterReplays = CurrentUser;
                        ClickThen(Extras(L"ExtrMExt_BtMenu"), kLeave);
                    }
                }
                break;
            case kLeave:
                if (mStageTurn == 30)
                    Close();
                break;
            case kClosed:
                break;
        }
    }

private:
    enum EStage {
        kMenu,
        kWallpaper,
        kWallpaperMessage,
        kConcept,
        kConceptNext,
        kConceptSave,
        kConceptMessage,
        kVideo,
        kVideoPlay,
        kVideoWatch,
        kMusicRow,
        kMusicPlays,
        kMiniGameNext,
        kReplay,
        kPause,
        kBackInMenu,
        kLeave,
        kClosed,
    };

    static const qmxgame::CGUIBaseObject& Extras(const wchar_t* child) {
        return *ExtrasMenuExt->GetChild(child);
    }
    static bool MessageShown() {
        return GameMsgWnd->GetVisible() && GameMsgWnd->GetState() == CGameMsgWnd::kShown;
    }
    // Compares with the text looked up by its key, so the check holds whatever wording the text
    // table has.
    static bool MessageIs(const wchar_t* key) {
        return GameMsgWnd->GetMessage()->GetText() ==
               GameMsgWnd->LookUpText(L"k_game_msg_wnd", key);
    }
    // Items are numbered from 1. One without a name in the table counts as locked too.
    static int LockedFilms() {
        int locked = 0;
        const auto& names = ExtrasMenuExt->GetCutsceneNames();
        for (int item = 1; item <= ExtrasMenuExt->GetItemCount(CExtrasMenuExt::kVideo); ++item) {
            const auto name = names.find(item);
            locked += name == names.end() || !CurrentUser.HasRolik(name->second) ? 1 : 0;
        }
        return locked;
    }
    static const SMusicTrack& Track2() { return ExtrasMenuExt->GetTracks().at(2); }

    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
    }
    // The click is only begun here; later turns carry it out, while the new stage already counts
    // from 0.
    void ClickThen(const qmxgame::CGUIBaseObject& control, EStage stage) {
        mClicker.Click(control);
        Next(stage);
    }
    // Strictly more, so Settled(4) first holds on the stage's fifth turn.
    bool Settled(int turns) const { return mStageTurn > turns; }
    // Reports without throwing, then ends the script and closes the window whatever closeAtEnd
    // says. Over is true after this as well, so it does not by itself mean success.
    void Fail(const char* what) {
        ADD_FAILURE() << what << " (stage " << mStage << ", screen " << ScreenState
                      << ", extras shown " << ExtrasMenuExt->GetVisible() << ", logic "
                      << (Logic != nullptr ? int(Logic->State) : -1) << ", pause shown "
                      << (EscMenu != nullptr ? EscMenu->GetVisible() : -1) << ")";
        mStage = kClosed;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }
    // The script's end: the window closed, unless a longer run goes on.
    void Close() {
        mStage = kClosed;
        if (closeAtEnd)
            mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }
    void CheckCutsceneRuns() {
        if (!ExtrasMenuExt->IsCutscenePlaying())
            ADD_FAILURE() << "the intro ended before Esc";
    }
    // A row's view of a template: the template's place moved by the row.
    void ClickRow(size_t row, const wchar_t* templateName) {
        // The row's x and z offsets are added to the middle of the template's rectangle. With a
        // template from x 100 to 140 and a row at x 10, the click lands at x 130.
        const qmxmath::Rect2 r = Extras(templateName).GetRectRender2D(1, 1);
        const qmxmath::Vec3 at = ExtrasMenuExt->GetMusicRow(row)->GetPosition3D();
        CScript::MoveToCentred((r.x0 + r.x1) * 0.5f + at.x, (r.y0 + r.y1) * 0.5f + at.z);
        mClicker.ClickHere();
    }
    void ReplayTurn() {
        SReplay& replay = seen.replays[mReplay];
        // Turns spent loading or outside level mode return here and are not counted as play.
        if (ScreenState != kScreenGame || Logic == nullptr || Logic->State != LS_Episod ||
            Logic->Episod == nullptr)
            return;
        CBaseEpisod& episod = *Logic->Episod;
        if (episod.GetCurrentBack() == nullptr || episod.Mode != EM_Level)
            return;
        if (replay.back.empty()) {
            replay.back = episod.GetCurrentBack()->GetName();
            replay.stepInGame = CurrentUser.StepName;
            replay.markerInGame = !CurrentUser.ReplayMiniGame.empty();
            mPlayTurns = 0;
        }
        // A while on the mini-game, then the panel's menu button for the pause menu.
        if (++mPlayTurns == 40) {
            mClicker.Click(*GamePanel->GetChild(L"BMenu"));
            Next(kPause);
        }
    }

    std::filesystem::path mProfile;
    apptest::CStartScreenClicker mStartClicks;
    CClicker mClicker;
    EStage mStage = kMenu;
    int mStageTurn = 0;
    int mMenuTurns = 0;
    int mReplay = 0;
    int mPlayTurns = 0;
};

}  // namespace e2e::extras
