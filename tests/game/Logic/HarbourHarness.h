#pragma once
// The demo's harbour master's house played by the player's clicks through the episode: its
// scenes (the house, the two charts, the parchment, the bookshelf, the compass rose and the
// clock lock, all levels), loaded beside the chapter's, and the player's way through them: in
// from the houses on the hill behind the quay, the clock's gear picked up and set on its
// axle, each puzzle solved by clicks where the scene shows its parts, and the way back out.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "DemoChapterHarness.h"
#include "Levels/Level_12_MG17.h"
#include "Levels/Level_27_MG1.h"
#include "Levels/Level_28_MG1.h"
#include "Levels/Level_32_MG2.h"
#include "Levels/Level_33_MG2.h"
#include "Levels/Level_36_MG.h"
#include "qmxcore/WideText.h"

namespace harbour {

using demo_chapter::SPoint;

const std::wstring kHouse = L"Back_HarbourMasterHouse.xml";
const std::wstring kWestChart = L"Back_32_MG2.xml";
const std::wstring kEastChart = L"Back_33_MG2.xml";
const std::wstring kParchment = L"Back_12_MG17.xml";
const std::wstring kBooks = L"Back_28_MG1.xml";
const std::wstring kCompass = L"Back_36_MG.xml";
const std::wstring kClock = L"Back_27_MG1.xml";

// The house on the hill behind the wharf's quay; in the house its door out, the ways to its
// puzzles and the clock's gear under the window.
constexpr SPoint kHouseDoor{540.0f, 318.0f};
constexpr SPoint kHouseExit{166.0f, 620.0f};
constexpr SPoint kWestChartWay{260.0f, 220.0f};
constexpr SPoint kEastChartWay{1020.0f, 220.0f};
constexpr SPoint kParchmentWay{520.0f, 620.0f};
constexpr SPoint kBooksWay{270.0f, 480.0f};
constexpr SPoint kCompassWay{780.0f, 660.0f};
constexpr SPoint kClockWay{1056.0f, 508.0f};
constexpr SPoint kGear{640.0f, 322.0f};
// The puzzles' ways back to the house; the clock's empty axle.
constexpr SPoint kPuzzleExit{154.0f, 440.0f};
constexpr SPoint kAxle{640.0f, 425.0f};

// The charts are drawn round the first design point, the rose round the second; a chart's
// slots are clicked this far out.
constexpr SPoint kChartCentre{640.0f, 482.0f};
constexpr float kChartSlotRadius = 158.0f;
constexpr SPoint kRoseCentre{640.0f, 436.0f};
constexpr float kPi = std::numbers::pi_v<float>;

// A level's scene point where the player sees it.
inline SPoint OnScreen(const qmxmath::Vec3& at) {
    return {at.x + 640.0f, 480.0f - at.z};
}

// The middle of a chart's slot: slot s spans 20 s to 20 (s + 1) degrees clockwise from
// straight up.
inline SPoint SectorSlotPoint(int slot) {
    const float a = (20.0f * static_cast<float>(slot) + 10.0f) * kPi / 180.0f;
    return {kChartCentre.x + kChartSlotRadius * std::sin(a),
            kChartCentre.y - kChartSlotRadius * std::cos(a)};
}

// The middle of a rose's slot: a ring's slot angle counts counter-clockwise from straight up,
// and a piece spans one step from it.
inline SPoint RingSlotPoint(int ring, float slotAngle) {
    static constexpr float kRadius[] = {0.0f, 0.27f * 300.0f, 0.56f * 300.0f, 0.84f * 300.0f};
    const float a = slotAngle + kPi / static_cast<float>(CLevel_36_MG::RingSize(ring));
    return {kRoseCentre.x - kRadius[ring] * std::sin(a),
            kRoseCentre.y - kRadius[ring] * std::cos(a)};
}

struct SHarbourScenes {
    explicit SHarbourScenes(qmxgame::CGameCore* core)
        : hmHouse(core),
          hmWestChart(core),
          hmEastChart(core),
          hmParchment(core),
          hmBooks(core),
          hmCompass(core),
          hmClock(core) {}
    CBaseLevel hmHouse;
    CLevel_32_MG2 hmWestChart;
    CLevel_33_MG2 hmEastChart;
    CLevel_12_MG17 hmParchment;
    CLevel_28_MG1 hmBooks;
    CLevel_36_MG hmCompass;
    CLevel_27_MG1 hmClock;
};

// TBase may be another walk of the chapter's, whose scenes TScenes holds too.
template <class TScenes, class TBase = demo_chapter::ByClicksTest<TScenes>>
class HarbourWalkTest : public TBase {
protected:
    // The house's scenes loaded after the chapter's levels, which are listed first.
    void AddHarbourHouse() {
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&this->hmHouse, kHouse},
                                                       {&this->hmWestChart, kWestChart},
                                                       {&this->hmEastChart, kEastChart},
                                                       {&this->hmParchment, kParchment},
                                                       {&this->hmBooks, kBooks},
                                                       {&this->hmCompass, kCompass},
                                                       {&this->hmClock, kClock}}));
        for (CBaseLevel* level :
             {&this->hmHouse, static_cast<CBaseLevel*>(&this->hmWestChart),
              static_cast<CBaseLevel*>(&this->hmEastChart),
              static_cast<CBaseLevel*>(&this->hmParchment),
              static_cast<CBaseLevel*>(&this->hmBooks), static_cast<CBaseLevel*>(&this->hmCompass),
              static_cast<CBaseLevel*>(&this->hmClock)})
            Levels.push_back(level);
    }

    void BackInTheHouse() { ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->hmHouse)); }

    // The gear under the window, taken from its pop-up.
    void PickUpTheGear() {
        this->Settle(this->hmHouse);
        this->Frames(kGear, true, 1);
        ASSERT_EQ(this->Store().GetSimpleState(L"find", L"B27ZamokPart"), 3);
        this->panel.menuAnswer = -1;
        this->Frames(kGear, false, 1);
        this->panel.menuAnswer = -2;
        this->Settle(this->hmHouse);
        EXPECT_EQ(this->Store().GetSimpleState(L"push", L"B27ZamokPart"), 1);
    }
    // In the clock the gear from the cursor on its axle: it fades in and the lock plays.
    void SetTheGear() {
        EXPECT_EQ(this->hmClock.IsActive(), 0) << "the lock waits for its gear";
        this->panel.cursorItem = L"B27ZamokPart";
        this->Frames(kAxle, true, 2);
        this->panel.cursorItem.clear();
        ASSERT_EQ(this->Store().GetSimpleState(L"push", L"B27ZamokPart"), 3);
        this->WaitFrames(1);
        EXPECT_GT(this->hmClock.Fade(), 0.0f);
        EXPECT_LT(this->hmClock.Fade(), 1.0f) << "the gear fades in over half a second";
        this->WaitFrames(12);
        EXPECT_EQ(this->hmClock.IsActive(), 1);
    }

    // The chart's nine start swaps undone, each turn waited out; returns the clicks made.
    int UndoTheChart(CSectorCircle& circle) {
        static constexpr int kSwaps[9][2] = {{16, 7}, {4, 15}, {12, 17}, {10, 13}, {8, 11},
                                             {6, 1},  {14, 3}, {2, 5},   {0, 9}};
        int clicks = 0;
        for (const auto& swap : kSwaps) {
            for (const int slot : swap) {
                EXPECT_EQ(circle.At(slot)->locked, 0) << slot;
                this->HoverClick(SectorSlotPoint(slot));
                ++clicks;
            }
            this->WaitFrames(9);
            EXPECT_EQ(circle.At(swap[0])->locked, 1) << swap[0];
            EXPECT_EQ(circle.At(swap[1])->locked, 1) << swap[1];
        }
        return clicks;
    }

    void IntoTheParchment() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kParchmentWay, this->hmParchment));
        // The story starts the parchment a moment after it is set up.
        for (int frame = 0; frame < 20 && this->hmParchment.IsActive() == 0; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->hmParchment.IsActive(), 1);
    }
    // The topmost loose piece taken at its middle and laid on its place, one after another.
    int LayTheParchment() {
        int laid = 0;
        for (int round = 0; round < CLevel_12_MG17::kPieces; ++round) {
            int top = -1;
            for (int i = 0; i < CLevel_12_MG17::kPieces; ++i) {
                const int index = this->hmParchment.DrawOrder()[i];
                if (this->hmParchment.Piece(index + 1).state == 1)
                    top = index;
            }
            if (top < 0)
                break;
            const SJigsawPiece& piece = this->hmParchment.Piece(top + 1);
            this->HoverClick(OnScreen(piece.Position()));
            EXPECT_EQ(this->hmParchment.Carried(), top);
            this->Frame(OnScreen(piece.home));
            this->Click(OnScreen(piece.home));
            EXPECT_EQ(piece.state, 5) << top + 1;
            ++laid;
        }
        return laid;
    }

    // Book m's place is where the scene put book m: each place filled by its own book in turn.
    int SortTheBooks() {
        int swaps = 0;
        for (int place = 1; place <= CLevel_28_MG1::kBooks; ++place) {
            const qmxmath::Vec3 home = this->hmBooks.Book(place).home;
            int standing = 0;
            for (int n = 1; n <= CLevel_28_MG1::kBooks; ++n)
                if (this->hmBooks.Book(n).Position() == home)
                    standing = n;
            if (standing == place)
                continue;
            this->HoverClick(OnScreen(this->hmBooks.Book(place).Position()));
            this->HoverClick(OnScreen(home));
            this->WaitFrames(32);
            EXPECT_EQ(this->hmBooks.Book(place).outOfPlace, 0) << place;
            ++swaps;
        }
        return swaps;
    }

    // Each ring's slots filled by their own pieces in turn.
    int TurnTheRoseHome() {
        int swaps = 0;
        for (const int ring : {CLevel_36_MG::kOuter, CLevel_36_MG::kMiddle, CLevel_36_MG::kInner})
            for (int k = 0; k < CLevel_36_MG::RingSize(ring); ++k) {
                const SRingPiece& own = this->hmCompass.Piece(ring, k);
                if (own.IsHome())
                    continue;
                int standing = -1;
                for (int j = 0; j < CLevel_36_MG::RingSize(ring); ++j)
                    if (this->hmCompass.Piece(ring, j).slotAngle == own.homeAngle)
                        standing = j;
                EXPECT_GE(standing, 0);
                this->HoverClick(RingSlotPoint(ring, own.slotAngle));
                this->HoverClick(RingSlotPoint(ring, own.homeAngle));
                this->WaitFrames(12);
                EXPECT_EQ(own.movable, 0) << ring << " " << k;
                ++swaps;
            }
        return swaps;
    }

    // Gears 2, 3, 1, 1, 2, 3, each turn waited out; no win before the last.
    void TurnTheGears() {
        const int order[] = {2, 3, 1, 1, 2, 3};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(this->hmClock.IsWon(), 0) << i;
            this->HoverClick({640.0f, 425.0f + 178.0f * static_cast<float>(order[i] - 2)});
            this->WaitFrames(12);
        }
        this->WaitFrames(1);
        EXPECT_EQ(this->hmClock.IsWon(), 1);
    }
};

}  // namespace harbour
