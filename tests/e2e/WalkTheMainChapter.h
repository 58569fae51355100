#pragma once
// The main chapter played the player's way from the first logo, for a test that prepares the
// player or for a longer run that hands on after it: the clicked logos, the start screen and the
// intro video clicked away, "B_play", the play menu's main story, the step engine's fade, the
// intro cut-scene skipped by its button, the first scenes lesson by lesson, then on the wharf
// by clicks (the greeting, the key, its pop-up, the key from the panel's strip onto the cursor,
// the door, the boathouse's row stowed, the keeper's cottage through its back door with its
// four keys found, the harbour gate to the warehouse, the customs house behind its side door
// with its notes read and its six puzzles solved, the tavern behind its back door with its
// four games played, the warehouse's ten crates (left once by the map half done), the
// chandler's shop off the quay with its four puzzles solved, the sea cave down the wharf's
// steps with its three puzzles solved, the rock pools down the boathouse's slipway with their
// four games played, the lighthouse path up to the lamp room, its lift ridden up to the
// gallery and down to the cellar and back, where the lamp room waits for the board room's chips:
// the hint followed to the board room off the warehouse, its board skipped, and the hint
// followed back to the lamp room; its end cut-scene and its scroll), then either the script's
// end in the chapter or the main story's end back in the main menu. A longer run adds the
// wharf's net shed and the cabinet beside the crates, solved by its buttons. Each turn of the main
// loop the script looks at the screen and moves, presses or releases the scripted mouse; nothing
// else is driven from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "AppGlobals.h"
#include "ClosingWords.h"
#include "EngineGlobals.h"
#include "FollowTheHint.h"
#include "Game.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Interface/WinMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlaceEffects.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "PlayerScript.h"
#include "StowTheBoat.h"
#include "TopTextsRead.h"
#include "WalkTheBoardRoom.h"
#include "WalkTheCabinet.h"
#include "WalkTheChandlery.h"
#include "WalkTheChapel.h"
#include "WalkTheCottage.h"
#include "WalkTheCustomsHouse.h"
#include "WalkTheHarbourMasterHouse.h"
#include "WalkTheLift.h"
#include "WalkTheNetLoft.h"
#include "WalkTheNetShed.h"
#include "WalkTheRockPools.h"
#include "WalkTheSeaCave.h"
#include "WalkTheTavern.h"
#include "WayIntoChapter.h"
#include "qmxcore/WideText.h"
#include "qmxgame/DialogManager.h"

namespace e2e::mainchapter {

// What the script saw on its way.
struct SMainChapterSeen {
    std::vector<int> screens;
    int logoClicks = 0;
    int firstIntroTurn = -1;
    int menuTurn = -1;
    std::wstring playerAtMenu;
    int gamePartAfterB1 = -1;
    float fadeAtStart = -1.0f;
    bool fadeSeen = false;
    bool rolikOnScreen = false;
    bool skipClicked = false;
    int rolikTurns = 0;
    std::wstring chapterBack;
    std::wstring stepInChapter;
    bool greeting = false;
    int keyFound = -1;
    bool keyInStrip = false;
    std::wstring cursorItem;
    int doorUsed = -1;
    bool wharfDone = false;
    bool boatStowed = false;
    int warehouseCrates = -1;
    CWalkTheHouse::SSeen house;
    CWalkTheChandlery::SSeen shop;
    CWalkTheTavern::SSeen tavern;
    CWalkTheLift::SSeen lift;
    CWalkTheSeaCave::SSeen cave;
    CWalkTheCottage::SSeen cottage;
    CWalkTheNetLoft::SSeen loft;
    CWalkTheRockPools::SSeen pools;
    CWalkTheChapel::SSeen chapel;
    CWalkTheHarbourMasterHouse::SSeen harbour;
    CWalkTheNetShed::SSeen shed;
    CWalkTheBoardRoom::SSeen board;
    // Back from the lift, the lamp room came to rest without its end: the chips were left.
    bool lampRoomWaitedForTheBoard = false;
    std::vector<std::wstring> hopsToBoardRoom;  // where the hint led, hop by hop
    std::vector<std::wstring> hopsToLampRoom;
    CWalkTheCabinet::SSeen cabinet;
    int foundWhenLeft = -1;
    int panelModeOnReturn = -1;
    std::wstring listOnReturn;
    bool warehouseDone = false;
    int gateAfterWarehouse = -1;
    bool lampRoomEntered = false;
    bool lampRoomSeen = false;
    std::wstring lampRoomTip;   // the top tip shown as the end cut-scene gave the room back
    bool greatLampLit = false;  // the great lamp drawn lit as the room came back
    bool backInMenu = false;
    int bonusOpenedInMenu = -1;
    SUserInfo storedOnArrival;  // the profile file as the main menu came back
    // The extras' replays the stored profile left locked at the story's end.
    std::vector<std::wstring> replaysLocked;
    bool winMenuOnArrival = false;
    int lastStep = -1;
    CPlaceEffects effects;  // the places' effects, asked while the player stood in them
    CTopTextsRead words;    // the panel's top texts read on the way, with their scenes
};

enum EMainChapter {
    kGreeting,
    kNetShed,
    kKey,
    kPopUp,
    kToStrip,
    kTakeKey,
    kDoor,
    kBoathouse,
    kCottage,
    kGate,
    kToWarehouse,
    kCustomsHouse,
    kTavern,
    kBoardRoom,
    kCabinet,
    kCrates,
    kMapButton,
    kMapOpens,
    kOnWharf,
    kBackInWarehouse,
    kBackToWharf,
    kChandlery,
    kLift,
    kHintToBoardRoom,
    kHintToLampRoom,
    kSeaCave,
    kNetLoft,
    kRockPools,
    kChapel,
    kHarbourHouse,
    kToTheEnd,
    kScroll,
    kDone
};

// Design points of the chapter's click meshes.
inline constexpr SDesignPoint kGatePoint{1076.0f, 216.0f};
inline constexpr SDesignPoint kLampRoomScroll{1024.0f, 624.0f};
inline constexpr SDesignPoint kCratePoints[] = {{172, 252}, {332, 292},  {512, 232}, {692, 272},
                                                {872, 242}, {1052, 282}, {232, 552}, {452, 592},
                                                {732, 572}, {952, 612}};
inline const std::wstring kWharf = L"Back_Wharf.xml";
inline const std::wstring kWarehouse = L"Back_Warehouse.xml";
inline const std::wstring kLampRoom = L"Back_LampRoom.xml";

// Where the player closes the window.
enum EClose {
    kWithTheKeyOnTheCursor,  // in the middle of the chapter
    kBackInTheMainMenu,      // after the main story's end
};

// The way from the first logo: the menus, the cut-scene, the chapter by clicks. The chapter's
// script: the harbour master's greeting clicked through, the key found, its pop-up closed, the
// key taken from the panel's strip onto the cursor, the door used, the harbour gate, the
// warehouse's crates, the walk back and the lighthouse path.
class CMainChapterPlayer : public CWayIntoChapter {
public:
    CMainChapterPlayer(EClose close, std::wstring saveFolder, std::wstring player = L"Tess")
        : mClose(close), mSaveFolder(std::move(saveFolder)), mPlayer(std::move(player)) {}

