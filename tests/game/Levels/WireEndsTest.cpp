// The signal box driven headless: wire n's first end at (60 n - 330, 100), its second end at
// (60 n - 330, -100); the wires' looks are the scene objects the class fades.
#include <gtest/gtest.h>

#include <string>

#include "../Levels/PuzzleSceneTest.h"
#include "Levels/Level_47_MG_2.h"

namespace wire_ends_test {

using puzzle_scene::SAt;
using puzzle_scene::TNames;

// Wires run from 1 to 10, so x goes from -270 to 270 in steps of 60; wire 3 gives 60 * 3 - 330 =
// -150. Any end other than 1 counts as the second and gets the negative z.
SAt EndAt(int wire, int end) {
    return {60.0f * static_cast<float>(wire) - 330.0f, end == 1 ? 100.0f : -100.0f};
}

// Builds the entry that scene.shown holds for an object faded in. The inner call puts the wire
// number into the pattern, the outer one appends the visible flag and the effect: wire 3 with
// S_SelProvod%d-2 gives S_SelProvod3-2 1 'alpha+_0.5' 0.
std::wstring FadeIn(const wchar_t* pattern, int wire) {
    return qmxcore::FormatWide(L"%s 1 'alpha+_0.5' 0", qmxcore::FormatWide(pattern, wire));
}
// The counterpart of FadeIn: the flag is 0 and the effect lowers alpha.
std::wstring FadeOut(const wchar_t* pattern, int wire) {
    return qmxcore::FormatWide(L"%s 0 'alpha-_0.5' 0", qmxcore::FormatWide(pattern, wire));
}

class WireEndsTest : public puzzle_scene::PuzzleSceneTest<CLevel_47_MG_2> {
protected:
    // All twenty end meshes are in the scene before a test calls Start, so the class finds every
    // wire when it handles the start action.
    WireEndsTest() {
        for (int n = 1; n <= 10; ++n)
            for (int end = 1; end <= 2; ++end)
                scene.AddMesh(qmxcore::FormatWide(L"T_Provod%d-%d", n, end), EndAt(n, end).x,
                              EndAt(n, end).z);
    }
    // A test may call this a second time on the same scene to play a later visit.
    void Start() { scene.OnAction(L"a_back_start", 0); }
    // Only the frame the button goes down picks.
    void Pick(int wire, int end) {
        // The release gets a frame of its own, so the next Pick begins with a new press and not
        // with a held button.
        Frame(EndAt(wire, end), 'd');
        Frame(EndAt(wire, end), 'u');
    }
    // Each change of the button is taken in by input.Update before the scene's own Update, so the
    // scene sees the press in one frame and the release in the next.
    void RightClick() {
        script.PressButton(1);
        input.Update();
        Update(0.02f, &cursor);
        script.ReleaseButton(1);
        input.Update();
        Update(0.02f, &cursor);
    }
};

TEST_F(WireEndsTest, OneEndThenTheOtherJoinsTheWire) {
    Start();
    Pick(3, 2);
    // Selected holds a zero-based wire index, so wire 3 reads 2, and -1 means none. SelectionKind
    // holds the end's own number, with 0 for none.
    EXPECT_EQ(scene.Selected(), 2);
    EXPECT_EQ(scene.SelectionKind(), 2);
    EXPECT_EQ(scene.shown, TNames{FadeIn(L"S_SelProvod%d-2", 3)});
    scene.shown.clear();
    Pick(3, 1);
    EXPECT_EQ(scene.Joined(), 1);
    EXPECT_EQ(scene.Selected(), -1);
    // The order counts in this comparison: the whole wire comes in first, then both loose ends go,
    // then the mark of the end picked first. The end picked second gets no mark of its own, so
    // none is faded out.
    EXPECT_EQ(scene.shown, (TNames{FadeIn(L"S_CeliyProvod%d", 3), FadeOut(L"S_Provod%d-1", 3),
                                   FadeOut(L"S_Provod%d-2", 3), FadeOut(L"S_SelProvod%d-2", 3)}));
    EXPECT_EQ(scene.sounds, TNames{L"47_Provoda_skruchivayutsya"});
    EXPECT_EQ(scene.End(3, 1).enabled, 0);
    EXPECT_EQ(scene.End(3, 2).enabled, 0);
    // A joined wire's ends pick nothing any more.
    scene.shown.clear();
    Pick(3, 1);
    EXPECT_EQ(scene.Selected(), -1);
    EXPECT_TRUE(scene.shown.empty());
    // A button held over an end picks nothing: only the frame it went down does.
    script.PressButton(0);
    // The press happens with the pointer away from the ends. By the frame over wire 5, which is
    // still loose and could be picked, the button is already held.
    input.Update();
    Frame(puzzle_scene::kAway);
    Frame(EndAt(5, 1));
    EXPECT_EQ(scene.Selected(), -1);
}

TEST_F(WireEndsTest, TheSameEndAgainDoesNothingAndAnotherWireOrTheRightButtonCancels) {
    Start();
    Pick(4, 1);
    scene.shown.clear();
    Pick(4, 1);
    EXPECT_EQ(scene.Selected(), 3) << "the selected end again: kept";
    Pick(6, 1);
    EXPECT_EQ(scene.Selected(), 3) << "another first end is not tried";
    EXPECT_TRUE(scene.shown.empty());
    // This end is of the opposite kind but of another wire, so the selection of wire 4 is dropped.
    // The click is used up by that: wire 6 does not become selected and needs a further pick.
    Pick(6, 2);
    EXPECT_EQ(scene.Selected(), -1) << "an end of another wire cancels";
    EXPECT_EQ(scene.shown, TNames{FadeOut(L"S_SelProvod%d-1", 4)});
    EXPECT_EQ(scene.Joined(), 0);
    Pick(6, 2);
    scene.shown.clear();
    RightClick();
    EXPECT_EQ(scene.Selected(), -1);
    EXPECT_EQ(scene.SelectionKind(), 0);
    EXPECT_EQ(scene.shown, TNames{FadeOut(L"S_SelProvod%d-2", 6)});
    // A cancelled wire is not spoilt: both its ends can be picked again and joined.
    Pick(6, 1);
    Pick(6, 2);
    EXPECT_EQ(scene.Joined(), 1);
}

TEST_F(WireEndsTest, TenJoinsCompleteOnce) {
    Start();
    for (int n = 1; n <= 10; ++n) {
        // Even wires start at end 1 and odd ones at end 2; 3 - first is the opposite end, so
        // joining is tried in both directions.
        const int first = n % 2 == 0 ? 1 : 2;
        Pick(n, first);
        Pick(n, 3 - first);
    }
    EXPECT_EQ(scene.Joined(), 10);
    EXPECT_EQ(scene.Runs(L"a_Back_47_MG_2_complete"), 1);
    EXPECT_EQ(scene.Active(), 0);
    // More frames pass after the tenth join to show that the completion does not repeat.
    Wait(0.2f);
    EXPECT_EQ(scene.Runs(L"a_Back_47_MG_2_complete"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
}

TEST_F(WireEndsTest, TheSkipJoinsTheRestAndCompletesInTheNextFrameWithACursor) {
    Start();
    Pick(2, 1);
    Pick(2, 2);
    // Wire 7 is left half done, so the skip has to drop a selection as well as join the wires.
    Pick(7, 1);
    scene.sounds.clear();
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(scene.Joined(), 10);
    // One wire was joined by hand, so the skip joins the other 10 - 1 = 9 and asks for the sound
    // once for each.
    EXPECT_EQ(scene.Sounds(L"47_Provoda_skruchivayutsya"), 9);
    EXPECT_EQ(scene.Selected(), -1);
    EXPECT_EQ(scene.Runs(L"a_Back_47_MG_2_complete"), 0);
    Update(0.02f, nullptr);
    EXPECT_EQ(scene.Runs(L"a_Back_47_MG_2_complete"), 0) << "no cursor, no frame step";
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(scene.Runs(L"a_Back_47_MG_2_complete"), 1);
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(scene.Runs(L"a_Back_47_MG_2_complete"), 1);
}

TEST_F(WireEndsTest, WiresTheSceneRestoredAsJoinedStayJoinedAtTheNextEntry) {
    // The joined state is taken at the start from the visible whole-wire objects, so they have to
    // be in place before Start.
    for (int n : {1, 5, 9})
        scene.visibleObjects.insert(qmxcore::FormatWide(L"S_CeliyProvod%d", n));
    Start();
    EXPECT_EQ(scene.Joined(), 3);
    EXPECT_EQ(scene.End(5, 1).enabled, 0);
    EXPECT_EQ(scene.End(5, 2).enabled, 0);
    EXPECT_EQ(scene.End(4, 1).enabled, 1);
    Pick(5, 1);
    EXPECT_EQ(scene.Selected(), -1) << "its ends are no longer shown";
    // The picks on wires 1, 5 and 9 do nothing; the other seven joins bring the count from 3 to
    // 10.
    for (int n = 1; n <= 10; ++n) {
        Pick(n, 1);
        Pick(n, 2);
    }
    EXPECT_EQ(scene.Joined(), 10);
    EXPECT_EQ(scene.Runs(L"a_Back_47_MG_2_complete"), 1);
    // A box solved in an earlier visit does not complete again.
    for (int n = 1; n <= 10; ++n)
        scene.visibleObjects.insert(qmxcore::FormatWide(L"S_CeliyProvod%d", n));
    // With all ten wires visible, this start leaves the box inactive at once, and the completion
    // count stays at the 1 of the earlier visit.
    Start();
    EXPECT_EQ(scene.Active(), 0);
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(scene.Runs(L"a_Back_47_MG_2_complete"), 1);
}

}  // namespace wire_ends_test
