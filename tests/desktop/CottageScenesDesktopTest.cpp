// The keeper's cottage's scenes drawn through the OpenGL device and read back, each loaded from
// the demo's data, entered as the chapter enters it (the records the classes draw themselves
// hidden as the story hides them) and run on the driven clock: the fire with its floating key
// and the key's shadow, the flame beside the carried match, the window mid-fade, a lightning
// flash over the bay, a gust mid-flight on the headland; and on a 1280 x 800 screen the
// window's panes in sight under the night's tip.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "DrivenSceneDesktop.h"
#include "Interface/GamePanel.h"
#include "Levels/Level_35.h"
#include "Levels/Level_35_1.h"
#include "Levels/Level_37_Hog.h"
#include "Levels/Level_4_MG2.h"
#include "Levels/Level_6.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "Regions/Region_15_4.h"
#include "qmxcore/Random.h"
#include "qmxcore/Timer.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxvideo/VideoPlayer.h"

namespace cottage_scenes_desktop_test {

using namespace panel_desktop;

// Pixels of a window's rectangle that differ between two frames.
int Changed(const qmxsdl::SFrameImage& a, const qmxsdl::SFrameImage& b, int x0, int y0, int x1,
            int y1, int step = 2) {
    int changed = 0;
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step)
            changed += (a.At(x, y) & 0xFFFFFF) != (b.At(x, y) & 0xFFFFFF) ? 1 : 0;
    return changed;
}

