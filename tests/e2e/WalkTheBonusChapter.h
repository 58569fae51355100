#pragma once
// The bonus chapter played the player's way, for a player who has finished the main story: the
// bonus chapter picked in the play menu (a switch of story parts confirmed), the three gull
// feathers gathered on Gull Isle by clicks while its gulls circle, the closing cut-scene
// skipped, and the main menu back, where the win window announces the bonus chapter's end over
// the play menu.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/WarningMenu.h"
#include "Interface/WinMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "PlaceEffects.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "PlayerScript.h"
#include "Roliki/BaseRolik.h"
#include "WayIntoChapter.h"
#include "qmxgame/DialogManager.h"

namespace e2e::bonuschapter {

inline const std::wstring kIsle = L"Back_GullIsle.xml";

struct SFeather {
    const wchar_t* name;
    SDesignPoint at;
};
inline constexpr SFeather kFeathers[] = {
    {L"gull_feather_1", {318.0f, 648.0f}},
    {L"gull_feather_2", {688.0f, 548.0f}},
    {L"gull_feather_3", {928.0f, 708.0f}},
};
inline constexpr int kFeatherCount = sizeof(kFeathers) / sizeof(kFeathers[0]);

struct SBonusChapterSeen {
    int gamePartAfterB2 = -1;
    std::wstring stepAfterB2;
    std::wstring chapterBack;
    int feathersFound = 0;
    int squawks = 0;                   // feathers after which the rock's gull played its click clip
    bool lastSquawkPlayedOut = false;  // the last squawk ended while the isle still showed
    float gullFlown = 0;  // how far the first circling gull flew while the player searched
    bool warningAnswered = false;
    std::vector<std::wstring> tips;        // the top tips the isle showed, in order
    std::vector<std::wstring> diaryPages;  // the diary's notes while on the isle
    std::wstring rolik;
    bool backInMenu = false;
    bool winMenu = false;
    bool winText = false;
    bool winText2 = false;
    bool playMenu = false;
    bool winClosed = false;         // the win window closed by its OK
    bool playMenuAfterWin = false;  // and the play menu left open under it
    SUserInfo storedOnArrival;
    CPlaceEffects effects{kBonusChapterEffects};  // the isle's effects, asked while she stood there
};

enum EBonusChapter { kArrive, kFeather, kFound, kToTheEnd };

class CBonusPlayer : public CWayIntoChapter {
public:
    explicit CBonusPlayer(std::wstring saveFolder, std::wstring player = L"Tess")
        : mSaveFolder(std::move(saveFolder)), mPlayer(std::move(player)) {}

    SBonusChapterSeen seen;

private:
    const wchar_t* StoryButton() const override { return L"B2"; }

    void Next(EBonusChapter chapter) {
        mChapter = chapter;
        mChapterTurn = 0;
    }

    void OnStoryTurn() override {
        if (seen.gamePartAfterB2 < 0) {
            seen.gamePartAfterB2 = CurrentUser.GamePart;
            seen.stepAfterB2 = CurrentUser.StepName;
        }
        // A switch between the story parts asks first; the answer is yes.
        if (WarningMenu != nullptr && WarningMenu->GetVisible() != 0 &&
            !WarningMenu->GetFrame().IsAnimating()) {
            seen.warningAnswered = true;
            mClicker.Click(*WarningMenu->GetChild(L"BYes"));
            return;
        }
        if (Logic != nullptr && Logic->State == LS_Rolik && Logic->Rolik != nullptr)
            seen.rolik = Logic->Rolik->GetName();
        if (mChapter == kToTheEnd && ScreenState == kScreenMainMenu) {
            // A few turns for the menu to be entered and its windows opened.
            if (++mMenuTurns < 10)
                return;
            if (mMenuTurns == 10) {
                seen.backInMenu = true;
                seen.winMenu = WinMenu->GetVisible() != 0;
                seen.winText = WinMenu->GetChild(L"Text")->GetVisible() != 0;
                seen.winText2 = WinMenu->GetChild(L"Text2")->GetVisible() != 0;
                seen.playMenu = PlayMenu->GetVisible() != 0;
                CUserList list;
                list.SetSaveFolder(mSaveFolder);
                list.Reload();
                list.FindByName(mPlayer, seen.storedOnArrival);
            }
            // The win window's OK once it stands still; then what stays open under it, which
            // the player closes to reach the rest of the main menu.
            if (WinMenu->GetVisible() != 0) {
                if (!WinMenu->GetFrame().IsAnimating())
                    mClicker.Click(*WinMenu->GetChild(L"BOk"));
                else if (mMenuTurns == 600)
                    Fail("the win window never closed");
                return;
            }
            if (!mWinGone) {
                mWinGone = true;
                seen.winClosed = seen.winMenu;
                seen.playMenuAfterWin = PlayMenu->GetVisible() != 0;
            }
            if (PlayMenu->GetVisible() != 0) {
                if (!PlayMenu->GetFrame().IsAnimating())
                    mClicker.Click(*PlayMenu->GetChild(L"B3"));
                else if (mMenuTurns == 900)
                    Fail("the play menu never closed");
                return;
            }
            Close();
        }
    }

