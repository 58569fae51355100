// The dust marks of the demo's scenes: records ("A_PuhLetaet_..") a scene's class draws its own
// pieces at. The scene draws the mark's model too, so its picture must show nothing, or a dot
// hangs in the air where nothing is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "SceneTestData.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"

namespace {

// Pixels of the mark's parts that show something; an untextured part shows all of its own.
int ShownPixels(const qmxcore::CMesh& mesh) {
    int shown = 0;
    for (int part = 0; part < mesh.GetSubMeshCount(); ++part) {
        const qmxcore::CTexture* texture = mesh.GetSubMesh(part)->GetTexture(0);
        if (texture == nullptr) {
            ++shown;
            continue;
        }
        for (uint32_t argb : texture->GetPixels())
            shown += (argb >> 24) != 0 ? 1 : 0;
    }
    return shown;
}

TEST(SceneMarksTest, EveryDustMarkOfTheDemoShowsNothing) {
    namespace fs = std::filesystem;
    testing_support::SceneTestData data;
    qmxcore::CRenderSystem& render = *data.core.GetRenderSystem();
    const std::regex modelFile(R"re(FileRender="([^"]+)")re");
    const std::regex markRecord(R"re(NameModel="(A_PuhLetaet_\d+)")re");
    int marks = 0;
    for (const char* folder : {"Data/Level", "Data/Regions"})
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(LW_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".xml")
                continue;
            std::ostringstream bytes;
            bytes << std::ifstream(entry.path()).rdbuf();
            const std::string text = bytes.str();
            std::smatch model;
            if (!std::regex_search(text, model, modelFile))
                continue;
            for (std::sregex_iterator mark(text.begin(), text.end(), markRecord), end; mark != end;
                 ++mark) {
                const std::string name = (*mark)[1];
                SCOPED_TRACE(entry.path().filename().string() + " " + name);
                qmxcore::CMesh* loaded = nullptr;
                ASSERT_EQ(render.LoadMesh(qmxcore::FromUtf8(model[1].str()).c_str(), loaded,
                                          qmxcore::FromUtf8(name).c_str(), 1, 0),
                          1);
                const std::unique_ptr<qmxcore::CMesh> mesh(loaded);
                EXPECT_EQ(ShownPixels(*mesh), 0);
                ++marks;
            }
        }
    EXPECT_GT(marks, 0) << "no scene has a dust mark";
}

}  // namespace
