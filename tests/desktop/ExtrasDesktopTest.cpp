// The extras drawn through the OpenGL device and read back: each page's picture in its frame
// with its counter, a locked film behind the lock, and the music page's rows on the spline
// with the playing row's bar filling as the track goes on. Then the whole game in its window:
// a replay of the board room's chips started from the extras' mini-game page, its scene read
// back, and left through the pause menu to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "AppSetting.h"
#include "BothRoads.h"
#include "BothScreens.h"
#include "Game.h"
#include "GameApp.h"
#include "GameFrame.h"
#include "Interface/EscMenu.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/GamePanel.h"
#include "Interface/MainMenu.h"
#include "Interface/NoSoundMenu.h"
#include "PanelDesktopScreen.h"
#include "PictureSample.h"
#include "Player/SUserInfo.h"
#include "SdlHands.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "e2e/PlayerScript.h"
#include "game/App/AppHarness.h"
#include "qmxcore/Texture.h"
#include "qmxgame/GUIProgressBar.h"

namespace {

using namespace panel_desktop;

class ExtrasDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ::setenv("XDG_CURRENT_DESKTOP", "", 1);
        DesktopWidth = 1280;
        DesktopHeight = 800;
        CurrentUser = SUserInfo();
    }
    void TearDown() override {
        ExtrasMenuExt = nullptr;
        DesktopWidth = DesktopHeight = 0;
        CurrentUser = SUserInfo();
    }
};

struct SAreaColour {
    double red = 0, green = 0, blue = 0;
    int background = 0;  // pixels of the plain background showing through
    int pixels = 0;
    double Brightness() const { return (red + green + blue) / 3.0; }
};

// A control's rectangle (design space, centred) on a frame as large as the 2D space.
SAreaColour AreaOf(const qmxsdl::SFrameImage& frame, const qmxmath::Rect2& r,
                   qmxmath::Vec3 offset = {}) {
    SAreaColour area;
    const float cx = float(frame.width / 2), cy = float(frame.height / 2);
    const int x0 = int(cx + std::min(r.x0, r.x1) + offset.x) + 4;
    const int x1 = int(cx + std::max(r.x0, r.x1) + offset.x) - 4;
    const int y0 = int(cy - std::max(r.y0, r.y1) - offset.z) + 4;
    const int y1 = int(cy - std::min(r.y0, r.y1) - offset.z) - 4;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint32_t c = frame.At(x, y);
            area.red += Red(c);
            area.green += Green(c);
            area.blue += Blue(c);
            area.background += IsBackground(c) ? 1 : 0;
            ++area.pixels;
        }
    }
    if (area.pixels > 0) {
        area.red /= area.pixels;
        area.green /= area.pixels;
        area.blue /= area.pixels;
    }
    return area;
}

