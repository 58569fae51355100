// A model's textures leave the device at UnLoad and come back at Load or at the next draw;
// a texture loaded without "load now" waits for one of those.
#include <gtest/gtest.h>

#include <string>

#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

std::wstring UnloadFixture(const char* name) {
    return qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/" + name);
}

class ResourceUnloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(render.Init(core.GetWindowSystem(), qmxcore::SDeviceParams{}), 0);
        device = static_cast<qmxnull::CNullRenderDevice*>(render.GetDevice());
        device->SetRecording(true);
        render.SetSkipInvisibleDraws(false);  // the test's bare triangle is blank
    }
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    qmxnull::CNullRenderDevice* device = nullptr;
};

TEST_F(ResourceUnloadTest, ALaterTextureGoesOnAtItsLoadOrItsFirstDraw) {
    const std::wstring blue = UnloadFixture("blue.png");
    qmxcore::CTexture* later = nullptr;
    const int uploads = device->GetUploads();
    ASSERT_EQ(render.LoadTexture(blue.c_str(), later, false, false), 1);
    EXPECT_FALSE(later->IsLoaded());
    EXPECT_EQ(device->GetUploads(), uploads) << "not on the device yet";
    EXPECT_EQ(later->GetWidth(), 4) << "but read: its size is known";

    // Asked again with load now, the same texture goes on.
    qmxcore::CTexture* now = nullptr;
    ASSERT_EQ(render.LoadTexture(blue.c_str(), now, true, false), 1);
    EXPECT_EQ(now, later);
    EXPECT_TRUE(later->IsLoaded());
    EXPECT_EQ(device->GetUploads(), uploads + 1);

    // Off, then drawn: it goes on again for that draw.
    later->UnLoad();
    EXPECT_FALSE(later->IsLoaded());
    render.SetTexture(0, later);
    qmxcore::SVertexXYZDiffuseTex1 quad[3]{};
    render.DrawPrimitiveUP(qmxcore::kPrimTriangleList, 1, quad, sizeof(quad[0]));
    EXPECT_TRUE(later->IsLoaded());
    EXPECT_EQ(device->GetUploads(), uploads + 2);
    ASSERT_EQ(device->GetDraws().size(), 1u);
    EXPECT_NE(device->GetDraws()[0].texture.find(L"blue.png"), std::wstring::npos);
    render.SetTexture(0, nullptr);
    render.ReleaseTexture(now);
    render.ReleaseTexture(later);
}

TEST_F(ResourceUnloadTest, AModelUnloadedAndLoadedAgainDrawsWithItsTexture) {
    const std::wstring sprites = UnloadFixture("three_sprites.qmxm");
    qmxgame::CStaticObject3D model(&core);
    ASSERT_EQ(model.LoadModel(sprites.c_str(), L"Sprite_Red", 8, 0), 1);
    qmxcore::CTexture* texture = model.GetMesh()->GetSubMesh(0)->GetTexture(0);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsLoaded());

    EXPECT_EQ(model.UnLoad(3), 1);
    EXPECT_FALSE(texture->IsLoaded());
    EXPECT_EQ(model.GetMesh()->GetSubMesh(0)->GetTexture(0), texture) << "the mesh stays whole";
    const int uploads = device->GetUploads();
    EXPECT_EQ(model.Load(1), 1);
    EXPECT_TRUE(texture->IsLoaded());
    EXPECT_EQ(device->GetUploads(), uploads + 1);
    EXPECT_EQ(model.Load(1), 1);
    EXPECT_EQ(device->GetUploads(), uploads + 1) << "already on: no second upload";

    // Unloaded and drawn without a Load: the draw brings the texture back.
    model.UnLoad(3);
    model.Render();
    EXPECT_TRUE(texture->IsLoaded());
    ASSERT_FALSE(device->GetDraws().empty());
    EXPECT_NE(device->GetDraws().back().texture.find(L"red.png"), std::wstring::npos);

    // Without a mesh there is nothing to load or unload.
    qmxgame::CStaticObject3D empty(&core);
    EXPECT_EQ(empty.UnLoad(3), 1);
    EXPECT_EQ(empty.Load(1), 0);
}

}  // namespace
