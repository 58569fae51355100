#pragma once
// A demo scene as the game ships it, read from Data into its class and entered, driven headless
// by a scripted mouse and a cursor without a camera: the scene point (x, z) is the 2D point
// (x, -z).
#include <gtest/gtest.h>

#include <string>

#include "SceneTestData.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/MouseCursor.h"

namespace demo_scene {

// A scene point where no click mesh lies, for the frames that only wait.
const qmxmath::Vec3 kAway{-2000.0f, 0.0f, -2000.0f};

class DemoSceneTest : public ::testing::Test {
public:
    DemoSceneTest() { input.Init(data.core.GetWindowSystem()); }

    template <class TScene>
    void Enter(TScene& scene, const std::wstring& path) {
        ASSERT_EQ(scene.Init(path), 1);
        ASSERT_EQ(scene.Load(1), 1);
        scene.OnAction(L"a_back_start", 0);
    }
    // One frame with the pointer on a scene point; 'd' press, 'u' release.
    template <class TScene>
    void Frame(TScene& scene, const qmxmath::Vec3& at, char mouse = '-', float dt = 0.02f) {
        cursor.SetPosition2D({at.x, -at.z});
        if (mouse == 'd')
            script.PressButton(0);
        if (mouse == 'u')
            script.ReleaseButton(0);
        input.Update();
        scene.UpdateLevel(dt, &cursor);
    }
    template <class TScene>
    void Click(TScene& scene, const qmxmath::Vec3& at) {
        Frame(scene, at, 'd');
        Frame(scene, at, 'u');
    }
    // Frames of 0.02 s with the pointer away, for about this long.
    template <class TScene>
    void Wait(TScene& scene, float seconds) {
        for (int n = 0; n < static_cast<int>(seconds / 0.02f + 0.5f); ++n)
            Frame(scene, kAway);
    }

    testing_support::SceneTestData data;
    qmxcore::CInputSystem& input = *data.core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CMouseCursor cursor{&data.core};
};

}  // namespace demo_scene
