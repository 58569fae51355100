// The tutorial hint window as mode 12 of a scene, with a real window clicked by the mouse:
// closing it with its box ticked turns tutorial hints off for the player.
#include <gtest/gtest.h>

#include "ActionTestScene.h"
#include "Interface/HintMenu.h"
#include "engine/qmxgame/GUITestSupport.h"
#include "qmxgame/GUIMessageBox.h"

namespace {

using testing_support::GuiHarness;

class SceneHintWindowTest : public ::testing::Test {
protected:
    SceneHintWindowTest() {
        CurrentUser = SUserInfo();
        h.WriteTexts(
            "<Texts><Section Name='k_hint'><Key Name='t_check'>No more hints</Key>"
            "</Section></Texts>");
        EXPECT_EQ(hints.Load(h.Fixture("hint_menu.xml").c_str()), 1);
        level.SetHintWindow(&hints);
    }
    ~SceneHintWindowTest() override { CurrentUser = SUserInfo(); }

    // A press in one frame and its release in the next, on a part of the box; the scene's
    // hint window update runs every frame.
    void ClickPart(const wchar_t* part) {
        const qmxmath::Rect2 r = hints.GetMessageBox()->GetChild(part)->GetRectRender2D(1, 1);
        h.MoveTo((r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f);
        h.Input().PressButton(0);
        Frame();
        h.Input().ReleaseButton(0);
        Frame();
    }
    void Frame() {
        h.Core().GetInputSystem()->Update();
        h.Cursor().Update(0.02f);
        level.UpdateHintWindow(0.02f, &h.Cursor());
    }

    GuiHarness h;
    CHintMenu hints{&h.Core()};
    action_test::CTestLevel level{&h.Core()};
};

TEST_F(SceneHintWindowTest, ClosingWithTheBoxTickedTurnsTutorialHintsOff) {
    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        CurrentUser.CasualHints = 1;
        ASSERT_EQ(hints.SetCurrentHint(L"HintPlain"), 1);
        ASSERT_EQ(hints.Show(qmxmath::Vec3{}, 1, 0, 0, 0.0f, 0.0f, 1, 4), 1);
        EXPECT_EQ(level.ShowHint(L"HintPlain"), 1);
        Frame();
        ASSERT_TRUE(level.IsHintWindowMode());
        if (tick)
            ClickPart(L"Check");
        EXPECT_TRUE(level.IsHintWindowMode());
        ClickPart(L"BOk");
        EXPECT_FALSE(level.IsHintWindowMode());
        EXPECT_EQ(CurrentUser.CasualHints, tick ? 0 : 1);
    }
}

}  // namespace
