// The safe's keypad driven headless: digit d's key at (60 d, 0), back at (0, -100) and
// enter at (100, -100); six windows of ten digit models each.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "../Levels/PuzzleSceneTest.h"
#include "Regions/Region_55_2.h"

namespace keypad_test {

using puzzle_scene::SAt;

constexpr SAt kBack{0.0f, -100.0f};
constexpr SAt kEnter{100.0f, -100.0f};

SAt Digit(int d) {
    return {60.0f * static_cast<float>(d), 0.0f};
}

// The constructor only supplies models and click meshes. A test must then send the actions that
// switch the keys on, press keys through Click, and read the result back from the scene's typed
// digits, sounds, draws and action runs.
class KeypadTest : public puzzle_scene::PuzzleSceneTest<CRegion_55_2> {
protected:
    KeypadTest() {
        // The digit models are numbered from 01 to 10 in each window, not from 00 to 09; window 1
        // and digit 9, for example, give S_B55Cifra1_09.
        for (int w = 1; w <= 6; ++w)
            for (int d = 1; d <= 10; ++d)
                scene.AddModel(qmxcore::FormatWide(L"S_B55Cifra%d_%.2d", w, d));
        for (int d = 0; d <= 9; ++d) {
            // Keys 1 to 9 carry their own number and digit 0 is key 11, because 10 and 12 belong
            // to back and enter. So 7 becomes TM_B55Kn_07 at x 420, and 0 becomes TM_B55Kn_11 at x
            // 0.
            const int number = d == 0 ? 11 : d;
            scene.AddModel(qmxcore::FormatWide(L"S_B55Knopka_%.2d", number));
            scene.AddMesh(qmxcore::FormatWide(L"TM_B55Kn_%.2d", number), Digit(d).x, Digit(d).z);
        }
        scene.AddModel(L"S_B55Knopka_10");
        scene.AddMesh(L"TM_B55Kn_10", kBack.x, kBack.z);
        scene.AddModel(L"S_B55Knopka_12");
        scene.AddMesh(L"TM_B55Kn_12", kEnter.x, kEnter.z);
    }
    // The second action makes the keys react. The third makes the code known; without it digits
    // still type, but enter neither completes nor blinks.
    void Start(bool codeKnown) {
        scene.OnAction(L"a_back_start", 0);
        scene.OnAction(L"a_reset_counter_b55r2", 0);
        if (codeKnown)
            scene.OnAction(L"a_start_mg_b55r2", 0);
    }
    void Type(std::initializer_list<int> digits) {
        for (int d : digits)
            Click(Digit(d));
    }
    std::vector<int> Entry() const {
        std::vector<int> entry;
        for (int n = 0; n < scene.TypedCount(); ++n)
            entry.push_back(scene.Typed(n));
        return entry;
    }
};

TEST_F(KeypadTest, OffUntilItsActionsThenDigitsTypeIntoSixWindows) {
    // a_back_start alone leaves the keys dead, so this click on 4 must type nothing.
    scene.OnAction(L"a_back_start", 0);
    Type({4});
    EXPECT_TRUE(Entry().empty()) << "off after the entry";
    scene.OnAction(L"a_reset_counter_b55r2", 0);
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"S_B55TenjKnopki_01 1"});
    Type({4, 0, 7});
    EXPECT_EQ(Entry(), (std::vector<int>{4, 0, 7}));
    EXPECT_EQ(scene.Sounds(L"55_Nazhimaem_knopku"), 3);
    EXPECT_EQ(scene.Sounds(L"55_Otpuskaem_knopku"), 3);
    // Back removes the last; on an empty entry it only sounds.
    Click(kBack);
    EXPECT_EQ(Entry(), (std::vector<int>{4, 0}));
    Click(kBack);
    Click(kBack);
    // The clicks above take 4, 0 down to nothing; clearing the sounds here leaves just those of
    // the click on an empty entry.
    scene.sounds.clear();
    Click(kBack);
    EXPECT_TRUE(Entry().empty());
    EXPECT_EQ(scene.sounds, (puzzle_scene::TNames{L"55_Nazhimaem_knopku", L"55_Otpuskaem_knopku"}));
    // A seventh digit starts a new entry.
    Type({1, 2, 3, 4, 5, 6, 9});
    // Six digits fill the windows, so the 9 does not push the others along but becomes the first
    // digit of a fresh entry.
    EXPECT_EQ(Entry(), std::vector<int>{9});
    // The typed digits show in their windows, at the shadows' entry only.
    scene.ClearDraws();
    scene.DrawEntry(L"S_B55TenjKnopki_01");
    EXPECT_EQ(scene.Draws(L"S_B55Cifra1_09"), 1);
    // Window 2 has no digit now. An 08 there would mean that a stale digit or the blink's eights
    // were drawn.
    EXPECT_EQ(scene.Draws(L"S_B55Cifra2_08"), 0);
    EXPECT_EQ(scene.Draws(L"S_B55Knopka_12"), 1);
}

