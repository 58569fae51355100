// The spot-the-difference game driven headless: the left picture spans x -550..-50, the right
// one x 50..550 (600 apart); difference i lies at x -500 + 25 (i - 1), z 100 on the left and
// 600 further right; the counters lie at z -200 below both pictures. The marks are frame
// animations that record where they are drawn.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "Levels/Level_39_MG.h"
#include "Objects/SimpleFrameAnim.h"
#include "PuzzleSceneTest.h"

namespace spot_difference_test {

using puzzle_scene::SAt;

// Takes the place of a drawn animation: Render only logs the position, and the position lives in
// at, so what the level sets through SetPosition3D is exactly what the tests read back.
class CRecordedMark : public CSimpleFrameAnim {
public:
    using CSimpleFrameAnim::CSimpleFrameAnim;
    int Render() override {
        drawnAt.push_back(GetPosition3D());
        return 1;
    }
    int PlayFromStart() override {
        ++starts;
        return CSimpleFrameAnim::PlayFromStart();
    }
    qmxmath::Vec3 GetPosition3D() const override { return at; }
    void SetPosition3D(const qmxmath::Vec3& position) override { at = position; }

    // One entry per Render call, in draw order. Nothing empties it, so a test that counts entries
    // must do so after a known number of draws.
    std::vector<qmxmath::Vec3> drawnAt;
    int starts = 0;
    qmxmath::Vec3 at{};
};

// The scene's effect objects, as the scene's records would hold them.
class CDiffLevel : public CLevel_39_MG {
public:
    using CLevel_39_MG::CLevel_39_MG;
    // Knows only the names in marks and gives null for others. The pointer is borrowed: the map
    // keeps ownership, so an entry must not be removed while the level may use it.
    qmxgame::CBaseObject* GetObject(const std::wstring& name) const override {
        const auto found = marks.find(name);
        return found != marks.end() ? found->second.get() : nullptr;
    }
    std::map<std::wstring, std::unique_ptr<CRecordedMark>> marks;
};

constexpr float kDistance = 600.0f;

// Differences run from x -500 for i = 1 to -150 for i = 15. At 25 apart with meshes of size 10,
// neighbours do not overlap.
SAt Left(int i) {
    return {-500.0f + 25.0f * static_cast<float>(i - 1), 100.0f};
}
SAt Right(int i) {
    return {Left(i).x + kDistance, 100.0f};
}
SAt Counter(int i, bool right) {
    return {-500.0f + 25.0f * static_cast<float>(i - 1) + (right ? kDistance : 0.0f), -200.0f};
}
// Points inside the pictures but well below the differences at z 100, so a click there is a miss.
constexpr SAt kLeftBlank{-300.0f, -100.0f};
constexpr SAt kRightBlank{300.0f, -100.0f};

class SpotDifferenceTest : public puzzle_scene::PuzzleSceneTest<CDiffLevel> {
protected:
    SpotDifferenceTest() {
        scene.AddMesh(L"T_PoleLeft", -300.0f, 0.0f, 250.0f);
        scene.AddMesh(L"T_PoleRight", 300.0f, 0.0f, 250.0f);
        scene.AddModel(L"S_Kyrsor");
        for (int i = 1; i <= 15; ++i) {
            scene.AddModel(qmxcore::FormatWide(L"S_SelL_%.2d", i), {Left(i).x, 0.0f, Left(i).z});
            scene.AddModel(qmxcore::FormatWide(L"S_SelR_%.2d", i), {Right(i).x, 0.0f, Right(i).z});
            scene.AddMesh(qmxcore::FormatWide(L"T_PredmL%.2d", i), Left(i).x, Left(i).z, 10.0f);
            scene.AddMesh(qmxcore::FormatWide(L"T_PredR_%.2d", i), Right(i).x, Right(i).z, 10.0f);
            for (const bool right : {false, true}) {
                const SAt at = Counter(i, right);
                scene.AddModel(
                    qmxcore::FormatWide(right ? L"S_Progress2_%.2d" : L"S_Progress1_%.2d", i),
                    {at.x, 0.0f, at.z});
            }
        }
        for (const wchar_t* name : {L"S_Yes", L"S_Net"})
            scene.marks[name] = std::make_unique<CRecordedMark>(&core);
    }
    void Start() { scene.OnAction(L"a_back_start", 0); }
    CRecordedMark& Mark(const wchar_t* name) { return *scene.marks.at(name); }
    const CLevel_39_MG::SDiffGame& Game() { return scene.Game(); }
    // Summing works because found is 0 or 1 per pair; a pair counts once, whichever picture it was
    // found in.
    int Found() {
        int found = 0;
        for (const auto& pair : Game().pairs)
            found += pair.found;
        return found;
    }
    // A counter is taken at the hit but shown only when its mark lands or the next hit cuts the
    // flight short, so this can lag behind Found.
    int Shown() {
        int shown = 0;
        for (const auto& counter : Game().counters)
            shown += counter.shown;
        return shown;
    }
    static qmxmath::Vec3 V(SAt at) { return {at.x, 0.0f, at.z}; }
};

TEST_F(SpotDifferenceTest, TheRegistersFreezeTheGameUntilItsStart) {
    struct SCase {
        const wchar_t* kind;
        const wchar_t* name;
        const wchar_t* lastFlag;
    };
    for (const SCase& c : {SCase{L"push", L"B39Kartina", L"S_Kyrsor 0"},
                           SCase{L"find", L"B40Mish5", L"S_Kyrsor 1"}}) {
        SCOPED_TRACE(c.name);
        // A fresh user drops the register set by the previous case, so each register is tested
        // alone.
        CurrentUser = SUserInfo();
        CurrentUser.LogicSaveInfo.SetSimpleState(c.kind, c.name, 1);
        scene.customRender.clear();
        Start();
        EXPECT_EQ(Game().state, CLevel_39_MG::kFrozen);
        // The two registers freeze the game alike but end with a different flag for S_Kyrsor: 0
        // for push, 1 for find.
        EXPECT_EQ(scene.customRender.back(), c.lastFlag);
        Click(Left(1));
        EXPECT_EQ(Found(), 0);
        EXPECT_EQ(Game().cursor.hovering, 0) << "a frozen game mirrors nothing";
        scene.OnAction(L"a_start_b39mg", 0);
        EXPECT_EQ(Game().state, CLevel_39_MG::kPlaying);
        EXPECT_EQ(scene.customRender.back(), L"S_Kyrsor 1");
        Click(Left(1));
        EXPECT_EQ(Found(), 1);
    }
}

TEST_F(SpotDifferenceTest, TheCursorModelIsMirroredIntoTheOtherPicture) {
    Start();
    EXPECT_EQ(Game().cursor.distance, kDistance);
    struct SCase {
        SAt at;
        int hovering;
        int side;
        float dx;
    };
    // The order of the cases matters: the last point lies between the pictures and expects side 1,
    // which it inherits from the right picture visited just before.
    for (const SCase& c : {SCase{kLeftBlank, 1, 0, kDistance}, SCase{kRightBlank, 1, 1, -kDistance},
                           SCase{{0.0f, -100.0f}, 0, 1, 0.0f}}) {
        SCOPED_TRACE(c.at.x);
        Frame(c.at);
        EXPECT_EQ(Game().cursor.hovering, c.hovering);
        EXPECT_EQ(Game().cursor.side, c.side) << "the side stays where the mouse left";
        scene.ClearDraws();
        scene.DrawEntry(L"S_Kyrsor");
        EXPECT_EQ(scene.Draws(L"S_Kyrsor"), c.hovering) << "drawn once, only while hovering";
        if (c.hovering != 0) {
            const qmxmath::Vec3 at = scene.Model(L"S_Kyrsor").GetPosition3D();
            // The mirrored x is one distance away on the other side: -300 becomes 300 and 300
            // becomes -300, while z is kept.
            EXPECT_FLOAT_EQ(at.x, c.at.x + c.dx);
            EXPECT_FLOAT_EQ(at.z, c.at.z);
        }
    }
}

TEST_F(SpotDifferenceTest, MissesAndAFoundDifferenceClickedAgain) {
    Start();
    Click({0.0f, 100.0f});
    EXPECT_TRUE(scene.sounds.empty()) << "between the pictures a click is nothing";
    Click(kRightBlank);
    EXPECT_EQ(scene.sounds, puzzle_scene::TNames{L"39_Nepravilnyi_klik"});
    EXPECT_EQ(Game().miss.visible, 1);
    EXPECT_EQ(Mark(L"S_Net").starts, 1);
    EXPECT_FLOAT_EQ(Game().miss.mirrorOffset, -kDistance);
    Click(Right(3));
    EXPECT_EQ(scene.sounds.back(), L"39_Otmecheny_elementy");
    EXPECT_EQ(Game().miss.visible, 0) << "a hit hides the miss mark";
    EXPECT_EQ(Game().pairs[2].found, 1);
    // Counters are handed out in order of finding, so difference 3, found first, takes counter 0.
    EXPECT_EQ(Game().counters[0].taken, 1);
    // Finding a difference on the right settles the pair, so its left half now counts as a miss
    // and takes no second counter.
    Click(Left(3));
    EXPECT_EQ(scene.sounds.back(), L"39_Nepravilnyi_klik");
    EXPECT_EQ(Game().hit.visible, 0) << "a miss hides the hit mark";
    EXPECT_EQ(Game().counters[1].taken, 0);
    EXPECT_EQ(Found(), 1);
    Wait(1.0f);
    EXPECT_EQ(Game().miss.visible, 0) << "a miss mark fades after 2/3 s";
}

TEST_F(SpotDifferenceTest, AMarkFliesToItsCounterAndIsDrawnInBothPictures) {
    Start();
    Click(Left(2));
    EXPECT_EQ(Mark(L"S_Yes").starts, 1);
    scene.DrawEntry(L"S_Kyrsor");
    const auto& drawn = Mark(L"S_Yes").drawnAt;
    // One custom draw renders the mark twice, first where it was clicked and then 600 to the other
    // side.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], V(Left(2)));
    EXPECT_EQ(drawn[1], V(Right(2)));
    EXPECT_EQ(scene.Draws(L"S_SelL_02"), 1);
    EXPECT_EQ(scene.Draws(L"S_SelR_02"), 1);
    Wait(0.6f);
    EXPECT_EQ(Game().hit.current, V(Left(2))) << "the mark waits 2/3 s before flying";
    // At about 0.9 s the mark is past its wait of 2/3 s and under way, between z 100 and the
    // counter at z -200.
    Wait(0.3f);
    const float z = Game().hit.current.z;
    EXPECT_LT(z, 100.0f);
    EXPECT_GT(z, -200.0f);
    EXPECT_EQ(Shown(), 0);
    Wait(0.6f);
    EXPECT_EQ(Game().hit.flying, 0);
    EXPECT_EQ(Game().hit.visible, 0);
    EXPECT_EQ(Game().counters[0].shown, 1);
    scene.ClearDraws();
    scene.DrawEntry(L"S_Kyrsor");
    EXPECT_EQ(scene.Draws(L"S_Progress1_01"), 1);
    EXPECT_EQ(scene.Draws(L"S_Progress2_01"), 1);
    EXPECT_EQ(scene.Draws(L"S_Progress1_02"), 0);
}

TEST_F(SpotDifferenceTest, AHitDuringAFlightShowsTheEarlierCounterAtOnce) {
    Start();
    Click(Left(1));
    Wait(0.9f);
    ASSERT_EQ(Game().hit.flying, 1);
    ASSERT_GT(Game().hit.progress, 0.0f);
    Click(Right(5));
    // The mark can serve one flight at a time. The second hit takes it over, so the counter of the
    // interrupted flight is shown without waiting for a landing.
    EXPECT_EQ(Game().counters[0].shown, 1);
    EXPECT_EQ(Game().counters[1].taken, 1);
    EXPECT_EQ(Game().counters[1].shown, 0);
    EXPECT_EQ(Game().hit.start, V(Right(5))) << "the mark starts again from the new point";
    EXPECT_FLOAT_EQ(Game().hit.target.x, Counter(2, true).x) << "the right side's counter";
    EXPECT_FLOAT_EQ(Game().hit.mirrorOffset, -kDistance);
}

TEST_F(SpotDifferenceTest, TheFifteenthHitEndsTheGameWhileItsMarkFlies) {
    Start();
    for (int i = 1; i <= 15; ++i) {
        Click(i % 2 != 0 ? Left(i) : Right(i));
        if (i < 15) {
            EXPECT_EQ(scene.Runs(L"b39_mg_finalEffect"), 0) << i;
        }
    }
    // The end comes with the click itself: the final effect has run and the game is finished while
    // the last mark is still in flight.
    EXPECT_EQ(scene.Runs(L"b39_mg_finalEffect"), 1);
    EXPECT_EQ(Game().hit.flying, 1);
    EXPECT_EQ(scene.Finished(), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B39_MG"});
    scene.ClearDraws();
    scene.DrawEntry(L"S_Kyrsor");
    EXPECT_EQ(scene.Draws(L"S_SelL_01"), 0) << "the game is no longer drawn";
    Wait(2.0f);
    // Neither a skip nor a start may revive a finished game: the effect must not run again, nor
    // the game be recorded twice.
    scene.OnAction(L"a_skip", 0);
    scene.OnAction(L"a_start_b39mg", 0);
    Wait(1.0f);
    EXPECT_EQ(scene.Runs(L"b39_mg_finalEffect"), 1);
    EXPECT_EQ(scene.Runs(L"b39_mg_skip_pause"), 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TEST_F(SpotDifferenceTest, TheSkipPausesOncePerMissingPairThenMarksOneEveryHalfSecond) {
    Start();
    Click(Left(1));
    Click(Right(2));
    Click(Right(3));
    scene.OnAction(L"a_skip", 0);
    // Three of 15 pairs are found, so 12 pauses are run, all at the moment of the skip.
    EXPECT_EQ(scene.Runs(L"b39_mg_skip_pause"), 12);
    EXPECT_EQ(Game().state, CLevel_39_MG::kSkipping);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B39_MG"});
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(scene.Runs(L"b39_mg_skip_pause"), 12) << "a second skip adds nothing";
    Wait(0.48f);
    EXPECT_EQ(Found(), 3);
    // 0.48 s falls short of the first half second and 0.52 s passes it. The next pair is 4, the
    // first one still missing.
    Wait(0.04f);
    EXPECT_EQ(Found(), 4);
    EXPECT_EQ(Game().hit.start, V(Right(4))) << "marked on the side the mouse was last";
    Wait(0.5f);
    EXPECT_EQ(Found(), 5);
    // Twelve marks at half a second each need 6 s; about 6.5 s have passed since the skip.
    Wait(5.5f);
    EXPECT_EQ(Found(), 15);
    EXPECT_EQ(scene.Runs(L"b39_mg_finalEffect"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
}

TEST_F(SpotDifferenceTest, ASkipBeforeTheMouseMetAPictureStillEnds) {
    Start();
    scene.OnAction(L"a_skip", 0);
    // Fifteen marks need 7.5 s. With no picture visited the side stays 0, so the marks are set on
    // the left and mirrored by +600.
    Wait(8.0f);
    EXPECT_EQ(Found(), 15);
    EXPECT_EQ(Game().cursor.side, 0);
    EXPECT_EQ(Game().counters[14].taken, 1);
    EXPECT_EQ(scene.Runs(L"b39_mg_finalEffect"), 1);
    EXPECT_EQ(scene.Runs(L"b39_mg_skip_pause"), 15);
    EXPECT_FLOAT_EQ(Game().hit.mirrorOffset, kDistance) << "shown in the right picture too";
}

}  // namespace spot_difference_test
