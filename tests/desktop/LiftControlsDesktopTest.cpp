// The lift's controls stay in sight once used, drawn through the OpenGL device and read back
// at 1280 x 800 and 1024 x 768: the cage's up button pressed, still pressed when the cage is
// entered again beside the down button not yet pressed, the ride's small clip on the button
// panel shown whole, and the rock cellar's brake lever pulled. Each scene is entered by the
// chapter's own story and clicked where the player clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DrivenSceneDesktop.h"
#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Levels/Level_34.h"
#include "Levels/Level_7.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "game/Logic/ChapterStory.h"
#include "game/Logic/EpisodFolder.h"
#include "qmxgame/VideoObject3D.h"
#include "support/StartOnWharf.h"

namespace lift_controls_desktop_test {

using namespace panel_desktop;

// A pressed button's darkened faces: the up button's deep red, the down button's deep blue.
bool IsPressedUpFace(uint32_t c) {
    return std::abs(Red(c) - 85) < 16 && std::abs(Green(c) - 20) < 16 &&
           std::abs(Blue(c) - 17) < 16;
}
bool IsUpFace(uint32_t c) {
    return std::abs(Red(c) - 170) < 16 && std::abs(Green(c) - 40) < 16 &&
           std::abs(Blue(c) - 34) < 16;
}
bool IsPressedDownFace(uint32_t c) {
    return std::abs(Red(c) - 20) < 16 && std::abs(Green(c) - 45) < 16 &&
           std::abs(Blue(c) - 80) < 16;
}
bool IsDownFace(uint32_t c) {
    return std::abs(Red(c) - 40) < 16 && std::abs(Green(c) - 90) < 16 &&
           std::abs(Blue(c) - 160) < 16;
}
// A ride clip's dark blue shaft wall or its brass beam.
bool IsClipColour(uint32_t c) {
    const auto near = [c](int r, int g, int b) {
        return std::abs(Red(c) - r) < 16 && std::abs(Green(c) - g) < 16 &&
               std::abs(Blue(c) - b) < 16;
    };
    return near(0x20, 0x38, 0x50) || near(0xb0, 0x80, 0x40);
}
bool IsLeverKnob(uint32_t c) {
    return Red(c) > 140 && Green(c) < 70 && Blue(c) < 70;
}

template <class TScene, int W, int H>
class CLiftStoryDesktop : public desktoptest::CDrivenSceneDesktop<TScene> {
public:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;

protected:
    CLiftStoryDesktop() : desktoptest::CDrivenSceneDesktop<TScene>(W, H) {}
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_NO_FATAL_FAILURE(this->OpenScreen());
        savedCore = mGameCore;
        mGameCore = &this->screen.core;
        ASSERT_NO_FATAL_FAILURE(testing_support::LoadChapterStory(folder, this->logic));
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
    }
    void TearDown() override {
        this->episod.Stop();
        Levels.clear();
        mGameCore = savedCore;
        desktoptest::CDrivenSceneDesktop<TScene>::TearDown();
    }
    // The scene entered as the chapter enters it, played until it takes clicks.
    void Enter(const wchar_t* file) {
        if (this->scene.GetName().empty()) {
            // The chapter links the scenes it finds when it begins.
            ASSERT_EQ(this->scene.Init(std::wstring(L"Data\\Level\\") + file), 1);
            this->scene.SetName(file);
            Levels = {&this->scene};
            ASSERT_TRUE(testing_support::StartOnWharf(this->episod));
        }
        this->episod.NextBack = &this->scene;
        this->episod.RequestedMode = EM_LevelIn;
        ASSERT_EQ(this->episod.ApplyMode(), 1);
        for (int frame = 0; frame < 150 && this->episod.Mode != EM_Level; ++frame)
            Play(0.02f);
        ASSERT_EQ(this->episod.Mode, EM_Level);
    }
    // Frames of 1/50 s through the episode, the clips moving with the clock.
    void Play(float seconds) {
        for (int n = 0; n < static_cast<int>(seconds * 50.0f + 0.5f); ++n) {
            this->clock.Advance(0.02f);
            this->screen.core.GetVideoPlayer()->Update(0.02f);
            this->episod.Update(0.02f, &this->cursor);
            this->episod.ApplyMode();
        }
    }
    // The click on a "mouse" object of the scene, as the scene takes the player's click.
    void ClickMouseObject(const wchar_t* model, const wchar_t* name) {
        const int index = this->scene.FindObjectIndex(model);
        ASSERT_GE(index, 0);
        // The scene asks the panel whether the cursor carries something.
        GamePanel = &panel;
        this->scene.OnClickSimple(index, L"mouse", name);
        GamePanel = nullptr;
    }
    // Pixels passing the test in the window's rectangle of a design rectangle (the window
    // shows the 1280 x 960 design's middle).
    template <class F>
    int CountInDesign(const qmxsdl::SFrameImage& frame, int x0, int y0, int x1, int y1, F test) {
        const int dx = (1280 - W) / 2;
        const int dy = (960 - H) / 2;
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2)
                n += test(frame.At(x - dx, y - dy)) ? 1 : 0;
        return n;
    }

    CEpisodFolder folder;
    CGamePanel panel{&this->screen.core, nullptr};
    qmxgame::CGameCore* savedCore = nullptr;
};

struct SScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};

template <class T>
class LiftCageControlsDesktop : public T {};
using CageScreens = ::testing::Types<CLiftStoryDesktop<CLevel_7, 1280, 800>,
                                     CLiftStoryDesktop<CLevel_7, 1024, 768>>;
TYPED_TEST_SUITE(LiftCageControlsDesktop, CageScreens, SScreenNames);

