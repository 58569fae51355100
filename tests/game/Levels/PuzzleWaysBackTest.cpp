// A puzzle's view is a close look at a table, a wall or a board: its way back is its own plate
// under the way sign. A picture of the room's own way out (the chapel's board, the loft's
// hatch, a door) drawn there reads as a way out of the room standing inside the puzzle. And
// every view has such a sign where a 4:3 screen shows it, or the skip is the only way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qmxxml/XmlUpper.h"

namespace puzzle_ways_back_test {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = LW_SOURCE_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ModesOf(const TiXmlElement* parent, std::map<std::string, std::set<std::string>>& modes,
             const std::string& back) {
    for (const TiXmlElement* e = parent->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        const std::string tag = e->Value();
        const char* name = e->Attribute("Name");
        if (tag == "Back" && name != nullptr) {
            ModesOf(e, modes, name);
        } else if (tag == "Region") {
            // A close-up over its place, closed by a click beside it: not a view of its own.
            continue;
        } else if (tag == "Action" && name != nullptr && std::string(name) == "a_back_start" &&
                   !back.empty()) {
            for (const TiXmlElement* c = e->FirstChildElement(); c != nullptr;
                 c = c->NextSiblingElement()) {
                const char* type = c->Attribute("Type");
                const char* par1 = c->Attribute("par1");
                if (std::string(c->Value()) == "Visible" && type != nullptr && par1 != nullptr &&
                    std::string(type) == "GamePanel")
                    modes[back].insert(par1);
            }
        } else {
            ModesOf(e, modes, back);
        }
    }
}

// Each scene's panel modes on arrival, by the story's files: "push" for a place, "minigame"
// for a puzzle's view.
std::map<std::string, std::set<std::string>> ArrivalModes() {
    std::map<std::string, std::set<std::string>> modes;
    for (const auto& entry : fs::directory_iterator(kRoot / "DataLoc/Episodes")) {
        if (entry.path().extension() != ".xml")
            continue;
        TiXmlDocument document;
        EXPECT_TRUE(qmxxml::LoadDocument(document, entry.path().wstring())) << entry.path();
        if (document.RootElement() != nullptr)
            ModesOf(document.RootElement(), modes, "");
    }
    return modes;
}

struct SSprite {
    std::string name;
    std::string picture;
    int x = 0, y = 0, width = 0, height = 0;  // design pixels
};

// The scene file's root, empty when the scene has no file.
bool LoadScene(const std::string& back, TiXmlDocument& scene) {
    const fs::path file = kRoot / "Data/Level" / back;
    if (!fs::exists(file))
        return false;
    const std::string text = ReadAll(file);
    scene.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return scene.RootElement() != nullptr;
}

// The sprites in the description of the model the scene's file renders.
std::vector<SSprite> Sprites(const std::string& back) {
    std::vector<SSprite> sprites;
    TiXmlDocument scene;
    if (!LoadScene(back, scene))
        return sprites;
    const char* render = scene.RootElement()->Attribute("FileRender");
    if (render == nullptr)
        return sprites;
    std::istringstream lines(ReadAll(kRoot / "tools/demo/models" / (std::string(render) + ".txt")));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        SSprite sprite;
        words >> kind >> sprite.name >> sprite.picture >> sprite.x >> sprite.y >> sprite.width >>
            sprite.height;
        if (kind == "sprite" && words)
            sprites.push_back(sprite);
    }
    return sprites;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The pictures of the scene's ways out ("..._exit_picture" sprites).
std::set<std::string> ExitPictures(const std::string& back) {
    std::set<std::string> pictures;
    for (const SSprite& sprite : Sprites(back))
        if (EndsWith(sprite.name, "_exit_picture"))
            pictures.insert(sprite.picture);
    return pictures;
}

// The scene's objects that the player can click: model name to click mesh.
std::map<std::string, std::string> ClickAreas(const std::string& back) {
    std::map<std::string, std::string> areas;
    TiXmlDocument scene;
    if (!LoadScene(back, scene))
        return areas;
    const TiXmlElement* list = scene.RootElement()->FirstChildElement("RenderObject");
    for (const TiXmlElement* e = list != nullptr ? list->FirstChildElement("Object") : nullptr;
         e != nullptr; e = e->NextSiblingElement("Object")) {
        const char* model = e->Attribute("NameModel");
        const char* mesh = e->Attribute("TriangleModel");
        if (model != nullptr && mesh != nullptr)
            areas[model] = mesh;
    }
    return areas;
}

// Puzzle views: scenes whose arrival shows the puzzle panel and not a place's.
std::set<std::string> PuzzleViews(const std::map<std::string, std::set<std::string>>& modes) {
    std::set<std::string> views;
    for (const auto& [back, on] : modes)
        if (on.count("minigame") != 0 && on.count("push") == 0)
            views.insert(back);
    return views;
}

TEST(PuzzleWaysBack, NoPuzzleViewDrawsAPlacesWayOut) {
    const std::map<std::string, std::set<std::string>> modes = ArrivalModes();
    std::set<std::string> placeExits;
    for (const auto& [back, on] : modes)
        if (on.count("push") != 0)
            for (const std::string& picture : ExitPictures(back))
                placeExits.insert(picture);
    // The chapel's board, the loft's hatch, the office's and the customs house's doors.
    EXPECT_GE(placeExits.size(), 6u);
    int views = 0;
    for (const std::string& back : PuzzleViews(modes)) {
        const std::set<std::string> pictures = ExitPictures(back);
        views += pictures.empty() ? 0 : 1;
        for (const std::string& picture : pictures)
            EXPECT_EQ(placeExits.count(picture), 0u)
                << back << " draws " << picture << ", a place's way out, in its puzzle";
    }
    // The chapel's paintings and carved animals and the loft's tile floor among them.
    EXPECT_GE(views, 20);
}

// The rows and columns of the design both a 4:3 and a 16:10 screen show.
constexpr int kShownLeft = 128, kShownRight = 1152, kShownTop = 96, kShownBottom = 864;

TEST(PuzzleWaysBack, EveryPuzzleViewHasAWaySignOnTheScreen) {
    int views = 0;
    for (const std::string& back : PuzzleViews(ArrivalModes())) {
        if (!fs::exists(kRoot / "Data/Level" / back))
            continue;
        ++views;
        const std::map<std::string, std::string> areas = ClickAreas(back);
        int signs = 0;
        for (const SSprite& sign : Sprites(back)) {
            if (sign.picture != "way_sign.png")
                continue;
            ++signs;
            EXPECT_EQ(areas.count(sign.name), 1u) << back << ": " << sign.name << " takes no click";
            EXPECT_TRUE(sign.x >= kShownLeft && sign.x + sign.width <= kShownRight &&
                        sign.y >= kShownTop && sign.y + sign.height <= kShownBottom)
                << back << ": " << sign.name << " at " << sign.x << "," << sign.y
                << " lies off a 4:3 screen";
        }
        EXPECT_GE(signs, 1) << back << " has no way back but its skip";
    }
    EXPECT_GE(views, 25);
}

}  // namespace
}  // namespace puzzle_ways_back_test
