// The demo's keeper's cottage played by the player's clicks, headless, through the episode: from
// the wharf into the boathouse and through its back door, the match carried to the oil store's
// lamp (the second key then floats in the fire), the window's fade and its china pig (the third),
// the storm watched and skipped or left by its way back, the headland's gusts and the cliff edge's
// cairn (the fourth); and the night at the window falling once, its tip told once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CottageHarness.h"
#include "Interface/Map.h"
#include "qmxcore/Random.h"
#include "qmxcore/WideText.h"
#include "qmxgame/VideoObject3D.h"
#include "support/StartOnWharf.h"

namespace demo_cottage_by_clicks_test {

struct SCottageWalkScenes : cottage::SCottageScenes, demo_chapter::SMainLevels {
    explicit SCottageWalkScenes(qmxgame::CGameCore* core)
        : SCottageScenes(core), SMainLevels(core), boathouse(core) {}
    CBaseLevel boathouse;
};

class DemoCottageByClicks : public cottage::CottageWalkTest<SCottageWalkScenes> {
protected:
    void SetUp() override {
        qmxcore::SeedRandom(58);
        ASSERT_NO_FATAL_FAILURE(SetUpMainLevels());
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&boathouse, demo_chapter::kBoathouse}}));
        Levels.push_back(&boathouse);
        ASSERT_NO_FATAL_FAILURE(AddCottage());
        UsePointer();
        ASSERT_NO_FATAL_FAILURE(UseDemoMap(map));
    }
    void TearDown() override {
        CottageWalkTest::TearDown();
        CurrentUser = SUserInfo();
    }
    // A new player's way in: from the wharf through the boathouse and its back door.
    void IntoTheCottage() {
        ASSERT_NO_FATAL_FAILURE(StartOnTheWharf());
        ASSERT_NO_FATAL_FAILURE(WalkThrough(demo_chapter::kBoathousePortal, boathouse));
        ASSERT_NO_FATAL_FAILURE(WalkThrough(cottage::kBoathouseBackDoor, cottage));
    }
    CMap map{&data.core, nullptr};
};