template <class TScene>
class CottageDesktop : public desktoptest::CDrivenSceneDesktop<TScene> {
protected:
    using desktoptest::CDrivenSceneDesktop<TScene>::CDrivenSceneDesktop;
    void Open(const std::wstring& file, std::initializer_list<const wchar_t*> hidden) {
        ASSERT_NO_FATAL_FAILURE(this->OpenScreen());
        ASSERT_TRUE(
            this->screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        qmxcore::SeedRandom(58);
        std::srand(58);
        ASSERT_NO_FATAL_FAILURE(this->EnterScene(file));
        for (const wchar_t* name : hidden)
            this->scene.SetObjectVisibleFlag(name, 0);
    }
    void TearDown() override {
        desktoptest::CDrivenSceneDesktop<TScene>::TearDown();
        RegionForm = nullptr;
        Regions.clear();
    }
    // A gust of a blizzard scene waited for and let fly a fifth of a second: its snow drawn
    // about where its path has carried it, and the window's corner left still.
    void ExpectAGustFlies(const wchar_t* file, const std::string& shots) {
        ASSERT_NO_FATAL_FAILURE(Open(file, {}));
        const qmxsdl::SFrameImage still = this->Shot((shots + "_still").c_str());
        for (int n = 0; n < 200 && this->scene.GetCurrentGust() < 0; ++n)
            this->Run(0.02f);
        ASSERT_GE(this->scene.GetCurrentGust(), 0);
        this->Run(0.2f);
        ASSERT_GE(this->scene.GetCurrentGust(), 0);
        const qmxmath::Vec3 at =
            this->scene.GetGust(this->scene.GetCurrentGust()).Path.GetPosition();
        const qmxsdl::SFrameImage gust = this->Shot((shots + "_gust").c_str());
        const int x = 640 + static_cast<int>(at.x);
        const int y = 480 - static_cast<int>(at.z);
        EXPECT_GT(Changed(still, gust, x - 120, y - 120, x + 120, y + 120), 20) << x << "," << y;
        EXPECT_EQ(Changed(still, gust, 0, 0, 1, 1), 0);
    }
};

using FireDesktop = CottageDesktop<CLevel_6>;
using OilStoreDesktop = CottageDesktop<CLevel_37_Hog>;
using StormDesktop = CottageDesktop<CLevel_4_MG2>;
using HeadlandDesktop = CottageDesktop<CLevel_35>;
using CliffEdgeDesktop = CottageDesktop<CLevel_35_1>;

TEST_F(FireDesktop, TheFoundKeyFloatsInTheFireWithItsShadowUnderIt) {
    LW_REQUIRE_DISPLAY();
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B11Klyuch4", 1);
    ASSERT_NO_FATAL_FAILURE(
        Open(L"Back_6.xml", {L"S_tenj", L"A_EffectKluch2", L"F_B11Klyuch2", L"F_B11Klyuch3"}));
    ASSERT_EQ(scene.GetShownKey(), 2);
    Run(0.5f);
    const qmxsdl::SFrameImage shown = Shot("cottage_fire_key_shown");
    const qmxgame::CStaticObject3D* shadow = scene.GetStaticObject(L"S_tenj");
    ASSERT_NE(shadow, nullptr);
    const qmxmath::Vec3 bob = shadow->GetPosition3D();
    const qmxmath::Vec3 rest =
        scene.GetObject(L"F_B11Klyuch4") != nullptr
            ? dynamic_cast<qmxgame::CBaseGeometryObject*>(scene.GetObject(L"F_B11Klyuch4"))
                  ->GetPosition3D()
            : qmxmath::Vec3{};
    EXPECT_NE(bob.x, rest.x) << "the followers bob with the key";
    scene.OnAction(L"B6_hide_keys", 0);
    scene.SetObjectVisibleFlag(L"F_B11Klyuch4", 0);
    Run(0.02f);
    const qmxsdl::SFrameImage hidden = Shot("cottage_fire_key_hidden");
    // The rust-red key round its centre (the shadow's node follows it there), and the shadow
    // under the fire's clip (drawn before it, so the clip hides it).
    const int cx = 640 + static_cast<int>(bob.x);
    const int cy = 480 - static_cast<int>(bob.z);
    int key = 0;
    for (int y = cy - 12; y < cy + 12; ++y)
        for (int x = cx - 24; x < cx + 24; ++x) {
            const uint32_t c = shown.At(x, y);
            key += std::abs(Red(c) - 170) < 30 && std::abs(Green(c) - 100) < 30 &&
                           std::abs(Blue(c) - 60) < 30
                       ? 1
                       : 0;
        }
    EXPECT_GT(key, 30);
    // With the keys hidden nothing of the key is left there.
    EXPECT_GT(Changed(shown, hidden, cx - 24, cy - 12, cx + 24, cy + 12, 1), 20);
    int keyAfter = 0;
    for (int y = cy - 12; y < cy + 12; ++y)
        for (int x = cx - 24; x < cx + 24; ++x) {
            const uint32_t c = hidden.At(x, y);
            keyAfter += std::abs(Red(c) - 170) < 30 && std::abs(Green(c) - 100) < 30 &&
                                std::abs(Blue(c) - 60) < 30
                            ? 1
                            : 0;
        }
    // The flames' edges pass through rust-like shades too, but far fewer than the key.
    EXPECT_LT(keyAfter, key / 3) << key;
}

// The oil store's brass key in the hearth reads as a key against the flames, not a block of
// colour: a dark outline round its bow and shank, brass along the shank, and the bow's hole
// open onto the fire.
TEST_F(FireDesktop, TheBrassKeyInTheFireLooksLikeAKey) {
    LW_REQUIRE_DISPLAY();
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B11Klyuch2", 1);
    ASSERT_NO_FATAL_FAILURE(
        Open(L"Back_6.xml", {L"S_tenj", L"A_EffectKluch2", L"F_B11Klyuch3", L"F_B11Klyuch4"}));
    Run(0.5f);
    const qmxsdl::SFrameImage shown = Shot("cottage_fire_brass_key");
    const qmxgame::CStaticObject3D* shadow = scene.GetStaticObject(L"S_tenj");
    ASSERT_NE(shadow, nullptr);
    const int cx = 640 + static_cast<int>(shadow->GetPosition3D().x);
    const int cy = 480 - static_cast<int>(shadow->GetPosition3D().z);
    auto near = [](uint32_t c, int r, int g, int b, int by) {
        return std::abs(Red(c) - r) < by && std::abs(Green(c) - g) < by &&
               std::abs(Blue(c) - b) < by;
    };
    int brassShank = 0;
    for (int y = cy - 4; y < cy + 4; ++y)
        for (int x = cx - 10; x < cx + 40; ++x)
            brassShank += near(shown.At(x, y), 200, 164, 70, 40) ? 1 : 0;
    int outline = 0;
    for (int y = cy - 22; y < cy + 22; ++y)
        for (int x = cx - 50; x < cx + 50; ++x)
            outline += near(shown.At(x, y), 28, 22, 18, 24) ? 1 : 0;
    EXPECT_GT(brassShank, 150) << "the shank's brass";
    EXPECT_GT(outline, 150) << "the key's dark outline";
    // The bow: brass on its ring, the fire through its hole.
    EXPECT_TRUE(near(shown.At(cx - 28, cy - 13), 200, 164, 70, 40));
    EXPECT_FALSE(near(shown.At(cx - 28, cy), 200, 164, 70, 40)) << "the bow's hole is filled";
}

TEST_F(OilStoreDesktop, TheFlameBurnsBesideTheCarriedMatch) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(
        Open(L"Back_37_Hog.xml", {L"O_OgonSvechi_01", L"O_OgonSvechi_02", L"O_OgonSvechi_03"}));
    const qmxsdl::SFrameImage before = Shot("cottage_store_match_lying");
    scene.OnAction(L"a_spisha_hog37", 0);
    // Carried 200 units right and 60 up, as the cursor holds it.
    scene.GetStaticObject(L"SF_H37Spichka")->SetPosition3D({200.0f, 0.0f, 60.0f});
    Run(0.3f);
    const qmxsdl::SFrameImage carried = Shot("cottage_store_match_carried");
    // The flame's node 5 right of and 13 above the match's head: design (845, 407).
    auto flameIn = [](const qmxsdl::SFrameImage& shot) {
        int flame = 0;
        for (int y = 390; y < 420; ++y)
            for (int x = 830; x < 852; ++x) {
                const uint32_t c = shot.At(x, y);
                flame += Red(c) > 200 && Green(c) > 120 && Blue(c) < 120 ? 1 : 0;
            }
        return flame;
    };
    EXPECT_GT(flameIn(carried), 40);
    EXPECT_EQ(flameIn(before), 0);
}

