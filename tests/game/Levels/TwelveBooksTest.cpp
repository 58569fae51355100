// The twelve books driven headless: book n's home is (60 n - 390, 0); its model and click
// mesh are found by their records, its shadow lies 4 units right and down of it.
#include <gtest/gtest.h>

#include <cmath>

#include "Levels/Level_28_MG1.h"
#include "PuzzleSceneTest.h"

namespace twelve_books_test {

using puzzle_scene::SAt;
using qmxmath::Vec3;

// The places are 60 apart and centred on 0: book 1 belongs at x -330 and book 12 at x 330.
Vec3 HomeOf(int n) {
    return {60.0f * static_cast<float>(n) - 390.0f, 0.0f, 0.0f};
}

class TwelveBooksTest : public puzzle_scene::PuzzleSceneTest<CLevel_28_MG1> {
protected:
    // The pieces are placed at their homes, and the start order is applied later by the start
    // action. That action is left to Start so a test can choose first whether the board is active.
    TwelveBooksTest() {
        scene.Load(0);
        for (int n = 1; n <= 12; ++n) {
            scene.AddRecordModel(qmxcore::FormatWide(L"S_Book_%.2d", n), HomeOf(n));
            scene.AddModel(qmxcore::FormatWide(L"S_TenBook_%.2d", n),
                           HomeOf(n) + Vec3{4.0f, 0.0f, -4.0f});
            scene.AddModel(qmxcore::FormatWide(L"S_SelOverlay_%.2d", n), HomeOf(n));
            scene.AddRecordMesh(qmxcore::FormatWide(L"T_Book_%.2d", n), HomeOf(n).x, 0.0f);
        }
        scene.AddRecordModel(L"S_Kusok_02");
    }
    // The flag has to be registered before a_back_start. Without it the books are still laid out
    // in their start order but do not answer clicks.
    void Start(bool active = true) {
        if (active)
            Register(L"B28MG1ActiveNow", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    Vec3 At(int n) { return scene.Book(n).Position(); }
    SAt Point(int n) { return {At(n).x, At(n).z}; }
    // The book standing on the place of book m.
    int BookOn(int m) {
        for (int n = 1; n <= 12; ++n)
            if (At(n) == HomeOf(m))
                return n;
        return 0;
    }
    // The 1.5 s wait outlasts a swap of about 1.4 s, so both books have been set down when it
    // returns.
    void SwapBooks(int a, int b) {
        Click(Point(a));
        Click(Point(b));
        Wait(1.5f);
    }
    bool Busy(int n) { return scene.Book(n).InPhase(); }
};

TEST_F(TwelveBooksTest, TheStartOrderAndItsActions) {
    Start(false);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(At(n), HomeOf(CLevel_28_MG1::kStartPlace[n - 1])) << "book " << n;
        EXPECT_EQ(scene.Model(qmxcore::FormatWide(L"S_TenBook_%.2d", n)).GetPosition3D(),
                  (At(n) + Vec3{4.0f, 0.0f, -4.0f}));
        EXPECT_EQ(scene.Book(n).home, HomeOf(n));
        // No book starts on its own place, so all twelve can be chosen at first.
        EXPECT_EQ(scene.Book(n).outOfPlace, 1);
        EXPECT_EQ(scene.Model(qmxcore::FormatWide(L"S_Book_%.2d", n)).GetRender2D(), 1);
    }
    EXPECT_TRUE(scene.customRender.empty());
    Click(Point(1));
    EXPECT_EQ(scene.Selected(), -1);
    scene.OnAction(L"a_start_b28mg1", 0);
    scene.OnAction(L"a_off_render_b28mg1", 0);
    EXPECT_EQ(scene.customRender, (puzzle_scene::TNames{L"S_Kusok_02 1", L"S_Kusok_02 0"}));
    Click(Point(1));
    // The selection counts from 0, so book 1 is 0 and -1 means none. The click is answered
    // although the marker's drawing has been switched off again.
    EXPECT_EQ(scene.Selected(), 0);
}

TEST_F(TwelveBooksTest, ASwapHighlightsLiftsPassesOnOppositeArcsAndSetsDown) {
    Start();
    const int a = BookOn(1);
    const int b = BookOn(3);
    const Vec3 fromA = At(a);
    const Vec3 fromB = At(b);
    Click(Point(a));
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"28_Klikaem_po_knizhke"});
    Wait(0.3f, Point(a));
    Click(Point(a));
    EXPECT_EQ(scene.Selected(), a - 1) << "the selected book does not answer";
    EXPECT_EQ(scene.sounds.size(), 1u);
    EXPECT_EQ(scene.Book(a).highlightAlpha, 1.0f);
    Click(Point(b));
    EXPECT_EQ(scene.sounds.back(), L"28_Knizhki_menyayutsya_mestami");
    EXPECT_EQ(scene.Selected(), -1);
    // 0.25 s highlight and 0.2 s lift, then halfway through the half-second move.
    Wait(0.7f);
    ASSERT_TRUE(scene.Book(a).moving && scene.Book(b).moving);
    EXPECT_FLOAT_EQ(scene.Book(a).scale, 1.05f);
    const float sideA = At(a).z;
    const float sideB = At(b).z;
    EXPECT_GT(std::fabs(sideA), 5.0f);
    // The places lie on z 0, so a negative product means one book is above that line and the other
    // below.
    EXPECT_LT(sideA * sideB, 0.0f) << "the two bow to opposite sides";
    float done = 0.0f;
    while ((Busy(a) || Busy(b)) && done < 3.0f) {
        Frame(puzzle_scene::kAway);
        done += 0.02f;
    }
    // The whole swap from the second click: 0.25 + 0.2 + 0.5 + 0.2 + 0.25 s.
    EXPECT_NEAR(0.74f + done, 1.4f, 0.061f);
    EXPECT_EQ(At(a), fromB);
    EXPECT_EQ(At(b), fromA);
    EXPECT_EQ(scene.Book(a).scale, 1.0f);
    EXPECT_EQ(scene.Book(b).selected, 0);
    EXPECT_EQ(scene.Book(a).highlightAlpha, 0.0f);
}

