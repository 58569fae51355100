// The boathouse off the wharf played the player's way on the null backends: the menus into
// the first chapter, the harbour master's greeting clicked through, the boathouse's door on
// the quay, then each thing of the panel's hidden-object row taken onto the cursor and put on
// its place by the dinghy; the reward's pop-up closed and the coins landed in the strip, the
// door back to the wharf and in again, the window closed. Each turn of the main loop the script
// looks at the screen and moves, presses or releases the scripted mouse; nothing else is driven
// from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxgame/GUIBaseObject.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kBoathouse = L"Back_Boathouse.xml";
// The places' pictures: a glow shown while the pointer is on a place that takes a thing.
constexpr const wchar_t* kPlaceGlows[] = {L"S_oar_rack", L"S_hook_peg", L"S_dinghy"};

// The row's things in their order, and where their places are in the boathouse.
struct SStowage {
    const wchar_t* item;
    e2e::SDesignPoint place;
};
constexpr SStowage kStowage[] = {
    {L"oar", {240.0f, 320.0f}},
    {L"boat_hook", {630.0f, 260.0f}},
    {L"bailer", {920.0f, 520.0f}},
};
constexpr int kRowLength = sizeof(kStowage) / sizeof(kStowage[0]);
constexpr e2e::SDesignPoint kBoathousePortal{223.0f, 625.0f};
constexpr e2e::SDesignPoint kBoathouseDoor{1082.0f, 200.0f};

// One thing of the row as the script saw it.
struct SRowSeen {
    bool smallPicture = false;
    int stateOnEntry = -1;
    std::wstring onCursor;
    int taskAfterUse = -1;
    int rowStateAfterUse = -1;
    bool placeGlowsAfterUse = true;  // the place's hover glow still drawn once it is stowed
    bool cursorEmptyAfterUse = false;
};

struct SSeen {
    bool greeting = false;
    bool boathouseEntered = false;
    int modeInBoathouse = -1;
    int rowCount = -1;
    std::wstring countOnEntry;
    SRowSeen row[kRowLength];
    std::wstring countAtEnd;
    std::wstring popUpItem;
    int coinsInInventory = -1;
    int modeAfterReward = -1;
    int coinsInStrip = -1;
    bool backOnWharf = false;
    int modeOnWharf = -1;
    // The second visit.
    bool revisited = false;
    int modeOnRevisit = -1;
    int rowCountOnRevisit = -1;
    bool panelClosedOnRevisit = false;
    std::vector<bool> stowedShownOnRevisit;
    std::vector<int> placesClickableOnRevisit;
    std::vector<bool> placesGlowOnRevisit;
    bool closed = false;
};

enum EChapter {
    kGreeting,
    kToBoathouse,
    kInBoathouse,
    kSlidePanel,
    kTakeItem,
    kUseItem,
    kReward,
    kCoinsLand,
    kLeave,
    kRevisit,
    kRevisitRest,
    kDone,
};

int InventoryCount(const std::wstring& item) {
    for (const SInventoryItem& entry : CurrentUser.Inventory) {
        if (entry.Name == item) {
            return entry.Count;
        }
    }
    return 0;
}

std::wstring LabelText(const wchar_t* name) {
    const qmxgame::CGUIBaseObject* label = GamePanel->GetChild(name);
    return label != nullptr ? label->GetText() : L"(none)";
}

class CPlayer : public e2e::CWayIntoChapter {
public:
    SSeen seen;

private:
    void Next(EChapter chapter) {
        mChapter = chapter;
        mChapterTurn = 0;
    }
    const SPanelItem* RowItem(const std::wstring& name) const {
        for (int i = 0; i < GamePanel->GetHogItemCount(); ++i) {
            if (GamePanel->GetHogItem(i).name == name) {
                return &GamePanel->GetHogItem(i);
            }
        }
        return nullptr;
    }

