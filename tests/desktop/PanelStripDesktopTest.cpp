// The panel's strip as a player reads it, drawn through the OpenGL device from the demo data
// and read back at 1280 x 800 and 1024 x 768: the closed panel's "Inventory" label whole above
// the screen's bottom edge, the hidden-object list on the strip's paper in a colour that reads,
// the mini-game strip showing its task and none of the inventory under it, the collection
// window's and the tip box's bodies hiding the scene behind them, the collection window closed
// by a press on it or its cross; a puzzle's strip shows no
// "Inventory" over its texts from its first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "DesktopTest.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/Mesh.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"

extern SUserInfo CurrentUser;

namespace {

using panel_desktop::CDesktopScreen;
using panel_desktop::IsBackground;

struct SStripSize {
    int width, height;
    const char* name;
};
constexpr SStripSize kStripSizes[] = {{1280, 800, "800"}, {1024, 768, "768"}};
void PrintTo(const SStripSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

// An episode in its level mode: the panel draws its flying items and windows.
class CStripEpisod : public CBaseEpisod {
public:
    int GetMode() override { return 1; }
    bool IsReplacePredmet(const std::wstring& /*item*/) override { return false; }
};

// Relative luminance and contrast ratio as the web's readability guidelines measure them.
double StripLuminance(uint32_t c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(panel_desktop::Red(c)) + 0.7152 * channel(panel_desktop::Green(c)) +
           0.0722 * channel(panel_desktop::Blue(c));
}
double StripContrast(uint32_t a, uint32_t b) {
    const double la = StripLuminance(a);
    const double lb = StripLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
bool StripSameColour(uint32_t a, uint32_t b, int tolerance) {
    return std::abs(panel_desktop::Red(a) - panel_desktop::Red(b)) <= tolerance &&
           std::abs(panel_desktop::Green(a) - panel_desktop::Green(b)) <= tolerance &&
           std::abs(panel_desktop::Blue(a) - panel_desktop::Blue(b)) <= tolerance;
}

// The pixels a drawing changed between two frames of one window, and their bounds.
struct SStripInk {
    int count = 0;
    int top = -1, bottom = -1, left = -1, right = -1;
};
SStripInk StripInkBetween(const qmxsdl::SFrameImage& without, const qmxsdl::SFrameImage& with) {
    SStripInk ink;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            if (with.At(x, y) == without.At(x, y)) {
                continue;
            }
            ++ink.count;
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

class PanelStripDesktopTest : public ::testing::TestWithParam<SStripSize> {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        screen = std::make_unique<CDesktopScreen>(GetParam().width, GetParam().height);
        ASSERT_TRUE(screen->Open());
        screen->core.SetCamera(&screen->camera);
        CurrentUser = SUserInfo();
        Logic = &logic;
    }
    void TearDown() override {
        panel.reset();
        if (screen != nullptr) {
            screen->core.SetCamera(nullptr);
        }
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    // The rope and the coins the strongbox's player carries, in the logic's table.
    void CarryTheInventory() {
        panel_desktop::Carry(logic, screen->core,
                             {{L"rope_coil", L"Panel_rope_coil.qmxm", 1},
                              {L"copper_coin", L"Predmet_copper_coin.qmxm", 3},
                              {L"brass_key", L"Panel_brass_key.qmxm", 1}});
    }
    void LoadPanel() {
        panel = std::make_unique<CGamePanel>(&screen->core, nullptr);
        ASSERT_EQ(panel->Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel->SetEpisode(&episod);
        panel->Start();
    }
    std::string Shot(const char* what) const { return std::string(what) + "_" + GetParam().name; }
    qmxsdl::SFrameImage Frame(const char* what) {
        return screen->Frame(Shot(what).c_str(), [this] { panel->Render(); });
    }

    std::unique_ptr<CDesktopScreen> screen;
    CLogic logic;
    CStripEpisod episod;
    std::unique_ptr<CGamePanel> panel;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sizes, PanelStripDesktopTest, ::testing::ValuesIn(kStripSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PanelStripDesktopTest, ClosedPanelShowsItsInventoryLabelWhole) {
    LoadPanel();
    qmxgame::CGUIBaseObject* label = panel->GetChild(L"LInventory");
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->GetText().empty());
    const float bottom = panel->GetBottom();
    // The label alone where the closed panel puts it, and lifted well clear of the edge: the
    // same ink in both when nothing of it is cut.
    auto labelAt = [&](const char* what, float slide) {
        return screen->Frame(Shot(what).c_str(), [&] {
            label->SetAlpha(1.0f);
            label->AddPositionZ3D(slide);
            label->Render();
            label->AddPositionZ3D(-slide);
        });
    };
    const qmxsdl::SFrameImage empty = screen->Frame(Shot("strip_none").c_str(), [] {});
    const qmxsdl::SFrameImage labelClosed = labelAt("strip_label_closed", bottom - 90.0f);
    const SStripInk closed = StripInkBetween(empty, labelClosed);
    const SStripInk lifted = StripInkBetween(empty, labelAt("strip_label_lifted", bottom + 60.0f));
    ASSERT_GT(lifted.count, 50) << "the label is drawn";
    EXPECT_EQ(closed.count, lifted.count) << "cut by the screen's bottom edge";
    EXPECT_LT(closed.bottom, GetParam().height - 1);

    // The whole panel, closed and open: the label rides on the bar, never across it. Closed,
    // the panel shows the label as it is alone.
    panel->SetSlidePosition(bottom - 90.0f);
    const qmxsdl::SFrameImage closedPanel = Frame("strip_panel_closed");
    int covered = 0;
    for (int y = closed.top; y <= closed.bottom; ++y) {
        for (int x = closed.left; x <= closed.right; ++x) {
            covered += closedPanel.At(x, y) != labelClosed.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 0) << "the closed panel draws its label whole and nothing over it";
    panel->SetSlidePosition(bottom);
    const qmxsdl::SFrameImage openPanel = Frame("strip_panel_open");
    const SStripInk open = StripInkBetween(empty, labelAt("strip_label_open", bottom));
    // The bar's top row, beside the label's text.
    int barTop = -1;
    for (int y = 0; y < openPanel.height && barTop < 0; ++y) {
        barTop = IsBackground(openPanel.At(GetParam().width / 2 + 150, y)) ? -1 : y;
    }
    ASSERT_GT(barTop, 0);
    EXPECT_LT(open.bottom, barTop) << "the open label's text clears the bar";
}

TEST_P(PanelStripDesktopTest, HiddenObjectListReadsOnTheStripsPaper) {
    LoadPanel();
    panel->SetMode(L"hog", L"");
    panel->SetSlidePosition(panel->GetBottom());
    // The longest names of the demo's lists, in both languages, with a count.
    const wchar_t* names[8] = {L"Bundle of nets (2)", L"Ящик для фонаря (2)", L"Ящик с верёвками",
                               L"Crate of rope",      L"Пропуск на паром",    L"Морской сундук",
                               L"Rubber stamp",       L"Ferry ticket"};
    // The line colours by where the object is: gone, in the scene, in a close-up.
    constexpr uint32_t kLineColours[3] = {0xFF800000u, 0xFF000000u, 0xFF000080u};
    std::array<qmxgame::CGUIBaseObject*, 8> lines{};
    for (int i = 0; i < 8; ++i) {
        lines[i] = panel->GetChild(L"L_Hog_L" + std::to_wstring(i + 1));
        ASSERT_NE(lines[i], nullptr);
        lines[i]->SetText(L"");
    }
    const qmxsdl::SFrameImage strip = Frame("strip_hog_empty");
    // Every pixel of the text lies on the strip's paper, none on its frame, its rim or the
    // scene; the paper is one colour, so the text's darkest pixel against it gives the
    // contrast a reader sees.
    auto expectOnPaper = [&](const qmxsdl::SFrameImage& frame, const SStripInk& ink) {
        const uint32_t paper = strip.At(ink.left, ink.top);
        double contrast = 1.0;
        int offPaper = 0;
        for (int y = ink.top; y <= ink.bottom; ++y) {
            for (int x = ink.left; x <= ink.right; ++x) {
                if (frame.At(x, y) != strip.At(x, y)) {
                    offPaper += StripSameColour(strip.At(x, y), paper, 6) ? 0 : 1;
                    contrast = std::max(contrast, StripContrast(frame.At(x, y), paper));
                }
            }
        }
        EXPECT_EQ(offPaper, 0) << "text over the strip's frame or beyond it";
        EXPECT_GE(contrast, 4.5) << std::hex << "on paper " << paper;
        EXPECT_GE(StripLuminance(paper), 0.5) << "the paper is light: " << std::hex << paper;
        EXPECT_LT(ink.bottom, GetParam().height - 2);
    };
    // Each line alone in the scene's colour, then all eight in the other two.
    std::array<SStripInk, 8> inks{};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        lines[i]->SetText(names[i]);
        lines[i]->SetColorText(kLineColours[1]);
        const qmxsdl::SFrameImage frame = Frame("strip_hog_line");
        lines[i]->SetText(L"");
        inks[i] = StripInkBetween(strip, frame);
        ASSERT_GT(inks[i].count, 30) << "the line is drawn";
        expectOnPaper(frame, inks[i]);
    }
    for (uint32_t colour : {kLineColours[0], kLineColours[2]}) {
        SCOPED_TRACE(colour);
        for (int i = 0; i < 8; ++i) {
            lines[i]->SetText(names[i]);
            lines[i]->SetColorText(colour);
        }
        const qmxsdl::SFrameImage frame = Frame("strip_hog_lines");
        expectOnPaper(frame, StripInkBetween(strip, frame));
    }
    // No two lines share a pixel's row and column span.
    for (int i = 0; i < 8; ++i) {
        for (int j = i + 1; j < 8; ++j) {
            const bool apart = inks[i].bottom < inks[j].top || inks[j].bottom < inks[i].top ||
                               inks[i].right < inks[j].left || inks[j].right < inks[i].left;
            EXPECT_TRUE(apart) << "lines " << i + 1 << " and " << j + 1 << " overlap";
        }
    }
}

TEST_P(PanelStripDesktopTest, MiniGameStripShowsItsTaskAndNoneOfTheInventory) {
    // The same strip with and without the rope, the coins and the key in the inventory.
    std::array<qmxsdl::SFrameImage, 2> frames;
    std::array<qmxsdl::SFrameImage, 2> pushFrames;
    for (int carried = 0; carried < 2; ++carried) {
        CurrentUser = SUserInfo();
        if (carried == 1) {
            CarryTheInventory();
        }
        LoadPanel();
        ASSERT_EQ(panel->GetInventoryCount(), carried == 1 ? 3 : 0);
        panel->SetSlidePosition(panel->GetBottom());
        pushFrames[size_t(carried)] = Frame(carried == 1 ? "strip_push_items" : "strip_push");
        panel->SetMode(L"minigame", L"mg_strongbox");
        panel->Update(1.0f, nullptr);  // the inventory faded out
        panel->SetSlidePosition(panel->GetBottom());
        frames[size_t(carried)] =
            Frame(carried == 1 ? "strip_minigame_items" : "strip_minigame_empty");
    }
    EXPECT_GT(StripInkBetween(pushFrames[0], pushFrames[1]).count, 500)
        << "the inventory strip shows the items";
    const SStripInk trace = StripInkBetween(frames[0], frames[1]);
    EXPECT_EQ(trace.count, 0) << "the items show through the strip at rows " << trace.top << "-"
                              << trace.bottom;
    // The task's text is drawn on the strip and reads against it.
    qmxgame::CGUIBaseObject* task = panel->GetChild(L"LTextMiniGame");
    ASSERT_NE(task, nullptr);
    ASSERT_FALSE(task->GetText().empty());
    const std::wstring text = task->GetText();
    task->SetText(L"");
    const qmxsdl::SFrameImage blank = Frame("strip_minigame_blank");
    task->SetText(text);
    const SStripInk ink = StripInkBetween(blank, frames[1]);
    ASSERT_GT(ink.count, 50) << "the task is drawn";
    const uint32_t paper = blank.At(ink.left, ink.top);
    double contrast = 1.0;
    for (int y = ink.top; y <= ink.bottom; ++y) {
        for (int x = ink.left; x <= ink.right; ++x) {
            contrast = std::max(contrast, StripContrast(frames[1].At(x, y), paper));
        }
    }
    EXPECT_GE(contrast, 4.5);
    EXPECT_GT(ink.top, GetParam().height - 90) << "on the strip";
    EXPECT_LT(ink.bottom, GetParam().height - 2);
}

TEST_P(PanelStripDesktopTest, EnteringAPuzzleDrawsNoInventoryLabelOverItsStrip) {
    LoadPanel();
    qmxgame::CGUIBaseObject* label = panel->GetChild(L"LInventory");
    ASSERT_NE(label, nullptr);
    const std::wstring text = label->GetText();
    ASSERT_FALSE(text.empty());
    panel->SetMode(L"minigame", L"mg_strongbox");
    // From the puzzle's first frame, before the panel has been updated, and on through it: the
    // strip drawn with the label's text is the strip drawn without it.
    for (float seconds : {0.0f, 0.1f, 0.5f}) {
        SCOPED_TRACE(seconds);
        if (seconds > 0.0f) {
            panel->Update(seconds / 2.0f, nullptr);
            panel->Update(seconds / 2.0f, nullptr);
        }
        // Closed as the puzzle opens, and slid up as it holds the panel.
        for (float slide : {panel->GetBottom() - 90.0f, panel->GetBottom()}) {
            panel->SetSlidePosition(slide);
            const qmxsdl::SFrameImage drawn = Frame("strip_puzzle_label");
            label->SetText(L"");
            const qmxsdl::SFrameImage without = Frame("strip_puzzle_no_label");
            label->SetText(text);
            const SStripInk ink = StripInkBetween(without, drawn);
            EXPECT_EQ(ink.count, 0) << "the inventory's label over the puzzle's strip at rows "
                                    << ink.top << "-" << ink.bottom << ", slide " << slide;
        }
    }
}

TEST_P(PanelStripDesktopTest, CollectionWindowHidesTheSceneBehindIt) {
    LoadPanel();
    panel->AddCollectible();
    panel->SetGhostTime(3.0f);  // in the middle of the screen, at rest
    ASSERT_EQ(panel->IsGhostWindowActive(), 1);
    qmxgame::CStaticObject3D* dark = panel->GetAlphaEkran();
    ASSERT_NE(dark, nullptr);
    // Over the plain background, and over a black screen: the window's body alike on both.
    const qmxsdl::SFrameImage overBlue =
        screen->Frame(Shot("strip_ghost_blue").c_str(), [this] { panel->RenderFlyingItems(); });
    const qmxsdl::SFrameImage overBlack = screen->Frame(Shot("strip_ghost_black").c_str(), [&] {
        dark->SetAlpha(1.0f);
        dark->Render();
        panel->RenderFlyingItems();
    });
    const int cx = GetParam().width / 2;
    const int cy = GetParam().height / 2;
    int body = 0;
    int seeThrough = 0;
    for (int y = cy - 120; y <= cy + 120; y += 4) {
        for (int x = cx - 180; x <= cx + 180; x += 4) {
            if (IsBackground(overBlue.At(x, y))) {
                continue;
            }
            ++body;
            seeThrough += overBlue.At(x, y) != overBlack.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(body, 3000) << "the window is drawn";
    EXPECT_EQ(seeThrough, 0) << "the scene shows through the window's body";
}

// The collection window closes early on a press on its body or on the cross drawn in its
// corner, where the player sees them; a press beside it leaves it.
TEST_P(PanelStripDesktopTest, CollectionWindowClosesOnAPressOnItOrItsCross) {
    LoadPanel();
    qmxgame::CGameCore& core = screen->core;
    ASSERT_GT(core.GetInputSystem()->Init(core.GetWindowSystem()), 0);
    auto& sdl = static_cast<qmxsdl::CSdlWindowSystem&>(*core.GetWindowSystem());
    qmxgame::CMouseCursor cursor(&core);
    panel->AddCollectible();
    panel->SetGhostTime(3.0f);  // at rest
    const qmxsdl::SFrameImage frame =
        screen->Frame(Shot("strip_ghost_close").c_str(), [this] { panel->RenderFlyingItems(); });
    int left = frame.width, right = -1, top = frame.height, bottom = -1;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (!IsBackground(frame.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GT(right - left, 200) << "the window is drawn";
    // In the middle of the screen, as every window stands, at 4:3 and 16:10 alike.
    EXPECT_NEAR((left + right) * 0.5, frame.width * 0.5, 2.0) << "from " << left << " to " << right;
    // The cross: brass strokes on a dark square in the top right corner.
    const auto brass = [](uint32_t c) {
        return panel_desktop::Red(c) > 150 && panel_desktop::Green(c) > 120 &&
               panel_desktop::Blue(c) < 120;
    };
    const int crossX = left + (right - left) * 58 / 64;
    const int crossY = top + (bottom - top) * 7 / 48;
    int crossAtX = -1, crossAtY = -1;
    for (int y = crossY - 6; y <= crossY + 6 && crossAtX < 0; ++y) {
        for (int x = crossX - 6; x <= crossX + 6; ++x) {
            if (brass(frame.At(x, y))) {
                crossAtX = x;
                crossAtY = y;
                break;
            }
        }
    }
    ASSERT_GE(crossAtX, 0) << "no cross drawn near " << crossX << "," << crossY;
    const auto press = [&](int x, int y) {
        panel->SetGhostTime(3.0f);
        for (const char mouse : {'d', 'u'}) {
            desktoptest::PushPointer(sdl, x, y, mouse);
            desktoptest::Pump(*core.GetWindowSystem());
            core.GetInputSystem()->Update();
            cursor.Update(0.0f);
            panel->UpdateMotion(0.0f, &cursor);
        }
        return panel->GetGhostTime();
    };
    EXPECT_FLOAT_EQ(press((left + right) / 2, (top + bottom) / 2), 5.0f) << "on its body";
    EXPECT_FLOAT_EQ(press(crossAtX, crossAtY), 5.0f) << "on its cross";
    EXPECT_FLOAT_EQ(press(std::max(0, left - 30), (top + bottom) / 2), 3.0f) << "beside it";
}

TEST_P(PanelStripDesktopTest, TipBoxHidesTheSceneBehindIt) {
    // As the game starts: the dialogs first, then the panel, whose layout moves them.
    qmxgame::CDialogManager dialogs(&screen->core);
    ASSERT_GE(dialogs.Load(L"Data\\Interface\\GPDialogs.xml", 3), 0);
    GamePanelDialogs = &dialogs;
    LoadPanel();
    dialogs.StartDialog(L"tips2_gp", L"Two feathers gathered. One more to find.", nullptr);
    for (int frame = 0; frame < 100; ++frame) {
        dialogs.Update(0.02f, nullptr);
    }
    ASSERT_FLOAT_EQ(dialogs.GetCurrentAlpha(), 1.0f);
    qmxgame::CStaticObject3D* dark = panel->GetAlphaEkran();
    ASSERT_NE(dark, nullptr);
    const qmxsdl::SFrameImage overBlue =
        screen->Frame(Shot("strip_tip_blue").c_str(), [&] { dialogs.Render(); });
    const qmxsdl::SFrameImage overBlack = screen->Frame(Shot("strip_tip_black").c_str(), [&] {
        dark->SetAlpha(1.0f);
        dark->Render();
        dialogs.Render();
    });
    GamePanelDialogs = nullptr;
    int body = 0;
    int seeThrough = 0;
    for (int y = 0; y < GetParam().height / 3; y += 2) {
        for (int x = 0; x < GetParam().width; x += 4) {
            if (IsBackground(overBlue.At(x, y))) {
                continue;
            }
            ++body;
            seeThrough += overBlue.At(x, y) != overBlack.At(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(body, 3000) << "the box is drawn";
    EXPECT_EQ(seeThrough, 0) << "the scene shows through the tip box";
}
