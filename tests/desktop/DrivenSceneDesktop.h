#pragma once
// One scene of the demo drawn through the OpenGL device on a 1280 x 960 window and read back,
// entered as the chapter enters it and run on the driven clock with its clips moving.
#include <gtest/gtest.h>

#include <string>

#include "DemoSceneEntry.h"
#include "PanelDesktopScreen.h"
#include "qmxcore/Timer.h"
#include "qmxgame/MouseCursor.h"
#include "qmxvideo/VideoPlayer.h"

namespace desktoptest {

template <class TScene>
class CDrivenSceneDesktop : public ::testing::Test {
protected:
    CDrivenSceneDesktop() = default;
    // A window of this size over a 2D space of the same size.
    CDrivenSceneDesktop(int width, int height) : screen{width, height} {}
    // The window on the driven clock and the camera, the clips' player started.
    void OpenScreen() {
        ASSERT_TRUE(screen.Open());
        screen.core.SetClock(&clock);
        screen.core.SetCamera(&screen.camera);
        ASSERT_EQ(screen.core.GetVideoPlayer()->Init(), 0);
    }
    void EnterScene(const std::wstring& file) {
        EnterDemoScene(scene, episod, logic, L"Data\\Level\\", file);
    }
    void TearDown() override {
        Logic = nullptr;
        CurrentUser = SUserInfo();
        screen.core.SetCamera(nullptr);
        screen.core.SetClock(nullptr);
    }
    // Frames of 1/50 s on the driven clock, the clips moving with it.
    void Run(float seconds) {
        for (int n = 0; n < static_cast<int>(seconds * 50.0f + 0.5f); ++n) {
            clock.Advance(0.02f);
            screen.core.GetVideoPlayer()->Update(0.02f);
            scene.Update(0.02f, &cursor);
        }
    }
    qmxsdl::SFrameImage Shot(const char* name) {
        return screen.Frame(name, [&] { scene.Render(); });
    }

    // Outlives the core, whose clips read it.
    qmxcore::CManualClock clock;
    panel_desktop::CDesktopScreen screen{1280, 960};
    qmxgame::CMouseCursor cursor{&screen.core};
    CLogic logic;
    CBaseEpisod episod;
    TScene scene{&screen.core};
};

}  // namespace desktoptest
