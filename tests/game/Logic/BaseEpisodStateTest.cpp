// The episode's state queries: chapter end, modes with a back, and task states.
#include <gtest/gtest.h>

#include "../Levels/SceneTestData.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"

namespace {

// Two backs named but not registered: a test puts those it needs into episod.Backs. The episode is
// declared last, so it is destroyed before the backs it points to, and those go before the data
// their core belongs to.
class BaseEpisodState : public ::testing::Test {
protected:
    void SetUp() override {
        back.SetName(L"Back_Wharf.xml");
        other.SetName(L"Back_Gate.xml");
    }
    // Tests write task states straight into the global user's save data, which the episode's
    // queries then read.
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }

    testing_support::SceneTestData data;
    CBaseBack back{&data.core};
    CBaseBack other{&data.core};
    CBaseEpisod episod;
};

TEST_F(BaseEpisodState, ChapterEndsWhenItsCounterAndEveryBackRanOut) {
    // No backs: over as soon as the chapter's own counter drops below 1.
    Store().EpisodEnd = 1;
    EXPECT_TRUE(episod.AreBacksDone());
    EXPECT_FALSE(episod.IsEpisodDone());
    Store().EpisodEnd = 0;
    EXPECT_TRUE(episod.IsEpisodDone());

    // Registered backs add a second condition: the chapter's own counter is already 0, yet one
    // back with End 1 keeps the chapter open.
    episod.Backs = {&back, &other};
    Store().SadanieInfos[L"Back_Wharf.xml"].End = 1;
    EXPECT_FALSE(episod.IsEpisodDone());
    // Takes End from 1 to 0, which is below 1 and so counts as run out.
    Store().DecEndCount(L"Back_Wharf.xml");
    // Back_Gate.xml has no entry: it counts as done.
    EXPECT_TRUE(episod.IsEpisodDone());
}

TEST_F(BaseEpisodState, BacksByNameIgnoringCase) {
    episod.Backs = {&back, &other};
    EXPECT_EQ(episod.FindBack(L"BACK_GATE.XML"), &other);
    EXPECT_EQ(episod.FindBack(L"Back_None.xml"), nullptr);
    EXPECT_EQ(episod.GetBacks().size(), 2u);
}

TEST_F(BaseEpisodState, ModesWithAnActiveBack) {
    // Indexed by mode number: 1 to 3, 7 to 9 and 11 to 14 have an active back. A mode added to or
    // moved in the enumeration shifts these positions.
    const bool expected[] = {false, true,  true, true, false, false, false, true,  true,
                             true,  false, true, true, true,  true,  false, false, false};
    for (int mode = 0; mode < 18; ++mode) {
        episod.Mode = mode;
        EXPECT_EQ(episod.HasActiveBack(), expected[mode]) << mode;
    }
    // Mode is still 17 from the loop, a mode without an active back, while mode 3 is requested.
    episod.RequestedMode = 3;
    EXPECT_TRUE(episod.IsLeavingBack());
}

TEST_F(BaseEpisodState, TaskStateQueries) {
    // State 1 reads as open and visible, state 3 as deleted and no longer visible.
    Store().SetSimpleState(L"find", L"key", 1);
    Store().SetSimpleState(L"find", L"gone", 3);
    SComplexSaveInfo vase;
    vase.Name = L"vase";
    // State 2 lies between the two: the task is visible but not open.
    vase.State = 2;
    vase.Kusoks = {{1, 1, 0, L""}, {2, 0, 0, L""}};
    Store().SetComplex(L"hog", vase);
    EXPECT_TRUE(episod.IsSimpleObjectOpen(L"find", L"key"));
    EXPECT_TRUE(episod.IsSimpleObjectVisible(L"find", L"key"));
    EXPECT_FALSE(episod.IsSimpleObjectDeleted(L"find", L"key"));
    EXPECT_TRUE(episod.IsSimpleObjectDeleted(L"find", L"gone"));
    EXPECT_FALSE(episod.IsSimpleObjectVisible(L"find", L"gone"));
    EXPECT_TRUE(episod.IsComplexObjectVisible(L"hog", L"vase"));
    EXPECT_FALSE(episod.IsComplexObjectOpen(L"hog", L"vase"));
    // The expected count comes from the store itself, so this checks the comparison and not a
    // fixed number of pieces.
    EXPECT_EQ(episod.CheckComplexRestCount(L"hog", L"vase", Store().CountKusoks(L"hog", L"vase")),
              true);
    EXPECT_FALSE(episod.CheckComplexRestCount(L"hog", L"vase", 99));
    episod.RunningActions = {L"a_init"};
    EXPECT_TRUE(episod.IsActionRunning(L"a_init"));
    // Action names are compared with case, unlike the names of backs.
    EXPECT_FALSE(episod.IsActionRunning(L"A_INIT"));
}

}  // namespace

namespace {

TEST_F(BaseEpisodState, DeletingATaskMarksTheStoreAndEveryBack) {
    ASSERT_EQ(back.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    back.SetName(L"Back_Wharf.xml");
    episod.Backs = {&back};
    episod.StateChanged = 0;
    // The task starts open both in the store and in the scene, so each 3 below must come from the
    // deletion.
    Store().SetSimpleState(L"find", L"brass_key", 1);
    back.OpenSimpleObject(L"find", L"brass_key", L"", 0);
    episod.DeleteSimpleObject(L"find", L"brass_key");
    EXPECT_EQ(episod.StateChanged, 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"brass_key"), 3);
    EXPECT_EQ(back.GetRenderObjects()[1].State, 3);

    // This test never stored rope_coil, yet deleting it leaves a closed entry behind.
    episod.DeleteComplexObject(L"sfind", L"rope_coil");
    EXPECT_EQ(Store().GetComplexState(L"sfind", L"rope_coil"), 3);
    // The result does not tell whether something changed: brass_key is already at 3 and still
    // gives true. The unknown new_one gives false, but its closed entry is written all the same.
    EXPECT_TRUE(episod.SetSimpleObjectDeleted(L"find", L"brass_key", nullptr));
    EXPECT_FALSE(episod.SetSimpleObjectDeleted(L"find", L"new_one", nullptr));
    EXPECT_EQ(Store().GetSimpleState(L"find", L"new_one"), 3);
}

}  // namespace
