// The customs house's six puzzles drawn through the OpenGL device and read back, each scene
// loaded from the demo's data and driven by SDL's own mouse events on the driven clock: the
// strongbox with a button down, the harmonium with a key down, the keypad during its blink,
// the signal stones half switched, a grape pushed in and a rope pulled down.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "Levels/BaseLevel.h"
#include "Levels/Level_08_MG.h"
#include "Levels/Level_42MG1.h"
#include "Levels/Level_5.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "PuzzleSceneDesktop.h"
#include "Regions/Region_30_2.h"
#include "Regions/Region_45_1.h"
#include "Regions/Region_55_2.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"

namespace customs_puzzles_desktop_test {

using namespace panel_desktop;

bool Near(uint32_t c, int r, int g, int b) {
    return std::abs(Red(c) - r) < 12 && std::abs(Green(c) - g) < 12 && std::abs(Blue(c) - b) < 12;
}

// One puzzle scene of the house on a 1280 x 960 window, entered as the chapter enters it.
template <class TScene>
using CustomsPuzzleDesktop = desktoptest::CDemoSceneDesktop<TScene>;

// A close-up of the house opened over the house as the game opens it.
template <class TRegion>
class CustomsCloseUpDesktop : public desktoptest::CCloseUpDesktop<TRegion> {
protected:
    using desktoptest::CCloseUpDesktop<TRegion>::CCloseUpDesktop;
    void OpenCloseUp(const std::wstring& file) {
        desktoptest::CCloseUpDesktop<TRegion>::OpenCloseUp(kHouse, file);
    }

    inline static const std::wstring kHouse = L"Back_CustomsHouse.xml";
};

using StrongboxDesktop = CustomsCloseUpDesktop<CRegion_30_2>;
using HarmoniumDesktop = CustomsCloseUpDesktop<CRegion_45_1>;
// The keypad open, every key and window drawn by the class and nothing typed yet.
class KeypadDesktop : public CustomsCloseUpDesktop<CRegion_55_2> {
protected:
    using CustomsCloseUpDesktop::CustomsCloseUpDesktop;
    void OpenKeypad() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(L"Back_55_reg_2.xml"));
        HideIn(L"S_B55Knopka_%.2d", 1, 12);
        for (int w = 1; w <= 6; ++w)
            HideIn((L"S_B55Cifra" + std::to_wstring(w) + L"_%.2d").c_str(), 1, 10);
        region.OnAction(L"a_reset_counter_b55r2", 0);
    }
};
using StonesDesktop = CustomsPuzzleDesktop<CLevel_08_MG>;

// The keypad and the house on a 1280 x 800 screen: it shows the design from 80 to 880, the
// game panel below.
class KeypadAt800Desktop : public KeypadDesktop {
protected:
    KeypadAt800Desktop() : KeypadDesktop(1280, 800) {}
};
class HouseAt800Desktop : public desktoptest::CDemoSceneDesktop<CBaseLevel> {
protected:
    HouseAt800Desktop() : CDemoSceneDesktop(1280, 800) {}
    // The house entered with its safe shown and its close-up open to clicks, as the house's
    // first entry leaves them, and the open safe shown or hidden as the player's record keeps
    // it.
    void EnterWithTheSafe(int open) {
        CurrentUser.LogicSaveInfo.SetSimpleState(L"region", L"Back_55_reg_2.xml", 1);
        CurrentUser.SetBackVisible(kHouse, L"S_customs_safe", L"T_customs_safe", 1);
        CurrentUser.SetBackVisible(kHouse, L"S_customs_safe_open", L"S_customs_safe_open", open);
        ASSERT_NO_FATAL_FAILURE(Open(kHouse));
    }

    inline static const std::wstring kHouse = L"Back_CustomsHouse.xml";
};
using VineDesktop = CustomsPuzzleDesktop<CLevel_42MG1>;
using BellsDesktop = CustomsPuzzleDesktop<CLevel_5>;

