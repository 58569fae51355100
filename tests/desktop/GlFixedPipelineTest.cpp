// The fixed-pipeline states the game sets, one full-screen quad each, read back at chosen
// points: texture transforms, the second stage, texture factor, alpha test, lighting with
// the global ambient, culling and the depth test.
#include <gtest/gtest.h>

#include <functional>

#include "DesktopTest.h"
#include "backend/sdl_gl/GlRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/Camera.h"
#include "qmxgame/GameCore.h"

namespace {

using namespace qmxcore;

// The size keeps the 4:3 shape of the quad below: 1280 by 960 world units over 128 by 96 pixels,
// so ten units fall on one pixel.
constexpr int kWidth = 128;
constexpr int kHeight = 96;

// Each test hands a function with its own states and quads to Draw, which puts the device into a
// known state, runs the function between Begin and End, and returns the pixels. The expectations
// then look at single points of that frame. The window, device and four small textures live for
// one test, while the cases of a table share them one after another, so a case has to undo what
// Draw does not reset.
class GlFixedPipelineTest : public ::testing::Test {
public:  // the table of cases below reaches in
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        int fullScreen = 0;
        // The two Init calls report success differently: the window's result must be above zero,
        // while for the renderer's zero is good as well. The window comes first because the
        // renderer is set up on it, and the textures last because the renderer makes them.
        ASSERT_GT(core.GetWindowSystem()->Init(L"Pipeline test", L"QMX Class name", 104, kWidth,
                                               kHeight, &fullScreen, nullptr, nullptr),
                  0);
        SDeviceParams params;
        params.width = kWidth;
        params.height = kHeight;
        ASSERT_GE(render.Init(core.GetWindowSystem(), params), 0);
        camera.Update();
        red = Texture({0xFFFF0000, 0xFF00FF00});
        white = Texture({0xFFFFFFFF, 0xFFFFFFFF});
        green = Texture({0xFF00FF00, 0xFF00FF00});
        faint = Texture({0x40FFFFFF, 0x40FFFFFF});
    }
    // GoogleTest calls TearDown even when SetUp failed or skipped part way, so the texture
    // pointers can still hold their initial nullptr here.
    void TearDown() override {
        for (CTexture* t : {red, white, green, faint}) {
            render.ReleaseTexture(t);
        }
    }

    // Two texels side by side, read without filtering.
    CTexture* Texture(std::initializer_list<uint32_t> texels) {
        // The caller owns the result and must give it to ReleaseTexture. The copy has no bounds
        // check, so the list may hold two texels at most. With a single row the pitch is not
        // needed to step through the pixels.
        CTexture* texture = nullptr;
        render.CreateTexture(2, 1, kFormatA8R8G8B8, texture);
        int pitch = 0;
        uint32_t* pixels = texture->Lock(0, &pitch);
        std::copy(texels.begin(), texels.end(), pixels);
        texture->Unlock();
        return texture;
    }

    // A quad over the whole view at height y, wound clockwise on the screen as the game's
    // front faces are; `reverse` winds it the other way.
    void Quad(float y, uint32_t color = 0xFFFFFFFF, bool reverse = false) {
        // Strip order: top left, top right, bottom left, bottom right, with u running from 0 at
        // the left edge to 1 at the right. Four vertices make the two triangles passed to the draw
        // call. A greater y lies nearer to the camera, which the depth cases rely on.
        SVertexXYZDiffuseTex1 v[4] = {
            {-640.0f, y, 480.0f, color, 0.0f, 0.0f},
            {640.0f, y, 480.0f, color, 1.0f, 0.0f},
            {-640.0f, y, -480.0f, color, 0.0f, 1.0f},
            {640.0f, y, -480.0f, color, 1.0f, 1.0f},
        };
        if (reverse) {
            // Exchanging the middle two vertices turns both triangles of the strip round while
            // they still cover the same area, so culling is the one thing that can make the
            // picture differ.
            std::swap(v[1], v[2]);
        }
        // A failed ASSERT leaves just this function: the test is marked as failed, but the caller
        // carries on with its remaining draws.
        ASSERT_GT(render.DrawPrimitiveUP(kPrimTriangleStrip, 2, v, sizeof(v[0])), 0);
    }

