/*
 * Test doubles and a fixture that drive pointer handling on a level without a screen. A scripted
 * press goes through the input system into the level's mouse update, and what follows is logged as
 * plain strings by the panel, the episode and the level, so a test compares text and counts
 * entries. The panel and the episode can also be told what to answer, which lets a test steer the
 * scene into a given branch. The fixture ties the pieces together through the global panel pointer
 * and the level's episode, and undoes the global part when a test ends.
 */
#pragma once
// A level with real click meshes (tests/fixtures/models/pointer_scene.qmxt), a camera and
// cursor on the null backends, scripted mouse presses, a panel that records what the
// scene asks of it, and an episode that records the actions it is asked to run.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Interface/GamePanel.h"
#include "MiniGame/BaseMiniGame.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/Camera.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

namespace pointer_test {

using action_test::CRecordingEpisod;
using action_test::CTestLevel;

// The answers are plain public fields that a test sets before a frame. Only the requests that
// change something or open a menu are logged; the queries leave no entry.
class CRecordingPanel : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    void SetCursorMode(int mode, qmxgame::CBaseGeometryObject*,
                       qmxgame::CBaseGeometryObject*) override {
        calls.push_back(L"SetCursorMode " + std::to_wstring(mode));
    }
    // Logs the request without filling cursorItem, so a test that wants an item on the cursor must
    // set that field itself.
    void SetCursorItem(const std::wstring& item, qmxgame::CBaseGeometryObject*) override {
        calls.push_back(L"SetCursorItem " + item);
    }
    void ReturnCursorItem(int how) override {
        calls.push_back(L"ReturnCursorItem " + std::to_wstring(how));
        // Mode 2 alone empties the cursor; any other mode is logged and the item stays held.
        if (how == 2)
            cursorItem.clear();
    }
    bool IsCursorEmpty() const override { return cursorItem.empty(); }
    std::wstring GetCursorItemName() const override { return cursorItem; }
    bool IsCursorOverPanel(qmxgame::CMouseCursor*, int) override { return overPanel; }
    bool ShowPredmetMenu(const std::wstring& item) override {
        calls.push_back(L"ShowPredmetMenu " + item);
        return showsMenu;
    }
    int UpdatePredmetMenu(float, qmxgame::CMouseCursor*) override { return menuAnswer; }
    bool OnHogItemFound(const std::wstring&, int, qmxgame::CBaseGeometryObject*) override {
        return true;
    }

    std::vector<std::wstring> calls;
    std::wstring cursorItem;
    bool overPanel = false;
    bool showsMenu = true;
    int menuAnswer = 0;
};

// The real episode's runner and tasks, with the names it is asked to run recorded and
// chosen answers forced.
class CFindEpisod : public CRecordingEpisod {
public:
    // The run is logged before the answers are consulted, so forced runs are counted too. A forced
    // name returns at once and nothing of the real runner happens. Otherwise the call goes
    // straight to CBaseEpisod, passing over CRecordingEpisod.
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override {
        runs.push_back(name + L"/" + std::to_wstring(type));
        const auto forced = answers.find(name);
        if (forced != answers.end())
            return forced->second;
        return CBaseEpisod::RunAction(name, type, pattern, mask);
    }
    bool OnPickComplexPiece(const std::wstring&, const std::wstring&, int) override {
        return picksPieces;
    }
    std::vector<std::wstring> runs;
    std::map<std::wstring, int> answers;
    bool picksPieces = true;
};

class CPointerLevel : public CTestLevel {
public:
    using CTestLevel::CTestLevel;

