// The chapter's life: attaching its levels, Init and InitFromSave, Start, the frames of a
// level chapter until it ends, the save, Stop and Release.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "EpisodFolder.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "qmxcore/Format.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxsound/SoundSystem.h"
#include "support/ChapterStoryFiles.h"
#include "support/StartOnWharf.h"

namespace {

using Calls = std::vector<std::wstring>;

// A level that can refuse the episode and remembers what the episode asked of it.
class CWatchedLevel : public CBaseLevel {
public:
    // The name is set directly and no level file is loaded: it is what the episode compares with
    // the names in the store.
    CWatchedLevel(qmxgame::CGameCore* core, const std::wstring& name) : CBaseLevel(core) {
        SetName(name);
    }
    // The parent is recorded as 0 (none) or 1.
    int AttachEpisode(CBaseEpisod* episod, CBaseBack* parent) override {
        // The call is noted before the base runs, so nested calls appear in the order they began.
        // The base's own answer is dropped, and "accept" alone decides what the episode hears.
        calls.push_back(qmxcore::FormatWide(L"AttachEpisode %d", parent != nullptr ? 1 : 0));
        CBaseLevel::AttachEpisode(episod, parent);
        return accept ? 1 : 0;
    }
    int SetEpisode(CBaseEpisod* episod, CBaseBack* parent) override {
        calls.push_back(qmxcore::FormatWide(L"SetEpisode %d", parent != nullptr ? 1 : 0));
        CBaseLevel::SetEpisode(episod, parent);
        return accept ? 1 : 0;
    }
    int RunActionE(const std::wstring& name, int type, const SActionCommand*, int mask) override {
        // The action is noted but not run. The pattern is left out of the record, so no test here
        // can check it.
        calls.push_back(qmxcore::FormatWide(L"RunActionE %s %d %d", name, type, mask));
        return 1;
    }
    int Update(float, qmxgame::CMouseCursor*) override {
        // Update and UpdateScene leave the base out and differ only in the name they note, which
        // shows which of the two the episode chose for a frame.
        calls.push_back(L"Update");
        return 0;
    }
    int UpdateScene(float, qmxgame::CMouseCursor*) override {
        calls.push_back(L"UpdateScene");
        return 0;
    }
    int UnLoad(uint32_t flags) override {
        calls.push_back(qmxcore::FormatWide(L"UnLoad %d", static_cast<int>(flags)));
        // Unlike the frame calls, this one goes on to the base, so the level is really unloaded.
        return CBaseLevel::UnLoad(flags);
    }
    int PrepareSave(const std::wstring& param) override {
        calls.push_back(L"PrepareSave " + param);
        return prepareAnswer;
    }
    void StopAll() override { calls.push_back(L"StopAll"); }
    // Notices are counted apart from the calls, so the tests that compare the whole call list are
    // not disturbed by them.
    void OnStateChanged() override { ++stateNotices; }

    bool accept = true;
    Calls calls;
    int stateNotices = 0;
    int prepareAnswer = 1;
};

// The runner and the per-frame steps that other files give the episode, observed.
class CWatchedEpisod : public CBaseEpisod {
public:
    int RunAction(const std::wstring& name, int, const SActionCommand*, int) override {
        // Only the name is kept and nothing is carried out, so actions such as "a_init" or
        // "end_episod" change nothing in the store. Tests set the counters themselves.
        actions.push_back(name);
        return 1;
    }
    // This step and the three below do none of the base's work. They share one list, so their
    // order within a frame can be compared.
    void UpdateDelayedCommands(float) override { steps.push_back(L"UpdateDelayedCommands"); }
    void FlushDelayedCommands() override { steps.push_back(L"FlushDelayedCommands"); }
    void UpdateGlobalAmbientSounds(float) override {
        steps.push_back(L"UpdateGlobalAmbientSounds");
    }
    void UpdateMusic(float) override { steps.push_back(L"UpdateMusic"); }

    Calls actions;
    Calls steps;
};

// A panel with a fade quad of its own, so a test can check that the episode took exactly this
// quad, while the other overrides only note that they were called.
class CWatchedPanel : public CGamePanel {
public:
    explicit CWatchedPanel(qmxgame::CGameCore* core) : CGamePanel(core, nullptr), fader(core) {}
    void ClearItems() override { calls.push_back(L"ClearItems"); }
    void SetEpisode(CBaseEpisod*) override { calls.push_back(L"SetEpisode"); }
    void ReturnCursorItem(int how) override {
        calls.push_back(qmxcore::FormatWide(L"ReturnCursorItem %d", how));
    }
    qmxgame::CStaticObject3D* GetAlphaEkran() override { return &fader; }

