// The extras the player's way: a player who has seen the intro and solved the board room's
// chips and the chapel's symbols opens the extras from the main menu, saves a wallpaper and a
// concept picture into a scratch documents folder, watches the intro again and ends it with
// Esc, plays track 2, and replays both mini-games, each left through the pause menu. Her
// profile file is the same, byte for byte, afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "Interface/EscMenu.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/GameMsgWnd.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "PlayerScript.h"
#include "game/App/AppHarness.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace {

namespace fs = std::filesystem;

// An environment variable for the run, put back after it.
class CScopedEnv {
public:
    CScopedEnv(const char* name, const std::string& value) : mName(name) {
        if (const char* old = std::getenv(name))
            mOld = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~CScopedEnv() {
        if (mOld)
            ::setenv(mName, mOld->c_str(), 1);
        else
            ::unsetenv(mName);
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

void PrepareCollector(const fs::path& saveFolder) {
    e2e::CSaveFolder folder(saveFolder);
    CUserList list;
    list.SetSaveFolder(folder.mFolder);
    SUserInfo tess;
    tess.Name = L"Tess";
    tess.Difficulty = 1;
    tess.StepName = L"Step_003";
    tess.GamePart = 1;
    tess.PassedMiniGames = {L"B9_MG", L"B55_MG7"};
    tess.SeenRoliki = {L"rolik_intro"};
    list.AddOrReplace(tess);
    CIniFile().WriteString(L"Game", L"PlayerName", L"Tess");
}

struct SReplay {
    std::wstring back;          // the scene the replay showed
    std::wstring stepInGame;    // the player's step while it ran
    bool markerInGame = false;  // the replay's marker was set while it ran
    bool backOnPage = false;    // the extras came back on the mini-game page
    std::wstring stepAfter;     // the player's step once back
    bool markerAfter = true;
};

struct SSeen {
    bool wallpaperMessage = false;
    bool conceptMessage = false;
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

qmxsound::CSoundSystem* Sounds() {
    return mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
}

class CCollector {
public:
    explicit CCollector(fs::path profile) : mProfile(std::move(profile)) {}

    SSeen seen;

    void Turn(int turn) {
        mStartClicks.Turn(turn);
        ++mStageTurn;
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        if (mStageTurn > 2500) {
            Fail("a stage never ended");
            return;
        }
        switch (mStage) {
            case kMenu:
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
                if (Settled(4))
                    ClickThen(Extras(L"ExtrMExt_BtSetSaveEtc"), kVideoWatch);
                break;
            case kVideoWatch:
                seen.cutscene = seen.cutscene || ExtrasMenuExt->IsCutscenePlaying();
                // A while of the film, then Esc.
                if (mStageTurn == 60) {
                    CheckCutsceneRuns();
                    e2e::CScript::Input()->PressKey(qmxcore::kVkEscape);
                } else if (mStageTurn == 61) {
                    e2e::CScript::Input()->ReleaseKey(qmxcore::kVkEscape);
                } else if (mStageTurn == 64) {
                    seen.cutsceneEndedByEsc = !ExtrasMenuExt->IsCutscenePlaying();
                    seen.menuSoundsBack = Sounds() && Sounds()->IsPlaying(L"AS_Wind_in_MM") &&
                                          Sounds()->IsPlaying(L"MainMenu");
                    ClickThen(Extras(L"ExtrMExt_BtMusic"), kMusicRow);
                }
                break;
            case kMusicRow:
                if (Settled(4) && ExtrasMenuExt->GetMusicRowCount() >= 2) {
                    ClickRow(1, L"ExtrMExt_BtPlay");
                    Next(kMusicPlays);
                }
                break;
            case kMusicPlays:
                if (mStageTurn == 20) {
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
                    if (ExtrasMenuExt->GetShownItem(CExtrasMenuExt::kMinigames) == target) {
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
                    if (++mReplay < 2) {
                        Next(kMiniGameNext);
                    } else {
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
    static bool MessageIs(const wchar_t* key) {
        return GameMsgWnd->GetMessage()->GetText() ==
               GameMsgWnd->LookUpText(L"k_game_msg_wnd", key);
    }
    static const SMusicTrack& Track2() { return ExtrasMenuExt->GetTracks().at(2); }

    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
    }
    void ClickThen(const qmxgame::CGUIBaseObject& control, EStage stage) {
        mClicker.Click(control);
        Next(stage);
    }
    bool Settled(int turns) const { return mStageTurn > turns; }
    void Fail(const char* what) {
        ADD_FAILURE() << what << " (stage " << mStage << ", screen " << ScreenState
                      << ", extras shown " << ExtrasMenuExt->GetVisible() << ", logic "
                      << (Logic != nullptr ? int(Logic->State) : -1) << ", pause shown "
                      << (EscMenu != nullptr ? EscMenu->GetVisible() : -1) << ")";
        Close();
    }
    void Close() {
        mStage = kClosed;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }
    void CheckCutsceneRuns() {
        if (!ExtrasMenuExt->IsCutscenePlaying())
            ADD_FAILURE() << "the intro ended before Esc";
    }
    // A row's view of a template: the template's place moved by the row.
    void ClickRow(size_t row, const wchar_t* templateName) {
        const qmxmath::Rect2 r = Extras(templateName).GetRectRender2D(1, 1);
        const qmxmath::Vec3 at = ExtrasMenuExt->GetMusicRow(row)->GetPosition3D();
        e2e::CScript::MoveToCentred((r.x0 + r.x1) * 0.5f + at.x, (r.y0 + r.y1) * 0.5f + at.z);
        mClicker.ClickHere();
    }
    void ReplayTurn() {
        SReplay& replay = seen.replays[mReplay];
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

    fs::path mProfile;
    apptest::CStartScreenClicker mStartClicks;
    e2e::CClicker mClicker;
    EStage mStage = kMenu;
    int mStageTurn = 0;
    int mMenuTurns = 0;
    int mReplay = 0;
    int mPlayTurns = 0;
};

TEST(Extras, SavedPicturesAFilmEndedByEscATrackAndTwoReplaysLeaveTheProfileAsItWas) {
    apptest::CScratchHome home;
    const fs::path documents = home.root / "home" / "Documents";
    fs::create_directories(documents);
    CScopedEnv homeEnv("HOME", (home.root / "home").string());
    CScopedEnv config("XDG_CONFIG_HOME", (home.root / "home" / ".config").string());
    // No desktop whose wallpaper setting is known: nothing of the tester's desktop changes.
    CScopedEnv desktop("XDG_CURRENT_DESKTOP", "");
    PrepareCollector(home.SaveFolder());
    const fs::path profile = home.SaveFolder() / "Users" / "Tess.dat";
    ASSERT_TRUE(fs::exists(profile));

    CCollector player(profile);
    apptest::SDrivenRun run;
    run.guardTurns = 20000;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.Turn(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    const SSeen& seen = player.seen;

    EXPECT_TRUE(seen.wallpaperMessage) << "no desktop took it: the message tells of the copy";
    EXPECT_TRUE(fs::exists(documents / "QHTAS_wallpaper_01_1280x800.jpg") ||
                fs::exists(documents / "QHTAS_wallpaper_01_1024x768.jpg"));
    EXPECT_TRUE(seen.conceptMessage);
    EXPECT_EQ(apptest::ReadFile(documents / "QHTAS_concept_2.jpg"),
              apptest::ReadFile(fs::path(LW_SOURCE_DIR) / "DataLoc/Concept/QHTAS_concept_2.jpg"));
    EXPECT_TRUE(seen.cutscene);
    EXPECT_TRUE(seen.cutsceneEndedByEsc);
    EXPECT_TRUE(seen.menuSoundsBack);
    EXPECT_GT(seen.trackProgressEarly, 0.0f);
    EXPECT_GT(seen.trackProgressLate, seen.trackProgressEarly) << "the bar moves as it plays";
    EXPECT_TRUE(seen.trackSoundPlaying);
    const wchar_t* const backs[] = {L"Back_9_MG.xml", L"Back_55_MG7.xml"};
    for (int i = 0; i < 2; ++i) {
        const SReplay& replay = seen.replays[i];
        EXPECT_EQ(replay.back, backs[i]);
        EXPECT_EQ(replay.stepInGame, L"Step_008");
        EXPECT_TRUE(replay.markerInGame);
        EXPECT_TRUE(replay.backOnPage);
        EXPECT_EQ(replay.stepAfter, L"Step_003");
        EXPECT_FALSE(replay.markerAfter);
    }
    // Nothing written while the replays ran, and the player's record as it was before them
    // (the file itself takes the record at exit, with the display mode of this start).
    ASSERT_FALSE(seen.profileBeforeReplays.empty());
    EXPECT_EQ(seen.profileAfterReplays, seen.profileBeforeReplays)
        << "nothing of the replays was saved";
    EXPECT_TRUE(seen.playerAfterReplays == seen.playerBeforeReplays);
    const SUserInfo stored = e2e::CSaveFolder(home.SaveFolder()).Player(L"Tess");
    ASSERT_EQ(stored.Name, L"Tess");
    EXPECT_TRUE(stored == seen.playerBeforeReplays) << "the file written at exit holds it too";
}

}  // namespace
