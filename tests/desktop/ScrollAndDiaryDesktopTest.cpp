// The scroll window over the wharf and the diary open on a note, drawn through the OpenGL
// device and read back: the scroll's own picture at the centre over a darkened scene, then on
// its way to the panel's corner; the diary's book with the note's text and picture on it, and
// its page-turn arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "BothScreens.h"
#include "Interface/DataWindow.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "qmxcore/WideText.h"

namespace {

using namespace panel_desktop;

const std::wstring kWharf = L"Back_Wharf.xml";

// The diary opened on the player's page, its fade in run to the end.
void OpenDiary(CDnevnik& diary) {
    diary.Open(nullptr);
    for (int i = 0; i < 200 && diary.UpdateFade(0.02f) == 0; ++i) {
    }
    ASSERT_EQ(diary.GetState(), 0);
}
// The diary closed, its fade out run to the end.
void CloseDiary(CDnevnik& diary) {
    diary.Close();
    diary.Update(0.02f, nullptr);
    for (int i = 0; i < 200 && diary.UpdateFade(0.02f) == 0; ++i) {
    }
}
// Scroll 12 found at the scene point (x, z), flown in to the centre.
void ShowScroll(CDataWindow& scroll, float x, float z) {
    scroll.Show(x, 0.0f, z, 1, 12);
    for (int i = 0; i < 100 && scroll.GetState() != 0; ++i) {
        scroll.Update(0.02f, nullptr);
    }
    ASSERT_EQ(scroll.GetState(), 0);
}

class ScrollAndDiaryDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        CurrentUser = SUserInfo();
        screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml");
        ASSERT_EQ(wharf.Init(L"Data\\Level\\" + kWharf), 1);
        wharf.SetName(kWharf);
        Logic = &logic;
        // The wharf's task record, without its close-up.
        CurrentUser.LogicSaveInfo.SadanieInfos[kWharf];
        ASSERT_EQ(wharf.AttachEpisode(&episod, nullptr), 1);
        ASSERT_EQ(wharf.Load(1), 1);
        ASSERT_GE(scroll.Load(L"Data\\Interface\\DataWindow.xml", 9, 0), 0);
        ASSERT_GE(diary.Load(L"Data\\Interface\\Dnevnik.xml", 9, 0), 0);
    }
    void TearDown() override {
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }

    // Pixels in [x0, x1) x [y0, y1) that pass the test.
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
    CLogic logic;
    CBaseEpisod episod;
    CBaseLevel wharf{&screen.core};
    CDataWindow scroll{&screen.core, nullptr};
    CDnevnik diary{&screen.core, nullptr};
};

// The scroll pictures' parchment, and the ribbon of scroll 12 (each scroll's ribbon its own).
bool IsParchment(uint32_t c) {
    return Red(c) > 190 && Green(c) > 165 && Blue(c) > 110 && Blue(c) < 200;
}
bool IsBandOf12(uint32_t c) {
    return std::abs(Red(c) - 149) < 8 && std::abs(Green(c) - 85) < 8 && std::abs(Blue(c) - 106) < 8;
}
bool IsDark(uint32_t c) {
    return Red(c) < 40 && Green(c) < 40 && Blue(c) < 40;
}

}  // namespace