    qmxgame::CStaticObject3D fader;
    Calls calls;
};

// The fixture's levels are reached in two ways: "levels" owns them and the global Levels lists
// them for the episode. The chapter's state lives in the global CurrentUser, which tests change
// through Store().
class BaseEpisodLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Store().EpisodName = L"ep_test";
        // With a counter above 0 the chapter counts as unfinished, so Init and InitFromSave accept
        // it even when it has no level.
        Store().EpisodEnd = 1;
    }
    void TearDown() override {
        // These globals hold plain pointers to objects of the test or the fixture, so they are
        // emptied before the fixture's members are destroyed.
        Levels.clear();
        GamePanel = nullptr;
        mGameCore = nullptr;
    }
    static SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }
    CWatchedLevel* AddLevel(const std::wstring& name) {
        // Each level has its own allocation, so the pointers handed out stay valid when the vector
        // grows.
        levels.push_back(std::make_unique<CWatchedLevel>(&data.core, name));
        Levels.push_back(levels.back().get());
        return levels.back().get();
    }
    // The store names the level, with its end counter.
    void StoreLevel(const std::wstring& name, int end) { Store().SadanieInfos[name].End = end; }
    // A chapter on one level, entered from a save and started: in mode LevelIn.
    CWatchedLevel* EnteredFromSave() {
        CWatchedLevel* wharf = AddLevel(L"Back_Wharf.xml");
        StoreLevel(L"Back_Wharf.xml", 1);
        Store().CurrentBack = L"Back_Wharf.xml";
        // EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function that
        // returns void.
        EXPECT_TRUE(episod.InitFromSave());
        // InitFromSave only requests the level. Start applies the request, which is why the mode
        // is checked after it.
        EXPECT_TRUE(episod.Start());
        EXPECT_EQ(episod.Mode, EM_LevelIn);
        EXPECT_EQ(episod.CurrentBack, wharf);
        return wharf;
    }
    // One frame as the game runs it.
    int Frame(float dt = 0.02f) {
        // The result is that of Update. Render still belongs to the frame, because a requested
        // mode, such as the Esc menu, takes effect there.
        const int result = episod.Update(dt, nullptr);
        episod.Render();
        return result;
    }
    // Frames until the fade of entering or leaving a level is over (at most a second).
    int FramesUntilSettled() {
        // The loop ends as soon as the mode differs from the one it began with. The limit of 50
        // frames at 0.02 s keeps a fade that never ends from hanging the test.
        const int mode = episod.Mode;
        int result = 0;
        for (int frame = 0; frame < 50 && episod.Mode == mode; ++frame)
            result = Frame();
        return result;
    }

    // Declared first and so destroyed last: the levels use its core. The episode comes last and
    // goes first, so its destructor still finds the levels alive.
    testing_support::SceneTestData data;
    std::vector<std::unique_ptr<CWatchedLevel>> levels;
    CWatchedEpisod episod;
};

TEST_F(BaseEpisodLifecycle, InitAttachesEveryStoredLevelInStoreOrderAndRunsInit) {
    CWatchedPanel panel(&data.core);
    GamePanel = &panel;
    CWatchedLevel* wharf = AddLevel(L"Back_Wharf.xml");
    CWatchedLevel* other = AddLevel(L"Back_Other.xml");
    CWatchedLevel* gate = AddLevel(L"Back_Gate.xml");
    // A second level under the wharf's name (case aside): both belong to the chapter.
    CWatchedLevel* wharfAgain = AddLevel(L"BACK_WHARF.XML");
    // The wharf is stored before the gate, yet the gate comes first in Backs: the order is that of
    // the store's names. Levels under one name keep their order in Levels.
    StoreLevel(L"Back_Wharf.xml", 1);
    StoreLevel(L"Back_Gate.xml", 1);
    // Leftovers of an earlier chapter. The checks below show that Init clears the tracks and puts
    // the mode and the music volume back.
    episod.MusicTracks = {L"old_track"};
    episod.Mode = EM_Level;
    episod.MusicFrom = 0.25f;

    ASSERT_TRUE(episod.Init());
    EXPECT_EQ(episod.Backs, (std::vector<CBaseBack*>{gate, wharf, wharfAgain}));
    for (CWatchedLevel* level : {gate, wharf, wharfAgain})
        EXPECT_EQ(level->calls, Calls{L"AttachEpisode 0"});
    // This level is listed in Levels but has no entry in the store, so the episode does not even
    // ask it.
    EXPECT_TRUE(other->calls.empty());
    EXPECT_EQ(episod.actions, Calls{L"a_init"});
    EXPECT_EQ(panel.calls, Calls{L"ClearItems"});
    EXPECT_EQ(episod.FaderQuad, &panel.fader);
    EXPECT_EQ(episod.EpisodName, L"ep_test");
    EXPECT_TRUE(episod.MusicTracks.empty());
    EXPECT_EQ(episod.MusicFrom, 1.0f);
    EXPECT_EQ(episod.Mode, EM_None);
    EXPECT_NE(episod.SoundManager, nullptr);
    EXPECT_NE(episod.AmbientManager, nullptr);
    EXPECT_NE(episod.MusikManager, nullptr);
}

