// The one-stroke graph driven headless: button n at (100 ((n-1) % 4), -100 ((n-1) / 4)), the
// reset button at (500, 0); the demo walk is the class's own.
#include <gtest/gtest.h>

#include <vector>

#include "Levels/Level_17_MG.h"
#include "PuzzleSceneTest.h"

namespace graph_stroke_test {

using puzzle_scene::SAt;

// Buttons count from 1, so n - 1 gives column and row: n = 6 lands at (100, -100). The row is
// divided as an integer before the cast; casting n - 1 first would give fractional rows and put
// the buttons off the grid.
SAt Node(int n) {
    return {100.0f * static_cast<float>((n - 1) % 4), -100.0f * static_cast<float>((n - 1) / 4)};
}
constexpr SAt kReset{500.0f, 0.0f};

class GraphStrokeTest : public puzzle_scene::PuzzleSceneTest<CLevel_17_MG> {
protected:
    // Everything is added before Load(0), so the scene loads against a complete set of names.
    // Button names are padded to two digits (S_SelKnopka_01), segment names are not
    // (S_Segment_1T16) and keep the order of the ends in kEnds.
    GraphStrokeTest() {
        for (int n = 1; n <= 16; ++n) {
            scene.AddModel(qmxcore::FormatWide(L"S_SelKnopka_%.2d", n));
            scene.AddMesh(qmxcore::FormatWide(L"T_Knopka_%.2d", n), Node(n).x, Node(n).z);
        }
        for (const auto& ends : CLevel_17_MG::kEnds)
            scene.AddModel(qmxcore::FormatWide(L"S_Segment_%dT%d", ends[0], ends[1]));
        scene.AddModel(L"S_ResetSel");
        scene.AddMesh(L"TM_B17MGResetSel", kReset.x, kReset.z);
        scene.Load(0);
    }
    // Entered playable, the opening click's button up for one frame.
    void Start() {
        // The register has to be 1 before a_back_start, otherwise that action leaves the scene
        // deaf to clicks. The frame that follows has the button up, which arms the input; without
        // it the first Click of a test would be lost.
        Register(L"B18MG_in_work", 1);
        scene.OnAction(L"a_back_start", 0);
        Frame(puzzle_scene::kAway);
    }
    // Returns a copy, so a list taken before a click can be compared with the state after it.
    std::vector<float> Targets() const { return scene.Segments()->target; }
    // Counts segments whose target is exactly 1. The 0.2 marks on possible moves are left out, so
    // after a first click the count is still 0.
    int Lit() const {
        int lit = 0;
        for (const float target : Targets())
            lit += target == 1.0f ? 1 : 0;
        return lit;
    }
    // Takes the two ends in either order, but they must be neighbours: FindEdge answers other
    // pairs with a negative number, which is used here as an index unchecked.
    float Segment(int a, int b) const { return Targets()[CLevel_17_MG::FindEdge(a, b)]; }
};

TEST_F(GraphStrokeTest, FindEdgeAnswersEveryPairAndItsErrors) {
    // A bad first node gives -1, a bad second node -2, and two valid nodes with no segment between
    // them -3, a node paired with itself included.
    struct SCase {
        int a, b, edge;
    } const cases[] = {{10, 2, 0},  {2, 10, 0},  {1, 16, 31}, {16, 1, 31}, {7, 8, 16}, {-1, 2, -1},
                       {32, 2, -1}, {2, -1, -2}, {2, 40, -2}, {1, 2, -3},  {1, 1, -3}};
    for (const SCase& c : cases)
        EXPECT_EQ(CLevel_17_MG::FindEdge(c.a, c.b), c.edge) << c.a << "-" << c.b;
    // Every listed neighbour pair has its segment, and each segment is met from both ends.
    std::vector<int> met(32, 0);
    for (int n = 1; n <= 16; ++n)
        for (const int m : CLevel_17_MG::kNeighbours[n - 1]) {
            const int edge = CLevel_17_MG::FindEdge(n, m);
            // Has to stop the test rather than just report, because a negative edge would index
            // before the start of met on the next line.
            ASSERT_GE(edge, 0) << n << "-" << m;
            ++met[edge];
        }
    // A neighbour listed from one end only would leave a 1 here.
    EXPECT_EQ(met, std::vector<int>(32, 2));
}

TEST_F(GraphStrokeTest, InputArmsAfterAFrameWithTheButtonUp) {
    Register(L"B18MG_in_work", 1);
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(scene.customRender, (puzzle_scene::TNames{L"S_Segment_1T16 1", L"S_Reset 1"}));
    EXPECT_EQ(scene.IsActive(), 1);
    // The click that opened the scene is still held.
    Frame(Node(1), 'd');
    Frame(Node(1), 'u');
    // The frame of the release does not arm the input itself; it takes one more frame with the
    // button already up.
    EXPECT_EQ(scene.InputArmed(), 0);
    EXPECT_EQ(scene.Buttons()->selected, -1) << "that release is not a move";
    Frame(Node(1));
    EXPECT_EQ(scene.InputArmed(), 1) << "armed in a frame with the button up";
    Click(Node(1));
    EXPECT_EQ(scene.Buttons()->selected, 1);
}

TEST_F(GraphStrokeTest, InactiveUntilItsRegisterOrAction) {
    scene.OnAction(L"a_back_start", 0);
    Frame(puzzle_scene::kAway);
    Click(Node(1));
    EXPECT_EQ(scene.Buttons()->selected, -1);
    // This action starts the scene without the register, which is still unset here.
    scene.OnAction(L"Back_17_MG_a_start_minigame", 0);
    Frame(puzzle_scene::kAway);
    Click(Node(1));
    EXPECT_EQ(scene.Buttons()->selected, 1);
}

TEST_F(GraphStrokeTest, FirstClickSelectsThenWalksMarkNeighboursAndRefusals) {
    Start();
    Click(Node(1));
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"17_Klikaem_po_pervoi_fishke"});
    EXPECT_EQ(Lit(), 0);
    for (const int m : {16, 11, 14, 15})
        EXPECT_EQ(Segment(1, m), 0.2f) << m;
    Wait(0.3f, Node(1));
    // A full glow fades out in 0.25 s, so half a second away from the button would bring it to 0
    // if the selection did not hold it.
    Wait(0.5f);
    EXPECT_FLOAT_EQ(scene.Segments()->current[CLevel_17_MG::FindEdge(1, 16)], 0.2f);
    EXPECT_EQ(scene.Buttons()->current[0], 1.0f) << "the selected button does not fade";

    scene.sounds.clear();
    Click(Node(16));
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"17_Proidena_novaya_poloska"});
    EXPECT_EQ(Segment(1, 16), 1.0f);
    EXPECT_EQ(Segment(1, 11), 0.0f) << "the marks move with the selection";
    // Node 1 is a neighbour of 16 too, but its segment is already lit, so it keeps 1 instead of
    // getting the 0.2 mark.
    for (const int m : {15, 4, 9})
        EXPECT_EQ(Segment(16, m), 0.2f) << m;
    Wait(0.5f);
    EXPECT_EQ(scene.Buttons()->current[0], 0.0f) << "the old selection faded";

    struct SRefusal {
        int node;
        const char* why;
    } const refusals[] = {{1, "walking back along a lit segment"},
                          {2, "a node that is not a neighbour"},
                          {16, "the selected node again"}};
    for (const SRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.why);
        scene.sounds.clear();
        // No refusal changes the selection or the segments, so all three clicks start from the
        // same walk, standing on 16 with 1-16 lit.
        const auto before = Targets();
        Click(Node(refusal.node));
        EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"17_Tuda_nelzya_proiti"});
        EXPECT_EQ(Targets(), before);
        EXPECT_EQ(scene.Buttons()->selected, 16);
    }
}

