// Draws whose final alpha is 0 are left out before the device: counted, never recorded,
// and only where the blend (or the alpha test) keeps such a pixel off the screen and out of
// the depth buffer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backend/null/NullRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using qmxcore::CRenderSystem;

// Fixture with a window, an initialised render system and a recording null device. Both tests
// compare what the device recorded with the render system's own count of skipped draws, so a draw
// can neither vanish uncounted nor be counted and still arrive.
class InvisibleDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmxcore::CWindowSystem& window = *core.GetWindowSystem();
        int fullScreen = 0;
        ASSERT_GT(
            window.Init(L"Test", L"QMX Class name", 104, 1280, 960, &fullScreen, nullptr, nullptr),
            0);
        // The window comes first because the render system is initialised on it.
        ASSERT_GT(render.Init(&window, qmxcore::SDeviceParams{}), 0);
        // Without recording the device keeps no draws, and every case would look skipped.
        device.SetRecording(true);
    }
    // A quad with the states the case sets over the default setting; true when the device
    // saw it, and the skip counter agrees.
    bool QuadReachesTheDevice(const std::function<void(CRenderSystem&)>& states) {
        // Binding the default setting undoes the blend and depth states of the case before. The
        // case's own states come last, so they win over the zero-alpha material and the empty
        // texture stage set up here.
        render.BindRenderSeting(qmxcore::kSetingDefaultId);
        render.SetZEnable(0);
        render.SetTexture(0, nullptr);
        qmxcore::SMaterial material;
        material.diffuse.a = 0.0f;
        render.SetMaterial(material);
        states(render);
        const qmxcore::SVertexXYZDiffuseTex1 quad[4] = {
            {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}};
        device.ClearDraws();
        // The counter runs on from case to case, so only its growth over this one draw is
        // compared.
        const uint64_t skipped = render.GetSkippedDraws();
        // A skipped draw still returns 1: the caller must not take it for a failure.
        EXPECT_EQ(render.DrawPrimitiveUP(qmxcore::kPrimTriangleStrip, 2, quad, sizeof(quad[0])), 1);
        const bool drawn = device.GetDraws().size() == 1;
        EXPECT_EQ(render.GetSkippedDraws() - skipped, drawn ? 0u : 1u);
        return drawn;
    }

    qmxgame::CGameCore core;
    CRenderSystem& render = *core.GetRenderSystem();
    // Both references are taken while the fixture is built, before SetUp runs, so Init has to keep
    // the same device. The cast holds only as long as the core creates a null device.
    qmxnull::CNullRenderDevice& device =
        *static_cast<qmxnull::CNullRenderDevice*>(render.GetDevice());
};