TEST_F(BaseEpisodLifecycle, ALevelThatRefusesTheEpisodeEndsInitialisation) {
    for (const bool fromSave : {false, true}) {
        SCOPED_TRACE(fromSave ? "InitFromSave" : "Init");
        levels.clear();
        Levels.clear();
        AddLevel(L"Back_Gate.xml");
        // The gate comes first in store order and accepts, then the wharf refuses. Backs must end
        // up empty all the same, without the gate that was already attached.
        AddLevel(L"Back_Wharf.xml")->accept = false;
        StoreLevel(L"Back_Gate.xml", 1);
        StoreLevel(L"Back_Wharf.xml", 1);
        Store().CurrentBack = L"Back_Gate.xml";
        episod.actions.clear();
        EXPECT_FALSE(fromSave ? episod.InitFromSave() : episod.Init());
        EXPECT_TRUE(episod.Backs.empty());
        EXPECT_TRUE(episod.actions.empty());
        EXPECT_EQ(episod.RequestedMode, EM_None);
    }
}

TEST_F(BaseEpisodLifecycle, AFinishedChapterIsRefused) {
    struct Case {
        int episodEnd;
        int backEnd;  // -1: the chapter has no level
        bool accepted;
    };
    // A chapter is refused only when its own counter is 0 and no level has a counter above 0. So
    // {0, 1} is accepted for its level, {1, -1} for the chapter itself, and {0, -1} has nothing
    // left to play.
    const Case cases[] = {
        {0, 0, false}, {1, 0, true}, {0, 1, true}, {0, -1, false}, {1, -1, true},
    };
    for (const Case& c : cases) {
        for (const bool fromSave : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.episodEnd << " " << c.backEnd << " " << fromSave);
            Levels.clear();
            levels.clear();
            // The store outlives a round, so the level entry of the case before would otherwise
            // count in the cases without a level.
            Store().SadanieInfos.clear();
            if (c.backEnd >= 0) {
                AddLevel(L"Back_Wharf.xml");
                StoreLevel(L"Back_Wharf.xml", c.backEnd);
            }
            Store().EpisodEnd = c.episodEnd;
            episod.actions.clear();
            EXPECT_EQ(fromSave ? episod.InitFromSave() : episod.Init(), c.accepted);
            // A chapter with no level at all, -1 here, also counts as having its levels done.
            EXPECT_EQ(episod.AreBacksDone(), c.backEnd <= 0);
            // "a_init" runs only for an accepted new chapter.
            EXPECT_EQ(episod.actions.size(), (c.accepted && !fromSave) ? 1u : 0u);
        }
    }
}

TEST_F(BaseEpisodLifecycle, SaveWithoutAnOpenLevelEndsAtTheFirstUpdate) {
    AddLevel(L"Back_Wharf.xml");
    StoreLevel(L"Back_Wharf.xml", 1);
    ASSERT_TRUE(episod.InitFromSave());
    EXPECT_EQ(episod.Mode, EM_None);
    EXPECT_EQ(episod.RequestedMode, EM_None);
    EXPECT_EQ(episod.SavedMode, EM_None);
    // Nothing to enter: the mode stays None, so Start reports that nothing was applied.
    EXPECT_FALSE(episod.Start());
    EXPECT_EQ(episod.actions, Calls{L"a_episod_start"});
    // Update answers 1, the sign that the chapter is over, when it finds the mode None.
    EXPECT_EQ(episod.Update(0.02f, nullptr), 1);
}

TEST_F(BaseEpisodLifecycle, SaveNamingAnUnknownLevelRequestsNone) {
    AddLevel(L"Back_Wharf.xml");
    StoreLevel(L"Back_Wharf.xml", 1);
    Store().CurrentBack = L"Back_Gone.xml";
    // A request left from before must not survive: InitFromSave succeeds, but with no level to
    // enter it sets the request back to None.
    episod.RequestedMode = EM_Level;
    ASSERT_TRUE(episod.InitFromSave());
    EXPECT_EQ(episod.NextBack, nullptr);
    EXPECT_EQ(episod.RequestedMode, EM_None);
}

TEST_F(BaseEpisodLifecycle, SaveNamingItsLevelEntersIt) {
    CWatchedPanel panel(&data.core);
    GamePanel = &panel;
    CWatchedLevel* wharf = AddLevel(L"Back_Wharf.xml");
    StoreLevel(L"Back_Wharf.xml", 1);
    // Lower case on purpose: the level is found although its name is written "Back_Wharf.xml".
    Store().CurrentBack = L"back_wharf.xml";
    Store().CurrentBackHog = 1;
    // InitFromSave leaves the tracks alone, whereas Init empties them.
    episod.MusicTracks = {L"mus_wharf"};

    ASSERT_TRUE(episod.InitFromSave());
    EXPECT_EQ(episod.NextBack, wharf);
    EXPECT_EQ(episod.HogEntry, 1);
    // The request is for LevelIn, not Level, so a saved level is also entered through the fade.
    EXPECT_EQ(episod.RequestedMode, EM_LevelIn);
    EXPECT_EQ(episod.SavedMode, EM_LevelIn);
    EXPECT_EQ(episod.FaderQuad, &panel.fader);
    EXPECT_EQ(episod.MusicTracks, Calls{L"mus_wharf"});
    // A level's SetEpisode goes through its AttachEpisode.
    EXPECT_EQ(wharf->calls,
              (Calls{L"SetEpisode 0", L"AttachEpisode 0", L"RunActionE a_global_ambient 0 -1"}));
    // No ClearItems here, unlike with Init. The panel is given the episode and told to take back
    // the item on the cursor.
    EXPECT_EQ(panel.calls, (Calls{L"SetEpisode", L"ReturnCursorItem 0"}));
    EXPECT_TRUE(episod.actions.empty());  // "a_init" is not run again
}

