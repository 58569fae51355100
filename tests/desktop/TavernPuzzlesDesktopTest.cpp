// The tavern's four games drawn through the OpenGL device and read back, each scene loaded
// from the demo's data and driven by SDL's own mouse events on the driven clock: the peg
// board with its lines shown before a peg is picked, then walked and available lines, the
// lamp with its first rays lit, the charm's ring mid-turn and the zither's notes coloured
// after the hammers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Levels/Level_17_MG.h"
#include "Levels/Level_18_MG9.h"
#include "Levels/Level_2_MG.h"
#include "Levels/Level_4_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "PuzzleSceneDesktop.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/MouseCursor.h"

namespace tavern_puzzles_desktop_test {

using namespace panel_desktop;

int TavernBrightness(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}

struct STavernPoint {
    int x;
    int y;
};
// A design point at a radius and angle round a centre (the layout of make_tavern_art.py).
STavernPoint TavernPolar(STavernPoint centre, float radius, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {static_cast<int>(std::lround(centre.x + radius * std::cos(a))),
            static_cast<int>(std::lround(centre.y - radius * std::sin(a)))};
}
STavernPoint Between(STavernPoint a, STavernPoint b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}
STavernPoint Peg(int n) {
    struct SPolar {
        float r, a;
    } constexpr polar[16] = {{230, 45},  {230, 135}, {230, 225}, {230, 315}, {64, 45}, {64, 135},
                             {64, 225},  {64, 315},  {290, 270}, {290, 180}, {128, 0}, {128, 270},
                             {128, 180}, {128, 90},  {290, 90},  {290, 0}};
    return TavernPolar({640, 430}, polar[n - 1].r, polar[n - 1].a);
}
// Place p of the lamp (0 the centre) and ruby k between the centre and places k + 1, k + 2.
STavernPoint LampPlace(int p) {
    return p == 0 ? STavernPoint{640, 430}
                  : TavernPolar({640, 430}, 150.0f, 90.0f - 60.0f * static_cast<float>(p - 1));
}
STavernPoint LampRuby(int k) {
    const STavernPoint a = LampPlace(k + 1);
    const STavernPoint b = LampPlace(k % 6 + 2);
    return {static_cast<int>(std::lround((640.0f + a.x + b.x) / 3.0f)),
            static_cast<int>(std::lround((430.0f + a.y + b.y) / 3.0f))};
}

// The zither answers its colour checks as the tavern's story does: the colour's model shown,
// the other two hidden.
class CColouredZither : public CLevel_2_MG {
public:
    using CLevel_2_MG::CLevel_2_MG;
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int flags) override {
        for (int n = 1; n <= kNotes; ++n)
            for (const wchar_t* colour : {L"green", L"orange", L"red"})
                if (name == qmxcore::FormatWide(L"a_nota_%.2d_%s", n, colour))
                    ShowColour(n, colour);
        return CLevel_2_MG::RunAction(name, type, pattern, flags);
    }
    void ShowColour(int n, const std::wstring& shown) {
        for (const auto& [colour, model] : {std::pair{L"green", L"S_NotaGreen_%.2d"},
                                            {L"orange", L"S_NotaOrange_%.2d"},
                                            {L"red", L"S_NotaRed_%.2d"}})
            SetObjectVisibleFlag(qmxcore::FormatWide(model, n), shown == colour ? 1 : 0);
    }
};

// One game of the tavern on a 1280 x 960 window, entered as the chapter enters it, with the
// pointer placed by window pixels.
template <class TScene>
class TavernGameDesktop : public desktoptest::CDemoSceneDesktop<TScene> {
protected:
    using Base = desktoptest::CDemoSceneDesktop<TScene>;
    using Base::Click;
    using Base::Step;
    void Step(STavernPoint at, char mouse = '-') { Base::Step(at.x, at.y, mouse); }
    void Click(STavernPoint at) { Base::Click(at.x, at.y); }
    void Wait(float seconds) {
        for (int n = 0; n < static_cast<int>(seconds / 0.02f + 0.5f); ++n)
            Step({2, 2});
    }
};

using PegBoardDesktop = TavernGameDesktop<CLevel_17_MG>;
using RubyLampDesktop = TavernGameDesktop<CLevel_18_MG9>;
using CharmDesktop = TavernGameDesktop<CLevel_4_MG>;
using ZitherDesktop = TavernGameDesktop<CColouredZither>;

