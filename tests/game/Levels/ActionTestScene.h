#pragma once
// A level for the action runner and the command interpreter: its actions come from XML in
// the game-state store under its name, its objects are added by hand, and an episode that
// records every call the scene makes of it. Calls are recorded as "Name(arg, arg)".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "SceneCallsRecorder.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"
#include "qmxgame/GManagerAmbientSound.h"
#include "qmxgame/GManagerSound.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace action_test {

inline const std::wstring kLevelName = L"Back_Test";

// Reads `<Action ...>` elements into an action map, as the episode files would.
inline TActionMap ParseActions(const std::string& actionsXml) {
    const std::string text = "<Episod><Actions>" + actionsXml + "</Actions></Episod>";
    TiXmlDocument document;
    EXPECT_TRUE(qmxxml::ParseDocument(document, text.data(), text.size(), L"test"));
    TActionMap actions;
    CLogic logic;
    logic.LoadSadanieActions(document.RootElement(), actions, L"test.xml", true);
    return actions;
}

// The store's actions of a level (or of one of its regions).
inline TActionMap& LevelActions(const std::wstring& level = kLevelName) {
    return CurrentUser.LogicSaveInfo.ActionStore.Backs[level].Actions;
}

inline void AddActions(const std::string& actionsXml, const std::wstring& level = kLevelName) {
    for (auto& [name, action] : ParseActions(actionsXml))
        LevelActions(level)[name] = action;
}

class CRecordingEpisod : public CSceneCallsRecorder {
public:
    // What every condition query answers.
    bool answer = true;
    // The scene an empty back name runs actions in, as the episode's runner would.
    CBaseBack* back = nullptr;

    int RunBackAction(const std::wstring& b, const std::wstring& region, const std::wstring& name,
                      int type, const SActionCommand* /*pattern*/, int /*mask*/) override {
        Record(L"RunBackAction(%s, %s, %s, %d)", b, region, name, type);
        return back != nullptr && b.empty()
                   ? back->RunActionInRegion(region, name, type, nullptr, -1)
                   : 0;
    }
    int RunBackActionE(const std::wstring& b, const std::wstring& region, const std::wstring& name,
                       int type, const SActionCommand* /*pattern*/, int /*mask*/) override {
        Record(L"RunBackActionE(%s, %s, %s, %d)", b, region, name, type);
        return 1;
    }
    void SavePredmet(const std::wstring& item) override { Record(L"SavePredmet(%s)", item); }
    void StopMusic(float fade, int forget) override {
        Record(L"StopMusic(%.1f, %d)", fade, forget);
    }
    void SetMusicVolume(float volume, float time) override {
        Record(L"SetMusicVolume(%.1f, %.1f)", volume, time);
    }
    void SetGlobalAmbientVolume(const std::wstring& sound, float volume,
                                const std::wstring& b) override {
        Record(L"SetGlobalAmbientVolume(%s, %.1f, %s)", sound, volume, b);
    }
    void RemoveGlobalAmbient(const std::wstring& sound, const std::wstring& b) override {
        Record(L"RemoveGlobalAmbient(%s, %s)", sound, b);
    }

    bool IsObjUpdate(const std::wstring& b, const std::wstring& r, const std::wstring& o) override {
        Record(L"IsObjUpdate(%s, %s, %s)", b, r, o);
        return answer;
    }
    bool IsObjVisible(const std::wstring& b, const std::wstring& r,
                      const std::wstring& o) override {
        Record(L"IsObjVisible(%s, %s, %s)", b, r, o);
        return answer;
    }
    bool IsObjTriVisible(const std::wstring& b, const std::wstring& r,
                         const std::wstring& o) override {
        Record(L"IsObjTriVisible(%s, %s, %s)", b, r, o);
        return answer;
    }
    bool IsComplexObjectVisible(const std::wstring& p, const std::wstring& n) override {
        Record(L"IsComplexObjectVisible(%s, %s)", p, n);
        return answer;
    }
    bool IsSimpleObjectVisible(const std::wstring& p, const std::wstring& n) override {
        Record(L"IsSimpleObjectVisible(%s, %s)", p, n);
        return answer;
    }
    bool IsComplexObjectOpen(const std::wstring& p, const std::wstring& n) override {
        Record(L"IsComplexObjectOpen(%s, %s)", p, n);
        return answer;
    }
    bool IsSimpleObjectOpen(const std::wstring& p, const std::wstring& n) override {
        Record(L"IsSimpleObjectOpen(%s, %s)", p, n);
        return answer;
    }
    bool IsComplexObjectDeleted(const std::wstring& p, const std::wstring& n) override {
        Record(L"IsComplexObjectDeleted(%s, %s)", p, n);
        return answer;
    }
    bool IsSimpleObjectDeleted(const std::wstring& p, const std::wstring& n) override {
        Record(L"IsSimpleObjectDeleted(%s, %s)", p, n);
        return answer;
    }
    bool CheckComplexRestCount(const std::wstring& p, const std::wstring& n, int count) override {
        Record(L"CheckComplexRestCount(%s, %s, %d)", p, n, count);
        return answer;
    }
};