TEST_F(BaseEpisodLifecycle, StartTakesTheSavedMusicTrack) {
    struct Case {
        int index;
        bool taken;
    };
    // With two tracks the valid indexes are 0 and 1. The values 2 and -1 lie just outside on
    // either side and must leave the music as it was.
    for (const Case c : {Case{1, true}, Case{0, true}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.index);
        CurrentUser.MusicIndex = c.index;
        CurrentUser.MusicVolume = 0.4f;
        // Set anew in each round, because a taken track changes it to 3. Without this the cases
        // that expect 100 would find the 3 of the round before.
        CurrentUser.MusicReplayTime = 100.0f;
        // A new episode for each case, so no music value of one round reaches the next.
        CWatchedEpisod fresh;
        fresh.MusicTracks = {L"mus_a", L"mus_b"};
        fresh.MusicBlendElapsed = 0.5f;
        fresh.GlobalAmbients = {{L"wind", 0.5f, 0.0f, 0.5f, 1.0f}};
        fresh.PendingAction = L"a_end_rolik_intro";
        fresh.StateChanged = 0;
        fresh.Start();
        EXPECT_EQ(fresh.actions, Calls{L"a_episod_start"});
        EXPECT_TRUE(fresh.GlobalAmbients.empty());
        EXPECT_TRUE(fresh.PendingAction.empty());
        EXPECT_EQ(fresh.StateChanged, 1);
        // For a taken track both ends of the blend are the saved volume and the elapsed part is 1,
        // so the music goes on at 0.4 without a fade. Otherwise the volumes stay 1 and the elapsed
        // part keeps its 0.5.
        EXPECT_EQ(fresh.MusicFrom, c.taken ? 0.4f : 1.0f);
        EXPECT_EQ(fresh.MusicTo, c.taken ? 0.4f : 1.0f);
        EXPECT_EQ(fresh.MusicBlendElapsed, c.taken ? 1.0f : 0.5f);
        EXPECT_EQ(CurrentUser.MusicReplayTime, c.taken ? 3.0f : 100.0f);
    }
}

TEST_F(BaseEpisodLifecycle, UpdateRunsTheCommonStepsInOrderInEveryMode) {
    for (const int mode : {EM_None, EM_Level, EM_Rolik, EM_Diary}) {
        episod.steps.clear();
        episod.Mode = mode;
        // Mode and request are the same, so no change of mode is pending and the frame holds only
        // the steps under test.
        episod.RequestedMode = mode;
        episod.Update(0.02f, nullptr);
        EXPECT_EQ(episod.steps,
                  (Calls{L"UpdateDelayedCommands", L"UpdateGlobalAmbientSounds", L"UpdateMusic"}))
            << mode;
    }
}

TEST_F(BaseEpisodLifecycle, ALevelChapterPlaysUntilItsCountersRunOut) {
    CWatchedLevel* wharf = EnteredFromSave();
    wharf->calls.clear();
    // Half a second of fade at 0.02 s a frame: the scene moves on beneath it.
    EXPECT_EQ(FramesUntilSettled(), 0);
    // 0.5 s at 0.02 s a frame makes 25 frames. Each calls UpdateScene and not Update, so the level
    // itself is not played yet.
    EXPECT_EQ(wharf->calls, Calls(25, L"UpdateScene"));
    EXPECT_EQ(episod.Mode, EM_Level);

    // A pending action waits for the next frame in mode Level, runs once there and is then
    // cleared.
    episod.PendingAction = L"a_end_rolik_intro";
    wharf->calls.clear();
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(wharf->calls, Calls{L"Update"});
    EXPECT_EQ(episod.actions, (Calls{L"a_episod_start", L"a_end_rolik_intro"}));
    EXPECT_TRUE(episod.PendingAction.empty());
    EXPECT_EQ(episod.StateChanged, 0);
    EXPECT_EQ(episod.Mode, EM_Level);

    // Both counters run out: the chapter says goodbye and leaves the level.
    Store().EpisodEnd = 0;
    Store().SadanieInfos[L"Back_Wharf.xml"].End = 0;
    episod.actions.clear();
    // This one Update runs "end_episod" and switches to LevelOut without waiting for Render. It
    // still answers 0, because the fade out has yet to play.
    EXPECT_EQ(episod.Update(0.02f, nullptr), 0);
    EXPECT_EQ(episod.actions, Calls{L"end_episod"});
    EXPECT_EQ(episod.Mode, EM_LevelOut);
    EXPECT_EQ(episod.SavedMode, EM_None);
    wharf->calls.clear();
    EXPECT_EQ(FramesUntilSettled(), 0);
    // The level saves before it is unloaded, as its state could not be read afterwards. The scene
    // is not updated during this fade.
    EXPECT_EQ(wharf->calls, (Calls{L"PrepareSave ep_test", L"UnLoad 3"}));
    EXPECT_EQ(episod.Mode, EM_None);
    // The end is reported one frame after the level is left, by the Update that finds the mode
    // None.
    EXPECT_EQ(Frame(), 1);
}

