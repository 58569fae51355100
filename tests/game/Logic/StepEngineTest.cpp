// The step engine: entering the game screen, starting each kind of step, the end of a story
// part, pauses, leaving for the main menu and saving, with a scripted episode, cut-scene and
// main menu, and the player's profile written to a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "Game.h"
#include "Interface/MainMenu.h"
#include "Interface/PlayMenu.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "Roliki/BaseRolik.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "support/TempFolder.h"

namespace {

using TCalls = std::vector<std::wstring>;

int CoreLogCount(const std::wstring& text) {
    return qmxcore::CoreLog().Count(text);
}

bool HasCall(const TCalls& calls, const std::wstring& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// An episode that answers as the test says and notes each call in a list that outlives it.
class CScriptedEpisod : public CBaseEpisod {
public:
    explicit CScriptedEpisod(TCalls& calls) : mCalls(calls) {}
    ~CScriptedEpisod() override { mCalls.push_back(L"~Episod"); }

    bool Init() override {
        mCalls.push_back(L"Init");
        return CBaseEpisod::Init();
    }
    bool InitFromSave() override {
        mCalls.push_back(L"InitFromSave");
        return true;
    }
    bool Start() override {
        mCalls.push_back(L"Start");
        return startResult;
    }
    int Update(float, qmxgame::CMouseCursor*) override {
        mCalls.push_back(L"Update");
        return updateResult;
    }
    void Render() override { mCalls.push_back(L"Render"); }
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override {
        mCalls.push_back(L"RunAction " + name);
        return CBaseEpisod::RunAction(name, type, pattern, mask);
    }
    void Pause() override { mCalls.push_back(L"Pause"); }
    void UnPause() override { mCalls.push_back(L"UnPause"); }
    void UpdatePaused(float) override { mCalls.push_back(L"UpdatePaused"); }
    void Stop() override { mCalls.push_back(L"Stop"); }
    int PrepareSave() override {
        mCalls.push_back(L"PrepareSave");
        return 1;
    }
    void FadeOutSounds() override { mCalls.push_back(L"FadeOutSounds"); }

    int updateResult = 0;
    bool startResult = true;

private:
    TCalls& mCalls;
};

class CRecordingMainMenu : public CMainMenu {
public:
    CRecordingMainMenu() : CMainMenu(nullptr, nullptr) {}
    void Enter() override { calls.push_back(L"Enter"); }
    int UpdateIntro(float, qmxgame::CMouseCursor*) override {
        calls.push_back(L"UpdateIntro");
        return 0;
    }
    int UnLoad(uint32_t flags) override {
        calls.push_back(L"UnLoad " + std::to_wstring(flags));
        return 1;
    }
    int Render() override {
        calls.push_back(L"Render");
        return 1;
    }
    TCalls calls;
};

class CRecordingPlayMenu : public CPlayMenu {
public:
    CRecordingPlayMenu() : CPlayMenu(nullptr, nullptr) {}
    void SetVisible(int visible) override {
        calls.push_back(L"SetVisible " + std::to_wstring(visible));
    }
    int UnLoad(uint32_t flags) override {
        calls.push_back(L"UnLoad " + std::to_wstring(flags));
        return 1;
    }
    TCalls calls;
};

// A cut-scene whose description load answers as the test says.
class CScriptedRolik : public CBaseRolik {
public:
    explicit CScriptedRolik(const std::wstring& name) : CBaseRolik(nullptr, name, L"none.xml") {}
    int LoadByName(uint32_t flags) override {
        calls.push_back(L"LoadByName " + std::to_wstring(flags));
        return loadResult;
    }
    int Load(uint32_t flags) override {
        calls.push_back(L"Load " + std::to_wstring(flags));
        return 1;
    }
    int Start() override {
        calls.push_back(L"Start");
        return CBaseRolik::Start();
    }
    int UnLoad(uint32_t flags) override {
        calls.push_back(L"UnLoad " + std::to_wstring(flags));
        return CBaseRolik::UnLoad(flags);
    }
    int loadResult = 0;
    TCalls calls;
};

// A mini-game window of its own name.
class CClosingMiniGame : public CBaseMiniGame {
public:
    CClosingMiniGame() : CBaseMiniGame(nullptr) { SetName(L"mg_clock"); }
    int Load(uint32_t flags) override {
        calls.push_back(L"Load " + std::to_wstring(flags));
        return 1;
    }
    int Start() override {
        calls.push_back(L"Start");
        return 1;
    }
    int UnLoad(uint32_t flags) override {
        calls.push_back(L"UnLoad " + std::to_wstring(flags));
        return 1;
    }
    // As a window class does: the frame's fades run in the update.
    int Update(float dt, qmxgame::CMouseCursor* cursor) override {
        return UpdateWindow(dt, cursor);
    }
    TCalls calls;
};

// A mini-game window that stays open: a step of it holds the story where a test wants it.
class CParkedMiniGame : public CBaseMiniGame {
public:
    CParkedMiniGame() : CBaseMiniGame(nullptr) { SetName(L"mg_parked"); }
    int Load(uint32_t) override { return 1; }
    int Start() override { return 1; }
    int UnLoad(uint32_t) override { return 1; }
    int Update(float, qmxgame::CMouseCursor*) override { return 0; }
};

class StepEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        users.SetSaveFolder(temp.WPath());
        UserList = &users;
        CurrentUser = SUserInfo();
        // Copies never carry ExtrasOpen: it is reset by hand.
        CurrentUser.ExtrasOpen = false;
        CurrentUser.Name = L"Tester";
        CurrentUser.GamePart = 1;
        MainMenu = &menu;
        MiniGames = {&parked};
        RequestedState = kScreenGame;
        qmxcore::CoreLog().ClearEntries();
    }
    void TearDown() override {
        logic.Release();
        MainMenu = nullptr;
        PlayMenu = nullptr;
        UserList = nullptr;
        LevelRolik = nullptr;
        Roliki.clear();
        MiniGames.clear();
        Levels.clear();
        CurrentUser = SUserInfo();
        CurrentUser.ExtrasOpen = false;
        RequestedState = kScreenLoading;
    }