// Glyph pixels of the counter: bright on the counter's dark plate.
int BrightPixels(const qmxsdl::SFrameImage& frame, const qmxmath::Rect2& r) {
    int count = 0;
    const float cx = float(frame.width / 2), cy = float(frame.height / 2);
    for (int y = int(cy - std::max(r.y0, r.y1)); y < int(cy - std::min(r.y0, r.y1)); ++y)
        for (int x = int(cx + std::min(r.x0, r.x1)); x < int(cx + std::max(r.x0, r.x1)); ++x)
            count += Red(frame.At(x, y)) > 180 && Green(frame.At(x, y)) > 180 ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(ExtrasDesktopTest, EveryPageShowsItsPictureAndCounterAndALockedFilmItsLock) {
    CDesktopScreen screen(1024, 768);
    ASSERT_TRUE(screen.Open());
    CExtrasMenuExt extras(&screen.core, nullptr);
    ExtrasMenuExt = &extras;
    ASSERT_GE(extras.Load(L"Data\\Interface\\ExtrasMenuExt.xml", 9, 0), 0);
    extras.Show(0);
    const qmxmath::Rect2 picture = extras.GetChild(L"ExtrMExt_BgWallpaper1")->GetRectRender2D(1, 1);
    const qmxmath::Rect2 counter = extras.GetChild(L"ExtrMExt_LPage")->GetRectRender2D(1, 1);

    struct SPage {
        int page;
        const char* shot;
    };
    const SPage pages[] = {{CExtrasMenuExt::kWallpapers, "extras_wallpapers"},
                           {CExtrasMenuExt::kConcept, "extras_concept"},
                           {CExtrasMenuExt::kVideo, "extras_video_locked"},
                           {CExtrasMenuExt::kMinigames, "extras_minigames_locked"}};
    SAreaColour seen[4];
    for (int i = 0; i < 4; ++i) {
        extras.OpenPage(pages[i].page);
        const qmxsdl::SFrameImage frame = screen.Frame(pages[i].shot, [&] { extras.Render(); });
        seen[i] = AreaOf(frame, picture);
        EXPECT_EQ(seen[i].background, 0) << pages[i].shot << ": the picture covers its place";
        EXPECT_GT(BrightPixels(frame, counter), 20) << pages[i].shot << ": the counter shows";
    }
    EXPECT_NE(seen[0].Brightness(), seen[1].Brightness()) << "another picture on each page";

    // Seen, the first film shows without the lock, brighter than behind it.
    CurrentUser.SeenRoliki = {L"rolik_intro"};
    extras.OpenPage(CExtrasMenuExt::kVideo);
    const SAreaColour open =
        AreaOf(screen.Frame("extras_video", [&] { extras.Render(); }), picture);
    EXPECT_GT(open.Brightness(), seen[2].Brightness() + 10.0);

    extras.OpenPage(CExtrasMenuExt::kMusic);
    extras.Update(0.05f, nullptr);
    const qmxsdl::SFrameImage music = screen.Frame("extras_music", [&] { extras.Render(); });
    ASSERT_EQ(extras.GetMusicRowCount(), 8u);
    const qmxmath::Rect2 row =
        extras.GetChild(L"ExtrMExt_BkgSubstrateMusic1")->GetRectRender2D(1, 1);
    for (size_t i = 0; i < 8; ++i) {
        const SAreaColour area = AreaOf(music, row, extras.GetMusicRow(i)->GetPosition3D());
        EXPECT_EQ(area.background, 0) << "row " << i;
    }
}

// A locked film or replay kept its action button as bright as an open one's, though the action
// does nothing: the button shows grey with its caption faded, as every disabled button of the
// game does, and comes back blue once the item is open.
TEST_F(ExtrasDesktopTest, ALockedItemsActionButtonLooksDisabled) {
    CDesktopScreen screen(1024, 768);
    ASSERT_TRUE(screen.Open());
    CExtrasMenuExt extras(&screen.core, nullptr);
    ExtrasMenuExt = &extras;
    ASSERT_GE(extras.Load(L"Data\\Interface\\ExtrasMenuExt.xml", 9, 0), 0);
    extras.Show(0);
    const qmxmath::Rect2 button = extras.GetChild(L"ExtrMExt_BtSetSaveEtc")->GetRectRender2D(1, 1);
    const auto look = [&](int page, const char* shot, SAreaColour& area, int& caption) {
        extras.OpenPage(page);
        const qmxsdl::SFrameImage frame = screen.Frame(shot, [&] { extras.Render(); });
        area = AreaOf(frame, button);
        caption = BrightPixels(frame, button);
    };
    SAreaColour area[4];
    int caption[4] = {};
    look(CExtrasMenuExt::kMinigames, "extras_replay_locked_button", area[0], caption[0]);
    look(CExtrasMenuExt::kVideo, "extras_film_locked_button", area[1], caption[1]);
    CurrentUser.PassedMiniGames = {extras.GetMinigameNames().at(1)};
    CurrentUser.SeenRoliki = {L"rolik_intro"};
    look(CExtrasMenuExt::kMinigames, "extras_replay_open_button", area[2], caption[2]);
    look(CExtrasMenuExt::kVideo, "extras_film_open_button", area[3], caption[3]);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(std::abs(area[i].blue - area[i].red), 15.0) << "the locked button is grey";
        EXPECT_GT(area[2 + i].blue, area[2 + i].red + 40.0) << "the open button is blue";
        EXPECT_GT(caption[2 + i], caption[i] + 10) << "the locked caption is fainter";
    }
}

