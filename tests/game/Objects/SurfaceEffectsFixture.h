#pragma once
// A scratch data folder for the effects that animate models and textures: the demo's folders,
// the fixture model of frames, quads and grids with its textures beside them, numbered texture
// frames on request, a recording null device, and effects loaded from a properties string.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxxml/XmlUpper.h"

namespace surface_effects_test {

constexpr const wchar_t* kModelFile = L"surface_effects.qmxm";

class SurfaceEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path models = fs::path(LW_FIXTURES_DIR) / "models";
        for (const char* file : {"surface_effects.qmxm", "red.png", "green.png", "blue.png"})
            fs::copy_file(models / file, fs::path(data.temp.Path()) / "Data/Models" / file,
                          fs::copy_options::overwrite_existing);
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        qmxcore::SeedRandom(47);
    }

    void PicturesAsTextures() const { data.CopyModelPicturesAsTextures(); }

    // Data/Textures/<base>01<ext> ... <base><count><ext>, copies of the red picture.
    void WriteFrames(const std::string& base, int count, const std::string& ext = ".png") const {
        namespace fs = std::filesystem;
        for (int i = 1; i <= count; ++i) {
            const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
            fs::copy_file(fs::path(LW_FIXTURES_DIR) / "models" / "red.png",
                          fs::path(data.temp.Path()) / "Data/Textures" / (base + number + ext),
                          fs::copy_options::overwrite_existing);
        }
    }

    // A fresh effect of type T loaded from `<Properties attributes>children</Properties>`;
    // the result of Load in `result`.
    template <class T>
    std::unique_ptr<T> LoadEffect(const std::string& attributes, const std::string& children = "",
                                  int* result = nullptr, const wchar_t* file = kModelFile) {
        const std::string xml = "<Properties " + attributes + ">" + children + "</Properties>";
        TiXmlDocument document;
        EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
        auto effect = std::make_unique<T>(&data.core);
        const int loaded = effect->Load(document.RootElement(), file, 0, 0);
        if (result != nullptr)
            *result = loaded;
        return effect;
    }

    template <class T>
    std::vector<qmxnull::SDrawRecord> Draws(T& effect) {
        device->ClearDraws();
        effect.Render();
        return device->GetDraws();
    }

    testing_support::SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
};

}  // namespace surface_effects_test
