#pragma once
// One puzzle scene of the demo on a 1280 x 960 window (or one of another size, such as the
// 1280 x 800 of a common screen), entered as the chapter enters it and driven by SDL's own
// mouse events, one frame of 1/50 s per step.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "DemoSceneEntry.h"
#include "DesktopTest.h"
#include "Levels/BaseLevel.h"
#include "Levels/Button.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"

namespace desktoptest {

// The window with its camera and SDL's input, opened once, and the scene on it.
template <class TScene>
class CDemoSceneDesktop : public ::testing::Test {
protected:
    CDemoSceneDesktop() = default;
    // A window of this size over a 2D space of the same size.
    CDemoSceneDesktop(int width, int height) : screen{width, height} {}
    void OpenScreen() {
        if (screenOpen)
            return;
        ASSERT_TRUE(screen.Open());
        screen.core.SetCamera(&screen.camera);
        ASSERT_GT(screen.core.GetInputSystem()->Init(screen.core.GetWindowSystem()), 0);
        screenOpen = true;
    }
    void Open(const std::wstring& folder, const std::wstring& file) {
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        ASSERT_NO_FATAL_FAILURE(EnterDemoScene(scene, episod, logic, folder, file));
    }
    void Open(const std::wstring& file) { Open(L"Data\\Level\\", file); }
    void TearDown() override {
        Logic = nullptr;
        CurrentUser = SUserInfo();
        CButton::SetGameCore(nullptr);
        screen.core.SetCamera(nullptr);
    }
    static void Register(const wchar_t* name, int state) {
        CurrentUser.LogicSaveInfo.SetSimpleState(L"find", name, state);
    }
    // What the chapter's entry actions hide: the classes draw these themselves.
    void Hide(const wchar_t* format, int first, int last) {
        for (int k = first; k <= last; ++k)
            scene.SetObjectVisibleFlag(qmxcore::FormatWide(format, k), 0);
    }
    // SDL's own events for the pointer and the left button, taken in by the input system;
    // 'd' presses, 'u' releases.
    void Send(int x, int y, char mouse) {
        auto& window = static_cast<qmxsdl::CSdlWindowSystem&>(*screen.core.GetWindowSystem());
        // The X server's echo of a warp the game made last frame (a drag holds the pointer)
        // comes in first, so this frame's move lands after it.
        if (echoFirst)
            Pump(window);
        PushPointer(window, x, y, mouse);
        Pump(window);
        screen.core.GetInputSystem()->Update();
        cursor.Update(kFrame);
    }
    // The scene's frame of 1/50 s after the pointer's.
    virtual void Advance() {
        if constexpr (std::is_base_of_v<CBaseRegion, TScene>)
            scene.UpdateRegion(kFrame, &cursor);
        else
            scene.UpdateLevel(kFrame, &cursor);
    }
    // A frame of 1/50 s with the pointer at a window pixel.
    void Step(int x, int y, char mouse = '-') {
        Send(x, y, mouse);
        Advance();
    }
    void Click(int x, int y) {
        Step(x, y);
        Step(x, y, 'd');
        Step(x, y, 'u');
    }
    virtual qmxsdl::SFrameImage Shot(const char* name) {
        return screen.Frame(name, [&] { scene.Render(); });
    }

    static constexpr float kFrame = 0.02f;
    panel_desktop::CDesktopScreen screen{1280, 960};
    bool screenOpen = false;
    // Whether each frame takes in the echo of the game's last warp before its own move.
    bool echoFirst = false;
    qmxgame::CMouseCursor cursor{&screen.core};
    CLogic logic;
    CBaseEpisod episod;
    TScene scene{&screen.core};
};

// A close-up opened over its scene as the game opens it, its window 50 units up once open;
// driven through the scene's own update.
template <class TRegion>
class CCloseUpDesktop : public CDemoSceneDesktop<CBaseLevel> {
protected:
    CCloseUpDesktop() = default;
    CCloseUpDesktop(int width, int height) : CDemoSceneDesktop(width, height) {}
    void OpenCloseUp(const std::wstring& back, const std::wstring& file) {
        // The screen's data root first: the form is read through it.
        ASSERT_NO_FATAL_FAILURE(OpenScreen());
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        CurrentUser.LogicSaveInfo.SadanieInfos[back].RegionEnd[file] = 1;
        ASSERT_EQ(region.Init(L"Data\\Regions\\" + file), 1);
        region.SetName(file);
        Regions = {&region};
        ASSERT_NO_FATAL_FAILURE(Open(back));
        SActionCommand open;
        open.verb = AV_Run;
        open.type = AT_Region;
        open.par1 = file;
        scene.ExecuteCommand(open, RUN_NORMAL, 1);
        ASSERT_EQ(scene.GetOpenRegion(), &region);
        for (int frame = 0; frame < 12; ++frame)
            scene.Update(0.05f, &cursor);
        ASSERT_FLOAT_EQ(region.GetWindowScale(), 1.0f);
    }
    void TearDown() override {
        CDemoSceneDesktop::TearDown();
        RegionForm = nullptr;
        Regions.clear();
    }
    // What the chapter's entry action hides in the close-up: the class draws these itself.
    void HideIn(const wchar_t* format, int first, int last) {
        for (int k = first; k <= last; ++k)
            region.SetObjectVisibleFlag(qmxcore::FormatWide(format, k), 0);
    }
    void Advance() override { scene.Update(kFrame, &cursor); }
    qmxsdl::SFrameImage Shot(const char* name) override {
        return screen.Frame(name, [&] { region.Render(); });
    }

    qmxgame::CGUIForm form{&screen.core, nullptr};
    TRegion region{&screen.core};
};

// A puzzle scene driven as the harbour's, the chapel's, the loft's, the cave's and the pools'
// tests drive it: a drag's warps echoed before each move, the scene's own update and its
// level's each frame.
template <class TScene>
class CPuzzleSceneDesktop : public CDemoSceneDesktop<TScene> {
protected:
    CPuzzleSceneDesktop() { this->echoFirst = true; }
    CPuzzleSceneDesktop(int width, int height) : CDemoSceneDesktop<TScene>(width, height) {
        this->echoFirst = true;
    }
    using CDemoSceneDesktop<TScene>::Hide;
    // What the chapter's entry action hides: the class draws these itself.
    void Hide(const std::wstring& name) { this->scene.SetObjectVisibleFlag(name, 0); }
    void Advance() override {
        this->scene.UpdateScene(this->kFrame, &this->cursor);
        this->scene.UpdateLevel(this->kFrame, &this->cursor);
    }
    // Frames with the pointer resting at a window pixel.
    void Rest(int frames, int x = 1200, int y = 60) {
        for (int n = 0; n < frames; ++n)
            this->Step(x, y);
    }
};

}  // namespace desktoptest
