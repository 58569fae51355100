// The panel's own drawing through the OpenGL device, read back: the dialog mode's bars
// and subtitle, the doubled cinematic bars, a hint button half recharged, and the hint and
// skip buttons lit only when ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BothScreens.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/MouseCursor.h"

extern SUserInfo CurrentUser;

namespace {

using namespace panel_desktop;

// The game panel loaded on a 1024 x 768 window.
class PanelDialogDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
    }
    ~PanelDialogDesktopTest() override { CurrentUser = SUserInfo(); }

    CDesktopScreen screen{1024, 768};
    CGamePanel panel{&screen.core, nullptr};
};

// Neither the background nor black: something drawn in colour (a glyph, a button).
bool IsInk(uint32_t c) {
    return !IsBackground(c) && !IsBlack(c);
}

}  // namespace

TEST_F(PanelDialogDesktopTest, DialogModeShowsItsBarsAndSubtitle) {
    panel.Start();
    panel.SetMode(L"dialog", L"");
    panel.GetChild(L"LTextDialog")->SetText(L"Dark again, and the keeper gone since dusk.");
    const qmxsdl::SFrameImage frame = screen.Frame("panel_dialog", [this] { panel.Render(); });
    // The bars peek in 35 units at rest; the picture between them is the scene's.
    EXPECT_TRUE(IsBlack(frame.At(100, 10)));
    EXPECT_TRUE(IsBackground(frame.At(100, 60)));
    EXPECT_TRUE(IsBackground(frame.At(100, 384)));
    EXPECT_TRUE(IsBlack(frame.At(100, 760)));
    // The subtitle's glyphs in the middle of the lower bar, none over the picture above it.
    int inkOnBar = 0;
    int inkAbove = 0;
    for (int y = 680; y < 768; ++y) {
        for (int x = 312; x < 712; ++x) {
            (y >= 733 ? inkOnBar : inkAbove) += IsInk(frame.At(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(inkOnBar, 100) << "the subtitle is drawn on the bar";
    EXPECT_EQ(inkAbove, 0) << "the subtitle spills over the bar's edge";
    // Nothing of the panel itself: its side pieces stay away.
    EXPECT_TRUE(IsBackground(frame.At(512 - 440, 700)));
}

TEST_F(PanelDialogDesktopTest, CinematicBarsShowEightyUnitsDeeper) {
    panel.Start();
    panel.SetMode(L"dialog2", L"");
    panel.Update(1.0f, nullptr);  // at rest
    const qmxsdl::SFrameImage frame = screen.Frame("panel_dialog2", [this] { panel.Render(); });
    EXPECT_TRUE(IsBlack(frame.At(512, 100)));
    EXPECT_TRUE(IsBackground(frame.At(512, 130)));
    EXPECT_TRUE(IsBackground(frame.At(512, 384)));
}

TEST_F(PanelDialogDesktopTest, RechargingHintButtonShowsNoLitPartUntilReady) {
    CurrentUser.Difficulty = 1;
    panel.Start();
    CurrentUser.HintTimer = 0.0f;
    panel.UpdateRecharge(15.0f);  // half way
    int warm = 0;
    auto rowColours = [&warm](const qmxsdl::SFrameImage& frame, int& ready, int& waiting) {
        ready = waiting = warm = 0;
        // The button's middle row: the ready picture is yellow, the waiting one the cool grey
        // of the skip button's recharge (a warm grey would read as a lamp about to be lit).
        for (int x = 866; x < 930; ++x) {
            const uint32_t c = frame.At(x, 704);
            if (Red(c) > 170 && Green(c) > 140 && Blue(c) < 110) {
                ++ready;
            } else if (Blue(c) >= Red(c) && Blue(c) - Red(c) < 30 && Red(c) > 60 && Red(c) < 200) {
                ++waiting;
            } else if (x >= 870 && x < 926 && Red(c) > Blue(c) + 12) {
                ++warm;
            }
        }
    };
    int ready = 0;
    int waiting = 0;
    rowColours(screen.Frame("panel_hint_recharging", [this] { panel.Render(); }), ready, waiting);
    EXPECT_EQ(ready, 0) << "the lit picture while the hint recharges";
    EXPECT_EQ(warm, 0) << "a warm grey, as if about to light, while the hint recharges";
    EXPECT_GT(waiting, 10) << "the waiting one where the fill masks it";
    panel.UpdateRecharge(16.0f);
    rowColours(screen.Frame("panel_hint_ready", [this] { panel.Render(); }), ready, waiting);
    EXPECT_GT(ready, 10);
    EXPECT_EQ(waiting, 0);
}

// The mini-game's skip button while it recharges shows the waiting picture where its fill
// covers the button, nearly all of it early on; the ready picture once it has recharged.
TEST_F(PanelDialogDesktopTest, RechargingSkipButtonShowsTheWaitingPicture) {
    CurrentUser.Difficulty = 1;
    panel.Start();
    panel.SetMode(L"minigame", L"mg_tile_floor");
    // Over the button's square: the ready picture's disc is blue, the waiting one's grey
    // (their arrows, near white both, count as neither).
    auto buttonColours = [](const qmxsdl::SFrameImage& frame, int& ready, int& waiting) {
        ready = waiting = 0;
        for (int y = 670; y < 738; ++y) {
            for (int x = 864; x < 932; ++x) {
                const uint32_t c = frame.At(x, y);
                if (IsBackground(c)) {
                    continue;
                }
                if (Blue(c) > Red(c) + 60) {
                    ++ready;
                } else if (std::abs(Red(c) - Blue(c)) < 24 && Red(c) > 60 && Red(c) < 200) {
                    ++waiting;
                }
            }
        }
    };
    int ready = 0;
    int waiting = 0;
    panel.UpdateRecharge(9.0f);  // a tenth of the way
    buttonColours(screen.Frame("panel_skip_recharging", [this] { panel.Render(); }), ready,
                  waiting);
    const int readyWhileRecharging = ready;
    const int waitingWhileRecharging = waiting;
    panel.UpdateRecharge(82.0f);
    buttonColours(screen.Frame("panel_skip_ready", [this] { panel.Render(); }), ready, waiting);
    EXPECT_GT(ready, 1000) << "the ready picture";
    EXPECT_LT(readyWhileRecharging * 4, ready) << "the ready picture shows early in the recharge";
    EXPECT_GT(waitingWhileRecharging, ready / 2) << "the waiting picture over the button";
    EXPECT_LT(waiting, 50);
}

namespace {

// A level in its plain mode: the panel's buttons act.
class CSkipEpisod : public CBaseEpisod {
public:
    int GetMode() override { return 1; }
    int GetBackModeType() override { return 0; }
    bool IsItemMenuMode() override { return false; }
    int RunCurrentBackAction(const std::wstring& /*name*/, int /*type*/,
                             const SActionCommand* /*pattern*/, int /*mask*/) override {
        return 1;
    }
};

}  // namespace

// Lit means usable: through a whole recharge, with the pointer on the skip button and away
// from it, on either screen shape, the bright blue picture of the ready button shows exactly
// when the button takes a click; a recharging button shows its unlit picture and the fill,
// and the pulse of its last second flashes pale, not blue.
TEST(PanelSkipLookDesktop, SkipButtonLooksLitOnlyWhenReady) {
    LW_REQUIRE_DISPLAY();
    desktoptest::OnBothScreens([](CDesktopScreen& screen, int width, int height) {
        CGamePanel panel{&screen.core, nullptr};
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        CSkipEpisod episod;
        CurrentUser = SUserInfo();
        CurrentUser.Difficulty = 1;  // 90 s
        panel.Start();
        panel.SetEpisode(&episod);
        panel.SetMode(L"minigame", L"mg_tile_floor");
        qmxgame::CMouseCursor cursor(&screen.core);
        // The button's square as window pixels, and the scene above the panel.
        const qmxmath::Rect2 r = panel.GetChild(L"BSkip")->GetRectRender2D(1, 1);
        const int left = int(width / 2.0f + std::min(r.x0, r.x1));
        const int right = int(width / 2.0f + std::max(r.x0, r.x1));
        const int top = int(height / 2.0f - std::max(r.y0, r.y1));
        const int bottom = int(height / 2.0f - std::min(r.y0, r.y1));
        ASSERT_GT(right - left, 40);
        ASSERT_GT(bottom - top, 40);
        const qmxmath::Vec2 onButton{(left + right) / 2.0f, (top + bottom) / 2.0f};
        const qmxmath::Vec2 away{width / 2.0f, height / 3.0f};
        // The ready picture's bright blue disc over the button's square.
        auto litPixels = [&](const qmxsdl::SFrameImage& frame) {
            int lit = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const uint32_t c = frame.At(x, y);
                    lit += !IsBackground(c) && Blue(c) > Red(c) + 60 ? 1 : 0;
                }
            }
            return lit;
        };
        const std::string shot = "panel_skip_lit_" + std::to_string(height);
        for (const qmxmath::Vec2& pointer : {away, onButton}) {
            SCOPED_TRACE(pointer.y == away.y ? "pointer away" : "pointer on the button");
            panel.SetMode(L"minigame", L"mg_tile_floor");
            cursor.SetPosition2D(pointer);
            // Seconds into the recharge, frame by frame of a second: the start, the middle,
            // the last seconds and the pulse of the very last, then ready.
            float at = 0.0f;
            for (float until : {0.0f, 9.0f, 45.0f, 80.0f, 88.0f, 89.5f, 92.0f}) {
                while (at < until) {
                    panel.Update(std::min(1.0f, until - at), &cursor);
                    at += std::min(1.0f, until - at);
                }
                panel.Update(0.0f, &cursor);
                SCOPED_TRACE(at);
                const int lit = litPixels(screen.Frame(shot.c_str(), [&] { panel.Render(); }));
                if (panel.IsReady()) {
                    EXPECT_GT(lit, (right - left) * (bottom - top) / 5)
                        << "a ready button looks lit";
                } else {
                    EXPECT_LT(lit, 50) << "a recharging button looks lit";
                }
            }
            EXPECT_TRUE(panel.IsReady()) << "the 90 s have passed";
        }
        panel.SetEpisode(nullptr);
        CurrentUser = SUserInfo();
    });
}

// Lit means usable, for the hint as for the skip: through a whole recharge, in a scene and in
// a hidden-object scene, with the pointer on the hint button and away from it, on either
// screen shape, the brass disc of the ready button shows exactly when the hint takes a click;
// a recharging button shows its unlit picture, and the pulse of its last second flashes pale,
// not brass. Only the disc is read: the fill's warm glow reaches round it.
TEST(PanelHintLookDesktop, HintButtonLooksLitOnlyWhenReady) {
    LW_REQUIRE_DISPLAY();
    desktoptest::OnBothScreens([](CDesktopScreen& screen, int width, int height) {
        CGamePanel panel{&screen.core, nullptr};
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        CSkipEpisod episod;
        CurrentUser = SUserInfo();
        CurrentUser.Difficulty = 1;  // 30 s
        panel.Start();
        panel.SetEpisode(&episod);
        qmxgame::CMouseCursor cursor(&screen.core);
        // The button's disc as window pixels: the picture's disc has a radius of 29 of its 64.
        const qmxmath::Rect2 r = panel.GetChild(L"BHint")->GetRectRender2D(1, 1);
        const float cx = width / 2.0f + (r.x0 + r.x1) / 2.0f;
        const float cy = height / 2.0f - (r.y0 + r.y1) / 2.0f;
        const float radius = std::abs(r.x1 - r.x0) * 27.0f / 64.0f;
        ASSERT_GT(radius, 20.0f);
        const qmxmath::Vec2 onButton{cx, cy};
        const qmxmath::Vec2 away{width / 2.0f, height / 3.0f};
        // Brass pixels on the disc, of all the disc's.
        auto litPixels = [&](const qmxsdl::SFrameImage& frame, int& disc) {
            int lit = 0;
            disc = 0;
            for (int y = int(cy - radius); y <= int(cy + radius); ++y) {
                for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) {
                        continue;
                    }
                    ++disc;
                    const uint32_t c = frame.At(x, y);
                    lit += Red(c) > Blue(c) + 60 && Green(c) > Blue(c) + 30 ? 1 : 0;
                }
            }
            return lit;
        };
        const std::string shot = "panel_hint_lit_" + std::to_string(height);
        for (const wchar_t* mode : {L"push", L"hog"}) {
            SCOPED_TRACE(qmxcore::ToUtf8(mode));
            for (const qmxmath::Vec2& pointer : {away, onButton}) {
                SCOPED_TRACE(pointer.y == away.y ? "pointer away" : "pointer on the button");
                panel.SetMode(mode, L"");
                CurrentUser.HintTimer = CurrentUser.HogHintTimer = 0.0f;
                cursor.SetPosition2D(pointer);
                // Seconds into the recharge: the start, the middle, the last seconds and the
                // pulse of the very last, then ready.
                float at = 0.0f;
                for (float until : {0.0f, 3.0f, 15.0f, 27.0f, 29.2f, 29.5f, 29.8f, 32.0f}) {
                    while (at < until) {
                        const float step = std::min(0.5f, until - at);
                        panel.Update(step, &cursor);
                        at += step;
                    }
                    panel.Update(0.0f, &cursor);
                    SCOPED_TRACE(at);
                    int disc = 0;
                    const int lit =
                        litPixels(screen.Frame(shot.c_str(), [&] { panel.Render(); }), disc);
                    if (panel.IsReady()) {
                        EXPECT_GT(lit, disc / 3) << "a ready button looks lit";
                    } else {
                        EXPECT_LT(lit, 20) << "a recharging button looks lit";
                    }
                }
                EXPECT_TRUE(panel.IsReady()) << "the 30 s have passed";
            }
        }
        panel.SetEpisode(nullptr);
        CurrentUser = SUserInfo();
    });
}
