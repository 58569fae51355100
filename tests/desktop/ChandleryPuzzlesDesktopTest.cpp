// The ship chandler's four puzzles drawn through the OpenGL device and read back, each scene
// loaded from the demo's data and driven by SDL's own mouse events on the driven clock: the
// strips mid-slide with a wrap copy filling the window and the way back beside the plate, the
// snakes' homes ringed in their colours and a figure mid-track, a vertebra mid-swing in its
// glow, and a joined wire beside a selected end.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "Levels/BaseLevel.h"
#include "Levels/Button.h"
#include "Levels/Level_35_MG1.h"
#include "Levels/Level_47_MG_2.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "PuzzleSceneDesktop.h"
#include "Regions/Region_35_1.h"
#include "Regions/Region_37_1.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/PointObject3D.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TextManager.h"

namespace chandlery_puzzles_desktop_test {

using namespace panel_desktop;

bool ShopNear(uint32_t c, int r, int g, int b, int within = 24) {
    return std::abs(Red(c) - r) < within && std::abs(Green(c) - g) < within &&
           std::abs(Blue(c) - b) < within;
}
int ShopBrightness(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}

struct SShopPixel {
    int x;
    int y;
};

// The shop's scenes with the pointer placed by window pixels.
template <class TBase>
class ShopSteps : public TBase {
protected:
    using TBase::Click;
    using TBase::Step;
    void Step(SShopPixel at, char mouse = '-') { TBase::Step(at.x, at.y, mouse); }
    void Click(SShopPixel at) { TBase::Click(at.x, at.y); }
    void Wait(float seconds) {
        for (int n = 0; n < static_cast<int>(seconds / 0.02f + 0.5f); ++n)
            Step(kAway);
    }

    static constexpr SShopPixel kAway{2, 2};
};

// One puzzle scene of the shop on a 1280 x 960 window, entered as the chapter enters it.
template <class TScene>
using ShopPuzzleDesktop = ShopSteps<desktoptest::CDemoSceneDesktop<TScene>>;

// A close-up of the shop opened over the shop as the game opens it.
template <class TRegion>
class ShopCloseUpDesktop : public ShopSteps<desktoptest::CCloseUpDesktop<TRegion>> {
protected:
    void OpenCloseUp(const std::wstring& file) {
        desktoptest::CCloseUpDesktop<TRegion>::OpenCloseUp(kShop, file);
    }
    // Where a close-up's model stands on the window: its design point, 50 higher while open.
    static SShopPixel OnWindow(const qmxgame::CBaseGeometryObject& model) {
        const qmxmath::Vec3 at = model.GetPosition3D();
        return {static_cast<int>(std::lround(at.x + 640.0f)),
                static_cast<int>(std::lround(480.0f - at.z - 50.0f))};
    }

    inline static const std::wstring kShop = L"Back_Chandlery.xml";
};

using StripLockDesktop = ShopPuzzleDesktop<CLevel_35_MG1>;
// The signal box's looks fade through the scene's fading list: driven by the scene's whole
// frame, as the game drives it.
class SignalBoxDesktop : public ShopPuzzleDesktop<CLevel_47_MG_2> {
protected:
    void Advance() override { scene.Update(0.02f, &cursor); }
};
// The shop itself, entered with its close-ups as the player's record keeps them.
class ShopDesktop : public ShopSteps<desktoptest::CDemoSceneDesktop<CBaseLevel>> {
protected:
    // As solving the spine leaves it: its close-up done, the spine laid straight shown.
    void EnterWithTheSpineSolved() {
        CurrentUser.LogicSaveInfo.SetSimpleState(L"region", L"Back_37_reg_1.xml", 3);
        CurrentUser.SetBackVisible(kShop, L"S_chandlery_spine", L"T_chandlery_spine", 0);
        CurrentUser.SetBackVisible(kShop, L"S_chandlery_spine_solved", L"S_chandlery_spine_solved",
                                   1);
        ASSERT_NO_FATAL_FAILURE(Open(kShop));
    }

