// A valid texture or model with a gigabyte behind it (sparse: nothing on disk) is larger
// than any file of its kind: it is refused with a log row, unread, within little memory,
// while the same file at its own size loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"
#include "support/AddressSpaceChild.h"
#include "support/Sanitizers.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

constexpr uintmax_t kPadded = uintmax_t{1} << 30;

fs::path ModelFixture(const char* name) {
    return fs::path(LW_FIXTURES_DIR) / "models" / name;
}

bool LoadsTexture(qmxgame::CGameCore& core, const std::wstring& path) {
    qmxcore::CTexture* texture = nullptr;
    const bool loaded = core.GetRenderSystem()->LoadTexture(path.c_str(), texture) >= 0;
    if (texture)
        core.GetRenderSystem()->ReleaseTexture(texture);
    return loaded;
}

bool LoadsModel(qmxgame::CGameCore& core, const std::wstring& path) {
    qmxgame::CStaticObject3D object(&core);
    return object.LoadModel(path.c_str(), L"Sprite_Red", 8, 0) == 1;
}

struct SOversized {
    const char* what;
    const char* fixture;
    std::function<bool(qmxgame::CGameCore&, const std::wstring&)> loads;
    const wchar_t* logged;
};

const SOversized kOversized[] = {
    {"a texture", "blue.png", LoadsTexture, L"larger than the 257 MiB a texture file may hold"},
    {"a model", "three_sprites.qmxm", LoadsModel, L"larger than the 257 MiB a model file may hold"},
};

TEST(OversizedResource, IsRefusedUnreadWithALogRowAndTheSameFileAtItsSizeLoads) {
    for (const SOversized& c : kOversized) {
        TempFolder temp;
        const fs::path file = temp.Root() / c.fixture;
        fs::copy_file(ModelFixture(c.fixture), file);
        // Texture names in the model are found beside it.
        for (const char* beside : {"red.png", "green.png", "blue.png"}) {
            if (!fs::exists(temp.Root() / beside))
                fs::copy_file(ModelFixture(beside), temp.Root() / beside);
        }
        const std::wstring path = qmxcore::FromUtf8(file.string());
        {
            qmxgame::CGameCore core;
            EXPECT_TRUE(c.loads(core, path)) << c.what << " at its own size";
        }
        fs::resize_file(file, kPadded);
        qmxcore::CoreLog().ClearEntries();
        qmxgame::CGameCore core;
        EXPECT_FALSE(c.loads(core, path)) << c.what;
        EXPECT_EQ(qmxcore::CoreLog().Count(c.logged), 1) << c.what;
        EXPECT_EQ(fs::file_size(file), kPadded) << c.what;
        if (testing_support::kAddressSanitizer)
            continue;
        // A read of the padding would need a gigabyte; the refusal needs next to nothing.
        const auto refused = testing_support::RunWithAddressSpaceHeadroom(64u << 20, [&] {
            qmxcore::CoreLog().ClearEntries();
            // A core of its own: the first refused texture is not tried again.
            qmxgame::CGameCore fresh;
            if (c.loads(fresh, path))
                return 1;
            return qmxcore::CoreLog().Count(c.logged) == 1 ? 0 : 2;
        });
        ASSERT_TRUE(refused.has_value()) << c.what << ": the child did not end normally";
        EXPECT_EQ(*refused, 0) << c.what << ": 1 loaded, 2 refused for another reason";
    }
    qmxcore::CoreLog().ClearEntries();
}

}  // namespace
