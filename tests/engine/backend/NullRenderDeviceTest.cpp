#include <gtest/gtest.h>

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
        ASSERT_GT(render.Init(&window, qmxcore::SDeviceParams{}), 0);
    }

    bool Load(qmxgame::CStaticObject3D& object, const wchar_t* name) {
        return object.LoadModel(sprites.c_str(), name, 8, 0) == 1;
    }

    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxnull::CNullRenderDevice& device =
        *static_cast<qmxnull::CNullRenderDevice*>(render.GetDevice());
    const std::wstring sprites =
        qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/three_sprites.qmxm");
};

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
    green.SetWorldMatrix3D(qmxmath::Mat4::Translation(0.0f, 0.0f, 20.0f));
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
        const Vec3 t = draw.world.GetTranslation();
        EXPECT_NEAR(t.x, e.position.x, 1e-3f);
        EXPECT_NEAR(t.y, e.position.y, 1e-3f);
        EXPECT_NEAR(t.z, e.position.z, 1e-3f);
        EXPECT_FLOAT_EQ(draw.alpha, e.alpha);
        EXPECT_EQ(draw.setting, e.setting);
        EXPECT_EQ(draw.render2D, e.render2D);
        EXPECT_EQ(draw.primitiveCount, 2);
        EXPECT_EQ(draw.frame, 1);
    }
    EXPECT_EQ(device.GetClearColor(), 0xFF000000u);
}

TEST_F(NullRenderDeviceTest, LostDeviceDrawsNothing) {
    qmxgame::CStaticObject3D red(&core);
    ASSERT_TRUE(Load(red, L"Sprite_Red"));
    device.SetLost(true);
    EXPECT_LT(render.TestCooperativeLevel(), 0);
    EXPECT_TRUE(render.IsDeviceLost());
    EXPECT_LT(render.Begin(), 0);
    red.Render();
    EXPECT_TRUE(device.GetDraws().empty());
}

TEST_F(NullRenderDeviceTest, PrimitivesFromBuffersAreRecordedAndBoundsChecked) {
    qmxcore::CVertexBuffer* buffer = nullptr;
    ASSERT_GT(render.CreateVertexBuffer(6 * 24, 24, 0, qmxcore::kFvfXYZDiffuseTex1, 1, &buffer), 0);
    auto* vertices = static_cast<qmxcore::SVertexXYZDiffuseTex1*>(buffer->Lock(0, 0, 0));
    ASSERT_NE(vertices, nullptr);
    vertices[0].x = 1.0f;
    buffer->Unlock();
    EXPECT_EQ(buffer->Lock(100, 100, 0), nullptr);
    render.SetVertexBuffer(0, buffer, 0, 24);
    render.BindRenderSeting(render.GetRenderSetingID(qmxcore::kSetingOverlay));
    render.SetTransform(qmxcore::kTransformWorld, qmxmath::Mat4::Translation(1, 2, 3));
    EXPECT_GT(render.DrawPrimitive(qmxcore::kPrimTriangleList, 0, 2), 0);
    EXPECT_LT(render.DrawPrimitive(qmxcore::kPrimTriangleList, 1, 2), 0);  // past the end
    ASSERT_EQ(device.GetDraws().size(), 1u);
    EXPECT_EQ(device.GetDraws()[0].kind, qmxcore::EDrawKind::Primitive);
    EXPECT_EQ(device.GetDraws()[0].setting, qmxcore::kSetingOverlay);
    EXPECT_EQ(device.GetDraws()[0].world.GetTranslation(), (Vec3{1, 2, 3}));
    render.ReleaseVertexBuffer(buffer);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_LT(render.DrawPrimitive(qmxcore::kPrimTriangleList, 0, 2), 0);
}

TEST_F(NullRenderDeviceTest, CreatedTexturesLockAndUploadTheirPixels) {
    qmxcore::CTexture* texture = nullptr;
    ASSERT_GT(render.CreateTexture(8, 4, qmxcore::kFormatA8R8G8B8, texture), 0);
    const int uploads = device.GetUploads();
    int pitch = 0;
    uint32_t* pixels = texture->Lock(0, &pitch);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pitch, 32);
    pixels[0] = 0xFF00FF00;
    texture->Unlock();
    EXPECT_EQ(device.GetUploads(), uploads + 1);
    texture->Lock(qmxcore::kLockReadOnly, &pitch);
    texture->Unlock();
    EXPECT_EQ(device.GetUploads(), uploads + 1);
    EXPECT_EQ(texture->GetPixels()[0], 0xFF00FF00u);
    render.ReleaseTexture(texture);
    EXPECT_EQ(texture, nullptr);
}

}  // namespace
