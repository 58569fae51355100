#pragma once
// A chapter on the demo wharf for the screen-mode tests: real levels loaded from the wharf's
// file on the null engine, which write what the episode asks of them into one shared log,
// and recording stand-ins for the cut-scene, the mini-game window, the diary, the map, the
// library and the game panel, whose fades finish when the test says so.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/Library.h"
#include "Interface/Map.h"
#include "Levels/ActionRunType.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/KeywordCodes.h"
#include "Logic/StoryLists.h"
#include "MiniGame/BaseMiniGame.h"
#include "Player/SUserInfo.h"
#include "Player/UserList.h"
#include "Roliki/BaseRolik.h"
#include "qmxcore/Format.h"
#include "qmxgame/StaticObject3D.h"

namespace modes_test {

using TCalls = std::vector<std::wstring>;

// Everything the chapter asks of the stand-ins, "who: what", in order.
inline TCalls& Log() {
    static TCalls log;
    return log;
}
inline void Note(const std::wstring& who, const std::wstring& what) {
    Log().push_back(who + L": " + what);
}
// The entries of the log that begin with who.
inline TCalls From(const std::wstring& who) {
    TCalls found;
    for (const std::wstring& entry : Log())
        if (entry.rfind(who + L": ", 0) == 0)
            found.push_back(entry.substr(who.size() + 2));
    return found;
}
inline bool Logged(const std::wstring& entry) {
    for (const std::wstring& e : Log())
        if (e == entry)
            return true;
    return false;
}
// Position of an entry in the log; -1 when it is not there.
inline int LogIndex(const std::wstring& entry) {
    for (size_t i = 0; i < Log().size(); ++i)
        if (Log()[i] == entry)
            return static_cast<int>(i);
    return -1;
}

// A real level on the wharf's file that notes the episode's calls and goes on as a level.
class CWatchedLevel : public CBaseLevel {
public:
    CWatchedLevel(qmxgame::CGameCore* core, const std::wstring& name) : CBaseLevel(core) {
        EXPECT_EQ(Init(L"Data\\Level\\" + name), 1) << name.c_str();
        SetName(name);
    }
    int Load(uint32_t flags) override {
        Note(GetName(), qmxcore::FormatWide(L"Load %d", static_cast<int>(flags)));
        return CBaseLevel::Load(flags);
    }
    using CBaseLevel::Load;
    int UnLoad(uint32_t flags) override {
        Note(GetName(), qmxcore::FormatWide(L"UnLoad %d", static_cast<int>(flags)));
        return CBaseLevel::UnLoad(flags);
    }
    int EnterBack(int flags) override {
        Note(GetName(), qmxcore::FormatWide(L"EnterBack %d", flags));
        return refuse ? 0 : CBaseLevel::EnterBack(flags);
    }
    int PrepareSave(const std::wstring& param) override {
        Note(GetName(), L"PrepareSave");
        if (onPrepareSave)
            onPrepareSave();
        return CBaseLevel::PrepareSave(param);
    }
    void FadeOutAmbientSounds() override {
        Note(GetName(), L"FadeOutAmbientSounds");
        CBaseLevel::FadeOutAmbientSounds();
    }
    void FadeOutMusik() override {
        Note(GetName(), L"FadeOutMusik");
        CBaseLevel::FadeOutMusik();
    }
    bool QueueItemMenu(const std::wstring& item) override {
        Note(GetName(), L"QueueItemMenu " + item);
        return true;
    }
    int OnHintButton(int probe) override {
        Note(GetName(), qmxcore::FormatWide(L"OnHintButton %d", probe));
        return hintAnswer;
    }
    bool OnPanelObject(const std::wstring& item, const qmxmath::Vec3&) override {
        Note(GetName(), L"OnPanelObject " + item);
        return true;
    }
    int RenderWithoutPanel() override {
        Note(GetName(), L"RenderWithoutPanel");
        return CBaseLevel::RenderWithoutPanel();
    }

