// The board room's chips on tracks played the player's way on the null backends: a prepared
// player, the logos and the intro clicked away, "B_play" and the main story, the cut-scene
// skipped, the harbour master's greeting clicked through, the harbour gate to the warehouse,
// the warehouse's door to the board room, then the seven chips dragged along their tracks
// with the scripted mouse until the board is solved and walks the player back; the window is
// closed there and the stored profile lists the finished mini-game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "ChipBoardDrags.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Levels/Level_9_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"

namespace {

constexpr e2e::SDesignPoint kGatePoint{1076.0f, 216.0f};
constexpr e2e::SDesignPoint kBoardDoor{640.0f, 432.0f};
const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kWarehouse = L"Back_Warehouse.xml";
const std::wstring kBoard = L"Back_9_MG.xml";

struct SSeen {
    bool greeting = false;
    bool boardEntered = false;
    int panelModeOnBoard = -1;
    int boardStateAfterDrags = -1;
    bool backInWarehouse = false;
    std::vector<std::wstring> passedInGame;
};

enum EChapter { kGreeting, kGate, kToWarehouse, kDoor, kToBoard, kDragging, kBack, kDone };

class CPlayer : public e2e::CWayIntoChapter {
public:
    SSeen seen;

private:
    void Next(EChapter chapter) {
        mChapter = chapter;
        mChapterTurn = 0;
    }

    void ChapterTurn(CBaseEpisod& /*episod*/) override {
        ++mChapterTurn;
        switch (mChapter) {
            case kGreeting:
                if (e2e::GreetingOver(mClicker, mChapterTurn, seen.greeting) && mChapterTurn > 30) {
                    Next(kGate);
                } else if (mChapterTurn == 600) {
                    Fail("the greeting never ended");
                }
                break;
            case kGate:
                if (e2e::IdleIn(kWharf)) {
                    e2e::ClickAt(mClicker, kGatePoint);
                    Next(kToWarehouse);
                } else if (mChapterTurn == 1200) {
                    Fail("the wharf never became idle");
                }
                break;
            case kToWarehouse:
                if (e2e::IdleIn(kWarehouse))
                    Next(kDoor);
                else if (mChapterTurn == 1200)
                    Fail("the warehouse never opened");
                break;
            case kDoor:
                e2e::ClickAt(mClicker, kBoardDoor);
                Next(kToBoard);
                break;
            case kToBoard: {
                // The board starts a moment after the level is entered.
                auto* board = dynamic_cast<CLevel_9_MG*>(Logic->Episod->GetCurrentBack());
                if (e2e::IdleIn(kBoard) && board != nullptr && board->Board().state == 1) {
                    seen.boardEntered = true;
                    seen.panelModeOnBoard = GamePanel->GetMode();
                    mDrags = e2e::PlanChipBoardDrags(*board);
                    mBoard = board;
                    Next(kDragging);
                } else if (mChapterTurn == 1200) {
                    Fail("the board room never opened");
                }
                break;
            }
            case kDragging:
                if (mChapterTurn - 1 < static_cast<int>(mDrags.size())) {
                    const e2e::SMouseTurn& turn = mDrags[mChapterTurn - 1];
                    e2e::CScript::MoveToCentred(turn.at.x, turn.at.z);
                    if (turn.button == 'd')
                        e2e::CScript::Input()->PressButton(0);
                    else if (turn.button == 'u')
                        e2e::CScript::Input()->ReleaseButton(0);
                } else {
                    seen.boardStateAfterDrags = mBoard->Board().state;
                    seen.passedInGame = CurrentUser.PassedMiniGames;
                    Next(kBack);
                }
                break;
            case kBack:
                // The board's final action walks the player back to the warehouse.
                if (e2e::IdleIn(kWarehouse)) {
                    seen.backInWarehouse = true;
                    Next(kDone);
                    Close();
                } else if (mChapterTurn == 1200) {
                    Fail("the board never walked back to the warehouse");
                }
                break;
            case kDone:
                break;
        }
    }

    EChapter mChapter = kGreeting;
    int mChapterTurn = 0;
    std::vector<e2e::SMouseTurn> mDrags;
    const CLevel_9_MG* mBoard = nullptr;
};

TEST(ChipBoardPlayThrough, TheBoardRoomIsReachedByClicksAndSolvedByDrags) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);

    const SSeen& seen = player.seen;
    EXPECT_TRUE(seen.greeting);
    ASSERT_TRUE(seen.boardEntered);
    EXPECT_EQ(seen.panelModeOnBoard, GPM_MINIGAME);
    EXPECT_EQ(seen.boardStateAfterDrags, 4);
    EXPECT_EQ(seen.passedInGame, std::vector<std::wstring>{L"B9_MG"});
    EXPECT_TRUE(seen.backInWarehouse);
    // Stored on quitting: the finished mini-game for the extras, and the board's register.
    e2e::CSaveFolder folder(home.SaveFolder());
    const SUserInfo stored = folder.Player(L"Tess");
    EXPECT_EQ(stored.PassedMiniGames, std::vector<std::wstring>{L"B9_MG"});
    EXPECT_EQ(stored.LogicSaveInfo.GetSimpleState(L"find", L"Level_9_MG_Complete"), 1);
}

}  // namespace
