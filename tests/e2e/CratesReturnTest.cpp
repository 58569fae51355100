// The warehouse's crates left half found, played the player's way on the null backends: three
// crates found, out through the board room's door and its board solved, which walks the player
// back; three more, out by the panel's map to the wharf and in again through the harbour gate;
// the window closed there. Then the game started again with the saved profile, which comes back
// into the warehouse, where the rest are found and the warehouse walks the player out. On every
// return the panel shows the crates' list and the crates found before stay gone.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "ChipBoardDrags.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseBack.h"
#include "Levels/Level_9_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/WideText.h"

namespace {

constexpr e2e::SDesignPoint kGatePoint{1076.0f, 216.0f};
constexpr e2e::SDesignPoint kBoardDoor{640.0f, 432.0f};
// The clicks follow this order and wrap round at the end. The array's length also gives the number
// of crates, so a point added here widens the record loops and the click limit too.
constexpr e2e::SDesignPoint kCratePoints[] = {{172, 252}, {332, 292},  {512, 232}, {692, 272},
                                              {872, 242}, {1052, 282}, {232, 552}, {452, 592},
                                              {732, 572}, {952, 612}};
constexpr int kCrateCount = sizeof(kCratePoints) / sizeof(kCratePoints[0]);
const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kWarehouse = L"Back_Warehouse.xml";
const std::wstring kBoard = L"Back_9_MG.xml";

// The warehouse as the player finds it on an entry.
struct SEntry {
    // The -1 is a value to fail on: it stays if the panel was never read.
    int panelMode = -1;
    std::wstring listName;
    int linesShown = 0;
    std::wstring count;
    // Counted over the same records as foundBefore, so after three finds a correct return reads
    // foundBefore 3 and foundShown 0.
    int foundShown = 0;  // crates found before that are drawn again
    int foundBefore = 0;
};

struct SSeen {
    bool greeting = false;
    // One entry for each arrival in the warehouse, in order: three in the first run, one after the
    // restart. The test indexes them by that order.
    std::vector<SEntry> entries;
    int foundInFirstRun = 0;
    bool warehouseDone = false;
    bool walkedOut = false;
};

// Crates found so far: crate n is record n of the warehouse, done (state 3) once found.
int FoundCrates() {
    CBaseBack* back = Logic->Episod->GetCurrentBack();
    // Anywhere but the warehouse the answer is 0, because another place's records have nothing to
    // do with crates. A count of 0 can therefore also mean that the player has left.
    if (back == nullptr || back->GetName() != kWarehouse)
        return 0;
    int found = 0;
    // Record 0 is not a crate, so the loop runs from 1 to 10 inclusive and needs at least eleven
    // records.
    for (int n = 1; n <= kCrateCount; ++n)
        found += back->GetRenderObjects()[size_t(n)].State == 3 ? 1 : 0;
    return found;
}

// Takes a snapshot of the panel and the crate records. The current place is used without a null
// check, so call this only once the warehouse is known to be the current place, as each caller
// does by waiting for IdleIn(kWarehouse).
SEntry LookAtWarehouse() {
    SEntry entry;
    entry.panelMode = GamePanel->GetMode();
    entry.listName = GamePanel->GetHogListName();
    for (const SHogLine& line : GamePanel->GetHogLines())
        entry.linesShown += line.empty == 0 ? 1 : 0;
    // Without this label the count stays empty, which ExpectTheList reports as a failure.
    if (const qmxgame::CGUIBaseObject* label = GamePanel->GetChild(L"LOstalos"))
        entry.count = label->GetText();
    const std::vector<SRenderObject>& records = Logic->Episod->GetCurrentBack()->GetRenderObjects();
    for (size_t n = 1; n <= size_t(kCrateCount); ++n) {
        if (records[n].State != 3)
            continue;
        ++entry.foundBefore;
        entry.foundShown += records[n].Visible != 0 ? 1 : 0;
    }
    return entry;
}

// Two routes share these steps. The first run goes from kGreeting to kBackThroughGate, the
// restarted one from kRestarted to kOut, and both finish in kDone.
enum EStep {
    kGreeting,
    kGate,
    kToWarehouse,
    kFind,
    kBoardDoorStep,
    kToBoard,
    kDragging,
    kBackFromBoard,
    kToPanel,
    kMapButton,
    kMapOpens,
    kTravel,
    kOnWharf,
    kBackThroughGate,
    kRestarted,
    kTheRest,
    kOut,
    kDone
};

class CCratesPlayer : public e2e::CWayIntoChapter {
public:
    explicit CCratesPlayer(bool restarted) : mStep(restarted ? kRestarted : kGreeting) {}
    SSeen seen;

private:
    // Changes step and restarts the turn count. ChapterTurn adds one before its switch, so a
    // step's first turn is 1 and every turn limit below counts from the start of its own step.
    void Next(EStep step) {
        mStep = step;
        mTurn = 0;
    }
    // Clicks the crates in turn until `total` are found; true once they are.
    bool FindUpTo(int total) {
        // The count is checked before any click, so no further crate is clicked once the total is
        // reached.
        if (FoundCrates() >= total)
            return true;
        // One click every twenty turns: turn 20 gives click 0, turn 40 click 1, turn 220 click 10,
        // which wraps to the first point again. After three passes over the ten points, turn 620
        // gives click 30 and fails. Each step starts again at the first point, so points of crates
        // already found are clicked once more.
        if (mTurn % 20 == 0) {
            const int click = mTurn / 20 - 1;
            if (click >= 3 * kCrateCount)
                Fail("the crates were not found");
            else
                e2e::ClickAt(mClicker, kCratePoints[click % kCrateCount]);
        }
        return false;
    }
    void Arrived() { seen.entries.push_back(LookAtWarehouse()); }

