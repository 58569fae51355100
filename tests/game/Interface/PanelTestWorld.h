#pragma once
// The game panel on the null engine with the demo data, an item table the test fills, an
// episode that records what the panel asks of it and answers as scripted, a mouse cursor
// the test places, scripted buttons and a clock that stands still (sounds keep playing).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "InterfaceTestEngine.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxgame/MouseCursor.h"
#include "qmxsound/SoundSystem.h"

extern SUserInfo CurrentUser;

namespace panel_test {

using TCalls = std::vector<std::wstring>;

class CPanelEpisod : public CBaseEpisod {
public:
    TCalls calls;
    // RunAction answers by name; 1 for any other.
    std::map<std::wstring, int> answers;
    int mode = 1;
    bool takesPanelObject = false;
    qmxmath::Vec3 panelObjectPoint;
    std::vector<SHogListEntry> hogList;
    bool hasHogList = true;
    std::map<std::wstring, int> whereInBack;

    int RunAction(const std::wstring& name, int /*type*/, const SActionCommand* /*pattern*/,
                  int /*mask*/) override {
        calls.push_back(L"RunAction " + name);
        const auto found = answers.find(name);
        return found == answers.end() ? 1 : found->second;
    }
    int OnItemUsed(const std::wstring& item) override {
        calls.push_back(L"OnItemUsed " + item);
        return 1;
    }
    void AddSimpleObject(const std::wstring& prefix, const std::wstring& name,
                         const std::wstring& textKey, const std::wstring& target,
                         int alwaysPick) override {
        calls.push_back(L"AddSimpleObject " + prefix + L" " + name + L" [" + textKey + L"] [" +
                        target + L"] " + std::to_wstring(alwaysPick));
    }
    int GetMode() override { return mode; }
    bool OnPanelObject(const std::wstring& item, const qmxmath::Vec3& point) override {
        calls.push_back(L"OnPanelObject " + item);
        panelObjectPoint = point;
        return takesPanelObject;
    }
    bool IsReplacePredmet(const std::wstring& /*item*/) override { return false; }
    int GetHogList(std::vector<SHogListEntry>& lines, const std::wstring& /*name*/) override {
        if (!hasHogList) {
            return 0;
        }
        lines = hogList;
        return 1;
    }
    int FindInCurrentBack(const std::wstring& name) override {
        const auto found = whereInBack.find(name);
        return found == whereInBack.end() ? 0 : found->second;
    }
    // What the panel's frame asks of the episode and the current scene.
    int hintAnswer = 0;
    bool itemMenu = false;
    int backType = 0;
    int RunCurrentBackAction(const std::wstring& name, int /*type*/,
                             const SActionCommand* /*pattern*/, int /*mask*/) override {
        calls.push_back(L"Back " + name);
        return 1;
    }
    int OnHintButton() override {
        calls.push_back(L"OnHintButton");
        return hintAnswer;
    }
    bool IsItemMenuMode() override { return itemMenu; }
    int GetBackModeType() override { return backType; }
    void OpenDiary() override { calls.push_back(L"OpenDiary"); }
    void CloseDiary() override { calls.push_back(L"CloseDiary"); }
    void OpenMap() override { calls.push_back(L"OpenMap"); }
    void CloseMap() override { calls.push_back(L"CloseMap"); }
    void OpenLibrary() override { calls.push_back(L"OpenLibrary"); }
    void CloseLibrary() override { calls.push_back(L"CloseLibrary"); }
    bool OpenEscMenu() override {
        calls.push_back(L"OpenEscMenu");
        return true;
    }
    bool OpenGuide() override {
        calls.push_back(L"OpenGuide");
        return true;
    }
};

class PanelWorld : public ::testing::Test {
protected:
    PanelWorld() {
        engine.core.SetClock(&clock);
        qmxsound::CSoundSystem* sounds = engine.core.GetSoundSystem();
        sounds->Init();
        sounds->Load(L"DataLoc\\Sounds\\Sounds.xml");
        cursor.LoadCursors(L"Data\\Cursors\\Cursors.xml");
        input = qmxnull::GetScriptedInput(engine.core.GetInputSystem());
        Logic = &logic;
        // The panel's glows, candles and hint sparkles read their emitter kinds from here.
        engine.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml");
        EXPECT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        panel.SetEpisode(&episod);
        qmxcore::CoreLog().ClearEntries();
    }
    ~PanelWorld() override {
        Logic = nullptr;
        CurrentUser = SUserInfo();
    }