TEST_F(GraphStrokeTest, AButtonUnderThePointerGlowsAndFadesAtFourPerSecond) {
    Start();
    Frame(Node(5));
    // The lists are indexed from 0, so button 5 is entry 4, while selected holds the button's own
    // number.
    EXPECT_EQ(scene.Buttons()->target[4], 1.0f);
    Wait(0.3f, Node(5));
    EXPECT_EQ(scene.Buttons()->current[4], 1.0f);
    // 0.1 s at four per second takes 0.4 off, leaving 0.6. The next 0.2 s would take 0.8, more
    // than is left, so the value stops at exactly 0.
    Frame(puzzle_scene::kAway, '-', 0.1f);
    EXPECT_FLOAT_EQ(scene.Buttons()->current[4], 0.6f);
    Frame(puzzle_scene::kAway, '-', 0.2f);
    EXPECT_EQ(scene.Buttons()->current[4], 0.0f);
}

TEST_F(GraphStrokeTest, AResetClearsTheWalkAndTheFirstClickSoundsAgain) {
    Start();
    Click(Node(1));
    Click(Node(16));
    scene.sounds.clear();
    Click(kReset);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"17_Klikaem_po_knopke_sbrosa"});
    EXPECT_EQ(Targets(), std::vector<float>(32, 0.0f));
    EXPECT_EQ(scene.Buttons()->selected, -1);
    scene.sounds.clear();
    // Node 4 is a neighbour of 16. Had the selection survived the reset, this click would be a
    // move with the segment sound, not a first click.
    Click(Node(4));
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"17_Klikaem_po_pervoi_fishke"});
}

