// The lamp room's door on the wharf, headless, by the player's clicks: locked, a click on it
// leaves the player on the quay; opened by the key, its doorway leads up to the lamp room as the
// lighthouse path does, also in a chapter whose door was opened before the doorway took clicks.
#include <gtest/gtest.h>

#include "DemoChapterHarness.h"

namespace {

using namespace demo_chapter;

// Inside the open doorway, above the step the door's push area also covers.
constexpr SPoint kDoorway{980.0f, 380.0f};

class LampDoorwayByClicks : public ByClicksTest<> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter()); }

    void OpenTheDoor() {
        Frames(kKey, true, 1);
        panel.menuAnswer = -1;
        Frames(kKey, false, 1);
        panel.menuAnswer = -2;
        Settle(wharf);
        panel.cursorItem = L"brass_key";
        Frames(kDoor, true, 2);
        ASSERT_EQ(Store().GetSimpleState(L"push", L"brass_key"), 3);
        panel.cursorItem.clear();
        Settle(wharf);
    }
};

TEST_F(LampDoorwayByClicks, TheLockedDoorLeadsNowhereAndTheOpenedOneUpToTheLampRoom) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"lamp_room_door"), 0);
    HoverClick(kDoorway);
    WaitFrames(60);
    EXPECT_EQ(episod.CurrentBack, &wharf) << "the locked door let the player through";

    ASSERT_NO_FATAL_FAILURE(OpenTheDoor());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"lamp_room_door"), 1);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kDoorway, lampRoom));
    EXPECT_EQ(Store().CurrentBack, kLampRoom);
    episod.Stop();
}

TEST_F(LampDoorwayByClicks, ADoorOpenedBeforeTheDoorwayTookClicksLeadsUpOnTheNextVisit) {
    // The door's use as an older chapter saved it: done, and no doorway opened.
    Store().SetSimpleState(L"find", L"brass_key", 3);
    Store().SetSimpleState(L"push", L"brass_key", 3);
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"lamp_room_door"), 1);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kDoorway, lampRoom));
    episod.Stop();
}

}  // namespace
