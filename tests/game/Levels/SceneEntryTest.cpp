// Linking a scene to an episode and entering it: the run-time state is wiped, the entry
// actions run as the flags and the store's beginning counter say, and the episode enters
// its next back on LevelIn.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Logic/BaseEpisod.h"

namespace {

using action_test::CRecordingEpisod;
using action_test::CTestLevel;
using action_test::kLevelName;
using TNames = std::vector<std::wstring>;

// A level that records its entry actions (answering what the test asks, 1 by default) and
// the modes it leaves, and can fill every member the entry wipes.
class CEntryLevel : public CTestLevel {
public:
    using CTestLevel::CTestLevel;
    // Stands in for running an action: it notes name and type, so a_back_beg with type 0 becomes
    // "a_back_beg/0", and gives the answer set by the test. Nothing of the real action happens.
    int RunActionE(const std::wstring& name, int type, const SActionCommand*, int) override {
        runs.push_back(name + L"/" + std::to_wstring(type));
        const auto found = answers.find(name);
        return found == answers.end() ? 1 : found->second;
    }
    // Noted and then passed on, so a test can prove that no mode was left without changing what
    // leaving does.
    void LeaveMode(int param) override {
        runs.push_back(L"LeaveMode");
        CTestLevel::LeaveMode(param);
    }
    // The call is noted before the refusal, so a refused entry still shows in runs. The base is
    // then not called, and no entry action follows.
    int EnterBack(int flags) override {
        runs.push_back(L"EnterBack " + std::to_wstring(flags));
        return refuse ? 0 : CTestLevel::EnterBack(flags);
    }
    int UnLoad(uint32_t flags) override {
        runs.push_back(L"UnLoad " + std::to_wstring(flags));
        return CTestLevel::UnLoad(flags);
    }
    // Each value differs from the one the wipe sets, so a forgotten reset shows up: the overlay
    // values are 0.3, 0.5 and 0.2 where the wipe gives 1, and the target zoom is 2 where it gives
    // 1. A new run-time member needs a line here and a check in the test.
    void Dirty() {
        mModes = {3, 9};
        mBusyCount = 2;
        mInputBlockCount = 3;
        mPendingActions.push_back({L"a_later", 1.0f});
        mItemMenuQueue.push_back(L"lamp");
        mOverlayAState = 2;
        mOverlayAValue = 0.3f;
        mOverlayAMax = 0.5f;
        mOverlayBState = 1;
        mOverlayBAlpha = 0.2f;
        mWorldMatrix = qmxmath::Mat4::Translation(1.0f, 2.0f, 3.0f);
        SActionCommand command;
        QueueDelayedCommand(command);
        mCameraObjects.push_back({L"object", L"", L"key"});
        mCameraMoves.push_back({});
        mHintName = L"hint_door";
        mHintMarker = 1;
        mZoneSparkles.push_back({});
        mHighlights.push_back({});
        mRunningPaths.push_back({});
        mQueuedPaths.push_back({});
        mZoomState = 2;
        mTargetZoom = 2.0f;
    }
    std::map<std::wstring, int> answers;
    TNames runs;
    bool refuse = false;
};

class SceneEntryTest : public ::testing::Test {
protected:
    SceneEntryTest() {
        // CurrentUser and the log are shared by the whole process, so each test starts by emptying
        // them.
        CurrentUser = SUserInfo();
        qmxcore::CoreLog().ClearEntries();
        level.MakeSoundPlayers();
        // A level is attached only with its task record and the quest logic.
        Store().SadanieInfos[kLevelName];
        // The global points into this fixture, so the destructor has to null it before the member
        // is gone.
        Logic = &logic;
    }
    ~SceneEntryTest() override {
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }

