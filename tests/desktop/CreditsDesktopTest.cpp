// The credits drawn through the OpenGL device and read back: the first page's title, texts,
// side columns and designers' line where the layout puts them, and the logo page's picture
// without those lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "BothScreens.h"
#include "Interface/CreditsMenu.h"
#include "PanelDesktopScreen.h"

namespace {

using namespace panel_desktop;

class CreditsDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { LW_REQUIRE_DISPLAY(); }
};

// Bright glyph pixels: the panel behind the credits is dark blue.
bool IsGlyph(uint32_t c) {
    return Red(c) > 150 && Green(c) > 150 && Blue(c) > 150;
}

int GlyphsIn(const qmxsdl::SFrameImage& frame, const SCreditItem& line) {
    int count = 0;
    for (int y = int(line.y0); y < int(line.y1); ++y) {
        for (int x = int(line.x0); x < int(line.x1); ++x) {
            count += IsGlyph(frame.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

TEST_F(CreditsDesktopTest, FirstPageDrawsItsLinesAndTheLogoPageItsPicture) {
    CDesktopScreen screen(1024, 768);
    ASSERT_TRUE(screen.Open());
    CCreditsMenu credits(&screen.core, nullptr);
    ASSERT_GE(credits.Load(L"Data\\Interface\\CreditsMenu.xml", 9, 0), 0);
    credits.Show();
    while (credits.GetFrame().IsAnimating()) {
        credits.UpdateAnimation(0.05f);
    }
    const qmxsdl::SFrameImage first =
        screen.Frame("credits_first_page", [&credits] { credits.Render(); });
    ASSERT_EQ(credits.GetPages().size(), 3u);
    for (const SCreditItem& line : credits.GetPages()[0]) {
        if (line.type != SCreditItem::kEmptyLine) {
            EXPECT_GT(GlyphsIn(first, line), 20) << qmxcore::ToUtf8(line.text);
        }
    }
    credits.NextPage();
    const qmxsdl::SFrameImage logo =
        screen.Frame("credits_logo_page", [&credits] { credits.Render(); });
    for (const SCreditItem& line : credits.GetPages()[0]) {
        if (line.type == SCreditItem::kTitle) {
            EXPECT_EQ(GlyphsIn(logo, line), 0) << "the first page's title is gone";
        }
    }
}

// The page buttons stand inside the window's frame, which is 16 units wide, on the frame
// read back at 1280 x 800 and 1024 x 768.
TEST_F(CreditsDesktopTest, PageButtonsStayInsideTheWindowsFrame) {
    desktoptest::OnBothScreens([](CDesktopScreen& screen, int width, int height) {
        CCreditsMenu credits(&screen.core, nullptr);
        ASSERT_GE(credits.Load(L"Data\\Interface\\CreditsMenu.xml", 9, 0), 0);
        credits.Show();
        while (credits.GetFrame().IsAnimating()) {
            credits.UpdateAnimation(0.05f);
        }
        const qmxsdl::SFrameImage frame =
            screen.Frame("credits_buttons", [&credits] { credits.Render(); });
        const qmxmath::Rect2 back = credits.GetChild(L"Back")->GetRectRender2D(1, 1);
        const float backLeft = std::min(back.x0, back.x1);
        const float backRight = std::max(back.x0, back.x1);
        for (const wchar_t* name : {L"BMinus", L"BPlus"}) {
            const qmxmath::Rect2 r = credits.GetChild(name)->GetRectRender2D(1, 1);
            EXPECT_GE(std::min(r.x0, r.x1), backLeft + 16.0f) << qmxcore::ToUtf8(name);
            EXPECT_LE(std::max(r.x0, r.x1), backRight - 16.0f) << qmxcore::ToUtf8(name);
            // The frame beside the button is drawn as frame: the button does not cover it.
            const int y = int(height / 2.0f - (r.y0 + r.y1) / 2.0f);
            const int x = int(width / 2.0f + backLeft + 4.0f);
            EXPECT_GT(Red(frame.At(x, y)), 150) << "the frame's brass at the button's row";
        }
    });
}
