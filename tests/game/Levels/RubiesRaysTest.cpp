// The rubies and rays driven headless: position 0 (the centre) at (0, 0), positions 1..6 on
// a ring of radius 100; ruby k's click mesh at (400 + 60 k, 300). Each chip's model starts on
// the position of its own number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Levels/Level_18_MG9.h"
#include "PuzzleSceneTest.h"

namespace rubies_rays_test {

using puzzle_scene::SAt;

// Position 1 sits at angle 0, (100, 0, 0), and each next one is 60 degrees further round, so
// position 4 lies opposite at x = -100.
qmxmath::Vec3 Home(int position) {
    if (position == 0)
        return {0.0f, 0.0f, 0.0f};
    const float angle = static_cast<float>(position - 1) * 3.14159265f / 3.0f;
    return {100.0f * std::cos(angle), 0.0f, 100.0f * std::sin(angle)};
}
// Rubies stand 60 apart and AddMesh makes squares of half size 20, so neighbouring click areas
// leave a gap of 20 and a point hits one ruby at most.
SAt RubyAt(int k) {
    return {400.0f + 60.0f * static_cast<float>(k), 300.0f};
}

class RubiesRaysTest : public puzzle_scene::PuzzleSceneTest<CLevel_18_MG9> {
protected:
    // Model names count from 01, while the positions, chips, rubies and rays the tests ask about
    // count from 0: chip 0 is A_fishka_01.
    RubiesRaysTest() {
        // A fixed seed gives std::rand the same sequence in every test.
        std::srand(7);
        for (int c = 1; c <= 7; ++c) {
            scene.AddModel(qmxcore::FormatWide(L"A_fishka_%.2d", c), Home(c - 1));
            scene.AddModel(qmxcore::FormatWide(L"A_zasvetFishka_%.2d", c), Home(c - 1));
        }
        for (int r = 1; r <= 6; ++r) {
            for (const wchar_t* name :
                 {L"S_rubin_%.2d", L"S_rubinNajat_%.2d", L"A_zasvetRubin_%.2d"})
                scene.AddModel(qmxcore::FormatWide(name, r));
            scene.AddMesh(qmxcore::FormatWide(L"TM_MG9rubin%d", r), RubyAt(r - 1).x,
                          RubyAt(r - 1).z);
        }
        for (int k = 1; k <= 18; ++k)
            scene.AddModel(qmxcore::FormatWide(L"A_luch_%.2d", k));
    }
    // The state must be registered before a_back_start: arriving without it leaves the game
    // waiting for B18_MH9_start. The fixture's constructor resets CurrentUser, so the state does
    // not leak between tests.
    void Start() {
        Register(L"B18_MG9_rubins_insert", 1);
        scene.OnAction(L"a_back_start", 0);
        Frame(puzzle_scene::kAway);
    }
    // Indexes come out in ascending order, so a test can compare the result with a plain list.
    std::vector<int> LitRays() const {
        std::vector<int> lit;
        for (int k = 0; k < 18; ++k)
            if (scene.Ray(k).lit != 0)
                lit.push_back(k);
        return lit;
    }
    qmxmath::Vec3 ChipPosition(int chip) {
        return scene.Model(qmxcore::FormatWide(L"A_fishka_%.2d", chip + 1)).GetPosition3D();
    }
    // A click on ruby k (0-based), then frames until its turn is done.
    void Turn(int k) {
        Click(RubyAt(k));
        // The wait outlasts the half-second turn; a click made during a turn would be ignored.
        Wait(0.6f);
    }
};

TEST_F(RubiesRaysTest, TheStartScramblesTheRingAndLightsSixRays) {
    Start();
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"A_PuhLetaet_01 1"});
    // Indexed by position, holding the chip there. The centre keeps its own chip and each ring
    // chip stands two places on: chip 1 on position 3, chip 5 on position 1.
    const std::vector<int> start = {0, 5, 6, 1, 2, 3, 4};
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(scene.ChipAt(p), start[p]);
        EXPECT_EQ(ChipPosition(start[p]), Home(p)) << "chip " << start[p];
    }
    // Ray k belongs to ruby k / 3, so this is one lit ray for each ruby.
    EXPECT_EQ(LitRays(), (std::vector<int>{1, 5, 8, 9, 12, 16}));
}

TEST_F(RubiesRaysTest, RubiesAreDrawnOnlyOnceTheGameRuns) {
    scene.OnAction(L"a_back_start", 0);
    scene.DrawEntry(L"A_PuhLetaet_01");
    EXPECT_EQ(scene.Draws(L"S_rubin_01"), 0);
    EXPECT_EQ(scene.Draws(L"A_fishka_01"), 1) << "chips always are";
    scene.OnAction(L"B18_MH9_start", 0);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"18_Mini-igra_nachalas"});
    scene.DrawEntry(L"A_PuhLetaet_01");
    EXPECT_EQ(scene.Draws(L"S_rubin_01"), 1);
}

TEST_F(RubiesRaysTest, APressSoundsOncePerArrivalAndShowsThePressedModel) {
    Start();
    // The button stays down through the next two frames, as only 'u' releases it: three frames
    // over the ruby, one sound.
    Frame(RubyAt(2), 'd');
    Frame(RubyAt(2));
    Frame(RubyAt(2));
    EXPECT_EQ(scene.Sounds(L"18_Nazhimaem_na_rubin"), 1);
    EXPECT_EQ(scene.Ruby(2).pressed, 1);
    scene.DrawEntry(L"A_PuhLetaet_01");
    EXPECT_EQ(scene.Draws(L"S_rubinNajat_03"), 1);
    EXPECT_EQ(scene.Draws(L"S_rubin_03"), 0);
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(scene.PressedRuby(), -1);
    Frame(RubyAt(2));
    EXPECT_EQ(scene.Sounds(L"18_Nazhimaem_na_rubin"), 2) << "back over it while held";
}

