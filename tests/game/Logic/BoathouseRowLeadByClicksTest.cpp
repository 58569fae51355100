// The boathouse's row, headless, by the player's clicks: its uses are no work for the map, so
// while some of the row is left a marker stands for it, from the wharf's first visit on, as a
// player may reach the places behind the boathouse by the map alone; with the rest of the
// chapter done, the wharf's map and hint lead into the boathouse, and the stowed row ends the
// marker. A game saved before the marker catches up on entering a place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoChapterHarness.h"

namespace {

using namespace demo_chapter;

// The dinghy's trestle, the marker's click area.
constexpr SPoint kMarker{914.0f, 614.0f};

class BoathouseRowLead : public ByClicksTest<> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter()); }

    // Every piece of work the lamp room's check asks for but the row, marked done, and the
    // wharf's own.
    void MarkAllButTheRowDone() {
        ASSERT_GT(MarkChapterWorkDone(Store(), L"hpush"), 30);
        Store().SetSimpleState(L"find", L"brass_key", 3);
        Store().SetSimpleState(L"mouse", L"seagull", 3);
    }
    bool Known(const wchar_t* place) const {
        return std::count(CurrentUser.MapLocations.begin(), CurrentUser.MapLocations.end(),
                          place) == 1;
    }
    int Marker() { return Store().GetSimpleState(L"mouse", L"boat_row_waits"); }
};

TEST_F(BoathouseRowLead, TheRowLeftLeadsBackIntoTheBoathouseUntilItIsStowed) {
    CMap map(&data.core, nullptr);
    ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    EXPECT_EQ(Marker(), 1) << "the row is known before the boathouse is entered";
    EXPECT_TRUE(Known(L"Back_Boathouse"));
    // A player who never went in, with all else done, is led to the boathouse's door.
    ASSERT_NO_FATAL_FAILURE(MarkAllButTheRowDone());
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(wharf, L"Back_Boathouse", L"S_boathouse"));

    ASSERT_NO_FATAL_FAILURE(WalkThrough(kBoathousePortal, boathouse));
    EXPECT_EQ(Marker(), 1);
    // Inside, the hint still shows a thing of the row and its place, not the marker.
    const int marker = boathouse.FindTriangleIndex(L"T_boat_row_waits");
    ASSERT_GE(marker, 0);
    const std::wstring inside = HintArrowOnButton(boathouse);
    EXPECT_FALSE(inside.empty());
    EXPECT_EQ(inside.find(qmxcore::FormatWide(L"PointHintAt(%d,", marker)), std::wstring::npos)
        << qmxcore::ToUtf8(inside);
    WaitFrames(30);
    // A click on the marker tells what the row waits for, and the marker stays.
    boathouse.SetCallRecording(true, 100);
    HoverClick(kMarker);
    WaitFrames(2);
    const std::vector<std::wstring> calls = boathouse.GetRecordedCalls();
    boathouse.SetCallRecording(false);
    EXPECT_NE(std::find(calls.begin(), calls.end(), L"ShowTipText(tip_boat_row_waits)"),
              calls.end());
    EXPECT_EQ(Marker(), 1);

    ASSERT_NO_FATAL_FAILURE(WalkThrough(kBoathouseDoor, wharf));
    // The row is all the chapter has left: the wharf's hint points at the boathouse's door.
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(wharf, L"Back_Boathouse", L"S_boathouse"));
    EXPECT_NE(map.LocationHasActions(L"Back_Wharf"), 0);

    ASSERT_NO_FATAL_FAILURE(WalkThrough(kBoathousePortal, boathouse));
    ASSERT_NO_FATAL_FAILURE(StowTheRow());
    EXPECT_EQ(Marker(), 3);

    // Back on the wharf the chapter's work is done: the lamp room waits, and the marker, with
    // its row stowed, is not opened again.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kBoathouseDoor, wharf));
    EXPECT_EQ(Marker(), 3);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"lamp_room_waits"), 1);
    EXPECT_EQ(map.FindRoute(&episod), L"S_lighthouse_path");
    episod.Stop();
}

TEST_F(BoathouseRowLead, AGameSavedWithTheRowLeftBeforeTheMarkerCatchesUpOnTheWharf) {
    // The boathouse entered and two of its row stowed, as an older chapter saved it.
    Store().SetSimpleState(L"hpush", L"oar", 1);
    Store().SetSimpleState(L"hpush", L"boat_hook", 3);
    Store().SetSimpleState(L"hpush", L"bailer", 3);
    ASSERT_FALSE(Known(L"Back_Boathouse"));
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    EXPECT_EQ(Marker(), 1);
    EXPECT_TRUE(Known(L"Back_Boathouse"));
    episod.Stop();
}

TEST_F(BoathouseRowLead, AGameSavedBeforeTheBoathouseWasKnownCatchesUpWithoutEnteringIt) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    // As an older chapter saved it: the way open, the boathouse never entered nor known.
    std::erase(CurrentUser.MapLocations, std::wstring(L"Back_Boathouse"));
    Store().RemoveSimple(L"mouse", L"boat_row_waits");
    ASSERT_EQ(Marker(), 0);
    Frames(kPath, true, 1);
    ASSERT_NO_FATAL_FAILURE(WalkInto(lampRoom));
    EXPECT_EQ(Marker(), 1);
    EXPECT_TRUE(Known(L"Back_Boathouse"));
    episod.Stop();
}

}  // namespace