    inline static const std::wstring kShop = L"Back_Chandlery.xml";
};
using SnakeBoxDesktop = ShopCloseUpDesktop<CRegion_35_1>;
using SpineDesktop = ShopCloseUpDesktop<CRegion_37_1>;

TEST_F(StripLockDesktop, ASlidingStripFillsItsWindowFromItsWrapCopy) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_35_MG1.xml"));
    Hide(L"S_Uzor_%.2d", 1, 6);
    for (const wchar_t* look : {L"S_%s", L"S_Sel%s", L"S_Push%s"})
        for (const wchar_t* button : {L"KnopkaS_01", L"KnopkaB_01", L"KnopkaB_03", L"KnopkaS_03",
                                      L"KnopkaB_02", L"KnopkaS_02", L"KnopkaS_04", L"KnopkaB_04"})
            scene.SetObjectVisibleFlag(qmxcore::FormatWide(look, button), 0);
    ASSERT_EQ(scene.Active(), 1);
    ASSERT_EQ(scene.Strip(1).index, 3);
    Wait(0.1f);
    // Strip 1's window (x 340-400, y 360-440) shows its last cell, green; strip 4's its
    // second, blue.
    constexpr int kGreen[3] = {70, 130, 80};
    constexpr int kGold[3] = {214, 176, 70};
    constexpr int kBlue[3] = {70, 110, 160};
    const qmxsdl::SFrameImage before = Shot("chandlery_strips_still");
    EXPECT_TRUE(ShopNear(before.At(346, 430), kGreen[0], kGreen[1], kGreen[2]))
        << std::hex << before.At(346, 430);
    // Button 1 slides strip 1 a step up, past its last cell: the copy a period lower brings
    // the first cell, gold, into the window's lower half.
    Click({370, 500});
    for (int n = 0; n < 40 && scene.Strip(1).progress < 0.45f; ++n)
        Step(kAway);
    ASSERT_TRUE(scene.Strip(1).Sliding());
    ASSERT_EQ(scene.Strip(1).index, 0);
    const qmxsdl::SFrameImage midway = Shot("chandlery_strips_mid_slide");
    EXPECT_TRUE(ShopNear(midway.At(346, 372), kGreen[0], kGreen[1], kGreen[2]))
        << std::hex << midway.At(346, 372);
    EXPECT_TRUE(ShopNear(midway.At(346, 430), kGold[0], kGold[1], kGold[2]))
        << std::hex << midway.At(346, 430);
    // Strip 4, which no button moved, keeps its cell whole.
    for (const int y : {372, 430})
        EXPECT_TRUE(ShopNear(midway.At(646, y), kBlue[0], kBlue[1], kBlue[2]))
            << y << " " << std::hex << midway.At(646, y);
}

// The task speaks of what the plate shows: six windows, none gold at the start, each gold once
// the strips stand home (the skip slides them there).
TEST_F(StripLockDesktop, TheTaskNamesWhatTheSixWindowsShow) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_35_MG1.xml"));
    Hide(L"S_Uzor_%.2d", 1, 6);
    const std::wstring task =
        screen.core.GetTextManager()->GetText(L"k_minigame", L"mg_strip_lock");
    EXPECT_NE(task.find(L"six windows"), std::wstring::npos) << qmxcore::ToUtf8(task);
    EXPECT_NE(task.find(L"gold"), std::wstring::npos) << qmxcore::ToUtf8(task);
    EXPECT_EQ(task.find(L"band"), std::wstring::npos) << "no band shows on the plate";
    constexpr int kGold[3] = {214, 176, 70};
    // Window k's lower middle (x 370 + 100 (k - 1), y 425), below the cell's marks.
    auto goldWindows = [&](const qmxsdl::SFrameImage& frame) {
        int gold = 0;
        for (int k = 0; k < CLevel_35_MG1::kStrips; ++k)
            gold += ShopNear(frame.At(370 + 100 * k, 425), kGold[0], kGold[1], kGold[2]) ? 1 : 0;
        return gold;
    };
    Wait(0.1f);
    const qmxsdl::SFrameImage start = Shot("chandlery_strips_start");
    for (int k = 0; k < CLevel_35_MG1::kStrips; ++k)
        EXPECT_GT(ShopBrightness(start.At(370 + 100 * k, 425)), 200)
            << "window " << k + 1 << " shows a cell: " << std::hex << start.At(370 + 100 * k, 425);
    EXPECT_EQ(goldWindows(start), 0);
    scene.OnAction(L"a_skip", 0);
    Wait(1.0f);
    const qmxsdl::SFrameImage home = Shot("chandlery_strips_home");
    EXPECT_EQ(goldWindows(home), CLevel_35_MG1::kStrips);
}

