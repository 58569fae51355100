// The chapter's closing cut-scene going on over the lamp room as it fades out, drawn through
// the OpenGL device and read back at 1280 x 800 and 1024 x 768: its letterbox bars fade with
// its clip, so the room shows through them more and more, and once the cut-scene is gone the
// room is as it was.
#include <gtest/gtest.h>

#include <string>

#include "AppSetting.h"
#include "DrivenSceneDesktop.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Levels/BaseLevel.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Roliki/BaseRolik.h"

namespace rolik_over_level_desktop_test {

using namespace panel_desktop;

template <int W, int H>
class CRolikOverLevelDesktop : public desktoptest::CDrivenSceneDesktop<CBaseLevel> {
public:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;

protected:
    CRolikOverLevelDesktop() : desktoptest::CDrivenSceneDesktop<CBaseLevel>(W, H) {}
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        // The cut-scene sizes its clip and bars by the game's 2D space.
        Width2D = static_cast<float>(W);
        Height2D = static_cast<float>(H);
        ASSERT_GE(overlay.Load(L"Data\\Interface\\RolikInterfaceMenu.xml", 1, 0), 0);
        RolikInterfaceMenu = &overlay;
        ASSERT_NO_FATAL_FAILURE(EnterScene(L"Back_LampRoom.xml"));
    }
    void TearDown() override {
        LevelRolik = nullptr;
        RolikInterfaceMenu = nullptr;
        Width2D = savedWidth;
        Height2D = savedHeight;
        desktoptest::CDrivenSceneDesktop<CBaseLevel>::TearDown();
    }
    // The cut-scene played to its end as the chapter plays it, its clip moving with the clock.
    void PlayToItsEnd(CBaseRolik& rolik) {
        ASSERT_EQ(rolik.LoadByName(3), 1);
        ASSERT_NE(rolik.Video, nullptr);
        ASSERT_EQ(rolik.HideOnLevel, 1);
        ASSERT_EQ(rolik.Start(), 0);
        for (int n = 0; n < 1000 && !rolik.IsFinished(); ++n) {
            clock.Advance(0.02f);
            screen.core.GetVideoPlayer()->Update(0.02f);
            rolik.Update(0.02f, nullptr);
        }
        ASSERT_TRUE(rolik.IsFinished());
    }
    // The mean brightness of the window's top rows, where only the upper bar lies over the
    // room, left of the skip button.
    static int TopBand(const qmxsdl::SFrameImage& frame) {
        long sum = 0;
        int n = 0;
        for (int y = 4; y < 36; y += 2)
            for (int x = 16; x < W / 2; x += 4) {
                const uint32_t c = frame.At(x, y);
                sum += Red(c) + Green(c) + Blue(c);
                ++n;
            }
        return static_cast<int>(sum / n);
    }

    CRolikInterfaceMenu overlay{&screen.core, nullptr};
    float savedWidth = Width2D;
    float savedHeight = Height2D;
};

template <class T>
class RolikOverLevelDesktop : public T {};
using Screens =
    ::testing::Types<CRolikOverLevelDesktop<1280, 800>, CRolikOverLevelDesktop<1024, 768>>;
struct SScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};
TYPED_TEST_SUITE(RolikOverLevelDesktop, Screens, SScreenNames);

}  // namespace rolik_over_level_desktop_test

using namespace rolik_over_level_desktop_test;

TYPED_TEST(RolikOverLevelDesktop, TheBarsFadeOutWithTheClip) {
    const qmxsdl::SFrameImage room = this->Shot("rolik_over_level_room");
    const int lit = this->TopBand(room);
    ASSERT_GT(lit, 60) << "the room's top rows should not be dark";

    CBaseRolik ending(&this->screen.core, L"rolik_wharf_end", L"Rolik_Wharf_End.xml");
    ASSERT_NO_FATAL_FAILURE(this->PlayToItsEnd(ending));
    // Its clip over, it goes on over the room, fading out over its two seconds to hide.
    LevelRolik = &ending;
    ASSERT_FLOAT_EQ(this->scene.GetRolikFade(), 1.0f);
    this->Run(0.5f);
    const int quarter = this->TopBand(this->Shot("rolik_over_level_quarter"));
    this->Run(1.0f);
    const int threeQuarters = this->TopBand(this->Shot("rolik_over_level_three_quarters"));
    EXPECT_GT(quarter, lit / 10) << "a quarter of the way the room shows through the bar";
    EXPECT_LT(quarter, lit / 2);
    EXPECT_GT(threeQuarters, lit / 2) << "three quarters of the way the bar is nearly gone";
    EXPECT_GT(threeQuarters, quarter);

    // Gone once it has played on unseen: the room as it was.
    this->Run(3.0f);
    EXPECT_EQ(LevelRolik, nullptr);
    EXPECT_EQ(this->TopBand(this->Shot("rolik_over_level_gone")), lit);
}