TEST_F(PegBoardDesktop, WalkedLinesShineAndTheNextOnesGlowFaintly) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_17_MG.xml"));
    for (const auto& [a, b] : CLevel_17_MG::kEnds)
        if (a != 1 || b != 16)
            scene.SetObjectVisibleFlag(qmxcore::FormatWide(L"S_Segment_%dT%d", a, b), 0);
    Hide(L"S_SelKnopka_%.2d", 1, 16);
    scene.SetObjectVisibleFlag(L"S_ResetSel", 0);
    scene.OnAction(L"Back_17_MG_a_start_minigame", 0);
    ASSERT_EQ(scene.IsActive(), 1);
    Wait(0.2f);
    const qmxsdl::SFrameImage before = Shot("tavern_board_unwalked");
    // Before a peg is picked the board itself shows every line, so a walk can be planned.
    for (const auto& [a, b] : CLevel_17_MG::kEnds) {
        const STavernPoint mid = Between(Peg(a), Peg(b));
        int light = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                light = std::max(light, TavernBrightness(before.At(mid.x + dx, mid.y + dy)));
        EXPECT_GT(light, 170) << "the line from peg " << a << " to " << b;
    }
    // Pegs 1, 16, 4, 11: three lines walked, and from peg 11 the lines to 5 and 8 open.
    for (const int peg : {1, 16, 4, 11}) {
        Click(Peg(peg));
        Wait(0.1f);
    }
    Wait(2.0f);
    const qmxsdl::SFrameImage frame = Shot("tavern_board_walked");
    const STavernPoint walked = Between(Peg(16), Peg(4));
    const STavernPoint open = Between(Peg(11), Peg(5));
    const STavernPoint closed = Between(Peg(3), Peg(13));
    const int walkedRise = TavernBrightness(frame.At(walked.x, walked.y)) -
                           TavernBrightness(before.At(walked.x, walked.y));
    const int openRise =
        TavernBrightness(frame.At(open.x, open.y)) - TavernBrightness(before.At(open.x, open.y));
    const int closedRise = TavernBrightness(frame.At(closed.x, closed.y)) -
                           TavernBrightness(before.At(closed.x, closed.y));
    EXPECT_GT(walkedRise, 250) << std::hex << frame.At(walked.x, walked.y);
    EXPECT_GT(openRise, 30) << std::hex << frame.At(open.x, open.y);
    EXPECT_LT(openRise, walkedRise - 120) << std::hex << frame.At(open.x, open.y);
    EXPECT_LT(std::abs(closedRise), 12) << std::hex << frame.At(closed.x, closed.y);
}

TEST_F(RubyLampDesktop, TheStartLightsSixRaysAndLeavesTheRestDark) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_18_MG9.xml"));
    for (const wchar_t* format : {L"A_fishka_%.2d", L"A_zasvetFishka_%.2d"})
        Hide(format, 1, 7);
    for (const wchar_t* format : {L"S_rubin_%.2d", L"S_rubinNajat_%.2d", L"A_zasvetRubin_%.2d"})
        Hide(format, 1, 6);
    Hide(L"A_luch_%.2d", 1, 18);
    scene.OnAction(L"B18_MH9_start", 0);
    ASSERT_EQ(scene.IsActive(), 1);
    Wait(1.0f);
    const qmxsdl::SFrameImage frame = Shot("tavern_lamp_rays");
    int dimmestLit = 765;
    int brightestDark = 0;
    int lit = 0;
    for (int k = 0; k < CLevel_18_MG9::kRubies; ++k)
        for (int i = 0; i < 3; ++i) {
            const STavernPoint at = Between(LampRuby(k), LampPlace(CLevel_18_MG9::kGroups[k][i]));
            const int light = TavernBrightness(frame.At(at.x, at.y));
            if (scene.Ray(k * 3 + i).lit != 0) {
                ++lit;
                dimmestLit = std::min(dimmestLit, light);
            } else {
                brightestDark = std::max(brightestDark, light);
            }
        }
    EXPECT_EQ(lit, 6);
    EXPECT_GT(dimmestLit, 550);
    EXPECT_LT(brightestDark, dimmestLit - 150);
}

TEST_F(CharmDesktop, MidTurnTheRingsSymbolsStandBetweenTheirPlaces) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_4_MG.xml"));
    Hide(L"S_B4Light_%.2d", 1, 8);
    scene.OnAction(L"a_startB4MG", 0);
    ASSERT_EQ(scene.IsActive(), 1);
    Wait(0.2f);
    const qmxsdl::SFrameImage before = Shot("tavern_charm_still");
    Click({629, 420});
    Wait(0.44f);
    ASSERT_EQ(scene.State(), CLevel_4_MG::kTurning);
    const qmxsdl::SFrameImage midway = Shot("tavern_charm_mid_turn");
    // The four outer symbols half way to their next places: on each diagonal of the ring,
    // bare ring before, a symbol now.
    for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const STavernPoint at = TavernPolar({629, 420}, 209.0f, degrees);
        EXPECT_GT(std::abs(TavernBrightness(midway.At(at.x, at.y)) -
                           TavernBrightness(before.At(at.x, at.y))),
                  60)
            << degrees << " " << std::hex << before.At(at.x, at.y) << " " << midway.At(at.x, at.y);
    }
}