TEST_F(DemoCottageByClicks, TheFourKeysWorkFromTheBoathouseToTheCliffEdge) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(demo_chapter::kBoathousePortal, boathouse));
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"boathouse_cottage"), 1);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(cottage::kBoathouseBackDoor, cottage));
    EXPECT_EQ(panel.GetMode(), GPM_PUSH);
    EXPECT_EQ(cottage.GetShownKey(), CLevel_6::kNoKey);
    for (const wchar_t* portal : {L"B6Boathouse", L"B6Hog37", L"B6Back35", L"B6Back4MG2"})
        EXPECT_EQ(Store().GetSimpleState(L"portal", portal), 1) << qmxcore::ToUtf8(portal);
    EXPECT_FALSE(cottage.IsObjVisibleInRegion(L"", L"S_tenj"));
    // The hearth's fire burns from the first visit.
    const auto* fire = dynamic_cast<qmxgame::CVideoObject3D*>(cottage.GetObject(L"A_B6VideoFire"));
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->IsStopped());
    EXPECT_TRUE(cottage.IsObjVisibleInRegion(L"", L"A_B6VideoFire"));

    ASSERT_NO_FATAL_FAILURE(LightTheLamp());
    EXPECT_TRUE(flameFollowed);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"H37_Spicka_lampada"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"B6Hog37"), 3);
    EXPECT_TRUE(Store().IsEndDone(cottage::kOilStore));
    EXPECT_EQ(cottage.GetShownKey(), 0) << "the second key in the fire";
    // Its click mesh bobs with it.
    const qmxmath::Vec3 meshBefore = cottage.GetTMesh(L"TF_B11Klyuch2")->GetPosition3D();
    WaitFrames(3);
    EXPECT_NE(cottage.GetTMesh(L"TF_B11Klyuch2")->GetPosition3D().x, meshBefore.x);
    EXPECT_TRUE(cottage.IsObjVisibleInRegion(L"", L"F_B11Klyuch2"));
    EXPECT_FALSE(cottage.IsObjVisibleInRegion(L"", L"F_B11Klyuch3"));
    // A click on it says the hearth keeps the keys found; the key stays in the fire.
    qmxmath::Vec3 key{0.0f, 0.0f, 0.0f};
    const auto& corners = cottage.GetTMesh(L"TF_B11Klyuch2")->GetWorldTriangles();
    ASSERT_FALSE(corners.empty());
    for (const qmxmath::Vec3& corner : corners)
        key = key + corner * (1.0f / static_cast<float>(corners.size()));
    const auto hearthTips = [&] {
        const std::vector<std::wstring>& calls = cottage.GetRecordedCalls();
        return std::count(calls.begin(), calls.end(), L"ShowTipText(tip_hearth_keys)");
    };
    cottage.SetCallRecording(true);
    HoverClick({key.x + 640.0f, 480.0f - key.z});
    WaitFrames(2);
    EXPECT_EQ(hearthTips(), 1);
    cottage.SetCallRecording(false);
    EXPECT_TRUE(cottage.IsObjVisibleInRegion(L"", L"F_B11Klyuch2"));
    EXPECT_EQ(cottage.GetShownKey(), 0);

    ASSERT_NO_FATAL_FAILURE(TakeThePig());
    EXPECT_TRUE(fadeSeen);
    EXPECT_EQ(clipsStill, 0) << "the window's clips loop while it is open";
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B15_R4_take_pig"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B11Klyuch3"), 1);

    // The map marks the cottage, and its route from here leads to the storm until it is seen.
    EXPECT_EQ(map.FindRoute(&episod), L"PO_B6Back4MG2");
    EXPECT_NE(map.LocationHasActions(L"Back_6"), 0);
    ASSERT_NO_FATAL_FAILURE(WatchTheStorm());
    EXPECT_TRUE(flashSeen);
    EXPECT_NE(map.FindRoute(&episod), L"PO_B6Back4MG2") << "the storm is seen";
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"B6Back4MG2"), 3);
    // The cottage entered again shows the higher of the two keys found.
    EXPECT_EQ(cottage.GetShownKey(), 1);
    EXPECT_TRUE(cottage.IsObjVisibleInRegion(L"", L"F_B11Klyuch3"));
    EXPECT_FALSE(cottage.IsObjVisibleInRegion(L"", L"F_B11Klyuch2"));

    ASSERT_NO_FATAL_FAILURE(SearchTheCairn());
    EXPECT_TRUE(gustSeen);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"B35_1Cairn"), 3);
    EXPECT_EQ(cottage.GetShownKey(), 2);
    EXPECT_TRUE(Store().IsEndDone(cottage::kCottage));

    ASSERT_NO_FATAL_FAILURE(WalkThrough(cottage::kCottageBackDoor, boathouse));
    episod.Stop();
}

// The window's night tip told in its close-up and in the cottage behind it.
int NightTips(const CBaseBack& back) {
    const std::vector<std::wstring>& calls = back.GetRecordedCalls();
    return static_cast<int>(
        std::count(calls.begin(), calls.end(), std::wstring(L"ShowTipText(tip_window_dark)")));
}

// Each of the cottage's pieces of work is work for the map and the hint before its room is
// entered: the oil store's match, the window with its tip, the cairn at the cliff edge; with
// the storm left aside, the cottage's hint leads to one of them.
TEST_F(DemoCottageByClicks, EachPieceOfWorkCountsBeforeItsRoomIsEntered) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    map.UpdateLocations(&episod);
    for (const wchar_t* place : {L"Back_37_Hog", L"Back_35_1", L"Back_35", L"Back_6"})
        EXPECT_NE(map.LocationHasActions(place), 0) << qmxcore::ToUtf8(place);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(demo_chapter::kBoathousePortal, boathouse));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(cottage::kBoathouseBackDoor, cottage));
    SSimpleSaveInfo* window = nullptr;
    ASSERT_TRUE(Store().FindSimple(L"region", L"Back_15_reg_4.xml", window));
    EXPECT_EQ(window->Tips, L"tip_cottage_window");
    Store().SetSimpleState(L"mouse", L"Back_4_MG2_unsolved", 3);
    Settle(cottage);
    const std::wstring hint = HintArrowOnButton(cottage);
    EXPECT_FALSE(hint.empty()) << "the cottage's hint showed nothing";
    WaitFrames(30);
    episod.Stop();
}