    void Turn(int turn) {
        if (seen.screens.empty() || seen.screens.back() != ScreenState) {
            seen.screens.push_back(ScreenState);
        }
        if (!mClicker.Busy()) {
            if (ScreenState == kScreenLoading) {
                // The way clicks each logo.
                ++seen.logoClicks;
            } else if (ScreenState == kScreenMainMenuAfterLoading) {
                if (seen.firstIntroTurn < 0) {
                    seen.firstIntroTurn = turn;
                }
            } else if (ScreenState == kScreenMainMenu && seen.menuTurn < 0) {
                seen.menuTurn = turn;
                seen.playerAtMenu = CurrentUser.Name;
            }
        }
        CWayIntoChapter::Turn(turn);
        seen.rolikTurns = RolikTurns();
        seen.skipClicked = SkipClicked();
    }

    SMainChapterSeen seen;
    // A longer run's extra places: the wharf's net shed and the cabinet beside the warehouse's
    // crates.
    bool withNetShed = false;
    bool withCabinet = false;

    // Nothing to watch while a mini-game's skip button or the hint recharges: the clock may run
    // fast.
    bool WaitingForSkip() const {
        return mCottage.WaitingForSkip() || mBoard.WaitingForSkip() ||
               ((mChapter == kHintToBoardRoom || mChapter == kHintToLampRoom) &&
                mFollow.WaitingForHint());
    }

private:
    void Next(EMainChapter chapter) {
        mChapter = chapter;
        mChapterTurn = 0;
    }
    const SPanelItem* StripKey() const {
        for (int i = 0; i < GamePanel->GetInventoryCount(); ++i) {
            if (GamePanel->GetInventoryItem(i).name == L"brass_key") {
                return &GamePanel->GetInventoryItem(i);
            }
        }
        return nullptr;
    }

