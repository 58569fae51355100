// The lift's controls stay in sight once used, drawn through the OpenGL device and read back
// at 1280 x 800 and 1024 x 768: the cage's up button pressed, still pressed when the cage is
// entered again beside the down button not yet pressed, the ride's small clip on the button
// panel shown whole, its gauge marking the cage clearly, and the rock cellar's brake lever
// pulled. Each scene is entered by the chapter's own story and clicked where the player clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
// The small clip's gauge: its deep navy ground, its grey rail and stops, or its gold cage.
bool IsClipColour(uint32_t c) {
    const auto near = [c](int r, int g, int b) {
        return std::abs(Red(c) - r) < 16 && std::abs(Green(c) - g) < 16 &&
               std::abs(Blue(c) - b) < 16;
    };
    return near(0x0c, 0x1a, 0x2e) || near(0x56, 0x60, 0x6e) || near(0xff, 0xd8, 0x4a);
}
bool IsLeverKnob(uint32_t c) {
    return Red(c) > 140 && Green(c) < 70 && Blue(c) < 70;
}

// The gauge's cage mark in a rectangle of the window: the pixels far lighter than the
// rectangle's middle lightness, their extent (rows and columns from the rectangle's corner) and
// their lightness against that middle one's, as a contrast ratio of relative luminance.
struct SGaugeMark {
    int left = 0, top = 0, right = 0, bottom = 0;
    float contrast = 0.0f;
};
float RelativeLuminance(uint32_t c) {
    const auto linear = [](int v) {
        const float s = v / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(Red(c)) + 0.7152f * linear(Green(c)) + 0.0722f * linear(Blue(c));
}
SGaugeMark ReadGaugeMark(const qmxsdl::SFrameImage& frame, int x0, int y0, int w, int h) {
    std::vector<float> all;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            all.push_back(RelativeLuminance(frame.At(x0 + x, y0 + y)));
    std::vector<float> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    const float ground = sorted[sorted.size() / 2];
    const float lightest = sorted[sorted.size() * 99 / 100];
    const float cut = (ground + lightest) / 2.0f;
    SGaugeMark mark{w, h, -1, -1, 0.0f};
    float sum = 0.0f;
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (all[size_t(y) * size_t(w) + size_t(x)] > cut) {
                mark.left = std::min(mark.left, x);
                mark.right = std::max(mark.right, x + 1);
                mark.top = std::min(mark.top, y);
                mark.bottom = std::max(mark.bottom, y + 1);
                sum += all[size_t(y) * size_t(w) + size_t(x)];
                ++count;
            }
    if (count > 0)
        mark.contrast = (sum / count + 0.05f) / (ground + 0.05f);
    return mark;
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

// The button panel's small clip is the gauge of where the cage stands: on each screen, before,
// through and after the ride up, its cage mark stands out from the gauge's ground at least
// 7 : 1 in lightness and is at least 12 pixels high and 30 wide; it stands in the gauge's
// middle third, the lamp room's, before the ride, and rests in its top third, the gallery's,
// once the ride is over.
TYPED_TEST(LiftCageControlsDesktop, TheSmallClipMarksWhereTheCageIsClearly) {
    ASSERT_NO_FATAL_FAILURE(this->Enter(L"Back_7.xml"));
    auto* clip =
        dynamic_cast<qmxgame::CVideoObject3D*>(this->scene.GetObject(L"A_lift_up_mini_video"));
    ASSERT_NE(clip, nullptr);
    // The clip's frame in window pixels, read with the cage at rest (it shakes a few units
    // while it rides), a few pixels in from its edges.
    const qmxmath::Vec3 at = clip->GetPosition3D();
    const int inset = 4;
    const int left = static_cast<int>(std::lround(640.0f + at.x - clip->GetWidth() / 2)) -
                     (1280 - TypeParam::kWidth) / 2 + inset;
    const int top = static_cast<int>(std::lround(480.0f - at.z - clip->GetHeight() / 2)) -
                    (960 - TypeParam::kHeight) / 2 + inset;
    const int width = static_cast<int>(clip->GetWidth()) - 2 * inset;
    const int height = static_cast<int>(clip->GetHeight()) - 2 * inset;
    ASSERT_GE(left, 0);
    ASSERT_LE(left + width, TypeParam::kWidth);
    // Before the ride: the cage at the lamp room, in the gauge's middle third.
    const SGaugeMark before =
        ReadGaugeMark(this->Shot("lift_gauge_before"), left, top, width, height);
    EXPECT_GE(before.contrast, 7.0f);
    EXPECT_GT((before.top + before.bottom) / 2, height / 3) << "the cage shown at the lamp room";
    EXPECT_LT((before.top + before.bottom) / 2, height * 2 / 3)
        << "the cage shown at the lamp room";
    ASSERT_NO_FATAL_FAILURE(this->ClickMouseObject(L"S_KnopkaPush1", L"KnopkaPush1"));
    float played = 0.0f;
    for (const float seconds : {0.4f, 1.2f, 2.0f, 3.5f}) {
        SCOPED_TRACE(seconds);
        this->Play(seconds - played);
        played = seconds;
        const qmxsdl::SFrameImage frame = this->Shot("lift_gauge");
        const SGaugeMark mark = ReadGaugeMark(frame, left, top, width, height);
        EXPECT_GE(mark.contrast, 7.0f) << "the mark against its ground";
        EXPECT_GE(mark.bottom - mark.top, 12) << "the mark's height";
        EXPECT_GE(mark.right - mark.left, 30) << "the mark's width";
        if (seconds > 3.0f) {
            EXPECT_LT((mark.top + mark.bottom) / 2, height / 3) << "the cage shown at the gallery";
        }
    }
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