// Replays and films were titled with inner codes on a plain plate; the music counter was
// empty until a track played. Each item now shows a picture of the demo's own with its name at
// its foot, and the counter shows from the first frame, on a 4:3 and a 16:10 screen.
TEST_F(ExtrasDesktopTest, FilmsAndReplaysShowTheirPictureAndNameAndTheMusicCounterShowsAtOnce) {
    struct SScreen {
        int width, height;
    };
    for (const SScreen size : {SScreen{1024, 768}, SScreen{1280, 800}}) {
        CDesktopScreen screen(size.width, size.height);
        ASSERT_TRUE(screen.Open());
        CExtrasMenuExt extras(&screen.core, nullptr);
        ExtrasMenuExt = &extras;
        ASSERT_GE(extras.Load(L"Data\\Interface\\ExtrasMenuExt.xml", 9, 0), 0);
        CurrentUser.SeenRoliki = {L"rolik_intro", L"rolik_wharf_end", L"rolik_bonus_end"};
        for (const auto& [number, name] : extras.GetMinigameNames())
            CurrentUser.PassedMiniGames.push_back(name);
        extras.Show(0);
        const qmxmath::Rect2 picture =
            extras.GetChild(L"ExtrMExt_BgWallpaper1")->GetRectRender2D(1, 1);
        // The foot of the picture, where its name stands.
        const qmxmath::Rect2 foot{picture.x0, std::min(picture.y0, picture.y1) + 30.0f, picture.x1,
                                  std::min(picture.y0, picture.y1)};
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const int page : {CExtrasMenuExt::kVideo, CExtrasMenuExt::kMinigames}) {
            extras.OpenPage(page);
            for (int item = 1; item <= extras.GetItemCount(page); ++item) {
                if (item > 1)
                    extras.StepShownItem(true);
                wchar_t child[64];
                std::swprintf(child, 64,
                              page == CExtrasMenuExt::kVideo ? L"ExtrMExt_BgVideo%i"
                                                             : L"ExtrMExt_BgMinigame%i",
                              item);
                qmxgame::CGUIBaseObject* thumbnail = extras.GetChild(child);
                const std::wstring name = thumbnail->GetText();
                const std::string shot =
                    "extras_" + std::to_string(page) + "_" + std::to_string(item) + "_" + at;
                const qmxsdl::SFrameImage named =
                    screen.Frame(shot.c_str(), [&] { extras.Render(); });
                thumbnail->SetText(L"");
                const qmxsdl::SFrameImage bare =
                    screen.Frame((shot + "_bare").c_str(), [&] { extras.Render(); });
                thumbnail->SetText(name);
                const SAreaColour area = AreaOf(bare, picture);
                EXPECT_EQ(area.background, 0) << shot;
                EXPECT_GT(area.red + area.green + area.blue, 60.0) << shot << ": a picture";
                EXPECT_GT(BrightPixels(named, foot), BrightPixels(bare, foot) + 20)
                    << shot << ": its name at its foot";
            }
        }
        const qmxmath::Rect2 counter = extras.GetChild(L"ExtrMExt_LPage")->GetRectRender2D(1, 1);
        extras.OpenPage(CExtrasMenuExt::kMusic);
        extras.Update(0.05f, nullptr);
        const qmxsdl::SFrameImage music =
            screen.Frame(("extras_music_counter_" + at).c_str(), [&] { extras.Render(); });
        EXPECT_EQ(extras.GetChild(L"ExtrMExt_LPage")->GetText(), L"1/8");
        EXPECT_GT(BrightPixels(music, counter), 20) << at << ": the counter shows";
        ExtrasMenuExt = nullptr;
        CurrentUser = SUserInfo();
    }
}