    // Runs one turn of the current step. A step polls the game's state, acts when it is ready and
    // moves on with Next, so waiting is just returning with the step unchanged.
    void ChapterTurn(CBaseEpisod& episod) override {
        ++mTurn;
        switch (mStep) {
            case kGreeting:
                if (e2e::GreetingOver(mClicker, mTurn, seen.greeting) && mTurn > 30)
                    Next(kGate);
                else if (mTurn == 600)
                    Fail("the greeting never ended");
                break;
            case kGate:
                if (e2e::IdleIn(kWharf)) {
                    e2e::ClickAt(mClicker, kGatePoint);
                    Next(kToWarehouse);
                } else if (mTurn == 1200) {
                    Fail("the wharf never became idle");
                }
                break;
            case kToWarehouse:
                if (e2e::IdleIn(kWarehouse)) {
                    Arrived();
                    Next(kFind);
                } else if (mTurn == 1200) {
                    Fail("the warehouse never opened");
                }
                break;
            case kFind:
                // Three crates, then out by the board room's door.
                if (FindUpTo(3) && mTurn > 60 && e2e::IdleIn(kWarehouse))
                    Next(kBoardDoorStep);
                break;
            case kBoardDoorStep:
                e2e::ClickAt(mClicker, kBoardDoor);
                Next(kToBoard);
                break;
            case kToBoard: {
                auto* board = dynamic_cast<CLevel_9_MG*>(episod.GetCurrentBack());
                // The cast gives null while another level is current. The plan is made once the
                // board's state is 1 and holds its own points, so the board is not needed again
                // after this turn.
                if (e2e::IdleIn(kBoard) && board != nullptr && board->Board().state == 1) {
                    mDrags = e2e::PlanChipBoardDrags(*board);
                    Next(kDragging);
                } else if (mTurn == 1200) {
                    Fail("the board room never opened");
                }
                break;
            }
            case kDragging:
                // One planned mouse turn is played per game turn, with turn 1 taking entry 0. The
                // pointer moves before the button changes, so a press or release happens at the
                // planned spot. An unsolved board shows up in the next step, which then runs into
                // its limit.
                if (mTurn - 1 < static_cast<int>(mDrags.size())) {
                    const e2e::SMouseTurn& turn = mDrags[size_t(mTurn - 1)];
                    e2e::CScript::MoveToCentred(turn.at.x, turn.at.z);
                    if (turn.button == 'd')
                        e2e::CScript::Input()->PressButton(0);
                    else if (turn.button == 'u')
                        e2e::CScript::Input()->ReleaseButton(0);
                } else {
                    Next(kBackFromBoard);
                }
                break;
            case kBackFromBoard:
                if (e2e::IdleIn(kWarehouse)) {
                    Arrived();
                    Next(kToPanel);
                } else if (mTurn == 1200) {
                    Fail("the board never walked back to the warehouse");
                }
                break;
            case kToPanel:
                // Three more, then out by the map.
                if (FindUpTo(6) && mTurn > 60 && e2e::IdleIn(kWarehouse)) {
                    e2e::MoveBelowPanelButton(L"BMap");
                    Next(kMapButton);
                }
                break;
            case kMapButton:
                // The pointer has been below the button since the last step; the click comes on
                // the sixtieth turn.
                if (mTurn == 60) {
                    mClicker.Click(*GamePanel->GetChild(L"BMap"));
                    Next(kMapOpens);
                }
                break;
            case kMapOpens:
                // The first map explains itself: a click takes its hint away.
                if (episod.Mode == EM_Map && HintMenu->IsShown() == 0 && mTurn > 60) {
                    Next(kTravel);
                } else if (episod.Mode == EM_Map && mTurn % 30 == 0) {
                    e2e::ClickAt(mClicker, {900.0f, 650.0f});
                } else if (mTurn == 600) {
                    Fail("the map never opened");
                }
                break;
            case kTravel:
                e2e::ClickAt(mClicker, e2e::MapMark(L"Back_Wharf"));
                Next(kOnWharf);
                break;
            case kOnWharf:
                if (e2e::IdleIn(kWharf)) {
                    e2e::ClickAt(mClicker, kGatePoint);
                    Next(kBackThroughGate);
                } else if (mTurn == 1200) {
                    Fail("the map never travelled to the wharf");
                }
                break;
            case kBackThroughGate:
                if (e2e::IdleIn(kWarehouse)) {
                    // The snapshot and the count are taken before Close, while the warehouse is
                    // still the current place. With kDone set first, any turn that still follows
                    // does nothing.
                    Arrived();
                    seen.foundInFirstRun = FoundCrates();
                    Next(kDone);
                    Close();
                } else if (mTurn == 1200) {
                    Fail("the gate never led back to the warehouse");
                }
                break;
            case kRestarted:
                // The saved game comes back where it was left.
                if (e2e::IdleIn(kWarehouse) && mTurn > 30) {
                    Arrived();
                    Next(kTheRest);
                } else if (mTurn == 1200) {
                    Fail("the saved game never came back into the warehouse");
                }
                break;
            case kTheRest:
                // The end is read from the player's profile, not from the crates, since
                // FoundCrates drops to 0 once the warehouse is left. FindUpTo's result is ignored:
                // it stops clicking at ten, and this step goes on waiting for the profile.
                if (CurrentUser.LogicSaveInfo.IsEndDone(kWarehouse)) {
                    seen.warehouseDone = true;
                    Next(kOut);
                } else {
                    FindUpTo(kCrateCount);
                }
                break;
            case kOut:
                if (e2e::IdleIn(kWharf)) {
                    seen.walkedOut = true;
                    Next(kDone);
                    Close();
                } else if (mTurn == 1200) {
                    Fail("the warehouse never walked the player out");
                }
                break;
            case kDone:
                break;
        }
    }