// A level whose hook answers what a test asks and remembers what it was called with.
class CTestLevel : public CBaseLevel {
public:
    explicit CTestLevel(qmxgame::CGameCore* core) : CBaseLevel(core) {
        SetName(kLevelName);
        SetCallRecording(true);
    }

    // Sound players as Init makes them, without a level file.
    void MakeSoundPlayers() {
        mAmbientManager = new qmxgame::CGManagerAmbientSound(mGameCore);
        mMusikManager = new qmxgame::CGManagerAmbientSound(mGameCore);
        mSoundManager = new qmxgame::CGManagerSound(mGameCore);
    }
    // A record owning object (may be null); its index.
    int AddObject(const std::wstring& name, const std::wstring& triangle = L"",
                  qmxgame::CBaseObject* object = nullptr) {
        const int index = static_cast<int>(mRenderObjects.size());
        AddRecord(name, triangle, index);
        mRenderObjects.back().Object = object;
        return index;
    }
    void SetEpisodForTest(CBaseEpisod* episod) { mEpisod = episod; }
    void PushModeForTest(int mode) { mModes.push_back(mode); }
    void SetInputBlockForTest(int count) { mInputBlockCount = count; }
    int GetInputBlockCount() const { return mInputBlockCount; }

    // With recordModes the mode queue is left out: the interpreter's requests are only
    // recorded, so a command's dispatch shows without the modes it would start.
    void PushMode(int mode, int param = 0) override {
        if (!recordModes)
            return CBaseLevel::PushMode(mode, param);
        RecordCall(qmxcore::FormatWide(L"PushMode(%d, %d)", mode, param));
    }
    bool QueueItemMenu(const std::wstring& item) override {
        if (!recordModes)
            return CBaseLevel::QueueItemMenu(item);
        RecordCall(qmxcore::FormatWide(L"QueueItemMenu(%s)", item));
        return true;
    }

    int OnAction(const std::wstring& name, int type) override {
        hookCalls.push_back(qmxcore::FormatWide(L"%s/%d", name, type));
        const auto found = hookAnswers.find(name);
        return found == hookAnswers.end() ? CBaseLevel::OnAction(name, type) : found->second;
    }
    int OpenRegion(const std::wstring& name, int showForm, int formActive, int drawOnTop,
                   int atOpener) override {
        if (realRegions)
            return CBaseLevel::OpenRegion(name, showForm, formActive, drawOnTop, atOpener);
        // The arguments of the dispatch, not the opening itself.
        RecordCall(qmxcore::FormatWide(L"OpenRegion(%s, %d, %d, %d, %d)", name, showForm,
                                       formActive, drawOnTop, atOpener));
        return regionOpens ? 1 : 0;
    }

    std::map<std::wstring, int> hookAnswers;
    std::vector<std::wstring> hookCalls;
    bool regionOpens = false;
    // Regions of the map really open.
    bool realRegions = false;
    bool recordModes = false;
};

// A close-up region of the test level: its actions are the store's under (level, region),
// its objects are added by hand, and its hook for names it lacks answers from a table.
class CTestRegion : public CBaseRegion {
public:
    explicit CTestRegion(qmxgame::CGameCore* core) : CBaseRegion(core) {}
    int AddObject(const std::wstring& name, const std::wstring& triangle = L"") {
        const int index = static_cast<int>(mRenderObjects.size());
        AddRecord(name, triangle, index);
        return index;
    }
    int OnAction(const std::wstring& name, int type) override {
        hookCalls.push_back(qmxcore::FormatWide(L"%s/%d", name, type));
        const auto found = hookAnswers.find(name);
        return found == hookAnswers.end() ? CBaseRegion::OnAction(name, type) : found->second;
    }
    std::map<std::wstring, int> hookAnswers;
    std::vector<std::wstring> hookCalls;
};

// The store's actions of a close-up region of the test level.
inline void AddRegionActions(const std::string& actionsXml, const std::wstring& region) {
    for (auto& [name, action] : ParseActions(actionsXml))
        CurrentUser.LogicSaveInfo.ActionStore.Backs[kLevelName].Regions[region].Actions[name] =
            action;
}

// A core on the null backends, a fresh player record and log, a fixed random seed, and an
// empty quest logic (a level attaches to an episode only with one) unless the test sets its
// own.
class ActionSceneTest : public ::testing::Test {
protected:
    ActionSceneTest() {
        CurrentUser = SUserInfo();
        qmxcore::CoreLog().ClearEntries();
        qmxcore::SeedRandom(7);
        episod.back = &level;
        if (Logic == nullptr)
            Logic = &questLogic;
    }
    ~ActionSceneTest() override {
        if (Logic == &questLogic)
            Logic = nullptr;
        CurrentUser = SUserInfo();
    }

    int Run(const std::wstring& name, int type = RUN_NORMAL,
            const SActionCommand* pattern = nullptr, int mask = -1) {
        return level.RunAction(name, type, pattern, mask);
    }
    bool Logged(const std::wstring& text) const { return qmxcore::CoreLog().Contains(text); }
    int LogCount(const std::wstring& text) const { return qmxcore::CoreLog().Count(text); }

    CLogic questLogic;
    qmxgame::CGameCore core;
    CTestLevel level{&core};
    CRecordingEpisod episod;
};

}  // namespace action_test