    void AddStep(int32_t type, const std::wstring& nameStep, const std::wstring& nameState = L"",
                 const std::wstring& value = L"") {
        SLogicStep step;
        step.Type = type;
        step.NameStep = nameStep;
        step.NameState = nameState;
        step.Value = value;
        logic.Steps.push_back(step);
    }
    // Steps where the story stays: each opens the mini-game that never closes.
    void AddParkingSteps(int count) {
        for (int i = 0; i < count; ++i)
            AddStep(ST_MiniGame, L"Park_" + std::to_wstring(logic.Steps.size()), L"", L"mg_parked");
    }
    // A chapter's start state: its name, its end counter, the levels it uses.
    SEpisodData& AddEpisod(const std::wstring& name, const std::vector<std::wstring>& backs = {}) {
        auto data = std::make_unique<SEpisodData>();
        data->Name = name;
        data->State.EpisodName = name;
        data->State.EpisodEnd = 1;
        for (const std::wstring& back : backs)
            data->State.SadanieInfos[back];
        SEpisodData& kept = *data;
        logic.EpisodData[name] = std::move(data);
        return kept;
    }
    CScriptedEpisod* Episod() {
        auto* episod = new CScriptedEpisod(episodCalls);
        logic.Episod = episod;
        return episod;
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            logic.Update(dt, nullptr);
    }
    // The profile as a new start would read it; false when none was written.
    bool SavedProfile(SUserInfo& saved) {
        CUserList fresh;
        fresh.SetSaveFolder(temp.WPath());
        fresh.Reload();
        return fresh.FindByName(L"Tester", saved) >= 0;
    }

    testing_support::TempFolder temp;
    CUserList users;
    CRecordingMainMenu menu;
    CParkedMiniGame parked;
    TCalls episodCalls;
    CLogic logic;
};

// Where Begin starts the story from the player's StepName.
TEST_F(StepEngine, BeginFindsTheSavedStepOrRestarts) {
    struct SCase {
        const wchar_t* stepName;
        int steps;
        bool result;
        int index;
        bool progressReset;
        const wchar_t* message;
    };
    const SCase cases[] = {
        {L"", 2, true, 0, true, nullptr},
        {L"Park_1", 2, true, 1, false, nullptr},
        {L"Step_Gone", 2, true, 0, true, L"No find steps logic Name = Step_Gone"},
        // Step names compare exactly.
        {L"park_1", 2, true, 0, true, L"No find steps logic Name = park_1"},
        {L"", 0, false, -1, false, L"Empty steps logic."},
        {L"Park_1", 0, false, -1, false, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "StepName \"" << qmxcore::ToUtf8(c.stepName) << "\", steps " << c.steps);
        logic.Steps.clear();
        AddParkingSteps(c.steps);
        qmxcore::CoreLog().ClearEntries();
        CurrentUser.StepName = c.stepName;
        CurrentUser.EpisodName = L"ep_old";
        CurrentUser.SetInventoryItem(L"rope_coil", 1);
        CurrentUser.FindOrCreateBack(L"Back_Wharf.xml");
        logic.Episod = new CScriptedEpisod(episodCalls);
        episodCalls.clear();

        EXPECT_EQ(logic.Begin(), c.result);
        EXPECT_EQ(logic.StepIndex, c.index);
        EXPECT_EQ(logic.Episod, nullptr);
        EXPECT_TRUE(HasCall(episodCalls, L"~Episod"));
        EXPECT_EQ(CurrentUser.Inventory.empty(), c.progressReset);
        EXPECT_EQ(CurrentUser.BackSaveInfos.empty(), c.progressReset);
        EXPECT_EQ(CurrentUser.EpisodName.empty(), c.progressReset);
        if (c.message != nullptr) {
            EXPECT_EQ(CoreLogCount(c.message), 1);
        }
        if (c.result) {
            EXPECT_EQ(logic.State, LS_Starting);
            EXPECT_EQ(logic.FaderDirection, 1);
            EXPECT_EQ(logic.FaderAlpha, 0.0f);
        }
    }
}

