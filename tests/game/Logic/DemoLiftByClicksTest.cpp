// The demo's lighthouse lift played by the player's clicks, headless, through the episode: up
// the lighthouse path to the lamp room, through its lift door into the cage, the hint arrow on
// a ride button while the exits are closed, the ride up to the gallery (its pan back from the
// lantern, its spyglass found), the ride down to the rock cellar (its quake, its gear found),
// and back to the lamp room with the lift's work done.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LiftHarness.h"
#include "qmxcore/Format.h"
#include "qmxgame/VideoObject3D.h"
#include "support/StartOnWharf.h"

namespace demo_lift_by_clicks_test {

struct SLiftWalkScenes : lift::SLiftScenes, demo_chapter::SMainLevels {
    explicit SLiftWalkScenes(qmxgame::CGameCore* core) : SLiftScenes(core), SMainLevels(core) {}
};

class DemoLiftByClicks : public lift::LiftWalkTest<SLiftWalkScenes> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(AddLift());
        UsePointer();
    }
    void TearDown() override {
        LiftWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
};

TEST_F(DemoLiftByClicks, BothRidesTheGalleryAndTheCellarAndBackToTheLampRoom) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    Frames(demo_chapter::kPath, true, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    Settle(lampRoom);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"lift_door"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"gallery_spyglass"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"cellar_gear"), 1);
    EXPECT_EQ(episod.Rolik, nullptr) << "the end waits for the lift's work";
    // The gallery's and the cellar's finds mark the cage on the map before it is entered, so
    // the route of a hint with nothing else left leads through its door.
    CMap map(&data.core, nullptr);
    ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    map.UpdateLocations(&episod);
    EXPECT_NE(map.LocationHasActions(L"Back_7"), 0);
    EXPECT_NE(map.LocationHasActions(L"Back_Lighthouse"), 0);

    ASSERT_NO_FATAL_FAILURE(WalkThrough(lift::kLiftDoor, cage));
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"KnopkaPush1"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"KnopkaPush2"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"B7Back8"), 0);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"B7Back4"), 0);
    // With both exits closed the hint shows a ride button.
    const std::wstring hint = HintArrowOnButton(cage);
    EXPECT_TRUE(hint == qmxcore::FormatWide(L"PointHintAt(%d, 0, 0)",
                                            cage.FindObjectIndex(L"S_KnopkaPush1")) ||
                hint == qmxcore::FormatWide(L"PointHintAt(%d, 0, 0)",
                                            cage.FindObjectIndex(L"S_KnopkaPush2")))
        << qmxcore::ToUtf8(hint);
    WaitFrames(40);

    ASSERT_NO_FATAL_FAILURE(Ride(lift::kUpButton, 1, L"B7Back8"));
    EXPECT_TRUE(rideMoved);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"KnopkaPush1"), 3);
    ASSERT_NO_FATAL_FAILURE(VisitGallery());
    EXPECT_TRUE(galleryPanned);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B19_camera_move"), 3);
    EXPECT_TRUE(Store().IsEndDone(lift::kGallery));

    ASSERT_NO_FATAL_FAILURE(Ride(lift::kDownButton, 3, L"B7Back4"));
    // The cage slipped on the way down: its clips played too.
    for (int clip : {4, 5})
        ASSERT_NE(cage.GetVideo(clip), nullptr);
    EXPECT_FALSE(cage.GetVideo(5)->IsStopped());
    EXPECT_TRUE(Store().IsEndDone(lift::kCage));
    ASSERT_NO_FATAL_FAILURE(VisitCellar());
    EXPECT_TRUE(cellarShook);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"cellar_lever"), 3);
    EXPECT_TRUE(Store().IsEndDone(lift::kCellar));

    // A second visit to the gallery makes no pan.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(lift::kCageHatch, gallery));
    EXPECT_FALSE(gallery.IsMoving());
    EXPECT_FLOAT_EQ(gallery.GetCamera().Zoom, 1.0f);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(lift::kGalleryHatch, cage));

    Settle(cage);
    HoverClick(lift::kCageGate);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    EXPECT_EQ(Store().GetSimpleState(L"find", L"gallery_spyglass"), 3);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"cellar_gear"), 3);

    // A game saved before the lift's places were on the map, the cage entered: they come
    // onto it on the next visit to the wharf.
    const std::vector<std::wstring> liftPlaces = {L"Back_7", L"Back_19", L"Back_34"};
    std::erase_if(CurrentUser.MapLocations, [&](const std::wstring& name) {
        return std::find(liftPlaces.begin(), liftPlaces.end(), name) != liftPlaces.end();
    });
    ASSERT_NO_FATAL_FAILURE(WalkThrough(demo_chapter::kLampRoomStairs, wharf));
    for (const std::wstring& place : liftPlaces)
        EXPECT_EQ(
            std::count(CurrentUser.MapLocations.begin(), CurrentUser.MapLocations.end(), place), 1)
            << qmxcore::ToUtf8(place);
    episod.Stop();
}

