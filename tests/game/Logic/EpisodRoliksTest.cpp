// Cut-scenes inside a chapter on the demo wharf: started at once or after the running fade,
// written into the profile while they play, replayed after a save, ended back into the level
// or out of the chapter, and played on over the level while it fades them out.
#include "EpisodModesWorld.h"
#include "qmxcore/DebugLog.h"

namespace modes_test {
namespace {

class EpisodRoliksTest : public EpisodModesTest {
protected:
    EpisodRoliksTest() { Roliki[L"intro"] = &intro; }
    // The chapter lets go of the cut-scene while it still exists.
    ~EpisodRoliksTest() override { episod.Release(); }
    static int InventoryCount(const std::wstring& name) {
        for (const SInventoryItem& item : CurrentUser.Inventory)
            if (item.Name == name)
                return item.Count;
        return -1;
    }
    // Only what the cut-scene and the levels were asked, without the scenes' own actions.
    static TCalls Entries() {
        TCalls entries;
        for (const std::wstring& entry : Log())
            if (entry.rfind(L"episod: ", 0) != 0)
                entries.push_back(entry);
        return entries;
    }

    CRecordingRolik intro{&data.core, L"intro"};
};

TEST_F(EpisodRoliksTest, StartedWithFadeFirstItIsEnteredAtTheEndOfTheNextFrameAsIfDirectly) {
    struct SCase {
        const char* what;
        int fadeFirst;
        bool loaded;  // the cut-scene was loaded before
    };
    const SCase cases[] = {
        {"directly", 0, false},
        {"fade first", 1, false},
        {"loaded, directly", 0, true},
        {"loaded, fade first", 1, true},
    };
    std::vector<TCalls> entered;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartOnWharf();
        intro.Loaded = c.loaded ? 1 : 0;
        episod.StartRolik(L"intro", c.fadeFirst, 0);
        EXPECT_EQ(episod.Rolik, &intro);
        if (c.fadeFirst != 0) {
            EXPECT_EQ(episod.Mode, EM_RolikFade);
            EXPECT_EQ(episod.FaderDirection, 0);  // RolikFade starts no fade of its own
            EXPECT_TRUE(Log().empty());
            episod.Update(kDt, nullptr);
            EXPECT_EQ(episod.Mode, EM_RolikFade);
            EXPECT_EQ(episod.RequestedMode, EM_Rolik);
            EXPECT_TRUE(Log().empty());
            episod.Render();
        }
        EXPECT_EQ(episod.Mode, EM_Rolik);
        EXPECT_EQ(episod.FaderDirection, -1);
        EXPECT_EQ(CurrentUser.PendingRolik, L"intro");
        EXPECT_EQ(SavedProfile().PendingRolik, L"intro");
        entered.push_back(Entries());
        EXPECT_EQ(entered.back(),
                  (TCalls{L"Back_Wharf.xml: UnLoad 2",
                          c.loaded ? L"intro: Load 3" : L"intro: LoadByName 3", L"intro: Start"}));
        episod.Stop();
        Log().clear();
        CurrentUser.PendingRolik.clear();
    }
    EXPECT_EQ(entered[0], entered[1]);
    EXPECT_EQ(entered[2], entered[3]);
}

TEST_F(EpisodRoliksTest, StartedDuringALevelsEnteringFadeItWaitsForThatFade) {
    StartOnWharf(false);
    episod.Update(kDt, nullptr);
    episod.Render();
    ASSERT_EQ(episod.Mode, EM_LevelIn);
    Log().clear();
    episod.StartRolik(L"intro", 1, 0);
    ASSERT_EQ(episod.Mode, EM_RolikFade);
    // Three quarters of the fade are left: three frames go by before the cut-scene loads.
    Frames(2);
    EXPECT_EQ(episod.Mode, EM_RolikFade);
    EXPECT_TRUE(Log().empty());
    Frames(1);
    EXPECT_EQ(episod.Mode, EM_Rolik);
    EXPECT_EQ(Entries(),
              (TCalls{L"Back_Wharf.xml: UnLoad 2", L"intro: LoadByName 3", L"intro: Start"}));
}

TEST_F(EpisodRoliksTest, AnUnknownCutSceneChangesNothing) {
    StartOnWharf();
    episod.StartRolik(L"Intro", 0, 0);  // names are exact
    EXPECT_EQ(episod.Rolik, nullptr);
    EXPECT_EQ(episod.Mode, EM_Level);
    EXPECT_EQ(episod.RequestedMode, EM_Level);
    EXPECT_TRUE(Log().empty());
}

TEST_F(EpisodRoliksTest, FailuresToLoadOrStartAreLoggedAndTheModeEnteredAllTheSame) {
    struct SCase {
        int load;
        int start;
        const wchar_t* message;
        TCalls calls;
    };
    const SCase cases[] = {
        {-1, 0, L"Load rolik intro", {L"LoadByName 3"}},
        {1, -1, L"Start rolik intro", {L"LoadByName 3", L"Start"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.message);
        StartOnWharf();
        qmxcore::CoreLog().ClearEntries();
        intro.Loaded = 0;
        intro.loadAnswer = c.load;
        intro.startAnswer = c.start;
        episod.StartRolik(L"intro", 0, 0);
        EXPECT_EQ(episod.Mode, EM_Rolik);
        EXPECT_TRUE(qmxcore::CoreLog().Contains(c.message));
        EXPECT_EQ(From(L"intro"), c.calls);
        episod.Stop();
        Log().clear();
        CurrentUser.PendingRolik.clear();
    }
}

TEST_F(EpisodRoliksTest, ItsEndReturnsToTheLevelAndRunsItsEndActionThere) {
    StartOnWharf();
    episod.StartRolik(L"intro", 0, 0);
    Log().clear();
    // A cut-scene without a clip is over at its first update.
    episod.Update(kDt, nullptr);
    EXPECT_EQ(intro.updates, 1);
    EXPECT_EQ(episod.Rolik, nullptr);
    EXPECT_EQ(episod.NextBack, wharf.get());
    EXPECT_EQ(episod.RequestedMode, EM_LevelIn);
    EXPECT_EQ(episod.PendingAction, L"a_end_rolik_intro");
    EXPECT_TRUE(CurrentUser.PendingRolik.empty());
    EXPECT_EQ(From(L"intro"), TCalls{L"UnLoad 3"});
    EXPECT_EQ(CurrentUser.Back19RolikFlag, 0);

    episod.Render();
    EXPECT_EQ(episod.Mode, EM_LevelIn);
    EXPECT_EQ(From(L"Back_Wharf.xml"), (TCalls{L"Load 1", L"EnterBack 1"}));
    EXPECT_FALSE(Logged(L"episod: RunAction a_end_rolik_intro"));
    Frames(1);
    EXPECT_TRUE(Logged(L"episod: RunAction a_end_rolik_intro"));
    EXPECT_TRUE(episod.PendingAction.empty());
}

TEST_F(EpisodRoliksTest, AnEndWithNoBackOfTheStoresNameEndsTheChapter) {
    StartOnWharf();
    episod.StartRolik(L"intro", 0, 0);
    Store().CurrentBack = L"Back_Gone.xml";
    EXPECT_EQ(episod.Update(kDt, nullptr), 0);
    EXPECT_EQ(episod.RequestedMode, EM_None);
    episod.Render();
    EXPECT_EQ(episod.Mode, EM_None);
    EXPECT_EQ(episod.Update(kDt, nullptr), 1);
}

TEST_F(EpisodRoliksTest, ACutSceneLeftBySaveIsPlayedRightAfterTheLevelIsEntered) {
    CurrentUser.PendingRolik = L"intro";
    ASSERT_TRUE(episod.Init());
    OpenLevel(L"Back_Wharf.xml");
    Log().clear();
    ASSERT_TRUE(episod.Start());
    EXPECT_EQ(episod.Mode, EM_Rolik);
    EXPECT_EQ(episod.Rolik, &intro);
    EXPECT_EQ(Entries(),
              (TCalls{L"Back_Wharf.xml: Load 1", L"Back_Wharf.xml: EnterBack 1",
                      L"Back_Wharf.xml: UnLoad 2", L"intro: LoadByName 3", L"intro: Start"}));
}

TEST_F(EpisodRoliksTest, AnItemBroughtFromAHiddenObjectSceneIsShownOnAPlainEntry) {
    struct SCase {
        int hogEntry;
        bool shown;
    };
    ASSERT_TRUE(episod.Init());
    for (const SCase c : {SCase{0, true}, SCase{1, false}}) {
        SCOPED_TRACE(c.hogEntry);
        CurrentUser.AfterHogItem = L"rope_coil";
        CurrentUser.SetInventoryItem(L"rope_coil", 2);
        CurrentUser.HogHintTimer = 7.0f;
        episod.NextBack = wharf.get();
        episod.HogEntry = c.hogEntry;
        episod.Mode = EM_None;
        episod.RequestedMode = EM_LevelIn;
        Log().clear();
        episod.ApplyMode();
        EXPECT_EQ(Logged(L"Back_Wharf.xml: QueueItemMenu rope_coil"), c.shown);
        EXPECT_EQ(CurrentUser.AfterHogItem.empty(), c.shown);
        EXPECT_EQ(CurrentUser.HogHintTimer, c.shown ? 0.0f : 7.0f);
        EXPECT_EQ(InventoryCount(L"rope_coil"), c.shown ? 0 : 2);
        episod.Stop();
    }
}

// The chapter's end cut-scene goes on over the level: the level is on again at once, draws
// the cut-scene fading out over TimeToHide, keeps it playing unseen for two seconds more and
// then lets it go; meanwhile the panel stands still.
TEST_F(EpisodRoliksTest, ACutSceneOverTheLevelFadesOutAndIsLetGoLater) {
    struct SCase {
        float timeToHide;
        int framesToClear;  // frames until it is drawn at alpha 0
    };
    for (const SCase c : {SCase{2.0f, 16}, SCase{0.0f, 1}}) {
        SCOPED_TRACE(c.timeToHide);
        StartOnWharf();
        intro.HideOnLevel = 1;
        intro.TimeToHide = c.timeToHide;
        intro.updates = 0;
        intro.alphas.clear();
        episod.StartRolik(L"intro", 0, 0);
        ASSERT_EQ(LevelRolik, &intro);
        Log().clear();
        episod.Update(kDt, nullptr);
        // The level goes on under the cut-scene, which stays loaded.
        EXPECT_EQ(episod.Mode, EM_Level);
        EXPECT_EQ(episod.RequestedMode, EM_Level);
        EXPECT_EQ(episod.Rolik, nullptr);
        EXPECT_EQ(LevelRolik, &intro);
        EXPECT_TRUE(From(L"intro").empty());
        EXPECT_EQ(episod.PendingAction, L"a_end_rolik_intro");
        episod.Render();
        EXPECT_FALSE(Logged(L"episod: RunAction a_end_rolik_intro"));

        panel.updates = 0;
        Frames(c.framesToClear);
        EXPECT_TRUE(Logged(L"episod: RunAction a_end_rolik_intro"));
        EXPECT_NEAR(wharf->GetRolikFade(), 0.0f, 1e-6f);
        ASSERT_GE(intro.alphas.size(), 2u);
        EXPECT_NEAR(intro.alphas[intro.alphas.size() - 2], 0.0f, 1e-6f);
        EXPECT_EQ(intro.alphas.back(), 1.0f);  // put back after drawing
        if (c.timeToHide > 0.0f) {
            EXPECT_FLOAT_EQ(intro.alphas[2 * 8], 0.5f);  // after one second of 2.0
        }
        // Two seconds unseen, still playing and loaded.
        Frames(16);
        EXPECT_EQ(LevelRolik, &intro);
        EXPECT_TRUE(From(L"intro").empty());
        EXPECT_EQ(panel.updates, 0);
        const int updates = intro.updates;
        Frames(1);
        EXPECT_EQ(LevelRolik, nullptr);
        EXPECT_EQ(From(L"intro"), TCalls{L"UnLoad 3"});
        EXPECT_EQ(intro.updates, updates + 1);
        // The panel wakes in the same frame, after the level's hook let the cut-scene go.
        EXPECT_EQ(panel.updates, 1);
        episod.Stop();
        intro.Loaded = 0;
        Log().clear();
        CurrentUser.PendingRolik.clear();
    }
}

// While the chapter waits for its fade before the next cut-scene, the one still going on
// over the level neither fades further nor is drawn; when a level is entered under it, it
// is drawn in place of the fader.
TEST_F(EpisodRoliksTest, TheCutSceneOverTheLevelHoldsStillWhileTheNextOneWaits) {
    CRecordingRolik outro(&data.core, L"outro");
    Roliki[L"outro"] = &outro;
    StartOnWharf();
    intro.HideOnLevel = 1;
    episod.StartRolik(L"intro", 0, 0);
    Frames(2);
    ASSERT_EQ(episod.Mode, EM_Level);
    ASSERT_EQ(LevelRolik, &intro);
    const float fade = wharf->GetRolikFade();
    const int updates = intro.updates;
    const size_t draws = intro.alphas.size();

    // The intro's own fade in still runs (a level does not advance the fader): the outro
    // waits for it.
    episod.StartRolik(L"outro", 1, 0);
    ASSERT_EQ(episod.Mode, EM_RolikFade);
    for (int frame = 0; frame < 8 && episod.Mode == EM_RolikFade; ++frame) {
        episod.Update(kDt, nullptr);
        EXPECT_EQ(wharf->GetRolikFade(), fade);
        EXPECT_EQ(intro.updates, updates);
        episod.Render();  // drawn in RolikFade, then the outro may be entered
        EXPECT_EQ(intro.alphas.size(), draws);
    }
    EXPECT_EQ(episod.Mode, EM_Rolik);
    EXPECT_EQ(LevelRolik, nullptr);  // the outro does not go on over the level
    episod.Stop();
    episod.Release();
    Roliki.erase(L"outro");

    // Entering the quay under a cut-scene that goes on: it is updated and drawn, the fader
    // is not.
    Log().clear();
    intro.renders = 0;
    intro.updates = 0;
    LevelRolik = &intro;
    panel.fader.SetAlpha(1.0f);
    ASSERT_TRUE(episod.Init());
    OpenLevel(L"Back_Quay.xml");
    ASSERT_TRUE(episod.Start());
    ASSERT_EQ(episod.Mode, EM_LevelIn);
    Frames(1);
    EXPECT_EQ(intro.updates, 1);
    EXPECT_EQ(intro.renders, 1);
    LevelRolik = nullptr;
}

TEST_F(EpisodRoliksTest, ACutSceneEndingOnBack19MarksThePlayer) {
    data.WriteLevelFile("Back_19.xml", data.ReadLevelFile("Back_Wharf.xml"));
    CWatchedLevel back19(&data.core, L"Back_19.xml");
    Store().SadanieInfos[L"Back_19.xml"].End = 1;
    Levels.push_back(&back19);
    ASSERT_TRUE(episod.Init());
    OpenLevel(L"Back_19.xml");
    ASSERT_TRUE(episod.Start());
    Frames(4);
    ASSERT_EQ(episod.CurrentBack, &back19);
    episod.StartRolik(L"intro", 0, 0);
    Frames(1);
    EXPECT_EQ(CurrentUser.Back19RolikFlag, 1);
    episod.Stop();
    Levels.pop_back();
}

}  // namespace
}  // namespace modes_test