// The opening fade darkens the main menu for one second; only then the menu unloads and
// the first step starts.
TEST_F(StepEngine, TheOpeningFadeLastsOneSecondBeforeTheFirstStep) {
    CRecordingPlayMenu play;
    PlayMenu = &play;
    CScriptedRolik intro(L"Rolik_Intro");
    Roliki[L"Rolik_Intro"] = &intro;
    AddStep(ST_Rolik, L"Step_001", L"", L"Rolik_Intro");
    ASSERT_TRUE(logic.Begin());
    Frames(3, 0.25f);
    EXPECT_EQ(logic.State, LS_Starting);
    EXPECT_EQ(menu.calls, TCalls(3, L"UpdateIntro"));
    EXPECT_TRUE(intro.calls.empty());
    EXPECT_EQ(logic.Playing, 0);
    EXPECT_TRUE(logic.Render());
    EXPECT_EQ(menu.calls.back(), L"Render");

    Frames(1, 0.25f);
    EXPECT_EQ(menu.calls, (TCalls{L"UpdateIntro", L"UpdateIntro", L"UpdateIntro", L"Render",
                                  L"UpdateIntro", L"UnLoad 2"}));
    EXPECT_EQ(play.calls, (TCalls{L"SetVisible 0", L"UnLoad 2"}));
    EXPECT_EQ(intro.calls, (TCalls{L"LoadByName 3", L"Start"}));
    EXPECT_EQ(logic.State, LS_Rolik);
    EXPECT_EQ(logic.Playing, 1);
    EXPECT_TRUE(logic.IsPlaying());
    EXPECT_EQ(CurrentUser.StepName, L"Step_001");
}

TEST_F(StepEngine, CutSceneSteps) {
    CScriptedRolik broken(L"Rolik_Broken");
    broken.loadResult = -1;
    CScriptedRolik loaded(L"Rolik_Loaded");
    loaded.Loaded = 1;
    loaded.HideOnLevel = 1;
    Roliki = {{L"Rolik_Broken", &broken}, {L"Rolik_Loaded", &loaded}};
    AddStep(ST_Rolik, L"S0", L"", L"Rolik_Broken");
    AddStep(ST_Rolik, L"S1", L"", L"Rolik_Missing");
    AddStep(ST_Rolik, L"S2", L"", L"Rolik_Loaded");

    // A cut-scene whose file fails stays the current step.
    logic.StepIndex = 0;
    Episod();
    logic.StartStep();
    EXPECT_EQ(CoreLogCount(L"Load rolik Rolik_Broken"), 1);
    EXPECT_EQ(logic.State, LS_Rolik);
    EXPECT_EQ(logic.StepIndex, 0);
    EXPECT_EQ(logic.Rolik, &broken);
    EXPECT_EQ(broken.calls, TCalls{L"LoadByName 3"});
    // A cut-scene step ends the episode before it.
    EXPECT_EQ(logic.Episod, nullptr);
    EXPECT_TRUE(HasCall(episodCalls, L"~Episod"));

    // An unknown one passes at once; one loaded before is loaded again and shown on levels.
    logic.StepIndex = 1;
    logic.StartStep();
    EXPECT_EQ(logic.StepIndex, 2);
    EXPECT_EQ(loaded.calls, (TCalls{L"Load 3", L"Start"}));
    EXPECT_EQ(LevelRolik, &loaded);
    EXPECT_EQ(CurrentUser.StepName, L"S2");
}