TEST_F(StormDesktop, ALightningFlashLightsTheBay) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(
        Open(L"Back_4_MG2.xml", {L"A_Fon", L"A_Molniya_01", L"A_Molniya_02", L"A_Molniya_03",
                                 L"A_effectOskolki1", L"A_effectOskolki2"}));
    const qmxsdl::SFrameImage calm = Shot("cottage_storm_calm");
    scene.OnAction(L"B4_MG2_start_molnii", 0);
    int bolt = -1;
    for (int n = 0; n < 200 && bolt < 0; ++n) {
        Run(0.02f);
        for (int b = 0; b < CLevel_4_MG2::kBolts; ++b)
            if (scene.GetTimer(b) > 0.0f)
                bolt = b;
    }
    ASSERT_GE(bolt, 0);
    const qmxsdl::SFrameImage flash = Shot("cottage_storm_flash");
    // The bolt's white over its column (design x 200, 580 or 960, 120 wide), the sky's flash
    // over the whole bay.
    const int x0 = bolt == 0 ? 200 : bolt == 1 ? 580 : 960;
    int white = 0;
    for (int y = 100; y < 500; y += 2)
        for (int x = x0; x < x0 + 120; ++x) {
            const uint32_t c = flash.At(x, y);
            white += Red(c) > 200 && Green(c) > 200 && Blue(c) > 200 ? 1 : 0;
        }
    EXPECT_GT(white, 100);
    EXPECT_GT(Changed(calm, flash, 0, 0, 1280, 680, 8), 5000) << "the sky's flash";
}

TEST_F(HeadlandDesktop, AGustFliesAcrossTheHeadland) {
    LW_REQUIRE_DISPLAY();
    ExpectAGustFlies(L"Back_35.xml", "cottage_headland");
}

// The cliff edge, the headland's twin with its own snow and paths.
TEST_F(CliffEdgeDesktop, AGustFliesAcrossTheCliffEdge) {
    LW_REQUIRE_DISPLAY();
    ExpectAGustFlies(L"Back_35_1.xml", "cottage_cliff_edge");
}

// The window's close-up opened over the cottage as the game opens it.
class WindowDesktop : public CottageDesktop<CLevel_6> {
protected:
    WindowDesktop() = default;
    WindowDesktop(int width, int height) : CottageDesktop<CLevel_6>(width, height) {}
    void OpenWindow() {
        ASSERT_TRUE(true);
        ASSERT_NO_FATAL_FAILURE(Open(L"Back_6.xml", {}));
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        CurrentUser.LogicSaveInfo.SadanieInfos[L"Back_6.xml"].RegionEnd[kWindow] = 1;
        ASSERT_EQ(window.Init(L"Data\\Regions\\" + kWindow), 1);
        window.SetName(kWindow);
        Regions = {&window};
        ASSERT_EQ(scene.AttachEpisode(&episod, nullptr), 1);
        SActionCommand open;
        open.verb = AV_Run;
        open.type = AT_Region;
        open.par1 = kWindow;
        scene.ExecuteCommand(open, RUN_NORMAL, 1);
        ASSERT_EQ(scene.GetOpenRegion(), &window);
        Run(0.6f);
        ASSERT_FLOAT_EQ(window.GetWindowScale(), 1.0f);
    }
    inline static const std::wstring kWindow = L"Back_15_reg_4.xml";
    qmxgame::CGUIForm form{&screen.core, nullptr};
    CRegion_15_4 window{&screen.core};
};

