// The sea cave's three puzzles drawn through the OpenGL device and read back, each scene
// loaded from the demo's data and driven by SDL's own mouse events on the driven clock: a
// skull lifted with its glow, a column section mid-turn, and the lamp's ray carried by the
// mirrors onto the crystal.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "Levels/Button.h"
#include "Levels/Level_24_MG15.h"
#include "Levels/Level_25.h"
#include "Levels/Level_26_MG2.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "PuzzleSceneDesktop.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/Random.h"
#include "qmxgame/MouseCursor.h"

namespace sea_cave_puzzles_desktop_test {

using namespace panel_desktop;

bool NearColour(uint32_t c, int r, int g, int b, int within = 16) {
    return std::abs(Red(c) - r) < within && std::abs(Green(c) - g) < within &&
           std::abs(Blue(c) - b) < within;
}
int Brightness(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}

template <class TScene>
using CavePuzzleDesktop = desktoptest::CPuzzleSceneDesktop<TScene>;

using SkullRingDesktop = CavePuzzleDesktop<CLevel_24_MG15>;
using ColumnHallDesktop = CavePuzzleDesktop<CLevel_25>;
class MirrorGrottoDesktop : public CavePuzzleDesktop<CLevel_26_MG2> {
protected:
    using CPuzzleSceneDesktop::CPuzzleSceneDesktop;
    // As the chapter enters the grotto: the class draws each mirror's own orientation.
    void HideTheMirrorsPictures() {
        for (int m = 1; m <= 3; ++m)
            for (int k = 0; k < 4; ++k) {
                Hide(qmxcore::FormatWide(L"S_B26Mirror%d_%d", m, k));
                Hide(qmxcore::FormatWide(L"S_Zerkalo%d_%.2d", m, k + 1));
            }
    }
};

// The grotto on a 1280 x 800 screen, which shows the design from 80 to 880.
class MirrorGrottoAt800Desktop : public MirrorGrottoDesktop {
protected:
    MirrorGrottoAt800Desktop() : MirrorGrottoDesktop(1280, 800) {}
};

TEST_F(SkullRingDesktop, ALiftedSkullHoversInItsGlow) {
    LW_REQUIRE_DISPLAY();
    qmxcore::SeedRandom(24);
    Register(L"B24MG15IsActiveNow", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_24_MG15.xml"));
    ASSERT_EQ(scene.IsActive(), 1);
    // The skull on the ring's lowest place (skull 6's home, slot 1, centre 640, 682) lifted
    // and left to hover.
    const int record = scene.Slot(1);
    Click(640, 682);
    ASSERT_EQ(scene.LiftedSlot(), 1);
    for (int n = 0; n < 55; ++n)
        Step(0, 0);
    ASSERT_EQ(scene.Skull(record + 1).state, 3) << "hovering";
    const qmxsdl::SFrameImage frame = Shot("sea_cave_skull_lifted");
    // Its place below is bare rock; the skull's bone 50 higher, the glow's green round it.
    const uint32_t place = frame.At(640, 692);
    const uint32_t bone = frame.At(640, 624);
    const uint32_t glow = frame.At(640 + 32, 632 - 30);
    EXPECT_LT(Brightness(place), 300) << std::hex << place;
    EXPECT_GT(Brightness(bone), 450) << std::hex << bone;
    EXPECT_GT(Green(glow), Red(glow) + 20) << std::hex << glow;
    // A resting skull (on skull 1's home, at 640, 182) keeps its bone on its place.
    EXPECT_GT(Brightness(frame.At(640, 174)), 450) << std::hex << frame.At(640, 174);
}

TEST_F(ColumnHallDesktop, ASectionMidTurnShowsItsMarkOnTheWay) {
    LW_REQUIRE_DISPLAY();
    Register(L"B25_MG_not_complite", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_25.xml"));
    for (int column = 1; column <= 4; ++column)
        for (int section = 1; section <= 4; ++section)
            for (int f = 1; f <= CLevel_25::kFrames; ++f)
                Hide(qmxcore::FormatWide(L"S_ST%d_Sec_%d_%.2d", column, section, f));
    scene.OnAction(L"B25_MG_start_game", 0);
    // Column 1's top section faces home (its gold mark at 280, 242); a click starts its turn.
    const qmxsdl::SFrameImage before = Shot("sea_cave_section_home");
    EXPECT_TRUE(NearColour(before.At(280, 242), 200, 170, 80)) << std::hex << before.At(280, 242);
    Click(280, 242);
    for (int n = 0; n < 30 && scene.Section(0).current != 2; ++n)
        Step(0, 0);
    ASSERT_EQ(scene.Section(0).current, 2);
    ASSERT_EQ(scene.Section(0).target, 4);
    const qmxsdl::SFrameImage midway = Shot("sea_cave_section_midway");
    // The mark has slid an eighth of a turn right: gold at 325, bare stone where it was.
    EXPECT_TRUE(NearColour(midway.At(325, 242), 200, 170, 80)) << std::hex << midway.At(325, 242);
    EXPECT_TRUE(NearColour(midway.At(280, 242), 64, 70, 78)) << std::hex << midway.At(280, 242);
}

TEST_F(MirrorGrottoDesktop, TheMirrorsCarryTheRayOntoTheCrystal) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_26_MG2.xml"));
    HideTheMirrorsPictures();
    ASSERT_EQ(scene.Mirrors().size(), 3u);
    // Mirror 1 (640, 684) clicked twice, mirror 2 (640, 240) twice, mirror 3 (1040, 240) once:
    // each a step back into its win state.
    for (int n = 0; n < 2; ++n)
        Click(640, 684);
    for (int n = 0; n < 2; ++n)
        Click(640, 240);
    Click(1040, 240);
    for (const CLevel_26_MG2::CMirror* mirror : scene.Mirrors())
        ASSERT_EQ(mirror->State(), mirror->WinState());
    for (int n = 0; n < 400 && CLevel_26_MG2::Won == 0; ++n)
        Step(0, 0);
    ASSERT_EQ(CLevel_26_MG2::Won, 1);
    const qmxsdl::SFrameImage frame = Shot("sea_cave_ray_on_crystal");
    // The light on each leg: mount to mirror 1, up to mirror 2, across to mirror 3, down to
    // the crystal.
    for (const auto& [x, y] : {std::pair{400, 684}, {640, 480}, {840, 240}, {1040, 440}})
        EXPECT_TRUE(NearColour(frame.At(x, y), 255, 236, 150, 40))
            << x << "," << y << " " << std::hex << frame.At(x, y);
    // Off the ray, the grotto stays dark.
    EXPECT_LT(Brightness(frame.At(400, 480)), 200) << std::hex << frame.At(400, 480);
}

// Mirror 1 (design 640, 684: 640, 604 on this screen) turned into its win state, which sends
// the lamp's ray up: its plate is drawn as a "/", the silvered face up and to the left, where
// the ray comes from and where it leaves, the dark back down and to the right.
TEST_F(MirrorGrottoAt800Desktop, TheMirrorThatSendsTheRayUpIsDrawnAsASlash) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_26_MG2.xml"));
    HideTheMirrorsPictures();
    CLevel_26_MG2::CMirror* mirror = scene.Mirrors().at(0);
    for (int n = 0; n < 4 && mirror->State() != mirror->WinState(); ++n)
        Click(640, 604);
    ASSERT_EQ(mirror->State(), mirror->WinState());
    // The pointer away until the hover's glow has gone; the ray is still on its way.
    Rest(10);
    ASSERT_EQ(mirror->IsLit(), 0);
    const qmxsdl::SFrameImage frame = Shot("sea_cave_mirror_slash_800");
    // Points t along the "/" (screen (1, -1) / sqrt 2) and s off it towards the face (screen
    // (-1, -1) / sqrt 2).
    auto at = [&](float t, float s) {
        const float h = 0.70710678f;
        return frame.At(static_cast<int>(640.0f + (t - s) * h + 0.5f),
                        static_cast<int>(604.0f + (-t - s) * h + 0.5f));
    };
    for (float t : {-20.0f, 0.0f, 20.0f}) {
        EXPECT_TRUE(NearColour(at(t, 6.0f), 200, 220, 235, 30))
            << "silver at " << t << " " << std::hex << at(t, 6.0f);
        const uint32_t back = at(t, -5.0f);
        EXPECT_TRUE(Red(back) > Blue(back) + 15 && Brightness(back) < 300)
            << "dark back at " << t << " " << std::hex << back;
    }
    // Nothing silver along the other diagonal, where a "\" would lie.
    for (float t : {-20.0f, 20.0f}) {
        const uint32_t c = frame.At(static_cast<int>(640.0f + t * 0.7071f),
                                    static_cast<int>(612.0f + t * 0.7071f));
        EXPECT_FALSE(NearColour(c, 200, 220, 235, 30)) << t << " " << std::hex << c;
    }
}

}  // namespace sea_cave_puzzles_desktop_test