    EStep mStep;
    int mTurn = 0;
    std::vector<e2e::SMouseTurn> mDrags;
};

void ExpectTheList(const SEntry& entry, int found, const char* where) {
    // The same checks run for four entries, so the trace names the one that failed.
    SCOPED_TRACE(where);
    EXPECT_EQ(entry.panelMode, GPM_HOG);
    EXPECT_EQ(entry.listName, L"crates");
    EXPECT_GT(entry.linesShown, 0);
    // "Names left to find:" with its number.
    ASSERT_FALSE(entry.count.empty());
    // The assertion above returns early on an empty text, because back() must not be called on
    // one.
    EXPECT_TRUE(std::iswdigit(entry.count.back())) << qmxcore::ToUtf8(entry.count);
    EXPECT_EQ(entry.foundBefore, found);
    EXPECT_EQ(entry.foundShown, 0);
}

TEST(CratesReturn, CratesLeftBehindAreFoundAfterTheBoardRoomTheMapAndARestart) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CCratesPlayer first(false);
    EXPECT_EQ(e2e::PlayUntilClosed(first), 0);
    // Fatal, because the lines below index all three entries.
    ASSERT_EQ(first.seen.entries.size(), 3u);
    ExpectTheList(first.seen.entries[0], 0, "first entry");
    ExpectTheList(first.seen.entries[1], 3, "back from the board room");
    ExpectTheList(first.seen.entries[2], 6, "back by the map and the gate");
    EXPECT_EQ(first.seen.foundInFirstRun, 6);

    // The same home folder is used with no new PreparePlayer, so this run starts from the profile
    // the first one left. Preparing the player again would replace the six crates already found.
    CCratesPlayer second(true);
    EXPECT_EQ(e2e::PlayUntilClosed(second), 0);
    ASSERT_EQ(second.seen.entries.size(), 1u);
    ExpectTheList(second.seen.entries[0], 6, "after the restart");
    EXPECT_TRUE(second.seen.warehouseDone);
    EXPECT_TRUE(second.seen.walkedOut);
    // Read from the save folder after the window has closed, so it checks what was stored and not
    // only the game's memory.
    const SUserInfo stored = e2e::CSaveFolder(home.SaveFolder()).Player(L"Tess");
    EXPECT_TRUE(stored.LogicSaveInfo.IsEndDone(kWarehouse));
}

}  // namespace
