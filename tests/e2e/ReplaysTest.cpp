// Every mini-game of the extras replayed the player's way: a player who has finished them all
// opens the extras' mini-game page from the main menu and replays each item in turn. Each
// replay is left once by a click on its own way-out sign where it shows (where it has one) and once
// by its skip button, whose won game walks the player out; both ways fade out of the game and show
// the mini-game page again, on the item left. The clock lock starts with its middle gear in the
// strip, as the story gives it, and takes it on its axle. A replay says none of the story's
// closing words, which belong to the place a puzzle returns to. Her profile file is the same,
// byte for byte, after all of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "ClosingWords.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Levels/Level_27_MG1.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlaceWalk.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "game/App/AppHarness.h"
#include "qmxgame/GameCore.h"

namespace {

namespace fs = std::filesystem;
using e2e::CClicker;
using e2e::CScript;

struct SReplayItem {
    const wchar_t* key;   // the finished-mini-game key the page's item stands for
    const wchar_t* back;  // the scene the replay shows
    const wchar_t*
        exit;  // its way-out sign, clicked where it shows; null when only the win leads out
};

// In the page's order.
const SReplayItem kItems[] = {
    {L"B2_MG", L"Back_2_MG.xml", L"S_zither_exit"},
    {L"B4_MG", L"Back_4_MG.xml", L"S_charm_exit"},
    {L"B9_MG", L"Back_9_MG.xml", L"S_b9_exit"},
    {L"B10_MG", L"Back_10_MG.xml", L"S_mg10_exit"},
    {L"B12_MG17", L"Back_12_MG17.xml", L"S_b12_exit"},
    {L"B17_MG", L"Back_17_MG.xml", L"S_graph_exit"},
    {L"B18_MG9", L"Back_18_MG9.xml", L"S_lamp_exit"},
    {L"B24_MG11", L"Back_24_MG11.xml", L"S_mg11_exit"},
    {L"B24_MG15", L"Back_24_MG15.xml", L"S_mg15_exit"},
    {L"B27_MG1", L"Back_27_MG1.xml", L"S_b27_exit"},
    {L"B28_MG1", L"Back_28_MG1.xml", L"S_b28_exit"},
    {L"B32_MG2", L"Back_32_MG2.xml", L"S_b32_exit"},
    {L"B36_MG", L"Back_36_MG.xml", L"S_b36_exit"},
    {L"B39_MG", L"Back_39_MG.xml", L"S_b39_exit"},
    {L"B55_MG7", L"Back_55_MG7.xml", L"S_b55_exit"},
};
constexpr int kItemCount = int(sizeof(kItems) / sizeof(kItems[0]));
const std::wstring kGear = L"B27ZamokPart";
const std::wstring kGearTip = L"take the gear from your items";

// One replay as the player saw it.
struct SReplaySeen {
    int item = 0;
    bool byExit = false;
    std::wstring back;        // the scene shown
    bool fadedOut = false;    // the game seen fading out on the way back
    bool backOnPage = false;  // the extras' mini-game page shown again
    int itemAfter = 0;        // the page's item once back
    bool markerAfter = true;  // the replay's marker still set once back
    std::wstring stepAfter;   // the player's step once back
};

class CReplayer {
public:
    explicit CReplayer(fs::path profile) : mProfile(std::move(profile)) {}

    std::vector<SReplaySeen> seen;
    bool gearInStrip = false;  // the clock lock's replay offered its gear in the strip
    bool gearTaken = false;    // and its axle took it
    bool gearTipRead = false;  // the top line said where the gear waits
    std::string profileBefore;
    std::string profileAfter;
    SUserInfo playerBefore;
    SUserInfo playerAfter;
    e2e::CTopTextsRead words;  // the panel's top texts read in the replays

