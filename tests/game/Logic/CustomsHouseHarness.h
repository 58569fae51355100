#pragma once
// The demo's customs house played by the player's clicks through the episode: its scenes
// (the house, three puzzle levels and three close-ups, with the region frame they take),
// loaded beside the chapter's, and the player's way through them: in by the warehouse's side
// door, each note read, each puzzle solved by clicks and the way back out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "DemoChapterHarness.h"
#include "Levels/Level_08_MG.h"
#include "Levels/Level_42MG1.h"
#include "Levels/Level_5.h"
#include "Logic/StoryLists.h"
#include "Regions/Region_30_2.h"
#include "Regions/Region_45_1.h"
#include "Regions/Region_55_2.h"
#include "qmxgame/GUIForm.h"

namespace customs_house {

using demo_chapter::SPoint;

const std::wstring kHouse = L"Back_CustomsHouse.xml";
const std::wstring kStones = L"Back_08_MG.xml";
const std::wstring kVine = L"Back_42MG1.xml";
const std::wstring kBells = L"Back_5.xml";
const std::wstring kStrongbox = L"Back_30_reg_2.xml";
const std::wstring kHarmonium = L"Back_45_reg_1.xml";
const std::wstring kSafe = L"Back_55_reg_2.xml";

// The warehouse's side door; in the house its way out, close-ups, doors and notes.
constexpr SPoint kSideDoor{176.0f, 388.0f};
constexpr SPoint kHouseExit{185.0f, 330.0f};
constexpr SPoint kStrongboxOpener{255.0f, 488.0f};
constexpr SPoint kHarmoniumOpener{495.0f, 459.0f};
constexpr SPoint kSafeOpener{1066.0f, 430.0f};
constexpr SPoint kStonesDoor{720.0f, 325.0f};
constexpr SPoint kVineDoor{880.0f, 325.0f};
constexpr SPoint kBellsDoor{320.0f, 310.0f};
constexpr SPoint kNotes[] = {{278.0f, 618.0f}, {568.0f, 598.0f}, {1088.0f, 608.0f},
                             {728.0f, 498.0f}, {908.0f, 498.0f}, {448.0f, 278.0f}};
// The puzzle levels' way back to the house.
constexpr SPoint kLevelExit{175.0f, 385.0f};
// A close-up's own design points are 50 higher while it is open.
inline SPoint StrongboxButton(int k) {
    return {460.0f + 120.0f * static_cast<float>(k - 1), 430.0f};
}
inline SPoint HarmoniumKey(int k) {
    return {432.0f + 70.0f * static_cast<float>(k - 1), 418.0f};
}
// Key n of the keypad: 1-9 the digits, 10 back, 11 the digit 0, 12 enter.
inline SPoint KeypadKey(int n) {
    const int row = n <= 9 ? (n - 1) / 3 : 3;
    const int col = n <= 9 ? (n - 1) % 3 : n - 10;
    return {564.0f + 76.0f * static_cast<float>(col), 364.0f + 76.0f * static_cast<float>(row)};
}
inline SPoint Stone(int k) {
    return {320.0f + 128.0f * static_cast<float>((k - 1) % 6),
            380.0f + 150.0f * static_cast<float>((k - 1) / 6)};
}
constexpr SPoint kGrapes[] = {{520, 300}, {600, 300}, {680, 300}, {760, 300}, {560, 380},
                              {640, 380}, {720, 380}, {600, 460}, {680, 460}, {640, 540}};
inline SPoint Rope(int k) {
    return {400.0f + 130.0f * static_cast<float>(k - 1), 440.0f};
}

// The region frame first: the close-ups take their frame from it.
struct SHouseScenes {
    explicit SHouseScenes(qmxgame::CGameCore* core)
        : form(core, nullptr),
          house(core),
          stones(core),
          vine(core),
          bells(core),
          strongbox(core),
          harmonium(core),
          safe(core) {}
    qmxgame::CGUIForm form;
    CBaseLevel house;
    CLevel_08_MG stones;
    CLevel_42MG1 vine;
    CLevel_5 bells;
    CRegion_30_2 strongbox;
    CRegion_45_1 harmonium;
    CRegion_55_2 safe;
};

// The chapter's four levels and the house.
struct SChapterWithHouse : SHouseScenes, demo_chapter::SChapterLevels {
    explicit SChapterWithHouse(qmxgame::CGameCore* core)
        : SHouseScenes(core), SChapterLevels(core) {}
};

template <class TScenes>
class HouseWalkTest : public demo_chapter::ByClicksTest<TScenes> {
protected:
    using Base = demo_chapter::ByClicksTest<TScenes>;

