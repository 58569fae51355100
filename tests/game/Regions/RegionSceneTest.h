#pragma once
// The demo's wharf with its net shed close-up, both read from Data, on the null backends:
// the shared region frame loaded from "Data\Regions\FormRegion.xml", a camera and a
// scripted cursor, a panel and an episode that record what they are asked, and a store
// that lists the shed under the wharf with its net and oil can open and holds the wharf's
// action that opens the shed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Levels/PointerSceneTest.h"
#include "../Levels/SceneTestData.h"
#include "Interface/HintMenu.h"
#include "Levels/BaseLevel.h"
#include "Logic/StoryLists.h"
#include "Regions/BaseRegion.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/ParticleSystem.h"

namespace region_test {

using TNames = std::vector<std::wstring>;

inline const std::wstring kWharf = L"Back_Wharf.xml";
inline const std::wstring kShed = L"Region_NetShed.xml";

class CRegionPanel : public pointer_test::CRecordingPanel {
public:
    using CRecordingPanel::CRecordingPanel;
    void StopHintEffects() override { calls.push_back(L"StopHintEffects"); }
    void ClearMovingTexts() override { calls.push_back(L"ClearMovingTexts"); }
    bool HasCursorItemObject() const override { return !cursorItem.empty(); }
    int Count(const std::wstring& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

// The region with its drawing passes noted and its inner state reachable.
class CTestRegion : public CBaseRegion {
public:
    using CBaseRegion::CBaseRegion;
    void RenderObjects(int topPass) override {
        drawn.push_back(L"objects " + std::to_wstring(topPass));
        CBaseRegion::RenderObjects(topPass);
    }
    void RenderOverlayA() override {
        drawn.push_back(L"overlayA");
        CBaseRegion::RenderOverlayA();
    }
    // What the level hands on.
    void PauseScene() override {
        heard.push_back(L"PauseScene");
        CBaseRegion::PauseScene();
    }
    void ResumeScene() override {
        heard.push_back(L"ResumeScene");
        CBaseRegion::ResumeScene();
    }
    void StopScene() override {
        heard.push_back(L"StopScene");
        CBaseRegion::StopScene();
    }
    void PauseAmbientSounds() override {
        heard.push_back(L"PauseAmbientSounds");
        CBaseRegion::PauseAmbientSounds();
    }
    void ResumeAmbientSounds() override {
        heard.push_back(L"ResumeAmbientSounds");
        CBaseRegion::ResumeAmbientSounds();
    }
    void StopAmbientSounds() override {
        heard.push_back(L"StopAmbientSounds");
        CBaseRegion::StopAmbientSounds();
    }
    void StopAllMusik() override {
        heard.push_back(L"StopAllMusik");
        CBaseRegion::StopAllMusik();
    }
    void FadeOutAmbientSounds() override {
        heard.push_back(L"FadeOutAmbientSounds");
        CBaseRegion::FadeOutAmbientSounds();
    }
    void FadeOutMusik() override {
        heard.push_back(L"FadeOutMusik");
        CBaseRegion::FadeOutMusik();
    }
    void PauseVideoObjects() override {
        heard.push_back(L"PauseVideoObjects");
        CBaseRegion::PauseVideoObjects();
    }
    void ResumeVideoObjects() override {
        heard.push_back(L"ResumeVideoObjects");
        CBaseRegion::ResumeVideoObjects();
    }
    void UpdateAmbient(float dt) override {
        heard.push_back(L"UpdateAmbient");
        CBaseRegion::UpdateAmbient(dt);
    }
    bool QueueItemMenu(const std::wstring& item) override {
        heard.push_back(L"QueueItemMenu " + item);
        return true;
    }
    int UnLoad(uint32_t flags) override {
        unloads.push_back(static_cast<int>(flags));
        return CBaseRegion::UnLoad(flags);
    }
    void QueueModeForTest(int mode) { mModes.push_back(mode); }
    void ClearModesForTest() { mModes.clear(); }
    void SetHintNameForTest(const std::wstring& name) { mHintName = name; }
    TNames drawn;
    std::vector<int> unloads;
    TNames heard;
};

// The level with the actions it runs itself noted.
class CTestWharf : public CBaseLevel {
public:
    using CBaseLevel::CBaseLevel;
    int RunActionE(const std::wstring& name, int type, const SActionCommand* pattern,
                   int mask) override {
        ran.push_back(name);
        return CBaseLevel::RunActionE(name, type, pattern, mask);
    }
    int Ran(const std::wstring& name) const {
        return static_cast<int>(std::count(ran.begin(), ran.end(), name));
    }
    bool RegionHasWork(std::wstring_view regionName, int flag) override {
        asked.emplace_back(regionName);
        return hasWork && CBaseLevel::RegionHasWork(regionName, flag);
    }
    TNames ran;
    TNames asked;
    bool hasWork = true;
};

class RegionSceneTest : public ::testing::Test {
protected:
    RegionSceneTest() {
        data.core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
        input.Init(data.core.GetWindowSystem());
        EXPECT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        HintMenuRegion = &hints;
        GamePanel = &panel;
        Logic = &logic;
        Regions = {&shed};

        SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        store.SadanieInfos[kWharf].RegionEnd[kShed] = 0;
        store.SadanieInfos[kWharf].End = 1;
        // The wharf's opener, as the demo chapter has it: the level asks it which region
        // the shed opens when it judges the shed's work.
        action_test::AddActions(R"(<Action Name="mc_region_Region_NetShed.xml">
            <Run Type="Region" par1="Region_NetShed.xml" par2="Region_NetShed.xml"/></Action>)",
                                kWharf);

        EXPECT_EQ(wharf.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
        wharf.SetName(kWharf);
        EXPECT_EQ(shed.Init(L"Data\\Regions\\Region_NetShed.xml"), 1);
        shed.SetName(kShed);
        episod.back = &wharf;
    }
    ~RegionSceneTest() override {
        GamePanel = nullptr;
        HintMenuRegion = nullptr;
        RegionForm = nullptr;
        Regions.clear();
        Logic = nullptr;
    }

    // What the chapter opens, as the episode does: the store, then the scene (a level
    // passes the shed's objects on to its regions).
    void OpenTask(CBaseBack& scene, const wchar_t* prefix, const std::wstring& name) {
        Store().SetSimpleState(prefix, name, 1);
        scene.OpenSimpleObject(prefix, name, L"", 0);
    }
    void OpenShedTasks(CBaseBack& scene) {
        OpenTask(scene, L"mouse", L"fishing_net");
        OpenTask(scene, L"find", L"oil_can");
    }
    // The wharf attached with its shed, loaded, its tasks open, and entered.
    void EnterWharf() {
        wharf.SetSparkleSystem(&levelSparkles);
        ASSERT_EQ(wharf.AttachEpisode(&episod, nullptr), 1);
        ASSERT_EQ(wharf.Load(1), 1);
        OpenTask(wharf, L"region", kShed);
        OpenShedTasks(wharf);
        ASSERT_EQ(wharf.EnterBack(1), 1);
    }
    // One frame of the wharf with the pointer at a design point.
    void Frame(float x, float y, float dt = 0.05f, bool press = false) {
        cursor.SetPosition2D({x, y});
        if (press)
            script.PressButton(0);
        input.Update();
        wharf.Update(dt, &cursor);
        if (press)
            script.ReleaseButton(0);
    }
    void Frames(int count, float dt = 0.05f) {
        for (int i = 0; i < count; ++i)
            Frame(cursor.GetPosition2D().x, cursor.GetPosition2D().y, dt);
    }
    // A click: down in one frame, up in the next.
    void Click(float x, float y) {
        Frame(x, y, 0.05f, true);
        Frame(x, y, 0.05f);
    }
    // The shed opened by a click on it, and grown to full size.
    void OpenShedByClick() {
        SActionCommand open;
        open.verb = AV_Run;
        open.type = AT_Region;
        open.par1 = kShed;
        wharf.ExecuteCommand(open, RUN_NORMAL, 1);
        ASSERT_EQ(wharf.GetModes(), std::vector<int32_t>{4});
        Frames(12);
        ASSERT_EQ(shed.GetAnimationState(), 0);
    }
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }

    testing_support::SceneTestData data;
    qmxcore::CInputSystem& input = *data.core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&data.core};
    qmxgame::CMouseCursor cursor{&data.core};
    qmxgame::CGUIForm form{&data.core, nullptr};
    CHintMenu hints{&data.core};
    qmxgame::CParticleSystem levelSparkles{&data.core};
    CRegionPanel panel{&data.core, nullptr};
    CLogic logic;
    pointer_test::CFindEpisod episod;
    CTestWharf wharf{&data.core};
    CTestRegion shed{&data.core};
};

}  // namespace region_test