TEST_F(BaseEpisodLifecycle, EscMenuAndGuideReturnToTheLevel) {
    EnteredFromSave();
    FramesUntilSettled();
    ASSERT_EQ(episod.Mode, EM_Level);
    struct Case {
        bool guide;
        int result;
    };
    for (const Case c : {Case{false, 2}, Case{true, 3}}) {
        EXPECT_TRUE(c.guide ? episod.OpenGuide() : episod.OpenEscMenu());
        episod.Render();
        EXPECT_EQ(episod.Mode, c.guide ? EM_Guide : EM_EscMenu);
        // Update hands the caller a code, 2 for the Esc menu and 3 for the guide, and at once asks
        // for the level again. So the code comes once and the next Render is back in the level.
        EXPECT_EQ(episod.Update(0.02f, nullptr), c.result);
        EXPECT_EQ(episod.RequestedMode, EM_Level);
        episod.Render();
        EXPECT_EQ(episod.Mode, EM_Level);
    }
}

TEST_F(BaseEpisodLifecycle, PrepareSaveFlushesInEveryModeAndSavesAnActiveLevel) {
    CWatchedLevel wharf(&data.core, L"Back_Wharf.xml");
    episod.CurrentBack = &wharf;
    // In these modes the delayed commands are flushed but the level is left alone, even though
    // CurrentBack is set.
    for (const int mode : {EM_None, EM_Rolik, EM_MiniGame, EM_EscMenu}) {
        episod.steps.clear();
        episod.Mode = mode;
        episod.PrepareSave();
        EXPECT_EQ(episod.steps, Calls{L"FlushDelayedCommands"}) << mode;
    }
    EXPECT_TRUE(wharf.calls.empty());
    episod.Mode = EM_Level;
    episod.EpisodName = L"ep1_wharf";
    EXPECT_EQ(episod.PrepareSave(), 1);
    // One PrepareSave of the episode reaches the level twice, each time with the episode's name.
    EXPECT_EQ(wharf.calls, (Calls{L"PrepareSave ep1_wharf", L"PrepareSave ep1_wharf"}));
    // The episode answers what the back answered (a level with its extras open: 0).
    wharf.prepareAnswer = 0;
    EXPECT_EQ(episod.PrepareSave(), 0);
    // The level is a local and dies with this test, while the episode lives on in the fixture and
    // would still reach for it in its destructor's Release.
    episod.CurrentBack = nullptr;
}

TEST_F(BaseEpisodLifecycle, StopSilencesThePlayersAndReleaseDeletesThem) {
    mGameCore = &data.core;
    qmxsound::CSoundSystem& sound = *data.core.GetSoundSystem();
    sound.Init(4);
    ASSERT_TRUE(sound.Load(LW_SOURCE_DIR L"/DataLoc/Sounds/Sounds.xml"));
    CWatchedLevel* wharf = EnteredFromSave();
    Frame();
    episod.PlaySound(L"Demo_Chime", 1.0f, 0.0f, 1);
    episod.PlayAmbientSound(L"AS_Demo_Wind", 1.0f, 0.0f, 1, 0.0f, 0.0f);
    // Both sounds must really be playing first, or the checks after Stop would pass without
    // proving anything.
    ASSERT_TRUE(sound.IsPlaying(L"Demo_Chime"));
    ASSERT_TRUE(sound.IsPlaying(L"AS_Demo_Wind"));

    wharf->calls.clear();
    episod.Stop();
    EXPECT_FALSE(sound.IsPlaying(L"Demo_Chime"));
    EXPECT_FALSE(sound.IsPlaying(L"AS_Demo_Wind"));
    // The level is stopped before it is unloaded. Stop does not save it, unlike leaving through
    // the LevelOut fade.
    EXPECT_EQ(wharf->calls, (Calls{L"StopAll", L"UnLoad 3"}));
    EXPECT_EQ(episod.CurrentBack, nullptr);
    // Stop silences the players but keeps them. Only Release deletes them and leaves the pointers
    // null.
    EXPECT_NE(episod.SoundManager, nullptr);

    episod.Release();
    EXPECT_EQ(episod.SoundManager, nullptr);
    EXPECT_EQ(episod.AmbientManager, nullptr);
    EXPECT_EQ(episod.MusikManager, nullptr);
    // Without players every sound operation is quiet.
    episod.PlaySound(L"Demo_Chime", 1.0f, 0.0f, 1);
    episod.FadeOutSounds();
    EXPECT_FALSE(sound.IsPlaying(L"Demo_Chime"));
}

