#pragma once
// The demo's ship chandler's shop played by the player's clicks through the episode: its
// scenes (the shop, the strip lock and the signal box as levels, the snake box and the
// whale's spine as close-ups, with the region frame they take), loaded beside the chapter's,
// and the player's way through them: in by the wharf's door, each puzzle solved by clicks and
// the way back out.
#include <gtest/gtest.h>

#include <string>

#include "CustomsHouseHarness.h"
#include "DemoChapterHarness.h"
#include "Levels/Level_35_MG1.h"
#include "Levels/Level_47_MG_2.h"
#include "Logic/StoryLists.h"
#include "Regions/Region_35_1.h"
#include "Regions/Region_37_1.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/StaticObject3D.h"

namespace chandlery {

using demo_chapter::SPoint;

const std::wstring kShop = L"Back_Chandlery.xml";
const std::wstring kStripLock = L"Back_35_MG1.xml";
const std::wstring kSignalBox = L"Back_47_MG_2.xml";
const std::wstring kSnakeBox = L"Back_35_reg_1.xml";
const std::wstring kSpine = L"Back_37_reg_1.xml";

// The wharf's door; in the shop its way out, close-ups and doors.
constexpr SPoint kShopDoor{516.0f, 435.0f};
constexpr SPoint kShopExit{175.0f, 385.0f};
constexpr SPoint kSnakeBoxOpener{250.0f, 530.0f};
constexpr SPoint kSpineOpener{500.0f, 548.0f};
constexpr SPoint kStripsDoor{755.0f, 335.0f};
constexpr SPoint kSignalDoor{955.0f, 335.0f};
// The puzzle levels' way back to the shop.
constexpr SPoint kLevelExit{175.0f, 385.0f};
// The strip lock's buttons in the class's order.
constexpr SPoint kStripButtons[] = {{370, 500}, {520, 500}, {720, 500}, {870, 500},
                                    {420, 600}, {570, 600}, {670, 600}, {820, 600}};
constexpr int kStripSolution[] = {1, 2, 2, 2, 3, 3, 3, 4, 6, 6, 8, 8};
inline SPoint WireEnd(int wire, int end) {
    return {300.0f + 70.0f * static_cast<float>(wire), end == 1 ? 298.0f : 402.0f};
}
// A close-up's model where the player sees it: its own design points are 50 higher while it
// is open.
inline SPoint OnCloseUp(const qmxgame::CBaseGeometryObject& model) {
    const qmxmath::Vec3 at = model.GetPosition3D();
    return {at.x + 640.0f, 480.0f - at.z - 50.0f};
}

// The region frame first: the close-ups take their frame from it.
struct SShopScenes {
    explicit SShopScenes(qmxgame::CGameCore* core)
        : shopForm(core, nullptr),
          shop(core),
          strips(core),
          wires(core),
          snakes(core),
          spine(core) {}
    qmxgame::CGUIForm shopForm;
    CBaseLevel shop;
    CLevel_35_MG1 strips;
    CLevel_47_MG_2 wires;
    CRegion_35_1 snakes;
    CRegion_37_1 spine;
};

// The chapter's four levels, the customs house and the shop.
struct SChapterWithHouseAndShop : customs_house::SChapterWithHouse, SShopScenes {
    explicit SChapterWithHouseAndShop(qmxgame::CGameCore* core)
        : SChapterWithHouse(core), SShopScenes(core) {}
};

// TBase may be another walk of the chapter's (the customs house's), whose scenes TScenes
// holds too.
template <class TScenes, class TBase = demo_chapter::ByClicksTest<TScenes>>
class ShopWalkTest : public TBase {
protected:
    using Base = TBase;

    // The shop's scenes loaded after the chapter's levels, which are listed first.
    void AddShop() {
        ASSERT_GE(this->shopForm.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &this->shopForm;
        ASSERT_NO_FATAL_FAILURE(demo_chapter::InitBacks(
            L"Data\\Level\\",
            {{&this->shop, kShop}, {&this->strips, kStripLock}, {&this->wires, kSignalBox}}));
        ASSERT_NO_FATAL_FAILURE(demo_chapter::InitBacks(
            L"Data\\Regions\\", {{&this->snakes, kSnakeBox}, {&this->spine, kSpine}}));
        for (CBaseLevel* level : {&this->shop, static_cast<CBaseLevel*>(&this->strips),
                                  static_cast<CBaseLevel*>(&this->wires)})
            Levels.push_back(level);
        Regions.push_back(&this->snakes);
        Regions.push_back(&this->spine);
    }
    void TearDown() override {
        Base::TearDown();
        RegionForm = nullptr;
        Regions.clear();
    }

    void OpenCloseUp(SPoint opener, CBaseRegion& region) {
        this->Settle(this->shop);
        this->HoverClick(opener);
        ASSERT_EQ(this->shop.GetOpenRegion(), &region);
        this->WaitFrames(12);
    }
    void WaitClosed() {
        for (int frame = 0; frame < 200 && this->shop.GetOpenRegion() != nullptr; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->shop.GetOpenRegion(), nullptr);
    }

    // The snake figures 2, 1, 3, 2, 1 clicked where they stand, each move waited out.
    void SolveSnakeBox() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(kSnakeBoxOpener, this->snakes));
        EXPECT_EQ(this->snakes.Active(), 1);
        for (int k : {2, 1, 3, 2, 1}) {
            const auto* figure =
                this->snakes.GetStaticObject(qmxcore::FormatWide(L"S_Zmey_%.2d", k));
            ASSERT_NE(figure, nullptr);
            this->HoverClick(OnCloseUp(*figure));
            this->WaitFrames(15);
        }
        EXPECT_EQ(this->snakes.Active(), 0);
        WaitClosed();
    }
    // The vertebrae 3, 2, 1, each swing waited out.
    void SolveSpine() {
        ASSERT_NO_FATAL_FAILURE(OpenCloseUp(kSpineOpener, this->spine));
        EXPECT_EQ(this->spine.Active(), 1);
        for (int n : {3, 2, 1}) {
            const auto* vertebra =
                this->spine.GetStaticObject(qmxcore::FormatWide(L"S_Pozvonok_%.2d", n));
            ASSERT_NE(vertebra, nullptr);
            this->HoverClick(OnCloseUp(*vertebra));
            this->WaitFrames(25);
        }
        EXPECT_EQ(this->spine.Active(), 0);
        WaitClosed();
    }
    void SolveStripLock() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kStripsDoor, this->strips));
        EXPECT_EQ(this->strips.Active(), 1);
        for (int n : kStripSolution) {
            this->HoverClick(kStripButtons[n - 1]);
            this->WaitFrames(16);
        }
        EXPECT_EQ(this->strips.Active(), 0);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->shop));
    }
    void SolveSignalBox() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kSignalDoor, this->wires));
        EXPECT_EQ(this->wires.Active(), 1);
        for (int n = 1; n <= CLevel_47_MG_2::kWires; ++n) {
            this->HoverClick(WireEnd(n, n % 2 == 0 ? 2 : 1));
            this->HoverClick(WireEnd(n, n % 2 == 0 ? 1 : 2));
        }
        EXPECT_EQ(this->wires.Joined(), CLevel_47_MG_2::kWires);
        EXPECT_EQ(this->wires.Active(), 0);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->shop));
    }
};

}  // namespace chandlery