    bool refuse = false;
    int hintAnswer = 1;
    std::function<void()> onPrepareSave;
};

// A cut-scene without a clip: it finishes at its first update, as a cut-scene whose
// description cannot be read does.
class CRecordingRolik : public CBaseRolik {
public:
    CRecordingRolik(qmxgame::CGameCore* core, const std::wstring& name)
        : CBaseRolik(core, name, name + L".xml") {}
    int LoadByName(uint32_t flags) override {
        Note(GetName(), qmxcore::FormatWide(L"LoadByName %d", static_cast<int>(flags)));
        Loaded = 1;
        return loadAnswer;
    }
    int Load(uint32_t flags) override {
        Note(GetName(), qmxcore::FormatWide(L"Load %d", static_cast<int>(flags)));
        Loaded = 1;
        return 1;
    }
    using CBaseRolik::Load;
    int UnLoad(uint32_t flags) override {
        Note(GetName(), qmxcore::FormatWide(L"UnLoad %d", static_cast<int>(flags)));
        Loaded = 0;
        return 1;
    }
    int Start() override {
        Note(GetName(), L"Start");
        return startAnswer;
    }
    int Update(float, qmxgame::CMouseCursor*) override {
        ++updates;
        return 0;
    }
    int Render() override {
        ++renders;
        return 0;
    }
    void SetAlpha(float alpha) override { alphas.push_back(alpha); }

    int loadAnswer = 1;
    int startAnswer = 0;
    int updates = 0;
    int renders = 0;
    std::vector<float> alphas;
};

// A mini-game window that closes itself in the update the test asks for.
class CRecordingMiniGame : public CBaseMiniGame {
public:
    CRecordingMiniGame(qmxgame::CGameCore* core, const std::wstring& name) : CBaseMiniGame(core) {
        SetName(name);
    }
    int Load(uint32_t flags) override {
        Note(GetName(), qmxcore::FormatWide(L"Load %d", static_cast<int>(flags)));
        return 1;
    }
    using CBaseMiniGame::Load;
    int UnLoad(uint32_t flags) override {
        Note(GetName(), qmxcore::FormatWide(L"UnLoad %d", static_cast<int>(flags)));
        return 1;
    }
    int Start() override {
        Note(GetName(), L"Start");
        Closed = 0;
        FadeState = 1;
        return startAnswer;
    }
    int Update(float, qmxgame::CMouseCursor*) override {
        Note(GetName(), L"Update");
        if (closeNow) {
            Closed = 1;
            FadeState = 1;
        }
        return 0;
    }
    int Render() override {
        Note(GetName(), L"Render");
        return 0;
    }
    bool IsComplete() override { return solved; }
    bool StopsAmbientSounds() override { return false; }

    bool closeNow = false;
    bool solved = false;
    int startAnswer = 0;
};

// The diary, the map or the library with scripted fade and close answers (0 when none).
template <class TWindow>
class CScriptedWindow : public TWindow {
public:
    CScriptedWindow(qmxgame::CGameCore* core, const std::wstring& name)
        : TWindow(core, nullptr), who(name) {}
    void Open(CBaseEpisod*) override { Note(who, L"Open"); }
    void Close() override { Note(who, L"Close"); }
    int UpdateFade(float) override { return Next(fades); }
    int Update(float, qmxgame::CMouseCursor*) override { return Next(closes); }
    int Render() override {
        Note(who, L"Render");
        return 0;
    }

