#pragma once
// An episode whose operations outside the runner and the interpreter only record their
// call ("Name(arg, arg)"), a game panel that records the same way, and a fixture with a
// level of the chapter, the chapter's actions in the store, and a clean player and log.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../Levels/ActionTestScene.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Format.h"
#include "qmxcore/Random.h"

namespace episod_test {

using TCalls = std::vector<std::wstring>;

// The chapter's own actions, as the episode loader stores them.
inline TActionMap& EpisodActions() {
    return CurrentUser.LogicSaveInfo.ActionStore.Actions;
}

inline void AddEpisodActions(const std::string& actionsXml) {
    for (auto& [name, action] : action_test::ParseActions(actionsXml))
        EpisodActions()[name] = action;
}

// The first command of a one-command action, read as the action files are.
inline SActionCommand ParseCommand(const std::string& commandXml) {
    TActionMap actions =
        action_test::ParseActions(R"(<Action Name="c">)" + commandXml + "</Action>");
    const auto found = actions.find(L"c");
    if (found == actions.end() || found->second.Commands.empty()) {
        ADD_FAILURE() << "no command in " << commandXml;
        return SActionCommand();
    }
    return found->second.Commands[0];
}

class CRecordingEpisod : public action_test::CSceneCallsRecorder {
public:
    // "name/type" of every hook call, and the running stack the hook saw.
    TCalls hookCalls;
    std::vector<TCalls> hookStacks;
    // What the hook answers by action name (the base hook otherwise).
    std::map<std::wstring, int> hookAnswers;
    bool miniGameFound = true;

    int OnAction(const std::wstring& name, int type) override {
        hookCalls.push_back(qmxcore::FormatWide(L"%s/%d", name, type));
        hookStacks.push_back(RunningActions);
        const auto found = hookAnswers.find(name);
        const int base = CBaseEpisod::OnAction(name, type);
        return found == hookAnswers.end() ? base : found->second;
    }

    void SetSimpleObjectVisible(const std::wstring& p, const std::wstring& n, int v,
                                const std::wstring& target, int flag) override {
        Record(L"SetSimpleObjectVisible(%s, %s, %d, %s, %d)", p, n, v, target, flag);
    }
    void SetComplexObjectVisible(const std::wstring& p, const std::wstring& n, int v,
                                 const std::wstring& target, int flag) override {
        Record(L"SetComplexObjectVisible(%s, %s, %d, %s, %d)", p, n, v, target, flag);
    }
    void AddMusic(const std::wstring& name) override { Record(L"AddMusic(%s)", name); }
    void AddGlobalAmbientSound(const std::wstring& name) override {
        Record(L"AddGlobalAmbientSound(%s)", name);
    }
    bool StartMiniGame(const std::wstring& name) override {
        Record(L"StartMiniGame(%s)", name);
        return miniGameFound;
    }
    void PlaySound(const std::wstring& name, float volume, float pan, int loop) override {
        Record(L"PlaySound(%s, %.2f, %.2f, %d)", name, volume, pan, loop);
    }
    void PlayAmbientSound(const std::wstring& name, float volume, float fadeIn, int loop,
                          float delay, float fadeOut) override {
        Record(L"PlayAmbientSound(%s, %.2f, %.2f, %d, %.2f, %.2f)", name, volume, fadeIn, loop,
               delay, fadeOut);
    }
    void PlayMusik(const std::wstring& name, float volume, float fadeIn, int loop, float delay,
                   float fadeOut) override {
        Record(L"PlayMusik(%s, %.2f, %.2f, %d, %.2f, %.2f)", name, volume, fadeIn, loop, delay,
               fadeOut);
    }
    void StopAmbientSound(const std::wstring& name, float fade) override {
        Record(L"StopAmbientSound(%s, %.2f)", name, fade);
    }
    void StopMusik(const std::wstring& name, float fade) override {
        Record(L"StopMusik(%s, %.2f)", name, fade);
    }
    void StopMusic(float fade, int forget) override {
        Record(L"StopMusic(%.2f, %d)", fade, forget);
    }
    void SetMusicVolume(float volume, float time) override {
        Record(L"SetMusicVolume(%.2f, %.2f)", volume, time);
    }
};

// Records into the episode's list, so one list shows the order of both.
class CRecordingPanel : public CGamePanel {
public:
    CRecordingPanel(qmxgame::CGameCore* core, TCalls& calls)
        : CGamePanel(core, nullptr), mCalls(calls) {}

    void RemoveItem(const std::wstring& item) override {
        mCalls.push_back(qmxcore::FormatWide(L"Panel.RemoveItem(%s)", item));
    }
    void ReturnCursorItem(int how) override {
        mCalls.push_back(qmxcore::FormatWide(L"Panel.ReturnCursorItem(%d)", how));
    }
    void SetCursorByType(const std::wstring& keyword, qmxgame::CBaseGeometryObject* /*object*/,
                         qmxgame::CBaseGeometryObject* /*target*/) override {
        mCalls.push_back(qmxcore::FormatWide(L"Panel.SetCursorByType(%s)", keyword));
    }
    void SetCursorItem(const std::wstring& item,
                       qmxgame::CBaseGeometryObject* /*object*/) override {
        mCalls.push_back(qmxcore::FormatWide(L"Panel.SetCursorItem(%s)", item));
    }
    bool IsCursorEmpty() const override { return cursorItem.empty(); }
    bool IsCursorItem(const std::wstring& name) const override { return cursorItem == name; }

    std::wstring cursorItem;

private:
    TCalls& mCalls;
};

// A chapter "Chapter1" whose one level is action_test's "Back_Test"; the game panel is
// absent unless a test installs panel.
class EpisodTest : public ::testing::Test {
protected:
    EpisodTest() {
        CurrentUser = SUserInfo();
        qmxcore::CoreLog().ClearEntries();
        qmxcore::SeedRandom(7);
        episod.EpisodName = L"Chapter1";
    }
    ~EpisodTest() override {
        GamePanel = nullptr;
        CurrentUser = SUserInfo();
    }

    void AttachLevel() { episod.Backs = {&level}; }
    void InstallPanel() { GamePanel = &panel; }
    bool Logged(const std::wstring& text) const { return qmxcore::CoreLog().Contains(text); }
    int LogCount(const std::wstring& text) const { return qmxcore::CoreLog().Count(text); }

    qmxgame::CGameCore core;
    action_test::CTestLevel level{&core};
    CRecordingEpisod episod;
    CRecordingPanel panel{&core, episod.calls};
};

}  // namespace episod_test