    void Turn(int turn) {
        mStartClicks.Turn(turn);
        words.Look();
        ++mStageTurn;
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        if (mStageTurn > 9000) {
            Fail("a stage never ended");
            return;
        }
        switch (mStage) {
            case kMenu:
                if (ScreenState == kScreenMainMenu && MainMenu != nullptr && ++mMenuTurns == 120)
                    ClickThen(*MainMenu->GetChild(L"B_extras"), kPage);
                break;
            case kPage:
                if (Settled(4)) {
                    profileBefore = apptest::ReadFile(mProfile);
                    playerBefore = CurrentUser;
                    ClickThen(Extras(L"ExtrMExt_BtMinigames"), kPick);
                }
                break;
            case kPick:
                if (!Settled(4))
                    break;
                if (ExtrasMenuExt->GetShownItem(CExtrasMenuExt::kMinigames) == mItem + 1)
                    ClickThen(Extras(L"ExtrMExt_BtSetSaveEtc"), kIn);
                else
                    ClickThen(Extras(L"ExtrMExt_BtNext"), kPick);
                break;
            case kIn:
                InTurn();
                break;
            case kTakeGear:
                TakeGearTurn();
                break;
            case kSetGear:
                SetGearTurn();
                break;
            case kSkip:
                SkipTurn();
                break;
            case kOut:
                OutTurn();
                break;
            case kLeave:
                if (mStageTurn == 30) {
                    mStage = kDone;
                    mWindowSys->PostMessageWnd(qmxcore::kWmClose);
                }
                break;
            case kDone:
                break;
        }
    }

private:
    enum EStage { kMenu, kPage, kPick, kIn, kTakeGear, kSetGear, kSkip, kOut, kLeave, kDone };

    static const qmxgame::CGUIBaseObject& Extras(const wchar_t* child) {
        return *ExtrasMenuExt->GetChild(child);
    }
    static const SPanelItem* StripGear() {
        for (int i = 0; i < GamePanel->GetInventoryCount(); ++i)
            if (GamePanel->GetInventoryItem(i).name == kGear)
                return &GamePanel->GetInventoryItem(i);
        return nullptr;
    }
    const SReplayItem& Item() const { return kItems[mItem]; }
    bool ByExit() const { return mPass == 0 && Item().exit != nullptr; }
    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
        mGearClickTurn = 0;
    }
    void ClickThen(const qmxgame::CGUIBaseObject& control, EStage stage) {
        mClicker.Click(control);
        Next(stage);
    }
    bool Settled(int turns) const { return mStageTurn > turns; }
    void Fail(const char* what) {
        ADD_FAILURE() << what << " (item " << mItem + 1 << ", pass " << mPass << ", stage "
                      << mStage << ", screen " << ScreenState << ", logic "
                      << (Logic != nullptr ? int(Logic->State) : -1) << ")";
        mStage = kDone;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }

    // In the game, on the replayed scene once it takes clicks.
    void InTurn() {
        if (ScreenState != kScreenGame || Logic == nullptr || Logic->State != LS_Episod ||
            Logic->Episod == nullptr || !e2e::IdleIn(Item().back) || !Settled(40))
            return;
        SReplaySeen replay;
        replay.item = mItem + 1;
        replay.byExit = ByExit();
        replay.back = Logic->Episod->GetCurrentBack()->GetName();
        seen.push_back(replay);
        if (ByExit()) {
            if (!e2e::ClickPicture(mClicker, Logic->Episod->GetCurrentBack(), Item().exit))
                Fail("the replay's way out was not on screen");
            Next(kOut);
        } else {
            Next(Item().back == std::wstring(L"Back_27_MG1.xml") ? kTakeGear : kSkip);
        }
    }
    // The clock's gear from the strip onto the cursor, then onto the empty axle.
    void TakeGearTurn() {
        if (mStageTurn == 1) {
            gearInStrip = StripGear() != nullptr;
            if (const SPanelItem* gear = StripGear())
                CScript::MoveToCentred(gear->slot.x, -470.0f);
        } else if (mGearClickTurn == 0 && mStageTurn >= 60 && words.Heard()) {
            // The player reads where the gear is before reaching for it.
            gearTipRead = words.ReadIn(kGearTip.c_str(), L"Back_27_MG1.xml");
            if (const SPanelItem* gear = StripGear()) {
                CScript::MoveToCentred(gear->slot.x, gear->slot.z + GamePanel->GetSlidePosition());
                mClicker.ClickHere();
            }
            mGearClickTurn = mStageTurn;
        } else if (mGearClickTurn != 0 && mStageTurn == mGearClickTurn + 10) {
            if (GamePanel->GetCursorItemName() != kGear) {
                Fail("the clock's gear was never taken from the strip");
                return;
            }
            e2e::ClickAt(mClicker, {640.0f, 425.0f});
            Next(kSetGear);
        }
    }
    void SetGearTurn() {
        const auto* lock = dynamic_cast<const CLevel_27_MG1*>(Logic->Episod->GetCurrentBack());
        if (lock != nullptr && lock->IsActive() != 0) {
            gearTaken = true;
            Next(kSkip);
        } else if (mStageTurn == 300) {
            Fail("the clock's lock never took its gear");
        }
    }
    // The panel's skip button once it has recharged; the won game walks the player out.
    void SkipTurn() {
        qmxgame::CGUIBaseObject* skip = GamePanel->GetChild(L"BSkip");
        if (skip != nullptr && skip->GetVisible() != 0 && Settled(10))
            ClickThen(*skip, kOut);
    }
    void OutTurn() {
        SReplaySeen& replay = seen.back();
        replay.fadedOut = replay.fadedOut || (Logic != nullptr && Logic->State == LS_Leaving);
        if (ScreenState != kScreenMainMenu || !ExtrasMenuExt->GetVisible() || !Settled(30))
            return;
        replay.backOnPage = ExtrasMenuExt->GetPage() == CExtrasMenuExt::kMinigames;
        replay.itemAfter = ExtrasMenuExt->GetShownItem(CExtrasMenuExt::kMinigames);
        replay.markerAfter = !CurrentUser.ReplayMiniGame.empty();
        replay.stepAfter = CurrentUser.StepName;
        if (ByExit()) {
            mPass = 1;
        } else {
            mPass = 0;
            ++mItem;
        }
        if (mItem < kItemCount) {
            Next(kPick);
            return;
        }
        profileAfter = apptest::ReadFile(mProfile);
        playerAfter = CurrentUser;
        ClickThen(Extras(L"ExtrMExt_BtMenu"), kLeave);
    }