TEST_F(StripLockDesktop, TheWayBackToTheShopShowsBesideTheStrips) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_35_MG1.xml"));
    // The way back opened as the story's first visit opens it.
    scene.OpenSimpleObject(L"portal", L"strips_exit", L"", 0);
    const qmxsdl::SFrameImage shot = Shot("chandlery_strips_way_back");
    // The way plate's gold frame (design 130-220, 300-470), not the shop's door.
    for (const SShopPixel frame :
         {SShopPixel{132, 340}, SShopPixel{132, 430}, SShopPixel{175, 305}})
        EXPECT_TRUE(ShopNear(shot.At(frame.x, frame.y), 189, 152, 78))
            << frame.x << ", " << frame.y << ": " << std::hex << shot.At(frame.x, frame.y);
}

TEST_F(SnakeBoxDesktop, EachSnakesHomeIsRingedInItsColourAndTheGroovesFollowTheTracks) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp(L"Back_35_reg_1.xml"));
    ASSERT_EQ(region.Active(), 1);
    const qmxsdl::SFrameImage shot = Shot("chandlery_snake_homes");
    auto onWindow = [](const qmxmath::Vec3& at) {
        return SShopPixel{static_cast<int>(std::lround(at.x + 640.0f)),
                          static_cast<int>(std::lround(480.0f - at.z - 50.0f))};
    };
    for (int k = 1; k <= CRegion_35_1::kFigures; ++k) {
        const qmxgame::CStaticObject3D* figure =
            region.GetStaticObject(qmxcore::FormatWide(L"S_Zmey_%.2d", k));
        ASSERT_NE(figure, nullptr);
        const SShopPixel body = OnWindow(*figure);
        const uint32_t colour = shot.At(body.x + 10, body.y);
        // A place stands at the end of the track into it; its ring shows 30 above its centre.
        const int place = CRegion_35_1::kGoalPlace[k - 1];
        const qmxgame::CPointObject3D* into =
            region.Track((place + CRegion_35_1::kPlaces - 2) % CRegion_35_1::kPlaces + 1);
        ASSERT_NE(into, nullptr);
        const SShopPixel home = onWindow(into->GetPoint(into->GetCountPoint() - 1));
        const uint32_t ring = shot.At(home.x, home.y - 30);
        EXPECT_TRUE(ShopNear(ring, Red(colour), Green(colour), Blue(colour), 40))
            << "figure " << k << "'s home, place " << place << ": " << std::hex << ring << " "
            << colour;
    }
    // The groove from the last place back to the first runs where its track runs, below
    // the others: the dark groove, not the box's floor.
    const qmxgame::CPointObject3D* back = region.Track(CRegion_35_1::kPlaces);
    ASSERT_NE(back, nullptr);
    ASSERT_GE(back->GetCountPoint(), 3);
    const SShopPixel low = onWindow(back->GetPoint(1));
    int groove = 0;
    for (int x = low.x - 20; x <= low.x + 20; ++x)
        groove += ShopBrightness(shot.At(x, low.y)) < 200 ? 1 : 0;
    EXPECT_GT(groove, 10) << std::hex << shot.At(low.x, low.y);
}

