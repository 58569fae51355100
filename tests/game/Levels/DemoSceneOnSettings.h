#pragma once
// A scene of the demo loaded as the game loads it, with the demo's render settings: the fires,
// the rain, the streams and the lights get their pools and draws from them.
#include <gtest/gtest.h>

#include <filesystem>

#include "Levels/BaseBack.h"
#include "SceneTestData.h"
#include "qmxcore/RenderSystem.h"

namespace testing_support {

// The demo's render settings read into the scratch folder's core as the game reads them at its
// start; what the reader returns.
inline int LoadDemoRenderSettings(SceneTestData& data) {
    std::filesystem::copy_file(std::filesystem::path(LW_SOURCE_DIR) / "Data/BaseSetings.xml",
                               data.temp.Root() / "Data/BaseSetings.xml");
    return data.core.GetRenderSystem()->LoadSetingsFromXml(L"Data\\BaseSetings.xml", 1);
}

class CDemoSceneOnSettings {
public:
    explicit CDemoSceneOnSettings(const wchar_t* file) {
        EXPECT_GE(LoadDemoRenderSettings(data), 0);
        EXPECT_EQ(scene.Init(file), 1);
        EXPECT_EQ(scene.Load(1), 1);
    }
    // The scene's effect of that name, as its class.
    template <typename T>
    T* Effect(const wchar_t* name) {
        const int index = scene.FindObjectIndex(name);
        return index < 0 ? nullptr : dynamic_cast<T*>(scene.GetRenderObjects()[index].Object);
    }

    SceneTestData data;
    CBaseBack scene{&data.core};
};

}  // namespace testing_support