    void ChapterTurn(CBaseEpisod& /*episod*/) override {
        ++mChapterTurn;
        SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        switch (mChapter) {
            case kGreeting:
                if (e2e::GreetingOver(mClicker, mChapterTurn, seen.greeting) &&
                    e2e::IdleIn(kWharf)) {
                    // The boathouse's door at the quay's end, beside the chapter's way.
                    e2e::ClickAt(mClicker, kBoathousePortal);
                    Next(kToBoathouse);
                } else if (mChapterTurn == 600) {
                    Fail("the greeting never ended");
                }
                break;
            case kToBoathouse:
                if (e2e::IdleIn(kBoathouse)) {
                    seen.boathouseEntered = true;
                    seen.modeInBoathouse = GamePanel->GetMode();
                    seen.rowCount = GamePanel->GetHogItemCount();
                    seen.countOnEntry = LabelText(L"LOstalosUse");
                    for (int i = 0; i < kRowLength; ++i) {
                        if (const SPanelItem* item = RowItem(kStowage[i].item)) {
                            seen.row[i].smallPicture = item->smallModel != nullptr;
                            seen.row[i].stateOnEntry = item->state;
                        }
                    }
                    Next(kInBoathouse);
                } else if (mChapterTurn == 1200) {
                    Fail("the boathouse never opened");
                }
                break;
            case kInBoathouse:
                if (mItem == kRowLength) {
                    seen.countAtEnd = LabelText(L"LOstalosUse");
                    Next(kReward);
                } else if (e2e::IdleIn(kBoathouse)) {
                    Next(kSlidePanel);
                } else if (mChapterTurn == 600) {
                    Fail("the boathouse never became idle");
                }
                break;
            case kSlidePanel:
                // Down to the panel's edge: the row slides up.
                if (mChapterTurn == 1) {
                    if (const SPanelItem* item = RowItem(kStowage[mItem].item)) {
                        e2e::CScript::MoveToCentred(item->slot.x, -470.0f);
                    }
                }
                if (mChapterTurn == 60) {
                    Next(kTakeItem);
                }
                break;
            case kTakeItem:
                if (mChapterTurn == 1) {
                    if (const SPanelItem* item = RowItem(kStowage[mItem].item)) {
                        e2e::CScript::MoveToCentred(item->slot.x,
                                                    item->slot.z + GamePanel->GetSlidePosition());
                        mClicker.ClickHere();
                    }
                }
                if (mChapterTurn == 10) {
                    seen.row[mItem].onCursor = GamePanel->GetCursorItemName();
                    e2e::ClickAt(mClicker, kStowage[mItem].place);
                    Next(kUseItem);
                }
                break;
            case kUseItem:
                // The used thing sinks out of the row for a third of a second.
                if (mChapterTurn == 30) {
                    SRowSeen& row = seen.row[mItem];
                    row.taskAfterUse = store.GetSimpleState(L"hpush", kStowage[mItem].item);
                    if (const SPanelItem* item = RowItem(kStowage[mItem].item)) {
                        row.rowStateAfterUse = item->state;
                    }
                    row.cursorEmptyAfterUse = GamePanel->IsCursorEmpty();
                    row.placeGlowsAfterUse =
                        Logic->Episod->GetCurrentBack()->IsObjVisible(kPlaceGlows[mItem]);
                    ++mItem;
                    Next(kInBoathouse);
                }
                break;
            case kReward:
                // With all three stowed the coins are handed through the pop-up; a click
                // once it has opened sends them to the inventory.
                if (seen.popUpItem.empty() && GamePanel->GetPredmetMenu()->GetVisible() &&
                    GamePanel->GetPredmetMenu()->GetState() == CPredmetMenu::kShown) {
                    seen.popUpItem = GamePanel->GetPredmetMenu()->GetPredmetName();
                    e2e::CScript::MoveToDesign(640.0f, 480.0f);
                    mClicker.ClickHere();
                } else if (!seen.popUpItem.empty() && e2e::IdleIn(kBoathouse)) {
                    seen.coinsInInventory = InventoryCount(L"copper_coin");
                    seen.modeAfterReward = GamePanel->GetMode();
                    Next(kCoinsLand);
                } else if (mChapterTurn == 600) {
                    Fail("the reward never came");
                }
                break;
            case kCoinsLand:
                // The coins fly from the pop-up into the strip for a second.
                if (mChapterTurn == 90) {
                    for (int i = 0; i < GamePanel->GetInventoryCount(); ++i) {
                        if (GamePanel->GetInventoryItem(i).name == L"copper_coin") {
                            seen.coinsInStrip = GamePanel->GetInventoryItem(i).state;
                        }
                    }
                    e2e::ClickAt(mClicker, kBoathouseDoor);
                    Next(kLeave);
                }
                break;
            case kLeave:
                if (e2e::IdleIn(kWharf)) {
                    seen.backOnWharf = true;
                    seen.modeOnWharf = GamePanel->GetMode();
                    e2e::ClickAt(mClicker, kBoathousePortal);
                    Next(kRevisit);
                } else if (mChapterTurn == 1200) {
                    Fail("the boathouse's door never led back to the wharf");
                }
                break;
            case kRevisit:
                // Everything was stowed: the panel shows the inventory, not an empty row, and
                // the places keep their things.
                if (e2e::IdleIn(kBoathouse)) {
                    seen.revisited = true;
                    CBaseBack* back = Logic->Episod->GetCurrentBack();
                    seen.modeOnRevisit = GamePanel->GetMode();
                    seen.rowCountOnRevisit = GamePanel->GetHogItemCount();
                    for (const wchar_t* stowed :
                         {L"S_oar_stowed", L"S_boat_hook_stowed", L"S_bailer_stowed"}) {
                        seen.stowedShownOnRevisit.push_back(back->IsObjVisible(stowed));
                    }
                    for (const wchar_t* place : kPlaceGlows) {
                        const int index = back->FindObjectIndex(place);
                        seen.placesClickableOnRevisit.push_back(
                            index >= 0 ? back->GetRenderObjects()[index].Clickable : -1);
                        seen.placesGlowOnRevisit.push_back(back->IsObjVisible(place));
                    }
                    Next(kRevisitRest);
                } else if (mChapterTurn == 1200) {
                    Fail("the boathouse never opened again");
                }
                break;
            case kRevisitRest:
                // With the pointer up in the scene the panel slides shut, as over any scene.
                if (mChapterTurn == 90) {
                    seen.panelClosedOnRevisit =
                        GamePanel->GetSlidePosition() <= GamePanel->GetBottom() - 89.0f;
                    Next(kDone);
                }
                break;
            case kDone:
                seen.closed = true;
                Close();
                break;
        }
    }