TEST_F(BaseEpisodLifecycle, ReleaseLeavesTheLevelOnce) {
    CWatchedLevel* wharf = EnteredFromSave();
    Frame();
    wharf->calls.clear();
    episod.Release();
    // Release without a Stop before it still unloads the level, but does not call StopAll.
    EXPECT_EQ(wharf->calls, Calls{L"UnLoad 3"});
    // The destructor's Release must not reach the level again: it may be gone by then.
    episod.Release();
    EXPECT_EQ(wharf->calls, Calls{L"UnLoad 3"});
}

TEST_F(BaseEpisodLifecycle, TheLevelHearsOfAChangedStateOnceInItsNextFrame) {
    CWatchedLevel* wharf = EnteredFromSave();
    ASSERT_EQ(episod.StateChanged, 1);  // the start counts as a change
    FramesUntilSettled();               // entering: the level is not told yet
    EXPECT_EQ(wharf->stateNotices, 0);
    ASSERT_EQ(episod.Mode, EM_Level);
    Frame();
    EXPECT_EQ(wharf->stateNotices, 1);
    EXPECT_EQ(episod.StateChanged, 0);
    Frame();  // nothing changed since
    EXPECT_EQ(wharf->stateNotices, 1);
    // Sets the mark by hand, as a change in the story would. The next frame passes it on and
    // clears it, so the count goes from 1 to 2.
    episod.SetStateChanged();
    Frame();
    EXPECT_EQ(wharf->stateNotices, 2);
}

TEST_F(BaseEpisodLifecycle, WithoutACurrentLevelTheLevelQueriesAnswerNothing) {
    EXPECT_FALSE(episod.IsItemMenuMode());
    EXPECT_EQ(episod.FindInCurrentBack(L"brass_key"), 0);
    EXPECT_EQ(episod.GetBackModeType(), 0);
    // The mode claims a level is open while CurrentBack is null, so UpdatePaused has to check the
    // pointer and not trust the mode.
    episod.Mode = EM_Level;
    episod.UpdatePaused(0.1f);  // no level, no players: nothing to do, no crash
}

TEST_F(BaseEpisodLifecycle, FadeOfSpeedTwoLastsHalfASecond) {
    qmxgame::CStaticObject3D quad(&data.core);
    episod.FaderQuad = &quad;
    // FadeOut starts from a clear quad and covers the screen. Each step adds speed times dt: 2 *
    // 0.125 = 0.25, so three steps give 0.75 and the fourth gives 1.
    episod.FadeOut(2.0f);
    EXPECT_EQ(quad.GetAlpha(), 0.0f);
    EXPECT_TRUE(episod.UpdateFade(0.125f));
    EXPECT_TRUE(episod.UpdateFade(0.125f));
    EXPECT_TRUE(episod.UpdateFade(0.125f));
    EXPECT_FLOAT_EQ(quad.GetAlpha(), 0.75f);
    // The step that reaches the end already answers false, so true means that there is more fade
    // to come.
    EXPECT_FALSE(episod.UpdateFade(0.125f));
    EXPECT_EQ(episod.FaderAlpha, 1.0f);
    EXPECT_EQ(episod.FaderDirection, 0);
    EXPECT_FALSE(episod.UpdateFade(0.125f));  // idle: nothing changes
    EXPECT_EQ(quad.GetAlpha(), 1.0f);

    episod.FadeIn(2.0f);
    EXPECT_EQ(quad.GetAlpha(), 1.0f);
    EXPECT_TRUE(episod.UpdateFade(0.25f));
    // The first step took the alpha from 1 to 0.5. This one would take 0.6 more and end at -0.1,
    // so the value is held at 0.
    EXPECT_FALSE(episod.UpdateFade(0.3f));
    EXPECT_EQ(quad.GetAlpha(), 0.0f);
    // The quad is a local of this test and the episode outlives it, so the pointer must not stay
    // behind.
    episod.FaderQuad = nullptr;
}

TEST_F(BaseEpisodLifecycle, ApplyModeEntersTheNextLevelOrNothing) {
    EXPECT_EQ(episod.ApplyMode(), 0);
    episod.RequestedMode = EM_LevelIn;
    // The request counts as applied although NextBack is null. With no level to enter, both the
    // mode and the request fall back to None.
    EXPECT_EQ(episod.ApplyMode(), 1);
    EXPECT_EQ(episod.Mode, EM_None);
    EXPECT_EQ(episod.RequestedMode, EM_None);
    EXPECT_EQ(episod.ApplyMode(), 0);
}