    // A record with a click mesh of the fixture, clickable and active.
    int AddMesh(const std::wstring& name, const std::wstring& triangle) {
        const int index = AddObject(name, triangle);
        auto* mesh = new qmxgame::CTriangleObject3D(mGameCore);
        const std::wstring file =
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/pointer_scene.qmxt");
        // A failed load fails the test but does not stop it, so the record is still set up below.
        EXPECT_EQ(mesh->LoadModel(file.c_str(), triangle.c_str(), 8, 0), 1) << triangle.size();
        SRenderObject& record = mRenderObjects[index];
        record.TMesh = mesh;
        record.Clickable = 1;
        record.State = 1;
        return index;
    }
    // The object index must come from AddMesh or AddObject, since the entry refers to the record
    // by position.
    void Simple(const std::wstring& prefix, const std::wstring& name, int index) {
        mSimpleLogic[prefix].push_back({name, index, -1});
    }
    void Complex(const std::wstring& prefix, const std::wstring& name,
                 const std::vector<int>& indexes) {
        SLogicComplexObject object;
        object.Name = name;
        // Pieces are numbered from 1 in the order given: indexes {7, 9} become {1, 7, -1} and {2,
        // 9, -1}. The same list then serves as the active pieces, so every piece starts out
        // active.
        for (size_t n = 0; n < indexes.size(); ++n)
            object.pieces.push_back({static_cast<int>(n) + 1, indexes[n], -1});
        object.activePieces = object.pieces;
        mComplexLogic[prefix].push_back(object);
    }
    SLogicComplexObject& ComplexEntry(const std::wstring& prefix) {
        // Complex must have been called for this prefix first, because front() on an empty list is
        // undefined.
        return mComplexLogic[prefix].front();
    }
    void SetParentForTest(CBaseBack* parent) { mParent = parent; }
    void SetOverlaySystemForTest(qmxgame::CParticleSystem* system) { mOverlaySystem = system; }
    void PlaySound(const std::wstring& name, float volume, float pan, int restart) override {
        // Volume and pan are rounded to one decimal, so a full-volume centred sound reads "name
        // 1.0 0.0 0".
        sounds.push_back(qmxcore::FormatWide(L"%s %.1f %.1f %d", name, volume, pan, restart));
    }
    // The story's loaders find windows by name; here the test's one window.
    CBaseMiniGame* FindMiniGame(const std::wstring& name) override {
        return window != nullptr && window->GetName() == name ? window : nullptr;
    }
    void FadeOutAmbientSounds() override { sounds.push_back(L"FadeOutAmbientSounds"); }
    void RestartAmbientSounds() override { sounds.push_back(L"RestartAmbientSounds"); }
    std::vector<std::wstring> sounds;
    CBaseMiniGame* window = nullptr;
};

// Members are built in the order declared, so core comes first and goes last, outliving everything
// constructed from it.
class PointerTest : public ::testing::Test {
protected:
    PointerTest() {
        CurrentUser = SUserInfo();
        qmxcore::CoreLog().ClearEntries();
        core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
        input.Init(core.GetWindowSystem());
        level.MakeSoundPlayers();
        level.SetEpisodForTest(&episod);
        episod.back = &level;
        GamePanel = &panel;
    }
    ~PointerTest() override {
        // Runs before the members are destroyed, so the global never points at a dead panel.
        GamePanel = nullptr;
        CurrentUser = SUserInfo();
    }

    // One frame with the pointer at a design point, pressing the left button or not.
    void Frame(float x, float y, bool press = false) {
        cursor.SetPosition2D({x, y});
        if (press)
            script.PressButton(0);
        // The press reaches the input system only through this update, so it must come before
        // UpdateMouse.
        input.Update();
        level.UpdateMouse(0.0f, &cursor, 0);
        if (press) {
            // The release is taken in by the input system but the level gets no update for it, so
            // the next frame starts with the button up.
            script.ReleaseButton(0);
            input.Update();
        }
    }
    int Hooked(const std::wstring& name) const {
        int count = 0;
        // Counts only calls of type 0; the suffix is added here, so pass the bare name.
        for (const std::wstring& call : level.hookCalls)
            count += call == name + L"/0" ? 1 : 0;
        return count;
    }
    // Unlike Hooked, this compares the whole entry, so the name must carry its type, as in
    // "name/0".
    int Ran(const std::wstring& name) const {
        int count = 0;
        for (const std::wstring& run : episod.runs)
            count += run == name ? 1 : 0;
        return count;
    }

    qmxgame::CGameCore core;
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&core};
    qmxgame::CMouseCursor cursor{&core};
    CPointerLevel level{&core};
    CFindEpisod episod;
    CRecordingPanel panel{&core, nullptr};
};

}  // namespace pointer_test
