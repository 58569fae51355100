// The library scroll on the wharf and the diary, played the player's way on the null
// backends: the menus and the intro cut-scene as the play-through goes, the harbour master's
// greeting clicked through, then a click on the scroll by the bollards. The scroll window flies
// in from where the scroll lay and, at the next click, off to the panel's corner; the library
// button opens the shelf with the scroll on it, lit under the pointer and opened again by a
// click; the diary button opens the diary on its note, and the diary's own close button takes
// the player back to the wharf.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "GameApp.h"
#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/Library.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// What the script saw on its way.
struct SSeen {
    bool onWharf = false;
    std::vector<int32_t> scrollsAfterClick;
    int ghostCount = -1;
    qmxmath::Vec3 flightStart;
    int turnsIn = -1;
    qmxmath::Vec3 corner;  // where the scroll window ended its flight out
    qmxmath::Vec3 expectedCorner;
    int turnsOut = -1;
    bool countShown = false;               // the scroll count's window seen at rest
    float countCentre = 1e9f;              // the middle of its close area, across the screen
    bool countClosedByX = false;           // sent away by the click on its cross
    std::vector<std::wstring> tipsAfterX;  // what the scene said after that click
    bool libraryOpened = false;
    int shelfSlotLit = -2;
    int shelfScroll = -1;
    qmxmath::Vec3 shelfScrollEnd;
    qmxmath::Vec3 slot;
    qmxmath::Vec3 shelfScrollBack;
    bool libraryClosed = false;
    bool diaryOpened = false;
    int diarySpread = -1;
    bool diaryNote = false;
    std::wstring leftPage;
    bool diaryClosed = false;
};

enum EStep {
    kGreeting,
    kClickScroll,
    kFlyingIn,
    kShown,
    kFlyingOut,
    kCountWindow,
    kCountClosing,
    kOpenLibrary,
    kLibrary,
    kShelfScroll,
    kLibraryClosing,
    kOpenDiary,
    kDiary,
    kDiaryClosing,
    kDone
};

// Where the scroll lies on the wharf (design space) and its scene point.
constexpr e2e::SDesignPoint kScrollPoint{354.0f, 604.0f};
const std::wstring kWharf = L"Back_Wharf.xml";
constexpr int kGiveUp = 1500;

class CPlayer : public e2e::CWayIntoChapter {
public:
    void Turn(int turn) {
        // The chapter's steps count every turn, a click's too, as the flights are timed.
        if (InChapter())
            ++mTurns;
        CWayIntoChapter::Turn(turn);
    }