// The list once showed six of its eight tracks: at 7/8 and 8/8 no row was lit and Save copied
// a track the player never saw. Every track has its row inside the list's frame, and the
// last one, reached by the back button, is lit on its own row, on a 4:3 and a 16:10 screen.
TEST_F(ExtrasDesktopTest, EveryTrackHasItsRowInsideTheListAndTheLastOneLightsWhenItPlays) {
    desktoptest::OnBothScreens([](CDesktopScreen& screen, int width, int height) {
        const std::string at = std::to_string(width) + "x" + std::to_string(height);
        CExtrasMenuExt extras(&screen.core, nullptr);
        ExtrasMenuExt = &extras;
        ASSERT_GE(extras.Load(L"Data\\Interface\\ExtrasMenuExt.xml", 9, 0), 0);
        extras.Show(0);
        extras.OpenPage(CExtrasMenuExt::kMusic);
        extras.StepShownItem(false);
        ASSERT_EQ(extras.GetSelectedTrack(), 8) << at;
        extras.Update(0.05f, nullptr);
        ASSERT_EQ(extras.GetMusicRowCount(), size_t(extras.GetTrackCount())) << at;
        const qmxmath::Rect2 frame = extras.GetChild(L"ExtrMExt_Frame")->GetRectRender2D(1, 1);
        const qmxmath::Rect2 row =
            extras.GetChild(L"ExtrMExt_BkgSubstrateMusic1")->GetRectRender2D(1, 1);
        for (size_t i = 0; i < extras.GetMusicRowCount(); ++i) {
            const qmxmath::Vec3 place = extras.GetMusicRow(i)->GetPosition3D();
            EXPECT_GE(std::min(row.y0, row.y1) + place.z, std::min(frame.y0, frame.y1))
                << at << ": row " << i + 1 << " inside the frame";
            EXPECT_LE(std::max(row.y0, row.y1) + place.z, std::max(frame.y0, frame.y1))
                << at << ": row " << i + 1 << " inside the frame";
        }
        const qmxsdl::SFrameImage shot =
            screen.Frame(("extras_music_last_" + at).c_str(), [&] { extras.Render(); });
        const double last = AreaOf(shot, row, extras.GetMusicRow(7)->GetPosition3D()).Brightness();
        const double idle = AreaOf(shot, row, extras.GetMusicRow(6)->GetPosition3D()).Brightness();
        EXPECT_GT(last, idle + 5.0) << at << ": the playing last row is lit";
        ExtrasMenuExt = nullptr;
    });
}

TEST_F(ExtrasDesktopTest, ThePlayingRowsBarFillsAsTheTrackGoesOn) {
    CDesktopScreen screen(1024, 768);
    ASSERT_TRUE(screen.Open());
    CExtrasMenuExt extras(&screen.core, nullptr);
    ExtrasMenuExt = &extras;
    ASSERT_GE(extras.Load(L"Data\\Interface\\ExtrasMenuExt.xml", 9, 0), 0);
    extras.Show(0);
    extras.OpenPage(CExtrasMenuExt::kMusic);
    extras.StepShownItem(true);
    ASSERT_EQ(extras.GetSelectedTrack(), 2);
    const qmxmath::Rect2 bar = extras.GetProgressBar()->GetRectRender2D(1, 1);
    const qmxmath::Rect2 play = extras.GetChild(L"ExtrMExt_BtPlay")->GetRectRender2D(1, 1);
    double brightness[3] = {};
    const float times[3] = {0.05f, 3.0f, 9.0f};
    const char* shots[3] = {"extras_music_start", "extras_music_playing", "extras_music_late"};
    for (int i = 0; i < 3; ++i) {
        extras.Update(times[i] - (i > 0 ? times[i - 1] : 0.0f), nullptr);
        const qmxsdl::SFrameImage frame = screen.Frame(shots[i], [&] { extras.Render(); });
        const qmxmath::Vec3 at = extras.GetMusicRow(1)->GetPosition3D();
        brightness[i] = AreaOf(frame, bar, at).Brightness();
        if (i == 1) {
            // Track 1's row still offers Play; track 2's shows Stop in the same place.
            const double idle =
                AreaOf(frame, play, extras.GetMusicRow(0)->GetPosition3D()).Brightness();
            const double stop = AreaOf(frame, play, at).Brightness();
            EXPECT_NE(idle, stop);
        }
    }
    EXPECT_NE(brightness[1], brightness[0]) << "the bar moves";
    EXPECT_NE(brightness[2], brightness[1]) << "and goes on moving";
    EXPECT_NEAR(extras.GetTracks().at(2).Progress, 9.0f / 13.0f, 1e-4f);
}

