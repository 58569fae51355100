// The magnet driven headless: the magnet and its click mesh at (-200, 0), the nail at (200,
// -100), the tip area at (0, 200).
#include <gtest/gtest.h>

#include "AppSetting.h"
#include "Levels/Level_14_MG.h"
#include "PuzzleSceneTest.h"

namespace magnet_nail_test {

using puzzle_scene::SAt;
constexpr SAt kMagnet{-200.0f, 0.0f};
constexpr SAt kNail{200.0f, -100.0f};
constexpr SAt kTipArea{0.0f, 200.0f};

class MagnetNailTest : public puzzle_scene::PuzzleSceneTest<CLevel_14_MG> {
protected:
    // The models and meshes are added before a_back_start, so they are already in place when the
    // scene is entered. The game itself is not started yet; tests call Start for that.
    MagnetNailTest() {
        scene.AddModel(L"A_Mognit", {kMagnet.x, 0.0f, kMagnet.z});
        scene.AddMesh(L"T_Magnit", kMagnet.x, kMagnet.z);
        scene.AddModel(L"S_Gvozd_01", {kNail.x, 0.0f, kNail.z});
        scene.AddMesh(L"T_Gvozd_01", kNail.x, kNail.z);
        scene.AddMesh(L"TFP_B14Gvozd", kTipArea.x, kTipArea.z, 50.0f);
        scene.OnAction(L"a_back_start", 0);
    }
    // The draw test changes the screen size, which is global. Restoring it in the destructor also
    // covers a test that stopped at a failed ASSERT.
    ~MagnetNailTest() override {
        Width2D = savedWidth;
        Height2D = savedHeight;
    }
    void Start() { scene.OnAction(L"Level_14_MG_Start", 0); }
    qmxmath::Vec3 MagnetAt() { return scene.Model(L"A_Mognit").GetPosition3D(); }
    qmxmath::Vec3 NailAt() { return scene.Model(L"S_Gvozd_01").GetPosition3D(); }
    // Presses and releases the right button with a frame after each. The input is updated between
    // the script and the level so that the level sees the change, and the cursor's y is minus the
    // scene's z.
    void RightClick(SAt at) {
        cursor.SetPosition2D({at.x, -at.z});
        script.PressButton(1);
        input.Update();
        scene.UpdateLevel(0.02f, &cursor);
        script.ReleaseButton(1);
        input.Update();
        scene.UpdateLevel(0.02f, &cursor);
    }

