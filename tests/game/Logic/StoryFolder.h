#pragma once
// The demo's scene, mini-game, model and texture folders plus the story files in a scratch
// folder that is both the current folder and the game core's root while the object lives,
// with the core in mGameCore: the story loaders read there.
#include <filesystem>
#include <string>

#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "LoadingStep.h"

namespace story_test {

class CStoryFolder {
public:
    CStoryFolder() : mPrevious(std::filesystem::current_path()) {
        for (const char* file :
             {"Data/Logic/Steps.xml", "Data/Interface/GPDialogs.xml", "Data/Regions/Regions.xml"})
            CopyFromSource(file);
        std::filesystem::current_path(data.temp.Path());
        mGameCore = &data.core;
    }
    ~CStoryFolder() {
        mGameCore = nullptr;
        SetLoadingStepHandler(nullptr);
        std::filesystem::current_path(mPrevious);
    }
    CStoryFolder(const CStoryFolder&) = delete;
    CStoryFolder& operator=(const CStoryFolder&) = delete;

    void Write(const std::string& path, const std::string& text) const {
        data.temp.Write(path, text);
    }
    void Remove(const std::string& path) const { std::filesystem::remove(data.temp.Native(path)); }
    void CopyFromSource(const std::string& path) const {
        const std::filesystem::path target = data.temp.Native(path);
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::filesystem::path(LW_SOURCE_DIR) / path, target,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A copy of the demo's wharf level (its logic file and twin) under another file name.
    void CopyWharfAs(const std::string& folder, const std::string& name) const {
        const std::filesystem::path source = std::filesystem::path(LW_SOURCE_DIR) / "Data/Level";
        const std::string stem = name.substr(0, name.rfind('.'));
        std::filesystem::create_directories(data.temp.Native(folder));
        for (const char* suffix : {".xml", ".dat", "_anim.xml", "_path.xml"}) {
            const std::filesystem::path from = source / (std::string("Back_Wharf") + suffix);
            if (std::filesystem::exists(from))
                std::filesystem::copy_file(from, data.temp.Native(folder + "/" + stem + suffix),
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }

    testing_support::SceneTestData data;

private:
    std::filesystem::path mPrevious;
};

}  // namespace story_test