// A finished cut-scene unloads and the next step starts.
TEST_F(StepEngine, AFinishedCutSceneLeadsToTheNextStep) {
    CScriptedRolik intro(L"Rolik_Intro");
    Roliki[L"Rolik_Intro"] = &intro;
    AddStep(ST_Rolik, L"S0", L"", L"Rolik_Intro");
    AddParkingSteps(1);
    logic.StepIndex = 0;
    logic.StartStep();
    ASSERT_EQ(logic.State, LS_Rolik);
    for (int frame = 0; frame < 400 && logic.StepIndex == 0; ++frame)
        logic.Update(0.05f, nullptr);
    EXPECT_EQ(logic.StepIndex, 1);
    EXPECT_EQ(intro.calls.back(), L"UnLoad 3");
    EXPECT_EQ(CurrentUser.StepName, L"Park_1");
}

TEST_F(StepEngine, InitEpisodStepsNeverStayCurrent) {
    AddStep(ST_Level, L"S0", L"InitEpisod", L"ep_unknown");
    AddParkingSteps(1);
    logic.StepIndex = 0;
    logic.StartStep();
    EXPECT_EQ(logic.StepIndex, 1);
    EXPECT_EQ(CoreLogCount(L"Init episod Name = ep_unknown"), 1);
    EXPECT_EQ(logic.EpisodName, L"ep_unknown");
    EXPECT_TRUE(CurrentUser.EpisodName.empty());
    EXPECT_NE(logic.Episod, nullptr);
}

// A new chapter: the start state copied over the player's, the inventory emptied, the
// profile written, then the episode's Init, which runs "a_init".
TEST_F(StepEngine, InitEpisodSetsTheChapterUp) {
    SEpisodData& chapter = AddEpisod(L"ep_quay", {L"Back_Quay.xml"});
    chapter.State.ActionStore.Actions[L"a_init"].Name = L"a_init";
    CurrentUser.SetInventoryItem(L"rope_coil", 1);
    CurrentUser.LogicSaveInfo.EpisodName = L"ep_old";
    CurrentUser.LogicSaveInfo.EpisodEnd = 9;

    Episod();
    ASSERT_TRUE(logic.InitEpisod(L"ep_quay"));
    EXPECT_EQ(episodCalls, (TCalls{L"Init", L"RunAction a_init"}));
    EXPECT_EQ(CurrentUser.EpisodName, L"ep_quay");
    EXPECT_EQ(CurrentUser.LogicSaveInfo.EpisodName, L"ep_quay");
    EXPECT_EQ(CurrentUser.LogicSaveInfo.EpisodEnd, 1);
    EXPECT_EQ(CurrentUser.LogicSaveInfo.SadanieInfos.count(L"Back_Quay.xml"), 1u);
    EXPECT_TRUE(CurrentUser.Inventory.empty());
    SUserInfo saved;
    ASSERT_TRUE(SavedProfile(saved));
    EXPECT_EQ(saved.EpisodName, L"ep_quay");
    EXPECT_TRUE(saved.Inventory.empty());

    // Without an episode object, or for an unknown chapter, nothing is set up.
    EXPECT_FALSE(logic.InitEpisod(L"ep_other"));
    EXPECT_TRUE(CurrentUser.EpisodName.empty());
    delete logic.Episod;
    logic.Episod = nullptr;
    EXPECT_FALSE(logic.InitEpisod(L"ep_quay"));
}

TEST_F(StepEngine, CalculateEpisodStartsTheInitialisedEpisode) {
    AddStep(ST_Level, L"S0", L"CalculateEpisod", L"ep_quay");
    AddParkingSteps(1);
    logic.StepIndex = 0;
    CScriptedEpisod* episod = Episod();
    logic.StartStep();
    EXPECT_EQ(episodCalls, TCalls{L"Start"});
    EXPECT_EQ(logic.State, LS_Episod);
    EXPECT_EQ(logic.StepIndex, 0);

    // A start that fails passes the step over.
    episodCalls.clear();
    episod->startResult = false;
    logic.StartStep();
    EXPECT_EQ(CoreLogCount(L"Start Episod"), 1);
    EXPECT_EQ(CoreLogCount(L"Start episod ep_quay"), 1);
    EXPECT_EQ(logic.StepIndex, 1);
}

