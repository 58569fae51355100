// The whale's spine driven headless: vertebra n centred at (0, 0, 60 - 80 n), its hover model
// 2 above it and its click mesh on it; left and right are the class's own positions.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "../Levels/PuzzleSceneTest.h"
#include "Regions/Region_37_1.h"

namespace linked_vertebrae_test {

using puzzle_scene::SAt;
using TStates = std::array<int, 3>;

// Gives -20, -100 and -180 for vertebrae 1, 2 and 3.
float CentreZ(int n) {
    return 60.0f - 80.0f * static_cast<float>(n);
}

// A test calls Enter first, since the constructor leaves the meshes at the origin, then clicks
// where the vertebrae stand and reads their states. The states seen here are 0 for left and both 1
// and 3 for centred; a click leads from 3 to 0 and from 0 to 1.
class LinkedVertebraeTest : public puzzle_scene::PuzzleSceneTest<CRegion_37_1> {
protected:
    LinkedVertebraeTest() {
        for (int n = 1; n <= 3; ++n) {
            scene.AddModel(qmxcore::FormatWide(L"S_Pozvonok_%.2d", n));
            scene.AddModel(qmxcore::FormatWide(L"S_Sel_%.2d", n));
            scene.AddMesh(qmxcore::FormatWide(L"TM_B37R1Pozvonok%d", n), 0.0f, 0.0f, 15.0f);
        }
    }
    // Each entry loads the scene anew: the vertebrae stand centred where the file put them.
    void Enter(bool playable = true) {
        for (int n = 1; n <= 3; ++n) {
            scene.Model(qmxcore::FormatWide(L"S_Pozvonok_%.2d", n))
                .SetPosition3D({0.0f, 0.0f, CentreZ(n)});
            scene.Model(qmxcore::FormatWide(L"S_Sel_%.2d", n))
                .SetPosition3D({0.0f, 2.0f, CentreZ(n)});
            scene.meshes.at(qmxcore::FormatWide(L"TM_B37R1Pozvonok%d", n))
                ->SetPosition3D({0.0f, 0.0f, CentreZ(n)});
        }
        // The register has to be set before a_back_start, as the entry takes from it whether the
        // puzzle is playable.
        Register(L"B37R1ActiveMG", playable ? 1 : 0);
        scene.OnAction(L"a_back_start", 0);
    }
    qmxmath::Vec3 At(int n) {
        return scene.Model(qmxcore::FormatWide(L"S_Pozvonok_%.2d", n)).GetPosition3D();
    }
    // Reads the live position, so a click still hits a vertebra that has swung aside.
    SAt Where(int n) { return {At(n).x, At(n).z}; }
    void ClickVertebrae(std::initializer_list<int> vertebrae) {
        for (int n : vertebrae) {
            Click(Where(n));
            // Longer than the one-second swing, so the next click finds everything at rest.
            Wait(1.1f);
        }
    }
    TStates States() const {
        return {scene.Vertebra(1).state, scene.Vertebra(2).state, scene.Vertebra(3).state};
    }
};

TEST_F(LinkedVertebraeTest, AClickStepsTheVertebraAndTheOneItIsLinkedTo) {
    Enter();
    // Vertebrae 1 and 2 start centred in state 3 and only the third is off, at the left. Looking
    // centred is therefore not the same as being solved, which needs state 1.
    EXPECT_EQ(States(), (TStates{3, 3, 0}));
    EXPECT_FLOAT_EQ(At(3).x, -61.0f);
    EXPECT_FLOAT_EQ(At(3).z, -132.0f);
    EXPECT_FLOAT_EQ(scene.Model(L"S_Sel_03").GetPosition3D().y, 2.0f)
        << "the hover keeps its offset";
    struct SCase {
        int clicked;
        TStates after;
    };
    // Vertebra 1 moves alone, 2 takes 1 along and 3 takes 2 along. Clicking 3 turns 3, 3, 0 into
    // 3, 0, 1.
    for (const SCase& c : {SCase{1, {0, 3, 0}}, SCase{2, {0, 0, 0}}, SCase{3, {3, 0, 1}}}) {
        SCOPED_TRACE(c.clicked);
        Enter();
        scene.sounds.clear();
        ClickVertebrae({c.clicked});
        EXPECT_EQ(States(), c.after);
        // One click gives one sound, even when two vertebrae move.
        EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"37_Klikaem_po_chasti_hrebta"});
    }
    // The scene still holds the last case: vertebra 3 has come to the centre and 2 has gone left.
    EXPECT_FLOAT_EQ(At(3).x, 0.0f);
    EXPECT_FLOAT_EQ(At(2).x, -77.0f);
    EXPECT_FLOAT_EQ(At(2).z, -54.0f);
}

