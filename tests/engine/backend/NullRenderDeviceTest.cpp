/*
 * Checks the null render device from above: objects, buffers and textures go through the render
 * system, and the tests read back what the device recorded. Each record carries what the draw
 * ended up with, such as its name, texture, world matrix, alpha, material, setting and frame, so a
 * test can follow a value from the object to the device. The device records only after
 * SetRecording(true), which the fixture calls once window and renderer are up. The other tests
 * cover a lost device, the recording limit, settings redefined by a file and materials of single
 * parts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using qmxmath::Vec3;

class NullRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        qmxcore::CWindowSystem& window = *core.GetWindowSystem();
        int fullScreen = 0;
        ASSERT_GT(
            window.Init(L"Test", L"QMX Class name", 104, 1280, 960, &fullScreen, nullptr, nullptr),
            0);
        // The renderer is initialised on the window, so the order of these two calls matters.
        ASSERT_GT(render.Init(&window, qmxcore::SDeviceParams{}), 0);
        device.SetRecording(true);
    }

    // Loads one named sprite out of the shared model file; a result other than 1 counts as a
    // failure.
    bool Load(qmxgame::CStaticObject3D& object, const wchar_t* name) {
        return object.LoadModel(sprites.c_str(), name, 8, 0) == 1;
    }

    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    // Bound before SetUp calls Init, so the renderer has to keep this device for the life of the
    // fixture.
    qmxnull::CNullRenderDevice& device =
        *static_cast<qmxnull::CNullRenderDevice*>(render.GetDevice());
    const std::wstring sprites =
        qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/three_sprites.qmxm");
};

// Compares only the tail, so a record may carry a texture's whole path. The size check has to come
// first: the sizes are unsigned, and a text shorter than the end would wrap the start position
// round. Case matters here.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(NullRenderDeviceTest, RecordsAFrameOfThreeSprites) {
    qmxgame::CStaticObject3D red(&core);
    qmxgame::CStaticObject3D green(&core);
    qmxgame::CStaticObject3D blue(&core);
    ASSERT_TRUE(Load(red, L"Sprite_Red"));
    ASSERT_TRUE(Load(green, L"Sprite_Green"));
    ASSERT_TRUE(Load(blue, L"Sprite_Blue"));
    red.SetAlpha(0.5f);
    green.SetPosition3D({100.0f, 10.0f, -50.0f});
    // The world matrix is applied on top of the object's own position: z becomes -50 + 20 = -30,
    // the value expected below.
    green.SetWorldMatrix3D(qmxmath::Mat4::Translation(0.0f, 0.0f, 20.0f));
    // The mesh's own setting applies to the plain draw only; the overlay pass that follows must be
    // recorded with the overlay setting and its alpha of 0.3.
    blue.GetMesh()->SetRenderSeting(0, render.GetRenderSetingID(qmxcore::kSetingTruncate));
    blue.SetRender2D(0);

    ASSERT_GE(render.Clear(0xFF000000), 0);
    ASSERT_GE(render.Begin(), 0);
    red.Render();
    green.Render();
    blue.Render();
    blue.RenderAsOverlay(0.3f);
    ASSERT_GE(render.End(), 0);

    struct SExpected {
        const wchar_t* what;
        const wchar_t* texture;
        Vec3 position;
        float alpha;
        const wchar_t* setting;
        bool render2D;
    };
    // Four draws from three objects, in call order, since blue is drawn twice. Red and blue keep
    // the positions they have in the model file, because the test never moves them.
    const SExpected expected[] = {
        {L"Sprite_Red", L"red.png", {-590.0f, 5.0f, 455.0f}, 0.5f, qmxcore::kSetingDefault, true},
        {L"Sprite_Green",
         L"green.png",
         {100.0f, 10.0f, -30.0f},
         1.0f,
         qmxcore::kSetingDefault,
         true},
        {L"Sprite_Blue",
         L"blue.png",
         {590.0f, 15.0f, -455.0f},
         1.0f,
         qmxcore::kSetingTruncate,
         false},
        {L"Sprite_Blue",
         L"blue.png",
         {590.0f, 15.0f, -455.0f},
         0.3f,
         qmxcore::kSetingOverlay,
         false},
    };
    const auto& draws = device.GetDraws();
    ASSERT_EQ(draws.size(), std::size(expected));
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        const qmxnull::SDrawRecord& draw = draws[i];
        const SExpected& e = expected[i];
        EXPECT_EQ(draw.what, e.what);
        EXPECT_TRUE(EndsWith(draw.texture, e.texture)) << qmxcore::ToUtf8(draw.texture);
        // The translation is the result of matrix products, so it is compared within a small
        // tolerance.
        const Vec3 t = draw.world.GetTranslation();
        EXPECT_NEAR(t.x, e.position.x, 1e-3f);
        EXPECT_NEAR(t.y, e.position.y, 1e-3f);
        EXPECT_NEAR(t.z, e.position.z, 1e-3f);
        EXPECT_FLOAT_EQ(draw.alpha, e.alpha);
        EXPECT_EQ(draw.setting, e.setting);
        EXPECT_EQ(draw.render2D, e.render2D);
        EXPECT_EQ(draw.primitiveCount, 2);
        // One Begin and End pair makes one frame, and the count starts at 1.
        EXPECT_EQ(draw.frame, 1);
    }
    EXPECT_EQ(device.GetClearColor(), 0xFF000000u);
}

TEST_F(NullRenderDeviceTest, LostDeviceDrawsNothing) {
    qmxgame::CStaticObject3D red(&core);
    ASSERT_TRUE(Load(red, L"Sprite_Red"));
    // The model is loaded before the device is lost, so the empty list below cannot come from a
    // failed load.
    device.SetLost(true);
    EXPECT_LT(render.TestCooperativeLevel(), 0);
    EXPECT_TRUE(render.IsDeviceLost());
    EXPECT_LT(render.Begin(), 0);
    // Drawing although Begin failed must do no harm and leave no record.
    red.Render();
    EXPECT_TRUE(device.GetDraws().empty());
}

TEST_F(NullRenderDeviceTest, PrimitivesFromBuffersAreRecordedAndBoundsChecked) {
    qmxcore::CVertexBuffer* buffer = nullptr;
    // Room for six vertices of 24 bytes, 144 bytes in all: exactly two triangles of a list.
    ASSERT_GT(render.CreateVertexBuffer(6 * 24, 24, 0, qmxcore::kFvfXYZDiffuseTex1, 1, &buffer), 0);
    auto* vertices = static_cast<qmxcore::SVertexXYZDiffuseTex1*>(buffer->Lock(0, 0, 0));
    ASSERT_NE(vertices, nullptr);
    vertices[0].x = 1.0f;
    buffer->Unlock();
    // An offset of 100 plus 100 bytes would end at 200, past the 144 bytes, so there is no pointer
    // to write through.
    EXPECT_EQ(buffer->Lock(100, 100, 0), nullptr);
    render.SetVertexBuffer(0, buffer, 0, 24);
    render.BindRenderSeting(render.GetRenderSetingID(qmxcore::kSetingOverlay));
    render.SetTransform(qmxcore::kTransformWorld, qmxmath::Mat4::Translation(1, 2, 3));
    EXPECT_GT(render.DrawPrimitive(qmxcore::kPrimTriangleList, 0, 2), 0);
    // Two triangles from vertex 1 need vertices 1 to 6, but the last one is 5. The draw is refused
    // and leaves no record, so one draw is counted below.
    EXPECT_LT(render.DrawPrimitive(qmxcore::kPrimTriangleList, 1, 2), 0);  // past the end
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_EQ(device.GetDraws()[0].kind, qmxcore::EDrawKind::Primitive);
    EXPECT_EQ(device.GetDraws()[0].setting, qmxcore::kSetingOverlay);
    EXPECT_EQ(device.GetDraws()[0].world.GetTranslation(), (Vec3{1, 2, 3}));
    // Releasing sets the caller's pointer to null and also ends the buffer's use as a vertex
    // source, so the next draw has to fail.
    render.ReleaseVertexBuffer(buffer);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_LT(render.DrawPrimitive(qmxcore::kPrimTriangleList, 0, 2), 0);
}

TEST_F(NullRenderDeviceTest, CreatedTexturesLockAndUploadTheirPixels) {
    qmxcore::CTexture* texture = nullptr;
    ASSERT_GT(render.CreateTexture(8, 4, qmxcore::kFormatA8R8G8B8, texture), 0);
    // Creating the texture may already have uploaded something, so the count is taken after it.
    const int uploads = device.GetUploads();
    int pitch = 0;
    uint32_t* pixels = texture->Lock(0, &pitch);
    ASSERT_NE(pixels, nullptr);
    // The pitch is in bytes: 8 pixels of 4 bytes each. The pointer steps in whole pixels, so a row
    // is pitch / 4 further on.
    EXPECT_EQ(pitch, 32);
    pixels[0] = 0xFF00FF00;
    texture->Unlock();
    // The upload belongs to Unlock. A read-only lock changes nothing and must not cause another
    // one, as the next lock shows.
    EXPECT_EQ(device.GetUploads(), uploads + 1);
    texture->Lock(qmxcore::kLockReadOnly, &pitch);
    texture->Unlock();
    EXPECT_EQ(device.GetUploads(), uploads + 1);
    EXPECT_EQ(texture->GetPixels()[0], 0xFF00FF00u);
    render.ReleaseTexture(texture);
    EXPECT_EQ(texture, nullptr);
}

TEST_F(NullRenderDeviceTest, RecordingIsOffUntilSwitchedOnAndKeepsTheNewestUpToItsLimit) {
    qmxgame::CStaticObject3D red(&core);
    ASSERT_TRUE(Load(red, L"Sprite_Red"));
    // Each pass through the loop is one frame with a single draw, so below draws and frames can be
    // counted against each other.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            render.Begin();
            red.Render();
            render.End();
        }
    };

    // What the game gets: a device that keeps nothing.
    qmxnull::CNullRenderDevice fresh;
    EXPECT_FALSE(fresh.IsRecording());
    qmxgame::CGameCore game;
    auto& gameDevice =
        *static_cast<qmxnull::CNullRenderDevice*>(game.GetRenderSystem()->GetDevice());
    EXPECT_FALSE(gameDevice.IsRecording());
    device.SetRecording(false);
    // The device is initialised and gets real frames here, so the list stays empty only because
    // recording is off.
    frames(3);
    EXPECT_TRUE(device.GetDraws().empty());

    struct SCase {
        size_t limit;
        int frames;
    };
    // Limits of one, exactly reached, passed by one, passed several times over, and never reached.
    const SCase cases[] = {{1, 5}, {4, 4}, {4, 5}, {4, 11}, {7, 30}, {64, 10}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", " << c.frames << " frames");
        device.SetRecording(true, c.limit);
        device.ClearDraws();
        // Frame numbers go on across cases, so the first one is read from the device: with a first
        // of 10, five frames must end at 14.
        const int first = device.GetFrames() + 1;
        frames(c.frames);
        const auto& draws = device.GetDraws();
        ASSERT_FALSE(draws.empty());
        // Fewer than the limit may be kept, so the device is free to drop several old draws in one
        // go.
        EXPECT_LE(draws.size(), c.limit);
        // Kept and dropped draws together must account for each frame of this case, so the dropped
        // count has to start again for every case.
        EXPECT_EQ(draws.size() + device.GetDroppedDraws(), size_t(c.frames));
        // The newest are kept, in order, none missing between them.
        EXPECT_EQ(draws.back().frame, first + c.frames - 1);
        for (size_t i = 1; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].frame, draws[i - 1].frame + 1);
        }
    }

    // A lower limit trims what is already kept.
    device.SetRecording(true, 64);
    device.ClearDraws();
    frames(10);
    // Here the count must be exact: of ten kept draws the lower limit leaves the newest three.
    device.SetRecording(true, 3);
    ASSERT_EQ(device.GetDraws().size(), 3u);
    EXPECT_EQ(device.GetDraws().back().frame, device.GetFrames());
}

TEST_F(NullRenderDeviceTest, SpecialPassesDrawWithTheirBuiltInSetingsAsAFileRedefinesThem) {
    qmxgame::CStaticObject3D red(&core);
    ASSERT_TRUE(Load(red, L"Sprite_Red"));
    const std::wstring file = qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) +
                                                "/render/setings_redefining_built_ins.xml");

    // A row ties one drawing call to the setting id it must use and to the name that id carries
    // before and after the file is loaded. The lambdas capture nothing, so they fit a plain
    // function pointer.
    struct SCase {
        const char* pass;
        void (*draw)(qmxgame::CStaticObject3D&);
        int id;
        const wchar_t* builtIn;   // the name it has before the file
        const wchar_t* fromFile;  // and after
        uint32_t destBlendFromFile;
    };
    const SCase cases[] = {
        {"plain", [](qmxgame::CStaticObject3D& o) { o.Render(); }, qmxcore::kSetingDefaultId,
         qmxcore::kSetingDefault, qmxcore::kSetingDefault, qmxcore::kBlendInvSrcAlpha},
        {"overlay", [](qmxgame::CStaticObject3D& o) { o.RenderAsOverlay(0.5f); },
         qmxcore::kSetingOverlayId, qmxcore::kSetingOverlay, L"mt_overlay",
         qmxcore::kBlendSrcColor},
        {"shadow", [](qmxgame::CStaticObject3D& o) { o.RenderShadow(1.0f, 1.0f, 0.5f, nullptr); },
         qmxcore::kSetingShadowId, qmxcore::kSetingShadow, L"Mt_Shadow",
         qmxcore::kBlendInvDestAlpha},
        {"truncate", [](qmxgame::CStaticObject3D& o) { o.RenderTruncateTexture(); },
         qmxcore::kSetingTruncateId, qmxcore::kSetingTruncate, qmxcore::kSetingTruncate,
         qmxcore::kBlendInvSrcAlpha},
    };
    // The order matters: the first round needs the built-ins untouched, and loading the file
    // changes them for good in this render system.
    for (bool loaded : {false, true}) {
        if (loaded) {
            ASSERT_GT(render.LoadSetingsFromXml(file.c_str(), 1), 0);
        }
        for (const SCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.pass << (loaded ? " after the file" : ""));
            // The built-in name must lead to the same id in both rounds, although the file spells
            // some of the names in another case.
            EXPECT_EQ(render.GetRenderSetingID(c.builtIn), c.id);
            device.ClearDraws();
            c.draw(red);
            ASSERT_EQ(device.GetDraws().size(), 1u);
            // The name changes with the file while the id stays, which shows that the entry was
            // redefined in place and not added a second time.
            EXPECT_EQ(device.GetDraws()[0].setting, loaded ? c.fromFile : c.builtIn);
            EXPECT_EQ(render.GetBoundRenderSeting(), c.id);
            if (loaded) {
                // The blend comes from the file, so the pass really uses the new contents and not
                // only the new name.
                EXPECT_EQ(render.GetRenderState(qmxcore::kRsDestBlend), c.destBlendFromFile);
            }
        }
    }
    // The file's own settings come after the built-ins, found in any case.
    EXPECT_EQ(render.GetRenderSetingID(L"mt_extra"), 4);
    EXPECT_EQ(render.GetRenderSetingID(L"MT_LATER"), 5);
    // Case is ignored but blanks are not: the trailing one makes this an unknown name.
    EXPECT_EQ(render.GetRenderSetingID(L"MT_TRUNCATE "), -1);
}

TEST_F(NullRenderDeviceTest, APartsMaterialReachesItsOwnDrawsOnly) {
    qmxgame::CStaticObject3D all(&core);
    ASSERT_EQ(all.LoadModel(sprites.c_str(), L"", 8, 0), 1) << "every sprite, one part each";
    qmxcore::CMesh& mesh = *all.GetMesh();
    ASSERT_EQ(mesh.GetSubMeshCount(), 4);
    qmxcore::SMaterial tinted;
    // The green of 0.25 marks this material in the records, since an untouched part has 1. Its
    // alpha of 0.5 takes part in the product checked below.
    tinted.diffuse = {1.0f, 0.25f, 0.0f, 0.5f};
    tinted.ambient = {0.5f, 0.5f, 0.5f, 0.5f};
    mesh.SetD3DMaterial(1, tinted);
    // An index outside the parts is ignored on writing, and reading one gives a default material,
    // so callers need no range check of their own.
    mesh.SetD3DMaterial(4, tinted);   // no such part: nothing
    mesh.SetD3DMaterial(-1, tinted);  // nor here
    EXPECT_EQ(mesh.GetD3DMaterial(1).diffuse.g, 0.25f);
    EXPECT_EQ(mesh.GetD3DMaterial(0).diffuse.g, 1.0f);
    EXPECT_EQ(mesh.GetD3DMaterial(7).diffuse.a, 1.0f) << "the default for a missing part";
    // Sets the alpha of the parts, which is kept apart from the alpha in their materials.
    mesh.SetAlphaAll(0.8f);

    device.ClearDraws();
    all.Render();
    ASSERT_EQ(device.GetDraws().size(), 4u);
    for (int part = 0; part < 4; ++part) {
        SCOPED_TRACE(part);
        const qmxnull::SDrawRecord& draw = device.GetDraws()[part];
        if (part == 1) {
            // 0.8 x 0.5 = 0.4. The other parts have a material alpha of 1 and stay at 0.8.
            EXPECT_FLOAT_EQ(draw.alpha, 0.4f) << "part alpha times the material's";
            EXPECT_EQ(draw.material.diffuse.g, 0.25f);
            EXPECT_EQ(draw.material.ambient.r, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(draw.alpha, 0.8f);
            EXPECT_EQ(draw.material.diffuse.g, 1.0f);
        }
        // The material handed to the device already carries the final alpha, so it must not be
        // multiplied in again.
        EXPECT_FLOAT_EQ(draw.material.diffuse.a, draw.alpha);
    }

    // A copy keeps the part's material; the caller's material still wins where asked for.
    std::unique_ptr<qmxcore::CMesh> copy(mesh.Clone(0));
    EXPECT_EQ(copy->GetD3DMaterial(1).diffuse.g, 0.25f);
    qmxcore::SMaterial callers;
    callers.diffuse = {0.0f, 0.0f, 1.0f, 1.0f};
    // Pure blue, so it differs from the tinted part in red as well as in blue.
    render.SetMaterial(callers);
    device.ClearDraws();
    all.RenderEx(1, 1, 0, 1, 1);
    ASSERT_EQ(device.GetDraws().size(), 4u);
    // Part 1 is the one with a material of its own, so it is the one that shows whether the
    // caller's material has won.
    EXPECT_EQ(device.GetDraws()[1].material.diffuse.b, 1.0f);
    EXPECT_EQ(device.GetDraws()[1].material.diffuse.r, 0.0f);
}

}  // namespace
