#pragma once
// A puzzle scene class driven headless on its own: models and click meshes made by the test
// and placed where it likes, the actions it runs recorded and offered back to it as the base
// scene does, its sounds, draw marks and shown objects recorded; a scripted mouse and a
// cursor without a camera, so a design point (x, y) is the scene point (x, -y).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Levels/Button.h"
#include "Levels/SRenderObject.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace puzzle_scene {

using TNames = std::vector<std::wstring>;

// A model that counts how often it is drawn.
class CCountedModel : public qmxgame::CStaticObject3D {
public:
    using CStaticObject3D::CStaticObject3D;
    int Render() override {
        ++draws;
        return 1;
    }
    int draws = 0;
};

// A placed scene object (an effect) that counts its updates.
class CCountedEffect : public qmxgame::CBaseGeometryObject {
public:
    using CBaseGeometryObject::CBaseGeometryObject;
    int Update(float, qmxgame::CMouseCursor*) override {
        ++updates;
        return 1;
    }
    int updates = 0;
};

template <class TScene>
class CPuzzleScene : public TScene {
public:
    explicit CPuzzleScene(qmxgame::CGameCore* core) : TScene(core), mCore(core) {}
    ~CPuzzleScene() override { this->Release(); }

    CCountedModel& AddModel(const std::wstring& name, const qmxmath::Vec3& at = {}) {
        auto& model = models[name];
        if (!model)
            model = std::make_unique<CCountedModel>(mCore);
        model->SetPosition3D(at);
        return *model;
    }
    // A square click mesh of the given half size round the scene point (x, z).
    void AddMesh(const std::wstring& name, float x, float z, float half = 20.0f) {
        auto mesh = std::make_unique<qmxgame::CTriangleObject3D>(mCore);
        const std::wstring file =
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/pointer_scene.qmxt");
        EXPECT_EQ(mesh->LoadModel(file.c_str(), L"T_low", 8, 0), 1);
        // The fixture quad spans x -100..100, z -50..50.
        mesh->SetScale({half / 100.0f, 1.0f, half / 50.0f});
        mesh->SetPosition3D({x, 0.0f, z});
        meshes[name] = std::move(mesh);
    }
    // A model the scene finds by its record (GetObject) as well as by name.
    CCountedModel& AddRecordModel(const std::wstring& name, const qmxmath::Vec3& at = {}) {
        recordModels.insert(name);
        return AddModel(name, at);
    }
    // A click mesh the scene finds only as the mesh of a record with that triangle model.
    void AddRecordMesh(const std::wstring& name, float x, float z, float half = 20.0f) {
        AddMesh(name, x, z, half);
        SRenderObject record;
        record.TMesh = meshes.at(name).get();
        record.TriangleModel = name;
        // Owned by the test, not by the scene.
        record.FormOwned = 1;
        record.Visible = 0;
        this->GetRenderObjects().push_back(record);
        recordMeshes.insert(name);
    }
    CCountedEffect& AddEffect(const std::wstring& name, const qmxmath::Vec3& at = {}) {
        auto& effect = effects[name];
        if (!effect)
            effect = std::make_unique<CCountedEffect>(mCore);
        effect->SetPosition3D(at);
        return *effect;
    }
    CCountedModel& Model(const std::wstring& name) { return *models.at(name); }
    int Draws(const std::wstring& name) { return Model(name).draws; }
    void ClearDraws() {
        for (auto& [name, model] : models)
            model->draws = 0;
    }
    // The draw hook at an entry of that name.
    void DrawEntry(const std::wstring& name) {
        SRenderObject record;
        record.NameModel = name;
        this->RenderObject(record);
    }

