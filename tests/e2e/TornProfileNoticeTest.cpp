// A torn profile in the save folder, met the player's way: the start screen clicked on its
// "click" line and clicked there again all through the intro clip, the damaged-profile notice
// zooming in once the menu shows, a click on its OK while it zooms taking nothing, one once it
// stands closing it; only then is the torn file gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "EngineGlobals.h"
#include "Game.h"
#include "Interface/MainMenu.h"
#include "Interface/UserDestroyMenu.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/WindowSystem.h"

namespace {

namespace fs = std::filesystem;

// The start screen's "click" line, where the pointer rests after the click that starts the clip.
constexpr e2e::SDesignPoint kClickLine{640.0f, 664.0f};

class CTornProfilePlayer {
public:
    explicit CTornProfilePlayer(fs::path torn) : mTorn(std::move(torn)) {}

    bool tornLostInIntro = false;    // the file went before the menu showed
    bool openedOverTheClip = false;  // the notice stood before the menu showed
    bool clickedWhileZooming = false;
    bool keptAfterZoomClick = false;  // still standing, the file there, after that click
    bool closedByOk = false;
    bool tornAfterClose = true;

    void Turn(int /*turn*/) {
        if (mClicker.Busy()) {
            mClicker.Turn();
            return;
        }
        if (ScreenState == kScreenLoading) {
            mClicker.ClickHere();
            return;
        }
        const bool notice = UserDestroyMenu != nullptr && UserDestroyMenu->GetVisible() != 0;
        const bool zooming = notice && UserDestroyMenu->GetFrame().IsAnimating();
        switch (mStage) {
            case kIntro:
                tornLostInIntro = tornLostInIntro || !fs::exists(mTorn);
                if (ScreenState == kScreenMainMenu && MainMenu->GetMenuAlpha() > 0.0f) {
                    mStage = kZoom;
                    break;
                }
                openedOverTheClip = openedOverTheClip || notice;
                if (ScreenState == kScreenMainMenuAfterLoading || ScreenState == kScreenMainMenu) {
                    // On the line all through the clip, as one who waits for it to take a click.
                    if (++mIntroTurns % 8 == 0)
                        e2e::ClickAt(mClicker, kClickLine);
                    if (mIntroTurns > 3000)
                        Finish("the menu never showed");
                }
                break;
            case kZoom:
                if (!zooming) {
                    Finish("the notice stood before a click could reach it zooming");
                    break;
                }
                clickedWhileZooming = true;
                mClicker.Click(*UserDestroyMenu->GetChild(L"BOk"));
                mStage = kAfterZoomClick;
                break;
            case kAfterZoomClick:
                if (zooming)
                    break;
                keptAfterZoomClick = notice && fs::exists(mTorn);
                if (!notice) {
                    Finish("the notice closed on the click made while it zoomed");
                    break;
                }
                mClicker.Click(*UserDestroyMenu->GetChild(L"BOk"));
                mStage = kClosing;
                break;
            case kClosing:
                if (notice)
                    break;
                closedByOk = true;
                // The main menu has the list delete the file in the frame the notice closes.
                tornAfterClose = fs::exists(mTorn);
                Finish(nullptr);
                break;
            case kDone:
                break;
        }
    }

private:
    enum EStage { kIntro, kZoom, kAfterZoomClick, kClosing, kDone };

    void Finish(const char* failure) {
        if (failure != nullptr)
            ADD_FAILURE() << failure;
        mStage = kDone;
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }

    fs::path mTorn;
    e2e::CClicker mClicker;
    EStage mStage = kIntro;
    int mIntroTurns = 0;
};

TEST(TornProfileNotice, TheNoticeWaitsForTheMenuAndTakesOnlyAClickOnItsOkOnceItStands) {
    apptest::CScratchHome home;
    const fs::path users = home.SaveFolder() / "Users";
    fs::create_directories(users);
    const fs::path torn = users / "Tess.dat";
    // A profile cut off after its first bytes, as a crash while saving leaves one.
    std::ofstream(torn, std::ios::binary) << std::string("\x54\x00\x65\x00\x73", 5);
    CTornProfilePlayer player(torn);
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    EXPECT_FALSE(player.tornLostInIntro) << "the file went before the notice was read";
    EXPECT_FALSE(player.openedOverTheClip);
    EXPECT_TRUE(player.clickedWhileZooming);
    EXPECT_TRUE(player.keptAfterZoomClick) << "a click made while it zoomed closed it";
    EXPECT_TRUE(player.closedByOk);
    EXPECT_FALSE(player.tornAfterClose) << "closing the notice deletes the file it names";
}

}  // namespace