TEST_F(ScrollAndDiaryDesktopTest, TheScrollShowsItsPictureOverTheDarkenedSceneThenFliesOff) {
    const qmxsdl::SFrameImage before = screen.Frame("scroll_before", [&] { wharf.Render(); });
    ASSERT_FALSE(IsDark(before.At(100, 100)));

    // Found by the bollards (scene point (-440, -156)), it flies in to the centre.
    ASSERT_NO_FATAL_FAILURE(ShowScroll(scroll, -440.0f, -156.0f));
    const qmxsdl::SFrameImage shown = screen.Frame("scroll_shown", [&] {
        wharf.Render();
        scroll.Render();
    });
    // Its picture where the window lays it out (440..840 x 260..560), parchment above the
    // ribbon of scroll 12; the wharf round it darkened.
    EXPECT_TRUE(IsParchment(shown.At(470, 300)));
    EXPECT_TRUE(IsBandOf12(shown.At(640, 535)));
    EXPECT_TRUE(IsDark(shown.At(100, 100)));
    EXPECT_TRUE(IsDark(shown.At(1180, 880)));
    // Its text under the picture, in the window's light ink.
    EXPECT_GT(Count(shown, 400, 590, 880, 660,
                    [](uint32_t c) { return Red(c) > 150 && Green(c) > 130 && Blue(c) < 160; }),
              20);

    // Half way out (t = pi/2 at four per second): smaller, half gone, down towards the
    // panel's corner at the lower left; the middle of the screen shows the wharf again.
    scroll.Hide();
    scroll.UpdateAnimation(3.14159265f / 8.0f);
    ASSERT_EQ(scroll.GetState(), -1);
    const qmxsdl::SFrameImage leaving = screen.Frame("scroll_leaving", [&] {
        wharf.Render();
        scroll.Render();
    });
    EXPECT_FALSE(IsParchment(leaving.At(800, 300)));
    EXPECT_GT(Count(leaving, 0, 480, 640, 960,
                    [](uint32_t c) { return Red(c) > 110 && Green(c) > 95 && Blue(c) > 60; }),
              Count(leaving, 640, 0, 1280, 480,
                    [](uint32_t c) { return Red(c) > 110 && Green(c) > 95 && Blue(c) > 60; }));
    for (int i = 0; i < 100 && scroll.GetVisible() != 0; ++i) {
        scroll.Update(0.02f, nullptr);
    }
    const qmxsdl::SFrameImage gone = screen.Frame("scroll_gone", [&] {
        wharf.Render();
        scroll.Render();
    });
    EXPECT_EQ(gone.At(100, 100), before.At(100, 100));
    EXPECT_EQ(gone.At(640, 410), before.At(640, 410));
}

TEST_F(ScrollAndDiaryDesktopTest, TheDiaryShowsItsNoteOnTheBookOverTheScene) {
    // The note's dark ink on the book's pale paper.
    auto ink = [](uint32_t c) { return Red(c) < 120 && Green(c) < 100 && Blue(c) < 80; };
    struct SCase {
        const wchar_t* second;
        bool note;
    };
    for (const SCase& c : {SCase{L"note_lantern", true}, SCase{L"no_such_note", false}}) {
        SCOPED_TRACE(c.note);
        CurrentUser.DiaryPages = {L"note_wharf", c.second};
        CurrentUser.DiaryPosition = 2;
        ASSERT_NO_FATAL_FAILURE(OpenDiary(diary));
        const qmxsdl::SFrameImage frame =
            screen.Frame(c.note ? "diary_note" : "diary_no_note", [&] {
                wharf.Render();
                diary.Render();
            });
        // The book covers the wharf: its pale paper on the left page.
        const uint32_t book = frame.At(300, 250);
        EXPECT_GT(Red(book), 215);
        EXPECT_GT(Blue(book), 200);
        // The note's ink on the left page, its picture on the right one.
        EXPECT_EQ(Count(frame, 250, 280, 600, 640, ink) > 50, c.note);
        EXPECT_EQ(Count(frame, 700, 260, 1020, 560, IsParchment) > 5000, c.note);
        CloseDiary(diary);
    }
}

namespace {

// A point of a diary control, as fractions of its rectangle from its left and its top, as a
// pixel of a window as large as the 2D space.
struct SControlPixel {
    int x, y;
};
SControlPixel PixelIn(const qmxgame::CGUIBaseObject& control, int width, int height, float fx,
                      float fy) {
    const qmxmath::Rect2 r = control.GetRectRender2D(1, 1);
    const float left = std::min(r.x0, r.x1);
    const float right = std::max(r.x0, r.x1);
    const float top = std::max(r.y0, r.y1);
    const float bottom = std::min(r.y0, r.y1);
    return {int(width / 2.0f + left + (right - left) * fx),
            int(height / 2.0f - (top + (bottom - top) * fy))};
}

bool IsArrowInk(uint32_t c) {
    return Red(c) < 170 && Red(c) > 50 && Green(c) < 120 && Blue(c) < 70;
}
bool IsPaper(uint32_t c) {
    return Red(c) > 215 && Green(c) > 205 && Blue(c) > 190;
}

}  // namespace

