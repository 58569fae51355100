// The chapter's screen modes frame by frame on the demo wharf: leaving a level for another
// behind the fader, an entry that fails, the panel's questions, and the chapter's end.
#include "EpisodModesWorld.h"
#include "qmxcore/DebugLog.h"

namespace modes_test {
namespace {

TEST_F(EpisodModesTest, OpenLevelLeavesTheWharfBehindTheFaderAndEntersTheQuay) {
    CScriptedMap map(&data.core, L"map");
    Map = &map;
    StartOnWharf();
    OpenLevel(L"Back_Quay.xml");
    // OpenLevel leaves a request behind, and Render takes it up here without an Update. The fade
    // therefore starts with alpha still at 0, and the four updates counted below are its whole
    // length.
    episod.Render();
    ASSERT_EQ(episod.Mode, EM_LevelOut);
    EXPECT_EQ(From(L"Back_Wharf.xml"), (TCalls{L"FadeOutAmbientSounds", L"FadeOutMusik"}));
    EXPECT_EQ(episod.FaderDirection, 1);
    EXPECT_EQ(panel.fader.GetAlpha(), 0.0f);

    // Three updates darken the screen; nothing is saved or left yet.
    Log().clear();
    // StartOnWharf has already run the wharf's entering fade, and UpdateFade recorded those
    // results too. Without this clear the four-entry comparison below would fail.
    episod.fadeResults.clear();
    bool savedBeforeLeaving = false;
    // The hook runs inside the wharf's PrepareSave and rereads the profile folder at that moment.
    // It proves that the profile is on disk before the wharf is saved, an order that a check after
    // the frame could not show.
    wharf->onPrepareSave = [&] { savedBeforeLeaving = ProfileWritten(); };
    for (int i = 1; i <= 3; ++i) {
        Frames(1);
        EXPECT_EQ(episod.Mode, EM_LevelOut) << i;
        // A step of 0.125 at fade speed 2.0 adds 0.25 per update, giving 0.25, 0.5 and 0.75 here.
        // The fourth update reaches 1.0 and ends the fade.
        EXPECT_FLOAT_EQ(panel.fader.GetAlpha(), 0.25f * static_cast<float>(i));
    }
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(ProfileWritten());

    // The fourth ends the fade: the profile is written, the wharf saved and left, the quay
    // loaded, entered, marked on the map, and the fader clears.
    Frames(1);
    EXPECT_EQ(episod.fadeResults, (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(savedBeforeLeaving);
    EXPECT_EQ(SavedProfile().LogicSaveInfo.CurrentBack, L"Back_Quay.xml");
    EXPECT_EQ(Log(), (TCalls{L"Back_Wharf.xml: PrepareSave", L"Back_Wharf.xml: UnLoad 3",
                             L"Back_Quay.xml: Load 1", L"Back_Quay.xml: EnterBack 1",
                             L"map: SetCurrentLocation Data\\Level\\Back_Quay.xml"}));
    EXPECT_EQ(episod.CurrentBack, quay.get());
    EXPECT_EQ(episod.Mode, EM_LevelIn);
    EXPECT_EQ(episod.SavedMode, EM_None);
    EXPECT_EQ(episod.FaderDirection, -1);
    EXPECT_EQ(panel.fader.GetAlpha(), 1.0f);

    // Entering runs the same steps downwards: 1.0 less three times 0.25 leaves 0.25, still
    // LevelIn. The fourth update reaches 0, which settles the mode to Level and stops the fader.
    Frames(3);
    EXPECT_EQ(episod.Mode, EM_LevelIn);
    EXPECT_FLOAT_EQ(panel.fader.GetAlpha(), 0.25f);
    Frames(1);
    EXPECT_EQ(episod.Mode, EM_Level);
    EXPECT_EQ(episod.FaderDirection, 0);
}

TEST_F(EpisodModesTest, ANamelessPlayerIsNotWrittenWhenALevelIsLeft) {
    CurrentUser.Name.clear();
    StartOnWharf();
    OpenLevel(L"Back_Quay.xml");
    // No separate Render came first, so allow one frame to take up the request and four to darken;
    // the sixth is to spare.
    Frames(6);
    EXPECT_EQ(episod.CurrentBack, quay.get());
    // ProfileWritten looks a profile up by the current name, which is empty here, so the test
    // counts the profiles in the folder instead.
    CUserList reread;
    reread.SetSaveFolder(data.temp.WPath());
    reread.LoadAll();
    EXPECT_EQ(reread.Count(), 0);
}

TEST_F(EpisodModesTest, AFailedEntryIsLoggedAndTriedAgainAtTheNextFrame) {
    quay->refuse = true;
    StartOnWharf();
    OpenLevel(L"Back_Quay.xml");
    Frames(5);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Start level Back_Quay.xml"));
    EXPECT_EQ(episod.Mode, EM_None);
    EXPECT_EQ(episod.RequestedMode, EM_LevelIn);
    // Two complete tries are logged. Each refused entry unloads the quay again, so the next try
    // starts from a fresh load, and RequestedMode stays at LevelIn to bring that try about.
    EXPECT_EQ(From(L"Back_Quay.xml"), (TCalls{L"Load 1", L"EnterBack 1", L"UnLoad 3", L"Load 1",
                                              L"EnterBack 1", L"UnLoad 3"}));

    // Once the quay lets the player in, the next frame enters it.
    quay->refuse = false;
    Log().clear();
    EXPECT_EQ(Frames(1), 1);  // the update still saw mode None
    EXPECT_EQ(From(L"Back_Quay.xml"), (TCalls{L"Load 1", L"EnterBack 1"}));
    EXPECT_EQ(episod.Mode, EM_LevelIn);
}

TEST_F(EpisodModesTest, ApplyModeOfTheCurrentModeChangesNothing) {
    StartOnWharf();
    const float alpha = episod.FaderAlpha;
    // StartOnWharf has settled, so the requested mode equals the current one. ApplyMode then
    // answers 0 without restarting the fader or calling the level.
    EXPECT_EQ(episod.ApplyMode(), 0);
    EXPECT_EQ(episod.Mode, EM_Level);
    EXPECT_EQ(episod.FaderAlpha, alpha);
    EXPECT_TRUE(Log().empty());
}

TEST_F(EpisodModesTest, TheChapterEndsThroughLevelOutIntoNone) {
    StartOnWharf();
    // The fixture sets these three flags to 1. With all of them at 0, the next Update runs
    // end_episod and goes straight to LevelOut, before any Render.
    Store().EpisodEnd = 0;
    Store().SadanieInfos[L"Back_Wharf.xml"].End = 0;
    Store().SadanieInfos[L"Back_Quay.xml"].End = 0;
    EXPECT_EQ(episod.Update(kDt, nullptr), 0);
    EXPECT_EQ(From(L"episod"), TCalls{L"RunAction end_episod"});
    EXPECT_EQ(episod.Mode, EM_LevelOut);
    episod.Render();
    EXPECT_EQ(Frames(3), 0);
    EXPECT_EQ(episod.Mode, EM_LevelOut);
    EXPECT_EQ(Frames(1), 0);
    EXPECT_EQ(episod.Mode, EM_None);
    // The wharf is left by the same steps as for another level, saving included, but no level is
    // entered afterwards.
    EXPECT_EQ(From(L"Back_Wharf.xml"),
              (TCalls{L"FadeOutAmbientSounds", L"FadeOutMusik", L"PrepareSave", L"UnLoad 3"}));
    // Update still answers 0 in the frame that finishes the fade. The 1 comes from the following
    // update, which begins in mode None.
    EXPECT_EQ(Frames(1), 1);
}

// The panel's questions reach the level only while it is on screen.
TEST_F(EpisodModesTest, PanelQuestionsReachTheLevelOnlyInItsModes) {
    StartOnWharf();
    struct SCase {
        int mode;
        bool hint;    // the hint button reaches the level
        bool object;  // a held item reaches the level
    };
    // The hint button needs a settled level, while a held item also gets through during both level
    // fades.
    const SCase cases[] = {
        {EM_Level, true, true},       {EM_LevelIn, false, true}, {EM_LevelOut, false, true},
        {EM_Rolik, false, false},     {EM_Diary, false, false},  {EM_EscMenu, false, false},
        {EM_RolikFade, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // Setting Mode directly skips the fades and the loading, so the log holds just what the
        // two questions cause.
        episod.Mode = c.mode;
        Log().clear();
        EXPECT_EQ(episod.OnHintButton(), c.hint ? 1 : 0);
        EXPECT_EQ(episod.OnPanelObject(L"rope_coil", {1.0f, 2.0f, 3.0f}), c.object);
        TCalls expected;
        if (c.hint)
            expected.push_back(L"OnHintButton 0");
        if (c.object)
            expected.push_back(L"OnPanelObject rope_coil");
        EXPECT_EQ(From(L"Back_Wharf.xml"), expected);
        EXPECT_EQ(episod.CanOpenMenu(), c.mode == EM_Level);
    }
    episod.Mode = EM_Level;
    // The level's own answer is passed back unchanged, so callers can meet -1 as well as 1, and 0
    // when the level was not asked.
    wharf->hintAnswer = -1;
    EXPECT_EQ(episod.OnHintButton(), -1);
}

TEST_F(EpisodModesTest, TheHintClickActionRunsOnlyOnAnIdleLevel) {
    StartOnWharf();
    // The chapter has no such action: the runner's hook answers for it.
    EXPECT_TRUE(episod.RunHintClickAction());
    EXPECT_EQ(From(L"episod"), TCalls{L"RunAction a_gp_click_hint"});

    Log().clear();
    wharf->PushMode(12, 0);  // the hint window keeps the level busy
    EXPECT_FALSE(episod.RunHintClickAction());
    episod.Mode = EM_Diary;
    EXPECT_FALSE(episod.RunHintClickAction());
    // CModesEpisod notes RunAction before running it, so an empty list means the refusal came
    // before any action was looked up.
    EXPECT_TRUE(From(L"episod").empty());
}

TEST_F(EpisodModesTest, AMiniGameLeavesTheLevelAndItsSolvedEndRunsBeforeTheLevelReturns) {
    struct SCase {
        bool solved;
    };
    for (const SCase c : {SCase{true}, SCase{false}}) {
        SCOPED_TRACE(c.solved);
        CRecordingMiniGame window(&data.core, L"MG_Chips");
        MiniGames = {&window};
        StartOnWharf();
        EXPECT_FALSE(episod.StartMiniGame(L"MG_Other"));
        EXPECT_EQ(episod.MiniGame, nullptr);
        // The name is matched without regard to case, yet the end action below uses the window's
        // own spelling, del_mini_MG_Chips.
        ASSERT_TRUE(episod.StartMiniGame(L"mg_chips"));
        EXPECT_EQ(episod.RequestedMode, EM_LevelOut);
        // The switch takes two steps: the level fades out first, and SavedMode keeps the mode to
        // enter once the screen is dark.
        EXPECT_EQ(episod.SavedMode, EM_MiniGame);
        episod.Render();
        Frames(4);
        ASSERT_EQ(episod.Mode, EM_MiniGame);
        EXPECT_EQ(From(L"MG_Chips"), (TCalls{L"Load 3", L"Start", L"Render"}));

        Log().clear();
        window.solved = c.solved;
        window.closeNow = true;
        // Update runs without Render so that the state in between can be seen: the window is
        // already let go, but the level's return is still a request.
        episod.Update(kDt, nullptr);
        EXPECT_EQ(episod.MiniGame, nullptr);
        EXPECT_EQ(episod.RequestedMode, EM_LevelIn);
        episod.Render();
        EXPECT_EQ(episod.Mode, EM_LevelIn);
        // A solved game's end action must come before the level's Load, so the whole log is
        // compared in order. An unsolved game differs by that one entry.
        TCalls expected{L"MG_Chips: Update"};
        if (c.solved)
            expected.push_back(L"episod: RunAction del_mini_MG_Chips");
        for (const wchar_t* entry :
             {L"MG_Chips: UnLoad 3", L"Back_Wharf.xml: Load 1", L"Back_Wharf.xml: EnterBack 1"})
            expected.push_back(entry);
        // Ambient and a_back_ actions are left out because this test is about the order of the
        // window, its end action and the level.
        TCalls seen;
        for (const std::wstring& entry : Log())
            if (entry.find(L"a_global_ambient") == std::wstring::npos &&
                entry.find(L"a_back_") == std::wstring::npos)
                seen.push_back(entry);
        EXPECT_EQ(seen, expected);
        episod.Stop();
        episod.Release();
        Log().clear();
    }
}

TEST_F(EpisodModesTest, AWindowThatFailsToStartIsLoggedAndShownAllTheSame) {
    CRecordingMiniGame window(&data.core, L"MG_Chips");
    window.startAnswer = -1;
    MiniGames = {&window};
    StartOnWharf();
    ASSERT_TRUE(episod.StartMiniGame(L"MG_Chips"));
    Frames(5);
    EXPECT_EQ(episod.Mode, EM_MiniGame);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Start minigame MG_Chips"));
    // The window is local to this test, while the fixture's destructor calls Release later. Stop
    // drops the chapter's pointer while the window still exists.
    episod.Stop();
}

TEST_F(EpisodModesTest, StopAndReleaseLetGoOfTheWindowAndTheCutScene) {
    CRecordingMiniGame window(&data.core, L"MG_Chips");
    CRecordingRolik intro(&data.core, L"intro");
    Roliki[L"intro"] = &intro;
    struct SCase {
        const char* what;
        bool rolik;
        bool stop;  // else Release
    };
    for (const SCase c : {SCase{"stop window", false, true}, SCase{"release window", false, false},
                          SCase{"stop rolik", true, true}, SCase{"release rolik", true, false}}) {
        SCOPED_TRACE(c.what);
        Log().clear();
        if (c.rolik) {
            episod.Mode = EM_Level;
            episod.RequestedMode = EM_Level;
            episod.CurrentBack = nullptr;
            intro.HideOnLevel = 1;
            episod.StartRolik(L"intro", 0, 0);
            ASSERT_EQ(LevelRolik, &intro);
        } else {
            // The window is put in place by hand, without StartMiniGame, so there is no fade or
            // Load to wait for.
            episod.MiniGame = &window;
            episod.Mode = EM_MiniGame;
        }
        // Starting the cut-scene writes to the log as well; clearing it again leaves just the
        // teardown calls to compare.
        Log().clear();
        c.stop ? episod.Stop() : episod.Release();
        if (c.rolik) {
            EXPECT_EQ(From(L"intro"), TCalls{L"UnLoad 3"});
            EXPECT_EQ(episod.Rolik, nullptr);
            // Stop also clears the global LevelRolik, whereas Release leaves it set. That is why
            // it is reset by hand before the next case.
            EXPECT_EQ(LevelRolik == nullptr, c.stop);
        } else {
            EXPECT_EQ(From(L"MG_Chips"), TCalls{L"UnLoad 3"});
            EXPECT_TRUE(window.IsClosed() || window.GetFadeState() == 2);
            EXPECT_EQ(episod.MiniGame, nullptr);
        }
        // Nothing is reached twice.
        Log().clear();
        // The first call has already cleared the pointers, so a second Release must not unload
        // anything again.
        episod.Release();
        EXPECT_TRUE(Log().empty());
        LevelRolik = nullptr;
        episod.Mode = EM_None;
        episod.RequestedMode = EM_None;
    }
}

}  // namespace
}  // namespace modes_test