    // Default states, point filtering, then the case's own states and draws.
    qmxsdl::SFrameImage Draw(const std::function<void()>& states) {
        // The order matters. The default setting is bound first, and the depth switch, filters and
        // empty texture slots are then set on top of it. The caller's function runs last, so what
        // it sets wins over these.
        render.SetTransform(kTransformWorld, qmxmath::Mat4::Identity());
        render.SetTransform(kTransformView, camera.GetViewMatrix());
        render.SetTransform(kTransformProjection, camera.GetProjectionMatrix());
        render.BindRenderSeting(render.GetRenderSetingID(kSetingDefault));
        render.BindDeclaration(kDeclXYZDiffuseTex1);
        render.SetZEnable(0);
        for (int stage = 0; stage < 2; ++stage) {
            render.SetTextureStageState(stage, kTssMagFilter, kTexfPoint);
            render.SetTextureStageState(stage, kTssMinFilter, kTexfPoint);
            render.SetTexture(stage, nullptr);
        }
        // The clear comes before the case's states, so a colour mask or depth setting from the
        // case cannot affect the black that "nothing was drawn" is judged by.
        render.Clear(0xFF000000);
        render.Begin();
        states();
        qmxsdl::SFrameImage frame;
        // The frame is read before End, while the finished picture is still there to be read. The
        // cast holds only as long as the game core creates the OpenGL device.
        static_cast<qmxsdl::CGlRenderDevice*>(render.GetDevice())->ReadFrame(frame);
        render.End();
        // What one case set must not leak into the next.
        render.SetTransform(kTransformTexture0, qmxmath::Mat4::Identity());
        // These are the first stage's transform switch and the lighting flag. Second-stage
        // settings are not touched here; cases that change them put them back themselves where a
        // later draw depends on it.
        render.SetTextureStageState(0, kTssTextureTransformFlags, 0);
        render.SetRenderState(kRsLighting, 0);
        return frame;
    }

    // Members are initialised in the order of declaration, and both the reference and the camera
    // are built from core, so core must stay above them.
    qmxgame::CGameCore core;
    CRenderSystem& render = *core.GetRenderSystem();
    qmxgame::CCamera camera{&core};
    CTexture* red = nullptr;  // red left, green right
    CTexture* white = nullptr;
    CTexture* green = nullptr;
    CTexture* faint = nullptr;  // white at a quarter alpha
};

// The sample points are x = 32 and x = 96 in row 48. They lie at u of about 0.25 and 0.75, the
// centres of the two texels, well away from the seam between them.
constexpr int kLeft = kWidth / 4;
constexpr int kRight = kWidth * 3 / 4;
constexpr int kMiddle = kHeight / 2;

