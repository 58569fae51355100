#pragma once
// The harbour master's house played the player's way, for a chapter script that passes by: in
// from the houses on the hill behind the quay, the clock's gear picked up under the window,
// at the clock taken from the panel's strip and set on its empty axle, the gears turned 2, 3, 1,
// 1, 2, 3; both charts' sectors swapped home, the parchment's pieces carried to their places,
// the books sorted and the compass rose's pieces swapped home, each behind its way out of the
// room, and back out to the wharf. What to click in each puzzle is read off the scene as the
// player reads it, where the scene shows it.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/Level_12_MG17.h"
#include "Levels/Level_27_MG1.h"
#include "Levels/Level_28_MG1.h"
#include "Levels/Level_32_MG2.h"
#include "Levels/Level_33_MG2.h"
#include "Levels/Level_36_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlaceWalk.h"
#include "PlayerScript.h"

namespace e2e {

class CWalkTheHarbourMasterHouse : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool gearTaken = false;      // the gear seen on the cursor
        bool gearFading = false;     // the middle gear seen half faded in
        bool crossTurning = false;   // a cross seen mid-turn
        bool sectorTurning = false;  // a chart's sector seen mid-turn
        bool pieceCarried = false;   // a parchment piece seen lifted on the pointer
        bool bookOnArc = false;      // a book seen between two places
        bool ringTurning = false;    // a rose piece seen mid-turn
        bool houseDone = false;
    };

    CWalkTheHarbourMasterHouse() : CPlaceWalk(kHouse, "the harbour master's house") {
        Level(L"TPO_harbour_master_house", kHouse);
        Add(kFindGear, L"");
        Level(L"TPO_hm_clock", L"Back_27_MG1.xml");
        Add(kTakeGear, L"");
        Add(kSetGear, L"");
        Add(kPlay, L"");
        BackIn(kHouse);
        Level(L"TPO_hm_chart_west", L"Back_32_MG2.xml");
        Add(kPlay, L"");
        BackIn(kHouse);
        Level(L"TPO_hm_chart_east", L"Back_33_MG2.xml");
        Add(kPlay, L"");
        BackIn(kHouse);
        Level(L"TPO_hm_parchment", L"Back_12_MG17.xml");
        Add(kPlay, L"");
        BackIn(kHouse);
        Level(L"TPO_hm_books", L"Back_28_MG1.xml");
        Add(kPlay, L"");
        BackIn(kHouse);
        Level(L"TPO_hm_compass", L"Back_36_MG.xml");
        Add(kPlay, L"");
        BackIn(kHouse);
        Add(kCheckDone, L"");
        Level(L"TPO_hm_exit", L"Back_Wharf.xml");
    }

    SSeen seen;