// The storm needs no skip: once it has passed overhead the way back into the cottage shows,
// and going back through it counts the storm as watched.
TEST_F(DemoCottageByClicks, TheStormPassesAndTheWayBackEndsIt) {
    ASSERT_NO_FATAL_FAILURE(IntoTheCottage());
    ASSERT_NO_FATAL_FAILURE(WalkThrough(cottage::kSpyglass, storm));
    constexpr demo_chapter::SPoint kWayBack{195.0f, 640.0f};
    EXPECT_FALSE(storm.IsObjVisible(L"PO_B4MG2Back6")) << "not while the storm is overhead";
    HoverClick(kWayBack);
    WaitFrames(5);
    EXPECT_EQ(episod.CurrentBack, &storm);
    int frames = 0;
    for (; frames < 400 && Store().GetSimpleState(L"portal", L"B4MG2Back6") != 1; ++frames)
        WaitFrames(1);
    EXPECT_GT(frames, 100) << "a few seconds of storm first";
    EXPECT_TRUE(storm.IsObjVisible(L"S_B4MG2Back6_picture"));
    EXPECT_TRUE(storm.IsObjVisible(L"PO_B4MG2Back6"));
    HoverClick(kWayBack);
    ASSERT_NO_FATAL_FAILURE(WalkInto(cottage));
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"Back_4_MG2_unsolved"), 3);
    EXPECT_EQ(Store().GetSimpleState(L"portal", L"B6Back4MG2"), 3) << "seen once";
    episod.Stop();
}

// The night falls at every look into the window; its tip is told at the first only, and the
// pig, once taken, is not offered again, though closing then runs both of the fade's ends.
TEST_F(DemoCottageByClicks, NightFallsAtEveryLookAndItsTipIsToldOnce) {
    ASSERT_NO_FATAL_FAILURE(IntoTheCottage());
    cottage.SetCallRecording(true);
    window.SetCallRecording(true);
    auto nightTips = [&] { return NightTips(cottage) + NightTips(window); };
    auto closeByCross = [&] {
        HoverClick(cottage::kWindowCross);
        for (int frame = 0; frame < 100 && cottage.GetOpenRegion() != nullptr; ++frame)
            WaitFrames(1);
        ASSERT_EQ(cottage.GetOpenRegion(), nullptr);
    };
    // A look: the light first, then the dark fades in and out again to its end.
    auto look = [&] {
        Settle(cottage);
        HoverClick(cottage::kWindowOpener);
        ASSERT_EQ(cottage.GetOpenRegion(), &window);
        bool faded = false;
        for (int frame = 0; frame < 150 && !(faded && window.GetStep() == 2); ++frame) {
            WaitFrames(1);
            faded = faded || (window.IsRunning() && window.GetFadeAlpha() > 0.5f);
        }
        EXPECT_TRUE(faded) << "the dark came";
        ASSERT_EQ(window.GetStep(), 2);
    };
    ASSERT_NO_FATAL_FAILURE(look());
    EXPECT_EQ(nightTips(), 1);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"B15R4Pig"), 1);
    ASSERT_NO_FATAL_FAILURE(closeByCross());
    ASSERT_NO_FATAL_FAILURE(look());
    EXPECT_EQ(nightTips(), 1) << "told again";
    // The pig taken closes the window: the fade's ends run again and tell or offer nothing.
    HoverClick(cottage::kPig);
    for (int frame = 0; frame < 200 && cottage.GetOpenRegion() != nullptr; ++frame)
        WaitFrames(1);
    ASSERT_EQ(cottage.GetOpenRegion(), nullptr);
    WaitFrames(50);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"B11Klyuch3"), 1);
    EXPECT_NE(Store().GetSimpleState(L"mouse", L"B15R4Pig"), 1) << "the pig offered again";
    EXPECT_EQ(nightTips(), 1);
    episod.Stop();
}

}  // namespace demo_cottage_by_clicks_test
