#pragma once
// A scratch data folder for the particle effects: the demo's models, a settings file with the
// render settings the effects ask for, textures written per test (TGA, with or without
// alpha), a recording null device and a seeded rand. Properties are parsed from text.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxxml/XmlUpper.h"

namespace particle_test {

// An uncompressed TGA of one colour (ARGB), 32 bits with alpha or 24 without.
inline std::string Tga(int width, int height, const std::vector<uint32_t>& argb, bool alpha) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = alpha ? 32 : 24;
    bytes[17] = static_cast<char>(alpha ? 0x28 : 0x20);  // top-left origin
    for (int i = 0; i < width * height; ++i) {
        const uint32_t c = argb[static_cast<size_t>(i) % argb.size()];
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
        bytes += static_cast<char>((c >> 16) & 0xFF);
        if (alpha)
            bytes += static_cast<char>(c >> 24);
    }
    return bytes;
}

constexpr const char* kSetings = R"(<RenderSetings>
  <Seting Name="MT_PARTICLE" DestBlend="InvSrcAlpha" Cull="None"/>
  <Seting Name="MT_PARTICLE_OVERLAY" DestBlend="One" Cull="None"/>
  <Seting Name="MT_FIRE" DestBlend="One" Cull="None"/>
  <Seting Name="MT_STRUYA" Cull="None" Address="Wrap"/>
</RenderSetings>
)";

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        render = data.core.GetRenderSystem();
        render->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        device = dynamic_cast<qmxnull::CNullRenderDevice*>(render->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        WriteSetings(kSetings);
        WriteTexture("fx_dot.tga", Tga(4, 4, {0xFFFFFFFF}, true));
        qmxcore::SeedRandom(7);
        qmxcore::CoreLog().ClearEntries();
    }
    void WriteSetings(const std::string& text) {
        data.WriteLevelFile("fx_setings.xml", text);
        ASSERT_GE(render->LoadSetingsFromXml(L"Data\\Level\\fx_setings.xml", 1), 0);
    }
    void WriteTexture(const std::string& name, const std::string& bytes) const {
        data.temp.Write("Data/Textures/" + name, bytes);
    }
    // The root element of the text, kept alive by the fixture.
    TiXmlElement* Xml(const std::string& text) {
        documents.push_back(std::make_unique<TiXmlDocument>());
        EXPECT_TRUE(qmxxml::ParseDocument(*documents.back(), text.data(), text.size(), L"test"));
        return documents.back()->RootElement();
    }
    std::vector<qmxnull::SDrawRecord> Draws(qmxgame::CBaseObject& object) {
        device->ClearDraws();
        object.Render();
        return device->GetDraws();
    }

    testing_support::SceneTestData data;
    qmxcore::CRenderSystem* render = nullptr;
    qmxnull::CNullRenderDevice* device = nullptr;
    std::vector<std::unique_ptr<TiXmlDocument>> documents;
};

}  // namespace particle_test