TEST_F(StrongboxDesktop, APressedButtonShowsDown) {
    LW_REQUIRE_DISPLAY();
    Register(L"test_zapiska_mg_b30", 1);
    Register(L"test_dont_win_game_b30r2", 1);
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp(L"Back_30_reg_2.xml"));
    HideIn(L"S_Knopka_%.2d", 2, 4);
    HideIn(L"S_SelKnopka_%.2d", 1, 4);
    HideIn(L"S_KnopkaPush_%.2d", 1, 4);
    // Button 3 (centre 700, 430 while open), the order's first, pressed; button 4 (820) up.
    Click(700, 430);
    ASSERT_EQ(region.Button(3).pressed, 1);
    const qmxsdl::SFrameImage frame = Shot("customs_strongbox_button_down");
    EXPECT_TRUE(Near(frame.At(700, 458), 90, 24, 20)) << std::hex << frame.At(700, 458);
    EXPECT_TRUE(Near(frame.At(820, 454), 150, 40, 34)) << std::hex << frame.At(820, 454);
}

TEST_F(HarmoniumDesktop, APressedKeyUncoversItsHole) {
    LW_REQUIRE_DISPLAY();
    Register(L"test_zapiska_mg_b45", 1);
    Register(L"test_dont_win_game_b45r1", 1);
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp(L"Back_45_reg_1.xml"));
    HideIn(L"S_Klavisha_%.2d", 3, 9);
    // Key 2 (centre x 502), the tune's first, goes down; key 3 (572) stays.
    Click(502, 390);
    ASSERT_EQ(region.Key(2).pressed, 1);
    const qmxsdl::SFrameImage frame = Shot("customs_harmonium_key_down");
    EXPECT_TRUE(Near(frame.At(502, 390), 24, 18, 14)) << std::hex << frame.At(502, 390);
    EXPECT_TRUE(Near(frame.At(572, 390), 236, 228, 208)) << std::hex << frame.At(572, 390);
}

TEST_F(KeypadDesktop, AWrongCodeBlinksTheEights) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenKeypad());
    region.OnAction(L"a_start_mg_b55r2", 0);
    // Digit 4 (centre 564, 440 while open), then enter (716, 592): a short code.
    Click(564, 440);
    ASSERT_EQ(region.TypedCount(), 1);
    const qmxsdl::SFrameImage typed = Shot("customs_keypad_typed");
    // The first window's 4: its middle bar lit, its top bar dark.
    EXPECT_TRUE(Near(typed.At(500, 268), 120, 240, 120)) << std::hex << typed.At(500, 268);
    EXPECT_TRUE(Near(typed.At(500, 232), 10, 24, 10)) << std::hex << typed.At(500, 232);
    Click(716, 592);
    ASSERT_GT(region.BlinkTimer(), 0.0f);
    ASSERT_TRUE(region.BlinkShowsEights());
    const qmxsdl::SFrameImage on = Shot("customs_keypad_blink");
    for (int w = 0; w < 6; ++w)
        EXPECT_TRUE(Near(on.At(500 + 56 * w, 232), 120, 240, 120)) << "window " << w + 1;
    // A quarter of a second on, the 8s are off.
    for (int n = 0; n < 13; ++n)
        Step(0, 0);
    ASSERT_FALSE(region.BlinkShowsEights());
    const qmxsdl::SFrameImage off = Shot("customs_keypad_blink_off");
    EXPECT_FALSE(Near(off.At(500, 232), 120, 240, 120)) << std::hex << off.At(500, 232);
    EXPECT_FALSE(Near(off.At(500, 268), 120, 240, 120)) << "the entry was cleared";
}

