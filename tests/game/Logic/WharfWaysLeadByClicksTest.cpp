// The places behind the wharf's first ways, headless, by the player's clicks: the warehouse's
// crates and the lighthouse lift's finds are work for the map from the first visit to the
// wharf, before either place is entered, so a player who went everywhere else first is led
// through the harbour gate (here) or up the lighthouse path (the lift's walk). A game saved
// before catches up on entering a place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DemoChapterHarness.h"

namespace {

using namespace demo_chapter;

class WharfWaysLead : public ByClicksTest<> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter()); }

    // The chapter's work done but the kind left out, and the wharf's own.
    void MarkAllDoneBut(const wchar_t* kind) {
        ASSERT_GT(MarkChapterWorkDone(Store(), kind), 30);
        Store().SetSimpleState(L"find", L"brass_key", 3);
        Store().SetSimpleState(L"mouse", L"seagull", 3);
    }
    static bool Known(const wchar_t* place) {
        return std::count(CurrentUser.MapLocations.begin(), CurrentUser.MapLocations.end(),
                          place) == 1;
    }
    static int Simple(const wchar_t* kind, const wchar_t* name) {
        return Store().GetSimpleState(kind, name);
    }
};

TEST_F(WharfWaysLead, TheCratesLeftLeadThroughTheHarbourGateBeforeTheWarehouseIsEntered) {
    CMap map(&data.core, nullptr);
    ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    EXPECT_EQ(Simple(L"mouse", L"warehouse_waits"), 1);
    ASSERT_NO_FATAL_FAILURE(MarkAllDoneBut(L"hog"));
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(wharf, L"Back_Warehouse", L"S_harbour_gate"));

    // Inside, the crates' own task takes the marker's place.
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kGate, warehouse));
    EXPECT_EQ(Simple(L"mouse", L"warehouse_waits"), 3);
    EXPECT_EQ(Store().CountKusoks(L"hog", L"crates"), 8);
    episod.Stop();
}

TEST_F(WharfWaysLead, AGameSavedBeforeCatchesUpOnEnteringAPlace) {
    ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
    // The wharf entered as an older chapter saved it: neither place's work known.
    Store().SetSimpleState(L"mouse", L"warehouse_waits", 0);
    Store().SetSimpleState(L"portal", L"lift_door", 0);
    for (const wchar_t* find : {L"gallery_spyglass", L"cellar_gear"})
        Store().SetSimpleState(L"find", find, 0);
    std::erase_if(CurrentUser.MapLocations, [](const std::wstring& place) {
        return place == L"Back_7" || place == L"Back_19" || place == L"Back_34";
    });

    ASSERT_NO_FATAL_FAILURE(WalkThrough(kBoathousePortal, boathouse));
    EXPECT_EQ(Simple(L"mouse", L"warehouse_waits"), 1);
    EXPECT_EQ(Simple(L"portal", L"lift_door"), 1);
    for (const wchar_t* find : {L"gallery_spyglass", L"cellar_gear"})
        EXPECT_EQ(Simple(L"find", find), 1) << qmxcore::ToUtf8(find);
    EXPECT_TRUE(Known(L"Back_19"));
    episod.Stop();
}

}  // namespace