    fs::path mProfile;
    apptest::CStartScreenClicker mStartClicks;
    CClicker mClicker;
    EStage mStage = kMenu;
    int mStageTurn = 0;
    int mGearClickTurn = 0;  // the turn the gear was reached for, in the gear stage
    int mMenuTurns = 0;
    int mItem = 0;
    int mPass = 0;
};

void PrepareReplayer(const fs::path& saveFolder) {
    SUserInfo tess;
    tess.Name = L"Tess";
    tess.Difficulty = 1;
    tess.StepName = L"Step_003";
    tess.GamePart = 1;
    for (const SReplayItem& item : kItems)
        tess.PassedMiniGames.push_back(item.key);
    tess.SeenRoliki = {L"rolik_intro", L"rolik_wharf_end", L"rolik_bonus_end"};
    e2e::SaveReturningPlayer(saveFolder, tess);
}

TEST(Replays, EveryMiniGameOfTheExtrasLeftByItsExitOrItsSkipLeadsBackToTheirPage) {
    apptest::CScratchHome home;
    PrepareReplayer(home.SaveFolder());
    const fs::path profile = home.SaveFolder() / "Users" / "Tess.dat";
    ASSERT_TRUE(fs::exists(profile));

    CReplayer player(profile);
    apptest::SDrivenRun run;
    run.guardTurns = 200000;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.Turn(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);

    int expected = 0;
    for (const SReplayItem& item : kItems)
        expected += item.exit != nullptr ? 2 : 1;
    ASSERT_EQ(int(player.seen.size()), expected);
    size_t at = 0;
    for (int i = 0; i < kItemCount; ++i) {
        for (int pass = 0; pass < (kItems[i].exit != nullptr ? 2 : 1); ++pass, ++at) {
            const SReplaySeen& replay = player.seen[at];
            const std::string what =
                qmxcore::ToUtf8(kItems[i].key) + (replay.byExit ? " left by its exit" : " skipped");
            EXPECT_EQ(replay.item, i + 1) << what;
            EXPECT_EQ(replay.back, kItems[i].back) << what;
            EXPECT_TRUE(replay.fadedOut) << what;
            EXPECT_TRUE(replay.backOnPage) << what;
            EXPECT_EQ(replay.itemAfter, i + 1) << what;
            EXPECT_FALSE(replay.markerAfter) << what;
            EXPECT_EQ(replay.stepAfter, L"Step_003") << what;
        }
    }
    EXPECT_TRUE(player.gearInStrip) << "the story gives the clock's gear before its lock";
    EXPECT_TRUE(player.gearTaken);
    EXPECT_TRUE(player.gearTipRead) << "the clock lock never said its gear waits in the strip";
    EXPECT_FALSE(e2e::AnyClosingWordsRead(player.words)) << "a replay said a place's words";
    ASSERT_FALSE(player.profileBefore.empty());
    EXPECT_EQ(player.profileAfter, player.profileBefore) << "nothing of the replays was saved";
    EXPECT_TRUE(player.playerAfter == player.playerBefore);
    const SUserInfo stored = e2e::CSaveFolder(home.SaveFolder()).Player(L"Tess");
    EXPECT_TRUE(stored == player.playerBefore) << "the file written at exit holds it too";
}

}  // namespace
