// The cut-scene overlay driven as the cut-scene player drives it: its layout for each bar
// offset and screen height, the skip click and the fade to black, and what it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interface/RolikInterfaceMenu.h"
#include "InterfaceTestEngine.h"
#include "Logic/StoryLists.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/MouseCursor.h"
#include "support/TempFolder.h"

namespace {

constexpr const wchar_t* kOverlayFile = L"Data\\Interface\\RolikInterfaceMenu.xml";

class RolikInterfaceMenuTest : public ::testing::Test {
protected:
    RolikInterfaceMenuTest() : cursor(&engine.core) {
        input = qmxnull::GetScriptedInput(engine.core.GetInputSystem());
    }
    ~RolikInterfaceMenuTest() override { LevelRolik = nullptr; }

    bool Load() { return overlay.Load(kOverlayFile, 1, 0) >= 0; }
    float Z(const wchar_t* child) { return overlay.GetChild(child)->GetPosition3D().z; }
    // One frame of the overlay; with press the left button goes down on the skip button
    // (and up in the frame after).
    int Frame(float dt, bool press = false) {
        qmxcore::CRenderSystem* render = engine.core.GetRenderSystem();
        const qmxmath::Vec3 at = overlay.GetChild(L"BSkip")->GetPosition3D();
        input->MoveMouse(int(at.x + render->Get2DWidth() / 2),
                         int(render->Get2DHeight() / 2 - at.z));
        if (press) {
            input->PressButton(0);
        } else {
            input->ReleaseButton(0);
        }
        engine.core.GetInputSystem()->Update();
        cursor.Update(dt);
        return overlay.Update(dt, &cursor);
    }
    // Press and release: the result of the release frame.
    int Click() {
        Frame(0.02f, true);
        return Frame(0.02f);
    }
    // Alpha of the draws of a mesh in the last frame drawn; empty when it was not drawn.
    std::vector<float> Drawn(const wchar_t* mesh) {
        std::vector<float> alphas;
        for (const auto& draw : engine.Device().GetDraws()) {
            if (draw.what == mesh) {
                alphas.push_back(draw.alpha);
            }
        }
        return alphas;
    }
    std::vector<float> Render() {
        engine.Device().ClearDraws();
        overlay.Render();
        return Drawn(L"Rolik_zatemnenie");
    }

    interface_test::CDemoEngine engine{interface_test::SourceRoot()};
    CRolikInterfaceMenu overlay{&engine.core, nullptr};
    qmxgame::CMouseCursor cursor;
    qmxnull::CScriptedInput* input = nullptr;
};

}  // namespace

TEST_F(RolikInterfaceMenuTest, BarsKeepRoomForTheButtonAndTheSubtitle) {
    struct SCase {
        float height;  // 2D height
        float offset;  // asked for
        float kept;    // after the 56-unit minimum
        float middle;  // of the upper bar
    };
    const std::vector<SCase> cases = {
        {768, 100, 72, 356},  {768, 0, 0, 320},     {768, 72, 72, 356},
        {960, 100, 100, 418}, {960, 200, 168, 452}, {768, -40, -40, 300},
    };
    ASSERT_TRUE(Load());
    // Before the first clip the subtitle sits 10 units higher.
    EXPECT_FLOAT_EQ(Z(L"LText"), 10.0f - 320.0f);
    EXPECT_FLOAT_EQ(Z(L"BSkip"), 320.0f);
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " / " << c.offset);
        engine.SetScreen(c.height * 4 / 3, c.height);
        overlay.Reset();
        overlay.SetBarsHeight(c.offset);
        EXPECT_FLOAT_EQ(overlay.GetBarsOffset(), c.kept);
        EXPECT_FLOAT_EQ(Z(L"BSkip"), c.middle);
        EXPECT_FLOAT_EQ(Z(L"LText"), -c.middle);
    }
}

TEST_F(RolikInterfaceMenuTest, SkipButtonFollowsTheLeftEdge) {
    ASSERT_TRUE(Load());
    const float x = overlay.GetChild(L"BSkip")->GetPosition3D().x;
    engine.SetScreen(1280, 960);
    overlay.ReInit();
    EXPECT_FLOAT_EQ(overlay.GetChild(L"BSkip")->GetPosition3D().x, x + 128.0f);
    overlay.ReInit();
    EXPECT_FLOAT_EQ(overlay.GetChild(L"BSkip")->GetPosition3D().x, x + 128.0f) << "same display";
}