    template <class T>
    static T* Effect(CBaseEpisod& episod, const wchar_t* name) {
        CBaseBack* back = episod.GetCurrentBack();
        const int index = back != nullptr ? back->FindObjectIndex(name) : -1;
        return index < 0 ? nullptr : dynamic_cast<T*>(back->GetRenderObjects()[index].Object);
    }

    void WatchTheGulls(CBaseEpisod& episod) {
        if (auto* gull = Effect<CROMoveSpline>(episod, L"A_gull_1")) {
            if (mGullSeen)
                seen.gullFlown += qmxmath::Length(gull->GetPosition() - mGullAt);
            mGullAt = gull->GetPosition();
            mGullSeen = true;
        }
        auto* rock = Effect<CROModelAnimatoinList>(episod, L"A_rock_gull");
        if (rock == nullptr)
            return;
        const bool squawking = rock->GetCurrentClip() == rock->GetClickClip();
        if (!mSquawked && squawking) {
            mSquawked = true;
            ++seen.squawks;
        }
        if (mFeather == kFeatherCount && mSquawked && !squawking)
            seen.lastSquawkPlayedOut = true;
    }

    void WatchTheTips() {
        if (GamePanelDialogs == nullptr || GamePanelDialogs->GetCurrentDialog() != L"tips2_gp")
            return;
        const std::wstring text = GamePanelDialogs->GetCurrentText();
        if (!text.empty() && (seen.tips.empty() || seen.tips.back() != text))
            seen.tips.push_back(text);
    }

    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        if (CBaseBack* back = episod.GetCurrentBack(); back != nullptr && seen.chapterBack.empty())
            seen.chapterBack = back->GetName();
        WatchTheGulls(episod);
        WatchTheTips();
        seen.effects.Look();
        seen.diaryPages = CurrentUser.DiaryPages;
        switch (mChapter) {
            case kArrive:
                if (IdleIn(kIsle) && mChapterTurn > 30) {
                    Next(kFeather);
                } else if (mChapterTurn == 1200) {
                    Fail("the isle never came");
                }
                break;
            case kFeather:
                mSquawked = false;
                ClickAt(mClicker, kFeathers[mFeather].at);
                Next(kFound);
                break;
            case kFound:
                if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", kFeathers[mFeather].name) ==
                    3) {
                    ++seen.feathersFound;
                    if (++mFeather == kFeatherCount) {
                        Next(kToTheEnd);
                    } else if (IdleIn(kIsle)) {
                        Next(kFeather);
                    } else {
                        Next(kArrive);
                    }
                } else if (mChapterTurn == 300) {
                    Fail("a feather was not found");
                }
                break;
            case kToTheEnd:
                if (mChapterTurn == 2000)
                    Fail("the chapter never ended");
                break;
        }
    }

    std::wstring mSaveFolder;
    std::wstring mPlayer;
    EBonusChapter mChapter = kArrive;
    int mChapterTurn = 0;
    int mFeather = 0;
    int mMenuTurns = 0;
    bool mWinGone = false;
    bool mSquawked = false;
    bool mGullSeen = false;
    qmxmath::Vec3 mGullAt;
};

}  // namespace e2e::bonuschapter
