// A new player's first scenes by clicks, headless, from the chapter's start to the wharf: with
// tutorial hints on every box opens in turn, lets only its one object through and closes on
// it; with them off the same walk shows no box. The store is checked after each scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TutorialHarness.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using namespace tutorial_walk;
using demo_chapter::kNowhere;

class DemoTutorialByClicks : public TutorialWalkTest {
protected:
    // Waits for the box when hints are on; with them off the scene shows none.
    void Box(const CBaseBack& scene, const wchar_t* hint) {
        if (hintsOn) {
            ASSERT_NO_FATAL_FAILURE(WaitForBox(scene, hint));
            return;
        }
        Frames(kNowhere, false, 20);
        EXPECT_FALSE(AnyBoxUp()) << qmxcore::ToUtf8(hint);
    }
    void NoBox() { EXPECT_FALSE(AnyBoxUp()); }
    static const SRenderObject& Record(const CBaseBack& scene, const wchar_t* name) {
        return scene.GetRenderObjects()[static_cast<size_t>(scene.FindObjectIndex(name))];
    }

    void Walk() {
        ASSERT_TRUE(episod.Init());
        ASSERT_TRUE(episod.Start());
        WalkInto(landing);
        EXPECT_EQ(Store().CurrentBack, kLanding);

        // The ferryman: while his box is up the gate's spot gives nothing.
        ASSERT_NO_FATAL_FAILURE(Box(landing, L"HintDialog_Tutorial"));
        HoverClick(kLandingGate);
        EXPECT_EQ(Store().GetSimpleState(L"mouse", L"B1Door"), 0);
        HoverClick(kFerryman);
        EXPECT_EQ(Store().GetSimpleState(L"lupa", L"B1Man"), 3);
        NoBox();

        // The gate: the ferryman is talked to; the gate's own click closes the box.
        ASSERT_NO_FATAL_FAILURE(Box(landing, L"HintDoor"));
        HoverClick(kLandingGate);
        EXPECT_EQ(Store().GetSimpleState(L"mouse", L"B1Door"), 3);
        NoBox();

        // The luggage, looked at closer.
        ASSERT_NO_FATAL_FAILURE(Box(landing, L"HintRegion"));
        HoverClick(kLuggageSpot);
        NoBox();
        ASSERT_NO_FATAL_FAILURE(OpenedRegion(landing, luggage));

        // Inside: the latch, then the diary (the key waits), the key, the key from the panel
        // onto the lock.
        ASSERT_NO_FATAL_FAILURE(Box(luggage, L"HintKlik"));
        HoverClick(kLatch);
        EXPECT_EQ(Store().GetSimpleState(L"mouse", L"B1Klatch"), 3);
        ASSERT_NO_FATAL_FAILURE(Box(luggage, L"HintDnevnik"));
        if (hintsOn) {
            HoverClick(kSuitcaseKey);
            EXPECT_EQ(Store().GetSimpleState(L"find", L"B1KluchChemodana"), 1) << "refused";
            PanelRuns(L"a_click_BDnevnik");
            NoBox();
            ASSERT_NO_FATAL_FAILURE(Box(luggage, L"HintFind"));
        }
        HoverClick(kSuitcaseKey);
        EXPECT_EQ(Store().GetSimpleState(L"find", L"B1KluchChemodana"), 3);
        NoBox();
        // The key's pop-up, taken.
        panel.menuAnswer = -1;
        Frames(kNowhere, false);
        panel.menuAnswer = -2;
        ASSERT_NO_FATAL_FAILURE(Box(luggage, L"HintKeyPanel"));
        panel.cursorItem = L"B1KluchChemodana";
        PanelRuns(L"gpanel_in_cursor_B1KluchChemodana");
        if (hintsOn) {
            EXPECT_TRUE(BoxUp(luggage, L"HintKeyPush"));
        }
        HoverClick(kLock);
        EXPECT_EQ(Store().GetSimpleState(L"push", L"B1KluchChemodana"), 3);
        NoBox();
        ASSERT_NO_FATAL_FAILURE(RegionGone(landing));
        EXPECT_EQ(Record(landing, L"S_B1R1").Visible, 1) << "the luggage stays on the jetty";
        EXPECT_EQ(Store().GetSimpleState(L"region", L"B1R1"), 3) << "the luggage is done";
        EXPECT_TRUE(Store().IsEndDone(kLanding));

        // Back on the landing: the hint button's box holds the way through the gate.
        ASSERT_NO_FATAL_FAILURE(Box(landing, L"HintHint"));
        if (hintsOn) {
            HoverClick(kGateWay);
            Frames(kNowhere, false, 10);
            EXPECT_EQ(episod.CurrentBack, &landing) << "refused";
            PanelRuns(L"a_end_HintHint");
            NoBox();
        }
        HoverClick(kGateWay);
        WalkInto(office);
        EXPECT_EQ(Store().CurrentBack, kOffice);

        // The office: its counter is searched close.
        ASSERT_NO_FATAL_FAILURE(Box(office, L"HintHogScene"));
        HoverClick(kCounterSpot);
        NoBox();
        WalkInto(counter);

        // The list: the card first; the red line; the knife to the parcel; the rest.
        ASSERT_NO_FATAL_FAILURE(Box(counter, L"HintHogSpisok"));
        if (cardLast) {
            ASSERT_NO_FATAL_FAILURE(SearchTheCounterWithTheCardLast());
            return;
        }
        if (hintsOn) {
            HoverClick(kStamp);
            EXPECT_EQ(counter.GetRenderObjects()[1].State, 1) << "refused";
        }
        HoverClick(kCard);
        EXPECT_EQ(counter.GetRenderObjects()[3].State, 3);
        NoBox();
        ASSERT_NO_FATAL_FAILURE(Box(counter, L"HintRed"));
        if (hintsOn) {
            Frames(kStamp, true);
            EXPECT_TRUE(BoxUp(counter, L"HintRed")) << "no click in its first second";
            Frames(kNowhere, false, 20);
            Frames(kNowhere, true);
            NoBox();
        }
        ASSERT_NO_FATAL_FAILURE(Box(counter, L"HintNoj"));
        HoverClick(kKnife);
        panel.cursorItem = L"H2Noj";
        ASSERT_NO_FATAL_FAILURE(Box(counter, L"HintNojPush"));
        HoverClick(kParcel);
        EXPECT_EQ(Store().GetSimpleState(L"spush", L"H2Noj"), 3);
        EXPECT_EQ(Record(counter, L"S_H2ParcelOpen").Visible, 1);
        NoBox();
        for (const SPoint& thing : {kStamp, kBell, kInkwell, kTicket})
            HoverClick(thing);
        EXPECT_TRUE(Store().IsEndDone(kCounter));
        WalkInto(office);
        EXPECT_EQ(Store().GetSimpleState(L"hog", L"B2"), 3);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"B2Back10"), 1);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"B2Wharf"), 0);

        // The back room: the weight from the row onto the scales, the chart refused till then.
        HoverClick(kBackDoor);
        WalkInto(backRoom);
        ASSERT_NO_FATAL_FAILURE(Box(backRoom, L"HintPredmPanel"));
        if (hintsOn) {
            HoverClick(kChartSpot);
            Frames(kNowhere, false, 5);
            EXPECT_EQ(backRoom.GetOpenRegion(), nullptr) << "refused";
        }
        panel.cursorItem = L"H10Girka";
        PanelRuns(L"gpanel_in_cursor_H10Girka");
        ASSERT_NO_FATAL_FAILURE(Box(backRoom, L"HintPredmPush"));
        HoverClick(kScales);
        EXPECT_EQ(Store().GetSimpleState(L"hpush", L"H10Girka"), 3);
        EXPECT_EQ(Record(backRoom, L"S_H10GirkaPlaced").Visible, 1);
        EXPECT_EQ(Record(backRoom, L"S_H10Scales").Visible, 1);
        {
            // It stands on the scales' left pan, under the beam: not over the post, not in
            // the air (the pans lie in the lowest third of the scales, the post in their
            // middle fifth).
            const auto rect = [&](const wchar_t* name) {
                const auto* model =
                    dynamic_cast<const qmxgame::CStaticObject3D*>(Record(backRoom, name).Object);
                return model != nullptr ? model->GetRect3D(1) : qmxmath::Rect2{};
            };
            const qmxmath::Rect2 scales = rect(L"S_H10Scales");
            const qmxmath::Rect2 weight = rect(L"S_H10GirkaPlaced");
            const float width = scales.x1 - scales.x0;
            const float bottom = std::min(scales.y0, scales.y1);
            const float height = std::abs(scales.y1 - scales.y0);
            ASSERT_GT(width, 0.0f);
            EXPECT_LT(weight.x1, scales.x0 + 0.4f * width) << "the weight over the post";
            EXPECT_GT(weight.x0, scales.x0 - 0.05f * width);
            // Scene units run up: the pans' top is a third of the way up from the bottom.
            EXPECT_NEAR(std::min(weight.y0, weight.y1), bottom + height / 3.0f, 0.1f * height)
                << "the weight floats above the pan";
        }
        EXPECT_EQ(CurrentUser.MapOpened, 1);
        EXPECT_EQ(Store().GetSimpleState(L"portal", L"B2Wharf"), 1);
        NoBox();

        // The chart: the map button's lesson.
        HoverClick(kChartSpot);
        ASSERT_NO_FATAL_FAILURE(OpenedRegion(backRoom, chart));
        ASSERT_NO_FATAL_FAILURE(Box(chart, L"HintMap"));
        PanelRuns(L"a_click_BMap");
        NoBox();
        ASSERT_NO_FATAL_FAILURE(RegionGone(backRoom));
        EXPECT_EQ(Store().GetSimpleState(L"region", L"H10R"), 3);

        // Out through the office onto the wharf.
        HoverClick(kBackRoomExit);
        WalkInto(office);
        EXPECT_TRUE(Store().IsEndDone(kOffice));
        HoverClick(kStreetDoor);
        WalkInto(wharf);
        EXPECT_EQ(Store().CurrentBack, demo_chapter::kWharf);
        NoBox();
    }

    // The list's lesson closed by its OK, as a new player does, and the list searched in
    // any order: the red line's and the knife's lessons come only while they still apply.
    void SearchTheCounterWithTheCardLast() {
        counter.CloseHintWindow();
        NoBox();
        for (const SPoint& thing : {kStamp, kBell, kInkwell})
            HoverClick(thing);
        HoverClick(kKnife);
        panel.cursorItem = L"H2Noj";
        HoverClick(kParcel);
        EXPECT_EQ(Store().GetSimpleState(L"spush", L"H2Noj"), 3);
        HoverClick(kTicket);
        NoBox();
        HoverClick(kCard);
        EXPECT_EQ(counter.GetRenderObjects()[3].State, 3);
        for (int frame = 0; frame < 60 && episod.CurrentBack == &counter; ++frame) {
            Frames(kNowhere, false);
            ASSERT_FALSE(AnyBoxUp()) << "a lesson on what is already done, frame " << frame;
        }
        EXPECT_TRUE(Store().IsEndDone(kCounter));
        WalkInto(office);
        NoBox();
    }

    bool hintsOn = true;
    bool cardLast = false;
};

TEST_F(DemoTutorialByClicks, ANewPlayerWithHintsWalksEveryBoxOntoTheWharf) {
    CurrentUser.CasualHints = 1;
    ASSERT_NO_FATAL_FAILURE(Walk());
}

TEST_F(DemoTutorialByClicks, ThePlayerWhoFindsTheCardLastGetsNoLessonOnWhatIsDone) {
    CurrentUser.CasualHints = 1;
    cardLast = true;
    ASSERT_NO_FATAL_FAILURE(Walk());
}

TEST_F(DemoTutorialByClicks, WithHintsOffTheSameWalkShowsNoBox) {
    CurrentUser.CasualHints = 0;
    hintsOn = false;
    ASSERT_NO_FATAL_FAILURE(Walk());
}

}  // namespace