// A continued chapter: the chapter's own actions with the player's saved state over them.
TEST_F(StepEngine, CalculateEpisodContinuesASavedChapter) {
    SEpisodData& chapter = AddEpisod(L"ep_quay");
    chapter.State.ActionStore.Actions[L"a_chapter"].Name = L"a_chapter";
    auto saveChapter = [] {
        CurrentUser.EpisodName = L"ep_quay";
        CurrentUser.LogicSaveInfo.EpisodName = L"ep_quay";
        CurrentUser.LogicSaveInfo.EpisodEnd = 7;
        CurrentUser.LogicSaveInfo.ActionStore.Actions.clear();
        CurrentUser.LogicSaveInfo.ActionStore.Actions[L"a_stale"].Name = L"a_stale";
    };
    saveChapter();
    Episod();
    ASSERT_TRUE(logic.LoadEpisodState(L"ep_quay"));
    EXPECT_EQ(episodCalls, TCalls{L"InitFromSave"});
    EXPECT_EQ(CurrentUser.EpisodName, L"ep_quay");
    EXPECT_EQ(logic.EpisodName, L"ep_quay");
    EXPECT_EQ(CurrentUser.LogicSaveInfo.EpisodEnd, 7);
    EXPECT_EQ(CurrentUser.LogicSaveInfo.ActionStore.Actions.count(L"a_chapter"), 1u);
    EXPECT_EQ(CurrentUser.LogicSaveInfo.ActionStore.Actions.count(L"a_stale"), 0u);
    EXPECT_FALSE(logic.LoadEpisodState(L"ep_gone"));
    EXPECT_TRUE(CurrentUser.EpisodName.empty());

    // The step makes the episode itself when none was initialised in this run.
    delete logic.Episod;
    logic.Episod = nullptr;
    saveChapter();
    AddStep(ST_Level, L"S0", L"CalculateEpisod", L"ep_quay");
    AddParkingSteps(1);
    logic.StepIndex = 0;
    logic.StartStep();
    EXPECT_NE(logic.Episod, nullptr);
    EXPECT_EQ(CurrentUser.LogicSaveInfo.EpisodEnd, 7);
    EXPECT_EQ(CurrentUser.LogicSaveInfo.ActionStore.Actions.count(L"a_chapter"), 1u);

    // No saved chapter of that name: the step passes.
    delete logic.Episod;
    logic.Episod = nullptr;
    logic.Steps[0].Value = L"ep_gone";
    logic.StepIndex = 0;
    logic.StartStep();
    EXPECT_EQ(logic.StepIndex, 1);
}

// When the chapter is over its levels forget their saved states, and the story moves on.
TEST_F(StepEngine, AChaptersEndClearsItsLevelsSavedStates) {
    AddEpisod(L"ep_quay", {L"Back_Quay.xml"});
    CBaseLevel quay(nullptr);
    quay.SetName(L"Back_Quay.xml");
    CBaseLevel wharf(nullptr);
    wharf.SetName(L"Back_Wharf.xml");
    Levels = {&wharf, &quay};
    CurrentUser.FindOrCreateBack(L"Back_Quay.xml");
    CurrentUser.FindOrCreateRegion(L"Back_Quay.xml", L"Region_Crate.xml");
    CurrentUser.FindOrCreateBack(L"Back_Wharf.xml");
    AddStep(ST_Level, L"S0", L"CalculateEpisod", L"ep_quay");
    AddParkingSteps(1);
    logic.StepIndex = 0;
    CScriptedEpisod* episod = Episod();
    logic.StartStep();
    ASSERT_EQ(logic.State, LS_Episod);

    episod->updateResult = 1;
    Frames(1, 0.05f);
    EXPECT_EQ(logic.Episod, nullptr);
    EXPECT_TRUE(HasCall(episodCalls, L"~Episod"));
    EXPECT_FALSE(CurrentUser.HasBack(L"Back_Quay.xml"));
    EXPECT_TRUE(CurrentUser.HasBack(L"Back_Wharf.xml"));
    EXPECT_EQ(logic.StepIndex, 1);
    EXPECT_EQ(CurrentUser.StepName, L"Park_1");
}

// A story part ends where its last step would be: the profile restarts the story with the
// bonus chapter open and one more completion.
TEST_F(StepEngine, StoryPartsEndAtTheirIndex) {
    struct SCase {
        int gamePart;
        bool extrasOpen;
        int index;
        bool ends;
    };
    const SCase cases[] = {
        {1, false, 3, true},  {0, false, 4, true}, {1, false, 5, true}, {1, false, 6, false},
        {2, false, 3, false}, {2, false, 6, true}, {2, true, 6, false}, {1, false, 2, false},
    };
    AddParkingSteps(8);
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.gamePart << " index " << c.index);
        CurrentUser = SUserInfo();
        CurrentUser.Name = L"Tester";
        CurrentUser.GamePart = c.gamePart;
        CurrentUser.ExtrasOpen = c.extrasOpen;
        CurrentUser.Completions = 1;
        CurrentUser.SetInventoryItem(L"rope_coil", 1);
        RequestedState = kScreenGame;
        logic.Playing = 1;
        logic.StepIndex = c.index;
        logic.StartStep();
        EXPECT_EQ(RequestedState, c.ends ? kScreenMainMenu : kScreenGame);
        EXPECT_EQ(CurrentUser.BonusOpened, c.ends ? 1 : 0);
        EXPECT_EQ(CurrentUser.Completions, c.ends ? 2 : 1);
        EXPECT_EQ(logic.Playing, c.ends ? 0 : 1);
        EXPECT_EQ(CurrentUser.StepName.empty(), c.ends);
        EXPECT_EQ(CurrentUser.Inventory.empty(), c.ends);
        EXPECT_EQ(CurrentUser.Name, L"Tester");
        // Only the bonus chapter's end waits for the win window's second text.
        EXPECT_EQ(CurrentUser.WinShown, c.ends && c.gamePart == 2 ? 1 : 0);
    }
}

