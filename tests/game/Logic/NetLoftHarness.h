#pragma once
// The demo's net loft played by the player's clicks through the episode: its scenes (the loft,
// the tile floor, the magnet board, the marker rails and the memory table, all levels), loaded
// beside the chapter's, and the player's way through them: into the boathouse and up its
// ladder, each puzzle solved by clicks and drags where the scene shows its parts, and the way
// back down.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DemoChapterHarness.h"
#include "Levels/Level_10_MG.h"
#include "Levels/Level_14_MG.h"
#include "Levels/Level_24_MG11.h"
#include "Levels/Level_26_MG.h"
#include "qmxcore/Format.h"
#include "qmxgame/TriangleObject3D.h"

namespace net_loft {

using demo_chapter::SPoint;

const std::wstring kLoft = L"Back_NetLoft.xml";
const std::wstring kTileFloor = L"Back_10_MG.xml";
const std::wstring kMagnetBoard = L"Back_14_MG.xml";
const std::wstring kMarkerRails = L"Back_26_MG.xml";
const std::wstring kMemoryTable = L"Back_24_MG11.xml";

// The boathouse's ladder; in the loft its hatch down and the ways to its puzzles.
constexpr SPoint kLadder{440.0f, 190.0f};
constexpr SPoint kLoftExit{210.0f, 664.0f};
constexpr SPoint kTilesWay{230.0f, 490.0f};
constexpr SPoint kMagnetWay{490.0f, 490.0f};
constexpr SPoint kSlidersWay{780.0f, 490.0f};
constexpr SPoint kMemoryWay{1050.0f, 490.0f};
// Every puzzle's hatch back to the loft.
constexpr SPoint kPuzzleExit{190.0f, 428.0f};
// The crack the nail came out of, on the magnet board.
constexpr SPoint kCrack{480.0f, 190.0f};

// A level's scene point where the player sees it.
inline SPoint OnScreen(const qmxmath::Vec3& at) {
    return {at.x + 640.0f, 480.0f - at.z};
}

struct SLoftScenes {
    explicit SLoftScenes(qmxgame::CGameCore* core)
        : loft(core), floor(core), magnet(core), rails(core), table(core) {}
    CBaseLevel loft;
    CLevel_10_MG floor;
    CLevel_14_MG magnet;
    CLevel_26_MG rails;
    CLevel_24_MG11 table;
};

// TBase may be another walk of the chapter's, whose scenes TScenes holds too.
template <class TScenes, class TBase = demo_chapter::ByClicksTest<TScenes>>
class LoftWalkTest : public TBase {
protected:
    // The loft's scenes loaded after the chapter's levels, which are listed first.
    void AddLoft() {
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&this->loft, kLoft},
                                                       {&this->floor, kTileFloor},
                                                       {&this->magnet, kMagnetBoard},
                                                       {&this->rails, kMarkerRails},
                                                       {&this->table, kMemoryTable}}));
        for (CBaseLevel* level :
             {&this->loft, static_cast<CBaseLevel*>(&this->floor),
              static_cast<CBaseLevel*>(&this->magnet), static_cast<CBaseLevel*>(&this->rails),
              static_cast<CBaseLevel*>(&this->table)})
            Levels.push_back(level);
    }

    // From the wharf into the boathouse and up its ladder.
    void UpTheLadder() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(demo_chapter::kBoathousePortal, this->boathouse));
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kLadder, this->loft));
    }
    // Down the hatch to the boathouse and out of its door to the wharf.
    void DownToTheWharf() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kLoftExit, this->boathouse));
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(demo_chapter::kBoathouseDoor, this->wharf));
    }
    void IntoTheTileFloor() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kTilesWay, this->floor));
        // The story starts the board a moment after the level has set it up.
        for (int frame = 0; frame < 40 && this->floor.Board().state == 0; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->floor.Board().state, CLevel_10_MG::kRunning);
    }
    void IntoTheMagnetBoard() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kMagnetWay, this->magnet));
        for (int frame = 0; frame < 40 && this->magnet.Magnet().state == 0; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->magnet.Magnet().state, CLevel_14_MG::kPlaying);
    }
    void IntoTheMarkerRails() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kSlidersWay, this->rails));
        for (int frame = 0; frame < 40 && this->rails.State() == 0; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->rails.State(), CLevel_26_MG::kPlaying);
    }
    void IntoTheMemoryTable() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kMemoryWay, this->table));
        EXPECT_EQ(this->table.IsActive(), 1);
    }

    SPoint TileAt(int n) {
        const qmxgame::CTriangleObject3D* mesh =
            this->floor.GetTMesh(qmxcore::FormatWide(L"T_Paz_%.2d", n));
        EXPECT_NE(mesh, nullptr);
        return mesh != nullptr ? OnScreen(mesh->GetPosition3D()) : demo_chapter::kNowhere;
    }
    // Tile 2 first, of the wrong kind, then the path tile by tile.
    void LightThePath() {
        this->HoverClick(TileAt(2));
        EXPECT_TRUE(this->floor.Board().chain.empty());
        for (int n = 1; n <= CLevel_10_MG::kTiles; ++n)
            this->HoverClick(TileAt(n));
        EXPECT_EQ(this->floor.Board().chain.size(), 24u);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->loft));
        EXPECT_EQ(this->floor.Board().state, CLevel_10_MG::kSolved);
    }
    // The magnet taken, carried half way, then onto the nail.
    void CarryTheMagnet() {
        const CLevel_14_MG::SMagnet& magnet = this->magnet.Magnet();
        const SPoint from = OnScreen(magnet.mesh->GetPosition3D());
        const SPoint nail = OnScreen(magnet.nail.mesh->GetPosition3D());
        this->HoverClick(from);
        ASSERT_EQ(magnet.isCarried, 1);
        this->Frame({(from.x + nail.x) / 2.0f, (from.y + nail.y) / 2.0f});
        this->Frame(nail);
        EXPECT_EQ(magnet.nail.stuck, 1);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->loft));
        EXPECT_EQ(magnet.state, CLevel_14_MG::kDone);
    }
    // Markers 4, 3, 2, 1, 0 taken and drawn to their targets a few units a frame.
    void DragTheMarkers() {
        for (int i = CLevel_26_MG::kSliders - 1; i >= 0; --i) {
            const CLevel_26_MG::SSlider& slider = this->rails.Slider(i);
            const SPoint from = OnScreen(slider.mesh->GetPosition3D());
            const float by = slider.target - slider.Height();
            this->Frame(from);
            this->Frame(from, 'd');
            ASSERT_EQ(this->rails.Dragged(), i);
            const int steps = static_cast<int>(std::ceil(std::fabs(by) / 10.0f));
            for (int s = 1; s <= steps; ++s)
                this->Frame(
                    {from.x, from.y - by * static_cast<float>(s) / static_cast<float>(steps)});
            this->Frame({from.x, from.y - by}, 'u');
        }
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->loft));
        for (int i = 0; i < CLevel_26_MG::kSliders; ++i)
            EXPECT_NEAR(this->rails.Slider(i).Height(), this->rails.Slider(i).target, 0.01f) << i;
    }
    // A wrong pair first, then the twelve pairs, each pause waited out.
    void PickTile(int k) { this->HoverClick(OnScreen(this->table.Tile(k).mesh->GetPosition3D())); }
    void FindThePairs() {
        PickTile(0);
        this->WaitFrames(8);
        PickTile(13);
        this->WaitFrames(30);
        EXPECT_EQ(this->table.Tile(0).inPlay, 1);
        for (int k = 0; k < CLevel_24_MG11::kPairs; ++k) {
            PickTile(k);
            this->WaitFrames(8);
            PickTile(k + CLevel_24_MG11::kPairs);
            this->WaitFrames(20);
        }
        EXPECT_EQ(this->table.Found(), 24);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->loft));
    }
};

}  // namespace net_loft