TEST_F(SnakeBoxDesktop, AFigureMidTrackHasLeftItsPlace) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp(L"Back_35_reg_1.xml"));
    HideIn(L"S_Zmey_%.2d", 1, 3);
    HideIn(L"S_SelZmey_%.2d", 1, 3);
    ASSERT_EQ(region.Active(), 1);
    const qmxgame::CStaticObject3D* figure = region.GetStaticObject(L"S_Zmey_02");
    ASSERT_NE(figure, nullptr);
    const SShopPixel home = OnWindow(*figure);
    const qmxsdl::SFrameImage before = Shot("chandlery_snakes_still");
    // Figure 2, on place 1, sets off for the free place 2.
    Click(home);
    SShopPixel now = home;
    for (int n = 0; n < 200 && std::hypot(now.x - home.x, now.y - home.y) < 36.0; ++n) {
        Step(kAway);
        now = OnWindow(*figure);
    }
    ASSERT_EQ(region.Moving(), 1) << "still on its track";
    const qmxsdl::SFrameImage midway = Shot("chandlery_snake_mid_track");
    // The figure's body (10 right of its centre) has come along; where it stood is bare.
    const uint32_t body = before.At(home.x + 10, home.y);
    const uint32_t carried = midway.At(now.x + 10, now.y);
    EXPECT_TRUE(ShopNear(carried, Red(body), Green(body), Blue(body), 40))
        << std::hex << body << " " << carried;
    EXPECT_FALSE(ShopNear(midway.At(home.x + 10, home.y), Red(body), Green(body), Blue(body), 40))
        << std::hex << midway.At(home.x + 10, home.y);
}

TEST_F(SpineDesktop, AVertebraMidSwingGlowsUnderThePointer) {
    LW_REQUIRE_DISPLAY();
    Register(L"B37R1ActiveMG", 1);
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp(L"Back_37_reg_1.xml"));
    HideIn(L"S_Pozvonok_%.2d", 2, 3);
    HideIn(L"S_Sel_%.2d", 1, 3);
    ASSERT_EQ(region.Active(), 1);
    const CRegion_37_1::SVertebra& third = region.Vertebra(3);
    ASSERT_NE(third.model, nullptr);
    const SShopPixel left = OnWindow(*third.model);
    const qmxsdl::SFrameImage before = Shot("chandlery_spine_still");
    // Vertebra 3, swung left, clicked: it swings to the centre over a second while the
    // pointer rests where it was clicked.
    Click(left);
    for (int n = 0; n < 60 && third.progress < 0.5f; ++n)
        Step(left);
    ASSERT_GT(third.progress, 0.0f);
    const SShopPixel now = OnWindow(*third.model);
    ASSERT_GT(now.x, left.x + 10);
    ASSERT_LT(now.x, OnWindow(*region.Vertebra(1).model).x - 10);
    ASSERT_GT(third.glow, 0.9f);
    const qmxsdl::SFrameImage midway = Shot("chandlery_vertebra_mid_swing");
    // Its body (30 right of its centre) in the lit look, brighter than vertebra 1's resting
    // bone; where its left end stood the spine's back shows again.
    const SShopPixel rest = OnWindow(*region.Vertebra(1).model);
    const uint32_t lit = midway.At(now.x + 30, now.y);
    const uint32_t bone = midway.At(rest.x + 30, rest.y);
    EXPECT_TRUE(ShopNear(lit, 255, 240, 200, 30)) << std::hex << lit;
    EXPECT_GT(ShopBrightness(lit), ShopBrightness(bone) + 40) << std::hex << lit << " " << bone;
    EXPECT_GT(std::abs(ShopBrightness(midway.At(left.x - 34, left.y)) -
                       ShopBrightness(before.At(left.x - 34, left.y))),
              60)
        << std::hex << before.At(left.x - 34, left.y) << " " << midway.At(left.x - 34, left.y);
}

// The solved spine stays on the counter (design 380..620, 500..596), its three vertebrae laid
// straight: each one's dark core on the line through the middle, bone between them.
TEST_F(ShopDesktop, TheSolvedSpineLiesStraightOnTheCounter) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(EnterWithTheSpineSolved());
    const qmxsdl::SFrameImage frame = Shot("chandlery_spine_solved");
    for (const int x : {428, 500, 572})
        EXPECT_TRUE(ShopNear(frame.At(x, 548), 120, 100, 80))
            << x << " " << std::hex << frame.At(x, 548);
    for (const int x : {464, 536})
        EXPECT_TRUE(ShopNear(frame.At(x, 548), 226, 214, 186))
            << x << " " << std::hex << frame.At(x, 548);
}