namespace {

// A player who has solved the board room's chips, at her saved step of the main chapter.
void PrepareReplayer(const std::filesystem::path& saveFolder) {
    SUserInfo tess;
    tess.Name = L"Tess";
    tess.Difficulty = 1;
    tess.StepName = L"Step_003";
    tess.GamePart = 1;
    tess.PassedMiniGames = {L"B9_MG"};
    tess.SeenRoliki = {L"rolik_intro"};
    e2e::SaveReturningPlayer(saveFolder, tess);
    e2e::CSaveFolder folder(saveFolder);
    CIniFile ini;
    // A small window, so that the software rasteriser of the test's X server keeps up.
    ini.WriteInt(L"Video", L"FullScreen", 0);
    ini.WriteInt(L"Video", L"Width", 1024);
    ini.WriteInt(L"Video", L"Height", 768);
}

// The board's own picture against the frame, at points of a grid over the window above the
// panel: each the picture sampled where the pixel's centre falls on it. The chips and their
// glow stand on the tracks, the way plate on the cloth left of the board, and the pointer rests
// where it clicked, so only points in plain stretches of the picture (the wood, the cloth round
// the board), away from the plate and the pointer, count.
struct SBoardMatch {
    int points = 0;
    int matching = 0;
    int darkest = 255;
    int brightest = 0;
};

int LumaOf(uint32_t c) {
    return (Red(c) * 3 + Green(c) * 6 + Blue(c)) / 10;
}

// The picture is plain round a design point: no track, crossing or chip within 48 pixels.
bool PlainAround(const qmxcore::CTexture& board, float x, float y) {
    int low = 255;
    int high = 0;
    for (float dy = -48.0f; dy <= 48.0f; dy += 12.0f) {
        for (float dx = -48.0f; dx <= 48.0f; dx += 12.0f) {
            const int luma =
                LumaOf(desktoptest::SampleAsDevice(board, (x + dx) / 1280.0f, (y + dy) / 960.0f));
            low = std::min(low, luma);
            high = std::max(high, luma);
        }
    }
    return high - low <= 12;
}

SBoardMatch MatchBoard(const qmxsdl::SFrameImage& frame, const qmxcore::CTexture& board,
                       float pointerX, float pointerY) {
    const float w2d = mRenderSys->Get2DWidth();
    const float h2d = mRenderSys->Get2DHeight();
    // The 1280 x 960 scene centred in the 2D space.
    const float left = (w2d - 1280.0f) * 0.5f;
    const float top = (h2d - 960.0f) * 0.5f;
    SBoardMatch match;
    for (int fy = 4; fy < frame.height * 3 / 4; fy += 11) {
        for (int fx = 4; fx < frame.width - 4; fx += 13) {
            // The pixel's centre in the 2D space and on the scene's picture.
            const float x2d = (float(fx) + 0.5f) * w2d / float(frame.width);
            const float y2d = (float(fy) + 0.5f) * h2d / float(frame.height);
            const float px = x2d - left;
            const float py = y2d - top;
            const bool onPlate = px >= 126.0f && px < 254.0f && py >= 376.0f && py < 480.0f;
            if (px < 0.0f || py < 0.0f || px >= 1280.0f || py >= 960.0f || onPlate ||
                std::hypot(x2d - pointerX, y2d - pointerY) < 60.0f || !PlainAround(board, px, py)) {
                continue;
            }
            const uint32_t drawn = frame.At(fx, fy);
            const uint32_t wanted = desktoptest::SampleAsDevice(board, px / 1280.0f, py / 960.0f);
            ++match.points;
            match.matching += std::abs(Red(drawn) - Red(wanted)) <= 10 &&
                                      std::abs(Green(drawn) - Green(wanted)) <= 10 &&
                                      std::abs(Blue(drawn) - Blue(wanted)) <= 10
                                  ? 1
                                  : 0;
            match.darkest = std::min(match.darkest, LumaOf(wanted));
            match.brightest = std::max(match.brightest, LumaOf(wanted));
        }
    }
    return match;
}

// What the replay showed on its way.
struct SReplaySeen {
    std::wstring back;
    std::wstring stepInGame;
    SBoardMatch board;
    bool paused = false;
    bool backOnMinigamePage = false;
    std::wstring stepAfter;
};

// The player's way: the start screen clicked away, the extras' mini-game page, its third
// item (the board room) replayed, the scene read back after a while, then the panel's menu
// button and the pause menu's exit back to the main menu's extras.
class CReplayer {
public:
    SReplaySeen seen;