TEST_F(RubiesRaysTest, AReleaseOverARubyTurnsItsGroupInHalfASecond) {
    Start();
    // Pressed elsewhere, released over ruby 1.
    Frame(puzzle_scene::kAway, 'd');
    Frame(RubyAt(1), 'u');
    EXPECT_EQ(scene.RotatingRuby(), 1);
    EXPECT_EQ(scene.Sounds(L"18_Otpuskaem_kursor"), 1);
    // Ruby 1 turns positions 2, 3 and 0, in that order. From the start these hold chips 6, 1 and
    // 0, and the turn leaves 1, 0 and 6 there.
    const int before[3] = {scene.ChipAt(2), scene.ChipAt(3), scene.ChipAt(0)};
    bool movingLit = false;
    float clock = 0.02f;  // the release frame turns already
    // The frame limit ends the loop if the turn never finishes; the clock check below then fails.
    for (int frame = 0; scene.RotatingRuby() == 1 && frame < 50; ++frame) {
        Frame(RubyAt(3), frame % 2 == 0 ? 'd' : 'u');  // ignored while turning
        clock += 0.02f;
        // The frame that ends the turn is counted in the clock but not checked for rays, because
        // the chips have landed and may light them again.
        if (scene.RotatingRuby() != 1)
            break;
        for (const int k : LitRays()) {
            // Ray k leads to member k % 3 of group k / 3: ray 5 is ruby 1's third member, the
            // centre.
            const int position = CLevel_18_MG9::kGroups[k / 3][k % 3];
            movingLit = movingLit || position == 2 || position == 3 || position == 0;
        }
    }
    EXPECT_NEAR(clock, 0.5f, 0.021f);
    EXPECT_FALSE(movingLit) << "the moving positions light nothing";
    EXPECT_EQ(scene.RotatingRuby(), -1);
    // new[r0] = old[r1], new[r1] = old[r2], new[r2] = old[r0].
    EXPECT_EQ(scene.ChipAt(2), before[1]);
    EXPECT_EQ(scene.ChipAt(3), before[2]);
    EXPECT_EQ(scene.ChipAt(0), before[0]);
    EXPECT_EQ(ChipPosition(before[1]), Home(2));
    EXPECT_EQ(scene.Sounds(L"18_Otpuskaem_kursor"), 1) << "clicks were ignored while turning";
}

TEST_F(RubiesRaysTest, TheDemoTurnsLightEveryRayAndWinOnce) {
    Start();
    // Five of the six turns of the solution; the win must not come before the last one.
    for (const int k : {1, 1, 5, 2, 4})
        Turn(k);
    EXPECT_EQ(scene.Runs(L"B18_MG9_winning"), 0);
    Turn(1);
    for (int p = 0; p < 7; ++p)
        EXPECT_EQ(scene.ChipAt(p), p);
    EXPECT_EQ(LitRays().size(), 18u);
    EXPECT_EQ(scene.Runs(L"B18_MG9_winning"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B18_MG9"});
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(scene.IsWon(), 1);
    Wait(2.0f);
    EXPECT_EQ(scene.Runs(L"B18_MG9_winning"), 1);
    EXPECT_EQ(scene.RayFade(), -1.0f) << "faded in, flickering again";
    scene.ClearDraws();
    scene.DrawEntry(L"A_PuhLetaet_01");
    EXPECT_EQ(scene.Draws(L"S_rubin_01"), 1) << "won rubies are still drawn";
    EXPECT_EQ(scene.Draws(L"A_luch_18"), 1);
    scene.OnAction(L"a_back_start", 0);
    EXPECT_EQ(scene.IsWon(), 0) << "every entry scrambles again";
}

TEST_F(RubiesRaysTest, ASkipDuringATurnWaitsThenGathersAndWinsOnce) {
    Start();
    // Click returns after the release frame, with only 0.02 s of the turn done, so both skips
    // arrive while it is running.
    Click(RubyAt(3));
    EXPECT_EQ(scene.RotatingRuby(), 3);
    scene.OnAction(L"a_skip", 0);
    scene.OnAction(L"a_skip", 0);
    // The pass is recorded at once, although the finale has to wait for the turn.
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B18_MG9"});
    EXPECT_EQ(scene.IsFinale(), 0) << "the turn finishes first";
    Wait(0.5f);
    EXPECT_EQ(scene.RotatingRuby(), -1);
    EXPECT_EQ(scene.IsFinale(), 1);
    // Gathering on the centre takes a quarter turn at 3 per second.
    float nearest = 1000.0f;
    // A quarter turn is about 1.571 radians, or 0.52 s at that speed, so 40 frames (0.8 s) cover
    // it. The smallest distance is kept because the chips may be on the centre for a moment only.
    for (int frame = 0; frame < 40; ++frame) {
        Frame(puzzle_scene::kAway);
        const qmxmath::Vec3 at = ChipPosition(4);
        nearest = std::min(nearest, std::sqrt(at.x * at.x + at.z * at.z));
        EXPECT_TRUE(LitRays().empty());
    }
    EXPECT_LT(nearest, 0.01f) << "chip 4 met the others on the centre";
    Wait(2.0f);
    // Two skips still give one winning action, and below, one entry in the passed list.
    EXPECT_EQ(scene.Runs(L"B18_MG9_winning"), 1);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(ChipPosition(c), Home(c));
    EXPECT_EQ(LitRays().size(), 18u);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B18_MG9"});
}

}  // namespace rubies_rays_test
