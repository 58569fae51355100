#pragma once
// A scratch data folder for keyframe animations: the demo's folders, the three-sprite fixture
// model beside them, animation files written per test, and the effect loaded from properties.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "Objects/MaxAnim.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/RenderSystem.h"
#include "qmxxml/XmlUpper.h"

namespace max_anim_test {

// A <S> sample's v: tokens 0-2 unused, then direction, up and position as exported (their Y
// and Z swapped on reading).
inline std::string SampleV(float x, float y, float z) {
    return "0 0 0 0 1 0 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(z);
}

// A <Node> with `count` samples at positions (frame, 0, 0) (exported order) and the given
// controllers.
inline std::string Node(const std::string& name, int count, const std::string& controllers,
                        const std::string& parent = "Scene Root") {
    std::string text = "<Node name=\"" + name + "\" parentNode=\"" + parent +
                       "\">\n<Samples count=\"" + std::to_string(count) + "\">\n";
    for (int i = 0; i < count; ++i)
        text += "<S v=\"" + SampleV(static_cast<float>(i), 0.0f, 0.0f) + "\"/>\n";
    return text + "</Samples>\n" + controllers + "</Node>\n";
}

// A controller of float keys (frame, value) at 10 ticks a frame.
inline std::string FloatController(const std::string& name, std::vector<std::pair<int, float>> keys,
                                   const std::string& before = "", const std::string& after = "") {
    std::string text =
        "<Controller name=\"" + name + "\"><Keys count=\"" + std::to_string(keys.size()) + "\"";
    if (!before.empty())
        text += " outOfRangeBefore=\"" + before + "\"";
    if (!after.empty())
        text += " outOfRangeAfter=\"" + after + "\"";
    text += ">";
    for (const auto& [frame, value] : keys)
        text +=
            "<Key t=\"" + std::to_string(frame * 10) + "\" v=\"" + std::to_string(value) + "\"/>";
    return text + "</Keys></Controller>\n";
}

inline std::string Animation(const std::string& nodes, int frameRate = 10, int ticks = 10) {
    return "<?xml version=\"1.0\"?>\n<MaxAnimation>\n<SceneInfo frameRate=\"" +
           std::to_string(frameRate) + "\" ticksPerFrame=\"" + std::to_string(ticks) + "\"/>\n" +
           nodes + "</MaxAnimation>\n";
}

class MaxAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path models = fs::path(LW_FIXTURES_DIR) / "models";
        for (const char* file : {"three_sprites.qmxm", "red.png", "green.png", "blue.png"})
            fs::copy_file(models / file, fs::path(data.temp.Path()) / "Data/Models" / file,
                          fs::copy_options::overwrite_existing);
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
    }

    void WriteAnim(const std::string& name, const std::string& text) const {
        data.temp.Write("Data/Animation/" + name, text);
    }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
        data.temp.Write("Data/Animation/" + name, std::string(bytes.begin(), bytes.end()));
    }
    void Remove(const std::string& name) const {
        std::filesystem::remove(data.temp.Native("Data/Animation/" + name));
    }

    // A fresh effect loaded from `<Properties attributes><Anim anim/></Properties>`; the
    // result of Load in `result`.
    std::unique_ptr<CMaxAnim> LoadEffect(const std::string& attributes, const std::string& anim,
                                         int* result = nullptr) {
        const std::string xml = "<Properties " + attributes + ">" +
                                (anim.empty() ? std::string() : "<Anim " + anim + "/>") +
                                "</Properties>";
        TiXmlDocument document;
        EXPECT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
        auto effect = std::make_unique<CMaxAnim>(&data.core);
        const int loaded = effect->Load(document.RootElement(), L"three_sprites.qmxm", 0, 0);
        if (result != nullptr)
            *result = loaded;
        return effect;
    }
    // The node `node` of Data\Animation\<file> on the green sprite, loading as it must.
    std::unique_ptr<CMaxAnim> Loaded(const std::string& file, const std::string& node,
                                     const std::string& more = "") {
        int result = -1;
        auto effect = LoadEffect(
            R"(NameModel="Sprite_Green")",
            R"(FileAnim="Data\Animation\)" + file + R"(" NameAnim=")" + node + "\" " + more,
            &result);
        EXPECT_EQ(result, 0);
        return effect;
    }

    std::vector<qmxnull::SDrawRecord> Draws(CMaxAnim& effect) {
        device->ClearDraws();
        effect.Render();
        return device->GetDraws();
    }

    testing_support::SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
};

}  // namespace max_anim_test