// The page-turn buttons wear arrows that point the way they turn, the book's paper round
// them; a button that cannot turn (the first spread's left one) is drawn faded. Read back on a
// 1280 x 800 and a 1024 x 768 screen.
TEST(DiaryTurnButtonsDesktop, EachTurnButtonShowsAnArrowPointingItsWay) {
    LW_REQUIRE_DISPLAY();
    desktoptest::OnBothScreens([&](CDesktopScreen& screen, int width, int height) {
        CurrentUser = SUserInfo();
        CDnevnik diary(&screen.core, nullptr);
        ASSERT_GE(diary.Load(L"Data\\Interface\\Dnevnik.xml", 9, 0), 0);
        CurrentUser.DiaryPages = {L"note_wharf", L"note_lantern", L"note_warehouse"};
        for (const int spread : {2, 1}) {
            SCOPED_TRACE(spread);
            CurrentUser.DiaryPosition = spread;
            ASSERT_NO_FATAL_FAILURE(OpenDiary(diary));
            const qmxsdl::SFrameImage frame = screen.Frame(
                spread == 2 ? "diary_turn_buttons" : "diary_turn_first", [&] { diary.Render(); });
            const qmxgame::CGUIBaseObject& left = *diary.GetChild(L"BLeft");
            const qmxgame::CGUIBaseObject& right = *diary.GetChild(L"BRight");
            auto at = [&](const qmxgame::CGUIBaseObject& button, float fx, float fy) {
                const SControlPixel p = PixelIn(button, width, height, fx, fy);
                return frame.At(p.x, p.y);
            };
            // Nothing of the face in its corners, beside the head and behind the shaft (the
            // lower ones lie on the book's rim).
            for (const qmxgame::CGUIBaseObject* button : {&left, &right}) {
                for (const auto& [fx, fy] : {std::pair{0.1f, 0.1f}, std::pair{0.9f, 0.1f},
                                             std::pair{0.1f, 0.9f}, std::pair{0.9f, 0.9f}}) {
                    EXPECT_FALSE(IsArrowInk(at(*button, fx, fy))) << fx << ", " << fy;
                }
            }
            // Each head on its own side: the shaft's row inked across, and above the shaft
            // only the head, paper beyond it on both sides.
            struct SWay {
                const qmxgame::CGUIBaseObject* button;
                float head;  // where the tip points: 0 left, 1 right
                bool turns;
            };
            for (const SWay& way : {SWay{&left, 0.0f, spread > 1}, SWay{&right, 1.0f, true}}) {
                auto toward = [&](float fromTip) { return std::abs(way.head - fromTip); };
                if (!way.turns) {
                    const uint32_t faded = at(*way.button, 0.5f, 0.5f);
                    EXPECT_FALSE(IsArrowInk(faded)) << "a button that cannot turn is faded";
                    EXPECT_FALSE(IsPaper(faded)) << "the faded arrow still shows";
                    continue;
                }
                for (const float fx : {0.2f, 0.5f, 0.8f}) {
                    EXPECT_TRUE(IsArrowInk(at(*way.button, fx, 0.5f))) << fx;
                }
                EXPECT_TRUE(IsArrowInk(at(*way.button, toward(0.45f), 0.25f)));
                EXPECT_TRUE(IsPaper(at(*way.button, toward(0.2f), 0.25f)));
                EXPECT_TRUE(IsPaper(at(*way.button, toward(0.75f), 0.25f)));
            }
            CloseDiary(diary);
        }
        CurrentUser = SUserInfo();
    });
}

