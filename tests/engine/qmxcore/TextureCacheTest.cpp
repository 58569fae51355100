#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qmxcore/RenderSystem.h"
#include "qmxcore/Texture.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "support/TempFolder.h"

namespace {

using testing_support::TempFolder;

// Every spelling of one image file gives one texture, and once loaded it is served without
// the file: the cache is keyed by where the file is, not by the name asked for.
TEST(TextureCache, EverySpellingOfOneFileSharesOneTextureLoadedOnce) {
    TempFolder temp;
    std::filesystem::copy_file(std::string(LW_FIXTURES_DIR) + "/models/red.png",
                               temp.Root() / "Red.png");
    qmxgame::CGameCore core;
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    const int before = render.GetTextureCount();
    const std::wstring folder = temp.WPath();
    const std::wstring spellings[] = {folder + L"/Red.png", folder + L"/RED.PNG",
                                      folder + L"\\red.png", folder + L"//Red.png"};
    std::vector<qmxcore::CTexture*> held;
    for (const std::wstring& name : spellings) {
        qmxcore::CTexture* texture = nullptr;
        ASSERT_EQ(render.LoadTexture(name.c_str(), texture), 1) << qmxcore::ToUtf8(name);
        held.push_back(texture);
        EXPECT_EQ(texture, held.front()) << qmxcore::ToUtf8(name);
    }
    EXPECT_EQ(render.GetTextureCount(), before + 1);

    std::filesystem::remove(temp.Root() / "Red.png");
    for (const std::wstring& name : spellings) {
        qmxcore::CTexture* texture = nullptr;
        ASSERT_EQ(render.LoadTexture(name.c_str(), texture), 1) << qmxcore::ToUtf8(name);
        EXPECT_EQ(texture, held.front());
        held.push_back(texture);
    }

    // Released by every holder, it is gone, and the file with it.
    for (qmxcore::CTexture*& texture : held)
        render.ReleaseTexture(texture);
    EXPECT_EQ(render.GetTextureCount(), before);
    qmxcore::CTexture* texture = nullptr;
    EXPECT_LT(render.LoadTexture(spellings[0].c_str(), texture), 0);
}

}  // namespace
