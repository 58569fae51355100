#pragma once
// A scratch data folder for the effects that move, sway and flash scene models: the fixture
// model of flip-book frames, a bird, a tree, a sky with bolts and sparks, and its paths, a
// recording null device, the scripted input, seeded random numbers and effects loaded from a
// properties string.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxxml/XmlUpper.h"

namespace sky_effects_test {

constexpr const wchar_t* kSkyModelFile = L"sky_effects.qmxm";

class SkyEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path models = fs::path(LW_FIXTURES_DIR) / "models";
        for (const char* file :
             {"sky_effects.qmxm", "sky_effects.qmxp", "red.png", "green.png", "blue.png"})
            fs::copy_file(models / file, fs::path(data.temp.Path()) / "Data/Models" / file,
                          fs::copy_options::overwrite_existing);
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        qmxsound::SoundLog().ClearEntries();
        qmxcore::SeedRandom(49);
    }

    void PicturesAsTextures() const { data.CopyModelPicturesAsTextures(); }

    // A fresh effect of type T loaded from `<Properties attributes>children</Properties>`.
    template <class T>
    std::unique_ptr<T> LoadEffect(const std::string& attributes, const std::string& children = "",
                                  int* result = nullptr, const wchar_t* file = kSkyModelFile) {
        const std::string xml = "<Properties " + attributes + ">" + children + "</Properties>";
        TiXmlDocument document;
        EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
        auto effect = std::make_unique<T>(&data.core);
        const int loaded = effect->Load(document.RootElement(), file, 0, 0);
        if (result != nullptr)
            *result = loaded;
        return effect;
    }

    // The names of the meshes one Render draws, in order.
    template <class T>
    std::vector<std::wstring> DrawnNames(T& effect) {
        device->ClearDraws();
        effect.Render();
        std::vector<std::wstring> names;
        for (const qmxnull::SDrawRecord& draw : device->GetDraws())
            names.push_back(draw.what);
        return names;
    }

    std::vector<qmxnull::SDrawRecord> Draws(qmxgame::CBaseGeometryObject& effect) {
        device->ClearDraws();
        effect.Render();
        return device->GetDraws();
    }

    // Sounds played so far (each play of an unknown sound leaves a warning in the sound log).
    static int Plays(const std::wstring& name) {
        return qmxsound::SoundLog().Count(L"Play: unknown sound " + name);
    }

    testing_support::SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
};

}  // namespace sky_effects_test