    std::wstring who;
    std::deque<int> fades;
    std::deque<int> closes;

private:
    static int Next(std::deque<int>& answers) {
        if (answers.empty())
            return 0;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class CScriptedMap : public CScriptedWindow<CMap> {
public:
    using CScriptedWindow<CMap>::CScriptedWindow;
    void SetCurrentLocation(const std::wstring& backFile) override {
        Note(who, L"SetCurrentLocation " + backFile);
    }
    int RunPendingAction() override {
        Note(who, L"RunPendingAction");
        return 0;
    }
};

// The panel's frame, counted; its dimming model is the fader.
class CModesPanel : public CGamePanel {
public:
    explicit CModesPanel(qmxgame::CGameCore* core) : CGamePanel(core, nullptr), fader(core) {}
    int Update(float, qmxgame::CMouseCursor*) override {
        ++updates;
        return 0;
    }
    int Render() override {
        ++renders;
        return 0;
    }
    void ReturnCursorItem(int) override {}
    qmxgame::CStaticObject3D* GetAlphaEkran() override { return &fader; }

    qmxgame::CStaticObject3D fader;
    int updates = 0;
    int renders = 0;
};

// The chapter, with its actions and the pausing of its sounds noted.
class CModesEpisod : public CBaseEpisod {
public:
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override {
        Note(L"episod", L"RunAction " + name);
        return CBaseEpisod::RunAction(name, type, pattern, mask);
    }
    void Pause() override {
        Note(L"episod", L"Pause");
        CBaseEpisod::Pause();
    }
    void UnPause() override {
        Note(L"episod", L"UnPause");
        CBaseEpisod::UnPause();
    }
    bool UpdateFade(float dt) override {
        const bool running = CBaseEpisod::UpdateFade(dt);
        fadeResults.push_back(running);
        return running;
    }

    std::vector<bool> fadeResults;
};

// The wharf and a second level on a copy of its file, a named player whose profile goes to
// a scratch folder, and the chapter started on the wharf.
class EpisodModesTest : public ::testing::Test {
protected:
    EpisodModesTest() {
        data.WriteLevelFile("Back_Quay.xml", data.ReadLevelFile("Back_Wharf.xml"));
        mGameCore = &data.core;
        Log().clear();
        users.SetSaveFolder(data.temp.WPath());
        UserList = &users;
        CurrentUser.Name = L"Mara";
        Store().EpisodName = L"ep_modes";
        Store().EpisodEnd = 1;
        Store().SadanieInfos[L"Back_Wharf.xml"].End = 1;
        Store().SadanieInfos[L"Back_Quay.xml"].End = 1;
        wharf = std::make_unique<CWatchedLevel>(&data.core, L"Back_Wharf.xml");
        quay = std::make_unique<CWatchedLevel>(&data.core, L"Back_Quay.xml");
        Levels = {wharf.get(), quay.get()};
        GamePanel = &panel;
    }
    ~EpisodModesTest() override {
        episod.Release();
        GamePanel = nullptr;
        Dnevnik = nullptr;
        Map = nullptr;
        Library = nullptr;
        UserList = nullptr;
        LevelRolik = nullptr;
        Roliki.clear();
        MiniGames.clear();
        Levels.clear();
        mGameCore = nullptr;
    }
    static SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }

    // Opens a level the way an action does (command Open Level).
    void OpenLevel(const std::wstring& name) {
        SActionCommand open;
        open.verb = AV_Open;
        open.type = AT_Level;
        open.par1 = name;
        episod.ExecuteCommand(open, RUN_NORMAL, 0);
    }
    // The chapter begins on the wharf; with settle, its entering fade is over too.
    void StartOnWharf(bool settle = true) {
        ASSERT_TRUE(episod.Init());
        OpenLevel(L"Back_Wharf.xml");
        ASSERT_TRUE(episod.Start());
        ASSERT_EQ(episod.Mode, EM_LevelIn);
        if (settle) {
            Frames(4);
            ASSERT_EQ(episod.Mode, EM_Level);
        }
        Log().clear();
    }
    // Frames as the game runs them; dt 0.125 makes a fade of speed 2.0 take four exactly.
    int Frames(int count, float dt = kDt) {
        int result = 0;
        for (int i = 0; i < count; ++i) {
            result = episod.Update(dt, nullptr);
            episod.Render();
        }
        return result;
    }
    // What the profile file says now.
    SUserInfo SavedProfile() {
        CUserList reread;
        reread.SetSaveFolder(data.temp.WPath());
        reread.LoadAll();
        SUserInfo saved;
        reread.FindByName(CurrentUser.Name, saved);
        return saved;
    }
    bool ProfileWritten() {
        CUserList reread;
        reread.SetSaveFolder(data.temp.WPath());
        reread.LoadAll();
        SUserInfo saved;
        return reread.FindByName(CurrentUser.Name, saved) >= 0;
    }

    static constexpr float kDt = 0.125f;

    testing_support::SceneTestData data;
    CUserList users;
    std::unique_ptr<CWatchedLevel> wharf;
    std::unique_ptr<CWatchedLevel> quay;
    CModesPanel panel{&data.core};
    CModesEpisod episod;
};

}  // namespace modes_test