    qmxgame::CStaticObject3D* GetStaticObject(const std::wstring& name) const override {
        if (recordModels.count(name) > 0)
            return nullptr;
        const auto found = models.find(name);
        return found != models.end() ? found->second.get() : nullptr;
    }
    qmxgame::CBaseObject* GetObject(const std::wstring& name) const override {
        if (const auto effect = effects.find(name); effect != effects.end())
            return effect->second.get();
        // Names not added as record models stay the scene's own.
        if (recordModels.count(name) == 0)
            return TScene::GetObject(name);
        return models.at(name).get();
    }
    int FindTriangleIndex(const std::wstring& name) const override {
        const auto& records = this->GetRenderObjects();
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].TriangleModel == name && recordMeshes.count(name) > 0)
                return static_cast<int>(i);
        return TScene::FindTriangleIndex(name);
    }
    qmxgame::CTriangleObject3D* GetTMesh(const std::wstring& name) const override {
        const auto found = meshes.find(name);
        if (recordMeshes.count(name) > 0)
            return nullptr;
        return found != meshes.end() ? found->second.get() : nullptr;
    }
    int RunAction(const std::wstring& name, int type, const SActionCommand*, int) override {
        runs.push_back(name);
        return this->OnAction(name, type);
    }
    void PlaySound(const std::wstring& name, float, float, int) override { sounds.push_back(name); }
    void SetCustomRender(const std::wstring& name, int value) override {
        customRender.push_back(qmxcore::FormatWide(L"%s %d", name, value));
    }
    void SetObjVisible(const std::wstring& name, int v, const std::wstring& alpha,
                       int reset) override {
        shown.push_back(qmxcore::FormatWide(L"%s %d '%s' %d", name, v, alpha, reset));
    }
    // What the scene restored as shown: only the names the test put here.
    bool IsObjVisible(const std::wstring& name) override { return visibleObjects.count(name) > 0; }
    int Runs(const std::wstring& name) const {
        return static_cast<int>(std::count(runs.begin(), runs.end(), name));
    }
    int Sounds(const std::wstring& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    std::map<std::wstring, std::unique_ptr<CCountedModel>> models;
    std::map<std::wstring, std::unique_ptr<qmxgame::CTriangleObject3D>> meshes;
    std::map<std::wstring, std::unique_ptr<CCountedEffect>> effects;
    TNames runs;
    TNames sounds;
    TNames customRender;
    TNames shown;
    std::set<std::wstring> visibleObjects;
    std::set<std::wstring> recordModels;
    std::set<std::wstring> recordMeshes;

private:
    qmxgame::CGameCore* mCore;
};

struct SAt {
    float x;
    float z;
};
constexpr SAt kAway{-600.0f, -400.0f};

template <class TScene>
class PuzzleSceneTest : public ::testing::Test {
protected:
    PuzzleSceneTest() {
        CurrentUser = SUserInfo();
        input.Init(core.GetWindowSystem());
    }
    ~PuzzleSceneTest() override {
        CurrentUser = SUserInfo();
        CButton::SetGameCore(nullptr);
    }

    static void Register(const wchar_t* name, int state) {
        CurrentUser.LogicSaveInfo.SetSimpleState(L"find", name, state);
    }
    // One frame with the pointer at a scene point; 'd' press, 'u' release, '-' as it was.
    void Frame(SAt at, char mouse = '-', float dt = 0.02f) {
        cursor.SetPosition2D({at.x, -at.z});
        if (mouse == 'd')
            script.PressButton(0);
        if (mouse == 'u')
            script.ReleaseButton(0);
        input.Update();
        Update(dt, &cursor);
    }
    void Update(float dt, qmxgame::CMouseCursor* pointer) {
        if constexpr (std::is_base_of_v<CBaseRegion, TScene>)
            scene.UpdateRegion(dt, pointer);
        else
            scene.UpdateLevel(dt, pointer);
    }
    // A press and a release on a point.
    void Click(SAt at) {
        Frame(at, 'd');
        Frame(at, 'u');
    }
    // Frames of 0.02 s with the pointer away, for about this long.
    void Wait(float seconds, SAt at = kAway) {
        for (int n = 0; n < static_cast<int>(seconds / 0.02f + 0.5f); ++n)
            Frame(at);
    }

    qmxgame::CGameCore core;
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CMouseCursor cursor{&core};
    CPuzzleScene<TScene> scene{&core};
};

}  // namespace puzzle_scene