TEST_F(GraphStrokeTest, TheDemoWalkCompletesInTheFrameOfTheLastSegmentOnce) {
    Start();
    for (int step = 0; step < CLevel_17_MG::kWalkLength; ++step) {
        Click(Node(CLevel_17_MG::kWalk[step]));
        // The first click only selects, so click number step (from 0) leaves step segments lit,
        // and the last one lights all 32.
        EXPECT_EQ(Lit(), step) << "step " << step;
        if (step < CLevel_17_MG::kWalkLength - 1) {
            EXPECT_EQ(scene.Runs(L"Back_17_MG_a_start_final_effect"), 0);
        }
    }
    EXPECT_EQ(scene.Runs(L"Back_17_MG_a_start_final_effect"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B17_MG"});
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(scene.IsFinaleRunning(), 1);
    EXPECT_EQ(scene.Buttons()->selected, -1);
    // The waves go out at 2.2, 2.6, 2.8, 3.0 and 3.2 s.
    struct SWave {
        float until;
        int lit;
    } const waves[] = {{2.18f, 32}, {2.58f, 28}, {2.78f, 20}, {2.98f, 12}, {3.18f, 4}, {3.4f, 0}};
    float clock = 0.02f;  // the completing frame already counted
    for (const SWave& wave : waves) {
        // Runs 0.02 s frames while the next one still ends by until; the 0.001 absorbs rounding in
        // the summed clock. The first row takes 108 frames, from 0.02 to 2.18.
        while (clock + 0.02f < wave.until + 0.001f) {
            Frame(puzzle_scene::kAway);
            clock += 0.02f;
        }
        EXPECT_EQ(Lit(), wave.lit) << "at " << clock;
    }
    EXPECT_EQ(scene.IsFinaleRunning(), 0);
    Wait(0.5f);
    EXPECT_EQ(scene.Runs(L"Back_17_MG_a_start_final_effect"), 1);
}

TEST_F(GraphStrokeTest, TheSkipWalksTheDemoPathAndTheThirtyFourthStepCompletes) {
    Start();
    Click(Node(3));
    // Drops the sound of the click on node 3, so the sound checks at the end cover the skip alone.
    scene.sounds.clear();
    scene.OnAction(L"a_skip", 0);
    // The second skip starts the timer again but must not enter the mini-game in the passed list
    // twice.
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B17_MG"});
    EXPECT_EQ(scene.IsSkipping(), 1);
    EXPECT_EQ(scene.Runs(L"Back_17_MG_a_start_timer"), 2);
    EXPECT_EQ(scene.Buttons()->selected, -1);
    // Each put_win makes one step of the walk. After 33 of them all 32 segments are lit, yet the
    // final effect waits for one more call, unlike a walk by clicks, which completes with its last
    // segment.
    for (int step = 1; step <= 33; ++step) {
        scene.OnAction(L"Back_17_MG_put_win", 0);
        EXPECT_EQ(Lit(), step - 1) << "the first step only selects";
        // The player's clicks change nothing meanwhile.
        Click(Node(2));
    }
    EXPECT_EQ(scene.Runs(L"Back_17_MG_a_start_final_effect"), 0);
    scene.OnAction(L"Back_17_MG_put_win", 0);
    EXPECT_EQ(scene.Runs(L"Back_17_MG_a_start_final_effect"), 1);
    EXPECT_EQ(scene.Sounds(L"17_Proidena_novaya_poloska"), 0);
    EXPECT_EQ(scene.Sounds(L"17_Klikaem_po_pervoi_fishke"), 0);
    EXPECT_EQ(scene.IsSkipping(), 1) << "the skipping flag keeps its value";
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B17_MG"});
}

TEST_F(GraphStrokeTest, UnloadDeletesTheListsAndTheHooksSkipThem) {
    Start();
    scene.UnLoad(0);
    EXPECT_EQ(scene.Buttons(), nullptr);
    // From here on the lists are gone, and each hook has to get by without them: actions, a click
    // and a draw.
    scene.OnAction(L"a_back_start", 0);
    scene.OnAction(L"a_skip", 0);
    Click(Node(1));
    scene.DrawEntry(L"S_Segment_1T16");
    EXPECT_EQ(scene.OnAction(L"anything", 1), 1);
}

}  // namespace graph_stroke_test