template <class T>
class LiftCellarControlsDesktop : public T {};
using CellarScreens = ::testing::Types<CLiftStoryDesktop<CLevel_34, 1280, 800>,
                                       CLiftStoryDesktop<CLevel_34, 1024, 768>>;
TYPED_TEST_SUITE(LiftCellarControlsDesktop, CellarScreens, SScreenNames);

}  // namespace lift_controls_desktop_test

using namespace lift_controls_desktop_test;

// The up button (design 970..1050 x 360..440) and the down button (970..1050 x 500..580):
// each face above and below its arrow, inside the smaller disc of the pressed face.
TYPED_TEST(LiftCageControlsDesktop, APressedButtonStaysDrawnPressed) {
    ASSERT_NO_FATAL_FAILURE(this->Enter(L"Back_7.xml"));
    const auto face = [&](const qmxsdl::SFrameImage& f, int top, auto test) {
        return this->CountInDesign(f, 1000, top + 18, 1020, top + 27, test) +
               this->CountInDesign(f, 1000, top + 52, 1020, top + 63, test);
    };
    const qmxsdl::SFrameImage before = this->Shot("lift_buttons_before");
    EXPECT_GT(face(before, 360, IsUpFace), 20);
    EXPECT_EQ(face(before, 360, IsPressedUpFace), 0);
    EXPECT_GT(face(before, 500, IsDownFace), 20);
    EXPECT_EQ(face(before, 500, IsPressedDownFace), 0);

    ASSERT_NO_FATAL_FAILURE(this->ClickMouseObject(L"S_KnopkaPush1", L"KnopkaPush1"));
    // The ride over and the cage at rest.
    this->Play(3.5f);
    const qmxsdl::SFrameImage ridden = this->Shot("lift_buttons_ridden");
    EXPECT_GT(face(ridden, 360, IsPressedUpFace), 20) << "the up button drawn pressed";
    EXPECT_GT(face(ridden, 500, IsDownFace), 20);

    // Back in the cage later: the up button still pressed, the down one as it was.
    ASSERT_NO_FATAL_FAILURE(this->Enter(L"Back_7.xml"));
    const qmxsdl::SFrameImage again = this->Shot("lift_buttons_again");
    EXPECT_GT(face(again, 360, IsPressedUpFace), 20);
    EXPECT_EQ(face(again, 360, IsUpFace), 0);
    EXPECT_GT(face(again, 500, IsDownFace), 20);
    EXPECT_EQ(face(again, 500, IsPressedDownFace), 0);
}

// The ride's small clip on the button panel plays whole on each screen: its frame lies inside
// the columns the screen shows, and the clip fills it from its left edge to its right.
TYPED_TEST(LiftCageControlsDesktop, TheRidesSmallClipIsShownWhole) {
    ASSERT_NO_FATAL_FAILURE(this->Enter(L"Back_7.xml"));
    ASSERT_NO_FATAL_FAILURE(this->ClickMouseObject(L"S_KnopkaPush1", L"KnopkaPush1"));
    this->Play(1.0f);
    auto* clip =
        dynamic_cast<qmxgame::CVideoObject3D*>(this->scene.GetObject(L"A_lift_up_mini_video"));
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->IsStopped());
    const qmxsdl::SFrameImage ride = this->Shot("lift_small_clip_ride");
    // The clip's frame in design units; the cage shakes a few units during the ride.
    const qmxmath::Vec3 at = clip->GetPosition3D();
    const int left = static_cast<int>(std::lround(640.0f + at.x - clip->GetWidth() / 2));
    const int right = static_cast<int>(std::lround(640.0f + at.x + clip->GetWidth() / 2));
    const int top = static_cast<int>(std::lround(480.0f - at.z - clip->GetHeight() / 2));
    const int bottom = static_cast<int>(std::lround(480.0f - at.z + clip->GetHeight() / 2));
    EXPECT_GE(left, (1280 - TypeParam::kWidth) / 2);
    EXPECT_LE(right, (1280 + TypeParam::kWidth) / 2);
    const int quarter = (right - left) / 4;
    const int sampled = ((quarter - 8) / 2) * ((bottom - top - 16) / 2);
    EXPECT_GT(
        this->CountInDesign(ride, left + 8, top + 8, left + quarter, bottom - 8, IsClipColour),
        sampled / 2)
        << "its left end, of " << sampled;
    EXPECT_GT(
        this->CountInDesign(ride, right - quarter, top + 8, right - 8, bottom - 8, IsClipColour),
        sampled / 2)
        << "its right end, of " << sampled;
}

// The lever (design 1040..1120 x 420..620): its red knob stands high before the pull and low
// after it, the lever drawn in its pulled state once the quake is over.
TYPED_TEST(LiftCellarControlsDesktop, APulledLeverStaysDrawnPulled) {
    ASSERT_NO_FATAL_FAILURE(this->Enter(L"Back_34.xml"));
    const qmxsdl::SFrameImage before = this->Shot("cellar_lever_before");
    EXPECT_GT(this->CountInDesign(before, 1040, 420, 1120, 480, IsLeverKnob), 40);
    EXPECT_EQ(this->CountInDesign(before, 1040, 490, 1120, 560, IsLeverKnob), 0);

    ASSERT_NO_FATAL_FAILURE(this->ClickMouseObject(L"S_cellar_lever", L"cellar_lever"));
    this->Play(4.0f);
    const qmxsdl::SFrameImage pulled = this->Shot("cellar_lever_pulled");
    EXPECT_GT(this->CountInDesign(pulled, 1036, 486, 1116, 556, IsLeverKnob), 40)
        << "the pulled lever's knob drawn low";
    EXPECT_LT(this->CountInDesign(pulled, 1040, 420, 1120, 470, IsLeverKnob), 5);
}
