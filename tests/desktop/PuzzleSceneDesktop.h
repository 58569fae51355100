#pragma once
// One puzzle scene of the demo on a 1280 x 960 window, entered as the chapter enters it and
// driven by SDL's own mouse events on the driven clock, one frame of 1/50 s per step.
#include <gtest/gtest.h>

#include <string>

#include "DesktopTest.h"
#include "Levels/Button.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "Player/SUserInfo.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/MouseCursor.h"

namespace desktoptest {

template <class TScene>
class CPuzzleSceneDesktop : public ::testing::Test {
protected:
    void Open(const std::wstring& file) {
        ASSERT_TRUE(screen.Open());
        screen.core.SetCamera(&screen.camera);
        ASSERT_GT(screen.core.GetInputSystem()->Init(screen.core.GetWindowSystem()), 0);
        Logic = &logic;
        CurrentUser.LogicSaveInfo.SadanieInfos[file].End = 0;
        ASSERT_EQ(scene.Init(L"Data\\Level\\" + file), 1);
        scene.SetName(file);
        ASSERT_EQ(scene.AttachEpisode(&episod, nullptr), 1);
        ASSERT_EQ(scene.Load(1), 1);
        ASSERT_EQ(scene.EnterBack(1), 1);
    }
    void TearDown() override {
        Logic = nullptr;
        CurrentUser = SUserInfo();
        CButton::SetGameCore(nullptr);
        screen.core.SetCamera(nullptr);
    }
    static void Register(const wchar_t* name, int state) {
        CurrentUser.LogicSaveInfo.SetSimpleState(L"find", name, state);
    }
    // What the chapter's entry action hides: the class draws these itself.
    void Hide(const std::wstring& name) { scene.SetObjectVisibleFlag(name, 0); }
    // A frame with the pointer at a window pixel; 'd' presses, 'u' releases.
    void Step(int x, int y, char mouse = '-') {
        auto& window = static_cast<qmxsdl::CSdlWindowSystem&>(*screen.core.GetWindowSystem());
        // The X server's echo of a warp the game made last frame (a drag holds the pointer)
        // comes in first, so this frame's move lands after it.
        Pump(window);
        PushPointer(window, x, y, mouse);
        Pump(window);
        screen.core.GetInputSystem()->Update();
        cursor.Update(kFrame);
        scene.UpdateScene(kFrame, &cursor);
        scene.UpdateLevel(kFrame, &cursor);
    }
    void Click(int x, int y) {
        Step(x, y);
        Step(x, y, 'd');
        Step(x, y, 'u');
    }
    // Frames with the pointer resting at a window pixel.
    void Rest(int frames, int x = 1200, int y = 60) {
        for (int n = 0; n < frames; ++n)
            Step(x, y);
    }
    qmxsdl::SFrameImage Shot(const char* name) {
        return screen.Frame(name, [&] { scene.Render(); });
    }

    static constexpr float kFrame = 0.02f;
    panel_desktop::CDesktopScreen screen{1280, 960};
    qmxgame::CMouseCursor cursor{&screen.core};
    CLogic logic;
    CBaseEpisod episod;
    TScene scene{&screen.core};
};

}  // namespace desktoptest