    // An item the logic knows, with the demo's coin model.
    void Know(const std::wstring& name, int count = 1) {
        SPredmetInfo& entry = logic.PushPredmets[name];
        entry.TextPanel = L"text of " + name;
        entry.Count = count;
        qmxcore::CMesh* mesh = nullptr;
        engine.core.GetRenderSystem()->LoadMesh(L"Predmet_copper_coin.qmxm", mesh, nullptr, 1, 0);
        entry.Model.reset(mesh);
    }
    // n known items "item_0".. in the profile, then a level start.
    void StartWith(int n) {
        CurrentUser.Inventory.clear();
        for (int i = 0; i < n; ++i) {
            Know(Item(i));
            CurrentUser.Inventory.push_back({Item(i), 1});
        }
        panel.Start();
    }
    static std::wstring Item(int i) { return L"item_" + std::to_wstring(i); }

    // One frame of the strip with the cursor at a panel point.
    void Frame(float dt = 0.02f) {
        engine.core.GetInputSystem()->Update();
        panel.UpdateItems(dt, &cursor);
    }
    // Without a camera the cursor's scene point is its 2D point with z up.
    void PointAt(const qmxmath::Vec3& at) { cursor.SetPosition2D({at.x, -at.z}); }
    // A press in one frame, the release in the next.
    void Click(int button, const qmxmath::Vec3& at) {
        PointAt(at);
        input->PressButton(button);
        Frame();
        input->ReleaseButton(button);
        Frame();
    }
    // Where the strip's item i rests, as the cursor sees it.
    qmxmath::Vec3 SlotOnScreen(const SPanelItem& item) const {
        return item.slot + qmxmath::Vec3{0.0f, 0.0f, panel.GetSlidePosition()};
    }
    // One whole frame of the panel, as a scene gives it.
    void PanelFrame(float dt = 0.02f) {
        engine.core.GetInputSystem()->Update();
        panel.Update(dt, &cursor);
    }
    // The mouse over the middle of a panel control (the controls read the screen point:
    // design space on the 1024 x 768 screen, origin at the centre, y up).
    void PointAtControl(const wchar_t* control) {
        const qmxmath::Rect2 r = panel.GetChild(control)->GetRectRender2D(1, 1);
        cursor.SetPosition2D({512.0f + (r.x0 + r.x1) * 0.5f, 384.0f - (r.y0 + r.y1) * 0.5f});
    }
    // Press and release over a control, each in a whole frame of the panel.
    void ClickControl(const wchar_t* control, float dt = 0.02f) {
        PointAtControl(control);
        input->PressButton(0);
        PanelFrame(dt);
        input->ReleaseButton(0);
        PanelFrame(dt);
    }
    bool Playing(const wchar_t* sound) const {
        return engine.core.GetSoundSystem()->IsPlaying(sound);
    }
    void StopSounds() { engine.core.GetSoundSystem()->StopAll(); }

    qmxcore::CManualClock clock;
    interface_test::CDemoEngine engine{interface_test::SourceRoot()};
    CLogic logic;
    CPanelEpisod episod;
    qmxgame::CMouseCursor cursor{&engine.core};
    qmxnull::CScriptedInput* input = nullptr;
    CGamePanel panel{&engine.core, nullptr};
};

}  // namespace panel_test
