// A player's first start in one process on the desktop backends: the game's own window and
// OpenGL device, the engine clock driven, clicks pushed into SDL's queue at the buttons'
// places in the window. Each screen on the way (FirstStartScript.h) is drawn once more as
// the game draws it and read back from the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BothRoads.h"
#include "DesktopTest.h"
#include "GameApp.h"
#include "GameFrame.h"
#include "IniFile.h"
#include "SdlHands.h"
#include "backend/sdl_gl/FrameImage.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "e2e/FirstStartScript.h"
#include "e2e/PlayerScript.h"
#include "game/App/AppHarness.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"

namespace {

using firststart::EShot;

const char* const kShotNames[firststart::kShotCount] = {
    "start_screen", "menu", "name_entry", "options", "play_menu", "level", "pause", "exit"};

// The game's frame drawn once more the way its main loop draws it, read back before it is
// shown; drawn with every draw sent first, which must give the same pixels.
qmxsdl::SFrameImage ReadScreen(EShot shot) {
    const desktoptest::SBothRoads roads =
        desktoptest::ReadGameFrame(std::string("first_start_") + kShotNames[shot]);
    if (shot == firststart::kShotStartScreen) {
        // The menu under the start screen is not drawn at all.
        EXPECT_LT(roads.sent * 2, roads.sentAll) << roads.sent << " of " << roads.sentAll;
    }
    if (shot == firststart::kShotMenu) {
        EXPECT_LE(roads.sent + roads.skipped, roads.sentAll);
    }
    return roads.frame;
}

int Red(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
int Green(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
int Blue(uint32_t c) {
    return int(c & 0xFF);
}
int Luma(uint32_t c) {
    return (Red(c) * 3 + Green(c) * 6 + Blue(c)) / 10;
}
// The face of the demo's menu buttons.
bool IsButtonBlue(uint32_t c) {
    return Blue(c) >= 110 && Blue(c) > Red(c) + 40 && Blue(c) > Green(c) + 25;
}
bool IsBright(uint32_t c) {
    return Red(c) > 190 && Green(c) > 190 && Blue(c) > 190;
}
std::string Rgb(uint32_t c) {
    return std::to_string(Red(c)) + "," + std::to_string(Green(c)) + "," + std::to_string(Blue(c));
}

// A frame pixel of a point of the 2D space (top left, y down).
struct SPixel {
    int x = 0;
    int y = 0;
};
SPixel PixelAt(const qmxsdl::SFrameImage& frame, float x, float y) {
    return {static_cast<int>(x * frame.width / mRenderSys->Get2DWidth()),
            static_cast<int>(y * frame.height / mRenderSys->Get2DHeight())};
}
// The frame pixel of a point of a control: fx of its width from the left, fy of its height
// from the top.
SPixel PixelOf(const qmxsdl::SFrameImage& frame, const qmxgame::CGUIBaseObject& control,
               float fx = 0.5f, float fy = 0.5f) {
    const qmxmath::Rect2 r = control.GetRectRender2D(1, 1);
    const float top = std::max(r.y0, r.y1);
    const float bottom = std::min(r.y0, r.y1);
    return PixelAt(frame, r.x0 + (r.x1 - r.x0) * fx + mRenderSys->Get2DWidth() * 0.5f,
                   mRenderSys->Get2DHeight() * 0.5f - (top + (bottom - top) * fy));
}
uint32_t At(const qmxsdl::SFrameImage& frame, SPixel p) {
    return frame.At(p.x, p.y);
}
// Columns across the middle of a control where something bright is drawn: text on a dark
// field.
int BrightColumns(const qmxsdl::SFrameImage& frame, const qmxgame::CGUIBaseObject& control) {
    const SPixel from = PixelOf(frame, control, 0.1f, 0.3f);
    const SPixel to = PixelOf(frame, control, 0.9f, 0.7f);
    int columns = 0;
    for (int x = from.x; x <= to.x; ++x) {
        for (int y = from.y; y <= to.y; ++y) {
            if (IsBright(frame.At(x, y))) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

// What each screen shows, read from its frame while the screen is still up.
struct SLooks {
    // The start screen covers the menu's buttons.
    uint32_t startOverPlay = 0;
    int startCentreLuma = -1;
    // The menu's buttons.
    uint32_t menuChangePlayer = 0;
    uint32_t menuQuit = 0;
    uint32_t menuExtras = 0;
    // The name entry: its OK button, the typed name in its field.
    uint32_t nameOk = 0;
    int nameColumns = -1;
    // The options: a volume track and Cancel; the menu's hanging button below the window.
    uint32_t optionsTrack = 0;
    uint32_t optionsCancel = 0;
    uint32_t optionsExtras = 0;
    // The play menu: the main story, the locked bonus chapter; the hanging button below.
    uint32_t playMain = 0;
    uint32_t playBonus = 0;
    uint32_t playExtras = 0;
    // The level: its sky above, the panel's menu button with its bars.
    uint32_t levelSky = 0;
    int levelMenuColumns = -1;
    SPixel levelBesideWindows;
    uint32_t levelBeside = 0;
    // The pause menu over the level.
    uint32_t pauseContinue = 0;
    uint32_t pauseBeside = 0;
    // The exit menu over the dimmed main menu.
    uint32_t exitYes = 0;
    SPixel extras;
    uint32_t exitExtras = 0;
};

void Look(EShot shot, const qmxsdl::SFrameImage& frame, SLooks& looks) {
    switch (shot) {
        case firststart::kShotStartScreen:
            looks.startOverPlay = At(frame, PixelOf(frame, *MainMenu->GetChild(L"B_play"), 0.1f));
            looks.startCentreLuma = Luma(At(frame, PixelAt(frame, 640.0f, 400.0f)));
            break;
        case firststart::kShotMenu:
            looks.menuChangePlayer =
                At(frame, PixelOf(frame, *MainMenu->GetChild(L"B_changePlayer"), 0.1f));
            looks.menuQuit = At(frame, PixelOf(frame, *MainMenu->GetChild(L"B_quit"), 0.1f));
            // Low in the button: the exit window's frame reaches down over its top half.
            looks.extras = PixelOf(frame, *MainMenu->GetChild(L"B_extras"), 0.1f, 0.85f);
            looks.menuExtras = At(frame, looks.extras);
            break;
        case firststart::kShotNameEntry:
            looks.nameOk = At(frame, PixelOf(frame, *UserNameMenu->GetChild(L"BOk"), 0.1f));
            looks.nameColumns = BrightColumns(frame, *UserNameMenu->GetChild(L"EditName"));
            break;
        case firststart::kShotOptions:
            looks.optionsTrack =
                At(frame, PixelOf(frame, *OptionsMenu->GetChild(L"SlayderMusik"), 0.5f));
            looks.optionsCancel =
                At(frame, PixelOf(frame, *OptionsMenu->GetChild(L"BCancel"), 0.1f));
            looks.optionsExtras = At(frame, looks.extras);
            break;
        case firststart::kShotPlayMenu:
            looks.playMain = At(frame, PixelOf(frame, *PlayMenu->GetChild(L"B1"), 0.1f));
            looks.playBonus = At(frame, PixelOf(frame, *PlayMenu->GetChild(L"B2"), 0.1f));
            looks.playExtras = At(frame, looks.extras);
            break;
        case firststart::kShotLevel:
            // Left of the title drawn across the sky, near the picture's top wherever the
            // screen's shape puts it (the 960 high picture is centred in the 2D space).
            looks.levelSky =
                At(frame,
                   PixelAt(frame, 100.0f,
                           std::max(10.0f, (mRenderSys->Get2DHeight() - 960.0f) * 0.5f + 40.0f)));
            looks.levelMenuColumns = BrightColumns(frame, *GamePanel->GetChild(L"BMenu"));
            // Left of where the windows open, above the panel.
            looks.levelBesideWindows = PixelAt(frame, 200.0f, 420.0f);
            looks.levelBeside = At(frame, looks.levelBesideWindows);
            break;
        case firststart::kShotPause:
            looks.pauseContinue = At(frame, PixelOf(frame, *EscMenu->GetChild(L"BContinue"), 0.1f));
            looks.pauseBeside = At(frame, looks.levelBesideWindows);
            break;
        case firststart::kShotExit:
            looks.exitYes = At(frame, PixelOf(frame, *ExitMenu->GetChild(L"BYes"), 0.1f));
            looks.exitExtras = At(frame, looks.extras);
            break;
        case firststart::kShotCount:
            break;
    }
}

TEST(FirstStartDesktop, EveryScreenOnTheWayIsDrawnInTheGamesWindow) {
    LW_REQUIRE_DISPLAY();
    apptest::CScratchHome home;
    {
        // No profile yet; only the display is chosen, a small window, so that the software
        // rasteriser of the test's X server keeps up.
        e2e::CSaveFolder folder(home.SaveFolder());
        CIniFile ini;
        ini.WriteInt(L"Video", L"FullScreen", 0);
        ini.WriteInt(L"Video", L"Width", 1024);
        ini.WriteInt(L"Video", L"Height", 768);
    }
    // A coarser frame than the game's own: the software rasteriser draws every frame, and
    // the intro video, which a new player cannot skip, lasts 700 of the game's frames.
    apptest::SDrivenEnvironment run(1.0 / 20.0);
    run.guardTurns = 26000;

    desktoptest::CSdlHands hands;
    firststart::CFirstStart player(hands, home.SaveFolder());
    SLooks looks;
    player.onScreen = [&looks](EShot shot) { Look(shot, ReadScreen(shot), looks); };
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.Turn(turn);
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    firststart::ExpectTheWay(player.seen);

    // The start screen, dark over the menu's buttons.
    EXPECT_FALSE(IsButtonBlue(looks.startOverPlay)) << Rgb(looks.startOverPlay);
    EXPECT_LT(looks.startCentreLuma, 60);
    // The menu with its buttons.
    EXPECT_TRUE(IsButtonBlue(looks.menuChangePlayer)) << Rgb(looks.menuChangePlayer);
    EXPECT_TRUE(IsButtonBlue(looks.menuQuit)) << Rgb(looks.menuQuit);
    // The name entry with the typed name across its field (a caret alone is a column or two).
    EXPECT_TRUE(IsButtonBlue(looks.nameOk)) << Rgb(looks.nameOk);
    EXPECT_GT(looks.nameColumns, 25);
    // The options: a grey volume track, Cancel.
    EXPECT_GT(Luma(looks.optionsTrack), 110) << Rgb(looks.optionsTrack);
    EXPECT_LT(std::abs(Red(looks.optionsTrack) - Blue(looks.optionsTrack)), 40)
        << Rgb(looks.optionsTrack);
    EXPECT_TRUE(IsButtonBlue(looks.optionsCancel)) << Rgb(looks.optionsCancel);
    // The menu's buttons give way to the windows opened over them, the hanging one too.
    EXPECT_TRUE(IsButtonBlue(looks.menuExtras)) << Rgb(looks.menuExtras);
    EXPECT_FALSE(IsButtonBlue(looks.optionsExtras)) << Rgb(looks.optionsExtras);
    // The play menu: the main story, the bonus chapter greyed while locked.
    EXPECT_TRUE(IsButtonBlue(looks.playMain)) << Rgb(looks.playMain);
    EXPECT_FALSE(IsButtonBlue(looks.playBonus)) << Rgb(looks.playBonus);
    EXPECT_FALSE(IsButtonBlue(looks.playExtras)) << Rgb(looks.playExtras);
    // The wharf under its evening sky, the panel's menu button with its bars.
    EXPECT_GT(Blue(looks.levelSky), Red(looks.levelSky) + 30) << Rgb(looks.levelSky);
    EXPECT_GT(looks.levelMenuColumns, 10);
    // The pause menu over the level, which still shows beside it.
    EXPECT_TRUE(IsButtonBlue(looks.pauseContinue)) << Rgb(looks.pauseContinue);
    EXPECT_NEAR(Luma(looks.pauseBeside), Luma(looks.levelBeside), 12)
        << Rgb(looks.pauseBeside) << " " << Rgb(looks.levelBeside);
    // The exit menu over the main menu, dimmed below it.
    EXPECT_TRUE(IsButtonBlue(looks.exitYes)) << Rgb(looks.exitYes);
    EXPECT_LT(Luma(looks.exitExtras) * 10, Luma(looks.menuExtras) * 6)
        << Rgb(looks.exitExtras) << " " << Rgb(looks.menuExtras);
}

}  // namespace