// The main story played to its end: the chapter before index 3 finishes.
TEST_F(StepEngine, FinishingTheLastChapterReturnsToTheMainMenu) {
    AddEpisod(L"ep_quay");
    AddParkingSteps(2);
    AddStep(ST_Level, L"Step_003", L"CalculateEpisod", L"ep_quay");
    AddStep(ST_Level, L"Step_004", L"InitEpisod", L"ep_bonus");
    logic.StepIndex = 2;
    CScriptedEpisod* episod = Episod();
    logic.StartStep();
    episod->updateResult = 1;
    Frames(1, 0.05f);
    EXPECT_EQ(RequestedState, kScreenMainMenu);
    EXPECT_EQ(CurrentUser.BonusOpened, 1);
    EXPECT_EQ(CurrentUser.Completions, 1);
    EXPECT_EQ(logic.StepIndex, -1);
    EXPECT_FALSE(logic.Render());
}

// The bonus chapter's steps open the mini-game the extras screen replays.
TEST_F(StepEngine, BonusStepsOpenTheReplayedMiniGame) {
    AddParkingSteps(8);
    CurrentUser.GamePart = 2;
    CurrentUser.ExtrasOpen = true;
    CurrentUser.ReplayMiniGame = L"clock";
    for (int index : {5, 6, 7}) {
        episodCalls.clear();
        Episod();
        logic.StepIndex = index;
        logic.StartStep();
        EXPECT_EQ(HasCall(episodCalls, L"RunAction a_open_E2_clock"), index != 5) << index;
        delete logic.Episod;
        logic.Episod = nullptr;
    }
}

TEST_F(StepEngine, MiniGameSteps) {
    CClosingMiniGame clock;
    CBaseMiniGame unnamed(nullptr);
    MiniGames = {&unnamed, &clock};
    AddStep(ST_MiniGame, L"S0", L"", L"mg_lamp_lens");
    // The next step starts the episode, which writes no profile of its own.
    AddStep(ST_Level, L"S1", L"CalculateEpisod", L"ep_quay");
    Episod();

    // No window carries the name: the step passes, the profile was written first.
    logic.StepIndex = 0;
    logic.StartStep();
    EXPECT_EQ(CoreLogCount(L"Start mini game mg_lamp_lens"), 1);
    SUserInfo saved;
    ASSERT_TRUE(SavedProfile(saved));
    EXPECT_EQ(saved.StepName, L"S0");
    EXPECT_EQ(logic.StepIndex, 1);

    // A window of the name (ignoring case) runs until it has closed.
    logic.Steps[0].Value = L"MG_CLOCK";
    logic.StepIndex = 0;
    logic.StartStep();
    EXPECT_EQ(logic.StepIndex, 0);
    EXPECT_EQ(logic.State, LS_MiniGame);
    EXPECT_EQ(logic.MiniGame, &clock);
    EXPECT_EQ(clock.calls, (TCalls{L"Load 3", L"Start"}));
    Frames(2, 0.05f);
    EXPECT_EQ(logic.StepIndex, 0);
    clock.Close();
    for (int frame = 0; frame < 100 && logic.StepIndex == 0; ++frame)
        logic.Update(0.05f, nullptr);
    EXPECT_EQ(clock.calls.back(), L"UnLoad 3");
    EXPECT_EQ(logic.StepIndex, 1);
}

// Esc in a mini-game step asks for the main menu at once, without a fade.
TEST_F(StepEngine, EscInAMiniGameStepGoesStraightToTheMainMenu) {
    testing_support::SceneTestData data;
    mGameCore = &data.core;
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(data.core.GetInputSystem());
    CClosingMiniGame clock;
    MiniGames = {&clock, &parked};
    AddStep(ST_MiniGame, L"S0", L"", L"mg_clock");
    logic.StepIndex = 0;
    logic.StartStep();
    Frames(1, 0.05f);
    EXPECT_EQ(RequestedState, kScreenGame);
    script.PressKey(qmxcore::kVkEscape);
    data.core.GetInputSystem()->Update();
    Frames(1, 0.05f);
    EXPECT_EQ(RequestedState, kScreenMainMenu);
    EXPECT_EQ(logic.State, LS_MiniGame);
    EXPECT_EQ(clock.calls, (TCalls{L"Load 3", L"Start"}));
    mGameCore = nullptr;
}