// The open book lies clear of the game panel the episode draws over it: at 1280 x 800 and at
// 1024 x 768, where the panel's side pieces stand highest, nothing of the panel lands on the
// book, its lower frame whole.
TEST(DiaryOverPanelDesktop, ThePanelLeavesTheBookWhole) {
    LW_REQUIRE_DISPLAY();
    desktoptest::OnBothScreens([&](CDesktopScreen& screen, int width, int height) {
        CurrentUser = SUserInfo();
        CGamePanel panel(&screen.core, nullptr);
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel.Start();
        CDnevnik diary(&screen.core, nullptr);
        ASSERT_GE(diary.Load(L"Data\\Interface\\Dnevnik.xml", 9, 0), 0);
        CurrentUser.DiaryPages = {L"note_wharf"};
        CurrentUser.DiaryPosition = 1;
        ASSERT_NO_FATAL_FAILURE(OpenDiary(diary));
        const qmxsdl::SFrameImage book = screen.Frame("diary_alone", [&] { diary.Render(); });
        const qmxsdl::SFrameImage under = screen.Frame("diary_under_panel", [&] {
            diary.Render();
            panel.Render();
        });
        const qmxgame::CGUIBaseObject& back = *diary.GetChild(L"BFon");
        int covered = 0;
        int lowest = -1;
        for (float fy = 0.0f; fy <= 1.0f; fy += 0.01f) {
            for (float fx = 0.0f; fx <= 1.0f; fx += 0.01f) {
                const SControlPixel p = PixelIn(back, width, height, fx, fy);
                if (p.x < 0 || p.x >= width || p.y < 0 || p.y >= height)
                    continue;
                lowest = std::max(lowest, p.y);
                covered += book.At(p.x, p.y) != under.At(p.x, p.y) ? 1 : 0;
            }
        }
        ASSERT_GT(lowest, height / 2) << "the book's lower part on screen";
        EXPECT_EQ(covered, 0) << "points of the book the panel covers";
        CurrentUser = SUserInfo();
    });
}

// Once the map is found its button rises over the panel's right-hand piece, the diary open
// above the panel: on both screens the button leaves the page-turn buttons whole, and no point
// of them lies in the button's box, where a click would open the map instead of turning.
TEST(DiaryOverPanelDesktop, TheMapButtonLeavesTheTurnButtonsClear) {
    LW_REQUIRE_DISPLAY();
    desktoptest::OnBothScreens([&](CDesktopScreen& screen, int width, int height) {
        CurrentUser = SUserInfo();
        CurrentUser.MapOpened = 1;
        CGamePanel panel(&screen.core, nullptr);
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel.Start();
        CDnevnik diary(&screen.core, nullptr);
        ASSERT_GE(diary.Load(L"Data\\Interface\\Dnevnik.xml", 9, 0), 0);
        CurrentUser.DiaryPages = {L"note_wharf", L"note_lantern", L"note_warehouse"};
        CurrentUser.DiaryPosition = 2;
        ASSERT_NO_FATAL_FAILURE(OpenDiary(diary));
        const qmxsdl::SFrameImage book = screen.Frame("diary_turns_alone", [&] { diary.Render(); });
        const qmxsdl::SFrameImage under = screen.Frame("diary_turns_under_map", [&] {
            diary.Render();
            panel.Render();
        });
        const qmxmath::Rect2 map = panel.GetChild(L"BMap")->GetRectRender2D(1, 1);
        const SControlPixel mapLow = {int(width / 2.0f + std::min(map.x0, map.x1)),
                                      int(height / 2.0f - std::max(map.y0, map.y1))};
        const SControlPixel mapHigh = {int(width / 2.0f + std::max(map.x0, map.x1)),
                                       int(height / 2.0f - std::min(map.y0, map.y1))};
        for (const wchar_t* name : {L"BLeft", L"BRight"}) {
            SCOPED_TRACE(qmxcore::ToUtf8(name));
            const qmxgame::CGUIBaseObject& button = *diary.GetChild(name);
            int covered = 0;
            int underMap = 0;
            for (float fy = 0.0f; fy <= 1.0f; fy += 0.05f) {
                for (float fx = 0.0f; fx <= 1.0f; fx += 0.05f) {
                    const SControlPixel p = PixelIn(button, width, height, fx, fy);
                    ASSERT_TRUE(p.x >= 0 && p.x < width && p.y >= 0 && p.y < height);
                    covered += book.At(p.x, p.y) != under.At(p.x, p.y) ? 1 : 0;
                    underMap +=
                        p.x >= mapLow.x && p.x <= mapHigh.x && p.y >= mapLow.y && p.y <= mapHigh.y
                            ? 1
                            : 0;
                }
            }
            EXPECT_EQ(covered, 0) << "points of the button the panel covers";
            EXPECT_EQ(underMap, 0) << "points of the button in the map button's box";
        }
        CloseDiary(diary);
        CurrentUser = SUserInfo();
    });
}