    SSeen seen;

private:
    void ChapterTurn(CBaseEpisod& episod) override {
        if (mTurns > kGiveUp && mStep != kDone) {
            ADD_FAILURE() << "stuck at step " << mStep;
            Close();
            return;
        }
        switch (mStep) {
            case kGreeting:
                if (e2e::GreetingOver(mClicker, mTurns, mGreeted) && mTurns > 30 &&
                    e2e::IdleIn(kWharf)) {
                    seen.onWharf = true;
                    Next(kClickScroll);
                }
                break;
            case kClickScroll:
                e2e::ClickAt(mClicker, kScrollPoint);
                Next(kFlyingIn);
                break;
            case kFlyingIn:
                if (DataWindow->GetVisible() != 0 && DataWindow->GetState() == 1 &&
                    seen.scrollsAfterClick.empty()) {
                    seen.scrollsAfterClick = CurrentUser.Scrolls;
                    seen.ghostCount = CurrentUser.GhostCount;
                    seen.flightStart = DataWindow->GetPosition3D();
                    mFlightTurn = mTurns;
                } else if (DataWindow->GetVisible() != 0 && DataWindow->GetState() == 0) {
                    seen.turnsIn = mTurns - mFlightTurn;
                    Next(kShown);
                }
                break;
            case kShown:
                // A click anywhere sends it off.
                if (mTurns == 20) {
                    e2e::CScript::MoveToDesign(640.0f, 300.0f);
                    mClicker.ClickHere();
                    mFlightTurn = mTurns + 2;
                    Next(kFlyingOut);
                }
                break;
            case kFlyingOut:
                if (DataWindow->GetVisible() == 0) {
                    seen.turnsOut = mTurns - 2;
                    seen.corner = DataWindow->GetPosition3D();
                    const qmxcore::CRenderSystem* render = mRenderSys;
                    const float h =
                        std::min(render->GetWideKoefY() * render->Get2DHeight(), 960.0f);
                    seen.expectedCorner = {-443.0f, 0.0f, -239.0f + (h - 768.0f) * -0.5f};
                    Next(kCountWindow);
                }
                break;
            case kCountWindow:
                // The count of scrolls found rests in the middle: a click on its cross.
                if (GamePanel->IsGhostWindowActive() != 0 && GamePanel->GetGhostTime() > 2.3f &&
                    GamePanel->GetGhostTime() < 4.0f) {
                    seen.countShown = true;
                    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
                    for (const qmxmath::Vec3& v :
                         GamePanel->GetGhostCloseArea()->GetWorldTriangles()) {
                        left = std::min(left, v.x);
                        right = std::max(right, v.x);
                        bottom = std::min(bottom, v.z);
                        top = std::max(top, v.z);
                    }
                    seen.countCentre = (left + right) * 0.5f;
                    // The cross is drawn in the window's top right corner.
                    e2e::CScript::MoveToCentred(left + (right - left) * 0.9f,
                                                top - (top - bottom) * 0.14f);
                    mClicker.ClickHere();
                    mTipBefore = GamePanelDialogs != nullptr ? GamePanelDialogs->GetCurrentText()
                                                             : std::wstring();
                    Next(kCountClosing);
                } else if (mTurns == 600) {
                    ADD_FAILURE() << "the scroll count's window never came to rest";
                    Next(kCountClosing);
                }
                break;
            case kCountClosing:
                if (mTurns == 3)
                    seen.countClosedByX =
                        GamePanel->GetGhostTime() >= 5.0f || GamePanel->IsGhostWindowActive() == 0;
                if (GamePanelDialogs != nullptr && GamePanelDialogs->GetCurrentAlpha() > 0.0f &&
                    GamePanelDialogs->GetCurrentText() != mTipBefore &&
                    (seen.tipsAfterX.empty() ||
                     seen.tipsAfterX.back() != GamePanelDialogs->GetCurrentText()))
                    seen.tipsAfterX.push_back(GamePanelDialogs->GetCurrentText());
                if (mTurns == 120)
                    Next(kOpenLibrary);
                break;
            case kOpenLibrary:
                if (mTurns == 10) {
                    mClicker.Click(*GamePanel->GetChild(L"B_svitok"));
                    Next(kLibrary);
                }
                break;
            case kLibrary:
                if (episod.Mode == EM_Library) {
                    seen.libraryOpened = true;
                    if (mTurns > 5 && seen.shelfSlotLit == -2) {
                        // Onto the shelf's first slot: it lights.
                        const qmxmath::Vec3 at = Library->GetSlotArea(0)->GetPosition3D();
                        e2e::CScript::MoveToCentred(at.x, at.z);
                        seen.shelfSlotLit = -1;
                        mFlightTurn = mTurns;
                    } else if (seen.shelfSlotLit == -1 && mTurns > mFlightTurn + 3) {
                        // A click on it opens its scroll again.
                        seen.shelfSlotLit = Library->GetHovered();
                        mClicker.ClickHere();
                        Next(kShelfScroll);
                    }
                }
                break;
            case kShelfScroll:
                if (DataWindow->GetVisible() != 0 && DataWindow->GetState() == 0 &&
                    seen.shelfScroll < 0) {
                    seen.shelfScroll = DataWindow->GetNumber();
                    seen.shelfScrollEnd = DataWindow->GetEndPosition();
                    seen.slot = Library->GetSlotArea(0)->GetPosition3D();
                    mClicker.ClickHere();
                } else if (seen.shelfScroll >= 0 && DataWindow->GetVisible() == 0) {
                    seen.shelfScrollBack = DataWindow->GetPosition3D();
                    mClicker.Click(*GamePanel->GetChild(L"B_svitokClose"));
                    Next(kLibraryClosing);
                }
                break;
            case kLibraryClosing:
                if (e2e::IdleIn(kWharf)) {
                    seen.libraryClosed = true;
                    Next(kOpenDiary);
                }
                break;
            case kOpenDiary:
                if (mTurns == 10) {
                    mClicker.Click(*GamePanel->GetChild(L"BDnevnik"));
                    Next(kDiary);
                }
                break;
            case kDiary:
                if (episod.Mode == EM_Diary && mTurns > 5 && !seen.diaryOpened) {
                    seen.diaryOpened = true;
                    seen.diarySpread = Dnevnik->GetSpread();
                    seen.diaryNote = Dnevnik->GetNote() != nullptr;
                    seen.leftPage = Dnevnik->GetChild(L"LPageLeft")->GetText();
                    mClicker.Click(*Dnevnik->GetChild(L"BClose"));
                    Next(kDiaryClosing);
                }
                break;
            case kDiaryClosing:
                if (e2e::IdleIn(kWharf)) {
                    seen.diaryClosed = true;
                    Next(kDone);
                    Close();
                }
                break;
            case kDone:
                break;
        }
    }