TEST_F(StepEngine, TheEpisodeAsksForTheEscMenuOrTheGuide) {
    AddEpisod(L"ep_quay");
    AddStep(ST_Level, L"S0", L"CalculateEpisod", L"ep_quay");
    for (const auto& [answer, screen] : {std::pair{2, kScreenPause}, {3, kScreenGameWithGuide}}) {
        episodCalls.clear();
        logic.StepIndex = 0;
        CScriptedEpisod* episod =
            logic.Episod ? static_cast<CScriptedEpisod*>(logic.Episod) : Episod();
        logic.StartStep();
        episod->updateResult = answer;
        Frames(1, 0.05f);
        EXPECT_EQ(logic.State, LS_Paused);
        EXPECT_EQ(logic.SavedState, LS_Episod);
        EXPECT_EQ(RequestedState, screen);
        logic.UpdatePaused(0.05f);
        Frames(1, 0.05f);
        EXPECT_TRUE(logic.Render());
        logic.UnPause();
        EXPECT_EQ(logic.State, LS_Episod);
        EXPECT_EQ(episodCalls, (TCalls{L"Start", L"Update", L"Pause", L"UpdatePaused",
                                       L"UpdatePaused", L"Render", L"UnPause"}));
    }
    // Paused without an episode: the frame fails.
    delete logic.Episod;
    logic.Episod = nullptr;
    logic.State = LS_Paused;
    EXPECT_FALSE(logic.Update(0.05f, nullptr));
    logic.State = LS_Episod;
    EXPECT_FALSE(logic.Update(0.05f, nullptr));
    EXPECT_EQ(CoreLogCount(L"Invalid temp episod Number = "), 2);
}

// Leaving from the Esc menu: a second to black over the game, the save, the episode
// stopped, then a second to clear over the main menu, which then takes the screen.
TEST_F(StepEngine, LeavingForTheMainMenuFadesSavesAndStops) {
    AddEpisod(L"ep_quay");
    AddStep(ST_Level, L"Step_003", L"CalculateEpisod", L"ep_quay");
    logic.StepIndex = 0;
    Episod();
    logic.StartStep();
    logic.Playing = 1;
    logic.SavedState = LS_Episod;
    logic.ExitToMainMenu();
    EXPECT_EQ(logic.State, LS_Leaving);
    Frames(3, 0.25f);
    EXPECT_EQ(logic.State, LS_Leaving);
    EXPECT_EQ(episodCalls, (TCalls{L"Start", L"FadeOutSounds"}));
    EXPECT_TRUE(logic.Render());
    Frames(1, 0.25f);
    EXPECT_EQ(episodCalls,
              (TCalls{L"Start", L"FadeOutSounds", L"Render", L"PrepareSave", L"Stop"}));
    EXPECT_EQ(logic.State, LS_ToMainMenu);
    EXPECT_EQ(logic.Playing, 0);
    EXPECT_EQ(logic.FaderDirection, -1);
    EXPECT_EQ(menu.calls, TCalls{L"Enter"});
    SUserInfo saved;
    ASSERT_TRUE(SavedProfile(saved));
    EXPECT_EQ(saved.StepName, L"Step_003");

    Frames(3, 0.25f);
    EXPECT_EQ(RequestedState, kScreenGame);
    Frames(1, 0.25f);
    EXPECT_EQ(RequestedState, kScreenMainMenu);
    EXPECT_EQ(menu.calls.back(), L"UpdateIntro");
}

TEST_F(StepEngine, PastTheLastStepTheGameLeaves) {
    AddParkingSteps(1);
    logic.StepIndex = 0;
    logic.Playing = 1;
    logic.NextStep();
    EXPECT_EQ(CoreLogCount(L"Invalid TempSteps."), 1);
    EXPECT_EQ(logic.State, LS_Leaving);
    EXPECT_EQ(logic.Playing, 0);
    EXPECT_FALSE(logic.Render());
}

