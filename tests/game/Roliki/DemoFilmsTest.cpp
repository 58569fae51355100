// The cut-scenes' films and their sounds are made by tools/demo/make_films.py from the demo's
// SVG art: what is committed must be what the script makes of its sources now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

std::string FilmCheck(const std::filesystem::path& root) {
    return "python3 \"" + (root / "tools/demo/make_films.py").string() + "\" --check 2>/dev/null";
}

TEST(DemoFilmsTest, FilmsAreWhatTheirScriptMakesOfTheirSources) {
    EXPECT_EQ(std::system(FilmCheck(LW_SOURCE_DIR).c_str()), 0) << "run tools/demo/make_films.py";
}

// The check on a copy of the script, the art and the outputs: it fails when a picture a film
// is made from changed, when the script makes its films otherwise, and when a film or a sound
// was replaced by hand.
TEST(DemoFilmsTest, FilmCheckFailsOnAChangedSourceOrAReplacedFilm) {
    namespace fs = std::filesystem;
    const fs::path source(LW_SOURCE_DIR);
    const fs::path copy = fs::temp_directory_path() / ("lw_films_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy / "tools/demo");
    fs::create_directories(copy / "DataLoc/Sounds");
    fs::create_directories(copy / "Data");
    for (const char* script : {"make_films.py", "make_scene_art.py"})
        fs::copy_file(source / "tools/demo" / script, copy / "tools/demo" / script);
    fs::copy(source / "tools/demo/svg", copy / "tools/demo/svg", fs::copy_options::recursive);
    fs::copy(source / "Data/Video", copy / "Data/Video", fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(source / "DataLoc/Sounds"))
        if (entry.path().filename().string().rfind("film_", 0) == 0)
            fs::copy_file(entry.path(), copy / "DataLoc/Sounds" / entry.path().filename());
    const std::string check = FilmCheck(copy);
    ASSERT_EQ(std::system(check.c_str()), 0) << "the copy starts up to date";

    // Each case writes its text into the file after the first place where the anchor stands,
    // or at its end without one.
    const struct {
        const char* what;
        const char* file;
        const char* anchor;
        const char* added;
    } cases[] = {
        {"a place a film shows", "tools/demo/svg/places/gull_isle.svg", nullptr,
         "<!-- changed -->"},
        {"a fragment every place uses", "tools/demo/svg/fragments/sky.svg", "<defs>",
         "<rect id=\"changed\"/>"},
        {"the frame rate in the script", "tools/demo/make_films.py", "\nFPS = 12\n", "FPS = 10\n"},
        {"a film replaced", "Data/Video/film_wharf_end.ogv", nullptr, "x"},
        {"a sound replaced", "DataLoc/Sounds/film_intro.ogg", nullptr, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = copy / c.file;
        const fs::path kept = file.string() + ".kept";
        fs::copy_file(file, kept);
        std::string text;
        {
            std::ifstream in(kept, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const size_t at = c.anchor == nullptr ? std::string::npos : text.find(c.anchor);
        ASSERT_TRUE(c.anchor == nullptr || at != std::string::npos);
        text.insert(c.anchor == nullptr ? text.size() : at + std::string(c.anchor).size(), c.added);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        EXPECT_NE(std::system(check.c_str()), 0);
        fs::rename(kept, file);
    }
    EXPECT_EQ(std::system(check.c_str()), 0) << "the copy is whole again";
    fs::remove_all(copy);
}

}  // namespace