TEST_F(RolikInterfaceMenuTest, SkipClickFadesToBlackOnce) {
    ASSERT_TRUE(Load());
    overlay.Reset();
    overlay.SetBarsHeight(100.0f);
    EXPECT_EQ(overlay.GetBlackAlpha(), 1.0f);
    // Playing: the fade runs down twice as fast as time.
    EXPECT_EQ(Frame(0.25f), 0);
    EXPECT_FLOAT_EQ(overlay.GetBlackAlpha(), 0.5f);
    EXPECT_TRUE(Render().empty()) << "no black while playing";

    EXPECT_EQ(Click(), 1);
    EXPECT_TRUE(overlay.IsSkipping());
    EXPECT_EQ(overlay.GetBlackAlpha(), 0.0f);
    EXPECT_EQ(Click(), 0) << "the fade has started; the button no longer reacts";
    overlay.Skip();  // the player's stop of the video changes nothing either
    EXPECT_FLOAT_EQ(overlay.GetBlackAlpha(), 0.04f);

    overlay.SetBlackAlpha(0.0f);
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_FALSE(overlay.IsSkipFadeDone()) << frame;
        Frame(0.125f);
    }
    EXPECT_EQ(overlay.GetBlackAlpha(), 1.0f);
    EXPECT_FALSE(overlay.IsSkipFadeDone()) << "done only past one second";
    Frame(0.125f);
    EXPECT_TRUE(overlay.IsSkipFadeDone());

    // Reset for the next clip.
    overlay.Reset();
    EXPECT_FALSE(overlay.IsSkipping());
    EXPECT_EQ(Frame(0.02f), 0);
    EXPECT_EQ(Click(), 1);
}

TEST_F(RolikInterfaceMenuTest, DrawsTheFadeAndFadesTheButtonAfterIt) {
    ASSERT_TRUE(Load());
    overlay.Reset();
    overlay.SetBarsHeight(100.0f);
    overlay.SetSubtitle(L"The tide is coming in.");
    overlay.SetSubtitleAlpha(0.5f);
    EXPECT_EQ(overlay.GetChild(L"LText")->GetText(), L"The tide is coming in.");
    EXPECT_EQ(overlay.GetChild(L"LText")->GetAlpha(), 0.5f);
    overlay.Skip();
    struct SCase {
        float fade;
        std::vector<float> black;  // the quad's alphas
        float button;              // the skip button's alpha in the frame
    };
    const std::vector<SCase> cases = {
        {0.005f, {}, 1.0f},   {0.5f, {0.5f}, 1.0f}, {1.0f, {1.0f}, 1.0f},
        {1.5f, {1.0f}, 0.5f}, {2.0f, {1.0f}, 0.0f}, {2.5f, {1.0f}, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fade);
        overlay.SetBlackAlpha(c.fade);
        EXPECT_EQ(Render(), c.black);
        const std::vector<float> button = Drawn(L"Rolik_skip");
        if (c.button > 0.0f) {
            ASSERT_EQ(button.size(), 1u);
            EXPECT_FLOAT_EQ(button.front(), c.button);
        } else {
            EXPECT_TRUE(button.empty() || button.front() == 0.0f);
        }
        EXPECT_EQ(overlay.GetChild(L"BSkip")->GetAlpha(), 1.0f) << "restored after drawing";
        EXPECT_EQ(Drawn(L"Rolik_back1").size(), 1u);
        EXPECT_EQ(Drawn(L"Rolik_back2").size(), 1u);
    }
    // While a level cut-scene is registered the bars and the button are drawn, the black not.
    char levelClip = 0;
    LevelRolik = reinterpret_cast<CBaseRolik*>(&levelClip);
    overlay.SetBlackAlpha(0.5f);
    EXPECT_TRUE(Render().empty());
    EXPECT_EQ(Drawn(L"Rolik_back1").size(), 1u);
    EXPECT_EQ(Drawn(L"Rolik_skip").size(), 1u);
}

TEST_F(RolikInterfaceMenuTest, WorksWithoutItsChildrenAndFadeQuad) {
    // A form file with none of the overlay's children, and no model file for the quad.
    testing_support::TempFolder root;
    root.Write("Data/Interface/RolikInterfaceMenu.xml",
               "<RolikInterfaceMenu Name=\"R\"></RolikInterfaceMenu>");
    interface_test::CDemoEngine bare(root.WPath());
    CRolikInterfaceMenu empty(&bare.core, nullptr);
    ASSERT_GE(empty.Load(kOverlayFile, 1, 0), 0);
    empty.Reset();
    empty.SetBarsHeight(100.0f);
    empty.SetSubtitle(L"x");
    empty.SetSubtitleAlpha(0.3f);
    EXPECT_EQ(empty.Update(0.02f, nullptr), 0);
    empty.Skip();
    empty.Update(1.5f, nullptr);
    EXPECT_TRUE(empty.IsSkipFadeDone());
    empty.Render();
}