    void Turn() {
        ++mStageTurn;
        if (mClickStage == 1) {
            mHands.Press();
            mClickStage = 2;
            return;
        }
        if (mClickStage == 2) {
            mHands.Release();
            mClickStage = 0;
            return;
        }
        if (mStageTurn > 1500 && mStage != kClosed) {
            ADD_FAILURE() << "stuck at stage " << mStage << " on screen " << ScreenState;
            Close();
            return;
        }
        // Without sound output the main menu's first entry says so; OK closes it.
        if (NoSoundMenu != nullptr && NoSoundMenu->GetVisible()) {
            if (mStageTurn % 30 == 0) {
                Click(*NoSoundMenu->GetChild(L"BOk"));
            }
            return;
        }
        switch (mStage) {
            case kStart:
                if (ScreenState == kScreenMainMenuAfterLoading && mStageTurn % 10 == 0) {
                    mClickStage = 1;
                } else if (ScreenState == kScreenMainMenu && MainMenu->GetMenuAlpha() >= 1.0f) {
                    ClickThen(*MainMenu->GetChild(L"B_extras"), kMinigamePage);
                }
                break;
            case kMinigamePage:
                if (ExtrasMenuExt->GetVisible() && mStageTurn > 10) {
                    ClickThen(Extras(L"ExtrMExt_BtMinigames"), kItem);
                }
                break;
            case kItem:
                // The board room is the page's third item.
                if (mStageTurn > 6) {
                    if (ExtrasMenuExt->GetShownItem(CExtrasMenuExt::kMinigames) == 3) {
                        ClickThen(Extras(L"ExtrMExt_BtSetSaveEtc"), kScene);
                    } else {
                        ClickThen(Extras(L"ExtrMExt_BtNext"), kItem);
                    }
                }
                break;
            case kScene:
                SceneTurn();
                break;
            case kPause:
                if (ScreenState == kScreenPause && !EscMenu->GetFrame().IsAnimating() &&
                    mStageTurn > 10) {
                    seen.paused = true;
                    ClickThen(*EscMenu->GetChild(L"BExit"), kBackInMenu);
                }
                break;
            case kBackInMenu:
                if (ScreenState == kScreenMainMenu && ExtrasMenuExt->GetVisible() &&
                    mStageTurn > 30) {
                    seen.backOnMinigamePage =
                        ExtrasMenuExt->GetPage() == CExtrasMenuExt::kMinigames;
                    seen.stepAfter = CurrentUser.StepName;
                    Close();
                }
                break;
            case kClosed:
                break;
        }
    }

private:
    enum EStage { kStart, kMinigamePage, kItem, kScene, kPause, kBackInMenu, kClosed };

