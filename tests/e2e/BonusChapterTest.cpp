// The bonus chapter played the player's way: a player who has finished the main story picks
// the bonus chapter in the play menu, gathers the three gull feathers on Gull Isle by clicks,
// skips the closing cut-scene and is back in the main menu, where the win window announces
// the bonus chapter's end with its second text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "GameApp.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/WarningMenu.h"
#include "Interface/WinMenu.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMoveSpline.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "PlayerScript.h"
#include "Roliki/BaseRolik.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"

namespace {

const std::wstring kIsle = L"Back_GullIsle.xml";

struct SFeather {
    const wchar_t* name;
    e2e::SDesignPoint at;
};
constexpr SFeather kFeathers[] = {
    {L"gull_feather_1", {268.0f, 648.0f}},
    {L"gull_feather_2", {688.0f, 548.0f}},
    {L"gull_feather_3", {1028.0f, 728.0f}},
};
constexpr int kFeatherCount = sizeof(kFeathers) / sizeof(kFeathers[0]);

struct SSeen {
    int gamePartAfterB2 = -1;
    std::wstring stepAfterB2;
    std::wstring chapterBack;
    int feathersFound = 0;
    int squawks = 0;      // feathers after which the rock's gull played its click clip
    float gullFlown = 0;  // how far the first circling gull flew while the player searched
    bool warningAnswered = false;
    std::wstring rolik;
    bool backInMenu = false;
    bool winMenu = false;
    bool winText = false;
    bool winText2 = false;
    bool playMenu = false;
    SUserInfo storedOnArrival;
};

// The main story finished and announced: the bonus chapter open, no story part chosen.
void PrepareBonusPlayer(const std::filesystem::path& saveFolder) {
    e2e::CSaveFolder folder(saveFolder);
    CUserList list;
    list.SetSaveFolder(folder.mFolder);
    SUserInfo tess;
    tess.Name = L"Tess";
    tess.Difficulty = 1;
    tess.BonusOpened = 1;
    tess.Completions = 2;
    tess.GamePart = 0;
    list.AddOrReplace(tess);
    CIniFile().WriteString(L"Game", L"PlayerName", L"Tess");
}

enum EChapter { kArrive, kFeather, kFound, kToTheEnd };

class CBonusPlayer : public e2e::CWayIntoChapter {
public:
    explicit CBonusPlayer(std::wstring saveFolder) : mSaveFolder(std::move(saveFolder)) {}

    SSeen seen;

private:
    const wchar_t* StoryButton() const override { return L"B2"; }

    void Next(EChapter chapter) {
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
            seen.backInMenu = true;
            seen.winMenu = WinMenu->GetVisible() != 0;
            seen.winText = WinMenu->GetChild(L"Text")->GetVisible() != 0;
            seen.winText2 = WinMenu->GetChild(L"Text2")->GetVisible() != 0;
            seen.playMenu = PlayMenu->GetVisible() != 0;
            CUserList list;
            list.SetSaveFolder(mSaveFolder);
            list.Reload();
            list.FindByName(L"Tess", seen.storedOnArrival);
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
        if (rock != nullptr && !mSquawked && rock->GetCurrentClip() == rock->GetClickClip()) {
            mSquawked = true;
            ++seen.squawks;
        }
    }

    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        if (CBaseBack* back = episod.GetCurrentBack(); back != nullptr && seen.chapterBack.empty())
            seen.chapterBack = back->GetName();
        WatchTheGulls(episod);
        switch (mChapter) {
            case kArrive:
                if (e2e::IdleIn(kIsle) && mChapterTurn > 30) {
                    Next(kFeather);
                } else if (mChapterTurn == 1200) {
                    Fail("the isle never came");
                }
                break;
            case kFeather:
                mSquawked = false;
                e2e::ClickAt(mClicker, kFeathers[mFeather].at);
                Next(kFound);
                break;
            case kFound:
                if (CurrentUser.LogicSaveInfo.GetSimpleState(L"find", kFeathers[mFeather].name) ==
                    3) {
                    ++seen.feathersFound;
                    if (++mFeather == kFeatherCount) {
                        Next(kToTheEnd);
                    } else if (e2e::IdleIn(kIsle)) {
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
    EChapter mChapter = kArrive;
    int mChapterTurn = 0;
    int mFeather = 0;
    int mMenuTurns = 0;
    bool mSquawked = false;
    bool mGullSeen = false;
    qmxmath::Vec3 mGullAt;
};

TEST(BonusChapter, ThreeFeathersOnGullIsleEndTheBonusChapterWithTheWinWindowsSecondText) {
    apptest::CScratchHome home;
    PrepareBonusPlayer(home.SaveFolder());
    CBonusPlayer player(home.SaveFolder().wstring());
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;
    EXPECT_EQ(seen.gamePartAfterB2, 2);
    EXPECT_EQ(seen.stepAfterB2, L"Step_004");
    EXPECT_FALSE(seen.warningAnswered) << "no story part was chosen: nothing to confirm";
    EXPECT_EQ(seen.chapterBack, kIsle);
    EXPECT_EQ(seen.feathersFound, kFeatherCount);
    EXPECT_EQ(seen.squawks, kFeatherCount) << "the rock's gull squawks at each feather found";
    EXPECT_GT(seen.gullFlown, 100.0f) << "the gulls circle while the player searches";
    EXPECT_EQ(seen.rolik, L"rolik_bonus_end");
    EXPECT_TRUE(player.SkipClicked());
    ASSERT_TRUE(seen.backInMenu);
    EXPECT_TRUE(seen.winMenu);
    EXPECT_FALSE(seen.winText);
    EXPECT_TRUE(seen.winText2);
    EXPECT_FALSE(seen.playMenu) << "the bonus chapter announces nothing new to play";
    const SUserInfo& stored = seen.storedOnArrival;
    EXPECT_EQ(stored.Completions, 3) << "the main story's two and the bonus chapter's one";
    EXPECT_EQ(stored.WinShown, 2);
    EXPECT_EQ(stored.BonusOpened, 1);
    EXPECT_EQ(stored.GamePart, 0);
    EXPECT_TRUE(stored.StepName.empty());

    const auto lines = apptest::LogMessages(home.SaveFolder() / "log.html");
    EXPECT_EQ(apptest::Count(lines, "Invalid TempSteps."), 0);
    EXPECT_EQ(apptest::Count(lines, "Init episod Name = ep2_bonus"), 0);
    // Gull Isle's rain had its pool; its gulls, rock gull, tree and lightning loaded whole.
    for (const char* failure :
         {"Load object RORain", "PointsSystem", "No find render seting",
          "reate vertex buffer for particle", "Load object move spline",
          "Load object ROModelAnimatoinList", "Load object derevo", "Load object ROMolnia",
          "LoadDerevo", "No find attribute  NameModel", "No find object", "clips:", "CountKadr",
          "is not positive"}) {
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [failure](const std::string& line) {
                                    return line.find(failure) != std::string::npos;
                                }),
                  0)
            << failure;
    }
}

}  // namespace