// The signal box's way back to the shop stands beside the wires' box: all that the door
// adds lies left of the box (design 250-1150), none of it on the box.
TEST_F(SignalBoxDesktop, TheWayBackStandsBesideTheWiresBox) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_47_MG_2.xml"));
    scene.OpenSimpleObject(L"portal", L"signal_exit", L"", 0);
    Hide(L"S_CeliyProvod%d", 1, CLevel_47_MG_2::kWires);
    Hide(L"S_SelProvod%d-1", 1, CLevel_47_MG_2::kWires);
    Hide(L"S_SelProvod%d-2", 1, CLevel_47_MG_2::kWires);
    const qmxsdl::SFrameImage withDoor = Shot("chandlery_signal_way_back");
    scene.SetObjectVisibleFlag(L"S_signal_exit_picture", 0);
    const qmxsdl::SFrameImage withoutDoor = Shot("chandlery_signal_no_way_back");
    int doorPixels = 0;
    int rightmost = 0;
    for (int y = 0; y < 960; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            const uint32_t a = withDoor.At(x, y);
            const uint32_t b = withoutDoor.At(x, y);
            if (std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) +
                    std::abs(Blue(a) - Blue(b)) >
                30) {
                ++doorPixels;
                rightmost = std::max(rightmost, x);
            }
        }
    EXPECT_GT(doorPixels, 1000) << "the way out shows";
    EXPECT_LT(rightmost, 250) << "the door reaches onto the box";
    // The box's grey frame starts right of the door, where the backdrop shows between them.
    EXPECT_TRUE(ShopNear(withDoor.At(262, 480), 50, 56, 60, 12))
        << std::hex << withDoor.At(262, 480);
    EXPECT_FALSE(ShopNear(withDoor.At(236, 480), 50, 56, 60, 12))
        << std::hex << withDoor.At(236, 480);
}

TEST_F(SignalBoxDesktop, AJoinedWireBesideASelectedEnd) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_47_MG_2.xml"));
    // The first entry's look: every wire broken, no end lit; the class counts again.
    Hide(L"S_CeliyProvod%d", 1, CLevel_47_MG_2::kWires);
    Hide(L"S_SelProvod%d-1", 1, CLevel_47_MG_2::kWires);
    Hide(L"S_SelProvod%d-2", 1, CLevel_47_MG_2::kWires);
    scene.OnAction(L"a_back_start", 0);
    ASSERT_EQ(scene.Active(), 1);
    ASSERT_EQ(scene.Joined(), 0);
    const qmxsdl::SFrameImage before = Shot("chandlery_wires_broken");
    // Wire 1 (x 370) twisted together by its two ends, then wire 2's upper end (440, 298)
    // picked.
    Click({370, 298});
    Click({370, 402});
    ASSERT_EQ(scene.Joined(), 1);
    Click({440, 298});
    ASSERT_EQ(scene.Selected(), 1);
    Wait(0.6f);
    const qmxsdl::SFrameImage frame = Shot("chandlery_wire_joined_end_selected");
    // Wire 1's gap now copper; wire 2's gap still bare.
    EXPECT_TRUE(ShopNear(frame.At(370, 330), 184, 104, 56, 30)) << std::hex << frame.At(370, 330);
    EXPECT_FALSE(ShopNear(before.At(370, 330), 184, 104, 56, 30))
        << std::hex << before.At(370, 330);
    EXPECT_LT(std::abs(ShopBrightness(frame.At(440, 330)) - ShopBrightness(before.At(440, 330))),
              12)
        << std::hex << frame.At(440, 330);
    // Wire 2's upper end in its warm light beside the wire; wire 3's end is dark there.
    const uint32_t selected = frame.At(451, 314);
    const uint32_t plain = frame.At(521, 314);
    EXPECT_GT(Red(selected), 200) << std::hex << selected;
    EXPECT_GT(Green(selected), 170) << std::hex << selected;
    EXPECT_GT(ShopBrightness(selected), ShopBrightness(plain) + 150)
        << std::hex << selected << " " << plain;
}

}  // namespace chandlery_puzzles_desktop_test