    void Next(EStep step) {
        mStep = step;
        mTurns = 0;
    }

    EStep mStep = kGreeting;
    int mTurns = 0;
    int mFlightTurn = 0;
    bool mGreeted = false;
    std::wstring mTipBefore;
};

TEST(ScrollAndDiary, TheScrollOnTheWharfFliesInAndOutAndTheDiaryOpensFromThePanel) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    // A 16:10 window, where the panel's side pieces sit inside the screen's edges.
    CIniFile ini;
    ini.WriteInt(L"Video", L"FullScreen", 0);
    ini.WriteInt(L"Video", L"Width", 1280);
    ini.WriteInt(L"Video", L"Height", 800);
    CPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;

    ASSERT_TRUE(seen.onWharf);
    // The scroll counted once, on the panel too, and flew in from where it lay.
    EXPECT_EQ(seen.scrollsAfterClick, (std::vector<int32_t>{3}));
    EXPECT_EQ(seen.ghostCount, 1);
    EXPECT_NEAR(seen.flightStart.x, kScrollPoint.x - 640.0f, 1.0f);
    EXPECT_NEAR(seen.flightStart.z, 480.0f - kScrollPoint.y, 1.0f);
    // About 0.63 s in and 0.79 s out at 60 turns a second.
    EXPECT_NEAR(seen.turnsIn, 38, 3);
    EXPECT_NEAR(seen.turnsOut, 47, 3);
    EXPECT_NEAR(seen.corner.x, seen.expectedCorner.x, 1e-3f);
    EXPECT_NEAR(seen.corner.z, seen.expectedCorner.z, 1e-3f);
    // The count of scrolls rests in the screen's middle, and the click on its cross closes
    // it without reaching the wharf behind.
    EXPECT_TRUE(seen.countShown);
    EXPECT_NEAR(seen.countCentre, 0.0f, 2.0f) << "the count's window is off the middle";
    EXPECT_TRUE(seen.countClosedByX);
    EXPECT_TRUE(seen.tipsAfterX.empty()) << "the wharf answered the click on the cross: "
                                         << qmxcore::ToUtf8(seen.tipsAfterX.front());
    // The shelf holds the scroll in its first slot, lit under the pointer.
    EXPECT_TRUE(seen.libraryOpened);
    EXPECT_EQ(seen.shelfSlotLit, 0);
    // Reopened from the shelf, the scroll flies back to its slot.
    EXPECT_EQ(seen.shelfScroll, 3);
    EXPECT_NEAR(seen.shelfScrollEnd.x, seen.slot.x, 1e-3f);
    EXPECT_NEAR(seen.shelfScrollEnd.z, seen.slot.z, 1e-3f);
    EXPECT_NEAR(seen.shelfScrollBack.x, seen.slot.x, 1e-3f);
    EXPECT_NEAR(seen.shelfScrollBack.z, seen.slot.z, 1e-3f);
    EXPECT_TRUE(seen.libraryClosed);
    // The wharf's note, on the spread after the landing's.
    EXPECT_TRUE(seen.diaryOpened);
    EXPECT_EQ(seen.diarySpread, 2);
    EXPECT_TRUE(seen.diaryNote);
    EXPECT_EQ(seen.leftPage, L"3");
    EXPECT_TRUE(seen.diaryClosed);

    // The profile written on the way out keeps the scroll and the note.
    const SUserInfo stored = e2e::CSaveFolder(home.SaveFolder()).Player(L"Tess");
    EXPECT_EQ(stored.Scrolls, (std::vector<int32_t>{3}));
    EXPECT_EQ(stored.DiaryPages, (std::vector<std::wstring>{L"note_landing", L"note_wharf"}));
}

}  // namespace