TEST_F(BaseEpisodLifecycle, GlobalAmbientSoundsAreKeptOncePerExactName) {
    episod.AddGlobalAmbientSound(L"wind");
    episod.AddGlobalAmbientSound(L"wind");
    episod.AddGlobalAmbientSound(L"WIND");
    // The second "wind" is dropped, while "WIND" gets an entry of its own because case counts. A
    // new sound starts at volume 0.
    ASSERT_EQ(episod.GlobalAmbients.size(), 2u);
    EXPECT_EQ(episod.GlobalAmbients[1].Name, L"WIND");
    EXPECT_EQ(episod.GlobalAmbients[0].Volume, 0.0f);
}

// The call lists are for tests: a scene keeps none unless switched on, and
// keep only the newest calls then, however long the run.
TEST_F(BaseEpisodLifecycle, CallRecordsAreOffUnlessSwitchedOnAndBounded) {
    CBaseBack back(&data.core);
    // Each case wraps one recorder in three functions: make call number n, read the list, switch
    // recording. Another recorder needs only a new row in the table.
    struct SCase {
        const char* what;
        std::function<void(int)> call;
        std::function<const Calls&()> calls;
        std::function<void(bool, size_t)> record;
    };
    // The lambdas that return the list name their return type. Without it they would return a
    // copy, and the reference handed on by std::function would dangle.
    const SCase cases[] = {
        {"scene", [&](int n) { back.ShowTipText(L"t" + std::to_wstring(n)); },
         [&]() -> const Calls& { return back.GetRecordedCalls(); },
         [&](bool on, size_t limit) { back.SetCallRecording(on, limit); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Far more calls than the limit set below, so a list that was kept in spite of the switch
        // could not go unnoticed.
        for (int n = 0; n < 50; ++n) {
            c.call(n);
        }
        EXPECT_TRUE(c.calls().empty());
        c.record(true, 8);
        for (int n = 0; n < 50; ++n) {
            c.call(n);
        }
        ASSERT_FALSE(c.calls().empty());
        EXPECT_LE(c.calls().size(), 8u);
        EXPECT_NE(c.calls().back().find(L"49"), std::wstring::npos);
        // The newest call is number 49, so a list of n calls must begin with number 50 - n. With 8
        // kept that is 42, which shows that the oldest are dropped and none is missing in between.
        EXPECT_NE(c.calls().front().find(std::to_wstring(50 - c.calls().size())),
                  std::wstring::npos);
    }
}

// Reads a file of the source tree byte for byte. A file that cannot be opened gives an empty
// string, so the searches below fail instead of passing unnoticed.
std::string SourceText(const std::string& path) {
    std::ifstream file(std::filesystem::path(LW_SOURCE_DIR) / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The demo's first chapter: "a_init" starts a new player on the ferry landing and sets the
// wharf's key up, and the key's find (the action a find runs: "del_", the prefix, "_", the
// object) counts the chapter down.
TEST(DemoChapter, InitStartsOnTheLandingAndTheKeysFindEndsTheChapter) {
    CEpisodFolder folder;
    // The story files have to be in the folder before LoadLogic reads them through its relative
    // path.
    for (const char* file : testing_support::kChapterStoryFiles)
        folder.CopyFromSource(file);
    CLogic logic;
    ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    const SEpisodData* episod = logic.FindEpisodData(L"ep1_wharf");
    ASSERT_NE(episod, nullptr);
    const std::map<std::wstring, SAction>& actions = episod->State.ActionStore.Actions;

    auto command = [](int verb, int type, const std::wstring& par1, const std::wstring& par2) {
        SActionCommand c;
        c.verb = verb;
        c.type = type;
        c.par1 = par1;
        c.par2 = par2;
        return c;
    };
    // Match compares only the fields named in the mask, so the ones the helper leaves at their
    // defaults play no part.
    const int mask = MATCH_VERB | MATCH_TYPE | MATCH_PAR1 | MATCH_PAR2;
    // Checked before at(), which throws for a name that is not there.
    ASSERT_EQ(actions.count(L"a_init"), 1u);
    const std::vector<SActionCommand>& init = actions.at(L"a_init").Commands;
    const SActionCommand expected[] = {
        command(AV_Open, AT_Level, L"Back_1.xml", L""),
        command(AV_Open, AT_Sadanie_simple, L"find", L"brass_key"),
        command(AV_Add, AT_Predmet, L"rope_coil", L""),
    };
    // The sizes must agree first, because the loop uses the same index on both lists.
    ASSERT_EQ(init.size(), std::size(expected));
    for (size_t i = 0; i < init.size(); ++i)
        EXPECT_TRUE(init[i].Match(expected[i], mask)) << i;

    // The key is a find object of the wharf, and the item is one the panel knows.
    EXPECT_NE(SourceText("Data/Level/Back_Wharf.xml").find("<Object Name=\"brass_key\""),
              std::string::npos);
    EXPECT_NE(SourceText("Data/Logic/predmets.xml").find("Name=\"rope_coil\""), std::string::npos);

    ASSERT_EQ(actions.count(L"del_find_brass_key"), 1u);
    const std::vector<SActionCommand>& found = actions.at(L"del_find_brass_key").Commands;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].Match(command(AV_Run, AT_End, L"Episode", L""), mask));
    // The chapter's counter starts at 1, so the single end command in the key's action is enough
    // to bring it to 0.
    EXPECT_EQ(episod->State.EpisodEnd, 1);
}

// The demo's first chapter played without a screen from the wharf: the key's find counts the
// chapter down, the lamp room door the wharf, and then the chapter ends by itself.
TEST(DemoChapter, PlaysFromTheWharfToItsEnd) {
    testing_support::SceneTestData data;
    CEpisodFolder folder;
    for (const char* file : testing_support::kChapterStoryFiles)
        folder.CopyFromSource(file);
    CLogic logic;
    ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
    ASSERT_NE(chapter, nullptr);
    // The player gets a copy of the chapter's starting state. The test changes only this copy,
    // through "store".
    CurrentUser.LogicSaveInfo = chapter->State;
    SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;

    CBaseLevel wharf(&data.core);
    ASSERT_EQ(wharf.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    wharf.SetName(L"Back_Wharf.xml");
    // Levels now points at a local. No fixture cleans up here, so the test empties the list itself
    // at its end.
    Levels = {&wharf};
    // What the wharf saved of an object in the player's record; -1 when nothing.
    auto savedVisible = [](const wchar_t* object) {
        // Stays -1 when the record has nothing on the object, which keeps "not saved" apart from a
        // saved 0.
        int visible = -1;
        CurrentUser.GetBackVisible(L"Back_Wharf.xml", object, object, visible);
        return visible;
    };
    auto savedClickable = [](const wchar_t* object) {
        int clickable = -1;
        CurrentUser.GetBackClickable(L"Back_Wharf.xml", object, object, clickable);
        return clickable;
    };
    {
        // A plain episode this time, so its actions really run and change the store. The block
        // ends its life while the wharf still exists.
        CBaseEpisod episod;
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        EXPECT_EQ(episod.Backs, std::vector<CBaseBack*>{&wharf});
        // Before Start the wharf is only the next level. Start makes it the current one.
        EXPECT_EQ(episod.NextBack, &wharf);
        EXPECT_EQ(store.CurrentBack, L"Back_Wharf.xml");
        // The find state goes from 1 here to 3 once its action has run. In the same action the
        // push state goes from 0 to 1.
        EXPECT_EQ(store.GetSimpleState(L"find", L"brass_key"), 1);
        EXPECT_EQ(savedVisible(L"S_brass_key"), 1);
        EXPECT_EQ(savedClickable(L"S_brass_key"), 1);
        EXPECT_EQ(store.GetSimpleState(L"push", L"brass_key"), 0);
        ASSERT_TRUE(episod.Start());
        EXPECT_EQ(episod.CurrentBack, &wharf);
        // At most 20 frames of 0.05 s, one second in all. The mode check after the loop catches a
        // fade that did not end.
        for (int frame = 0; frame < 20 && episod.Mode == EM_LevelIn; ++frame) {
            episod.Update(0.05f, nullptr);
            episod.Render();
        }
        ASSERT_EQ(episod.Mode, EM_Level);

        // Runs the action by name in place of a click on the key. It hides the key, makes the door
        // clickable and takes the chapter's counter to 0.
        episod.RunAction(L"del_find_brass_key", 0, nullptr, -1);
        EXPECT_EQ(store.EpisodEnd, 0);
        EXPECT_EQ(store.GetSimpleState(L"find", L"brass_key"), 3);
        EXPECT_EQ(savedVisible(L"S_brass_key"), 0);
        EXPECT_EQ(store.GetSimpleState(L"push", L"brass_key"), 1);
        EXPECT_EQ(savedClickable(L"S_lamp_room_door"), 1);
        // The chapter's counter is out, but the wharf's own is not, and the chapter is done only
        // when both are.
        EXPECT_FALSE(store.IsEndDone(L"Back_Wharf.xml"));
        EXPECT_FALSE(episod.IsEpisodDone());  // the wharf still waits for its door

        // The door's action brings down the wharf's counter, the last one open. From here on only
        // frames are needed.
        episod.RunAction(L"del_push_brass_key", 0, nullptr, -1);
        int result = 0;
        // Stops at the first result other than 0. The limit of 200 frames, 10 s of play, makes a
        // chapter that never ends fail the check below instead of hanging.
        for (int frame = 0; frame < 200 && result == 0; ++frame) {
            result = episod.Update(0.05f, nullptr);
            episod.Render();
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(episod.Mode, EM_None);
        EXPECT_TRUE(store.IsEndDone(L"Back_Wharf.xml"));
        EXPECT_TRUE(episod.IsEpisodDone());
        EXPECT_EQ(savedVisible(L"S_lamp_room_door"), 0);
        EXPECT_EQ(savedVisible(L"S_lamp_room_door_shut"), 0);  // the door faded open
        episod.Stop();
    }
    // The wharf is destroyed when the test returns, so the global list must not keep pointing to
    // it.
    Levels.clear();
}

}  // namespace
