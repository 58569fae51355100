// The memory pairs driven headless: tile k (A 1..12, then B 1..12) at the scene point
// (-300 + 100 (k mod 6), 200 - 100 (k / 6)); the tiles' flip effects count their turns and the
// glow commands are recorded instead of run.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Levels/Level_24_MG11.h"
#include "Objects/SimpleFrameAnim.h"
#include "ParticleEngine/ParticleEffect.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SActionCommand.h"
#include "PuzzleSceneTest.h"
#include "qmxfile/FileSystem.h"

namespace memory_pairs_test {

using puzzle_scene::SAt;
using puzzle_scene::TNames;

// Takes the place of a tile's flip effect: it reports success and plays nothing, so a test can
// tell how often a tile was turned over and back.
class CFlipCounter : public CSimpleFrameAnim {
public:
    using CSimpleFrameAnim::CSimpleFrameAnim;
    int PlayFromStart() override {
        ++over;
        return 1;
    }
    int PlayBackFromEnd() override {
        ++back;
        return 1;
    }
    int over = 0;
    int back = 0;
};

class CMemoryBoard : public CLevel_24_MG11 {
public:
    explicit CMemoryBoard(qmxgame::CGameCore* core) : CLevel_24_MG11(core), mFlipCore(core) {}
    // Makes a counter the first time a name is asked for and returns the same one after that. The
    // method is const in the base class, which is why the map it fills is mutable. The board keeps
    // ownership; callers get a bare pointer.
    qmxgame::CBaseObject* GetObject(const std::wstring& name) const override {
        auto& flip = flips[name];
        if (!flip)
            flip = std::make_unique<CFlipCounter>(mFlipCore);
        return flip.get();
    }
    // Each command becomes one line of text: the object, the effect, the target value, the time
    // and the delay flag. Nothing is carried out, so no glow really changes.
    int ExecuteCommand(SActionCommand& c, int /*type*/, int withDelay) override {
        commands.push_back(qmxcore::FormatWide(L"%s %s %d %.2f %d", c.par1, c.par2, c.par_i1,
                                               static_cast<double>(c.time), withDelay));
        return 1;
    }
    mutable std::map<std::wstring, std::unique_ptr<CFlipCounter>> flips;
    TNames commands;

private:
    qmxgame::CGameCore* mFlipCore;
};

// Integer division gives the row and the remainder the column. Tile 14 is in row 2, column 2, at
// (-100, 0).
SAt TileAt(int k) {
    return {-300.0f + 100.0f * static_cast<float>(k % 6),
            200.0f - 100.0f * static_cast<float>(k / 6)};
}

class MemoryPairsTest : public puzzle_scene::PuzzleSceneTest<CMemoryBoard> {
protected:
    MemoryPairsTest() {
        for (int k = 0; k < 24; ++k) {
            const SAt at = TileAt(k);
            // The first twelve tiles are the A set and the rest the B set, both numbered from 1: k
            // = 14 is TM_MG11plitkaB3. Tiles k and k + 12 share a number and form a pair.
            scene.AddMesh(
                qmxcore::FormatWide(L"TM_MG11plitka%s%d", k < 12 ? L"A" : L"B", k % 12 + 1), at.x,
                at.z);
        }
    }
    // The register is set before the start action, which decides from it whether the board accepts
    // picks at once.
    void Start(bool active = true) {
        if (active)
            Register(L"B24MG11ActiveNow", 1);
        scene.OnAction(L"a_back_start", 0);
    }
    CFlipCounter& Flip(int k) {
        // Looking up with at() adds no entry: if the level never asked for this effect, the test
        // fails with an exception instead of reading a fresh zero.
        return *scene.flips.at(
            qmxcore::FormatWide(L"O_plitka%s%d_01", k < 12 ? L"A" : L"B", k % 12 + 1));
    }
    // Picks tile k and waits out the pause after it.
    void Pick(int k) {
        Click(TileAt(k));
        // Just longer than the 0.33 s during which the board ignores further picks.
        Wait(0.34f);
    }
    // Picks a pair and waits until it is judged and the board rests again.
    void PickPair(int a, int b) {
        Pick(a);
        Pick(b);
        // With the 0.34 s spent in Pick this makes 1.24 s. The verdict falls after 0.33 + 0.5 =
        // 0.83 s, and the rest covers the extra pause that follows a wrong pair.
        Wait(0.9f);
    }
};

TEST_F(MemoryPairsTest, StartsInactiveUnlessTheRegisterSaysSo) {
    Start(false);
    EXPECT_EQ(scene.customRender, TNames{L"A_effectPlitkaDone 1"});
    EXPECT_EQ(scene.IsActive(), 0);
    Pick(0);
    EXPECT_EQ(scene.First(), -1);
    scene.OnAction(L"a_start_mg_b24mg11", 0);
    Pick(0);
    EXPECT_EQ(scene.First(), 0);
    EXPECT_EQ(Flip(0).over, 1);
    EXPECT_EQ(scene.commands, TNames{L"A_zasvetA1 alpha+_0.2 1 0.33 1"});
    EXPECT_EQ(CLevel_24_MG11::GlowName(14), L"A_zasvetB3");
}

TEST_F(MemoryPairsTest, APairIsJudgedAfterThePauseAndTheRevealAndStaysOpen) {
    Start();
    Click(TileAt(2));
    EXPECT_EQ(scene.sounds, TNames{L"24_Perevorachivaem_figurku"});
    Click(TileAt(14));
    // The first pick has only just been made, so this click falls within its pause and is dropped,
    // not kept for later. The same click has to be made again below.
    EXPECT_EQ(scene.Second(), -1) << "picks during the pause are ignored";
    Wait(0.34f);
    Click(TileAt(14));
    ASSERT_EQ(scene.Second(), 14);
    EXPECT_EQ(Flip(14).over, 1);
    // Still short of the 0.83 s made up of pause and reveal; the next 0.06 s carry the time past
    // it.
    Wait(0.78f);
    EXPECT_EQ(scene.Found(), 0) << "not yet: 0.33 s pause and 0.5 s reveal";
    Wait(0.06f);
    // Found counts tiles, not pairs, so one pair gives 2 and a full board 24.
    EXPECT_EQ(scene.Found(), 2);
    EXPECT_EQ(scene.Sounds(L"24_Figurki_zafiksirovalis"), 1);
    EXPECT_EQ(scene.Tile(2).inPlay, 0);
    EXPECT_EQ(scene.Tile(14).inPlay, 0);
    // Two commands brought the glows in at the picks and two take them out after the match, each
    // over half a second.
    EXPECT_EQ(scene.commands.size(), 4u);
    EXPECT_EQ(scene.commands[2], L"A_zasvetA3 alpha-_0.5 0 0.50 1");
    EXPECT_EQ(scene.commands[3], L"A_zasvetB3 alpha-_0.5 0 0.50 1");
    EXPECT_EQ(scene.First(), -1);
    // Found tiles cannot be picked.
    Pick(2);
    EXPECT_EQ(scene.First(), -1);
    EXPECT_EQ(Flip(2).over, 1);
    EXPECT_EQ(Flip(2).back, 0);
}

TEST_F(MemoryPairsTest, AWrongPairTurnsBackAndTheBoardRestsMore) {
    Start();
    Pick(0);
    Pick(13);
    Wait(0.5f);
    EXPECT_EQ(scene.Sounds(L"24_Figurki_pryachutsya"), 1);
    EXPECT_EQ(Flip(0).back, 1);
    EXPECT_EQ(Flip(13).back, 1);
    // For a wrong pair the glows are hidden outright through the shown list, not faded out by a
    // command as they are for a match.
    EXPECT_EQ(scene.shown, (TNames{L"A_zasvetA1 0 '' 0", L"A_zasvetB2 0 '' 0"}));
    EXPECT_GT(scene.PauseTimer(), 0.0f);
    Click(TileAt(1));
    EXPECT_EQ(scene.First(), -1) << "resting";
    // The rest after a wrong pair lasts no longer than an ordinary pause: after this wait the same
    // click is taken.
    Wait(0.34f);
    Click(TileAt(1));
    EXPECT_EQ(scene.First(), 1);
    EXPECT_EQ(scene.Tile(0).inPlay, 1);
}

// Clicking the single open tile again undoes the pick. The tile is not paired with itself, and
// nothing is left open for the next pick.
TEST_F(MemoryPairsTest, TheSingleTurnedTileClickedAgainTurnsBack) {
    Start();
    Pick(5);
    Pick(5);
    EXPECT_EQ(scene.First(), -1);
    EXPECT_EQ(Flip(5).back, 1);
    EXPECT_EQ(scene.shown, TNames{L"A_zasvetA6 0 '' 0"});
    EXPECT_EQ(scene.sounds.back(), L"24_Figurki_pryachutsya");
}

TEST_F(MemoryPairsTest, TwelvePairsWinOnceAfterAWrongPair) {
    Start();
    // The wrong pair comes first to show that it neither counts towards the win nor blocks it.
    PickPair(0, 13);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(scene.Runs(L"a_Back_24_MG11_complete"), 0);
        // Here the B tile is picked before its A partner, so matching may not depend on which set
        // comes first.
        PickPair(k + 12, k);
    }
    EXPECT_EQ(scene.Found(), 24);
    EXPECT_EQ(scene.IsActive(), 0);
    EXPECT_EQ(scene.Runs(L"a_Back_24_MG11_complete"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B24_MG11"});
    // A skip after the win must not add the game to the passed list a second time.
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames.size(), 1u);
    EXPECT_EQ(Flip(0).over, 2) << "tile A1 was turned in the wrong pair and its own; no more";
}

TEST_F(MemoryPairsTest, SkipTurnsTheRestOverAddsTheKeyAndRunsNoCompletion) {
    Start();
    PickPair(3, 15);
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B24_MG11"});
    EXPECT_EQ(scene.IsActive(), 0);
    // Tiles 3 and 15 were already open from their own pair. A count of exactly 1 for every tile
    // shows that the skip turns the other 22 and leaves those two alone.
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(Flip(k).over, 1) << k;
    Wait(1.0f);
    EXPECT_EQ(scene.Runs(L"a_Back_24_MG11_complete"), 0);
}

TEST_F(MemoryPairsTest, EachTileOwnsASparkleAtItsMeshStartedWhenItsPairIsFound) {
    qmxfile::CFileSystem& files = *core.GetFileSystem();
    files.SetRootFolder(L"" LW_SOURCE_DIR);
    // The emitter states are read before the scene's Load, which makes the sparkles. Loading them
    // afterwards would come too late for the tiles.
    ASSERT_TRUE(core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
    scene.Load(1);
    Start();
    for (int k = 0; k < 24; ++k) {
        ASSERT_NE(scene.Tile(k).sparkle, nullptr) << k;
        EXPECT_EQ(
            scene.Tile(k).sparkle->GetPosition3D(),
            scene.meshes
                .at(qmxcore::FormatWide(L"TM_MG11plitka%s%d", k < 12 ? L"A" : L"B", k % 12 + 1))
                ->GetPosition3D());
        // Making a sparkle does not set it going; only finding the pair does, and tile 5 below
        // shows that the others stay quiet.
        EXPECT_FALSE(scene.Tile(k).sparkle->IsEmitting());
    }
    PickPair(4, 16);
    EXPECT_TRUE(scene.Tile(4).sparkle->IsPlaying());
    EXPECT_TRUE(scene.Tile(16).sparkle->IsPlaying());
    EXPECT_FALSE(scene.Tile(5).sparkle->IsPlaying());
    scene.UnLoad(1);
    // After UnLoad the tile must hold null rather than a pointer to an effect that is gone.
    EXPECT_EQ(scene.Tile(4).sparkle, nullptr);
}

TEST_F(MemoryPairsTest, WithoutTheSparkleFileTheTilesHaveNoneAndTheGamePlaysOn) {
    core.GetFileSystem()->SetRootFolder(L"" LW_FIXTURES_DIR);
    scene.Load(1);
    Start();
    for (int k = 0; k < 24; ++k)
        EXPECT_EQ(scene.Tile(k).sparkle, nullptr);
    PickPair(4, 16);
    EXPECT_EQ(scene.Found(), 2);
    // Drawing has no result to check here: it only has to get through 24 tiles that have no
    // sparkle.
    scene.DrawEntry(L"A_effectPlitkaDone");
}

}  // namespace memory_pairs_test