TEST_F(KeypadTest, WithoutTheCodeEveryDigitAndEnterShowTheText) {
    Start(false);
    // These are the digits that complete the game once the code is known, so only the missing
    // a_start_mg_b55r2 holds it back here.
    Type({4, 0, 7, 1, 9, 3});
    EXPECT_EQ(scene.Runs(L"a_show_text_no_kod_b55"), 6);
    EXPECT_EQ(scene.TypedCount(), 6) << "the digits still type";
    scene.sounds.clear();
    Click(kEnter);
    EXPECT_EQ(scene.Runs(L"a_show_text_no_kod_b55"), 7);
    EXPECT_EQ(scene.Runs(L"a_b55r2_mg_completed"), 0);
    EXPECT_EQ(scene.TypedCount(), 0);
    // Enter sounds the press twice and the release once here; comparing the whole list fixes the
    // order too.
    EXPECT_EQ(scene.sounds, (puzzle_scene::TNames{L"55_Nazhimaem_knopku", L"55_Nazhimaem_knopku",
                                                  L"55_Otpuskaem_knopku"}));
    // An entry made before the code is known is dropped without being judged wrong, hence no
    // blink.
    EXPECT_EQ(scene.BlinkTimer(), 0.0f);
}

TEST_F(KeypadTest, AShortOrWrongCodeBlinksASecondAndIgnoresInput) {
    struct SCase {
        const char* what;
        std::initializer_list<int> digits;
    };
    // Each case fails for one reason: the first is the right code without its last digit, the
    // second has all six with only the last one wrong.
    for (const SCase& c : {SCase{"short", {4, 0, 7, 1, 9}}, SCase{"wrong", {4, 0, 7, 1, 9, 2}}}) {
        SCOPED_TRACE(c.what);
        Start(true);
        Type(c.digits);
        scene.sounds.clear();
        Click(kEnter);
        EXPECT_EQ(scene.sounds.front(), L"55_Nazhimaem_knopku");
        EXPECT_EQ(scene.Sounds(L"55_Nabrana_kombinatciya_0"), 1);
        EXPECT_EQ(scene.TypedCount(), 0);
        EXPECT_GT(scene.BlinkTimer(), 0.0f);
        // The 8s show during the first quarter of each half second.
        std::vector<bool> eights;
        // Each pass takes 0.04 s, so 24 passes cover 0.96 s and stop just inside the one-second
        // blink.
        for (int frame = 0; frame < 24; ++frame) {
            scene.ClearDraws();
            scene.DrawEntry(L"S_B55TenjKnopki_01");
            const bool shown = scene.Draws(L"S_B55Cifra1_08") == 1;
            // The first and last windows must agree, which shows the eights light up across the
            // row.
            EXPECT_EQ(scene.Draws(L"S_B55Cifra6_08"), shown ? 1 : 0);
            EXPECT_EQ(shown, scene.BlinkShowsEights());
            eights.push_back(shown);
            // This click does two jobs: it moves time on for the next draw and tries a key that
            // must be ignored.
            Click(Digit(5));
        }
        // Drawn at 0.021 + 0.04 i s.
        EXPECT_TRUE(eights[2]);
        // Draw 8 falls at 0.341 s, past the first 0.125 s, so it is dark. Draw 14 at 0.581 s is
        // 0.081 s into the second half and lit; draw 22 at 0.901 s is dark again.
        EXPECT_FALSE(eights[8]);
        EXPECT_TRUE(eights[14]);
        EXPECT_FALSE(eights[22]);
        EXPECT_EQ(scene.TypedCount(), 0) << "no key reacts during the blink";
        // 0.96 s plus 0.1 s passes the full second, so the timer is back at zero and the keys
        // react.
        Wait(0.1f);
        EXPECT_EQ(scene.BlinkTimer(), 0.0f);
        Type({5});
        EXPECT_EQ(Entry(), std::vector<int>{5});
        EXPECT_EQ(scene.Runs(L"a_b55r2_mg_completed"), 0);
    }
}

TEST_F(KeypadTest, TheCodeAndEnterCompleteOnceAndSwitchTheKeysOff) {
    Start(true);
    Type({4, 0, 7, 1, 9, 3});
    Click(kEnter);
    EXPECT_EQ(scene.Runs(L"a_b55r2_mg_completed"), 1);
    EXPECT_EQ(scene.ButtonsActive(), 0);
    EXPECT_EQ(scene.CodeKnown(), 0);
    // Typing the code again and waiting shows that completion cannot run twice, neither at once
    // nor late.
    Type({4, 0, 7, 1, 9, 3});
    Click(kEnter);
    Wait(0.5f);
    EXPECT_EQ(scene.Runs(L"a_b55r2_mg_completed"), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty());
    // The skip switches the keys off the same way.
    Start(true);
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(scene.ButtonsActive(), 0);
    // This action alone brings the keys back, without the start actions being sent again.
    scene.OnAction(L"a_activate_buttons", 0);
    EXPECT_EQ(scene.ButtonsActive(), 1);
}

}  // namespace keypad_test