// The lift's finds are work from the first visit to the wharf: with all else done and the lamp
// room never entered, the hint's route from the wharf leads up the lighthouse path.
TEST_F(DemoLiftByClicks, TheLiftsFindsLeadUpTheLighthousePathBeforeTheLampRoomIsEntered) {
    CMap map(&data.core, nullptr);
    ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    for (const wchar_t* find : {L"gallery_spyglass", L"cellar_gear"})
        EXPECT_EQ(Store().GetSimpleState(L"find", find), 1) << qmxcore::ToUtf8(find);
    for (const wchar_t* place : {L"Back_7", L"Back_19", L"Back_34"})
        EXPECT_EQ(
            std::count(CurrentUser.MapLocations.begin(), CurrentUser.MapLocations.end(), place), 1)
            << qmxcore::ToUtf8(place);

    EXPECT_GT(demo_chapter::MarkChapterWorkDone(Store(), L"find"), 30);
    Store().SetSimpleState(L"find", L"brass_key", 3);
    Store().SetSimpleState(L"mouse", L"seagull", 3);
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(wharf, L"Back_Lighthouse", L"S_lighthouse_path"));
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_waits"), 0) << "the finds are left";
    episod.Stop();
}

// With the lift's finds the last work, the room waits from the last find on: the hint in the
// cellar points at the lift's way out, and in the cage at its gate to the lamp room.
TEST_F(DemoLiftByClicks, TheLastFindInTheLiftLeadsBackToTheLampRoom) {
    CMap map(&data.core, nullptr);
    ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    EXPECT_GT(demo_chapter::MarkChapterWorkDone(Store(), L"find"), 30);
    Store().SetSimpleState(L"find", L"brass_key", 3);
    Store().SetSimpleState(L"mouse", L"seagull", 3);
    Frames(demo_chapter::kPath, true, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    Settle(lampRoom);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(lift::kLiftDoor, cage));
    ASSERT_NO_FATAL_FAILURE(Ride(lift::kUpButton, 1, L"B7Back8"));
    ASSERT_NO_FATAL_FAILURE(VisitGallery());
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_waits"), 0) << "the gear is left";
    ASSERT_NO_FATAL_FAILURE(Ride(lift::kDownButton, 3, L"B7Back4"));
    ASSERT_NO_FATAL_FAILURE(FindTheCellarGear());
    WaitFrames(10);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_waits"), 1);
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(cellar, L"Back_LampRoom", L"PO_B34Lift"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(lift::kCellarHatch, cage));
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(cage, L"Back_LampRoom", L"PO_B7BackLamp"));
    episod.Stop();
}

// A game saved after the end cut-scene with the bench's scroll left, before the scroll had a
// marker: on entering a place (here the wharf) the marker comes, and in the room the
// cut-scene does not come again.
TEST_F(DemoLiftByClicks, AGameSavedWithTheScrollLeftAfterTheEndCatchesUpInTheRoom) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    Frames(demo_chapter::kPath, true, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    Settle(lampRoom);
    EXPECT_GT(demo_chapter::MarkChapterWorkDone(Store()), 30);
    Store().SetSimpleState(L"mouse", L"lamp_room_waits", 3);
    Store().SetSimpleState(L"find", L"lamp_room_lit", 1);
    ASSERT_EQ(Store().GetSimpleState(L"morph", L"scroll_lamp_room"), 1);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(demo_chapter::kLampRoomStairs, wharf));
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_scroll_waits"), 1);
    Frames(demo_chapter::kPath, true, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    Settle(lampRoom);
    EXPECT_EQ(episod.Rolik, nullptr);
    episod.Stop();
}

// With the chapter's work done but for the lamp room, the room waits: on the next entry to a
// place (here the wharf) the great lamp becomes work with its tip, the hint's route from the
// wharf leads up the lighthouse path, and the climb runs the room's end, the waiting over.
TEST_F(DemoLiftByClicks, TheLampRoomWaitsOnceTheRestOfTheChapterIsDone) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    CMap map(&data.core, nullptr);
    ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    // Every piece of work the room's check asks for, marked done.
    EXPECT_GT(demo_chapter::MarkChapterWorkDone(Store()), 30);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_waits"), 0);

    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    Settle(wharf);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_waits"), 1);
    EXPECT_EQ(map.FindRoute(&episod), L"S_lighthouse_path");
    EXPECT_NE(map.LocationHasActions(L"Back_Lighthouse"), 0);

    Frames(demo_chapter::kPath, true, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    // The room's end ran: the waiting is over and the room is lit (the cut-scene itself is
    // the whole chapter walk's to see).
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_waits"), 3);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"lamp_room_lit"), 1);
    episod.Stop();
}

}  // namespace demo_lift_by_clicks_test