    // The house's scenes loaded after the chapter's levels, which are listed first.
    void AddHouse() {
        ASSERT_GE(this->form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &this->form;
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&this->house, kHouse},
                                                       {&this->stones, kStones},
                                                       {&this->vine, kVine},
                                                       {&this->bells, kBells}}));
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Regions\\", {{&this->strongbox, kStrongbox},
                                                         {&this->harmonium, kHarmonium},
                                                         {&this->safe, kSafe}}));
        for (CBaseLevel* level :
             {&this->house, static_cast<CBaseLevel*>(&this->stones),
              static_cast<CBaseLevel*>(&this->vine), static_cast<CBaseLevel*>(&this->bells)})
            Levels.push_back(level);
        Regions = {&this->strongbox, &this->harmonium, &this->safe};
    }
    void TearDown() override {
        Base::TearDown();
        RegionForm = nullptr;
        Regions.clear();
    }

    // A close-up opened from the house, its growing over.
    void OpenCloseUp(SPoint opener, CBaseRegion& region) {
        this->Settle(this->house);
        this->HoverClick(opener);
        ASSERT_EQ(this->house.GetOpenRegion(), &region);
        this->WaitFrames(12);
    }
    // Frames until the open close-up has shrunk away.
    void WaitClosed() {
        for (int frame = 0; frame < 200 && this->house.GetOpenRegion() != nullptr; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->house.GetOpenRegion(), nullptr);
    }

    // From the warehouse into the house, every note read.
    void EnterAndReadNotes() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kSideDoor, this->house));
        for (const SPoint& note : kNotes) {
            this->Settle(this->house);
            this->HoverClick(note);
        }
        this->Settle(this->house);
    }
    // The strongbox: one wrong press, undone after half a second, then the order.
    void SolveStrongbox() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(kStrongboxOpener, this->strongbox));
        this->HoverClick(StrongboxButton(1));
        EXPECT_EQ(this->strongbox.Button(1).pressed, 1);
        EXPECT_EQ(this->strongbox.IsResetPending(), 1);
        this->WaitFrames(12);
        EXPECT_EQ(this->strongbox.Button(1).pressed, 0);
        for (int k : CRegion_30_2::kOrder)
            this->HoverClick(StrongboxButton(k));
        EXPECT_EQ(this->strongbox.IsActive(), 0);
        WaitClosed();
    }
    void SolveHarmonium() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(kHarmoniumOpener, this->harmonium));
        for (int k : CRegion_45_1::kOrder) {
            this->HoverClick(HarmoniumKey(k));
            this->WaitFrames(8);
        }
        WaitClosed();
    }
    void SolveSafe() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(kSafeOpener, this->safe));
        EXPECT_EQ(this->safe.ButtonsActive(), 1);
        EXPECT_EQ(this->safe.CodeKnown(), 1);
        for (int digit : CRegion_55_2::kCode)
            this->HoverClick(KeypadKey(digit == 0 ? 11 : digit));
        EXPECT_EQ(this->safe.TypedCount(), 6);
        this->HoverClick(KeypadKey(12));
        WaitClosed();
    }
    void SolveStones() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kStonesDoor, this->stones));
        EXPECT_EQ(this->stones.IsActive(), 1);
        EXPECT_EQ(this->stones.KnowsPattern(), 1);
        for (int k = 1; k <= CLevel_08_MG::kStones; ++k)
            if (CLevel_08_MG::kPattern[k - 1] == 1)
                this->HoverClick(Stone(k));
        EXPECT_EQ(this->stones.IsActive(), 0);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->house));
    }
    void SolveVine() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kVineDoor, this->vine));
        EXPECT_EQ(this->vine.IsActive(), 1);
        for (int k = 1; k <= CLevel_42MG1::kGrapes; ++k)
            if (CLevel_42MG1::kPushedIn[k - 1])
                this->HoverClick(kGrapes[k - 1]);
        EXPECT_EQ(this->vine.IsActive(), 0);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->house));
    }
    void SolveBells() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kBellsDoor, this->bells));
        EXPECT_EQ(this->bells.IsActive(), 1);
        for (int k : CLevel_5::kOrder) {
            this->HoverClick(Rope(k));
            this->WaitFrames(8);
        }
        EXPECT_EQ(this->bells.IsActive(), 0);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->house));
    }
};

}  // namespace customs_house
