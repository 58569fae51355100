#pragma once
// A copy of the demo's animation, level, model, texture and video folders in a scratch folder, with
// a game core on the null backends whose file system reads from it; the scene fixtures of
// tests/fixtures/levels are copied in on request. Tests may damage the copies freely. An empty
// quest logic stands in while the test sets none of its own: a level attaches to an episode
// only with one.
#include <filesystem>
#include <string>

#include "AppSetting.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"
#include "engine/platform/TempFolder.h"
#include "qmxcore/DebugLog.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"

namespace testing_support {

class SceneTestData {
public:
    SceneTestData() {
        namespace fs = std::filesystem;
        const fs::path source(LW_SOURCE_DIR);
        for (const char* folder : {"Data/Animation", "Data/Level", "Data/MiniGame", "Data/Models",
                                   "Data/Regions", "Data/Textures", "Data/Video"}) {
            const fs::path target = fs::path(temp.Path()) / folder;
            fs::create_directories(target);
            fs::copy(source / folder, target, fs::copy_options::recursive);
        }
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(temp.WPath());
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        CurrentUser = SUserInfo();
        Height2D = 768.0f;
        qmxcore::CoreLog().ClearEntries();
        if (Logic == nullptr)
            Logic = &logic;
    }
    ~SceneTestData() {
        if (Logic == &logic)
            Logic = nullptr;
        CurrentUser = SUserInfo();
    }

    // tests/fixtures/levels/<name> into Data/Level/<name>.
    void CopyFixture(const std::string& name) const {
        namespace fs = std::filesystem;
        fs::copy_file(fs::path(LW_FIXTURES_DIR) / "levels" / name,
                      fs::path(temp.Path()) / "Data/Level" / name,
                      fs::copy_options::overwrite_existing);
    }
    // The fixture models' pictures where the game looks for textures, so the models' parts find
    // theirs (beside the model file they are not looked for).
    void CopyModelPicturesAsTextures() const {
        namespace fs = std::filesystem;
        for (const char* file : {"red.png", "green.png", "blue.png"})
            fs::copy_file(fs::path(LW_FIXTURES_DIR) / "models" / file,
                          fs::path(temp.Path()) / "Data/Textures" / file,
                          fs::copy_options::overwrite_existing);
    }
    void WriteLevelFile(const std::string& name, const std::string& bytes) const {
        temp.Write("Data/Level/" + name, bytes);
    }
    void RemoveLevelFile(const std::string& name) const {
        std::filesystem::remove(temp.Native("Data/Level/" + name));
    }
    std::string ReadLevelFile(const std::string& name) const {
        return temp.Read("Data/Level/" + name);
    }

    TempFolder temp;
    qmxgame::CGameCore core;
    CLogic logic;
};

inline int LogCount(const std::wstring& text) {
    return qmxcore::CoreLog().Count(text);
}

}  // namespace testing_support