TEST_F(GlFixedPipelineTest, TextureScrollSitsInTheThirdRow) {
    const auto frame = Draw([&] {
        render.SetTexture(0, red);
        // Half a texture to the right, with wrapping: each half shows the other texel.
        qmxmath::Mat4 scroll;
        // Texture coordinates are multiplied as a row (u, v, 1), so the third row holds the shift.
        // On the left u goes from 0.25 to 0.75, the green texel; on the right from 0.75 to 1.25,
        // which wraps to 0.25, the red one. Without wrapping the right half could not come back to
        // red.
        scroll.m[2][0] = 0.5f;
        render.SetTransform(kTransformTexture0, scroll);
        render.SetTextureStageState(0, kTssTextureTransformFlags, 2);
        render.SetTextureStageState(0, kTssAddressU, kTaddressWrap);
        Quad(0.0f);
    });
    EXPECT_EQ(frame.At(kLeft, kMiddle) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(frame.At(kRight, kMiddle) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(GlFixedPipelineTest, SecondStageModulatesTheFirst) {
    const auto frame = Draw([&] {
        render.SetTexture(0, white);
        render.SetTexture(1, red);
        render.SetTextureStageState(1, kTssColorOp, kTopModulate);
        render.SetTextureStageState(1, kTssColorArg1, kTaTexture);
        render.SetTextureStageState(1, kTssColorArg2, kTaCurrent);
        // White times the diffuse leaves (128, 128, 255) after the first stage. The red texel then
        // gives (128, 0, 0) on the left and the green one (0, 128, 0) on the right. The full blue
        // in the diffuse shows whether the second stage ran at all: without it, blue would remain
        // in the low bits checked below.
        Quad(0.0f, 0xFF8080FF);  // the diffuse halves red and green
    });
    EXPECT_NEAR(int((frame.At(kLeft, kMiddle) >> 16) & 0xFF), 128, 2);
    EXPECT_EQ(frame.At(kLeft, kMiddle) & 0xFFFF, 0u);
    EXPECT_NEAR(int((frame.At(kRight, kMiddle) >> 8) & 0xFF), 128, 2);
}

TEST_F(GlFixedPipelineTest, TextureFactorAlphaTestAndLighting) {
    struct SCase {
        const char* what;
        // The function takes the fixture as an argument, so the table's lambdas capture nothing;
        // Draw receives a wrapper that passes the running test in.
        std::function<void(GlFixedPipelineTest&)> states;
        uint32_t expected;  // RGB at the middle
    };
    const SCase cases[] = {
        {"texture factor selected",
         [](GlFixedPipelineTest& t) {
             // The quad's diffuse is white, so blue can appear only if the stage really takes the
             // factor and leaves the diffuse out.
             t.render.SetRenderState(kRsTextureFactor, 0xFF0000FF);
             t.render.SetTextureStageState(0, kTssColorOp, kTopSelectArg1);
             t.render.SetTextureStageState(0, kTssColorArg1, kTaTFactor);
             t.Quad(0.0f);
         },
         0x0000FF},
        {"alpha below the reference is not drawn",
         [](GlFixedPipelineTest& t) {
             // The texel's alpha 0x40 times the opaque diffuse stays 0x40, below the reference
             // 0x80, so the black clear remains. Had the quad been drawn, blending would have left
             // a dark grey of 0x40.
             t.render.SetTexture(0, t.faint);
             t.render.SetRenderState(kRsAlphaTestEnable, 1);
             t.render.SetRenderState(kRsAlphaRef, 0x80);
             t.render.SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
             t.Quad(0.0f);
         },
         0x000000},
        {"lit without normals: the global ambient",
         [](GlFixedPipelineTest& t) {
             // This vertex format has no normal, so no light can add anything and the ambient grey
             // is what remains. The white diffuse would show as white if lighting were ignored.
             t.render.SetRenderState(kRsLighting, 1);
             t.render.SetRenderState(kRsAmbient, 0xFF808080);
             t.Quad(0.0f);
         },
         0x808080},
        {"front faces drawn with counter-clockwise culling",
         [](GlFixedPipelineTest& t) {
             t.render.SetRenderState(kRsCullMode, kCullCCW);
             t.Quad(0.0f, 0xFF00FF00);
         },
         0x00FF00},
        {"back faces culled",
         [](GlFixedPipelineTest& t) {
             t.render.SetRenderState(kRsCullMode, kCullCCW);
             t.Quad(0.0f, 0xFF00FF00, true);
         },
         0x000000},
        {"the nearer quad stays in front with the depth test",
         [](GlFixedPipelineTest& t) {
             // The nearer red quad goes first and must write its depth; the green one behind it is
             // drawn later and would cover it if the test or the depth write were not in force.
             t.render.SetZEnable(1);
             t.render.SetRenderState(kRsZWriteEnable, 1);
             t.render.SetRenderState(kRsZFunc, kCmpLessEqual);
             t.Quad(100.0f, 0xFFFF0000);
             t.Quad(0.0f, 0xFF00FF00);
         },
         0xFF0000},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto frame = Draw([&] { c.states(*this); });
        // The sample is taken at the left point. Channels are compared one by one with a tolerance
        // of 2, since blending and halving may round either way.
        EXPECT_NEAR(int((frame.At(kLeft, kMiddle) >> 16) & 0xFF), int((c.expected >> 16) & 0xFF),
                    2);
        EXPECT_NEAR(int((frame.At(kLeft, kMiddle) >> 8) & 0xFF), int((c.expected >> 8) & 0xFF), 2);
        EXPECT_NEAR(int(frame.At(kLeft, kMiddle) & 0xFF), int(c.expected & 0xFF), 2);
    }
}

// The device sends a state only when it changed since the last draw: a state switched off
// and on again within a frame, or changed behind its back (a clear, a texture upload),
// must still reach the draw after it.
TEST_F(GlFixedPipelineTest, StatesChangedMidFrameReachTheNextDraw) {
    struct SCase {
        const char* what;
        std::function<void(GlFixedPipelineTest&)> draws;
        uint32_t expected;  // RGB at the left middle
    };
    const SCase cases[] = {
        {"blending off, then additive",
         [](GlFixedPipelineTest& t) {
             // The last quad adds red to opaque green and gives yellow. If the blend switch or the
             // new factors did not reach it, the opaque red would simply replace the green.
             t.Quad(0.0f, 0x40FFFFFF);
             t.render.SetRenderState(kRsAlphaBlendEnable, 0);
             t.Quad(0.0f, 0xFF00FF00);
             t.render.SetRenderState(kRsAlphaBlendEnable, 1);
             t.render.SetRenderState(kRsSrcBlend, kBlendOne);
             t.render.SetRenderState(kRsDestBlend, kBlendOne);
             t.Quad(0.0f, 0xFFFF0000);
         },
         0xFFFF00},
        {"blend function back to the alpha blend",
         [](GlFixedPipelineTest& t) {
             // Blue is added to black first. Back under the alpha blend, red at alpha 0x80 gives
             // 255 * 128/255 = 128, and the blue keeps 255 * 127/255 = 127. Factors left at one
             // and one would give full magenta instead.
             t.render.SetRenderState(kRsSrcBlend, kBlendOne);
             t.render.SetRenderState(kRsDestBlend, kBlendOne);
             t.Quad(0.0f, 0xFF0000FF);
             t.render.BindRenderSeting(kSetingDefaultId);
             t.Quad(0.0f, 0x80FF0000);
         },
         0x80007F},
        {"colour writes stay off across a clear",
         [](GlFixedPipelineTest& t) {
             // In OpenGL the colour mask applies to clears too, so the device has to open it for
             // the clear and close it again for the next draw. Blue proves the first; the absence
             // of red proves the second.
             t.render.SetRenderState(kRsColorWriteEnable, 0);
             t.Quad(0.0f, 0xFFFF0000);
             t.render.Clear(0xFF0000FF);
             t.Quad(0.0f, 0xFFFF0000);
         },
         0x0000FF},
        {"depth test off, then on again",
         [](GlFixedPipelineTest& t) {
             t.render.SetZEnable(1);
             t.render.SetRenderState(kRsZWriteEnable, 1);
             t.render.SetRenderState(kRsZFunc, kCmpLessEqual);
             t.Quad(100.0f, 0xFFFF0000);
             // With the test off, green covers red although it lies behind it, and it must leave
             // the stored depth alone. Had it stored its own depth, the blue quad at the same
             // height would pass the less-or-equal comparison.
             t.render.SetZEnable(0);
             t.Quad(0.0f, 0xFF00FF00);
             t.render.SetZEnable(1);
             t.Quad(0.0f, 0xFF0000FF);  // behind the first: hidden
         },
         0x00FF00},
        {"alpha test on, then off",
         [](GlFixedPipelineTest& t) {
             // Only the second quad may appear: white at alpha 0x40 over black is 0x40 grey. If
             // the first had passed as well, the two would add up to about 0x70.
             t.render.SetTexture(0, t.faint);
             t.render.SetRenderState(kRsAlphaTestEnable, 1);
             t.render.SetRenderState(kRsAlphaRef, 0x80);
             t.render.SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
             t.Quad(0.0f);
             t.render.SetRenderState(kRsAlphaTestEnable, 0);
             t.Quad(0.0f);
         },
         0x404040},
        {"the bound texture after another one uploads",
         [](GlFixedPipelineTest& t) {
             t.render.SetTexture(0, t.red);
             // The black diffuse makes this draw invisible; it is there to get the red texture
             // bound. The last quad follows without a new SetTexture, so it must still sample red
             // after the green texture was locked and unlocked.
             t.Quad(0.0f, 0xFF000000);
             int pitch = 0;
             t.green->Lock(0, &pitch);
             t.green->Unlock();
             t.Quad(0.0f);
         },
         0xFF0000},
        {"a bound texture changed after a second-stage draw",
         [](GlFixedPipelineTest& t) {
             CTexture* changing = t.Texture({0xFFFFFFFF, 0xFFFFFFFF});
             t.render.SetTexture(0, changing);
             t.render.SetTexture(1, t.red);
             t.Quad(0.0f);
             // OpenGL uploads go to the texture bound on the active unit. After a change on the
             // second stage, the new green pixels must still land in the texture on the first,
             // which is not set again before the last quad.
             t.render.SetTexture(1, nullptr);
             t.Quad(0.0f);  // the second stage's binding changed last
             int pitch = 0;
             uint32_t* pixels = changing->Lock(0, &pitch);
             pixels[0] = pixels[1] = 0xFF00FF00;
             changing->Unlock();
             t.Quad(0.0f);
             // The slot is emptied before the release, so the stage does not go on pointing at a
             // texture that is gone.
             t.render.SetTexture(0, nullptr);
             t.render.ReleaseTexture(changing);
         },
         0x00FF00},
        // A texture's pixels reach GL with the first draw that uses it.
        {"a texture rewritten before its first draw shows its last pixels",
         [](GlFixedPipelineTest& t) {
             // The helper has already locked and filled the texture with red, so the second Lock
             // replaces pixels that no draw has used; blue must be what arrives.
             CTexture* rewritten = t.Texture({0xFFFF0000, 0xFFFF0000});
             int pitch = 0;
             uint32_t* pixels = rewritten->Lock(0, &pitch);
             pixels[0] = pixels[1] = 0xFF0000FF;
             rewritten->Unlock();
             t.render.SetTexture(0, rewritten);
             t.Quad(0.0f);
             t.render.SetTexture(0, nullptr);
             t.render.ReleaseTexture(rewritten);
         },
         0x0000FF},
        {"two textures first drawn together, one on each stage",
         [](GlFixedPipelineTest& t) {
             CTexture* first = t.Texture({0xFFFF00FF, 0xFFFF00FF});
             CTexture* second = t.Texture({0xFFFFFF00, 0xFFFFFF00});
             t.render.SetTexture(0, first);
             t.render.SetTextureStageState(1, kTssColorOp, kTopModulate);
             t.render.SetTextureStageState(1, kTssColorArg1, kTaTexture);
             t.render.SetTextureStageState(1, kTssColorArg2, kTaCurrent);
             t.render.SetTexture(1, second);
             // (255, 0, 255) times (255, 255, 0) leaves red. If the upload of one disturbed the
             // binding of the other, the same texture on both stages would leave blue or green in
             // the result.
             t.Quad(0.0f);  // magenta times yellow
             t.render.SetTextureStageState(1, kTssColorOp, kTopDisable);
             t.render.SetTexture(1, nullptr);
             t.render.SetTexture(0, nullptr);
             t.render.ReleaseTexture(first);
             t.render.ReleaseTexture(second);
         },
         0xFF0000},
        {"texture taken away, then back",
         [](GlFixedPipelineTest& t) {
             // Three sources follow one another: green texture, plain blue diffuse, red texture.
             // Each quad covers the one before, so the red texel on the left shows that the
             // texture came back after a draw without one.
             t.render.SetTexture(0, t.green);
             t.Quad(0.0f);
             t.render.SetTexture(0, nullptr);
             t.Quad(0.0f, 0xFF0000FF);
             t.render.SetTexture(0, t.red);
             t.Quad(0.0f);
         },
         0xFF0000},
        {"a second-stage texture made where a deleted one was",
         [](GlFixedPipelineTest& t) {
             t.render.SetTexture(0, t.white);
             t.render.SetTextureStageState(1, kTssColorOp, kTopModulate);
             t.render.SetTextureStageState(1, kTssColorArg1, kTaTexture);
             t.render.SetTextureStageState(1, kTssColorArg2, kTaCurrent);
             CTexture* gone = t.Texture({0xFF00FF00, 0xFF00FF00});
             t.render.SetTexture(1, gone);
             t.Quad(0.0f);
             // No draw falls between emptying the slot and the release, so the device may not have
             // acted on the empty slot yet. OpenGL drops the binding of a deleted texture, so a
             // device that compared names alone would take the new texture for one already bound.
             // White times the new red must give red.
             t.render.SetTexture(1, nullptr);
             t.render.ReleaseTexture(gone);
             // GL hands the freed name out again.
             CTexture* made = t.Texture({0xFFFF0000, 0xFFFF0000});
             t.render.SetTexture(1, made);
             t.Quad(0.0f);
             t.render.SetTexture(1, nullptr);
             t.render.ReleaseTexture(made);
         },
         0xFF0000},
        {"the same transform again after another",
         [](GlFixedPipelineTest& t) {
             t.Quad(0.0f, 0xFF0000FF);
             // Off to the right: the left half keeps blue.
             t.render.SetTransform(kTransformWorld, qmxmath::Mat4::Translation(1280.0f, 0, 0));
             t.Quad(0.0f, 0xFFFF0000);
             // This is the first draw's transform again. If it were taken as unchanged, the green
             // quad would stay off to the right and the left point would still be blue.
             t.render.SetTransform(kTransformWorld, qmxmath::Mat4::Identity());
             t.Quad(0.0f, 0xFF00FF00);
         },
         0x00FF00},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto frame = Draw([&] { c.draws(*this); });
        EXPECT_NEAR(int((frame.At(kLeft, kMiddle) >> 16) & 0xFF), int((c.expected >> 16) & 0xFF),
                    2);
        EXPECT_NEAR(int((frame.At(kLeft, kMiddle) >> 8) & 0xFF), int((c.expected >> 8) & 0xFF), 2);
        EXPECT_NEAR(int(frame.At(kLeft, kMiddle) & 0xFF), int(c.expected & 0xFF), 2);
    }
}

}  // namespace

// Each draw takes a program built for its stage settings; the general program, which reads
// them as uniforms, must draw the very same pixels. Filtered textures over a drawn
// background, so that blending and in-between texels count too.
TEST_F(GlFixedPipelineTest, ProgramsMadeForTheSettingsDrawTheSamePixels) {
    auto* device = static_cast<qmxsdl::CGlRenderDevice*>(render.GetDevice());
    // Draw has set point filtering, so the linear filters must be set inside each frame. This quad
    // lies at height 50, nearer than the cases' quads at 0, yet they cover it because Draw
    // switches the depth test off.
    auto linear = [](GlFixedPipelineTest& t) {
        for (int stage = 0; stage < 2; ++stage) {
            t.render.SetTextureStageState(stage, kTssMagFilter, kTexfLinear);
            t.render.SetTextureStageState(stage, kTssMinFilter, kTexfLinear);
        }
        t.Quad(50.0f, 0xFF3060A0);
    };
    struct SCase {
        const char* what;
        std::function<void(GlFixedPipelineTest&)> states;
    };
    const SCase cases[] = {
        {"texture times diffuse, blended",
         [](GlFixedPipelineTest& t) {
             t.render.SetTexture(0, t.red);
             t.Quad(0.0f, 0xA0FFC080);
         }},
        {"twice and four times the product",
         [](GlFixedPipelineTest& t) {
             t.render.SetTexture(0, t.red);
             // Both quads reach the same product by different factors: 0x80, 0x60, 0x40 doubled
             // and 0x40, 0x30, 0x20 times four are each 0x100, 0xC0, 0x80. The first value passes
             // 0xFF, so clamping is compared as well.
             t.render.SetTextureStageState(0, kTssColorOp, kTopModulate2x);
             t.Quad(0.0f, 0xC0806040);
             t.render.SetTextureStageState(0, kTssColorOp, kTopModulate4x);
             t.Quad(0.0f, 0x60403020);
         }},
        {"added, signed and subtracted",
         [](GlFixedPipelineTest& t) {
             // The three operations are drawn over one another in one frame. The later quads are
             // translucent, so a difference in an earlier one can still show in the final pixels.
             t.render.SetTexture(0, t.faint);
             t.render.SetTextureStageState(0, kTssColorOp, kTopAdd);
             t.Quad(0.0f, 0x80204060);
             t.render.SetTextureStageState(0, kTssColorOp, kTopAddSigned);
             t.render.SetTextureStageState(0, kTssAlphaOp, kTopSelectArg2);
             t.Quad(0.0f, 0x90604020);
             t.render.SetTextureStageState(0, kTssColorOp, kTopSubtract);
             t.render.SetTextureStageState(0, kTssAlphaOp, kTopSelectArg1);
             t.Quad(0.0f, 0x90102030);
         }},
        {"texture factor and no texture",
         [](GlFixedPipelineTest& t) {
             // With no texture bound, both the colour and the alpha take their first argument from
             // the factor, whose alpha of 0x80 makes the blend count too.
             t.render.SetRenderState(kRsTextureFactor, 0x80FF8000);
             t.render.SetTextureStageState(0, kTssColorOp, kTopModulate);
             t.render.SetTextureStageState(0, kTssColorArg1, kTaTFactor);
             t.render.SetTextureStageState(0, kTssAlphaArg1, kTaTFactor);
             t.Quad(0.0f, 0xFF8080FF);
         }},
        {"a second stage over a scrolled first",
         [](GlFixedPipelineTest& t) {
             t.render.SetTexture(0, t.red);
             t.render.SetTexture(1, t.faint);
             qmxmath::Mat4 scroll;
             // The left point's u moves from about 0.25 to about 0.5, halfway between the texel
             // centres, where the linear filter mixes red and green. Only the first stage is
             // scrolled.
             scroll.m[2][0] = 0.25f;
             t.render.SetTransform(kTransformTexture0, scroll);
             t.render.SetTextureStageState(0, kTssTextureTransformFlags, 2);
             t.render.SetTextureStageState(1, kTssColorOp, kTopModulate);
             t.render.SetTextureStageState(1, kTssColorArg1, kTaTexture);
             t.render.SetTextureStageState(1, kTssColorArg2, kTaCurrent);
             t.render.SetTextureStageState(1, kTssAlphaOp, kTopModulate);
             t.Quad(0.0f, 0xE0FFFFFF);
         }},
        {"alpha test against a reference",
         [](GlFixedPipelineTest& t) {
             t.render.SetTexture(0, t.red);
             t.render.SetRenderState(kRsAlphaTestEnable, 1);
             // The texel is opaque, so the quad's alpha stays 0x70 and passes the strict
             // comparison with 0x60. It has to pass, since the case must change the background.
             t.render.SetRenderState(kRsAlphaRef, 0x60);
             t.render.SetRenderState(kRsAlphaFunc, kCmpGreater);
             t.Quad(0.0f, 0x70FFFFFF);
         }},
    };
    const auto background = Draw([&] { linear(*this); });
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same frame is drawn twice, first with the general program. The draw counter must
        // stand still here and grow in the second run; without that proof, both frames could come
        // from the same program and their equality would mean nothing.
        device->SetSpecialisedPrograms(false);
        uint64_t specialised = device->GetSpecialisedDraws();
        const auto general = Draw([&] {
            linear(*this);
            c.states(*this);
        });
        EXPECT_EQ(device->GetSpecialisedDraws(), specialised);
        // Each round ends with the specialised programs switched on, so the device leaves the loop
        // in that state.
        device->SetSpecialisedPrograms(true);
        specialised = device->GetSpecialisedDraws();
        const auto made = Draw([&] {
            linear(*this);
            c.states(*this);
        });
        EXPECT_GT(device->GetSpecialisedDraws(), specialised);
        // The loop below indexes both frames by one size, so unequal sizes must end the test
        // first.
        ASSERT_EQ(made.pixels.size(), general.pixels.size());
        // Whole 32-bit pixels are compared with no tolerance. Counting the differences gives one
        // failure with a number rather than one message per pixel.
        size_t differing = 0;
        for (size_t i = 0; i < made.pixels.size(); ++i)
            differing += made.pixels[i] != general.pixels[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        // The case must have drawn over the background.
        EXPECT_NE(made.At(kLeft, kMiddle), background.At(kLeft, kMiddle));
    }
    // The scrolled case leaves the second stage modulating with the faint texture. Both are undone
    // here, before TearDown releases that texture.
    render.SetTextureStageState(1, kTssColorOp, kTopDisable);
    render.SetTexture(1, nullptr);
}