// Each row starts from a material alpha of 0 and changes just enough to decide whether a pixel or
// a depth value could still come out. Only a draw proven to leave nothing may be skipped; where
// the alpha can come from elsewhere, the device must get it.
TEST_F(InvisibleDrawTest, OnlyADrawThatLeavesNoPixelAndNoDepthIsSkipped) {
    qmxcore::CTexture* texture = nullptr;
    ASSERT_GE(render.CreateTexture(4, 4, qmxcore::kFormatA8R8G8B8, texture), 0);
    using namespace qmxcore;
    struct SCase {
        const char* what;
        std::function<void(CRenderSystem&)> states;
        bool drawn;
    };
    const SCase cases[] = {
        {"alpha 0 under the plain blend", [](CRenderSystem&) {}, false},
        {"alpha 0 with a texture modulated", [&](CRenderSystem& r) { r.SetTexture(0, texture); },
         false},
        {"a little alpha",
         [](CRenderSystem& r) {
             SMaterial m;
             // The smallest step of an 8-bit alpha already counts as visible.
             m.diffuse.a = 1.0f / 255.0f;
             r.SetMaterial(m);
         },
         true},
        {"additive blend", [](CRenderSystem& r) { r.SetRenderState(kRsDestBlend, kBlendOne); },
         false},
        {"no blend: drawn opaque",
         [](CRenderSystem& r) { r.SetRenderState(kRsAlphaBlendEnable, 0); }, true},
        {"a blend by colour", [](CRenderSystem& r) { r.SetRenderState(kRsSrcBlend, kBlendOne); },
         true},
        {"depth tested and written",
         [](CRenderSystem& r) {
             r.SetZEnable(1);
             // The pixel's colour would not show, but its depth would still hide what is drawn
             // behind it later.
             r.SetRenderState(kRsZWriteEnable, 1);
         },
         true},
        {"depth tested, not written", [](CRenderSystem& r) { r.SetZEnable(1); }, false},
        {"written depth but the alpha test refuses 0",
         [](CRenderSystem& r) {
             r.SetZEnable(1);
             r.SetRenderState(kRsZWriteEnable, 1);
             r.SetRenderState(kRsAlphaBlendEnable, 0);
             r.SetRenderState(kRsAlphaTestEnable, 1);
             // 0 is greater than no reference value, so the test throws each pixel away before it
             // reaches colour or depth, even with blending off.
             r.SetRenderState(kRsAlphaFunc, kCmpGreater);
         },
         false},
        {"an alpha test that passes 0",
         [](CRenderSystem& r) {
             r.SetRenderState(kRsAlphaBlendEnable, 0);
             r.SetRenderState(kRsAlphaTestEnable, 1);
             // With a reference of 0, GreaterEqual lets an alpha of 0 pass, and without blending
             // that pixel is written opaque.
             r.SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
         },
         true},
        {"the texture's own alpha",
         [&](CRenderSystem& r) {
             r.SetTexture(0, texture);
             // The stage now takes its alpha from the texture alone, so the material's 0 says
             // nothing about the result.
             r.SetTextureStageState(0, kTssAlphaOp, kTopSelectArg1);
             r.SetTextureStageState(0, kTssAlphaArg1, kTaTexture);
         },
         true},
        {"an empty stage's white",
         [](CRenderSystem& r) {
             // No texture is bound to stage 0 here, and an empty stage reads as opaque white, so
             // the alpha is 1.
             r.SetTextureStageState(0, kTssAlphaOp, kTopSelectArg1);
             r.SetTextureStageState(0, kTssAlphaArg1, kTaTexture);
         },
         true},
        {"the texture factor's alpha",
         [](CRenderSystem& r) {
             r.SetRenderState(kRsTextureFactor, 0x80FFFFFF);
             // The factor's alpha byte is 0x80, so the sum is 0 + 128/255, about one half.
             r.SetTextureStageState(0, kTssAlphaOp, kTopAdd);
             r.SetTextureStageState(0, kTssAlphaArg1, kTaDiffuse);
             r.SetTextureStageState(0, kTssAlphaArg2, kTaTFactor);
         },
         true},
        {"the second stage brings the texture's alpha back",
         [&](CRenderSystem& r) {
             r.SetTexture(1, texture);
             r.SetTextureStageState(1, kTssColorOp, kTopModulate);
             // Stage 0 gives 0, but adding the texture's alpha in stage 1 can lift it again.
             // Modulating, as in the next case, multiplies by the 0 and keeps it.
             r.SetTextureStageState(1, kTssAlphaOp, kTopAdd);
             r.SetTextureStageState(1, kTssAlphaArg1, kTaTexture);
             r.SetTextureStageState(1, kTssAlphaArg2, kTaCurrent);
         },
         true},
        {"the second stage modulates the 0",
         [&](CRenderSystem& r) {
             r.SetTexture(1, texture);
             r.SetTextureStageState(1, kTssColorOp, kTopModulate);
             r.SetTextureStageState(1, kTssAlphaOp, kTopModulate);
             r.SetTextureStageState(1, kTssAlphaArg1, kTaTexture);
             r.SetTextureStageState(1, kTssAlphaArg2, kTaCurrent);
         },
         false},
        {"its complement",
         [](CRenderSystem& r) {
             r.SetTextureStageState(0, kTssAlphaOp, kTopSelectArg1);
             // 16 is the complement flag of a texture argument: the stage uses 1 - 0, which is
             // fully opaque.
             r.SetTextureStageState(0, kTssAlphaArg1, kTaDiffuse | 16);
         },
         true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(QuadReachesTheDevice(c.states), c.drawn);
        // The second stage, the texture factor and the alpha test are put back by hand so that
        // they do not leak into the next case.
        render.SetTexture(1, nullptr);
        render.SetTextureStageState(1, kTssColorOp, kTopDisable);
        render.SetRenderState(kRsTextureFactor, 0);
        render.SetRenderState(kRsAlphaTestEnable, 0);
    }
    // By now neither stage holds the texture: the loop cleared stage 1, and the last case ran with
    // stage 0 empty.
    render.ReleaseTexture(texture);
}

// A menu faded out: its objects still run their draws, none reaches the device, each is
// counted; with the skip switched off the device gets them all as before.
TEST_F(InvisibleDrawTest, FadedObjectsAreCountedOnTheNullDeviceAndTheSwitchRestoresThem) {
    const std::wstring sprites =
        qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/three_sprites.qmxm");
    qmxgame::CStaticObject3D red(&core);
    qmxgame::CStaticObject3D green(&core);
    ASSERT_EQ(red.LoadModel(sprites.c_str(), L"Sprite_Red", 8, 0), 1);
    ASSERT_EQ(green.LoadModel(sprites.c_str(), L"Sprite_Green", 8, 0), 1);
    red.SetAlpha(0.0f);
    green.SetAlpha(0.5f);
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        render.SetSkipInvisibleDraws(skip);
        device.ClearDraws();
        // Both counters keep growing over the two passes of the loop, so each pass measures from
        // its own start.
        const uint64_t skipped = render.GetSkippedDraws();
        const uint64_t sent = render.GetDrawCount();
        ASSERT_GE(render.Begin(), 0);
        red.Render();
        green.Render();
        // The overlay brings its own alpha of 0 as an argument, so red gives two of the three
        // draws and both are skipped.
        red.RenderAsOverlay(0.0f);
        ASSERT_GE(render.End(), 0);
        ASSERT_EQ(device.GetDraws().size(), skip ? 1u : 3u);
        // With the skip on, green is the only draw left; with it off, red comes first, in call
        // order.
        EXPECT_EQ(device.GetDraws()[0].what, skip ? L"Sprite_Green" : L"Sprite_Red");
        EXPECT_EQ(render.GetSkippedDraws() - skipped, skip ? 2u : 0u);
        EXPECT_EQ(render.GetDrawCount() - sent, skip ? 1u : 3u);
    }
}

}  // namespace
