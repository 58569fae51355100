// The first scenes as a new player goes through them: lesson boxes closed by their own OK
// button, the hint button asked where only a way on is left, and the ways back that the
// counter and the back room have.
#include <gtest/gtest.h>

#include "Interface/Map.h"
#include "TutorialHarness.h"
#include "qmxgame/GUIMessageBox.h"

namespace {

using namespace tutorial_walk;
using demo_chapter::kNowhere;

class TutorialPlayersWay : public TutorialWalkTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TutorialWalkTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
        CurrentUser.CasualHints = 1;
    }

    // The OK button of the window's box, as a design point.
    static SPoint OkOf(const CHintMenu& window) {
        const qmxgame::CGUIBaseObject* ok = window.GetMessageBox()->GetChild(L"BOk");
        const qmxmath::Rect2 r = ok->GetRectRender2D(1, 1);
        return {640.0f + (r.x0 + r.x1) * 0.5f, 480.0f - (r.y0 + r.y1) * 0.5f};
    }
    // Frames until the box has faded in and takes its buttons.
    void WaitShown(const CHintMenu& window) {
        for (int frame = 0;
             frame < 60 && !(window.GetQueue().size() == 1 && window.GetQueue().front().State == 1);
             ++frame)
            Frames(kNowhere, false);
        ASSERT_EQ(window.GetQueue().size(), 1u);
        ASSERT_EQ(window.GetQueue().front().State, 1);
    }
    void CloseByOk(const CHintMenu& window) {
        ASSERT_NO_FATAL_FAILURE(WaitShown(window));
        HoverClick(OkOf(window));
    }
    // A portal's record: drawn with a sign of its own while open.
    void ExpectSign(const CBaseLevel& level, const wchar_t* portal, const wchar_t* sign) {
        SCOPED_TRACE(qmxcore::ToUtf8(portal));
        ASSERT_EQ(Store().GetSimpleState(L"portal", portal), 1);
        const int index = level.FindTriangleIndex(std::wstring(L"TPO_") + portal);
        ASSERT_GE(index, 0);
        EXPECT_EQ(index, level.FindObjectIndex(sign));
        const SRenderObject& record = level.GetRenderObjects()[static_cast<size_t>(index)];
        EXPECT_NE(record.Object, nullptr);
        EXPECT_EQ(record.Visible, 1);
    }

    // The ferry landing by its objects, up to the hint button's lesson taken down.
    void ThroughTheLanding() {
        ASSERT_TRUE(episod.Init());
        ASSERT_TRUE(episod.Start());
        WalkInto(landing);
        ASSERT_NO_FATAL_FAILURE(WaitForBox(landing, L"HintDialog_Tutorial"));
        HoverClick(kFerryman);
        ASSERT_NO_FATAL_FAILURE(WaitForBox(landing, L"HintDoor"));
        HoverClick(kLandingGate);
        ASSERT_NO_FATAL_FAILURE(WaitForBox(landing, L"HintRegion"));
        HoverClick(kLuggageSpot);
        ASSERT_NO_FATAL_FAILURE(OpenedRegion(landing, luggage));
        ASSERT_NO_FATAL_FAILURE(WaitForBox(luggage, L"HintKlik"));
        HoverClick(kLatch);
        ASSERT_NO_FATAL_FAILURE(WaitForBox(luggage, L"HintDnevnik"));
        PanelRuns(L"a_click_BDnevnik");
        ASSERT_NO_FATAL_FAILURE(WaitForBox(luggage, L"HintFind"));
        HoverClick(kSuitcaseKey);
        panel.menuAnswer = -1;
        Frames(kNowhere, false);
        panel.menuAnswer = -2;
        ASSERT_NO_FATAL_FAILURE(WaitForBox(luggage, L"HintKeyPanel"));
        panel.cursorItem = L"B1KluchChemodana";
        PanelRuns(L"gpanel_in_cursor_B1KluchChemodana");
        HoverClick(kLock);
        ASSERT_NO_FATAL_FAILURE(RegionGone(landing));
        ASSERT_NO_FATAL_FAILURE(WaitForBox(landing, L"HintHint"));
        PanelRuns(L"a_end_HintHint");
        EXPECT_FALSE(AnyBoxUp());
    }
    void IntoTheCounter() {
        ASSERT_NO_FATAL_FAILURE(ThroughTheLanding());
        HoverClick(kGateWay);
        WalkInto(office);
        ASSERT_NO_FATAL_FAILURE(WaitForBox(office, L"HintHogScene"));
        HoverClick(kCounterSpot);
        WalkInto(counter);
    }
    // Into the counter and its list found as its lessons lead: the card, the red names' box
    // closed by its OK, the knife on the parcel, then the list's rest.
    void SearchTheCounter() {
        ASSERT_NO_FATAL_FAILURE(IntoTheCounter());
        ASSERT_NO_FATAL_FAILURE(WaitForBox(counter, L"HintHogSpisok"));
        HoverClick(kCard);
        ASSERT_NO_FATAL_FAILURE(WaitForBox(counter, L"HintRed"));
        ASSERT_NO_FATAL_FAILURE(CloseByOk(levelHints));
        ASSERT_NO_FATAL_FAILURE(WaitForBox(counter, L"HintNoj"));
        HoverClick(kKnife);
        panel.cursorItem = L"H2Noj";
        ASSERT_NO_FATAL_FAILURE(WaitForBox(counter, L"HintNojPush"));
        HoverClick(kParcel);
        panel.cursorItem.clear();
        for (const SPoint& thing : {kStamp, kBell, kInkwell, kTicket})
            HoverClick(thing);
    }
    // The counter's list found, back in the office, into the back room and its lessons, the
    // chart's included.
    void ThroughTheBackRoom() {
        ASSERT_NO_FATAL_FAILURE(SearchTheCounter());
        ExpectSign(counter, L"H2Back", L"S_H2Back");
        WalkInto(office);
        HoverClick(kBackDoor);
        WalkInto(backRoom);
        ASSERT_NO_FATAL_FAILURE(WaitForBox(backRoom, L"HintPredmPanel"));
        panel.cursorItem = L"H10Girka";
        PanelRuns(L"gpanel_in_cursor_H10Girka");
        ASSERT_NO_FATAL_FAILURE(WaitForBox(backRoom, L"HintPredmPush"));
        HoverClick(kScales);
        panel.cursorItem.clear();
        HoverClick(kChartSpot);
        ASSERT_NO_FATAL_FAILURE(OpenedRegion(backRoom, chart));
        ASSERT_NO_FATAL_FAILURE(WaitForBox(chart, L"HintMap"));
        PanelRuns(L"a_click_BMap");
        ASSERT_NO_FATAL_FAILURE(RegionGone(backRoom));
        Settle(backRoom);
        ExpectSign(backRoom, L"H10Back", L"S_H10Back");
    }

    // Closed by its OK inside its first second, or later, the red names' box leads on to the
    // knife's: the knife alone is taken while that box is up, then the list's rest.
    void RedNamesClosedByOk(int wait) {
        ASSERT_NO_FATAL_FAILURE(IntoTheCounter());
        ASSERT_NO_FATAL_FAILURE(WaitForBox(counter, L"HintHogSpisok"));
        ASSERT_NO_FATAL_FAILURE(CloseByOk(levelHints));
        EXPECT_FALSE(AnyBoxUp());
        HoverClick(kCard);
        ASSERT_NO_FATAL_FAILURE(WaitForBox(counter, L"HintRed"));
        ASSERT_NO_FATAL_FAILURE(WaitShown(levelHints));
        Frames(kNowhere, false, wait);
        EXPECT_EQ(counter.GetRedTimer() > 1.0f, wait > 0);
        HoverClick(OkOf(levelHints));
        ASSERT_NO_FATAL_FAILURE(WaitForBox(counter, L"HintNoj"));
        HoverClick(kStamp);
        EXPECT_EQ(counter.GetRenderObjects()[1].State, 1) << "refused under the knife's box";
        HoverClick(kKnife);
        panel.cursorItem = L"H2Noj";
        ASSERT_NO_FATAL_FAILURE(WaitForBox(counter, L"HintNojPush"));
        HoverClick(kParcel);
        EXPECT_EQ(Store().GetSimpleState(L"spush", L"H2Noj"), 3);
        for (const SPoint& thing : {kStamp, kBell, kInkwell, kTicket})
            HoverClick(thing);
        EXPECT_TRUE(Store().IsEndDone(kCounter));
    }

    CMap map{&data.core, nullptr};
};

