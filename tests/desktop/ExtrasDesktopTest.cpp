// The extras drawn through the OpenGL device and read back: each page's picture in its frame
// with its counter, a locked film behind the lock, and the music page's rows on the spline
// with the playing row's bar filling as the track goes on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AppSetting.h"
#include "Interface/ExtrasMenuExt.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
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

// A control's rectangle (design space, centred) on the 1024 x 768 frame.
SAreaColour AreaOf(const qmxsdl::SFrameImage& frame, const qmxmath::Rect2& r,
                   qmxmath::Vec3 offset = {}) {
    SAreaColour area;
    const int x0 = int(512 + std::min(r.x0, r.x1) + offset.x) + 4;
    const int x1 = int(512 + std::max(r.x0, r.x1) + offset.x) - 4;
    const int y0 = int(384 - std::max(r.y0, r.y1) - offset.z) + 4;
    const int y1 = int(384 - std::min(r.y0, r.y1) - offset.z) - 4;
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
    for (int y = int(384 - std::max(r.y0, r.y1)); y < int(384 - std::min(r.y0, r.y1)); ++y)
        for (int x = int(512 + std::min(r.x0, r.x1)); x < int(512 + std::max(r.x0, r.x1)); ++x)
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
    ASSERT_EQ(extras.GetMusicRowCount(), 6u);
    const qmxmath::Rect2 row =
        extras.GetChild(L"ExtrMExt_BkgSubstrateMusic1")->GetRectRender2D(1, 1);
    for (size_t i = 0; i < 6; ++i) {
        const SAreaColour area = AreaOf(music, row, extras.GetMusicRow(i)->GetPosition3D());
        EXPECT_EQ(area.background, 0) << "row " << i;
    }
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
