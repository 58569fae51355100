// The pile driven headless: items 38 - k over the key at its points round (-240, -120), the
// rest of the 37 lying well away; the scene finds click meshes by name as the real one does.
#include <gtest/gtest.h>

#include <set>

#include "Levels/Level_48_1.h"
#include "PuzzleSceneTest.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"

namespace pile_off_key_test {

using puzzle_scene::SAt;

// The pile's class with its meshes looked up where the test put them.
class CPileScene : public CLevel_48_1 {
public:
    using CLevel_48_1::CLevel_48_1;
    int FindTriangleIndex(const std::wstring& name) const override {
        return GetTMesh(name) != nullptr ? 0 : -1;
    }
};

class PileOffKeyTest : public puzzle_scene::PuzzleSceneTest<CPileScene> {
protected:
    PileOffKeyTest() { qmxcore::SeedRandom(48); }

    // Item n (the scene's number) at a point, with a click mesh of the given half size.
    void AddItem(int n, SAt at, float half = 20.0f, bool mesh = true) {
        scene.AddModel(qmxcore::FormatWide(L"S_Predmet_%.2d", n), {at.x, 0.0f, at.z});
        if (mesh)
            scene.AddMesh(qmxcore::FormatWide(L"T_Predmet_%.2d", n), at.x, at.z, half);
    }
    // Two items over the key, left and right of its centre, the others far away.
    void AddPile() {
        AddItem(1, {-250.0f, -120.0f}, 30.0f);
        AddItem(2, {-205.0f, -125.0f}, 20.0f);
        for (int n = 3; n <= 37; ++n)
            AddItem(n, {60.0f * static_cast<float>(n % 10), 300.0f + 40.0f * (n / 10)}, 10.0f);
    }
    void Start() { scene.OnAction(L"a_back_start", 0); }
    qmxmath::Vec3 At(int n) {
        return scene.Model(qmxcore::FormatWide(L"S_Predmet_%.2d", n)).GetPosition3D();
    }
    void Drag(SAt from, SAt to) {
        Frame(from, 'd');
        Frame(to);
        Frame(to, 'u');
    }
    int Completions() { return scene.Runs(L"a_Back_48_1_complete"); }
};

TEST_F(PileOffKeyTest, AFreeKeyCompletesInTheFirstFrameWithoutAMove) {
    for (int n = 1; n <= 37; ++n)
        AddItem(n, {200.0f + 5.0f * static_cast<float>(n), 0.0f});
    Start();
    EXPECT_EQ(scene.customRender, puzzle_scene::TNames{L"A_PuhLetaet_01 1"});
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(scene.IsFinished(), 1);
    Wait(0.5f);
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(CurrentUser.PassedMiniGames.empty()) << "the data keeps the key's record";
}

TEST_F(PileOffKeyTest, AnItemWithoutAClickMeshCoversNothing) {
    AddItem(1, {-240.0f, -120.0f}, 30.0f, false);
    Start();
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(PileOffKeyTest, AVerticalDragMovesNothingASidewaysOneFreesTheKey) {
    AddPile();
    Start();
    Frame(puzzle_scene::kAway);
    ASSERT_TRUE(scene.KeyCovered());
    Drag({-250.0f, -120.0f}, {-250.0f, -80.0f});
    Wait(1.0f);
    EXPECT_EQ(At(1), (qmxmath::Vec3{-250.0f, 0.0f, -120.0f}));
    int pushes = 0;
    for (int s = 1; s <= 5; ++s)
        pushes += scene.Sounds(qmxcore::FormatWide(L"48_Otodvigaem_predmety_%d", s));
    EXPECT_EQ(pushes, 1);
    // A push moves an item some 15 units: item 1 goes left, item 2 right, push by push.
    bool slid = false;
    for (int push = 0; push < 12 && Completions() == 0; ++push) {
        const int n = push % 2 == 0 ? 1 : 2;
        const float side = n == 1 ? -30.0f : 30.0f;
        const SAt from{At(n).x, At(n).z};
        Drag(from, {from.x + side, from.z});
        std::set<float> xs;
        for (int f = 0; f < 25; ++f) {
            Frame(puzzle_scene::kAway);
            xs.insert(At(n).x);
        }
        slid = slid || xs.size() >= 4;
        EXPECT_EQ(At(1).z, -120.0f);
    }
    EXPECT_TRUE(slid) << "an item slides over several frames";
    EXPECT_EQ(Completions(), 1);
    EXPECT_LT(At(1).x, -298.0f);
    EXPECT_GT(At(2).x, -182.0f);
}

TEST_F(PileOffKeyTest, SkipSlidesThePileApartWithoutCompleting) {
    AddPile();
    Start();
    scene.OnAction(L"a_skip", 0);
    EXPECT_EQ(scene.FloatingItems[36].Impulse, (qmxmath::Vec3{-9000.0f, 0.0f, 0.0f}))
        << "item 1 lies left of the centre";
    EXPECT_EQ(scene.FloatingItems[35].Impulse, (qmxmath::Vec3{9000.0f, 0.0f, 0.0f}));
    EXPECT_EQ(scene.FloatingItems[0].Impulse, qmxmath::Vec3{}) << "item 37 is not in the pile";
    Wait(1.0f);
    EXPECT_FALSE(scene.KeyCovered());
    EXPECT_EQ(Completions(), 0);
}

TEST_F(PileOffKeyTest, TheFoundKeyEntersWithThePileSetAside) {
    AddPile();
    Register(L"B48Klyuch", 1);
    Start();
    EXPECT_EQ(scene.IsFinished(), 1);
    EXPECT_EQ(At(1), (qmxmath::Vec3{-400.0f, 0.0f, -120.0f}));
    EXPECT_EQ(At(2), (qmxmath::Vec3{-55.0f, 0.0f, -125.0f}));
    EXPECT_EQ(At(3).x, 180.0f) << "outside the pile";
    Frame(puzzle_scene::kAway);
    EXPECT_EQ(Completions(), 0);
}

// The records outlive the scene: leaving it, they let go of its objects and start over.
TEST_F(PileOffKeyTest, LeavingLetsGoOfTheScenesObjects) {
    AddPile();
    Start();
    Drag({-250.0f, -120.0f}, {-270.0f, -120.0f});
    ASSERT_NE(scene.FloatingItems[36].Impulse, qmxmath::Vec3{});
    scene.UnLoad(1);
    for (const SPushedItem& item : scene.FloatingItems) {
        EXPECT_EQ(item.Model, nullptr);
        EXPECT_EQ(item.HitMesh, nullptr);
        EXPECT_EQ(item.Impulse, qmxmath::Vec3{});
        EXPECT_EQ(item.Position, qmxmath::Vec3{});
    }
}

}  // namespace pile_off_key_test