    EChapter mChapter = kGreeting;
    int mChapterTurn = 0;
    int mItem = 0;
};

}  // namespace

TEST(BoathouseRow, EachThingOfTheRowGoesFromThePanelToItsPlaceByClicks) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CPlayer player;
    ASSERT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;

    EXPECT_TRUE(seen.greeting);
    ASSERT_TRUE(seen.boathouseEntered);
    // The panel shows the row of three, each with its small picture, none done yet.
    EXPECT_EQ(seen.modeInBoathouse, GPM_HPUSH);
    EXPECT_EQ(seen.rowCount, kRowLength);
    EXPECT_EQ(seen.countOnEntry, L"Items left: 3");
    for (int i = 0; i < kRowLength; ++i) {
        SCOPED_TRACE(testing::Message() << "row item " << i);
        const SRowSeen& row = seen.row[i];
        EXPECT_TRUE(row.smallPicture);
        EXPECT_EQ(row.stateOnEntry, 1);
        // Taken from the row by a click, put on its place by the next: the task is done,
        // the row's record stays as done and the cursor is empty again.
        EXPECT_EQ(row.onCursor, kStowage[i].item);
        EXPECT_EQ(row.taskAfterUse, 3);
        EXPECT_EQ(row.rowStateAfterUse, 3);
        EXPECT_FALSE(row.placeGlowsAfterUse) << "a stowed place glows as if it took a click";
        EXPECT_TRUE(row.cursorEmptyAfterUse);
    }
    EXPECT_EQ(seen.countAtEnd, L"Items left: 0");
    // The reward: three copper coins through the pop-up, into the inventory.
    EXPECT_EQ(seen.popUpItem, L"copper_coin");
    EXPECT_EQ(seen.coinsInInventory, 3);
    // The row's work done, the panel shows the inventory again and the coins land in it.
    EXPECT_EQ(seen.modeAfterReward, GPM_PUSH);
    EXPECT_EQ(seen.coinsInStrip, 1);
    // Back on the wharf the panel shows the inventory again.
    EXPECT_TRUE(seen.backOnWharf);
    EXPECT_EQ(seen.modeOnWharf, GPM_PUSH);
    // Back in the boathouse with the row done: the panel shows the inventory, as after any
    // finished search, not an empty row held open, and the three stay on their places, which
    // take no more clicks.
    EXPECT_TRUE(seen.revisited);
    EXPECT_EQ(seen.modeOnRevisit, GPM_PUSH);
    EXPECT_EQ(seen.rowCountOnRevisit, 0);
    EXPECT_TRUE(seen.panelClosedOnRevisit);
    EXPECT_EQ(seen.stowedShownOnRevisit, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(seen.placesClickableOnRevisit, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(seen.placesGlowOnRevisit, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(seen.closed);

    // What the profile on disk keeps of the visit.
    e2e::CSaveFolder folder(home.SaveFolder());
    const SUserInfo stored = folder.Player(L"Tess");
    for (const SStowage& stowage : kStowage) {
        EXPECT_EQ(stored.LogicSaveInfo.GetSimpleState(L"hpush", stowage.item), 3)
            << testing::PrintToString(std::wstring(stowage.item));
    }
}