// The lamp room's scroll shown in the scroll window at 1280 x 800 and at 1024 x 768: its
// picture is parchment and ink with the ribbon of its own muted colour, nothing in it of the
// bright magenta that reads as a missing picture.
TEST(LampRoomScrollDesktop, TheScrollsPictureShowsNoMagenta) {
    LW_REQUIRE_DISPLAY();
    auto magenta = [](uint32_t c) { return Red(c) > Green(c) + 50 && Blue(c) > Green(c) + 50; };
    desktoptest::OnBothScreens([&](CDesktopScreen& screen, int width, int height) {
        CurrentUser = SUserInfo();
        CLogic logic;
        Logic = &logic;
        CBaseEpisod episod;
        const std::wstring file = L"Back_LampRoom.xml";
        CBaseLevel room(&screen.core);
        ASSERT_EQ(room.Init(L"Data\\Level\\" + file), 1);
        room.SetName(file);
        CurrentUser.LogicSaveInfo.SadanieInfos[file];
        ASSERT_EQ(room.AttachEpisode(&episod, nullptr), 1);
        ASSERT_EQ(room.Load(1), 1);
        CDataWindow scroll(&screen.core, nullptr);
        ASSERT_GE(scroll.Load(L"Data\\Interface\\DataWindow.xml", 9, 0), 0);
        // Found on the bench (scene point (384, -144)), it flies in to the centre.
        ASSERT_NO_FATAL_FAILURE(ShowScroll(scroll, 384.0f, -144.0f));
        const qmxsdl::SFrameImage shown = screen.Frame("lamp_room_scroll", [&] {
            room.Render();
            scroll.Render();
        });
        const qmxgame::CGUIBaseObject& picture = *scroll.GetChild(L"S_image_12");
        int parchment = 0;
        int bright = 0;
        for (float fy = 0.02f; fy < 1.0f; fy += 0.02f) {
            for (float fx = 0.02f; fx < 1.0f; fx += 0.02f) {
                const SControlPixel p = PixelIn(picture, width, height, fx, fy);
                const uint32_t c = shown.At(p.x, p.y);
                parchment += IsParchment(c) ? 1 : 0;
                bright += magenta(c) ? 1 : 0;
            }
        }
        EXPECT_GT(parchment, 1000) << "the scroll's picture shown";
        EXPECT_EQ(bright, 0) << "magenta points in the picture";
        Logic = nullptr;
        CurrentUser = SUserInfo();
    });
}

// The scroll window tells the player how to leave it, at 1280 x 800 and at 1024 x 768: a close
// cross on its picture's upper right corner, and a line of its own under the scroll's text.
// (A click anywhere closes it.)
TEST(ScrollWayOutDesktop, TheScrollShowsItsCloseCrossAndTheLineToGoOn) {
    LW_REQUIRE_DISPLAY();
    auto red = [](uint32_t c) { return Red(c) > 140 && Green(c) < 90 && Blue(c) < 90; };
    auto letter = [](uint32_t c) { return Red(c) > 120 && Green(c) > 110 && Blue(c) > 90; };
    desktoptest::OnBothScreens([&](CDesktopScreen& screen, int width, int height) {
        CDataWindow scroll(&screen.core, nullptr);
        ASSERT_GE(scroll.Load(L"Data\\Interface\\DataWindow.xml", 9, 0), 0);
        ASSERT_NO_FATAL_FAILURE(ShowScroll(scroll, 0.0f, -200.0f));
        const qmxsdl::SFrameImage shown = screen.Frame(
            height == 800 ? "scroll_way_out_800" : "scroll_way_out_768", [&] { scroll.Render(); });
        // Round the picture's upper right corner.
        const SControlPixel corner = PixelIn(*scroll.GetPicture(12), width, height, 1.0f, 0.0f);
        int cross = 0;
        for (int y = corner.y - 20; y < corner.y + 20; ++y) {
            for (int x = corner.x - 20; x < corner.x + 20; ++x) {
                cross += red(shown.At(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(cross, 100) << "the close cross on the picture's corner";
        // Under the scroll's text, across the window's middle.
        const qmxgame::CGUIBaseObject& text = *scroll.GetChild(L"Text");
        const SControlPixel below = PixelIn(text, width, height, 0.0f, 1.0f);
        int letters = 0;
        for (int y = below.y; y < below.y + 50; ++y) {
            for (int x = width / 2 - 200; x < width / 2 + 200; ++x) {
                letters += letter(shown.At(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(letters, 40) << "the line to go on under the scroll's text";
    });
}
