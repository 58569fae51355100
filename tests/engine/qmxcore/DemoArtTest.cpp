#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "support/DemoGenerators.h"

namespace {

// The demo's textures and models are generated from tools/demo; what is committed must be
// what the generators write now. The pictures drawn from SVG sources are checked against
// the hashes of their sources recorded beside them, so any renderer version passes.
TEST(DemoArtTest, GeneratedFilesAreUpToDate) {
    for (const char* script : {"make_art.py", "make_scene_art.py"}) {
        EXPECT_EQ(testing_support::CheckDemoGenerator(script), 0) << "run tools/demo/" << script;
    }
}

// The pictures' check on a copy of the sources and pictures: it fails when a source changed
// without its picture, and when a picture was edited by hand.
TEST(DemoArtTest, SceneArtCheckFailsOnAStaleOrEditedPicture) {
    namespace fs = std::filesystem;
    const fs::path source(LW_SOURCE_DIR);
    const fs::path copy =
        fs::temp_directory_path() / ("lw_scene_art_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy / "tools/demo");
    fs::create_directories(copy / "Data");
    fs::copy_file(source / "tools/demo/make_scene_art.py", copy / "tools/demo/make_scene_art.py");
    fs::copy(source / "tools/demo/svg", copy / "tools/demo/svg", fs::copy_options::recursive);
    fs::copy(source / "Data/Textures", copy / "Data/Textures", fs::copy_options::recursive);
    const std::string check =
        "python3 \"" + (copy / "tools/demo/make_scene_art.py").string() + "\" --check 2>/dev/null";
    ASSERT_EQ(std::system(check.c_str()), 0) << "the copy starts up to date";

    const struct {
        const char* what;
        const char* file;
    } cases[] = {
        {"a changed source", "tools/demo/svg/things/key.svg"},
        {"a picture edited by hand", "Data/Textures/demo_key.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = copy / c.file;
        const fs::path kept = file.string() + ".kept";
        fs::copy_file(file, kept);
        std::ofstream(file, std::ios::app) << "<!-- changed -->";
        EXPECT_NE(std::system(check.c_str()), 0);
        fs::rename(kept, file);
    }
    fs::remove_all(copy);
}

// The demo ships in the repository: its data stays small.
TEST(DemoArtTest, DemoDataStaysUnderTwelveMegabytes) {
    std::uintmax_t bytes = 0;
    for (const char* folder : {"/Data", "/DataLoc"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(LW_SOURCE_DIR) + folder))
            if (entry.is_regular_file())
                bytes += entry.file_size();
    EXPECT_LT(bytes, 12u * 1024 * 1024);
}

}  // namespace