    // Member initialisers run before the constructor's body and the test's, so these hold the size
    // from before any change.
    float savedWidth = Width2D;
    float savedHeight = Height2D;
};

TEST_F(MagnetNailTest, TheMagnetIsTakenAndPutDownByClicksNotHeld) {
    ASSERT_EQ(scene.customRender, puzzle_scene::TNames{L"A_Mognit 1"});
    Click(kMagnet);
    EXPECT_EQ(scene.Magnet().isCarried, 0) << "nothing before the start";
    Start();
    // Taken 10 units off its centre, it keeps that offset.
    Click({kMagnet.x + 10.0f, kMagnet.z});
    ASSERT_EQ(scene.Magnet().isCarried, 1);
    Frame({0.0f, 50.0f});
    // Taken at x = -190 with its centre at -200, the magnet keeps an offset of -10 from the
    // cursor. With the cursor at (0, 50) it therefore stands at (-10, 50).
    EXPECT_EQ(MagnetAt(), (qmxmath::Vec3{-10.0f, 0.0f, 50.0f}));
    // The click mesh has to travel with the model, otherwise the later click at (-10, 50) would
    // miss the magnet.
    EXPECT_EQ(scene.meshes.at(L"T_Magnit")->GetPosition3D(), MagnetAt());
    Click({0.0f, 50.0f});
    EXPECT_EQ(scene.Magnet().isCarried, 0);
    Frame({-100.0f, 0.0f});
    EXPECT_EQ(MagnetAt(), (qmxmath::Vec3{-10.0f, 0.0f, 50.0f})) << "put down where it was";
    Click({-10.0f, 50.0f});
    ASSERT_EQ(scene.Magnet().isCarried, 1);
    Frame({-300.0f, -300.0f});
    RightClick({-300.0f, -300.0f});
    EXPECT_EQ(scene.Magnet().isCarried, 0) << "a right click anywhere puts it down";
    EXPECT_EQ(MagnetAt(), (qmxmath::Vec3{-300.0f, 0.0f, -300.0f}));
    EXPECT_EQ(scene.Sounds(L"14_K_magnitu_chto-to_prikleilos"), 0);
}

TEST_F(MagnetNailTest, ATouchSticksTheNailWhichJumpsOnAndTheGameEndsOnce) {
    Start();
    Click(kMagnet);
    Frame({0.0f, 0.0f});
    Frame(kNail);
    EXPECT_EQ(scene.Sounds(L"14_K_magnitu_chto-to_prikleilos"), 1);
    // The jump starts 100 units off the nail's own place, at z = -200, and this point stays fixed
    // while the nail moves from it to the magnet.
    EXPECT_EQ(scene.Magnet().nail.stick, (qmxmath::Vec3{kNail.x, 0.0f, kNail.z - 100.0f}));
    EXPECT_EQ(scene.Magnet().nail.drawn, 1);
    // The touch frame's jump step already ran: 0.1 of the way.
    EXPECT_NEAR(NailAt().z, kNail.z - 90.0f, 1e-3f);
    Frame({kNail.x, kNail.z + 40.0f});
    // Two frames make 0.2 of the way, measured to where the magnet is now: from -200 towards -60
    // gives -172. The nail follows a moving magnet rather than the place of the touch.
    EXPECT_NEAR(NailAt().z, (kNail.z + 40.0f) * 0.2f + (kNail.z - 100.0f) * 0.8f, 1e-3f);
    Frame(kNail);  // a second touch
    EXPECT_EQ(scene.Sounds(L"14_K_magnitu_chto-to_prikleilos"), 1);
    // Ten frames of 0.02 s make the 0.2 s jump; the touch frame was the first.
    for (int frame = 3; frame < 9; ++frame)
        Frame(kNail);
    // Nine frames have passed since and including the touch, 0.18 s, so the jump is not over. Of
    // the two frames that follow, the first brings it to 0.2 s and the second takes up any
    // rounding.
    EXPECT_EQ(scene.Runs(L"a_Back_14_MG_complete"), 0);
    Frame(kNail);
    Frame(kNail);
    EXPECT_EQ(scene.Runs(L"a_Back_14_MG_complete"), 1) << "0.2 s after the touch";
    EXPECT_EQ(NailAt(), MagnetAt());
    EXPECT_EQ(scene.Magnet().nail.mesh, nullptr) << "the nail record is cleared";
    Wait(0.5f, kNail);
    EXPECT_EQ(scene.Runs(L"a_Back_14_MG_complete"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(MagnetNailTest, PutDownMidJumpTheNailStillLands) {
    Start();
    Click(kMagnet);
    Frame(kNail);
    Click(kNail);  // on the magnet, which is over the nail: put down
    ASSERT_EQ(scene.Magnet().isCarried, 0);
    // The magnet is no longer carried, yet the jump goes on: it runs on its own time and does not
    // need the magnet in the hand.
    Wait(0.2f);
    EXPECT_EQ(scene.Runs(L"a_Back_14_MG_complete"), 1);
}

// The flight leads from (-200, 0) to (200, -100), so half way is (0, -50). It takes a third of a
// second, and only then does the nail begin its own 0.2 s, which is why completion needs the third
// wait.
TEST_F(MagnetNailTest, SkipFliesTheMagnetThenTheNailJumpsThenItCompletes) {
    scene.OnAction(L"a_skip", 0);
    Wait(1.0f / 6.0f);
    EXPECT_NEAR(MagnetAt().x, 0.0f, 10.0f) << "half way in 1/6 s";
    EXPECT_NEAR(MagnetAt().z, -50.0f, 3.0f);
    EXPECT_EQ(scene.Magnet().nail.stuck, 0);
    Wait(0.2f);
    EXPECT_EQ(MagnetAt(), (qmxmath::Vec3{kNail.x, 0.0f, kNail.z}));
    EXPECT_EQ(scene.Magnet().nail.stuck, 1);
    EXPECT_EQ(scene.Runs(L"a_Back_14_MG_complete"), 0);
    Wait(0.2f);
    EXPECT_EQ(scene.Runs(L"a_Back_14_MG_complete"), 1);
    Wait(0.5f);
    EXPECT_EQ(scene.Runs(L"a_Back_14_MG_complete"), 1);
}

TEST_F(MagnetNailTest, DrawnTheMagnetIsPushedBackOnScreenAndTheStuckNailDrawnWithIt) {
    Width2D = 1280.0f;
    Height2D = 960.0f;
    struct SCase {
        qmxmath::Vec3 at;
        qmxmath::Vec3 kept;
    };
    // On a screen of 1280 x 960, x is held within half the width, 640 either way. The z range is
    // uneven, from -280 to 450, and a magnet already inside it is left where it is.
    const SCase cases[] = {
        {{900.0f, 0.0f, 700.0f}, {640.0f, 0.0f, 450.0f}},
        {{-900.0f, 0.0f, -700.0f}, {-640.0f, 0.0f, -280.0f}},
        {{10.0f, 0.0f, 20.0f}, {10.0f, 0.0f, 20.0f}},
    };
    for (const SCase& c : cases) {
        scene.Model(L"A_Mognit").SetPosition3D(c.at);
        scene.DrawEntry(L"A_Mognit");
        EXPECT_EQ(MagnetAt(), c.kept);
        EXPECT_EQ(scene.meshes.at(L"T_Magnit")->GetPosition3D(), c.kept);
    }
    EXPECT_EQ(scene.Draws(L"S_Gvozd_01"), 0);
    Start();
    // The magnet is picked up at (10, 20) because the last case above left it there.
    Click({10.0f, 20.0f});
    Frame(kNail);
    scene.DrawEntry(L"A_Mognit");
    EXPECT_EQ(scene.Draws(L"S_Gvozd_01"), 1);
    scene.OnAction(L"b28_mg2_find_quest", 0);
    scene.DrawEntry(L"A_Mognit");
    // Draws counts from the beginning of the test. Still 1 after another draw means that the nail
    // is no longer drawn once b28_mg2_find_quest has come.
    EXPECT_EQ(scene.Draws(L"S_Gvozd_01"), 1);
}

TEST_F(MagnetNailTest, TheTipActionsFollowTheRegistersInAnyState) {
    struct SCase {
        int item;   // ("mouse", "B14YarmoKysok")
        int found;  // ("find", "B14_MG_gvozd_on_cursor")
        int checks;
        int tips;
    };
    // The first register must be exactly 1 for the check to run: both 0 and 3 give none. The
    // second only decides whether the tip is shown as well. Start is never called, so none of this
    // waits for the game.
    const SCase cases[] = {{0, 1, 0, 0}, {1, 0, 2, 0}, {1, 1, 2, 1}, {3, 1, 0, 0}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " " << c.found);
        CurrentUser.LogicSaveInfo.SetSimpleState(L"mouse", L"B14YarmoKysok", c.item);
        Register(L"B14_MG_gvozd_on_cursor", c.found);
        scene.runs.clear();
        Click(kTipArea);
        Frame(kMagnet);
        EXPECT_EQ(scene.Runs(L"B14_MG_check_gvozd_on_cursor"), c.checks);
        EXPECT_EQ(scene.Runs(L"B14_MG_show_tip"), c.tips);
    }
}

}  // namespace magnet_nail_test