TEST_F(TwelveBooksTest, ABookAtHomeIsFixedGlowsAndCannotBeChosen) {
    Start();
    // Books 2 and 11 stand on each other's places.
    SwapBooks(2, 11);
    EXPECT_EQ(scene.Book(2).outOfPlace, 0);
    EXPECT_EQ(scene.Book(11).outOfPlace, 0);
    EXPECT_EQ(scene.Sounds(L"28_Knigi_zafiksirovalis"), 2);
    Wait(0.2f);
    EXPECT_FLOAT_EQ(scene.Book(2).homeGlow, 0.3f);
    Click(Point(2));
    EXPECT_EQ(scene.Selected(), -1);
    Click(Point(1));
    Click(Point(11));
    // The refused partner leaves the first choice standing, so the player can go on to another
    // book.
    EXPECT_EQ(scene.Selected(), 0) << "a book at home is no partner either";
    EXPECT_FALSE(Busy(11));
}

TEST_F(TwelveBooksTest, TheSevenSwapsThatUndoTheStartCompleteOnce) {
    Start();
    int swaps = 0;
    // Swapping book m with whatever stands on its place brings at least book m home, so the places
    // are settled from left to right. Seven swaps for twelve books means the start order consists
    // of 12 - 7 = 5 closed cycles, the pair 2 and 11 being one. The limit of 20 ends a loop that
    // makes no progress.
    for (int m = 1; m <= 12; ++m)
        while (BookOn(m) != m && swaps < 20) {
            SwapBooks(m, BookOn(m));
            ++swaps;
        }
    EXPECT_EQ(swaps, 7);
    Wait(0.1f);
    EXPECT_EQ(scene.Runs(L"a_Back_28_MG1_complete"), 1);
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B28_MG1"});
    // A skip after the completion must add neither a second run nor a second pass.
    scene.OnAction(L"a_skip", 0);
    Wait(2.0f);
    EXPECT_EQ(scene.Runs(L"a_Back_28_MG1_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TEST_F(TwelveBooksTest, SkipSendsEveryBookHomeFadesTheGlowsAndCompletesThroughTheTest) {
    Start();
    SwapBooks(2, 11);
    Click(Point(1));
    Click(Point(BookOn(1)));
    // Stops 0.6 s into the swap, past the 0.45 s of highlight and lift, so the skip catches two
    // books on their way.
    Wait(0.6f);
    scene.OnAction(L"a_skip", 0);
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B28_MG1"});
    EXPECT_EQ(CLevel_28_MG1::Skipping, 1);
    Wait(0.2f);
    EXPECT_LT(scene.Book(2).homeGlow, 0.3f);
    Wait(2.0f);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(At(n), HomeOf(n)) << "book " << n;
        EXPECT_EQ(scene.Book(n).homeGlow, 0.0f) << "book " << n;
    }
    EXPECT_EQ(scene.Runs(L"a_Back_28_MG1_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

// A book being set down on its own place is already there: the skip's move home has no
// length, and the book must stay put rather than bow along a side of no direction.
TEST_F(TwelveBooksTest, SkipWhileABookIsSetDownOnItsPlaceKeepsItThere) {
    Start();
    Click(Point(2));
    Click(Point(11));
    // Highlight, lift and move take 0.95 s, so this lands in the 0.2 s of setting down. The two
    // ASSERTs below make sure of it, as the test shows nothing in another phase.
    Wait(0.98f);
    ASSERT_EQ(scene.Book(2).lowering, 1);
    ASSERT_EQ(At(2), HomeOf(2));
    scene.OnAction(L"a_skip", 0);
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(At(2), HomeOf(2));
    Wait(2.0f);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(At(n), HomeOf(n)) << "book " << n;
    EXPECT_EQ(scene.Runs(L"a_Back_28_MG1_complete"), 1);
}

TEST_F(TwelveBooksTest, MovingAndHighlightedBooksAreDrawnOverTheMarker) {
    Start();
    Click(Point(1));
    scene.ClearDraws();
    // A book's own entry draws nothing; the marker's entry draws the marker and then the twelve
    // books with their shadows. A count of exactly 1 also shows that the highlighted book is not
    // drawn a second time.
    scene.DrawEntry(L"S_Book_03");
    EXPECT_EQ(scene.Draws(L"S_Book_03"), 0);
    scene.DrawEntry(L"S_Kusok_02");
    EXPECT_EQ(scene.Draws(L"S_Kusok_02"), 1);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(scene.Draws(qmxcore::FormatWide(L"S_Book_%.2d", n)), 1) << "book " << n;
        EXPECT_EQ(scene.Draws(qmxcore::FormatWide(L"S_TenBook_%.2d", n)), 1) << "book " << n;
    }
}

}  // namespace twelve_books_test