    static const qmxgame::CGUIBaseObject& Extras(const wchar_t* child) {
        return *ExtrasMenuExt->GetChild(child);
    }
    void Next(EStage stage) {
        mStage = stage;
        mStageTurn = 0;
    }
    void Click(const qmxgame::CGUIBaseObject& control) {
        const qmxmath::Rect2 r = control.GetRectRender2D(1, 1);
        mPointerX = (r.x0 + r.x1) * 0.5f + mRenderSys->Get2DWidth() * 0.5f;
        mPointerY = mRenderSys->Get2DHeight() * 0.5f - (r.y0 + r.y1) * 0.5f;
        mHands.MoveTo(mPointerX, mPointerY);
        mClickStage = 1;
    }
    void ClickThen(const qmxgame::CGUIBaseObject& control, EStage stage) {
        Click(control);
        Next(stage);
    }
    void Close() {
        Next(kClosed);
        mWindowSys->PostMessageWnd(qmxcore::kWmClose);
    }
    // On the replayed scene, once it has settled: read it back, then the panel's menu button.
    void SceneTurn() {
        if (ScreenState != kScreenGame || Logic == nullptr || Logic->Episod == nullptr ||
            Logic->Episod->GetCurrentBack() == nullptr || Logic->Episod->Mode != EM_Level) {
            mSceneTurns = 0;
            return;
        }
        if (seen.back.empty()) {
            seen.back = Logic->Episod->GetCurrentBack()->GetName();
            seen.stepInGame = CurrentUser.StepName;
        }
        if (++mSceneTurns != 60) {
            return;
        }
        qmxcore::CTexture* board = nullptr;
        if (mRenderSys->LoadTexture(L"mg9_board.png", board) < 0 || board == nullptr) {
            ADD_FAILURE() << "no board picture";
        } else {
            const qmxsdl::SFrameImage frame =
                desktoptest::ReadGameFrame("extras_replay_board").frame;
            seen.board = MatchBoard(frame, *board, mPointerX, mPointerY);
            mRenderSys->ReleaseTexture(board);
        }
        ClickThen(*GamePanel->GetChild(L"BMenu"), kPause);
    }
    desktoptest::CSdlHands mHands;
    EStage mStage = kStart;
    int mStageTurn = 0;
    int mClickStage = 0;
    int mSceneTurns = 0;
    float mPointerX = 0.0f;
    float mPointerY = 0.0f;
};

}  // namespace

TEST(ExtrasReplayDesktop, ABoardRoomReplayShowsItsBoardAndLeavesThroughThePauseMenu) {
    LW_REQUIRE_DISPLAY();
    ::setenv("XDG_CURRENT_DESKTOP", "", 1);
    apptest::CScratchHome home;
    PrepareReplayer(home.SaveFolder());
    apptest::SDrivenEnvironment run(1.0 / 20.0);
    run.guardTurns = 8000;
    CReplayer player;
    run.environment.onTurn = [&](int turn) {
        run.Guard(turn);
        player.Turn();
    };
    EXPECT_EQ(WinMain(run.environment), 0);
    const SReplaySeen& seen = player.seen;

    EXPECT_EQ(seen.back, L"Back_9_MG.xml");
    EXPECT_EQ(seen.stepInGame, L"Step_008");
    // The board's own picture fills the scene round its chips and tracks; the points cross both
    // the dark cloth round the board and its lighter wood, so a plain fill cannot pass for it.
    EXPECT_GT(seen.board.points, 400);
    EXPECT_GE(seen.board.matching * 100, seen.board.points * 98)
        << seen.board.matching << " of " << seen.board.points;
    EXPECT_GT(seen.board.brightest - seen.board.darkest, 40);
    EXPECT_TRUE(seen.paused);
    EXPECT_TRUE(seen.backOnMinigamePage);
    EXPECT_EQ(seen.stepAfter, L"Step_003");
}