    void OnStoryTurn() override {
        if (seen.gamePartAfterB1 < 0) {
            seen.gamePartAfterB1 = CurrentUser.GamePart;
        }
        if ((mChapter == kToTheEnd || mChapter == kScroll) && ScreenState == kScreenMainMenu) {
            // The main story's end brought the main menu back.
            seen.backInMenu = true;
            seen.bonusOpenedInMenu = CurrentUser.BonusOpened;
            seen.winMenuOnArrival = WinMenu->GetVisible() != 0;
            CUserList list;
            list.SetSaveFolder(mSaveFolder);
            list.Reload();
            list.FindByName(mPlayer, seen.storedOnArrival);
            seen.replaysLocked.clear();
            for (const auto& [number, name] : ExtrasMenuExt->GetMinigameNames())
                if (!seen.storedOnArrival.HasMiniGame(name))
                    seen.replaysLocked.push_back(name);
            Close();
            return;
        }
        if (ScreenState != kScreenGame || Logic == nullptr) {
            return;
        }
        if (Logic->State == LS_Starting) {
            seen.fadeSeen = seen.fadeSeen || Logic->FaderAlpha > 0.5f;
            if (seen.fadeAtStart < 0.0f) {
                seen.fadeAtStart = Logic->FaderAlpha;
            }
        } else if (Logic->State == LS_Rolik && Logic->Rolik != nullptr) {
            seen.rolikOnScreen = seen.rolikOnScreen || RolikInterfaceMenu->GetVisible();
        }
    }

