#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The demo's textures and models are generated from tools/demo; what is committed must be
// what the generators write now. The pictures drawn from SVG sources are checked against
// the hashes of their sources recorded beside them, so any renderer version passes.
TEST(DemoArtTest, GeneratedFilesAreUpToDate) {
    for (const char* script : {"make_art.py", "make_scene_art.py"}) {
        const std::string command =
            std::string("python3 \"") + LW_SOURCE_DIR + "/tools/demo/" + script + "\" --check";
        EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/demo/" << script;
    }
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