TEST_F(LinkedVertebraeTest, ASwingEasesOverASecondAndAClickMidSwingJumpsOn) {
    Enter();
    Click(Where(1));
    Wait(0.5f);
    // Half way through the ease, half way from the centre to the left.
    EXPECT_NEAR(At(1).x, -43.5f, 3.0f);
    // The click's own time counts as well, so half a second of waiting gives 0.52.
    EXPECT_NEAR(scene.Vertebra(1).progress, 0.52f, 0.001f);
    Click({At(1).x, At(1).z});
    EXPECT_EQ(scene.Vertebra(1).prevState, 0);
    EXPECT_EQ(scene.Vertebra(1).state, 1);
    EXPECT_NEAR(At(1).x, -87.0f, 0.5f) << "jumps to the left and swings on";
    Wait(1.1f);
    EXPECT_FLOAT_EQ(At(1).x, 0.0f);
    EXPECT_FLOAT_EQ(At(1).z, CentreZ(1));
}

TEST_F(LinkedVertebraeTest, TheSolutionCompletesOnceAfterTheSwings) {
    Enter();
    Click(Where(3));
    Wait(1.1f);
    Click(Where(2));
    Wait(1.1f);
    Click(Where(1));
    // The states went from 3, 3, 0 to 3, 0, 1, then 0, 1, 1 and now 1, 1, 1. They change at the
    // click, while completion waits for the swing to end.
    EXPECT_EQ(States(), (TStates{1, 1, 1}));
    Wait(0.9f);
    EXPECT_EQ(scene.Runs(L"a_final_b37r1"), 0) << "vertebra 1 still swings";
    Wait(0.2f);
    EXPECT_EQ(scene.Runs(L"a_final_b37r1"), 1);
    EXPECT_EQ(scene.Active(), 0);
    // The puzzle is no longer active, so this click must neither unsettle the solution nor
    // complete it again.
    Click(Where(1));
    Wait(1.1f);
    EXPECT_EQ(States(), (TStates{1, 1, 1}));
    EXPECT_EQ(scene.Runs(L"a_final_b37r1"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(LinkedVertebraeTest, InactiveUntilItsRegisterOrActionAndTheGlowFollowsThePointer) {
    Enter(false);
    EXPECT_TRUE(scene.customRender.empty());
    ClickVertebrae({1});
    EXPECT_EQ(States(), (TStates{3, 3, 0}));
    scene.OnAction(L"a_activate_mg_b37r1", 0);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_Pozvonok_01 1"});
    // The glow grows 3 a second under the pointer and falls as fast off it.
    for (int n = 0; n < 10; ++n)
        Frame(Where(1));
    // Ten frames of 0.02 s at 3 a second make 0.6.
    EXPECT_NEAR(scene.Vertebra(1).glow, 0.6f, 0.001f);
    EXPECT_EQ(scene.Vertebra(2).glow, 0.0f);
    scene.ClearDraws();
    scene.DrawEntry(L"S_Pozvonok_01");
    EXPECT_EQ(scene.Draws(L"S_Pozvonok_01"), 1);
    EXPECT_EQ(scene.Draws(L"S_Sel_01"), 1);
    EXPECT_NEAR(scene.Model(L"S_Sel_01").GetAlpha(), 0.6f, 0.001f);
    // A hover model without glow is not drawn at all, rather than drawn with zero alpha.
    EXPECT_EQ(scene.Draws(L"S_Sel_02"), 0);
    Wait(0.1f);
    EXPECT_NEAR(scene.Vertebra(1).glow, 0.3f, 0.001f);
    // The remaining 0.3 would be used up in 0.1 s; the exact zero shows that the glow stops there
    // and does not go negative.
    Wait(0.2f);
    EXPECT_EQ(scene.Vertebra(1).glow, 0.0f);
}

TEST_F(LinkedVertebraeTest, TheSkipCentresAllInASecondThenCompletesWhileActive) {
    Enter();
    scene.OnAction(L"a_skip", 0);
    Wait(0.9f);
    EXPECT_EQ(scene.Runs(L"a_final_b37r1"), 0);
    // Just before the second is over vertebra 3 is still on its way, so the completion cannot have
    // been due yet.
    EXPECT_NE(At(3).x, 0.0f);
    Wait(0.2f);
    EXPECT_EQ(scene.Runs(L"a_final_b37r1"), 1);
    for (int n = 1; n <= 3; ++n)
        EXPECT_FLOAT_EQ(At(n).x, 0.0f) << n;
    // Not playable: the vertebrae still centre, with no completion.
    scene.runs.clear();
    // Entering again puts vertebra 3 back at the left, so the skip has something to centre.
    Enter(false);
    scene.OnAction(L"a_skip", 0);
    Wait(1.1f);
    EXPECT_FLOAT_EQ(At(3).x, 0.0f);
    EXPECT_EQ(scene.Runs(L"a_final_b37r1"), 0);
}

}  // namespace linked_vertebrae_test