TEST_F(WindowDesktop, MidFadeTheDarkClipsShowHalfOverTheLightOnes) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    const qmxsdl::SFrameImage light = Shot("cottage_window_light");
    window.OnAction(L"B15_R4_start_dark_video", 0);
    Run(1.0f);
    ASSERT_TRUE(window.IsRunning());
    ASSERT_GT(window.GetFadeAlpha(), 0.3f);
    ASSERT_LT(window.GetFadeAlpha(), 0.7f);
    const qmxsdl::SFrameImage midway = Shot("cottage_window_mid_fade");
    // The fan clips' middle (design 820, 350, 50 higher while open): the light clip by day,
    // half way to the dark clip's night mid-fade.
    auto bright = [](uint32_t c) { return Red(c) + Green(c) + Blue(c); };
    const uint32_t day = light.At(820, 300);
    const uint32_t dusk = midway.At(820, 300);
    EXPECT_GT(bright(day), 400) << std::hex << day;
    EXPECT_LT(bright(dusk), bright(day) - 90) << std::hex << dusk;
    EXPECT_GT(bright(dusk), 90) << std::hex << dusk;
}

// The china pig sits on the sill as a picture of its own: taken, nothing pink is left there.
TEST_F(WindowDesktop, TheChinaPigLeavesTheSillEmptyOnceTaken) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    auto pink = [](uint32_t c) {
        return Red(c) > 200 && Green(c) > 140 && Green(c) < 210 && Blue(c) > 150 &&
               Red(c) > Green(c) + 30;
    };
    // At night's end the pig is there to take; its body at design (888, 664), drawn a little
    // higher and smaller in the open close-up.
    window.SetObjectVisibleFlag(L"S_B15R4Pig", 1);
    const qmxsdl::SFrameImage withPig = Shot("cottage_window_pig");
    EXPECT_TRUE(pink(withPig.At(881, 608))) << std::hex << withPig.At(881, 608);
    window.SetObjectVisibleFlag(L"S_B15R4Pig", 0);
    const qmxsdl::SFrameImage taken = Shot("cottage_window_pig_taken");
    EXPECT_FALSE(pink(taken.At(881, 608))) << std::hex << taken.At(881, 608);
}

// The window on a 1280 x 800 screen, its night's tip in the box at the screen's top as the
// game shows the scenes' tips.
class WindowAt800 : public WindowDesktop {
protected:
    WindowAt800() : WindowDesktop(1280, 800) {}
    void TearDown() override {
        GamePanelDialogs = nullptr;
        WindowDesktop::TearDown();
    }
    // A clip's rectangle on this screen, a pixel inside its edges: left, top, right, bottom.
    // The open close-up stands 50 units higher than its design.
    std::array<int, 4> ClipPixels(int clip) const {
        const qmxgame::CVideoObject3D& video = *window.GetVideo(clip);
        const qmxmath::Vec3 at = video.GetPosition3D() + qmxmath::Vec3{0.0f, 0.0f, 50.0f};
        const float halfWidth = video.GetWidth() / 2.0f;
        const float halfHeight = video.GetHeight() / 2.0f;
        return {static_cast<int>(640.0f + at.x - halfWidth) + 1,
                static_cast<int>(400.0f - at.z - halfHeight) + 1,
                static_cast<int>(640.0f + at.x + halfWidth) - 1,
                static_cast<int>(400.0f - at.z + halfHeight) - 1};
    }
};

TEST_F(WindowAt800, TheNightsTipLeavesThePanesItTellsOfInSight) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    // As the game starts: the dialogs first, then the panel, whose layout moves them.
    qmxgame::CDialogManager dialogs(&screen.core);
    ASSERT_GE(dialogs.Load(L"Data\\Interface\\GPDialogs.xml", 3), 0);
    GamePanelDialogs = &dialogs;
    CGamePanel panel(&screen.core, nullptr);
    ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
    const qmxsdl::SFrameImage alone = Shot("cottage_window_800");
    dialogs.StartDialog(L"tips2_gp", L"Night falls over the bay outside the window.", nullptr);
    for (int frame = 0; frame < 30; ++frame)
        dialogs.Update(0.02f, nullptr);
    const qmxsdl::SFrameImage told = screen.Frame("cottage_window_800_tip", [&] {
        scene.Render();
        dialogs.Render();
    });
    EXPECT_GT(Changed(alone, told, 320, 0, 960, 200), 1000) << "no tip box drawn";
    // The light clips lie over the upper panes, where the dark comes in.
    for (int clip : {0, 1}) {
        SCOPED_TRACE(clip);
        ASSERT_NE(window.GetVideo(clip), nullptr);
        const auto [left, top, right, bottom] = ClipPixels(clip);
        ASSERT_LT(top, bottom);
        ASSERT_GE(top, 0);
        ASSERT_LT(bottom, 800);
        EXPECT_EQ(Changed(alone, told, left, top, right, bottom, 1), 0)
            << "the tip box covers the pane at rows " << top << ".." << bottom;
    }
}

}  // namespace cottage_scenes_desktop_test
