// The demo chapter's scrolls and notes by the player's clicks, headless, through the
// episode's modes: the scroll by the wharf's bollards, the one beside the warehouse's crates
// and the one on the lamp room's bench each counted once and shown in the scroll window; the
// wharf's note on arrival and the warehouse's when its crates are done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoChapterHarness.h"
#include "Interface/DataWindow.h"
#include "support/StartOnWharf.h"

namespace {

using namespace demo_chapter;

// The scrolls: by the wharf's bollards, beside the warehouse's crates, on the lamp room's
// bench.
constexpr SPoint kWharfScroll{354.0f, 604.0f};
constexpr SPoint kWarehouseScroll{904.0f, 704.0f};

class DemoScrollsByClicks : public ByClicksTest<> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter()); }
};

TEST_F(DemoScrollsByClicks, EachSceneHidesAScrollAndTheStoryAddsNotes) {
    CDataWindow scroll(&data.core, nullptr);
    ASSERT_GE(scroll.Load(LW_SOURCE_DIR L"/Data/Interface/DataWindow.xml", 9, 0), 0);
    DataWindow = &scroll;
    // The scroll window goes off at the next release, which the following click gives.
    auto closeScroll = [&] {
        for (int frame = 0; frame < 40 && scroll.GetVisible() != 0; ++frame) {
            scroll.Update(0.05f, nullptr);
            if (scroll.GetState() == 0) {
                script.PressButton(0);
                input.Update();
                script.ReleaseButton(0);
                input.Update();
            }
        }
        input.Update();
    };
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    EXPECT_EQ(CurrentUser.DiaryPages, std::vector<std::wstring>{L"note_wharf"});
    EXPECT_EQ(CurrentUser.DiaryPosition, 1);

    Frames(kWharfScroll, true, 2);
    EXPECT_EQ(CurrentUser.Scrolls, std::vector<int32_t>{3});
    EXPECT_NE(scroll.GetVisible(), 0);
    EXPECT_EQ(scroll.GetNumber(), 3);
    closeScroll();
    // Gone from the quay: another click there finds nothing more.
    Frames(kWharfScroll, true, 2);
    EXPECT_EQ(CurrentUser.Scrolls, std::vector<int32_t>{3});
    EXPECT_EQ(scroll.GetVisible(), 0);

    // The warehouse's scroll, then its crates: the warehouse's note once they are done.
    Frames(kGate, true, 1);
    WalkInto(warehouse);
    Frames(kWarehouseScroll, true, 2);
    EXPECT_EQ(CurrentUser.Scrolls, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(scroll.GetNumber(), 7);
    closeScroll();
    for (int round = 0; round < 3 && Store().CurrentBack == kWarehouse; ++round) {
        for (const SPoint& crate : kCrates) {
            if (Store().CurrentBack != kWarehouse)
                break;
            Frames(crate, true, 2);
        }
    }
    ASSERT_TRUE(Store().IsEndDone(kWarehouse));
    EXPECT_EQ(CurrentUser.DiaryPages,
              (std::vector<std::wstring>{L"note_wharf", L"note_warehouse"}));
    EXPECT_EQ(CurrentUser.DiaryPosition, 2);
    WalkInto(wharf);

    // Up to the lamp room with the door still shut: no end yet, the bench's scroll to find.
    Frames(kPath, true, 1);
    WalkInto(lampRoom);
    Frames(kLampRoomScroll, true, 2);
    EXPECT_EQ(CurrentUser.Scrolls, (std::vector<int32_t>{3, 7, 12}));
    EXPECT_EQ(scroll.GetNumber(), 12);
    closeScroll();
    DataWindow = nullptr;
    episod.Stop();
}

}  // namespace
