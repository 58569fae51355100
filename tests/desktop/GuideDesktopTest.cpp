// The strategy guide drawn through the OpenGL device and read back: a page of the wharf's
// chapter with its four screenshots beside its text, then the first screenshot's big view half
// way out of its place over the darkened page and screenshots; a page's text inside the page's
// frame at 1280 x 800 and 1024 x 768; and at those sizes the window above the game panel, its
// turning buttons clear of the page's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "AppGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/GuideWnd.h"
#include "PanelDesktopScreen.h"
#include "PictureSample.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using namespace panel_desktop;

class GuideDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        CurrentUser = SUserInfo();
        GuideWnd = &guide;
        ASSERT_GE(guide.Load(L"Data\\Interface\\GuideWnd.xml", 9, 0), 0);
    }
    void TearDown() override {
        GuideWnd = nullptr;
        CurrentUser = SUserInfo();
    }

    static bool Near(uint32_t a, uint32_t b, int tolerance) {
        return std::abs(Red(a) - Red(b)) <= tolerance &&
               std::abs(Green(a) - Green(b)) <= tolerance &&
               std::abs(Blue(a) - Blue(b)) <= tolerance;
    }
    template <class F>
    static int Count(const qmxsdl::SFrameImage& frame, int x0, int y0, int x1, int y1, F test) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += test(frame.At(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

    CDesktopScreen screen{1280, 960};
    CGuideWnd guide{&screen.core, nullptr};
};

// The screenshots' places on the page (design pixels): left, top, 192 x 144 each.
constexpr int kSlots[4][2] = {{676, 196}, {876, 196}, {676, 356}, {876, 356}};

}  // namespace

