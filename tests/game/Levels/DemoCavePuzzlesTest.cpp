// The sea cave's three puzzle scenes as the demo ships them: each read from Data into its
// class with the mirrors' data file, entered, every part the class binds found, and played to
// its end by clicks on the scene points of its click meshes (a cursor without a camera: the
// scene point (x, z) is the 2D point (x, -z)).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "DemoSceneFixture.h"
#include "Levels/Level_24_MG15.h"
#include "Levels/Level_25.h"
#include "Levels/Level_26_MG2.h"
#include "Player/SUserInfo.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "qmxgame/TriangleObject3D.h"

namespace demo_cave_puzzles_test {

using TCaveSlots = std::array<int, 10>;

// The shortest run of swaps (lifted slot, partner slot) to the solved slot table.
std::vector<std::pair<int, int>> SearchCaveSwaps(const TCaveSlots& start) {
    TCaveSlots goal;
    for (int s = 0; s < 10; ++s)
        goal[s] = (s + 4) % 10;
    std::map<TCaveSlots, std::pair<TCaveSlots, std::pair<int, int>>> from;
    std::queue<TCaveSlots> open;
    from[start] = {start, {-1, -1}};
    open.push(start);
    while (!open.empty() && from.count(goal) == 0) {
        const TCaveSlots table = open.front();
        open.pop();
        for (int e = 0; e < 10; ++e) {
            TCaveSlots next = table;
            std::swap(next[e], next[(e + 4) % 10]);
            if (from.emplace(next, std::make_pair(table, std::make_pair(e, (e + 4) % 10))).second)
                open.push(next);
        }
    }
    std::vector<std::pair<int, int>> swaps;
    for (TCaveSlots at = goal; at != start; at = from[at].first)
        swaps.insert(swaps.begin(), from[at].second);
    return swaps;
}

class DemoCavePuzzles : public demo_scene::DemoSceneTest {};

TEST_F(DemoCavePuzzles, TheSkullsAreSwappedHome) {
    qmxcore::SeedRandom(15);
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B24MG15IsActiveNow", 1);
    CLevel_24_MG15 skulls(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(skulls, L"Data\\Level\\Back_24_MG15.xml"));
    for (int n = 1; n <= CLevel_24_MG15::kSkulls; ++n) {
        const CLevel_24_MG15::SSkull& skull = skulls.Skull(n);
        EXPECT_TRUE(skull.glow && skull.stone && skull.mesh && skull.effect) << "skull " << n;
    }
    // Slot s stands on place (s + 4) mod 10, the home of skull (s + 4) mod 10 + 1.
    auto place = [&](int slot) { return skulls.Skull((slot + 4) % 10 + 1).home; };
    std::array<int, 10> table;
    for (int s = 0; s < 10; ++s)
        table[s] = skulls.Slot(s);
    for (const auto& [e, c] : SearchCaveSwaps(table)) {
        Click(skulls, place(e));
        Wait(skulls, 1.2f);
        Click(skulls, place(c));
        Wait(skulls, 1.2f);
    }
    EXPECT_EQ(skulls.IsActive(), 0);
    for (int n = 1; n <= CLevel_24_MG15::kSkulls; ++n)
        EXPECT_EQ(skulls.Skull(n).Position(), skulls.Skull(n).home) << "skull " << n;
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B24_MG15"});
}

// At 60 frames a second the pause after a swap reaches its limit in the very frame the two
// skulls would land, a rounding short of their places: the pause lasts until they have landed,
// so the winning swap still wins.
TEST_F(DemoCavePuzzles, TheSkullsAreSwappedHomeAtSixtyFramesASecond) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B24MG15IsActiveNow", 1);
    CLevel_24_MG15 skulls(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(skulls, L"Data\\Level\\Back_24_MG15.xml"));
    auto place = [&](int slot) { return skulls.Skull((slot + 4) % 10 + 1).home; };
    const float dt = 1.0f / 60.0f;
    auto click = [&](const qmxmath::Vec3& at, int wait) {
        Frame(skulls, at, 'd', dt);
        Frame(skulls, at, 'u', dt);
        for (int n = 0; n < wait; ++n)
            Frame(skulls, demo_scene::kAway, '-', dt);
    };
    std::array<int, 10> table;
    for (int s = 0; s < 10; ++s)
        table[s] = skulls.Slot(s);
    for (const auto& [e, c] : SearchCaveSwaps(table)) {
        click(place(e), 15);
        click(place(c), 75);
    }
    for (int n = 1; n <= CLevel_24_MG15::kSkulls; ++n)
        EXPECT_EQ(skulls.Skull(n).Position(), skulls.Skull(n).home) << "skull " << n;
    EXPECT_EQ(skulls.IsActive(), 0);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B24_MG15"});
}

TEST_F(DemoCavePuzzles, EveryColumnIsTurnedHome) {
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B25_MG_not_complite", 1);
    CLevel_25 columns(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(columns, L"Data\\Level\\Back_25.xml"));
    for (int index = 0; index < CLevel_25::kSections; ++index)
        for (int f = 0; f < CLevel_25::kFrames; ++f)
            EXPECT_NE(columns.Section(index).models[f], nullptr) << index << " frame " << f;
    columns.OnAction(L"B25_MG_start_game", 0);
    for (int column = 1; column <= 4; ++column)
        for (int section = 1; section <= 4; ++section) {
            qmxgame::CTriangleObject3D* mesh =
                columns.GetTMesh(qmxcore::FormatWide(L"TM_ST%d_Sec_%d", column, section));
            ASSERT_NE(mesh, nullptr);
            const int index = 4 * (column - 1) + (section - 1);
            for (int n = 0; n < 4 && columns.Section(index).current != 0; ++n) {
                Click(columns, mesh->GetPosition3D());
                Wait(columns, 0.4f);
            }
            EXPECT_EQ(columns.Section(index).current, 0);
        }
    for (int index = 0; index < CLevel_25::kSections; ++index)
        EXPECT_EQ(columns.IsEnabled(index), 0) << "every column set";
}

TEST_F(DemoCavePuzzles, TheMirrorsWinStatesCarryTheRayToTheCrystal) {
    CLevel_26_MG2 mirrors(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(mirrors, L"Data\\Level\\Back_26_MG2.xml"));
    ASSERT_EQ(mirrors.Mirrors().size(), 3u);
    EXPECT_NE(CLevel_26_MG2::RayModel, nullptr);
    EXPECT_NE(mirrors.Crystal().HitMesh(), nullptr);
    for (CLevel_26_MG2::CMirror* mirror : mirrors.Mirrors()) {
        EXPECT_NE(mirror->HitMesh(), nullptr);
        EXPECT_NE(mirror->State(), mirror->WinState());
    }
    // The start states carry the light nowhere.
    Wait(mirrors, 8.0f);
    EXPECT_EQ(mirrors.Crystal().IsLit(), 0);
    // Each mirror clicked back into its win state.
    for (CLevel_26_MG2::CMirror* mirror : mirrors.Mirrors())
        while (mirror->State() != mirror->WinState())
            Click(mirrors, mirror->HitMesh()->GetPosition3D());
    float seconds = 0.0f;
    while (CLevel_26_MG2::Won == 0 && seconds < 10.0f) {
        Wait(mirrors, 0.1f);
        seconds += 0.1f;
    }
    EXPECT_EQ(CLevel_26_MG2::Won, 1);
    EXPECT_GT(seconds, 2.0f) << "the light crosses the grotto in a few seconds";
    EXPECT_LT(seconds, 8.0f);
}

}  // namespace demo_cave_puzzles_test