TEST_F(KeypadAt800Desktop, EveryWindowAndKeyIsInSight) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenKeypad());
    // Six 8s typed with the 8 key (the design's 640, 566, 50 higher while open: 640, 436 on
    // this screen), which light every bar of every window.
    for (int n = 0; n < 6; ++n)
        Click(640, 436);
    ASSERT_EQ(region.TypedCount(), 6);
    const qmxsdl::SFrameImage frame = Shot("customs_keypad_800");
    // Window w's top, middle and bottom bars at x 500 + 56 w, y 152, 188 and 224.
    for (int w = 0; w < 6; ++w)
        for (int y : {152, 188, 224})
            EXPECT_TRUE(Near(frame.At(500 + 56 * w, y), 120, 240, 120))
                << "window " << w + 1 << " at " << y << " " << std::hex
                << frame.At(500 + 56 * w, y);
    // Each key's face beside its sign; the lowest row ends at 546, well above the panel.
    for (int key = 1; key <= 12; ++key) {
        const int row = key <= 9 ? (key - 1) / 3 : 3;
        const int col = key <= 9 ? (key - 1) % 3 : key - 10;
        const uint32_t face = frame.At(539 + 76 * col, 259 + 76 * row);
        if (key == 12)
            EXPECT_TRUE(Near(face, 90, 160, 90)) << "enter " << std::hex << face;
        else
            EXPECT_TRUE(Near(face, 170, 170, 160)) << "key " << key << " " << std::hex << face;
    }
}

// The safe as the house draws it, shut as the chapter's first entry leaves it and open as the
// player's record keeps it once its code is typed: the door swung out on the left with its
// brass bolts, the dark inside. Design (956, 430) and (1020, 470) are (956, 350) and
// (1020, 390) on this screen.
TEST_F(HouseAt800Desktop, TheShutSafeShowsItsDoor) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(EnterWithTheSafe(0));
    const qmxsdl::SFrameImage shut = Shot("customs_safe_shut_800");
    EXPECT_FALSE(Near(shut.At(956, 350), 196, 160, 72)) << std::hex << shut.At(956, 350);
    EXPECT_TRUE(Near(shut.At(1020, 390), 48, 50, 56)) << std::hex << shut.At(1020, 390);
}

TEST_F(HouseAt800Desktop, TheOpenedSafeStandsOpen) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(EnterWithTheSafe(1));
    const qmxsdl::SFrameImage open = Shot("customs_safe_open_800");
    EXPECT_TRUE(Near(open.At(956, 350), 196, 160, 72)) << std::hex << open.At(956, 350);
    EXPECT_TRUE(Near(open.At(1020, 390), 14, 14, 18)) << std::hex << open.At(1020, 390);
}

// Opened, the safe and the strongbox are empty: nothing paper-pale lies in them to read as a
// note the player could take, as the house's own notes are. The safe's inside is design
// (1006-1126, 346-514), the strongbox's open top (184-326, 434-456); on this screen 80 higher.
TEST_F(HouseAt800Desktop, TheOpenedSafeAndStrongboxHoldNoPaper) {
    LW_REQUIRE_DISPLAY();
    CurrentUser.SetBackVisible(kHouse, L"S_customs_strongbox_open", L"S_customs_strongbox_open", 1);
    ASSERT_NO_FATAL_FAILURE(EnterWithTheSafe(1));
    scene.SetObjectVisibleFlag(L"S_customs_strongbox_open", 1);
    const qmxsdl::SFrameImage open = Shot("customs_opened_empty_800");
    ASSERT_TRUE(Near(open.At(1020, 390), 14, 14, 18)) << std::hex << open.At(1020, 390);
    ASSERT_TRUE(Near(open.At(255, 364), 14, 14, 18)) << std::hex << open.At(255, 364);
    struct SBox {
        const char* what;
        int left, top, right, bottom;
    };
    for (const SBox& box :
         {SBox{"safe", 1006, 266, 1126, 434}, SBox{"strongbox", 184, 354, 326, 376}}) {
        int paper = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const uint32_t c = open.At(x, y);
                paper += Red(c) > 190 && Green(c) > 180 && Blue(c) > 140 ? 1 : 0;
            }
        EXPECT_EQ(paper, 0) << box.what;
    }
}