TEST_F(TutorialPlayersWay, TheRedNamesBoxClosedByItsOkInItsFirstSecondLeadsOnToTheKnife) {
    RedNamesClosedByOk(0);
}

TEST_F(TutorialPlayersWay, TheRedNamesBoxClosedByItsOkLaterLeadsOnToTheKnife) {
    RedNamesClosedByOk(20);
}

// Only the gate's way is left on the landing: the hint points at it.
TEST_F(TutorialPlayersWay, OnTheLandingWithOnlyTheGateLeftTheHintPointsAtTheGate) {
    ASSERT_NO_FATAL_FAILURE(ThroughTheLanding());
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(landing, L"Back_2", L"S_B1Gate"));
}

// The counter searched, back in the office: the back room is no place of the map, and the
// button, as the panel presses it (its search, then the scene's "a_click_hint"), points at the
// back room's door rather than at nothing.
TEST_F(TutorialPlayersWay, WithTheCounterSearchedTheHintPointsAtTheBackRoomsDoor) {
    ASSERT_NO_FATAL_FAILURE(SearchTheCounter());
    WalkInto(office);
    Settle(office);
    office.SetCallRecording(true, 100);
    episod.OnHintButton();
    episod.RunCurrentBackAction(L"a_click_hint", 0, nullptr, -1);
    std::wstring last;
    for (const std::wstring& call : office.GetRecordedCalls())
        if (call.rfind(L"PointHintAt", 0) == 0)
            last = call;
    office.SetCallRecording(false);
    EXPECT_EQ(last,
              qmxcore::FormatWide(L"PointHintAt(%d, 0, 0)", office.FindObjectIndex(L"S_B2Back10")));
}

// The back room and the office done: the back room's hint opens the map towards the wharf;
// in the office it points at the street door.
TEST_F(TutorialPlayersWay, WithTheBackRoomDoneTheHintShowsTheWayToTheWharf) {
    ASSERT_NO_FATAL_FAILURE(ThroughTheBackRoom());
    EXPECT_EQ(map.FindRoute(&episod), L"S_H10Back");
    EXPECT_EQ(map.GetRouteSteps(), 1);
    EXPECT_EQ(episod.OnHintButton(), -1);
    EXPECT_EQ(episod.RequestedMode, EM_MapIn) << "the map opens";
}

TEST_F(TutorialPlayersWay, BackInTheOfficeTheHintPointsAtTheStreetDoor) {
    ASSERT_NO_FATAL_FAILURE(ThroughTheBackRoom());
    HoverClick(kBackRoomExit);
    WalkInto(office);
    ASSERT_NO_FATAL_FAILURE(ExpectHintAtWay(office, L"Back_Wharf", L"S_B2Wharf"));
}

}  // namespace