    void ChapterTurn(CBaseEpisod& episod) override {
        seen.effects.Look();
        seen.words.Look();
        CBaseBack* back = episod.GetCurrentBack();
        if (back != nullptr && seen.chapterBack.empty()) {
            seen.chapterBack = back->GetName();
        }
        seen.stepInChapter = CurrentUser.StepName;
        seen.lastStep = mChapter;
        ++mChapterTurn;
        SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        switch (mChapter) {
            case kGreeting:
                if (GreetingOver(mClicker, mChapterTurn, seen.greeting) && mChapterTurn > 30) {
                    Next(withNetShed ? kNetShed : kKey);
                } else if (mChapterTurn == 600) {
                    Fail("the greeting never ended");
                }
                break;
            case kNetShed:
                // The shed's close-up, its net lifted and its oil can found.
                if (const char* failure = nullptr; mShed.Turn(mClicker, failure)) {
                    seen.shed = mShed.seen;
                    Next(kKey);
                } else if (failure != nullptr) {
                    seen.shed = mShed.seen;
                    Fail(failure);
                }
                break;
            case kKey:
                CScript::MoveToDesign(452.0f, 632.0f);
                mClicker.ClickHere();
                Next(kPopUp);
                break;
            case kPopUp:
                if (mChapterTurn == 3) {
                    seen.keyFound = store.GetSimpleState(L"find", L"brass_key");
                }
                // The pop-up takes a click once it has opened, then the key flies to the strip.
                if (mChapterTurn == 60) {
                    mClicker.ClickHere();
                }
                if (mChapterTurn == 120) {
                    Next(kToStrip);
                }
                break;
            case kToStrip:
                if (const SPanelItem* key = StripKey()) {
                    seen.keyInStrip = true;
                    // Down to the panel's edge: the strip slides up.
                    CScript::MoveToCentred(key->slot.x, -470.0f);
                }
                Next(kTakeKey);
                break;
            case kTakeKey:
                if (mChapterTurn == 60) {
                    if (const SPanelItem* key = StripKey()) {
                        CScript::MoveToCentred(key->slot.x,
                                               key->slot.z + GamePanel->GetSlidePosition());
                        mClicker.ClickHere();
                    }
                }
                if (mChapterTurn == 70) {
                    seen.cursorItem = GamePanel->GetCursorItemName();
                    if (mClose == kWithTheKeyOnTheCursor) {
                        Close();
                    } else {
                        Next(kDoor);
                    }
                }
                break;
            case kDoor:
                if (mChapterTurn == 1) {
                    CScript::MoveToDesign(980.0f, 420.0f);
                    mClicker.ClickHere();
                }
                if (mChapterTurn == 10) {
                    seen.doorUsed = store.GetSimpleState(L"push", L"brass_key");
                    Next(kBoathouse);
                }
                break;
            case kBoathouse:
                // The wharf's work done, the boathouse's row at the quay's end.
                if (mChapterTurn == 1 && !(store.IsEndDone(kWharf) && IdleIn(kWharf))) {
                    mChapterTurn = 0;
                    if (++mWaited == 1200)
                        Fail("the wharf never became idle after the door");
                } else if (const char* failure = nullptr; mBoat.Turn(mClicker, failure)) {
                    seen.boatStowed = store.IsEndDone(L"Back_Boathouse.xml");
                    Next(kCottage);
                } else if (failure != nullptr) {
                    Fail(failure);
                }
                break;
            case kCottage:
                // Back into the boathouse and through its back door: the keeper's cottage's
                // four keys' work, and out to the wharf again.
                if (const char* failure = nullptr; mCottage.Turn(mClicker, failure)) {
                    seen.cottage = mCottage.seen;
                    Next(kGate);
                } else if (failure != nullptr) {
                    seen.cottage = mCottage.seen;
                    Fail(failure);
                }
                break;
            case kGate:
                // The wharf's work is done by its delayed End; the gate opens once idle.
                if (store.IsEndDone(kWharf) && IdleIn(kWharf)) {
                    seen.wharfDone = true;
                    ClickAt(mClicker, kGatePoint);
                    Next(kToWarehouse);
                } else if (mChapterTurn == 1200) {
                    Fail("the wharf never became idle after the door");
                }
                break;
            case kToWarehouse:
                // The crates to find, once the warehouse has opened them; those beyond the
                // panel's lines wait for one, so the task's pieces are counted.
                if (SComplexSaveInfo* crates = nullptr;
                    store.FindComplex(L"hog", L"crates", crates)) {
                    seen.warehouseCrates = static_cast<int>(crates->Kusoks.size());
                }
                if (IdleIn(kWarehouse)) {
                    Next(kCustomsHouse);
                } else if (mChapterTurn == 1200) {
                    Fail("the warehouse never opened");
                }
                break;
            case kCustomsHouse:
                // The side door, the house's six puzzles, and back among the crates.
                if (const char* failure = nullptr; mHouse.Turn(mClicker, failure)) {
                    seen.house = mHouse.seen;
                    if (IdleIn(kWarehouse))
                        Next(kTavern);
                } else if (failure != nullptr) {
                    seen.house = mHouse.seen;
                    Fail(failure);
                }
                break;
            case kTavern:
                // The back door, the tavern's four games, and back among the crates.
                if (const char* failure = nullptr; mTavern.Turn(mClicker, failure)) {
                    seen.tavern = mTavern.seen;
                    if (IdleIn(kWarehouse))
                        Next(withCabinet ? kCabinet : kCrates);
                } else if (failure != nullptr) {
                    seen.tavern = mTavern.seen;
                    Fail(failure);
                }
                break;
            case kBoardRoom:
                // The board skipped, and back in the warehouse.
                if (const char* failure = nullptr; mBoard.Turn(mClicker, failure)) {
                    seen.board = mBoard.seen;
                    if (IdleIn(kWarehouse))
                        Next(kHintToLampRoom);
                } else if (failure != nullptr) {
                    seen.board = mBoard.seen;
                    Fail(failure);
                }
                break;
            case kCabinet:
                // The cabinet beside the crates solved by its buttons; it closes by itself.
                if (const char* failure = nullptr; mCabinet.Turn(mClicker, failure)) {
                    seen.cabinet = mCabinet.seen;
                    if (IdleIn(kWarehouse))
                        Next(kCrates);
                } else if (failure != nullptr) {
                    seen.cabinet = mCabinet.seen;
                    Fail(failure);
                }
                break;
            case kCrates: {
                // A crate waiting for a line of the list is found once one is free, so the
                // clicks go round the crates until the warehouse is done; once, with three
                // found, the player leaves by the map and comes back through the gate.
                constexpr int kTurnsPerCrate = 20;
                constexpr int kCrateCount = sizeof(kCratePoints) / sizeof(kCratePoints[0]);
                if (store.IsEndDone(kWarehouse)) {
                    seen.warehouseDone = true;
                    Next(kBackToWharf);
                } else if (seen.foundWhenLeft < 0 && FoundCrates() >= 3 && IdleIn(kWarehouse)) {
                    seen.foundWhenLeft = FoundCrates();
                    MoveBelowPanelButton(L"BMap");
                    Next(kMapButton);
                } else if (mChapterTurn % kTurnsPerCrate == 0) {
                    const int click = mChapterTurn / kTurnsPerCrate - 1;
                    if (click >= 3 * kCrateCount) {
                        Fail("the warehouse's crates were never all found");
                    } else {
                        ClickAt(mClicker, kCratePoints[click % kCrateCount]);
                    }
                }
                break;
            }
            case kMapButton:
                if (mChapterTurn == 60) {
                    mClicker.Click(*GamePanel->GetChild(L"BMap"));
                    Next(kMapOpens);
                }
                break;
            case kMapOpens:
                // The first map explains itself: a click on its empty sea takes the hint away.
                if (episod.Mode == EM_Map && HintMenu->IsShown() == 0 && mChapterTurn > 60) {
                    ClickAt(mClicker, MapMark(L"Back_Wharf"));
                    Next(kOnWharf);
                } else if (episod.Mode == EM_Map && mChapterTurn % 30 == 0) {
                    ClickAt(mClicker, {900.0f, 650.0f});
                } else if (mChapterTurn == 600) {
                    Fail("the map never opened");
                }
                break;
            case kOnWharf:
                if (IdleIn(kWharf)) {
                    ClickAt(mClicker, kGatePoint);
                    Next(kBackInWarehouse);
                } else if (mChapterTurn == 1200) {
                    Fail("the map never travelled to the wharf");
                }
                break;
            case kBackInWarehouse:
                if (IdleIn(kWarehouse)) {
                    seen.panelModeOnReturn = GamePanel->GetMode();
                    seen.listOnReturn = GamePanel->GetHogListName();
                    Next(kCrates);
                } else if (mChapterTurn == 1200) {
                    Fail("the gate never led back to the warehouse");
                }
                break;
            case kBackToWharf:
                // The warehouse walks back to the wharf, which says the crates are found; up
                // the lighthouse path from there.
                if (IdleIn(kWharf) && ++mWharfIdleTurns > 30 && seen.words.Heard()) {
                    seen.gateAfterWarehouse = store.GetSimpleState(L"portal", L"harbour_gate");
                    Next(kChandlery);
                } else if (mChapterTurn == 1200) {
                    Fail("the warehouse never walked back to the wharf");
                }
                break;
            case kChandlery:
                // The chandler's door, the shop's four puzzles, and back on the quay.
                if (const char* failure = nullptr; mShop.Turn(mClicker, failure)) {
                    seen.shop = mShop.seen;
                    if (IdleIn(kWharf))
                        Next(kSeaCave);
                } else if (failure != nullptr) {
                    seen.shop = mShop.seen;
                    Fail(failure);
                }
                break;
            case kSeaCave:
                // Down the wharf's steps, the cave's three puzzles, and back up on the quay.
                if (const char* failure = nullptr; mCave.Turn(mClicker, failure)) {
                    seen.cave = mCave.seen;
                    if (IdleIn(kWharf))
                        Next(kNetLoft);
                } else if (failure != nullptr) {
                    seen.cave = mCave.seen;
                    Fail(failure);
                }
                break;
            case kNetLoft:
                // Into the boathouse and up its ladder, the loft's four puzzles, and down and out
                // on the quay.
                if (const char* failure = nullptr; mLoft.Turn(mClicker, failure)) {
                    seen.loft = mLoft.seen;
                    if (IdleIn(kWharf))
                        Next(kRockPools);
                } else if (failure != nullptr) {
                    seen.loft = mLoft.seen;
                    Fail(failure);
                }
                break;
            case kRockPools:
                // Into the boathouse and down its slipway, the pools' four games, and up and
                // out on the quay.
                if (const char* failure = nullptr; mPools.Turn(mClicker, failure)) {
                    seen.pools = mPools.seen;
                    if (IdleIn(kWharf))
                        Next(kChapel);
                } else if (failure != nullptr) {
                    seen.pools = mPools.seen;
                    Fail(failure);
                }
                break;
            case kChapel:
                // Into the seamen's chapel, its three puzzles, and back out on the quay.
                if (const char* failure = nullptr; mChapel.Turn(mClicker, failure)) {
                    seen.chapel = mChapel.seen;
                    if (IdleIn(kWharf))
                        Next(kHarbourHouse);
                } else if (failure != nullptr) {
                    seen.chapel = mChapel.seen;
                    Fail(failure);
                }
                break;
            case kHarbourHouse:
                // Up to the harbour master's house, its gear and its six puzzles, and back down
                // on the quay; up the lighthouse path from there.
                if (const char* failure = nullptr; mHarbour.Turn(mClicker, failure)) {
                    seen.harbour = mHarbour.seen;
                    if (IdleIn(kWharf)) {
                        ClickMesh(mClicker, Logic->Episod->GetCurrentBack(),
                                  L"TPO_lighthouse_path");
                        Next(kLift);
                    }
                } else if (failure != nullptr) {
                    seen.harbour = mHarbour.seen;
                    Fail(failure);
                }
                break;
            case kLift:
                // The lamp room waits for the lift's work: its door, both rides, the gallery
                // and the cellar, and back to the lamp room.
                if (const char* failure = nullptr; mLift.Turn(mClicker, failure)) {
                    seen.lift = mLift.seen;
                    Next(kHintToBoardRoom);
                } else if (failure != nullptr) {
                    seen.lift = mLift.seen;
                    Fail(failure);
                }
                break;
            case kHintToBoardRoom: {
                // Back in the lamp room its end does not come: the board room's chips are left.
                // The hint leads the way to them, its hops kept.
                if (episod.Mode == EM_Rolik) {
                    Fail("the lamp room's end came with the board room's chips left");
                    break;
                }
                if (!seen.lampRoomWaitedForTheBoard) {
                    if (IdleIn(kLampRoom) && ++mIdleTurns >= 120) {
                        seen.lampRoomWaitedForTheBoard = true;
                        mIdleTurns = 0;
                    } else if (mChapterTurn == 1200) {
                        Fail("the lamp room never came to rest after the lift");
                    }
                    break;
                }
                const char* failure = nullptr;
                if (mFollow.Turn(mClicker, L"Back_9_MG.xml", failure)) {
                    seen.hopsToBoardRoom = mFollow.hops;
                    mFollow = CFollowTheHint();
                    Next(kBoardRoom);
                } else if (failure != nullptr) {
                    seen.hopsToBoardRoom = mFollow.hops;
                    Fail(failure);
                }
                break;
            }
            case kHintToLampRoom:
                // With the chips set the hint leads back up to the lamp room.
                if (const char* failure = nullptr; mFollow.Turn(mClicker, kLampRoom, failure)) {
                    seen.hopsToLampRoom = mFollow.hops;
                    Next(kToTheEnd);
                } else if (failure != nullptr) {
                    seen.hopsToLampRoom = mFollow.hops;
                    Fail(failure);
                }
                break;
            case kToTheEnd:
                // The lamp room's end cut-scene plays over the level; when it is over the room
                // is there to see, and its scroll taken ends the chapter.
                if (store.CurrentBack == kLampRoom) {
                    seen.lampRoomEntered = true;
                }
                if (!mRolikSeen && episod.Mode == EM_Rolik && GamePanelDialogs != nullptr)
                    mTipBeforeRolik = GamePanelDialogs->GetCurrentText();
                mRolikSeen = mRolikSeen || episod.Mode == EM_Rolik;
                // Read once the room is back: words of the place left behind may linger, fading,
                // under the cut-scene.
                if (mRolikSeen && IdleIn(kLampRoom) && GamePanelDialogs != nullptr &&
                    GamePanelDialogs->GetCurrentDialog() == L"tips2_gp" &&
                    GamePanelDialogs->GetCurrentText() != mTipBeforeRolik) {
                    seen.lampRoomTip = GamePanelDialogs->GetCurrentText();
                }
                // The room's tip comes a moment after the cut-scene; the player reads it first.
                if (mRolikSeen && IdleIn(kLampRoom) && ++mIdleTurns >= 60 &&
                    (!seen.lampRoomTip.empty() || mIdleTurns == 600)) {
                    seen.lampRoomSeen = !episod.IsEpisodDone();
                    const qmxgame::CBaseObject* lamp =
                        Logic->Episod->GetCurrentBack()->GetObject(L"S_great_lamp_lit");
                    seen.greatLampLit = lamp != nullptr && lamp->GetVisible() != 0;
                    ClickAt(mClicker, kLampRoomScroll);
                    Next(kScroll);
                } else if (mChapterTurn == 3000) {
                    Fail("the lamp room never came to rest");
                }
                break;
            case kScroll:
                // The scroll's window closed by a click; the step engine goes on.
                if (mChapterTurn % 40 == 0) {
                    CScript::MoveToDesign(640.0f, 480.0f);
                    mClicker.ClickHere();
                }
                if (mChapterTurn == 3000) {
                    Fail("the chapter never ended");
                }
                break;
            case kDone:
                break;
        }
    }