TEST_F(StonesDesktop, HalfTheStonesSwitchedShowGreen) {
    LW_REQUIRE_DISPLAY();
    Register(L"B8MGActiveNow", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Data\\Level\\", L"Back_08_MG.xml"));
    Hide(L"S_Green_%.2d", 1, 12);
    scene.OnAction(L"a_back_start", 0);
    // The first row's stones 1 to 6 at (320 + 128 (k - 1), 380): 1, 3 and 5 switched.
    for (int k : {1, 3, 5})
        Click(320 + 128 * (k - 1), 380);
    ASSERT_EQ(scene.StoneState(1), 1);
    const qmxsdl::SFrameImage frame = Shot("customs_stones_half");
    for (int k = 1; k <= 6; ++k) {
        const uint32_t c = frame.At(320 + 128 * (k - 1) + 12, 380 + 12);
        if (k % 2 == 1)
            EXPECT_TRUE(Near(c, 70, 180, 80)) << "stone " << k << " " << std::hex << c;
        else
            EXPECT_TRUE(Near(c, 190, 60, 50)) << "stone " << k << " " << std::hex << c;
    }
}

TEST_F(VineDesktop, APushedGrapeShowsDeeper) {
    LW_REQUIRE_DISPLAY();
    Register(L"B43Lopatka", 3);
    ASSERT_NO_FATAL_FAILURE(Open(L"Data\\Level\\", L"Back_42MG1.xml"));
    Hide(L"S_B42MGStatKn_%.2d", 1, 10);
    Hide(L"S_B42MGNajataKn_%.2d", 1, 10);
    scene.OnAction(L"a_back_start", 0);
    // Grape 1 at (520, 300) pushed in; grape 2 at (600, 300) stays out.
    Click(520, 300);
    ASSERT_EQ(scene.Grape(1).state, 3);
    Step(0, 0);
    const qmxsdl::SFrameImage frame = Shot("customs_vine_grape_in");
    EXPECT_TRUE(Near(frame.At(530, 312), 70, 34, 84)) << std::hex << frame.At(530, 312);
    EXPECT_TRUE(Near(frame.At(610, 312), 120, 60, 140)) << std::hex << frame.At(610, 312);
}

TEST_F(BellsDesktop, APulledRopeHangsLower) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Data\\Level\\", L"Back_5.xml"));
    Hide(L"O_Verevka1_%.2d", 2, 5);
    scene.OnAction(L"a_back_start", 0);
    scene.OnAction(L"a_start_mgverevka_b5", 0);
    // Rope 3's handle hangs at (660, 438); the pull takes it 49 lower.
    const qmxsdl::SFrameImage before = Shot("customs_bells_up");
    // Each bell hangs whole below the design's row 96, the first a 1024 x 768 screen shows:
    // the beam above it, the brass of the bell beside its rope below.
    for (const int x : {400, 530, 660, 790, 920}) {
        EXPECT_TRUE(Near(before.At(x, 100), 84, 58, 36))
            << x << " " << std::hex << before.At(x, 100);
        EXPECT_TRUE(Near(before.At(x + 16, 172), 196, 160, 72))
            << x << " " << std::hex << before.At(x + 16, 172);
    }
    EXPECT_TRUE(Near(before.At(660, 438), 120, 40, 40)) << std::hex << before.At(660, 438);
    Click(660, 440);
    for (int n = 0; n < 6; ++n)
        Step(0, 0);
    const qmxsdl::SFrameImage midway = Shot("customs_bells_midway");
    EXPECT_FALSE(Near(midway.At(660, 438 + 49), 120, 40, 40)) << "still on its way";
    for (int n = 0; n < 20; ++n)
        Step(0, 0);
    ASSERT_EQ(scene.Rope(3).pulled, 1);
    const qmxsdl::SFrameImage after = Shot("customs_bells_pulled");
    EXPECT_TRUE(Near(after.At(660, 438 + 49), 120, 40, 40)) << std::hex << after.At(660, 487);
    EXPECT_FALSE(Near(after.At(660, 438), 120, 40, 40));
    EXPECT_TRUE(Near(after.At(530, 438), 120, 40, 40)) << "rope 2 still up";
}

}  // namespace customs_puzzles_desktop_test