TEST_F(GuideDesktopTest, APageWithItsScreenshotsThenItsBigViewHalfOpenOverTheDarkenedPage) {
    guide.Show(1);
    guide.OpenChapter(1);
    guide.TurnPage(1);
    ASSERT_EQ(guide.GetPage(), 4);
    const qmxsdl::SFrameImage page = screen.Frame("guide_page", [&] { guide.Render(); });

    // Each screenshot shows its own picture where the page lays it out, pixel for pixel:
    // every pixel of a grid over the slot (but its border row and column, where the page's
    // edge meets the picture) is the picture sampled at that pixel's centre.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const qmxcore::CTexture* shot = guide.GetShotTexture(i);
        ASSERT_NE(shot, nullptr);
        int wrong = 0;
        for (int y = 1; y < 143; y += 3) {
            for (int x = 1; x < 191; x += 5) {
                const uint32_t drawn = page.At(kSlots[i][0] + x, kSlots[i][1] + y);
                const uint32_t wanted = desktoptest::SampleAsDevice(
                    *shot, (float(x) + 0.5f) / 192.0f, (float(y) + 0.5f) / 144.0f);
                if (!Near(drawn, wanted, 6) && ++wrong <= 3) {
                    ADD_FAILURE() << std::hex << drawn << " for " << wanted << std::dec << " at "
                                  << x << "," << y;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // The text in dark ink on the pale page, left of the screenshots.
    auto ink = [](uint32_t c) { return Red(c) < 110 && Green(c) < 100 && Blue(c) < 90; };
    auto paper = [](uint32_t c) { return Red(c) > 200 && Green(c) > 200 && Blue(c) > 180; };
    EXPECT_GT(Count(page, 216, 180, 656, 400, ink), 200);
    EXPECT_GT(Count(page, 216, 180, 656, 400, paper), 20000);

    // The first screenshot opened, half way out: the view between its place and the middle,
    // its size half way from the screenshot's to its own, the page under it half dark.
    guide.OpenBigPic(0);
    const qmxmath::Vec3 way = guide.GetBigPlace() - guide.GetSmallHome(0);
    const float d = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    guide.SetMouseOverBigPic();
    guide.Update(0.5f * d / CGuideWnd::kGrowSpeed, nullptr);
    ASSERT_NEAR(guide.GetProgress(), 0.5f, 1e-4f);
    const qmxsdl::SFrameImage half = screen.Frame("guide_big_half", [&] { guide.Render(); });
    // Half way between (772, 268) and (640, 392); 0.5 + 0.5 * 0.3 of 640 x 480.
    const float cx = 706.0f, cy = 330.0f, w = 416.0f, h = 312.0f;
    const qmxcore::CTexture* shot = guide.GetShotTexture(0);
    for (const float u : {0.25f, 0.5f, 0.75f}) {
        for (const float v : {0.3f, 0.7f}) {
            const int x = int(cx - w / 2 + u * w);
            const int y = int(cy - h / 2 + v * h);
            const uint32_t drawn = half.At(x, y);
            const uint32_t wanted = desktoptest::SampleAsDevice(
                *shot, (float(x) + 0.5f - (cx - w / 2)) / w, (float(y) + 0.5f - (cy - h / 2)) / h);
            EXPECT_TRUE(Near(drawn, wanted, 40))
                << std::hex << drawn << " " << wanted << " at " << u << "," << v;
        }
    }
    // Outside it, where the view ends up but has not reached yet: the page, half dark, and
    // so are the page's other screenshots beside the view (the second and the fourth).
    for (const auto& [x, y] : {std::pair{330, 600}, std::pair{950, 600}, std::pair{400, 165},
                               std::pair{1000, 260}, std::pair{1000, 420}}) {
        SCOPED_TRACE(x * 1000 + y);
        const uint32_t before = page.At(x, y);
        const uint32_t now = half.At(x, y);
        EXPECT_NEAR(Red(now), Red(before) / 2, 12);
        EXPECT_NEAR(Green(now), Green(before) / 2, 12);
        EXPECT_NEAR(Blue(now), Blue(before) / 2, 12);
    }
}

// A page's text read back at 1280 x 800 and at 1024 x 768: its ink lies inside the page's
// brass frame, none of it on the frame's shaded band round the paper.
TEST(GuideTextDesktop, ThePageTextStartsInsideThePagesFrame) {
    LW_REQUIRE_DISPLAY();
    using namespace panel_desktop;
    auto ink = [](uint32_t c) { return Red(c) < 110 && Green(c) < 100 && Blue(c) < 90; };
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{1024, 768}}) {
        SCOPED_TRACE(height);
        CDesktopScreen screen(width, height);
        ASSERT_TRUE(screen.Open());
        CurrentUser = SUserInfo();
        CGuideWnd guide(&screen.core, nullptr);
        GuideWnd = &guide;
        ASSERT_GE(guide.Load(L"Data\\Interface\\GuideWnd.xml", 9, 0), 0);
        guide.Show(1);
        guide.OpenChapter(1);
        const qmxsdl::SFrameImage page =
            screen.Frame(("guide_text_" + std::to_string(height)).c_str(), [&] { guide.Render(); });
        // The page in design pixels (1280 x 960, the screen's middle on its middle): 196 to
        // 1084 across, 152 to 632 down; its frame and the shade beside it 40 wide.
        const int dx = (1280 - width) / 2;
        const int dy = (960 - height) / 2;
        const auto count = [&](int x0, int y0, int x1, int y1) {
            int n = 0;
            for (int y = y0 - dy; y < y1 - dy; ++y) {
                for (int x = x0 - dx; x < x1 - dx; ++x) {
                    n += ink(page.At(x, y)) ? 1 : 0;
                }
            }
            return n;
        };
        EXPECT_GT(count(236, 192, 656, 592), 200) << "the text is on the page";
        EXPECT_EQ(count(196, 152, 236, 592), 0) << "ink on the frame's left band";
        EXPECT_EQ(count(196, 152, 656, 192), 0) << "ink on the frame's top band";
        GuideWnd = nullptr;
    }
    CurrentUser = SUserInfo();
}

// The window over the game at 1280 x 800 and 1024 x 768, as the game draws it over the open
// panel: the window's lowest row lies above the panel's highest, and the page's Back and Next
// lie wholly off the page, on the window's back below it.
TEST(GuideLayoutDesktop, TheWindowStandsAboveThePanelAndItsButtonsOffThePage) {
    LW_REQUIRE_DISPLAY();
    using namespace panel_desktop;
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{1024, 768}}) {
        SCOPED_TRACE(height);
        CDesktopScreen screen(width, height);
        ASSERT_TRUE(screen.Open());
        CurrentUser = SUserInfo();
        CGamePanel panel(&screen.core, nullptr);
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel.SetMode(L"push", L"");
        panel.SetSlidePosition(panel.GetBottom());
        CGuideWnd guide(&screen.core, nullptr);
        GuideWnd = &guide;
        ASSERT_GE(guide.Load(L"Data\\Interface\\GuideWnd.xml", 9, 0), 0);
        guide.Show(1);
        guide.OpenChapter(1);
        const std::string size = std::to_string(height);
        const qmxsdl::SFrameImage panelAlone =
            screen.Frame(("guide_panel_" + size).c_str(), [&] { panel.Render(); });
        const qmxsdl::SFrameImage guideAlone =
            screen.Frame(("guide_alone_" + size).c_str(), [&] { guide.Render(); });
        int panelTop = height;
        int guideBottom = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!IsBackground(panelAlone.At(x, y)))
                    panelTop = std::min(panelTop, y);
                if (!IsBackground(guideAlone.At(x, y)))
                    guideBottom = std::max(guideBottom, y);
            }
        }
        ASSERT_LT(panelTop, height) << "no panel drawn";
        ASSERT_GE(guideBottom, 0) << "no window drawn";
        EXPECT_LT(guideBottom, panelTop) << "the window's foot under the panel";

        // Rectangles in the 2D space (y up); a button is off the page when it shares no row
        // or no column with it.
        const qmxmath::Rect2 page = guide.GetChild(L"Guide_BgSubstratePage")->GetRectRender2D(1, 1);
        for (const wchar_t* name : {L"Guide_BtPrevImg", L"Guide_BtNextImg"}) {
            SCOPED_TRACE(qmxcore::ToUtf8(name));
            const qmxmath::Rect2 b = guide.GetChild(name)->GetRectRender2D(1, 1);
            const bool apart = std::max(b.x0, b.x1) <= std::min(page.x0, page.x1) ||
                               std::min(b.x0, b.x1) >= std::max(page.x0, page.x1) ||
                               std::max(b.y0, b.y1) <= std::min(page.y0, page.y1) ||
                               std::min(b.y0, b.y1) >= std::max(page.y0, page.y1);
            EXPECT_TRUE(apart) << "the button lies over the page's edge";
        }
        GuideWnd = nullptr;
    }
    CurrentUser = SUserInfo();
}
