#pragma once
// A scratch data folder for the clouds, glints, sparkles, lamps and ray dust: the fixture
// model (a cloud area, a glint star, a lamp, rays, a sparkle sprite) and its points, a
// recording null device, the render settings they ask for, seeded random numbers and effects loaded
// from a properties string.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/BaseObject.h"
#include "qmxxml/XmlUpper.h"

namespace light_effects_test {

constexpr const wchar_t* kLightModelFile = L"light_effects.qmxm";

class LightEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path models = fs::path(LW_FIXTURES_DIR) / "models";
        for (const char* file :
             {"light_effects.qmxm", "light_effects.qmxp", "red.png", "green.png", "blue.png"})
            fs::copy_file(models / file, fs::path(data.temp.Path()) / "Data/Models" / file,
                          fs::copy_options::overwrite_existing);
        fs::create_directories(fs::path(data.temp.Path()) / "Data/Textures");
        for (const char* file : {"red.png", "green.png"})
            fs::copy_file(models / file, fs::path(data.temp.Path()) / "Data/Textures" / file,
                          fs::copy_options::overwrite_existing);
        qmxcore::CRenderSystem* render = data.core.GetRenderSystem();
        render->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        data.WriteLevelFile("light_setings.xml", R"(<RenderSetings>
  <Seting Name="MT_PARTICLE" DestBlend="InvSrcAlpha" Cull="None"/>
  <Seting Name="MT_CLOUDS" Cull="None"/>
  <Seting Name="MT_LUCHI_PIL" DestBlend="One" Cull="None" Address="Wrap" ColorOp1="Modulate"/>
</RenderSetings>
)");
        ASSERT_GE(render->LoadSetingsFromXml(L"Data\\Level\\light_setings.xml", 1), 0);
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        qmxcore::SeedRandom(50);
        qmxcore::CoreLog().ClearEntries();
    }

    // A fresh effect of type T loaded from `<Properties attributes>children</Properties>`.
    template <class T>
    std::unique_ptr<T> LoadEffect(const std::string& attributes, const std::string& children = "",
                                  int* result = nullptr, const wchar_t* file = kLightModelFile) {
        const std::string xml = "<Properties " + attributes + ">" + children + "</Properties>";
        TiXmlDocument document;
        EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
        auto effect = std::make_unique<T>(&data.core);
        const int loaded = effect->Load(document.RootElement(), file, 0, 0);
        if (result != nullptr)
            *result = loaded;
        return effect;
    }

    std::vector<qmxnull::SDrawRecord> Draws(qmxgame::CBaseObject& effect) {
        device->ClearDraws();
        effect.Render();
        return device->GetDraws();
    }

    testing_support::SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
};

}  // namespace light_effects_test