// Each column of the charm has its sign out beyond the ring, on the column's line: a brass
// plate with the shape of the column's kind in its colours (right the dove, up the imp, left
// the skull, down the angel), so a player can tell where a symbol belongs.
TEST_F(CharmDesktop, EachColumnShowsTheSignOfItsSymbols) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_4_MG.xml"));
    Hide(L"S_B4Light_%.2d", 1, 8);
    const qmxsdl::SFrameImage frame = Shot("tavern_charm_signs");
    struct SKind {
        const char* name;
        bool (*looks)(uint32_t);
    };
    const SKind kinds[4] = {
        {"dove", [](uint32_t c) { return Blue(c) >= Red(c) && Red(c) > 160; }},
        {"imp", [](uint32_t c) { return Red(c) > Green(c) + 80; }},
        {"skull", [](uint32_t c) { return Red(c) > 180 && Blue(c) > 140 && Red(c) > Blue(c); }},
        {"angel", [](uint32_t c) { return Red(c) > Blue(c) + 80 && Green(c) > Blue(c) + 50; }}};
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(kinds[column].name);
        const STavernPoint at = TavernPolar({629, 420}, 292.0f, 90.0f * column);
        // The board is drawn a quarter size: the middle of the plate's middle pixel.
        const STavernPoint middle{static_cast<int>(std::lround(at.x / 4.0)) * 4 + 2,
                                  static_cast<int>(std::lround(at.y / 4.0)) * 4 + 2};
        const uint32_t sign = frame.At(middle.x, middle.y);
        EXPECT_TRUE(kinds[column].looks(sign)) << std::hex << sign;
        // Its brass rim, 32 units out along the column's line.
        const STavernPoint rim = TavernPolar(middle, 32.0f, 90.0f * column);
        const uint32_t brass = frame.At(rim.x, rim.y);
        EXPECT_GT(Red(brass), Blue(brass) + 80) << "rim " << std::hex << brass;
    }
}

TEST_F(ZitherDesktop, AfterTheHammersEachNoteShowsItsColour) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_2_MG.xml"));
    if (scene.IsActive() == 0)
        scene.OnAction(L"a_back_start", 0);
    ASSERT_EQ(scene.IsActive(), 1);
    for (int n = 1; n <= 6; ++n)
        scene.ShowColour(n, L"");
    Hide(L"S_NotaZasvet_%.2d", 1, 6);
    Hide(L"S_B2Molotok_%.2d", 1, 6);
    scene.SetObjectVisibleFlag(L"S_B2DergalkaDown", 0);
    // Note 2 dragged onto its target; then the lever with the others as they start.
    const auto noteAt = [&](int n) {
        return STavernPoint{360 + 112 * (n - 1),
                            static_cast<int>(std::lround(480.0f - scene.Note(n).height))};
    };
    STavernPoint from = noteAt(2);
    Step(from);
    Step(from, 'd');
    for (int step = 1; step <= 8; ++step)
        Step({from.x, from.y - 50 * step / 8});
    Step({from.x, from.y - 50}, 'u');
    Wait(0.5f);
    ASSERT_EQ(scene.Note(2).height, -75.0f);
    scene.OnAction(L"del_mouse_B2Dergalka", 0);
    Wait(0.1f);
    scene.OnAction(L"a_richag_cpp", 0);
    Wait(4.0f);
    const qmxsdl::SFrameImage frame = Shot("tavern_zither_coloured");
    // Note 2 on its target (green), note 5 a height off (orange), note 1 four off (red).
    // Each a little below the note's centre, clear of its candle above.
    const auto body = [&](int n) { return STavernPoint{noteAt(n).x, noteAt(n).y + 6}; };
    const STavernPoint green = body(2);
    const STavernPoint orange = body(5);
    const STavernPoint red = body(1);
    const uint32_t g = frame.At(green.x, green.y);
    const uint32_t o = frame.At(orange.x, orange.y);
    const uint32_t r = frame.At(red.x, red.y);
    EXPECT_GT(Green(g), Red(g) + 60) << std::hex << g;
    EXPECT_GT(Red(o), Blue(o) + 100) << std::hex << o;
    EXPECT_GT(Green(o), Blue(o) + 40) << std::hex << o;
    EXPECT_GT(Red(r), Green(r) + 80) << std::hex << r;
    EXPECT_GT(Red(r), Blue(r) + 80) << std::hex << r;
}

}  // namespace tavern_puzzles_desktop_test
