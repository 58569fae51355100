// What the scene-model buttons draw in each state, read from the null device's draw list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Levels/Button.h"
#include "Levels/Level_19.h"
#include "Levels/Level_34.h"
#include "Levels/SRenderObject.h"
#include "Regions/Region_55_2.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

// Puts buttons into a hovered or held state on the null engine, renders them and counts the draws
// the device recorded. The fixture loads one visible model and one click mesh, and moves the mesh
// under the cursor so that hovering needs no pointer movement. Drive hands both to a button and
// runs a single update, after which the test clears the draw list and calls Render. The scene test
// skips the buttons and passes render records straight to two levels. The core pointer is static
// in CButton, so it is set for each test and taken back afterwards.
class ButtonDrawTest : public ::testing::Test {
protected:
    ButtonDrawTest() {
        // The device is fetched from the render system in the next line, so Init has to come
        // first.
        core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
        Device().SetRecording(true);
        input.Init(core.GetWindowSystem());
        CButton::SetGameCore(&core);
        normal = Load<qmxgame::CStaticObject3D>(L"T_door");
        mesh = Load<qmxgame::CTriangleObject3D>(L"T_low");
        qmxmath::Vec3 point;
        cursor.GetPosition3D(point, 1);
        mesh->SetPosition3D({point.x, 0.0f, point.z});
    }
    ~ButtonDrawTest() override { CButton::SetGameCore(nullptr); }

    qmxnull::CNullRenderDevice& Device() {
        return static_cast<qmxnull::CNullRenderDevice&>(*core.GetRenderSystem()->GetDevice());
    }
    template <class T>
    std::unique_ptr<T> Load(const wchar_t* name) {
        auto object = std::make_unique<T>(&core);
        const std::wstring file =
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/pointer_scene.qmxt");
        // EXPECT is used because ASSERT cannot return from a function with a result; after a
        // failed load the object is still handed back.
        EXPECT_EQ(object->LoadModel(file.c_str(), name, 8, 0), 1);
        return object;
    }
    // Brings the button to a state: 1 hovered, 2 held.
    void Drive(CButton& button, int state) {
        button.SetModel(normal.get());
        button.SetHitMesh(mesh.get());
        // The press must be scripted before input.Update, which carries it into the state the
        // button reads.
        if (state == 2)
            script.PressButton(0);
        input.Update();
        // Hover goes to one button per round, so the claim left by the previous case has to be
        // dropped or this button would stay idle.
        CButton::ResetHover();
        // At the glow's rise of 12 per second, 0.05 s gives a plain button about 0.6, enough for
        // its overlay to be drawn.
        button.Update(0.05f, &cursor);
        ASSERT_EQ(button.GetState(), state);
    }
    // The core is declared first because the members below are built from it, and it is destroyed
    // after them.
    qmxgame::CGameCore core;
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CMouseCursor cursor{&core};
    std::unique_ptr<qmxgame::CStaticObject3D> normal;
    std::unique_ptr<qmxgame::CTriangleObject3D> mesh;
};

TEST_F(ButtonDrawTest, HoverGlowAndHeldKeysDrawByKind) {
    struct Case {
        const char* name;
        bool keypad;
        int glowRedraw;
        int state;
        // Expected number of draw calls from one Render: the model counts as one and the glow
        // overlay as another.
        size_t draws;
    };
    const Case cases[] = {
        {"plain button hovered: model and glow overlay", false, 0, 1, 2},
        {"plain button held without a pressed model: the model", false, 0, 2, 1},
        {"keypad key hovered: plain model only", true, 0, 1, 1},
        {"keypad key hovered, glow asked for", true, 1, 1, 2},
        {"keypad key held without a pressed model: nothing", true, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A held case leaves the mouse button down, so it is released here; otherwise the keypad
        // hover case after it would reach state 2.
        script.ReleaseButton(0);
        input.Update();
        CButton plain;
        CRegion_55_2::CCustomButton key;
        key.glowRedraw = c.glowRedraw;
        // Both arms are lvalues, so the key is passed as a CButton reference and not copied.
        Drive(c.keypad ? key : plain, c.state);
        // Clearing after Drive leaves only what Render itself draws in the count.
        Device().ClearDraws();
        if (c.keypad)
            key.Render();
        else
            plain.Render();
        EXPECT_EQ(Device().GetDraws().size(), c.draws);
    }
}

TEST_F(ButtonDrawTest, PlaceholderEntryIsNeverDrawn) {
    CLevel_19 opening(&core);
    CLevel_34 quake(&core);
    CBaseLevel* scenes[] = {&opening, &quake};
    for (CBaseLevel* scene : scenes) {
        // The whole name is compared without regard to case: the first two spellings draw nothing,
        // while the longer Model_Name_2 draws once.
        for (const wchar_t* name : {L"Model_Name", L"MODEL_NAME", L"Model_Name_2"}) {
            SCOPED_TRACE(qmxcore::ToUtf8(name));
            SRenderObject record;
            // The record holds a loaded model, so a count of zero can only come from the name.
            record.Object = normal.get();
            record.NameModel = name;
            Device().ClearDraws();
            scene->RenderObject(record);
            EXPECT_EQ(Device().GetDraws().size(), std::wstring(name) == L"Model_Name_2" ? 1u : 0u);
        }
    }
}

}  // namespace
