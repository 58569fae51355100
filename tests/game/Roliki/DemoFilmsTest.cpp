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
// is made from changed, when a shot of the script changed, and when a film or a sound was
// replaced by hand.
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

    const struct {
        const char* what;
        const char* file;
        const char* added;
    } cases[] = {
        {"a place a film shows", "tools/demo/svg/places/gull_isle.svg", "<!-- changed -->"},
        {"a fragment every place uses", "tools/demo/svg/fragments/sky.svg", "<!-- changed -->"},
        {"a shot of the script", "tools/demo/make_films.py", "\nFPS = 10\n"},
        {"a film replaced", "Data/Video/film_wharf_end.ogv", "x"},
        {"a sound replaced", "DataLoc/Sounds/film_intro.ogg", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = copy / c.file;
        const fs::path kept = file.string() + ".kept";
        fs::copy_file(file, kept);
        if (std::string(c.file).ends_with(".py")) {
            // The frame rate set again before the films are described.
            std::ifstream in(kept);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            const size_t at = text.find("\ndef ");
            text.insert(at, c.added);
            std::ofstream(file, std::ios::trunc) << text;
        } else {
            std::ofstream(file, std::ios::app) << c.added;
        }
        EXPECT_NE(std::system(check.c_str()), 0);
        fs::rename(kept, file);
    }
    EXPECT_EQ(std::system(check.c_str()), 0) << "the copy is whole again";
    fs::remove_all(copy);
}

}  // namespace