private:
    enum EHouseStep : int { kFindGear = kPlaceSteps, kTakeGear, kSetGear, kPlay };
    struct SPointClick {
        SDesignPoint at;
        int turns;
    };
    inline static const std::wstring kHouse = L"Back_HarbourMasterHouse.xml";
    inline static const std::wstring kGear = L"B27ZamokPart";
    static constexpr float kPi = std::numbers::pi_v<float>;
    // The charts are drawn round the first point, the rose round the second; a chart's slots
    // are clicked this far out.
    static constexpr SDesignPoint kChartCentre{640.0f, 482.0f};
    static constexpr float kChartSlotRadius = 158.0f;
    static constexpr SDesignPoint kRoseCentre{640.0f, 436.0f};

    template <class TLevel>
    static TLevel* Current() {
        return dynamic_cast<TLevel*>(Logic->Episod->GetCurrentBack());
    }
    static SDesignPoint OnScreen(const qmxmath::Vec3& at) { return {at.x + 640.0f, 480.0f - at.z}; }
    static const SPanelItem* StripGear() {
        for (int i = 0; i < GamePanel->GetInventoryCount(); ++i)
            if (GamePanel->GetInventoryItem(i).name == kGear)
                return &GamePanel->GetInventoryItem(i);
        return nullptr;
    }

    void CheckDone() override { seen.houseDone = CurrentUser.LogicSaveInfo.IsEndDone(kHouse); }

    void PlaceStep(const SStep& step, CClicker& clicker, const char*& failure) override {
        const int turn = StepTurn();
        if (step.kind == kFindGear) {
            // The gear under the window; its pop-up takes a click once open, then the gear
            // flies to the strip.
            if (turn == 1)
                ClickMesh(clicker, Logic->Episod->GetCurrentBack(), L"T_hm_gear");
            if (turn == 60)
                clicker.ClickHere();
            if (turn == 120) {
                if (StripGear() == nullptr)
                    failure = "the clock's gear never reached the panel's strip";
                Next();
            }
            return;
        }
        if (step.kind == kTakeGear) {
            // At the clock, the gear taken from the strip onto the cursor.
            if (turn == 1) {
                if (const SPanelItem* gear = StripGear())
                    CScript::MoveToCentred(gear->slot.x, -470.0f);
            }
            if (turn == 60)
                if (const SPanelItem* gear = StripGear()) {
                    CScript::MoveToCentred(gear->slot.x,
                                           gear->slot.z + GamePanel->GetSlidePosition());
                    clicker.ClickHere();
                }
            if (turn == 70) {
                seen.gearTaken = GamePanel->GetCursorItemName() == kGear;
                if (!seen.gearTaken)
                    failure = "the clock's gear was never taken from the strip";
                Next();
            }
            return;
        }
        if (step.kind == kSetGear) {
            if (turn == 1)
                ClickAt(clicker, {640.0f, 425.0f});
            const CLevel_27_MG1* lock = Current<CLevel_27_MG1>();
            if (lock != nullptr && lock->IsActive() != 0)
                Next();
            else if (turn == 300)
                failure = "the clock's lock never took its gear";
            return;
        }
        if (turn == 1)
            Plan();
        if (mWait > 0) {
            --mWait;
            return;
        }
        if (mClick < mClicks.size()) {
            ClickAt(clicker, mClicks[mClick].at);
            mWait = mClicks[mClick].turns;
            ++mClick;
            return;
        }
        Next();
    }

    // The clicks of the puzzle on screen, worked out from what it shows.
    void Plan() {
        mClicks.clear();
        mClick = 0;
        // The parchment starts a moment after the entry.
        mWait = 30;
        if (Current<CLevel_27_MG1>() != nullptr) {
            for (const int gear : {2, 3, 1, 1, 2, 3})
                mClicks.push_back({{640.0f, 425.0f + 178.0f * static_cast<float>(gear - 2)}, 40});
        } else if (Current<CLevel_32_MG2>() != nullptr || Current<CLevel_33_MG2>() != nullptr) {
            PlanChart();
        } else if (const auto* parchment = Current<CLevel_12_MG17>()) {
            PlanParchment(*parchment);
        } else if (const auto* books = Current<CLevel_28_MG1>()) {
            PlanBooks(*books);
        } else if (const auto* rose = Current<CLevel_36_MG>()) {
            PlanRose(*rose);
        }
    }
    // The nine swaps that undo the chart's start, a click on each slot's middle.
    void PlanChart() {
        static constexpr int kSwaps[9][2] = {{16, 7}, {4, 15}, {12, 17}, {10, 13}, {8, 11},
                                             {6, 1},  {14, 3}, {2, 5},   {0, 9}};
        for (const auto& swap : kSwaps)
            for (int k = 0; k < 2; ++k) {
                const float a = (20.0f * static_cast<float>(swap[k]) + 10.0f) * kPi / 180.0f;
                mClicks.push_back({{kChartCentre.x + kChartSlotRadius * std::sin(a),
                                    kChartCentre.y - kChartSlotRadius * std::cos(a)},
                                   k == 0 ? 6 : 30});
            }
    }
    // The pieces from the top of the heap down, each taken at its middle and laid home.
    void PlanParchment(const CLevel_12_MG17& parchment) {
        for (int i = CLevel_12_MG17::kPieces - 1; i >= 0; --i) {
            const SJigsawPiece& piece = parchment.Piece(parchment.DrawOrder()[i] + 1);
            if (piece.state != 1)
                continue;
            mClicks.push_back({OnScreen(piece.Position()), 8});
            mClicks.push_back({OnScreen(piece.home), 8});
        }
    }
    // Each place filled by its own book in turn: the book, then the one standing there.
    void PlanBooks(const CLevel_28_MG1& books) {
        std::vector<qmxmath::Vec3> at;
        for (int n = 1; n <= CLevel_28_MG1::kBooks; ++n)
            at.push_back(books.Book(n).Position());
        for (int place = 1; place <= CLevel_28_MG1::kBooks; ++place) {
            const qmxmath::Vec3 home = books.Book(place).home;
            for (int n = 1; n <= CLevel_28_MG1::kBooks; ++n)
                if (n != place && at[n - 1] == home) {
                    mClicks.push_back({OnScreen(at[place - 1]), 6});
                    mClicks.push_back({OnScreen(home), 95});
                    at[n - 1] = at[place - 1];
                    at[place - 1] = home;
                }
        }
    }
    // Each ring's slots filled by their own pieces in turn.
    void PlanRose(const CLevel_36_MG& rose) {
        for (const int ring : {CLevel_36_MG::kOuter, CLevel_36_MG::kMiddle, CLevel_36_MG::kInner}) {
            const int n = CLevel_36_MG::RingSize(ring);
            std::vector<float> slot;
            for (int k = 0; k < n; ++k)
                slot.push_back(rose.Piece(ring, k).slotAngle);
            for (int k = 0; k < n; ++k) {
                const float home = rose.Piece(ring, k).homeAngle;
                for (int j = 0; j < n; ++j)
                    if (j != k && slot[j] == home) {
                        mClicks.push_back({RingPoint(ring, slot[k]), 6});
                        mClicks.push_back({RingPoint(ring, home), 40});
                        slot[j] = slot[k];
                        slot[k] = home;
                    }
            }
        }
    }
    // The middle of a rose's slot: slot angles count counter-clockwise from straight up.
    static SDesignPoint RingPoint(int ring, float slotAngle) {
        static constexpr float kRadius[] = {0.0f, 0.27f * 300.0f, 0.56f * 300.0f, 0.84f * 300.0f};
        const float a = slotAngle + kPi / static_cast<float>(CLevel_36_MG::RingSize(ring));
        return {kRoseCentre.x - kRadius[ring] * std::sin(a),
                kRoseCentre.y - kRadius[ring] * std::cos(a)};
    }

    void Watch() override {
        if (const auto* lock = Current<CLevel_27_MG1>()) {
            seen.gearFading = seen.gearFading ||
                              (lock->Fade() > 0.0f && lock->Fade() < 1.0f && lock->IsWon() == 0);
            seen.crossTurning =
                seen.crossTurning || (lock->TurningCross() >= 0 && lock->Progress() > 0.0f);
        }
        for (const CSectorCircle* circle : {&CLevel_32_MG2::Circle, &CLevel_33_MG2::Circle})
            if (circle->Exists() &&
                (Current<CLevel_32_MG2>() != nullptr || Current<CLevel_33_MG2>() != nullptr))
                for (int s = 0; s < CSectorCircle::kSectors; ++s)
                    seen.sectorTurning = seen.sectorTurning || circle->At(s)->IsTurning();
        if (const auto* parchment = Current<CLevel_12_MG17>())
            seen.pieceCarried =
                seen.pieceCarried || (parchment->Carried() >= 0 &&
                                      parchment->Piece(parchment->Carried() + 1).lift > 0.0f);
        if (const auto* books = Current<CLevel_28_MG1>())
            for (int n = 1; n <= CLevel_28_MG1::kBooks; ++n)
                seen.bookOnArc = seen.bookOnArc || books->Book(n).moving != 0;
        if (const auto* rose = Current<CLevel_36_MG>())
            for (const int ring :
                 {CLevel_36_MG::kOuter, CLevel_36_MG::kMiddle, CLevel_36_MG::kInner})
                for (int k = 0; k < CLevel_36_MG::RingSize(ring); ++k)
                    seen.ringTurning = seen.ringTurning || rose->Piece(ring, k).IsTurning();
    }

    std::vector<SPointClick> mClicks;
    size_t mClick = 0;
    int mWait = 0;
};

}  // namespace e2e