// Which saves reach the episode, and that nothing is written while the extras are open.
TEST_F(StepEngine, SaveGame) {
    struct SCase {
        int32_t state;
        int32_t savedState;
        int flag;
        bool extrasOpen;
        bool prepares;
        bool writes;
    };
    const SCase cases[] = {
        {LS_Episod, LS_None, 0, false, true, true},
        {LS_Leaving, LS_None, 0, false, true, true},
        {LS_Paused, LS_Episod, 0, false, true, true},
        {LS_ToMainMenu, LS_Episod, 1, false, true, true},
        {LS_ToMainMenu, LS_Episod, 0, false, false, true},
        {LS_Rolik, LS_None, 1, false, false, true},
        {LS_Episod, LS_None, 1, true, false, false},
    };
    AddParkingSteps(2);
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " flag " << c.flag);
        std::filesystem::remove_all(temp.Root() / "Users");
        users.Reload();
        episodCalls.clear();
        Episod();
        CurrentUser.StepName.clear();
        CurrentUser.ExtrasOpen = c.extrasOpen;
        logic.State = c.state;
        logic.SavedState = c.savedState;
        logic.StepIndex = 1;
        logic.SaveGame(c.flag);
        EXPECT_EQ(HasCall(episodCalls, L"PrepareSave"), c.prepares);
        EXPECT_EQ(CurrentUser.StepName, c.writes ? L"Park_1" : L"");
        SUserInfo saved;
        EXPECT_EQ(SavedProfile(saved), c.writes);
        delete logic.Episod;
        logic.Episod = nullptr;
    }
    // Without a current step the name stays; the profile is still written.
    CurrentUser.ExtrasOpen = false;
    CurrentUser.StepName = L"Kept";
    logic.StepIndex = -1;
    logic.SaveGame(0);
    SUserInfo saved;
    ASSERT_TRUE(SavedProfile(saved));
    EXPECT_EQ(saved.StepName, L"Kept");
}

// A map step, or a level step of a NameState the runner does not know, would hold the story on
// a step nothing ends: each is logged and the story goes on to the next step.
TEST_F(StepEngine, StepsTheRunnerDoesNotKnowArePassedWithALogLine) {
    AddStep(ST_Map, L"S0");
    AddStep(ST_Level, L"S1", L"OpenMap", L"ep_quay");
    AddStep(ST_Level, L"S2", L"initepisod", L"ep_quay");  // names compare exactly
    AddParkingSteps(1);
    // In the bonus chapter: index 3 does not end the story.
    CurrentUser.GamePart = 2;
    logic.Playing = 1;
    logic.StepIndex = 0;
    logic.StartStep();
    EXPECT_EQ(logic.StepIndex, 3);
    EXPECT_EQ(CurrentUser.StepName, L"Park_3");
    EXPECT_EQ(logic.State, LS_MiniGame);
    EXPECT_EQ(logic.Playing, 1);
    EXPECT_EQ(logic.Episod, nullptr);
    for (const wchar_t* name : {L"Step S0 ", L"Step S1 ", L"Step S2 "})
        EXPECT_EQ(CoreLogCount(name), 1) << qmxcore::ToUtf8(name);
    EXPECT_EQ(CoreLogCount(L"is not understood"), 3);

    // The last step of a story unknown too: past the end the game leaves as for any story.
    logic.Steps.pop_back();
    logic.StepIndex = 0;
    logic.StartStep();
    EXPECT_EQ(CoreLogCount(L"Invalid TempSteps."), 1);
    EXPECT_EQ(logic.Playing, 0);
}

// A story of many steps that all pass is walked without nesting a call per step.
TEST_F(StepEngine, ManyPassingStepsAreWalkedInALoop) {
    for (int i = 0; i < 200000; ++i)
        AddStep(ST_Rolik, L"R" + std::to_wstring(i), L"", L"Rolik_Missing");
    CurrentUser.GamePart = 2;
    logic.StepIndex = 7;
    logic.StartStep();
    EXPECT_EQ(logic.StepIndex, 200000);
    EXPECT_EQ(CoreLogCount(L"Invalid TempSteps."), 1);
}

TEST_F(StepEngine, TheFaderTakesOneSecondEachWay) {
    EXPECT_FALSE(logic.UpdateFade(0.5f));
    logic.FadeOut();
    EXPECT_TRUE(logic.UpdateFade(0.5f));
    EXPECT_EQ(logic.FaderAlpha, 0.5f);
    EXPECT_FALSE(logic.UpdateFade(0.75f));
    EXPECT_EQ(logic.FaderAlpha, 1.0f);
    EXPECT_EQ(logic.FaderDirection, 0);
    logic.FadeIn();
    EXPECT_EQ(logic.FaderAlpha, 1.0f);
    EXPECT_TRUE(logic.UpdateFade(0.25f));
    EXPECT_EQ(logic.FaderAlpha, 0.75f);
    EXPECT_FALSE(logic.UpdateFade(2.0f));
    EXPECT_EQ(logic.FaderAlpha, 0.0f);
}

}  // namespace
