#pragma once
// The demo's sea cave played by the player's clicks through the episode: its scenes (the cave,
// the skull ring, the column hall and the mirror grotto, all levels), loaded beside the
// chapter's, and the player's way through them: down the wharf's steps, each puzzle solved by
// clicks where the scene shows its parts, and the way back up.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "ChandleryHarness.h"
#include "DemoChapterHarness.h"
#include "Levels/Level_24_MG15.h"
#include "Levels/Level_25.h"
#include "Levels/Level_26_MG2.h"
#include "qmxcore/Format.h"
#include "qmxgame/TriangleObject3D.h"

namespace sea_cave {

using demo_chapter::SPoint;

const std::wstring kCave = L"Back_SeaCave.xml";
const std::wstring kSkullRing = L"Back_24_MG15.xml";
const std::wstring kColumnHall = L"Back_25.xml";
const std::wstring kMirrorGrotto = L"Back_26_MG2.xml";

// The wharf's steps; in the cave its way up and the ways to its puzzles.
constexpr SPoint kSeaSteps{800.0f, 674.0f};
constexpr SPoint kCaveExit{178.0f, 380.0f};
constexpr SPoint kSkullsWay{360.0f, 390.0f};
constexpr SPoint kColumnsWay{660.0f, 350.0f};
constexpr SPoint kMirrorsWay{990.0f, 410.0f};
// The puzzles' ways back to the cave.
constexpr SPoint kRingExit{166.0f, 440.0f};
constexpr SPoint kHallExit{164.0f, 440.0f};

// A level's scene point where the player sees it.
inline SPoint OnScreen(const qmxmath::Vec3& at) {
    return {at.x + 640.0f, 480.0f - at.z};
}

using TSkullSlots = std::array<int, CLevel_24_MG15::kSkulls>;

// The shortest run of swaps (lifted slot, partner slot) to the solved slot table, where slot
// s holds record (s + 4) mod 10.
inline std::vector<std::pair<int, int>> SkullSwaps(const TSkullSlots& start) {
    TSkullSlots goal;
    for (int s = 0; s < CLevel_24_MG15::kSkulls; ++s)
        goal[s] = (s + 4) % 10;
    std::map<TSkullSlots, std::pair<TSkullSlots, std::pair<int, int>>> from;
    std::queue<TSkullSlots> open;
    from[start] = {start, {-1, -1}};
    open.push(start);
    while (!open.empty() && from.count(goal) == 0) {
        const TSkullSlots table = open.front();
        open.pop();
        for (int e = 0; e < CLevel_24_MG15::kSkulls; ++e) {
            TSkullSlots next = table;
            std::swap(next[e], next[(e + 4) % 10]);
            if (from.emplace(next, std::make_pair(table, std::make_pair(e, (e + 4) % 10))).second)
                open.push(next);
        }
    }
    std::vector<std::pair<int, int>> swaps;
    for (TSkullSlots at = goal; at != start; at = from[at].first)
        swaps.insert(swaps.begin(), from[at].second);
    return swaps;
}

struct SCaveScenes {
    explicit SCaveScenes(qmxgame::CGameCore* core)
        : cave(core), skulls(core), columns(core), mirrors(core) {}
    CBaseLevel cave;
    CLevel_24_MG15 skulls;
    CLevel_25 columns;
    CLevel_26_MG2 mirrors;
};

// The chapter's four levels, the customs house, the shop and the cave.
struct SChapterWithHouseShopAndCave : chandlery::SChapterWithHouseAndShop, SCaveScenes {
    explicit SChapterWithHouseShopAndCave(qmxgame::CGameCore* core)
        : SChapterWithHouseAndShop(core), SCaveScenes(core) {}
};

// TBase may be another walk of the chapter's, whose scenes TScenes holds too.
template <class TScenes, class TBase = demo_chapter::ByClicksTest<TScenes>>
class CaveWalkTest : public TBase {
protected:
    using Base = TBase;

    // The cave's scenes loaded after the chapter's levels, which are listed first.
    void AddCave() {
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&this->cave, kCave},
                                                       {&this->skulls, kSkullRing},
                                                       {&this->columns, kColumnHall},
                                                       {&this->mirrors, kMirrorGrotto}}));
        for (CBaseLevel* level :
             {&this->cave, static_cast<CBaseLevel*>(&this->skulls),
              static_cast<CBaseLevel*>(&this->columns), static_cast<CBaseLevel*>(&this->mirrors)})
            Levels.push_back(level);
    }

    void IntoTheSkullRing() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kSkullsWay, this->skulls));
        EXPECT_EQ(this->skulls.IsActive(), 1);
    }
    void IntoTheColumnHall() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kColumnsWay, this->columns));
        // The story starts the game a moment after the board is set up.
        for (int frame = 0; frame < 40 && this->columns.IsEnabled(0) == 0; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->columns.IsEnabled(0), 1);
    }
    void IntoTheMirrorGrotto() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kMirrorsWay, this->mirrors));
        EXPECT_EQ(this->mirrors.IsActive(), 1);
    }

    // Each swap a search finds: the lifted skull, then its partner, each move waited out.
    void SwapTheSkullsHome() {
        TSkullSlots table;
        for (int s = 0; s < CLevel_24_MG15::kSkulls; ++s)
            table[s] = this->skulls.Slot(s);
        const auto place = [&](int slot) {
            return OnScreen(this->skulls.Skull((slot + 4) % 10 + 1).home);
        };
        for (const auto& [e, c] : SkullSwaps(table)) {
            this->HoverClick(place(e));
            this->WaitFrames(24);
            this->HoverClick(place(c));
            this->WaitFrames(24);
        }
        EXPECT_EQ(this->skulls.IsActive(), 0);
        for (int n = 1; n <= CLevel_24_MG15::kSkulls; ++n)
            EXPECT_EQ(this->skulls.Skull(n).Position(), this->skulls.Skull(n).home) << n;
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->cave));
    }

    // Section (column, section) clicked until it faces home, each quarter turn waited out.
    void TurnHome(int column, int section) {
        const qmxgame::CTriangleObject3D* mesh =
            this->columns.GetTMesh(qmxcore::FormatWide(L"TM_ST%d_Sec_%d", column, section));
        ASSERT_NE(mesh, nullptr);
        const int index = 4 * (column - 1) + (section - 1);
        for (int n = 0; n < 4 && this->columns.Section(index).current != 0; ++n) {
            this->HoverClick(OnScreen(mesh->GetPosition3D()));
            this->WaitFrames(10);
        }
        EXPECT_EQ(this->columns.Section(index).current, 0) << column << "/" << section;
    }
    void TurnColumnHome(int column) {
        for (int section = 1; section <= 4; ++section)
            ASSERT_NO_FATAL_FAILURE(TurnHome(column, section));
    }

    // Each mirror clicked back into its win state; the light then finds the crystal.
    void TurnTheMirrors() {
        for (CLevel_26_MG2::CMirror* mirror : this->mirrors.Mirrors()) {
            ASSERT_NE(mirror->HitMesh(), nullptr);
            for (int n = 0; n < 4 && mirror->State() != mirror->WinState(); ++n)
                this->HoverClick(OnScreen(mirror->HitMesh()->GetPosition3D()));
            EXPECT_EQ(mirror->State(), mirror->WinState());
        }
        for (int frame = 0; frame < 200 && CLevel_26_MG2::Won == 0; ++frame)
            this->WaitFrames(1);
        EXPECT_EQ(CLevel_26_MG2::Won, 1);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->cave));
    }
};

}  // namespace sea_cave