    CLogic logic;
    qmxgame::CGameCore core;
    // Declared after core, whose address it takes, so that it is destroyed first.
    CEntryLevel level{&core};
    CRecordingEpisod episod;
};

// Each row enters the level with the listed flags, one entry after the other. With Beg 1 the first
// entry runs a_back_beg and takes the counter to 0, so the second entry leaves the action out. An
// answer of 0 does not use the counter up, and without a store entry the action runs every time.
TEST_F(SceneEntryTest, EntryActionsFollowTheFlagsAndTheBeginningCounter) {
    const std::wstring ga = L"a_global_ambient/0", start = L"a_back_start/0", beg = L"a_back_beg/0";
    struct SCase {
        const char* what;
        int beg;  // -1: the level has no store entry
        int begAnswer;
        std::vector<int> entries;
        TNames runs;
        int begLeft;
    };
    // Flags 1 and 9 run all three actions. Flags 0 run only the ambience and leave the counter
    // alone, so Beg stays 1.
    const SCase cases[] = {
        {"twice with Beg 1", 1, 1, {1, 1}, {ga, start, beg, ga, start}, 0},
        {"no store entry", -1, 1, {1, 1}, {ga, start, beg, ga, start, beg}, -1},
        {"beg answering 0", 1, 0, {1, 1}, {ga, start, beg, ga, start, beg}, 1},
        {"with its level", 1, 1, {0}, {ga}, 1},
        {"hidden-object entry", 2, 1, {9}, {ga, start, beg}, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Also removes the record made by the constructor, which the row without a store entry
        // needs; the line below creates it again only for beg of 0 or more.
        CurrentUser = SUserInfo();
        level.runs.clear();
        level.answers = {{L"a_back_beg", c.begAnswer}};
        if (c.beg >= 0)
            Store().SadanieInfos[kLevelName].Beg = c.beg;
        for (int flags : c.entries)
            EXPECT_EQ(level.EnterBack(flags), 1);
        TNames actions;
        for (const std::wstring& run : level.runs) {
            // A result of 0 from rfind with start 0 means "begins with", so this drops the notes
            // of EnterBack itself and keeps the actions.
            if (run.rfind(L"EnterBack", 0) != 0)
                actions.push_back(run);
        }
        EXPECT_EQ(actions, c.runs);
        // Uses find because operator[] would create the missing entry and make the check against
        // end() fail.
        const auto entry = Store().SadanieInfos.find(kLevelName);
        if (c.begLeft < 0)
            EXPECT_EQ(entry, Store().SadanieInfos.end());
        else
            EXPECT_EQ(entry->second.Beg, c.begLeft);
    }
}

TEST_F(SceneEntryTest, EveryLinkAndEntryWipesTheRunTimeStateWithoutLeavingModes) {
    // The lambdas capture nothing and so convert to plain function pointers, which lets one list
    // of checks serve all three calls.
    const struct {
        const char* what;
        int (*step)(CEntryLevel&, CBaseEpisod*);
    } steps[] = {
        {"AttachEpisode",
         [](CEntryLevel& l, CBaseEpisod* e) { return l.AttachEpisode(e, nullptr); }},
        {"SetEpisode", [](CEntryLevel& l, CBaseEpisod* e) { return l.SetEpisode(e, nullptr); }},
        {"EnterBack", [](CEntryLevel& l, CBaseEpisod*) { return l.EnterBack(1); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Filled again for every step; otherwise the second and third would find the state already
        // wiped and prove nothing.
        level.Dirty();
        level.runs.clear();
        EXPECT_EQ(step.step(level, &episod), 1);
        EXPECT_TRUE(level.GetModes().empty());
        EXPECT_EQ(level.GetBusyCount(), 0);
        EXPECT_EQ(level.GetInputBlockCount(), 0);
        EXPECT_TRUE(level.GetPendingActions().empty());
        EXPECT_TRUE(level.GetItemMenuQueue().empty());
        EXPECT_EQ(level.GetMiniGame(), nullptr);
        // The overlays go back to state 0 but to values of 1, so a wipe that merely zeroed
        // everything would fail here.
        EXPECT_EQ(level.GetOverlayAState(), 0);
        EXPECT_EQ(level.GetOverlayAValue(), 1.0f);
        EXPECT_EQ(level.GetOverlayAMax(), 1.0f);
        EXPECT_EQ(level.GetOverlayBState(), 0);
        EXPECT_EQ(level.GetOverlayBAlpha(), 1.0f);
        EXPECT_EQ(level.GetWorldMatrix(), qmxmath::Mat4::Identity());
        EXPECT_TRUE(level.GetDelayedCommands().empty());
        EXPECT_TRUE(level.GetCameraObjects().empty());
        EXPECT_TRUE(level.GetCameraMoves().empty());
        EXPECT_TRUE(level.GetHintName().empty());
        EXPECT_TRUE(level.GetZoneSparkles().empty());
        EXPECT_TRUE(level.GetHighlights().empty());
        EXPECT_TRUE(level.GetRunningPaths().empty());
        EXPECT_TRUE(level.GetQueuedPaths().empty());
        EXPECT_EQ(level.GetZoomState(), 0);
        EXPECT_EQ(level.GetTargetZoom(), 1.0f);
        // The mode's leave step belonged to the visit that is over.
        EXPECT_EQ(std::count(level.runs.begin(), level.runs.end(), L"LeaveMode"), 0);
    }
    // Stands after the loop, so it speaks only for the last step, EnterBack; the marker is not
    // checked after the two linking calls.
    EXPECT_EQ(level.GetHintMarker(), 0);
}

TEST_F(SceneEntryTest, OnlyANewEpisodeForgetsTheDeclaredAmbience) {
    // A plain scene keeps its ambience on SetEpisode; a level's SetEpisode goes through its
    // AttachEpisode and drops it.
    CBaseBack plain(&core);
    // attach chooses between the two calls and dropped says whether the ambience must be gone.
    // Only the plain scene's SetEpisode keeps it.
    struct SCase {
        const char* what;
        CBaseBack* back;
        bool attach;
        bool dropped;
    };
    const SCase cases[] = {
        {"plain SetEpisode", &plain, false, false},
        {"plain AttachEpisode", &plain, true, true},
        {"level SetEpisode", &level, false, true},
        {"level AttachEpisode", &level, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared anew for each row, because the row before may have dropped it.
        c.back->SetGlobalAmbientVolume(L"1_gulls_and_waves", 0.4f);
        c.back->GetAmbientSoundGroups().push_back({});
        EXPECT_EQ(c.attach ? c.back->AttachEpisode(&episod, nullptr)
                           : c.back->SetEpisode(&episod, nullptr),
                  1);
        EXPECT_EQ(c.back->GetEpisod(), &episod);
        // The getter answers -1 for a name that is not declared, which cannot be mistaken for the
        // 0.4 set above.
        EXPECT_EQ(c.back->GetGlobalAmbientVolume(L"1_gulls_and_waves"), c.dropped ? -1.0f : 0.4f);
        EXPECT_EQ(c.back->GetAmbientSoundGroups().empty(), c.dropped);
        // After the plain SetEpisode the group is still there, so it is removed by hand to give
        // the next row exactly one.
        c.back->GetAmbientSoundGroups().clear();
    }
}

TEST_F(SceneEntryTest, AnEntryDeclaresTheGlobalAmbienceAfresh) {
    level.SetGlobalAmbientVolume(L"old_wind", 0.4f);
    // Even flags 0 forget the old volumes, and the first test shows that a_global_ambient runs
    // with these flags too. Its answer here declares nothing, so old_wind is simply gone.
    level.EnterBack(0);
    EXPECT_EQ(level.GetGlobalAmbientVolume(L"old_wind"), -1.0f);
}

TEST_F(SceneEntryTest, LevelInLoadsAndEntersTheNextBack) {
    struct SCase {
        const char* what;
        int hogEntry;
        bool refuse;
        TNames runs;
        int mode;
    };
    // HogEntry changes the entry flags from 1 to 9. When the back refuses, the episode unloads it
    // with 3 and ends without a mode.
    const SCase cases[] = {
        {"plain", 0, false, {L"EnterBack 1"}, EM_LevelIn},
        {"hidden-object scene", 1, false, {L"EnterBack 9"}, EM_LevelIn},
        {"refused", 0, true, {L"EnterBack 1", L"UnLoad 3"}, EM_None},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        qmxcore::CoreLog().ClearEntries();
        // Each row needs a new episode, since ApplyMode leaves its mode and current back set; the
        // level is shared, so its refusal is set again every time.
        CRecordingEpisod runner;
        runner.NextBack = &level;
        runner.HogEntry = c.hogEntry;
        runner.RequestedMode = EM_LevelIn;
        level.refuse = c.refuse;
        level.runs.clear();
        level.answers = {{L"a_global_ambient", 1}};
        // The answer is 1 for the refused row as well, so the result alone does not tell whether
        // the entry worked; Mode does.
        EXPECT_EQ(runner.ApplyMode(), 1);
        TNames steps;
        for (const std::wstring& run : level.runs) {
            // Drops the entry actions, whose names begin with "a_", and leaves only the calls made
            // on the level.
            if (run.rfind(L"a_", 0) != 0)
                steps.push_back(run);
        }
        EXPECT_EQ(steps, c.runs);
        EXPECT_EQ(runner.Mode, c.mode);
        // The back becomes the current one even when it refused the entry.
        EXPECT_EQ(runner.CurrentBack, &level);
        // A refused entry is tried again at the next ApplyMode.
        EXPECT_EQ(runner.RequestedMode, EM_LevelIn);
        // The message is expected only in the refused row, so a normal start must not write it.
        EXPECT_EQ(qmxcore::CoreLog().Contains(L"Start level Back_Test"), c.refuse);
    }
}

}  // namespace