    // Crates found so far: crate n is record n of the warehouse, done (state 3) once found.
    static int FoundCrates() {
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        if (back == nullptr || back->GetName() != kWarehouse)
            return 0;
        int found = 0;
        for (size_t n = 1; n <= 10; ++n)
            found += back->GetRenderObjects()[n].State == 3 ? 1 : 0;
        return found;
    }

    EClose mClose;
    std::wstring mSaveFolder;
    std::wstring mPlayer;
    EMainChapter mChapter = kGreeting;
    int mChapterTurn = 0;
    int mWaited = 0;
    CStowTheBoat mBoat;
    CWalkTheHouse mHouse;
    CWalkTheChandlery mShop;
    CWalkTheTavern mTavern;
    CWalkTheLift mLift;
    CWalkTheSeaCave mCave;
    CWalkTheCottage mCottage;
    CWalkTheNetLoft mLoft;
    CWalkTheRockPools mPools;
    CWalkTheChapel mChapel;
    CWalkTheHarbourMasterHouse mHarbour;
    CWalkTheNetShed mShed;
    CWalkTheBoardRoom mBoard;
    CWalkTheCabinet mCabinet;
    CFollowTheHint mFollow;
    bool mRolikSeen = false;
    std::wstring mTipBeforeRolik;
    int mIdleTurns = 0;
    int mWharfIdleTurns = 0;  // back on the wharf from the warehouse, idle
};

// Each puzzle of a place says it is done: its closing words were read on the way.
inline void ExpectEachPuzzleSaidDone(const std::vector<std::wstring>& tips,
                                     std::initializer_list<const wchar_t*> closings) {
    for (const wchar_t* closing : closings) {
        const bool read = std::any_of(tips.begin(), tips.end(), [closing](const std::wstring& t) {
            return t.find(closing) != std::wstring::npos;
        });
        EXPECT_TRUE(read) << "no closing word \"" << qmxcore::ToUtf8(closing) << "\"";
    }
}

// What the chapter's walk after the door leaves seen, up to the main story's end back in the
// main menu.
inline void ExpectTheChapterPlayed(const SMainChapterSeen& seen) {
    // Every effect of the places the player stood in ran all the while she stood there.
    seen.effects.ExpectEachRanWhileSeen();
    ExpectEachSaidBackInItsPlace(seen.words, kClosingWords);
    EXPECT_EQ(seen.doorUsed, 3);
    // The rest of the chapter: the boathouse, the warehouse's ten crates (left half done and
    // taken up again with the list on the panel), the walk back, the lamp room and its scroll.
    EXPECT_TRUE(seen.wharfDone);
    EXPECT_TRUE(seen.boatStowed);
    EXPECT_EQ(seen.warehouseCrates, 10);
    // The customs house: every note read, a close-up seen growing, a rope seen on its way
    // down, and its six puzzles done.
    EXPECT_EQ(seen.house.notesRead, 6);
    EXPECT_TRUE(seen.house.closeUpGrew);
    EXPECT_TRUE(seen.house.ropeMidway);
    EXPECT_TRUE(seen.house.houseDone);
    // The chandler's shop: a snake figure seen on its track, a strip seen sliding, the solved
    // snake box open in the shop, and its four puzzles done.
    EXPECT_TRUE(seen.shop.figureMidway);
    EXPECT_TRUE(seen.shop.stripSliding);
    EXPECT_TRUE(seen.shop.snakeBoxSeenSolved);
    EXPECT_TRUE(seen.shop.snakeBoxOpen) << "the solved snake box is not shown open in the shop";
    EXPECT_TRUE(seen.shop.shopDone);
    // The tavern: a line of the board seen fading, a chip and the charm's ring seen turning, a
    // note seen sliding and the notes coloured by the hammers, its four games done, each a
    // finished mini-game.
    EXPECT_TRUE(seen.tavern.lineFading);
    EXPECT_TRUE(seen.tavern.chipTurning);
    EXPECT_TRUE(seen.tavern.charmTurning);
    EXPECT_TRUE(seen.tavern.noteSliding);
    EXPECT_TRUE(seen.tavern.notesColoured);
    EXPECT_TRUE(seen.tavern.tavernDone);
    EXPECT_EQ(seen.tavern.keys, 4);
    // The lighthouse lift: the cage seen jittering with a clip playing, the gallery's pan, the
    // cellar's quake, its two finds flying from their pop-ups into the panel as every find's
    // item does, and its work done.
    EXPECT_EQ(seen.lift.itemsFlown,
              (std::vector<std::wstring>{L"gallery_spyglass", L"cellar_gear"}));
    EXPECT_TRUE(seen.lift.cageJittered);
    EXPECT_TRUE(seen.lift.clipPlayed);
    EXPECT_TRUE(seen.lift.galleryPanned);
    EXPECT_TRUE(seen.lift.cellarShook);
    EXPECT_TRUE(seen.lift.liftDone);
    // The sea cave: a skull seen lifted, a column section seen mid-turn, the lamp's ray seen
    // growing until the crystal lit, and its three puzzles done.
    EXPECT_TRUE(seen.cave.skullLifted);
    EXPECT_TRUE(seen.cave.sectionTurning);
    EXPECT_TRUE(seen.cave.rayGrowing);
    EXPECT_TRUE(seen.cave.crystalLit);
    EXPECT_TRUE(seen.cave.caveDone);
    ExpectEachPuzzleSaidDone(
        seen.cave.tips, {L"Every skull rests", L"four columns face", L"ray reaches the crystal"});
    // The keeper's cottage: the fire's key seen bobbing with its mesh, the flame beside the
    // carried match, the window's dark half faded, a lightning bolt on, a gust on its way, the
    // last key found the one in the fire, and its work done.
    EXPECT_TRUE(seen.cottage.keyBobbed);
    EXPECT_TRUE(seen.cottage.flameFollowed);
    EXPECT_TRUE(seen.cottage.fadeMidway);
    EXPECT_TRUE(seen.cottage.flashSeen);
    EXPECT_TRUE(seen.cottage.gustFlying);
    // The lamp's key (2) was found first; the pig's (3) is higher and shows as the window's
    // close-up closes, without the cottage being entered again.
    EXPECT_EQ(seen.cottage.keyAfterPig, 1);
    EXPECT_EQ(seen.cottage.keyShown, 2);
    EXPECT_NE(seen.cottage.stormWord.find(L"storm"), std::wstring::npos) << "the storm's end";
    EXPECT_TRUE(seen.cottage.cottageDone);
    EXPECT_TRUE(seen.loft.tileFading);
    EXPECT_TRUE(seen.loft.arrowCreeping);
    EXPECT_TRUE(seen.loft.chainReset);
    // The lit floor stays two seconds before the loft comes back.
    EXPECT_GE(seen.loft.litFloorTurns, 120);
    EXPECT_TRUE(seen.loft.magnetCarried);
    EXPECT_TRUE(seen.loft.nailJumping);
    EXPECT_TRUE(seen.loft.planeSliding);
    EXPECT_TRUE(seen.loft.rubyRising);
    EXPECT_TRUE(seen.loft.tileTurning);
    EXPECT_EQ(seen.loft.wrongPairs, 1);
    EXPECT_TRUE(seen.loft.loftDone);
    ExpectEachPuzzleSaidDone(seen.loft.tips, {L"whole floor glows", L"nail leaps",
                                              L"little plane rests", L"Twelve pairs"});
    EXPECT_TRUE(seen.pools.weightFlying);
    EXPECT_TRUE(seen.pools.beamSwinging);
    EXPECT_TRUE(seen.pools.rubbishPushed);
    EXPECT_TRUE(seen.pools.coinCarried);
    EXPECT_TRUE(seen.pools.flotsamSliding);
    EXPECT_GT(seen.pools.pushes, 0);
    EXPECT_TRUE(seen.pools.poolsDone);
    ExpectEachPuzzleSaidDone(seen.pools.tips, {L"weigh thirty-seven", L"Ten coins shine",
                                               L"last coin clicks", L"a key lies"});
    EXPECT_TRUE(seen.chapel.cursorMirrored);
    EXPECT_TRUE(seen.chapel.markFlying);
    EXPECT_TRUE(seen.chapel.animalSliding);
    EXPECT_TRUE(seen.chapel.symbolTurning);
    EXPECT_TRUE(seen.chapel.chapelDone);
    EXPECT_TRUE(seen.harbour.gearTaken);
    EXPECT_TRUE(seen.harbour.gearFading);
    EXPECT_TRUE(seen.harbour.crossTurning);
    EXPECT_TRUE(seen.harbour.sectorTurning);
    EXPECT_TRUE(seen.harbour.pieceCarried);
    EXPECT_TRUE(seen.harbour.bookOnArc);
    EXPECT_TRUE(seen.harbour.ringTurning);
    EXPECT_TRUE(seen.harbour.houseDone);
    EXPECT_GE(seen.foundWhenLeft, 3);
    EXPECT_EQ(seen.panelModeOnReturn, GPM_HOG);
    EXPECT_EQ(seen.listOnReturn, L"crates");
    EXPECT_TRUE(seen.warehouseDone);
    // The gate stays a way: the warehouse's doors lead on to the customs house and tavern.
    EXPECT_EQ(seen.gateAfterWarehouse, 1);
    // Back from the lift the lamp room waited for the board room's chips; the hint led there,
    // after the wharf's own work, through the harbour gate and the board room's door, and by the
    // map back up to the lamp room once they were set.
    EXPECT_TRUE(seen.lampRoomWaitedForTheBoard);
    ASSERT_GE(seen.hopsToBoardRoom.size(), 2u);
    EXPECT_EQ(seen.hopsToBoardRoom.front(), kWharf) << "the lamp room's stairs first";
    EXPECT_EQ(std::vector<std::wstring>(seen.hopsToBoardRoom.end() - 2, seen.hopsToBoardRoom.end()),
              (std::vector<std::wstring>{kWarehouse, L"Back_9_MG.xml"}));
    EXPECT_EQ(seen.board.panelMode, GPM_MINIGAME);
    EXPECT_TRUE(seen.board.fillShrinking) << "the skip recharges before it shows";
    EXPECT_TRUE(seen.board.skipped);
    EXPECT_TRUE(seen.board.boardDone);
    ExpectEachSaidBackInItsPlace(seen.words, kBoardRoomClosing);
    EXPECT_EQ(seen.hopsToLampRoom, std::vector<std::wstring>{L"map:" + kLampRoom});
    EXPECT_TRUE(seen.lampRoomEntered);
    EXPECT_TRUE(seen.lampRoomSeen) << "the chapter ended before the lamp room was seen";
    // The bench's scroll neither sparkles nor answers the hint: the room's tip names it.
    EXPECT_NE(seen.lampRoomTip.find(L"scroll"), std::wstring::npos)
        << "nothing told the player to take the bench's scroll: \""
        << qmxcore::ToUtf8(seen.lampRoomTip) << "\"";
    // The tip says the lamp burns again: the room shows it burning.
    EXPECT_TRUE(seen.greatLampLit) << "the great lamp looks dark after the end";
    // Index 3 ends the main story: the main menu, the bonus chapter open.
    EXPECT_TRUE(seen.backInMenu) << "the script's last step was " << seen.lastStep;
    EXPECT_EQ(seen.bonusOpenedInMenu, 1);
    // The cleared profile was saved on entering the menu, the story's end counted once.
    EXPECT_EQ(seen.storedOnArrival.BonusOpened, 1);
    EXPECT_EQ(seen.storedOnArrival.Completions, 1);
    EXPECT_TRUE(seen.storedOnArrival.StepName.empty());
    // Every mini-game the extras list was met on the way: each replay is open.
    EXPECT_TRUE(seen.replaysLocked.empty())
        << "locked: " << qmxcore::ToUtf8(seen.replaysLocked.empty() ? L"" : seen.replaysLocked[0]);
    // The menu announced the end at once; the announcement is stored when the window closes.
    EXPECT_TRUE(seen.winMenuOnArrival);
}

}  // namespace e2e::mainchapter
